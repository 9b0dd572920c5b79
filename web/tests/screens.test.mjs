// The page shows the game's screens pixel for pixel as the native program's --headless --shot does for
// the same keys and seed: text mode and graphics mode, through the DAC, in whole multiples on the canvas.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { temporaryDirectory } from './lib/builds.mjs';
import { captureAtNextKeyWait, differingPixels, nativeScreen, openGame, press, pressesOf,
         waitIdle } from './lib/game_page.mjs';

const session = servedPageAndBrowser();

const names = 'n gbh<enter> nuho<enter>';
// countdown: the screen as the question's count begins, after the menu's tone sweep: the browser's as the
// first wait for a key after the last key begins, the native one that many seconds after the key (the
// sweep ends 3.53 s after it, the count's first second a second later); otherwise the screen where the
// game waits for a key with no key left.
const screens = [
  { rule: 'the greeting in colour text mode', keys: '' },
  { rule: 'the greeting from the single-file page opened from disk', keys: '', offline: true },
  { rule: 'the second name asked for, the first one typed in Hebrew letters', keys: 'n gbh<enter>' },
  { rule: 'the stake on the wheel screen with the scoreboard', keys: names },
  { rule: 'the topic menu with its sprite', keys: `${names} 25<enter>` },
  { rule: 'a question with its four answers and the backdrop', keys: `${names} 25<enter> 1`, countdown: 4 },
  { rule: 'the map with the place marked', keys: `${names} 25<enter> 4`, countdown: 4 },
  { rule: 'the victory squares after everything staked was lost', keys: `${names} 150<enter> 2 1` },
  { rule: 'the farewell after Esc at the stake', keys: `${names} <esc>` },
];

// Four pages at a time: a test mostly waits for the game's screens, which run in real time.
describe('the page shows what the native program shows', { concurrency: 4 }, () => {
  for (const s of screens) {
    test(s.rule, async (t) => {
      const native = nativeScreen(temporaryDirectory(t, 'screens'), 'native', s.keys, { shotAfter: s.countdown });
      assert.equal(native.status, 3, 'the native game waits for a key at the end of the script');

      const page = await openGame(session.browser.context, session.server, { offline: s.offline });
      t.after(() => page.close());
      const presses = pressesOf(s.keys);
      if (s.countdown) {
        await press(page, presses.slice(0, -1));
        await captureAtNextKeyWait(page);
        await press(page, presses.slice(-1));
      } else {
        await press(page, presses);
        await waitIdle(page);
      }
      const { differing, scaleX, scaleY } = await differingPixels(page, native.png, { captured: Boolean(s.countdown) });
      assert.ok(scaleX >= 1 && scaleY >= 1, 'the canvas holds the screen in whole multiples');
      assert.equal(differing, 0, 'pixels that differ');
      assert.deepEqual(page.chidonErrors, []);
    });
  }
});
