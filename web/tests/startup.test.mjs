// The page says what is wrong: a loading indicator until the first frame, and every failure to start
// said on the page in Hebrew with its cause and what to do, the page's own words (page.html); a frame
// that refuses full screen is said too.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { launchBrowser, servePage } from './lib/browser.mjs';
import { siteDirectory } from './lib/builds.mjs';

const html = readFileSync(path.join(path.dirname(fileURLToPath(import.meta.url)), '../page.html'), 'utf8');
// A text of the page by its name, as page.html holds it, with {name} filled in.
function pageText(name, values = {}) {
  const found = new RegExp(`data-name="${name}">([^<]*)<`).exec(html);
  assert.ok(found, `page.html has the text ${name}`);
  return found[1].replace(/&quot;/g, '"').replace(/\{(\w+)\}/g, (all, key) => values[key] ?? all);
}

let browser;
before(async () => { browser = await launchBrowser(); });
after(async () => { await browser?.close(); });

const failures = [
  { rule: 'the module missing from the site is named', server: { without: ['index.wasm'] },
    says: pageText('failMissingFile', { file: 'index.wasm' }) },
  { rule: 'the script missing from the site is named', server: { without: ['index.js'] },
    says: pageText('failMissingFile', { file: 'index.js' }) },
  { rule: 'a security policy that refuses WebAssembly names wasm-unsafe-eval',
    server: { headers: { 'Content-Security-Policy': "script-src 'self'" } }, says: pageText('failPolicy') },
  { rule: 'index.html opened from disk points at the single file', file: true, says: pageText('failOpenedFromDisk') },
  { rule: 'a browser without WebAssembly is told so', server: {}, noWebAssembly: true,
    says: pageText('failNoWebAssembly') },
];

for (const c of failures) {
  test(`a page that cannot start says why: ${c.rule}`, async (t) => {
    const server = c.file ? null : await servePage(c.server);
    const page = await browser.context.newPage();
    t.after(async () => { await page.close(); await server?.close(); });
    if (c.noWebAssembly) await page.addInitScript(() => { delete window.WebAssembly; });
    await page.goto(c.file ? pathToFileURL(path.join(siteDirectory, 'index.html')).href : server.url);
    const failure = page.locator('#failure');
    await failure.waitFor({ state: 'visible' });
    assert.equal(await failure.textContent(), c.says);
    assert.ok(await page.locator('#loading').isHidden(), 'no loading indicator beside it');
  });
}

test('the loading indicator shows until the first frame; a policy that allows WebAssembly plays', async (t) => {
  // The module is held back until the indicator was seen, however slowly the machine runs.
  let release;
  const held = new Promise((done) => { release = done; });
  const server = await servePage({ delays: { 'index.wasm': held },
                                   headers: { 'Content-Security-Policy': "script-src 'self' 'wasm-unsafe-eval'" } });
  const page = await browser.context.newPage();
  t.after(async () => { release(); await page.close(); await server.close(); });
  await page.goto(server.url, { waitUntil: 'domcontentloaded' });
  assert.ok(await page.locator('#loading').isVisible(), 'loading');
  release();
  await page.waitForFunction(() => window.chidon && window.chidon.firstFrameMs > 0 && window.chidon.waiting);
  assert.ok(await page.locator('#loading').isHidden(), 'gone with the first frame');
  assert.ok(await page.locator('#failure').isHidden());
});

const frames = [
  { rule: 'a frame without allow="fullscreen" refuses, and the page says so', allow: '', full: false },
  { rule: 'a frame with allow="fullscreen" lets the page fill the screen', allow: ' allow="fullscreen"', full: true },
];
for (const c of frames) {
  test(`full screen in a frame: ${c.rule}`, async (t) => {
    // A school's site around the page from another origin (the same origin may always fill the screen).
    const server = await servePage();
    const school = await servePage({ pages: { '/school.html': `<!doctype html><title>school</title>
      <iframe src="${server.url}?seed=7" width="800" height="700"${c.allow}></iframe>` } });
    const page = await browser.context.newPage();
    t.after(async () => { await page.close(); await server.close(); await school.close(); });
    await page.goto(`${school.url.replace('127.0.0.1', 'localhost')}school.html`);
    const frame = page.frameLocator('iframe');
    await page.frames()[1].waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting);
    await frame.locator('#fullscreen').click();
    if (c.full) {
      await page.frames()[1].waitForFunction(() => document.fullscreenElement !== null);
    } else {
      await frame.locator('#notice').waitFor({ state: 'visible' });
      assert.equal(await frame.locator('#notice').textContent(), pageText('fullscreenRefused'));
    }
  });
}
