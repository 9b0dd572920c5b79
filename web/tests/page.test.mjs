// The page's own controls: full screen by F11, the button and a double-click, the screen then letterboxed
// at 4:3 and still pixel for pixel the native one, Esc leaving it before it reaches the game; the sound by
// F10, the button (its state on it), F8 and F9, and ?mute=1; what the address holds that the game cannot
// use.
import assert from 'node:assert/strict';
import { test } from 'node:test';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { runChidon, temporaryDirectory } from './lib/builds.mjs';
import { differingPixels, nativeScreen, openGame, press, pressesOf, waitIdle } from './lib/game_page.mjs';

const session = servedPageAndBrowser();

// Where the canvas stands on the page once it is drawn for the stage as it is now: in full screen the
// largest 4:3 rectangle of the window, centred.
async function waitForLayout(page, fullscreen) {
  await page.waitForFunction((full) => {
    const stage = document.getElementById('stage');
    if ((document.fullscreenElement === stage) !== full) return false;
    const canvas = document.getElementById('screen');
    const width = Math.min(stage.clientWidth, Math.round(stage.clientHeight * 4 / 3));
    return parseFloat(canvas.style.width) === width && window.chidon.waiting;
  }, fullscreen);
}

test('F11, the button and a double-click switch full screen; the screen stays the native one', async (t) => {
  const native = nativeScreen(temporaryDirectory(t, 'fullscreen'), 'native', '');
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await page.keyboard.press('F11');
  await waitForLayout(page, true);
  const stage = await page.evaluate(() => [document.getElementById('stage').clientWidth,
                                           document.getElementById('stage').clientHeight]);
  assert.deepEqual(stage, [1024, 900], 'the stage fills the window');
  assert.equal((await differingPixels(page, native.png)).differing, 0, 'pixels that differ in full screen');
  await page.keyboard.press('F11');
  await waitForLayout(page, false);
  await page.locator('#fullscreen').click();
  await waitForLayout(page, true);
  await page.locator('#screen').dblclick();
  await waitForLayout(page, false);
  assert.equal(await page.evaluate(() => window.chidon.keysSeen), 0, 'none of it reached the game');
  await waitIdle(page);
});

test('Esc in full screen leaves full screen; the next Esc is the game\'s', async (t) => {
  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await press(page, pressesOf('n gbh<enter> nuho<enter>'));
  await page.keyboard.press('F11');
  await waitForLayout(page, true);
  await page.keyboard.press('Escape');
  await waitForLayout(page, false);
  assert.equal(await page.evaluate(() => window.chidon.waitingFor), 'stake', 'the game still asks the stake');
  await press(page, ['Escape']);
  await page.waitForFunction(() => window.chidon.waitingFor === 'anyKey' && window.chidon.waiting);
});

test('?mute=1 starts silent; F10 and the sound button switch the sound, F8 and F9 turn it', async (t) => {
  const page = await openGame(session.browser.context, session.server, { query: '&mute=1' });
  t.after(() => page.close());
  const button = page.locator('#sound');
  const sound = async (gain, notice) => {
    await page.waitForFunction(([g, n]) => window.chidon.gain === g && document.getElementById('notice').textContent === n,
                               [gain, notice]);
    assert.equal(await button.getAttribute('aria-pressed'), gain > 0 ? 'true' : 'false', `the button shows ${notice}`);
  };
  assert.equal(await page.evaluate(() => window.chidon.gain), 0, 'muted from the start');
  assert.equal(await button.getAttribute('aria-pressed'), 'false', '?mute=1 shows on the button');
  const mutedLabel = await button.textContent();
  await page.keyboard.press('F10');
  await sound(1, 'הצליל פועל');
  await page.keyboard.press('F8');
  await sound(0.9, 'עוצמה 90%');
  await page.keyboard.press('F9');
  await page.keyboard.press('F9');
  await sound(1, 'עוצמה 100%');
  assert.notEqual(await button.textContent(), mutedLabel, 'the label says the sound is on');
  await page.locator('#sound').click();
  await sound(0, 'הצליל כבוי');
  assert.equal(await button.textContent(), mutedLabel);
  assert.equal(await page.evaluate(() => window.chidon.audio), 'running', 'a key or click lets the page make sound');
  assert.equal(await page.evaluate(() => window.chidon.keysSeen), 0, 'none of it reached the game');
});

const addressCases = [
  { rule: 'a seed that is no number is said in the command line\'s words', query: '?seed=abc&mute=1',
    says: runChidon(['--headless', '--seed', 'abc']).stderr.trim(), muted: true },
  { rule: 'a part of the address the page does not know is named', query: '?sed=7', says: 'sed=7', muted: false },
];
for (const c of addressCases) {
  test(`the address: ${c.rule}, and the game starts without it`, async (t) => {
    const page = await session.browser.context.newPage();
    t.after(() => page.close());
    await page.goto(`${session.server.url}${c.query}`);
    await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waitingFor === 'yesNo');
    const line = page.locator('#address');
    assert.ok(await line.isVisible());
    assert.ok((await line.textContent()).includes(c.says), await line.textContent());
    assert.equal(await page.evaluate(() => window.chidon.gain === 0), c.muted, 'the rest of the address is kept');
  });
}
