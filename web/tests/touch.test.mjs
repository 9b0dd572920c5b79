// The page on a phone, by taps alone: the keys on the page fit what the game waits for on each screen,
// each types the key a keyboard would (its data-key), so a whole game tapped (names, stakes, topics,
// answers, a map round, a victory and the farewell) ends on the screen and the scores of the native
// headless run of the same keys; the screen and the keys are in view without scrolling in portrait and
// landscape, each key big enough for a thumb.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { after, before, test } from 'node:test';

import { launchDevice, servePage } from './lib/browser.mjs';
import { temporaryDirectory } from './lib/builds.mjs';
import { differingPixels, nativeScreen } from './lib/game_page.mjs';

const phone = { viewport: { width: 390, height: 844 }, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
let server;
let device;
before(async () => {
  server = await servePage();
  device = await launchDevice(phone);
});
after(async () => {
  await device?.close();
  await server?.close();
});

// A page on the emulated phone that counts the key events it ever sees, with the game waiting to start.
async function openPhonePage(context, query = '') {
  const page = await context.newPage();
  await page.addInitScript(() => {
    window.keyEvents = 0;
    addEventListener('keydown', () => { window.keyEvents += 1; }, true);
  });
  await page.goto(`${server.url}?seed=7${query}`);
  await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting);
  return page;
}

const shownKeys = (page) => page.evaluate(() => Array.from(document.querySelectorAll('#keys [data-key]'))
  .filter((key) => key.offsetParent !== null).map((key) => key.dataset.key));

// Taps the control that types key, once the game waits for what it fits, and waits until the game has it.
async function tap(page, key) {
  const control = page.locator(`#keys [data-key="${key}"]`);
  await control.waitFor({ state: 'visible' });
  const seen = await page.evaluate(() => window.chidon.keysSeen);
  await control.tap();
  await page.waitForFunction((n) => window.chidon.keysSeen === n, seen + 1);
}

// The keys of a key script's tokens as the controls carry them: "gbh<enter>" is g, b, h, <enter>.
function keysOf(script) {
  return script.split(/\s+/).filter(Boolean).flatMap((token) => token.match(/<[a-z]+>|./g));
}
const scriptOf = (keys) => keys.join(' ');

// What a key script's run natively ends at: the state and where the game waits.
function nativeState(directory, name, keys) {
  const run = nativeScreen(directory, name, scriptOf(keys));
  return { ...run, state: JSON.parse(readFileSync(run.state, 'utf8')) };
}

// A whole game planned on the native program: two names, a text round, a map round, then each player
// stakes all the points on answer 1 until one has none left (a victory), and the farewell.
const kFirstRounds = keysOf('n gbh<enter> nuho<enter> 25<enter> 1 1 40<enter> 4 3');
function plannedGame(directory) {
  const keys = [...kFirstRounds];
  for (let round = 0; round < 40; round += 1) {
    const before = nativeState(directory, `round${round}`, keys);
    assert.equal(before.state.waitingFor, 'stake', 'the planned game is at a stake');
    keys.push(...keysOf(`${before.state.turnScore}<enter> 2 1`));
    if (nativeState(directory, `answer${round}`, keys).state.waitingFor === 'any-key') {
      return { keys, victory: [...keys], farewell: [...keys, '<enter>', '<enter>'] };
    }
  }
  throw new Error('no victory in forty rounds');
}

// The keys on the page for each wait of the game (what the game says it waits for: window.chidon.waitingFor).
const letterKeys = keysOf('ertyuiop asdfghjkl; zxcvbnm,.');
const controls = {
  yesNo: { keys: ['f', 'n'], end: false, rule: 'the greeting\'s question: yes (F) and no' },
  name: { keys: [...letterKeys, '<space>', '-', '<backspace>', '<enter>'], end: false,
          rule: 'a name: the letters in the Israeli layout\'s order, space, hyphen, erase and done' },
  stake: { keys: ['1', '2', '3', '4', '5', '6', '7', '8', '9', '<backspace>', '0', '<enter>'], end: true,
           rule: 'the stake: digits, erase and Enter, and ending the game' },
  topic: { keys: ['1', '2', '3', '4'], end: true, rule: 'the menu: the set\'s topics by their keys' },
  answer: { keys: ['1', '2', '3', '4'], end: true, rule: 'a question: its four answers' },
  anyKey: { keys: ['<enter>'], end: false, rule: 'any key: one to go on' },
};

test('a whole game tapped on a phone ends as the native run of the same keys', async (t) => {
  const directory = temporaryDirectory(t, 'touch');
  const game = plannedGame(directory);
  const firstRounds = nativeState(directory, 'first', kFirstRounds);
  const victory = nativeState(directory, 'victory', game.victory);
  const farewell = nativeState(directory, 'farewell', game.farewell);
  assert.equal(farewell.state.ending, 'farewell');

  const page = await openPhonePage(device.context);
  t.after(() => page.close());
  const seen = {};
  let askedToEnd = false;
  for (const [i, key] of game.farewell.entries()) {
    // The keys shown where the game waits, by what it waits for (checked against the table below).
    await page.waitForFunction(() => window.chidon.waiting && window.chidon.waitingFor !== 'nothing');
    const wait = await page.evaluate(() => window.chidon.waitingFor);
    const shown = await shownKeys(page);
    const ending = await page.locator('#keys .end').count();
    seen[wait] = { keys: shown, end: ending > 0 };
    if (wait === 'topic') {
      const names = await page.locator('#keys [data-key]').allTextContents();
      assert.ok(names.every((name) => /^\d\. \S/.test(name)), `topics by number and name: ${names}`);
    }
    if (i === kFirstRounds.length) {
      // After a text round and a map round, the stake screen and its scores are the native run's.
      const texts = await page.evaluate(() => window.chidon.screenTexts.map((line) => line.text));
      const { rightScore, leftScore, rightNameText, leftNameText } = firstRounds.state;
      assert.deepEqual(texts.slice(0, 2), [`${rightScore} ${rightNameText}`, `${leftScore} ${leftNameText}`]);
      assert.equal((await differingPixels(page, firstRounds.png)).differing, 0, 'the stake screen');
    }
    if (i === game.victory.length) {
      // The victory: the screen of the native run that waits there, and the winner's name on it.
      assert.equal((await differingPixels(page, victory.png)).differing, 0, 'the victory screen');
      const winner = victory.state.rightScore > 0 ? victory.state.rightNameText : victory.state.leftNameText;
      const texts = await page.evaluate(() => window.chidon.screenTexts.map((line) => line.text));
      assert.ok(texts.some((text) => text.startsWith(winner)), `the winner ${winner} in ${texts}`);
    }
    if (wait === 'stake' && !askedToEnd) {
      // A stake's end-game key asks first; "no" goes back to the stake.
      askedToEnd = true;
      await page.locator('#keys .end').tap();
      await page.locator('#keys [data-key="<esc>"]').waitFor({ state: 'visible' });
      await page.locator('#keys button:not([data-key]):not(.end)').tap();
      await page.locator('#keys [data-key="<esc>"]').waitFor({ state: 'detached' });
    }
    await tap(page, key);
  }
  await page.waitForFunction(() => window.chidon.ended === 'farewell' && window.chidon.waiting);
  assert.equal((await differingPixels(page, farewell.png)).differing, 0, 'the farewell screen');
  assert.ok(await page.locator('#again').isVisible(), 'a line says how to play again');
  assert.equal(await page.evaluate(() => window.keyEvents), 0, 'no key event at all');

  for (const [wait, expected] of Object.entries(controls)) {
    assert.deepEqual(seen[wait]?.keys, expected.keys, expected.rule);
    assert.equal(seen[wait].end, expected.end, `${expected.rule}: ending the game ${expected.end ? '' : 'not '}offered`);
  }
});

const layouts = [
  { rule: 'a phone in portrait', viewport: { width: 390, height: 844 } },
  { rule: 'a phone in landscape', viewport: { width: 844, height: 390 } },
  { rule: 'a tablet in portrait', viewport: { width: 768, height: 1024 } },
  { rule: 'a tablet in landscape', viewport: { width: 1024, height: 768 } },
];

for (const layout of layouts) {
  test(`the screen and the keys in view, each big enough for a thumb: ${layout.rule}`, async (t) => {
    const context = await device.browser.newContext({ ...phone, viewport: layout.viewport });
    t.after(() => context.close());
    const page = await openPhonePage(context);
    // The name entry has the most keys.
    await tap(page, 'n');
    await page.waitForFunction(() => window.chidon.waitingFor === 'name' && window.chidon.waiting);
    const boxes = await page.evaluate(() => [document.getElementById('screen'),
      ...document.querySelectorAll('#keys button')].map((element) => {
      const box = element.getBoundingClientRect();
      return { key: element.dataset.key ?? element.id, left: box.left, top: box.top, right: box.right,
               bottom: box.bottom, width: box.width, height: box.height };
    }));
    const { width, height } = layout.viewport;
    for (const box of boxes) {
      assert.ok(box.left >= 0 && box.top >= 0 && box.right <= width && box.bottom <= height,
                `${box.key} in view: ${JSON.stringify(box)}`);
      if (box.key !== 'screen') assert.ok(box.height >= 44 && box.width >= 32, `${box.key} big enough: ${JSON.stringify(box)}`);
    }
    assert.ok(boxes[0].width >= width / 2, 'the screen takes the larger part');
  });
}
