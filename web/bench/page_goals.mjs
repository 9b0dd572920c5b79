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
const line = (name, value, goal) => console.log(`${name.padEnd(34)} ${value.padEnd(44)}${goal ? ` goal: ${goal}` : ''}`);

// What the page loads only when a question set is opened, files are picked or the editor is asked for
// (the page's scripts of sets, the converter, fribidi's licence beside it, the editor's starting text)
// is no part of its first load, and weighed apart.
const onOpeningASet = ['bundled.chidon', 'chidon-sets-page.js', 'chidon-sets.js', 'chidon-sets.wasm',
                       'fribidi-COPYING.txt'];
const listed = (files) => files.map((f) => `${f} ${kilobytes(statSync(path.join(siteDirectory, f)).size)} ` +
                                           `(${kilobytes(gzipped(f))} gzipped)`).join(', ');
const siteFiles = readdirSync(siteDirectory).sort().filter((file) => !onOpeningASet.includes(file));
const total = siteFiles.reduce((sum, file) => sum + gzipped(file), 0);
line('site, gzipped', kilobytes(total), 'at most 160 KB');
console.log(`  ${listed(siteFiles)}`);
const converter = onOpeningASet.reduce((sum, file) => sum + gzipped(file), 0);
line('on opening a question set, gzipped', kilobytes(converter));
console.log(`  ${listed(onOpeningASet)}`);

// The site as a server sends it gzipped (the weight above), and as one that sends the files as they are.
const server = await servePage({ compress: true });
const plainServer = await servePage();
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

// Five first visits: the loading indicator (first contentful paint) and the first game frame, after the
// navigation and after the page's first byte, which cannot come sooner than a round trip after it. The
// first byte's time is the network's (CDP), as the page's own timing does not count the emulated delay.
async function startUp(url) {
  const runs = [];
  for (let i = 0; i < 5; i += 1) {
    const { page, cdp } = await slowPage();
    const times = {};
    cdp.on('Network.requestWillBeSent', (event) => {
      if (event.type === 'Document') times[event.requestId] = { sent: event.timestamp };
    });
    cdp.on('Network.responseReceived', (event) => {
      if (times[event.requestId]) times[event.requestId].received = event.timestamp;
    });
    await page.goto(`${url}?seed=7`);
    await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting, null, { timeout: 60000 });
    const [document] = Object.values(times);
    runs.push(await page.evaluate((firstByte) => ({
      firstByte,
      indicator: performance.getEntriesByName('first-contentful-paint')[0].startTime,
      frame: window.chidon.firstFrameMs,
    }), (document.received - document.sent) * 1000));
    await page.close();
  }
  return runs;
}
const list = (values) => `${median(values).toFixed(0)} ms (median of 5: ${values.map((v) => v.toFixed(0)).join(', ')})`;

try {
  for (const [name, url] of [['gzipped', server.url], ['as they are', plainServer.url]]) {
    const runs = await startUp(url);
    console.log(`the site's files sent ${name}:`);
    line('  first byte of the page', list(runs.map((r) => r.firstByte)), '');
    line('  loading indicator shown', list(runs.map((r) => r.indicator)), 'within 100 ms');
    line('  ... after the first byte', list(runs.map((r) => r.indicator - r.firstByte)), '');
    line('  first game frame', list(runs.map((r) => r.frame)), 'within 1 s');
    line('  ... after the first byte', list(runs.map((r) => r.frame - r.firstByte)), '');
  }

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

  // Each tap to the frame that shows it: a name's letters, on the slowed phone. The frame is drawn on the
  // canvas (the figure of the goal); the display shows it from its next animation frame on. Nothing asks
  // for animation frames while the finger comes down (no frame loop of ours, no check of playwright's that
  // the control stands still, no polling by frames): with frames asked for, the browser holds a touch
  // until the next one, as it would not on the page alone.
  await page.locator('#keys [data-key="n"]').tap();
  await page.waitForFunction(() => window.chidon.waitingFor === 'name' && window.chidon.waiting, null,
                             { polling: 50 });
  await page.evaluate(() => {
    window.tapTimes = [];
    window.tapSeen = [];
    // From the finger coming down (a tap's first event; the touch screen lifts it at once), and from the
    // moment the page's first listener sees it (before it, the slowed browser's own handling of the touch).
    addEventListener('pointerdown', (event) => {
      window.tapTimes.push(event.timeStamp);
      window.tapSeen.push(performance.now());
    }, true);
    // The frame that shows the key is the last one drawn before the game waits for the next key (a frame
    // drawn for another cause, a redraw of the page, may come between); the display's is the first
    // animation frame after it.
    window.chidon.onKeyWait = (state) => {
      window.keyWaitFrames.push(state.lastFrameMs);
      if (window.keyWaitFrames.length > 1) return;
      const frame = (time) => {
        if (time > window.keyWaitFrames[0]) window.displayedAt = time;
        else requestAnimationFrame(frame);
      };
      requestAnimationFrame(frame);
    };
  });
  const drawn = [];
  const seen = [];
  const displayed = [];
  for (const key of ['g', 'b', 'h', 'k', 'v']) {
    const box = await page.locator(`#keys [data-key="${key}"]`).boundingBox();
    await page.evaluate(() => {
      window.keyWaitFrames = [];
      window.displayedAt = undefined;
    });
    // A player's taps come some 200 ms apart at the quickest; the page is still by then.
    await page.waitForTimeout(200);
    await page.touchscreen.tap(box.x + box.width / 2, box.y + box.height / 2);
    await page.waitForFunction(() => window.displayedAt !== undefined, null, { polling: 50 });
    const times = await page.evaluate(() => ({ tap: window.tapTimes.at(-1), seen: window.tapSeen.at(-1),
      drawn: window.keyWaitFrames[0], displayed: window.displayedAt }));
    drawn.push(times.drawn - times.tap);
    seen.push(times.drawn - times.seen);
    displayed.push(times.displayed - times.tap);
  }
  const taps = (values) => `${median(values).toFixed(1)} ms (median of 5: ${values.map((ms) => ms.toFixed(1)).join(', ')})`;
  line('tap to the frame that shows it', taps(drawn), 'within one frame (16.7 ms)');
  line('  ... to the display\'s next frame', taps(displayed), '');
  line('  ... from the page\'s first sight', taps(seen), '');
} finally {
  await device.close();
  await server.close();
  await plainServer.close();
}
