// The page's keys reach the game as the native program's key script types them: each row's keys pressed in
// the browser leave the screen the native program shows for the row's script, pixel for pixel.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { temporaryDirectory } from './lib/builds.mjs';
import { differingPixels, nativeScreen, openGame, press, pressesOf, waitIdle } from './lib/game_page.mjs';

const session = servedPageAndBrowser();

// A key as a system with the Hebrew layout sends it: the physical key's code with a Hebrew letter.
// (Playwright types no Hebrew letter by name; the event goes to the browser as it is.)
function hebrewLayout(code, letter, keyCode) {
  return { hebrew: { code, key: letter, text: letter, unmodifiedText: letter, windowsVirtualKeyCode: keyCode } };
}

// A key the browser keeps: it does not reach the game.
function browsers(key) {
  return { browsers: key };
}

async function pressStep(page, step) {
  if (typeof step === 'string') {
    await press(page, [step]);
  } else if (step.hebrew) {
    const seen = await page.evaluate(() => window.chidon.keysSeen);
    const cdp = await page.context().newCDPSession(page);
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyDown', ...step.hebrew });
    await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', code: step.hebrew.code, key: step.hebrew.key,
                                               windowsVirtualKeyCode: step.hebrew.windowsVirtualKeyCode });
    await cdp.detach();
    await page.waitForFunction((n) => window.chidon.keysSeen === n, seen + 1);
  } else {
    const seen = await page.evaluate(() => window.chidon.keysSeen);
    // The page's handler has run when the press returns.
    await page.keyboard.press(step.browsers);
    assert.equal(await page.evaluate(() => window.chidon.keysSeen), seen, `${step.browsers} is not the game's`);
  }
}

const names = 'n gbh<enter> nuho<enter>';
const keyRows = [
  { rule: 'Latin letters type the Hebrew letters of their keys', native: 'n gbh', browser: pressesOf('n gbh') },
  { rule: 'Shift gives the capital: F at the greeting opens the instructions', native: 'F',
    browser: ['Shift+KeyF'] },
  { rule: 'on a Hebrew system layout the keys type the same letters, by their place',
    native: 'n gbh',
    browser: ['KeyN', hebrewLayout('KeyG', '\u05e2', 71), hebrewLayout('KeyB', '\u05e0', 66),
              hebrewLayout('KeyH', '\u05d9', 72)] },
  { rule: 'on a Hebrew system layout the key of kaf is F for the instructions', native: 'f',
    browser: [hebrewLayout('KeyF', '\u05db', 70)] },
  { rule: 'Backspace starts the name again', native: 'n gb<backspace>h', browser: pressesOf('n gb<backspace>h') },
  { rule: 'Enter ends a name shorter than seven letters', native: 'n ab<enter>', browser: pressesOf('n ab<enter>') },
  { rule: 'digits from the row above the letters and from the keypad, keypad Enter',
    native: `${names} 25<enter>`, browser: [...pressesOf(names), 'Digit2', 'Numpad5', 'NumpadEnter'] },
  { rule: 'Esc at the topic menu ends the game', native: `${names} 25<enter> <esc>`,
    browser: pressesOf(`${names} 25<enter> <esc>`) },
  { rule: 'keys with Ctrl, Alt or Meta stay the browser\'s and type nothing; Tab takes the focus away',
    native: 'n gh',
    browser: ['KeyN', 'KeyG', browsers('Control+KeyB'), browsers('Alt+KeyC'), browsers('Meta+KeyD'), 'KeyH',
              browsers('Tab'), browsers('KeyA')] },
];

// Four pages at a time: a test mostly waits for the game's screens, which run in real time.
describe('keys in the page', { concurrency: 4 }, () => {
  for (const row of keyRows) {
    test(row.rule, async (t) => {
      const native = nativeScreen(temporaryDirectory(t, 'keys'), 'native', row.native);
      assert.equal(native.status, 3, 'the native game waits for a key at the end of the script');
      const page = await openGame(session.browser.context, session.server);
      t.after(() => page.close());
      for (const step of row.browser) await pressStep(page, step);
      await waitIdle(page);
      assert.equal((await differingPixels(page, native.png)).differing, 0, 'pixels that differ');
    });
  }
});
