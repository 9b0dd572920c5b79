// Installable and offline: the site has a manifest with the icons the build made; after a first visit
// the service worker keeps the page's files, so that with the network cut (and the server gone) a reload
// plays and opens a question set; and a new version of the site takes the old one's place on the next visit.
import assert from 'node:assert/strict';
import { cpSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';

import { launchBrowser, servePage } from './lib/browser.mjs';
import { siteDirectory, temporaryDirectory } from './lib/builds.mjs';
import { press, pressesOf, waitIdle } from './lib/game_page.mjs';

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

test('the manifest names the icons the site holds, each the size it says', () => {
  const manifest = JSON.parse(readFileSync(path.join(siteDirectory, 'chidon.webmanifest'), 'utf8'));
  assert.equal(manifest.dir, 'rtl');
  assert.ok(manifest.icons.length >= 2);
  for (const icon of manifest.icons) {
    const bytes = readFileSync(path.join(siteDirectory, icon.src));
    assert.equal(bytes.toString('latin1', 1, 4), 'PNG', icon.src);
    assert.equal(`${bytes.readUInt32BE(16)}x${bytes.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
});

// A visit that waits until the service worker has kept the files and looks after the page.
async function visit(page, url) {
  await page.goto(url);
  await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting);
  await page.evaluate(() => navigator.serviceWorker.ready);
  await page.waitForFunction(() => navigator.serviceWorker.controller !== null);
}

test('after a first visit, a reload with the network cut plays', async (t) => {
  const server = await servePage();
  const page = await browser.context.newPage();
  t.after(() => page.close());
  await visit(page, `${server.url}?seed=7`);
  await server.close();
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Network.enable');
  await cdp.send('Network.emulateNetworkConditions', { offline: true, latency: 0, downloadThroughput: -1,
                                                       uploadThroughput: -1 });
  await page.reload();
  await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting);
  await press(page, pressesOf('n gbh<enter>'));
  await waitIdle(page);
  assert.equal(await page.evaluate(() => window.chidon.waitingFor), 'name', 'the game goes on, offline');
  // A question set opens offline too: the converter is kept with the page's files.
  const set = '[topic] animals\n? WHO BARKS?\n* DOG\n- CAT\n- COW\n- HORSE\n';
  await page.setInputFiles('#files', [{ name: 'own.chidon', mimeType: 'text/plain', buffer: Buffer.from(set) }]);
  await page.waitForFunction(() => window.chidon.games === 2 && window.chidon.waiting);
  assert.equal(await page.locator('#set-status').textContent(), 'משחקים בשאלות של own.chidon.');
});

test('a new version of the site replaces the old one on the next visit', async (t) => {
  const directory = temporaryDirectory(t, 'site');
  cpSync(siteDirectory, directory, { recursive: true });
  const server = await servePage({ directory });
  const page = await browser.context.newPage();
  t.after(async () => { await page.close(); await server.close(); });
  await visit(page, server.url);
  // The new version: another page, and so a worker of another version.
  const index = path.join(directory, 'index.html');
  const oldTitle = await page.title();
  writeFileSync(index, readFileSync(index, 'utf8').replace(`<title>${oldTitle}</title>`, '<title>next</title>'));
  const worker = path.join(directory, 'chidon-sw.js');
  writeFileSync(worker, readFileSync(worker, 'utf8').replace(/var VERSION = '(\w+)'/, "var VERSION = '$1-next'"));
  // The visit after it finds the new worker, which keeps the new files in place of the old; the one after
  // shows them.
  await page.reload();
  // Only the new version's files kept: the new worker has taken over.
  const kept = async () => (await page.evaluate(() => caches.keys())).join();
  for (let tries = 0; !/^chidon-\w+-next$/.test(await kept()); tries += 1) {
    assert.ok(tries < 100, `the new version kept, the old one gone: ${await kept()}`);
    await new Promise((done) => setTimeout(done, 100));
  }
  await page.reload();
  assert.equal(await page.title(), 'next', 'the new page');
});
