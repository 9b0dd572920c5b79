// Question sets in the page: the converter module gives the native build's bytes for the whole bundled
// set; a set opened by file (.chidon or .csv), by ?set=, by a copied link and through the editor is the
// one played, pixel for pixel as the native program plays it; a broken one is listed with its lines
// while the game goes on; back to the bundled questions; the page's seconds reach the game.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import { createRequire } from 'node:module';
import path from 'node:path';
import { test } from 'node:test';
import { deflateRawSync } from 'node:zlib';
import { fileURLToPath } from 'node:url';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { dataDirectory, nativeProgram, pageDirectory, temporaryDirectory } from './lib/builds.mjs';
import { captureAtNextKeyWait, differingPixels, nativeScreen, openGame, press, pressesOf } from './lib/game_page.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const axeSource = readFileSync(createRequire(import.meta.url).resolve('axe-core/axe.min.js'), 'utf8');

// Two questions on a topic of one's own, with seconds of its own.
const ownSet = '# A set of my own\n[נושא] חיות\n? מי נובח?\n* כלב\n- חתול\n- פרה\n- סוס\n\n' +
               '? מי מיילל?\n- כלב\n* חתול\n- פרה\n- סוס\n\n[הגדרות]\nשניות = 20\n';
// Two equal answers (line 5), a question too long (line 8) and a blank line inside a question (line 12).
const brokenSet = '[נושא] חיות\n? מי נובח?\n* כלב\n- חתול\n- חתול\n- סוס\n\n' +
                  '? מי מיילל בקול רם מאוד כל הלילה ליד הבית?\n- כלב\n* חתול\n- פרה\n\n- סוס\n';
// The same topic as a spreadsheet with column names, as a Hebrew spreadsheet saves it.
const ownSheet = '\ufeffנושא,שאלה,תשובה נכונה,תשובה שגויה,תשובה שגויה,תשובה שגויה\r\n' +
                 'בעלי חיים,מי נובח?,כלב,חתול,פרה,סוס\r\nבעלי חיים,מי מיילל?,חתול,כלב,פרה,סוס\r\n';

const session = servedPageAndBrowser({ files: {
  '/sets/own.chidon': { type: 'application/x-chidon-set', body: ownSet },
  '/sets/broken.chidon': { type: 'application/x-chidon-set', body: brokenSet },
  '/sets/large.chidon': { type: 'application/x-chidon-set', body: Buffer.alloc(16 * 1024 * 1024 + 1, '#') },
} });

const names = 'n gbh<enter> nuho<enter>';
const toQuestion = `${names} 25<enter> 1`;

// The converter module under node, as the page loads it.
async function converter() {
  const require = createRequire(import.meta.url);
  const ChidonSets = require(path.join(pageDirectory, 'chidon-sets.js'));
  return ChidonSets({ wasmBinary: readFileSync(path.join(pageDirectory, 'chidon-sets.wasm')) });
}

function convert(module, bytes) {
  const pointer = module._malloc(bytes.length);
  module.HEAPU8.set(bytes, pointer);
  const opened = JSON.parse(module.UTF8ToString(module._chidon_sets_open(pointer, bytes.length, 0)));
  module._free(pointer);
  opened.bytes = Object.fromEntries(opened.files.map((file, index) => {
    const at = module._chidon_sets_file(index);
    return [file.name, Buffer.from(module.HEAPU8.slice(at, at + file.size))];
  }));
  return opened;
}

test('the converter module makes the bundled set into the native build\'s files, byte for byte', async () => {
  const module = await converter();
  const opened = convert(module, readFileSync(path.join(path.dirname(nativeProgram), 'bundled.chidon')));
  assert.equal(opened.playable, true);
  assert.deepEqual(opened.problems, []);
  // The topic table's order, its stems, counts and kinds (src/files/topics.txt), and the bytes each name
  // gives on the menu (topics.check): the native table the set's quiz.txt must agree with.
  const topics = readFileSync(path.join(root, 'src/files/topics.txt'), 'utf8').split('\n')
    .map((line) => /^(\w+)\s+(\d+)\s+(text|map)\s+\d+\s+"/.exec(line)).filter(Boolean);
  const menuBytes = Object.fromEntries(readFileSync(path.join(root, 'src/files/topics.check'), 'utf8').split('\n')
    .map((line) => /^(\w+) ([0-9a-f]+)$/.exec(line)).filter(Boolean).map((m) => [m[1], Buffer.from(m[2], 'hex')]));
  assert.equal(topics.length, 4);
  const quiz = [Buffer.from(`10,0,${topics.length}\r\n`)];
  topics.forEach(([, stem, count, kind], index) => {
    assert.ok(opened.bytes[`topic${index + 1}.trv`].equals(readFileSync(path.join(dataDirectory, `${stem}.trv`))),
              `topic${index + 1}.trv is ${stem}.trv of chidon-data build`);
    quiz.push(Buffer.from(`${kind},${count},topic${index + 1},`), menuBytes[stem], Buffer.from('\r\n'));
  });
  assert.ok(opened.bytes['start.txt'].equals(readFileSync(path.join(dataDirectory, 'start.txt'))), 'start.txt');
  assert.equal(opened.bytes['quiz.txt'].toString('latin1'), Buffer.concat(quiz).toString('latin1'));
  assert.deepEqual(Object.keys(opened.bytes).sort(),
                   ['quiz.txt', 'start.txt', 'topic1.trv', 'topic2.trv', 'topic3.trv', 'topic4.trv']);
});

// The seconds an answer is given: the count as the first wait for an answer begins.
async function watchSeconds(page) {
  await page.evaluate(() => {
    window.answerSeconds = [];
    ChidonPage.on('waitingFor', (wait) => {
      if (wait.wait === ChidonContract.Wait.answer && window.chidon.games !== window.answerSeconds.game) {
        window.answerSeconds.game = window.chidon.games;
        window.answerSeconds.push(wait.secondsLeft);
      }
    });
  });
}
async function answerSeconds(page, count) {
  await page.waitForFunction((n) => window.answerSeconds.length === n, count);
  return page.evaluate(() => window.answerSeconds.at(-1));
}

// Waits for the new game a set starts, and for the page's word on it.
async function setPlayed(page, games) {
  await page.waitForFunction((n) => window.chidon.games === n && window.chidon.waiting, games);
  return page.locator('#set-status').textContent();
}

async function pickSet(page, name, text) {
  await page.setInputFiles('#files', [{ name, mimeType: 'application/octet-stream', buffer: Buffer.from(text) }]);
}

const dataTool = path.join(path.dirname(nativeProgram), 'chidon-data');

// The question screen of the set played on the page, against the native program's on the same set file
// (a spreadsheet made a set by chidon-data import first).
async function sameQuestionScreenAsNative(t, page, setText, extension = 'chidon') {
  const directory = temporaryDirectory(t, 'set');
  let file = path.join(directory, `own.${extension}`);
  writeFileSync(file, setText);
  if (extension === 'csv') {
    const imported = spawnSync(dataTool, ['import', file, path.join(directory, 'own.chidon')], { encoding: 'utf8' });
    assert.equal(imported.status, 0, imported.stderr);
    file = path.join(directory, 'own.chidon');
  }
  const native = nativeScreen(directory, 'native', toQuestion, { data: file, shotAfter: 4 });
  assert.equal(native.status, 3, native.stderr);
  const presses = pressesOf(toQuestion);
  await press(page, presses.slice(0, -1));
  // Only the set's topics are offered on the page's keys, by their names.
  await page.waitForFunction(() => window.chidon.waitingFor === 'topic');
  const topicKeys = await page.evaluate(() => Array.from(document.querySelectorAll('#keys [data-key]'))
    .map((key) => `${key.dataset.key} ${key.textContent}`));
  await captureAtNextKeyWait(page);
  await press(page, presses.slice(-1));
  assert.equal((await differingPixels(page, native.png, { captured: true })).differing, 0, 'pixels that differ');
  return topicKeys;
}

test('a set picked as a file is checked and played as natively, its own topics on the keys', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await watchSeconds(page);
  await pickSet(page, 'own.chidon', ownSet);
  assert.equal(await setPlayed(page, 2), 'משחקים בשאלות של own.chidon.');
  assert.deepEqual(await sameQuestionScreenAsNative(t, page, ownSet), ['1 1. חיות']);
  assert.equal(await answerSeconds(page, 1), 20, 'the set\'s own seconds');

  // Back to the bundled questions: a new game with the four topics of the bundled set.
  await page.locator('#bundled-button').click();
  assert.equal(await setPlayed(page, 3), 'משחקים בשאלות המצורפות למשחק.');
  assert.equal(await page.locator('#bundled-button').isHidden(), true);
  await press(page, pressesOf(`${names} 25<enter>`));
  await page.waitForFunction(() => window.chidon.waitingFor === 'topic' && window.chidon.keys.length === 4);
  assert.deepEqual(await page.evaluate(() => window.chidon.keys), ['1', '2', '3', '4']);
});

test('a spreadsheet picked as a file is played as natively', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await pickSet(page, 'own.csv', ownSheet);
  assert.equal(await setPlayed(page, 2), 'משחקים בשאלות של own.csv.');
  assert.deepEqual(await sameQuestionScreenAsNative(t, page, ownSheet, 'csv'), ['1 1. בעלי חיים']);
});

test('a broken set is listed by its lines, as chidon-data finds them, and the game goes on', async (t) => {
  const directory = temporaryDirectory(t, 'broken');
  const file = path.join(directory, 'broken.chidon');
  writeFileSync(file, brokenSet);
  const checked = spawnSync(dataTool, ['check', file], { encoding: 'utf8' });
  assert.equal(checked.status, 1, checked.stderr);
  const nativeLines = [...checked.stderr.matchAll(/broken\.chidon:(\d+): question (\d+): /g)]
    .map((m) => `שורה ${m[1]}: שאלה ${m[2]}: `);
  assert.equal(nativeLines.length, 3);

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await press(page, pressesOf('n gb'));
  await pickSet(page, 'broken.chidon', brokenSet);
  await page.waitForFunction(() => !document.getElementById('set-problems').hidden);
  const listed = await page.locator('#set-problems li').allTextContents();
  assert.deepEqual(listed.map((line, i) => line.slice(0, nativeLines[i].length)), nativeLines);
  assert.match(listed[0], /זהות/, 'in Hebrew, with what to mend');
  assert.equal(await page.locator('#set-status').textContent(),
               'ב־broken.chidon יש בעיות, ולכן המשחק נמשך עם השאלות הקודמות. תקנו את אלה ופתחו אותו שוב:');
  // The game goes on where it was: the name half typed takes its next key.
  assert.equal(await page.evaluate(() => window.chidon.games), 1);
  await press(page, pressesOf('h<enter>'));
  assert.equal(await page.evaluate(() => window.chidon.waitingFor), 'name');

  await page.locator('#editor summary').click();
  if (!(await page.evaluate(() => Boolean(window.axe)))) await page.addScriptTag({ content: axeSource });
  const violations = await page.evaluate(async () => (await window.axe.run()).violations
    .map((v) => `${v.id}: ${v.nodes.map((node) => node.target.join(' ')).join(', ')}`));
  assert.deepEqual(violations, [], 'axe with the problems listed and the editor open');
});

test('?set= opens a set from the address, within the page\'s size limit', async (t) => {
  const cases = [
    { rule: 'a set on the site is played', set: 'sets/own.chidon', games: 2,
      says: 'משחקים בשאלות של own.chidon.' },
    { rule: 'a broken one is listed and the bundled game goes on', set: 'sets/broken.chidon', games: 1,
      says: 'ב־broken.chidon יש בעיות, ולכן המשחק נמשך עם השאלות הקודמות. תקנו את אלה ופתחו אותו שוב:' },
    { rule: 'one larger than the game reads is refused', set: 'sets/large.chidon', games: 1,
      says: 'הקובץ large.chidon גדול מ־16 MiB, יותר ממה שהמשחק קורא, ולכן לא נקרא; המשחק נמשך כפי שהיה.' },
    { rule: 'one the server lacks is said with its answer', set: 'sets/none.chidon', games: 1,
      says: /^לא ניתן להוריד את קובץ השאלות http:\/\/127\.0\.0\.1:\d+\/sets\/none\.chidon: השרת ענה 404\./ },
  ];
  for (const c of cases) {
    const page = await openGame(session.browser.context, session.server, { query: `&set=${c.set}` });
    t.after(() => page.close());
    await page.waitForFunction(() => /^(?!בודקים|מורידים)./.test(document.getElementById('set-status').textContent));
    const said = await page.locator('#set-status').textContent();
    if (c.says instanceof RegExp) assert.match(said, c.says, c.rule); else assert.equal(said, c.says, c.rule);
    assert.equal(await page.evaluate(() => window.chidon.games), c.games, c.rule);
    assert.equal(await page.locator('#address').isHidden(), true, `${c.rule}: set= is no unknown part`);
  }
});

test('a copied link carries the set itself; opened, it plays that set', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await session.browser.context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: session.server.url });
  await pickSet(page, 'own.chidon', ownSet);
  await setPlayed(page, 2);
  await page.locator('#link-button').click();
  await page.waitForFunction(() => document.getElementById('set-status').textContent.startsWith('הקישור'));
  const link = await page.locator('#link-text').inputValue();
  assert.equal(await page.evaluate(() => navigator.clipboard.readText()), link);
  assert.match(link, /^http:\/\/127\.0\.0\.1:\d+\/\?seed=7#set=[A-Za-z0-9_-]+$/);
  assert.ok(link.length < ownSet.length * 2, 'compressed');

  const opened = await session.browser.context.newPage();
  t.after(() => opened.close());
  await opened.goto(link);
  assert.equal(await setPlayed(opened, 2), 'משחקים בשאלות של השאלות שבקישור.');
  assert.deepEqual(await sameQuestionScreenAsNative(t, opened, ownSet), ['1 1. חיות']);

  const cut = await session.browser.context.newPage();
  t.after(() => cut.close());
  await cut.goto(link.slice(0, -12));
  await cut.waitForFunction(() => document.getElementById('set-status').textContent.startsWith('הקישור'));
  assert.equal(await cut.evaluate(() => window.chidon.games), 1, 'a cut link: the bundled game goes on');

  // A few bytes of link that inflate past what the game reads are refused, not inflated whole.
  const bomb = deflateRawSync(Buffer.alloc(17 * 1024 * 1024, '#')).toString('base64url');
  const bombed = await session.browser.context.newPage();
  t.after(() => bombed.close());
  await bombed.goto(`${session.server.url}?seed=7#set=${bomb}`);
  await bombed.waitForFunction(() => document.getElementById('set-status').textContent.startsWith('השאלות שבקישור'));
  assert.equal(await bombed.locator('#set-status').textContent(),
               'השאלות שבקישור גדולות מ־16 MiB, יותר ממה שהמשחק קורא, ולכן לא נפתחו; המשחק התחיל בשאלות המצורפות.');
  assert.equal(await bombed.evaluate(() => window.chidon.games), 1);
});

test('the editor checks as the teacher types, plays the set, keeps the text and warns before leaving', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await page.locator('#editor summary').click();
  // Opened first, it holds the bundled set to start from, checked.
  await page.waitForFunction(() => document.getElementById('editor-status').textContent === 'אין בעיות: אפשר לשחק בשאלות האלה.');
  assert.equal(await page.locator('#editor-text').inputValue(),
               readFileSync(path.join(path.dirname(nativeProgram), 'bundled.chidon'), 'utf8'));
  assert.equal(await page.locator('#editor-text').getAttribute('dir'), 'rtl');

  await page.locator('#editor-text').fill(brokenSet);
  await page.waitForFunction(() => document.querySelectorAll('#editor-problems li').length === 3);
  assert.deepEqual(await page.locator('#editor-problems li').evaluateAll((items) => items.map((i) => i.dataset.line)),
                   ['5', '8', '12']);
  // A problem taken goes to its line: the line selected in the text.
  await page.locator('#editor-problems li').nth(1).locator('button').click();
  assert.equal(await page.evaluate(() => {
    const area = document.getElementById('editor-text');
    return area.value.slice(area.selectionStart, area.selectionEnd);
  }), '? מי מיילל בקול רם מאוד כל הלילה ליד הבית?');
  // Typed by keys (which also lets the page ask before it is left): the set mended line by line.
  await page.locator('#editor-text').fill(ownSet.replace('\n[הגדרות]\nשניות = 20\n', ''));
  await page.locator('#editor-text').press('End');
  await page.keyboard.type('\n');
  await page.waitForFunction(() => document.getElementById('editor-status').textContent === 'אין בעיות: אפשר לשחק בשאלות האלה.');
  await watchSeconds(page);
  await page.locator('#editor-play').click();
  assert.equal(await setPlayed(page, 2), 'משחקים בשאלות של השאלות שבעורך.');
  await press(page, pressesOf(toQuestion));
  assert.equal(await answerSeconds(page, 1), 10, 'no seconds in the set: ten');

  // Downloaded, it is saved; typed again, leaving asks first; the text is there after a reload.
  const download = page.waitForEvent('download');
  await page.locator('#editor-download').click();
  assert.equal((await download).suggestedFilename(), 'שאלות.chidon');
  await page.locator('#editor-text').press('End');
  await page.keyboard.type('#');
  const text = await page.locator('#editor-text').inputValue();
  const dialog = new Promise((resolve) => page.once('dialog', (d) => { resolve(d.type()); d.accept(); }));
  await page.reload();
  assert.equal(await dialog, 'beforeunload');
  await page.waitForFunction(() => window.chidon && window.chidon.ready);
  assert.equal(await page.locator('#editor-text').inputValue(), text);
});

test('the page\'s seconds and shown answer reach the game and win over the set', async (t) => {
  const page = await openGame(session.browser.context, session.server, { query: '&seconds=7' });
  t.after(() => page.close());
  await watchSeconds(page);
  assert.equal(await page.locator('#seconds').inputValue(), '7');
  await press(page, pressesOf(toQuestion));
  assert.equal(await answerSeconds(page, 1), 7, 'the address\'s seconds');

  await pickSet(page, 'own.chidon', ownSet);
  await setPlayed(page, 2);
  await page.locator('#seconds').fill('3');
  await page.locator('#seconds').press('Tab');
  await page.waitForFunction(() => window.chidon.games === 3 && window.chidon.waiting);
  await page.locator('#screen').focus();
  await press(page, pressesOf(toQuestion));
  assert.equal(await answerSeconds(page, 2), 3, 'the page\'s over the set\'s 20');
  await page.locator('#seconds').fill('61');
  await page.locator('#seconds').press('Tab');
  assert.equal(await page.locator('#seconds-problem').isVisible(), true);
  assert.equal(await page.evaluate(() => window.chidon.games), 3, 'no new game on seconds out of range');
});
