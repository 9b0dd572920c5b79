// Playing the page as a player would, and the same game natively for comparison. Every step waits on the
// flag the backend sets while the game waits for a key (window.chidon), never on a fixed sleep.
import { mkdirSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { dataDirectory, pageDirectory, runChidon } from './builds.mjs';
import { readIndexedPng, rgbaOf } from './png.mjs';

const namedKeys = { enter: 'Enter', esc: 'Escape', backspace: 'Backspace', space: 'Space', tab: 'Tab' };
const signKeys = { '-': 'Minus', ',': 'Comma', '.': 'Period', ';': 'Semicolon', '/': 'Slash', ' ': 'Space' };

// The keys of a key script (letters, digits, signs and the named keys; no delays or shots) as the keys
// playwright presses: "Fx <enter>" is Shift+KeyF, KeyX, Enter.
export function pressesOf(script) {
  const presses = [];
  for (const token of script.split(/\s+/).filter(Boolean)) {
    for (let i = 0; i < token.length; i += 1) {
      const c = token[i];
      if (c === '<') {
        const end = token.indexOf('>', i);
        presses.push(namedKeys[token.slice(i + 1, end).toLowerCase()]);
        i = end;
      } else if (/[a-z]/.test(c)) {
        presses.push(`Key${c.toUpperCase()}`);
      } else if (/[A-Z]/.test(c)) {
        presses.push(`Shift+Key${c}`);
      } else if (/[0-9]/.test(c)) {
        presses.push(`Digit${c}`);
      } else if (signKeys[c]) {
        presses.push(signKeys[c]);
      } else {
        throw new Error(`no key for ${c} in ${script}`);
      }
    }
  }
  return presses;
}

// The page (index.html over http, or the single file from disk) with the address's seed, once the game
// waits for its first key.
export async function openGame(context, server, { seed = '7', offline = false, query = '' } = {}) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  const search = `?seed=${seed}${query}`;
  const url = offline ? pathToFileURL(path.join(pageDirectory, 'chidon-offline.html')).href + search
                      : server.url + search;
  await page.goto(url);
  await page.waitForFunction(() => window.chidon && window.chidon.ready && window.chidon.waiting);
  page.chidonErrors = errors;
  return page;
}

// Presses each key and waits until the game has taken it and waits for the next one (or, with
// { last: 'any' }, until the game took the keys and waits for a key in any way).
export async function press(page, presses) {
  for (const key of presses) {
    const seen = await page.evaluate(() => window.chidon.keysSeen);
    await page.keyboard.press(key);
    await page.waitForFunction((n) => window.chidon.keysSeen === n, seen + 1);
  }
}

// Waits until the game has taken every key and waits for one with nothing else to end the wait.
export async function waitIdle(page) {
  await page.waitForFunction(() => window.chidon.waiting && window.chidon.waitsForever);
}

// The canvas's pixels, kept in the page.
function canvasPixels() {
  const canvas = document.getElementById('screen');
  return { width: canvas.width, height: canvas.height,
           data: canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data };
}

// Arms a capture of the canvas at the wait for a key that begins after the key the game waits for now
// (the countdown of a question after its topic, say); the capture happens in the page the moment that
// wait begins, whatever the test's own pace.
export async function captureAtNextKeyWait(page) {
  await waitIdle(page);
  await page.evaluate((capture) => {
    const target = window.chidon.keyWaits + 1;
    window.chidon.onKeyWait = (state) => {
      if (state.keyWaits !== target) return;
      window.chidonCapture = new Function(`return (${capture})()`)();
      state.onKeyWait = null;
    };
  }, canvasPixels.toString());
}

// How many pixels of the canvas (as captured, or as it is now) differ from the native screenshot: the
// canvas shows the screen in whole multiples, each screen pixel a block of equal pixels. Compared in the
// page, which holds the canvas's many pixels.
export async function differingPixels(page, png, { captured = false } = {}) {
  if (captured) await page.waitForFunction(() => window.chidonCapture);
  return page.evaluate(({ capture, captured, width, height, rgba }) => {
    const canvas = captured ? window.chidonCapture : new Function(`return (${capture})()`)();
    const expected = Uint8Array.from(atob(rgba), (c) => c.charCodeAt(0));
    const scaleX = canvas.width / width;
    const scaleY = canvas.height / height;
    if (!Number.isInteger(scaleX) || !Number.isInteger(scaleY) || scaleX < 1 || scaleY < 1) {
      return { differing: canvas.width * canvas.height, scaleX, scaleY };
    }
    let differing = 0;
    for (let y = 0; y < canvas.height; y += 1) {
      for (let x = 0; x < canvas.width; x += 1) {
        const at = (y * canvas.width + x) * 4;
        const source = (Math.floor(y / scaleY) * width + Math.floor(x / scaleX)) * 4;
        if (canvas.data[at] !== expected[source] || canvas.data[at + 1] !== expected[source + 1] ||
            canvas.data[at + 2] !== expected[source + 2] || canvas.data[at + 3] !== expected[source + 3]) {
          differing += 1;
        }
      }
    }
    return { differing, scaleX, scaleY };
  }, { capture: canvasPixels.toString(), captured, width: png.width, height: png.height,
       rgba: rgbaOf(png).toString('base64') });
}

// The native program's screen for a key script: at its end (where the game waits for a key and the script
// has none left), or with { shotAfter: S } S seconds after its last key.
export function nativeScreen(directory, name, script, { seed = '7', data = dataDirectory, shotAfter } = {}) {
  const out = path.join(directory, name);
  mkdirSync(out, { recursive: true });
  const shot = path.join(out, 'screen.png');
  const keys = path.join(out, 'keys.txt');
  writeFileSync(keys, shotAfter === undefined ? `${script}\n` : `${script} +${shotAfter} <shot:${shot}>\n`);
  const args = ['--headless', '--data', data, '--seed', seed, '--keys', keys, '--state', path.join(out, 'state.json'),
                '--shot-dir', out];
  if (shotAfter === undefined) args.push('--shot', shot);
  const run = runChidon(args);
  return { ...run, png: readIndexedPng(shot), state: path.join(out, 'state.json') };
}
