// A real browser on the page: Debian's chromium driven by playwright-core, the page served from the
// web build's site/ by a small server on the loopback address.
import { execFileSync } from 'node:child_process';
import { createReadStream, existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { after, before } from 'node:test';
import { gzipSync } from 'node:zlib';

import { chromium } from 'playwright-core';

import { siteDirectory } from './builds.mjs';

const types = { '.html': 'text/html; charset=utf-8', '.js': 'text/javascript', '.wasm': 'application/wasm',
                '.png': 'image/png', '.webmanifest': 'application/manifest+json' };

// Serves the site's files on 127.0.0.1 at a free port; resolves to { url, close }. A test's server may
// leave files out (without: [names]), add headers to each answer (headers: {}), or serve pages of its own
// (pages: { '/name': html }) or other files of its own (files: { '/name': { type, body } }), or answer for a
// file only after a delay (delays: { name: milliseconds, or a promise the test resolves }), or send each file gzipped to a browser that
// takes it (compress: true), as a site's server does.
export function servePage({ directory = siteDirectory, without = [], headers = {}, pages = {}, files = {},
                            delays = {}, compress = false } = {}) {
  const server = createServer(async (request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://127.0.0.1').pathname);
    if (pages[name] !== undefined) {
      response.writeHead(200, { 'Content-Type': types['.html'], ...headers });
      response.end(pages[name]);
      return;
    }
    if (files[name] !== undefined) {
      response.writeHead(200, { 'Content-Type': files[name].type, ...headers });
      response.end(files[name].body);
      return;
    }
    const file = path.join(directory, name === '/' ? 'index.html' : path.normalize(name));
    if (!file.startsWith(directory) || without.includes(path.basename(file)) || !existsSync(file) ||
        !statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const delay = delays[path.basename(file)];
    if (delay) await (typeof delay === 'number' ? new Promise((done) => setTimeout(done, delay)) : delay);
    const type = { 'Content-Type': types[path.extname(file)] ?? 'application/octet-stream', ...headers };
    if (compress && /\bgzip\b/.test(request.headers['accept-encoding'] ?? '')) {
      response.writeHead(200, { ...type, 'Content-Encoding': 'gzip' });
      response.end(gzipSync(readFileSync(file), { level: 9 }));
      return;
    }
    response.writeHead(200, type);
    createReadStream(file).pipe(response);
  });
  return new Promise((resolve) => {
    server.listen(0, '127.0.0.1', () => {
      resolve({ url: `http://127.0.0.1:${server.address().port}/`, close: () => new Promise((done) => {
        server.close(done);
        server.closeAllConnections();
      }) });
    });
  });
}

// chromium from CHIDON_CHROMIUM, else the first of Debian's chromium commands on PATH.
export function chromiumPath() {
  if (process.env.CHIDON_CHROMIUM) return process.env.CHIDON_CHROMIUM;
  for (const name of ['chromium', 'chromium-headless-shell', 'chromium-browser']) {
    try {
      return execFileSync('sh', ['-c', `command -v ${name}`], { encoding: 'utf8' }).trim();
    } catch {
      // not this one
    }
  }
  throw new Error('no chromium on PATH (Debian: apt-get install chromium), or set CHIDON_CHROMIUM');
}

// A fresh headless chromium with a profile of its own (playwright passes it as --user-data-dir), closed (and the profile removed) by close().
// chromium's switches for the tests: no GPU, nothing fetched of its own, no sandbox as root.
function browserArgs() {
  const args = ['--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
                '--disable-component-update', '--disable-sync'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return args;
}

export async function launchBrowser() {
  const profile = mkdtempSync(path.join(tmpdir(), 'chidon-chromium-'));
  const args = browserArgs();
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, viewport: { width: 1024, height: 900 },
  });
  return {
    context,
    close: async () => {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// A browser with a fresh context of its own, emulating a device: { viewport, isMobile, hasTouch, ... } as
// playwright takes them (a phone: isMobile and hasTouch, which report a coarse pointer and no hover).
export async function launchDevice(device) {
  const browser = await chromium.launch({ executablePath: chromiumPath(), headless: true, args: browserArgs() });
  const context = await browser.newContext(device);
  return { browser, context, close: () => browser.close() };
}

// What a file of page tests shares: the page served and a browser opened before its tests, both closed
// after them. The returned object's server and browser are there once the tests run.
export function servedPageAndBrowser(serving = {}) {
  const session = { server: null, browser: null };
  before(async () => {
    session.server = await servePage(serving);
    session.browser = await launchBrowser();
  });
  after(async () => {
    await session.browser?.close();
    await session.server?.close();
  });
  return session;
}
