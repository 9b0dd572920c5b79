// The page's goals, measured (not asserted): the module's size and the whole page's gzipped, the first
// frame after the page's load, the script time while the game waits for a key and while a tune plays.
// Run by make web-bench, after make web.
import { readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchBrowser, servePage } from '../tests/lib/browser.mjs';
import { pageDirectory } from '../tests/lib/builds.mjs';
import { openGame, press, waitIdle } from '../tests/lib/game_page.mjs';

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const gzipped = (file) => gzipSync(readFileSync(path.join(pageDirectory, file)), { level: 9 }).length;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

const pageFiles = ['index.html', 'index.js', 'index.wasm', 'index.data'];
console.log(`module (index.wasm):            ${kilobytes(statSync(path.join(pageDirectory, 'index.wasm')).size)}` +
            `, ${kilobytes(gzipped('index.wasm'))} gzipped`);
console.log(`whole page, gzipped:            ${kilobytes(pageFiles.reduce((sum, f) => sum + gzipped(f), 0))}` +
            ` (${pageFiles.map((f) => `${f} ${kilobytes(gzipped(f))}`).join(', ')})`);
console.log(`single-file page, gzipped:      ${kilobytes(gzipped('chidon-offline.html'))}`);

const server = await servePage();
const browser = await launchBrowser();
try {
  const firstFrames = [];
  for (let i = 0; i < 5; i += 1) {
    const page = await openGame(browser.context, server);
    firstFrames.push(await page.evaluate(() => window.chidon.firstFrameMs));
    await page.close();
  }
  console.log(`first frame after the load:     ${median(firstFrames).toFixed(0)} ms (median of 5: ${
    firstFrames.map((ms) => ms.toFixed(0)).join(', ')})`);

  // Script time over a stretch of real time, from the browser's own counters.
  const page = await openGame(browser.context, server);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable');
  const scriptSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'ScriptDuration').value;
  const share = async (seconds) => {
    const before = await scriptSeconds();
    const start = performance.now();
    await new Promise((done) => setTimeout(done, seconds * 1000));
    return ((await scriptSeconds()) - before) / ((performance.now() - start) / 1000) * 100;
  };
  console.log(`script time, waiting for a key: ${(await share(5)).toFixed(2)} % of a core (the greeting, 5 s)`);
  await page.locator('#screen').click();
  await press(page, ['KeyN']);
  await waitIdle(page);
  console.log(`script time, a tune playing:    ${(await share(3)).toFixed(2)} % of a core (the opening tune, 3 s)`);
  await new Promise((done) => setTimeout(done, 5000));  // the tune is over
  console.log(`script time, waiting in silence: ${(await share(5)).toFixed(2)} % of a core (a name asked, 5 s)`);
} finally {
  await browser.close();
  await server.close();
}
