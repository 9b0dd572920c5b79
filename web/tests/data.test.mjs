// The player's own data in the page: files picked from disk go into the game's data directory in memory
// and a new game starts on them. A missing or broken file gives the game's own one-line report on the
// page, the line the native program prints for the same files; a question set of one's own is played.
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { dataDirectory, gameFiles, runChidon, temporaryDirectory } from './lib/builds.mjs';
import { captureAtNextKeyWait, differingPixels, nativeScreen, openGame, press, pressesOf,
         waitIdle } from './lib/game_page.mjs';

const session = servedPageAndBrowser();

// The bundled data with some files replaced (name: bytes) and some left out.
function dataSet(directory, { replaced = {}, without = [] } = {}) {
  mkdirSync(directory, { recursive: true });
  for (const name of gameFiles) {
    if (!without.includes(name)) copyFileSync(path.join(dataDirectory, name), path.join(directory, name));
  }
  for (const [name, bytes] of Object.entries(replaced)) writeFileSync(path.join(directory, name), bytes);
  return directory;
}

// What the native program reports for the data directory and keys: its one line, the directory's
// name left out (the page's data directory is another).
function nativeReport(directory, data, keys) {
  const script = path.join(directory, 'keys.txt');
  writeFileSync(script, `${keys}\n`);
  const run = runChidon(['--headless', '--data', data, '--seed', '7', '--keys', script]);
  assert.equal(run.status, 1, 'the native program ends with an error report');
  return run.stderr.trim().replace(`${data}/`, 'DATA/');
}

// Picks files for the page (name: bytes) with its "files" button, or a folder with its "folder" button,
// and waits for the new game the page starts on them.
async function pick(page, { files, folder }) {
  const games = await page.evaluate(() => window.chidon.games);
  if (folder) {
    await page.setInputFiles('#folder', folder);
  } else {
    await page.setInputFiles('#files', Object.entries(files).map(([name, buffer]) => (
      { name, mimeType: 'application/octet-stream', buffer: Buffer.from(buffer) })));
  }
  await page.waitForFunction((n) => window.chidon.games === n + 1 && window.chidon.waiting, games);
}

async function reportOnPage(page) {
  await page.waitForFunction(() => window.chidon.ended === 'error');
  const report = await page.locator('#report').textContent();
  assert.equal(report, await page.evaluate(() => window.chidon.report));
  return report.replace(/\/play\d+\//, 'DATA/');
}

const names = 'n gbh<enter> nuho<enter>';

test('a broken question file picked through the page gives the game\'s own report on the page', async (t) => {
  const directory = temporaryDirectory(t, 'broken');
  // Cut inside the first question: whichever question is drawn, the file ends too soon.
  const broken = readFileSync(path.join(dataDirectory, 'brachot.trv')).subarray(0, 12);
  const keys = `${names} 25<enter> 1`;
  const expected = nativeReport(directory, dataSet(path.join(directory, 'data'), { replaced: { 'brachot.trv': broken } }),
                                keys);
  assert.match(expected, /^chidon: DATA\/brachot\.trv: /);

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  // A file from a DOS disk has an upper-case name; it is the same file.
  await pick(page, { files: { 'BRACHOT.TRV': broken } });
  await press(page, pressesOf(keys));
  assert.equal(await reportOnPage(page), expected);
});

test('a data folder without the title picture gives the game\'s own report on the page', async (t) => {
  const directory = temporaryDirectory(t, 'missing');
  const folder = dataSet(path.join(directory, 'data'), { without: ['vemko.gif'] });
  const expected = nativeReport(directory, folder, 'n');
  assert.equal(expected, 'chidon: DATA/vemko.gif: cannot be opened (no such file or directory)');

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  // A folder is a whole data directory: what it lacks, the game lacks.
  await pick(page, { folder });
  await press(page, ['KeyN']);
  assert.equal(await reportOnPage(page), expected);
});

// Which of the picked files the page reads into memory, in order: File.arrayBuffer watched on the page.
async function watchReads(page) {
  await page.evaluate(() => {
    window.filesRead = [];
    const arrayBuffer = File.prototype.arrayBuffer;
    File.prototype.arrayBuffer = function() {
      window.filesRead.push(this.webkitRelativePath || this.name);
      return arrayBuffer.call(this);
    };
  });
}

test('a folder is read only for the game\'s files at its top; the upload before is let go', async (t) => {
  const directory = temporaryDirectory(t, 'subfolders');
  const folder = dataSet(path.join(directory, 'data'));
  // Below the top, a broken title picture and a question file that would override the good ones; beside
  // the game's files, a large file of the player's own that the game never reads.
  mkdirSync(path.join(folder, 'old'));
  writeFileSync(path.join(folder, 'old', 'vemko.gif'), 'not a picture');
  writeFileSync(path.join(folder, 'old', 'brachot.trv'), 'x');
  writeFileSync(path.join(folder, 'holiday.mp4'), Buffer.alloc(1 << 20));

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await watchReads(page);
  await pick(page, { folder });
  await pick(page, { folder });
  const read = await page.evaluate(() => window.filesRead.sort());
  assert.deepEqual(read, [...gameFiles, ...gameFiles].map((name) => `data/${name}`).sort(),
                   'each of the game\'s files at the top, once an upload, and nothing else');
  assert.deepEqual(await page.evaluate(() => Module.FS.readdir('/').filter((name) => name.startsWith('play'))),
                   ['play2'], 'the first upload\'s files are gone');
  await press(page, pressesOf(names));
  assert.equal(await page.evaluate(() => window.chidon.ended), '', 'the top\'s good files are played');
  await waitIdle(page);
});

test('a file larger than the game reads is refused unread; a picture that is no GIF is said so', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await watchReads(page);
  const note = async () => {
    await page.waitForFunction(() => !document.getElementById('files-note').hidden);
    return page.locator('#files-note').textContent();
  };
  await page.setInputFiles('#files', [{ name: 'brachot.trv', mimeType: 'application/octet-stream',
                                        buffer: Buffer.alloc(16 * 1024 * 1024 + 1, 'x') }]);
  assert.equal(await note(), 'הקובץ brachot.trv גדול מ־16 MiB, יותר ממה שהמשחק קורא, ולכן לא נקרא; המשחק נמשך כפי שהיה.');
  assert.deepEqual(await page.evaluate(() => window.filesRead), [], 'never read into memory');
  assert.equal(await page.evaluate(() => window.chidon.games), 1, 'the game goes on as it was');

  // The loader's own line stays the game's report; the page's own word stands beside it.
  await pick(page, { files: { 'vemko.gif': 'This is not a picture.\r\n' } });
  await page.keyboard.press('KeyN');  // the title picture comes after the greeting
  await page.waitForFunction(() => window.chidon.ended === 'error');
  assert.equal(await page.locator('#report').textContent(), await page.evaluate(() => window.chidon.report));
  assert.equal(await note(), 'הקובץ vemko.gif אינו תמונת GIF כלל: הוא אינו מתחיל כמו GIF (GIF87a או GIF89a).');
});

test('a question set of one\'s own picked through the page is the one played', async (t) => {
  const directory = temporaryDirectory(t, 'own');
  const question = 'WHO BUILT THE ARK?,*NOAH,-MOSES,-ABRAHAM,-JACOB\r\n';
  const own = { 'brachot.trv': question.repeat(40) };
  const keys = `${names} 25<enter> 1`;
  // The count begins after the menu's sweep (see screens.test.mjs).
  const native = nativeScreen(directory, 'native', keys, { data: dataSet(path.join(directory, 'data'), { replaced: own }),
                                                          shotAfter: 4 });
  assert.equal(native.status, 3);

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await pick(page, { files: own });
  const presses = pressesOf(keys);
  await press(page, presses.slice(0, -1));
  await captureAtNextKeyWait(page);
  await press(page, presses.slice(-1));
  assert.equal((await differingPixels(page, native.png, { captured: true })).differing, 0, 'pixels that differ');
});

test('after the farewell a key starts a new game on the same data', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await press(page, pressesOf(`${names} <esc> x`));
  await page.waitForFunction(() => window.chidon.ended === 'farewell');
  await press(page, ['KeyY']);
  await page.waitForFunction(() => window.chidon.games === 2 && window.chidon.ended === '' && window.chidon.waiting);
  await waitIdle(page);
});
