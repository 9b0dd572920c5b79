// The page's goals, measured (not asserted) on an emulated slow phone (CDP: 1.6 Mbit/s down, 150 ms
// round trip, the CPU slowed 4x, a phone's screen and touch): the loading indicator's and the first game
// frame's time after the navigation, the site's weight gzipped, the script time while the game waits for
// a tap, and each tap's time to the frame that shows it. Run by make web-bench, after make web.
import { readdirSync, readFileSync, statSync } from 'node:fs';
import path from 'node:path';
import { gzipSync } from 'node:zlib';

import { launchDevice, servePage } from '../tests/lib/browser.mjs';
import { siteDirectory } from '../tests/lib/builds.mjs';

const kilobytes = (bytes) => `${(bytes / 1024).toFixed(1)} KB`;
const gzipped = (file) => gzipSync(readFileSync(path.join(siteDirectory, file)), { level: 9 }).length;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const line = (name, value, goal) => console.log(`${name.padEnd(34)} ${value.padEnd(40)} goal: ${goal}`);

const siteFiles = readdirSync(siteDirectory).sort();
const total = siteFiles.reduce((sum, file) => sum + gzipped(file), 0);
line('site, gzipped', kilobytes(total), 'at most 160 KB');
console.log(`  ${siteFiles.map((f) => `${f} ${kilobytes(statSync(path.join(siteDirectory, f)).size)} ` +
                                   `(${kilobytes(gzipped(f))} gzipped)`).join(', ')}`);

const server = await servePage();
const device = await launchDevice({ viewport: { width: 390, height: 844 }, deviceScaleFactor: 3, isMobile: true,
                                    hasTouch: true });
// A page of the slow phone: its network and CPU slowed through CDP, the browser's cache and service
// worker off, so every visit is a first one.
async function slowPage() {
  const page = await device.context.newPage();
  const cdp = await device.context.newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.setCacheDisabled', { cacheDisabled: true });
  await cdp.send('Network.setBypassServiceWorker', { bypass: true });
  await cdp.send('Network.emulateNetworkConditions', { offline: false, latency: 150,
                                                       downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 });
  await cdp.send('Emulation.setCPUThrottlingRate', { rate: 4 });
  return { page, cdp };
}

try {
  const loading = [];
  const firstFrames = [];
  for (let i = 0; i < 5; i += 1) {
    const { page } = await slowPage();
    await page.goto(`${server.url}?seed=7`);
    await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting, null, { timeout: 60000 });
    loading.push(await page.evaluate(() => performance.getEntriesByName('first-contentful-paint')[0].startTime));
    firstFrames.push(await page.evaluate(() => window.chidon.firstFrameMs));
    await page.close();
  }
  const list = (values) => `${median(values).toFixed(0)} ms (median of 5: ${values.map((v) => v.toFixed(0)).join(', ')})`;
  line('loading indicator shown', list(loading), 'within 100 ms');
  line('first game frame', list(firstFrames), 'within 1 s');

  // Script time over a stretch of real time, from the browser's own counters.
  const { page, cdp } = await slowPage();
  await page.goto(`${server.url}?seed=7`);
  await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting, null, { timeout: 60000 });
  await cdp.send('Performance.enable');
  const scriptSeconds = async () => (await cdp.send('Performance.getMetrics')).metrics
    .find((metric) => metric.name === 'ScriptDuration').value;
  const before = await scriptSeconds();
  const start = performance.now();
  await new Promise((done) => setTimeout(done, 5000));
  const share = ((await scriptSeconds()) - before) / ((performance.now() - start) / 1000) * 100;
  line('script time, waiting for a tap', `${share.toFixed(2)} % of a core (the greeting, 5 s)`, 'at most 1 %');

  // Each tap to the frame that shows it: a name's letters, on the slowed phone.
  await page.locator('#keys [data-key="n"]').tap();
  await page.waitForFunction(() => window.chidon.waitingFor === 'name' && window.chidon.waiting);
  await page.evaluate(() => {
    window.tapTimes = [];
    document.getElementById('keys').addEventListener('click', (event) => window.tapTimes.push(event.timeStamp), true);
  });
  const taps = [];
  for (const key of ['g', 'b', 'h', 'k', 'v']) {
    const frames = await page.evaluate(() => window.chidon.frames);
    await page.locator(`#keys [data-key="${key}"]`).tap();
    await page.waitForFunction((n) => window.chidon.frames > n, frames);
    taps.push(await page.evaluate(() => window.chidon.lastFrameMs - window.tapTimes.at(-1)));
  }
  line('tap to the frame that shows it', `${median(taps).toFixed(1)} ms (median of 5: ${
    taps.map((ms) => ms.toFixed(1)).join(', ')})`, 'within one frame (16.7 ms)');
} finally {
  await device.close();
  await server.close();
}
