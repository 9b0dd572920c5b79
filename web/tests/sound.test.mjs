// The page's sound: the speaker's own samples handed to WebAudio. The first tones the page makes (the
// opening tune, once a click has let the page make sound) have the frequencies and lengths of the native
// tone log, and are sample for sample the native WAV.
import assert from 'node:assert/strict';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { servedPageAndBrowser } from './lib/browser.mjs';
import { dataDirectory, runChidon, temporaryDirectory } from './lib/builds.mjs';
import { openGame, press, waitIdle } from './lib/game_page.mjs';

const kTones = 12;  // the first tones and pauses of the tune, about two and a half seconds

const session = servedPageAndBrowser();

function nativeRun(directory) {
  const keys = path.join(directory, 'keys.txt');
  writeFileSync(keys, 'n\n');
  const tones = path.join(directory, 'tones.txt');
  const wav = path.join(directory, 'sound.wav');
  const run = runChidon(['--headless', '--data', dataDirectory, '--seed', '7', '--keys', keys, '--tones', tones,
                         '--wav', wav]);
  assert.equal(run.status, 3);
  const log = readFileSync(tones, 'utf8').trim().split('\n').map((line) => {
    const [queued, start, hz, seconds] = line.split(' ').map(Number);
    return { queued, start, hz, seconds };
  });
  const bytes = readFileSync(wav);
  const sampleRate = bytes.readUInt32LE(24);  // the WAV header's rate: the program's own
  const samples = new Int16Array(bytes.buffer.slice(bytes.byteOffset + 44, bytes.byteOffset + bytes.length));
  return { log, samples, sampleRate };
}

// The frequency a square wave of the timer chip has for hz.
function chipHz(hz) {
  return 1193182 / Math.round(1193182 / hz);
}

function zeroCrossings(samples, from, to) {
  let crossings = 0;
  for (let i = from + 1; i < to; i += 1) if ((samples[i - 1] < 0) !== (samples[i] < 0)) crossings += 1;
  return crossings;
}

test('the first tones the page makes are the native tone log\'s, sample for sample the native WAV', async (t) => {
  const native = nativeRun(temporaryDirectory(t, 'sound'));
  const kSampleRate = native.sampleRate;
  const tones = native.log.slice(0, kTones);
  const first = Math.round(tones[0].start * kSampleRate);
  const length = Math.round((tones.at(-1).start + tones.at(-1).seconds) * kSampleRate) - first;

  const page = await openGame(session.browser.context, session.server);
  t.after(() => page.close());
  await page.evaluate(() => { window.chidon.recording = []; });
  // A click lets the page make sound; the tune comes after the greeting's key.
  await page.locator('#screen').click();
  await page.waitForFunction(() => window.chidon.audio === 'running');
  assert.equal(await page.evaluate(() => window.chidon.sampleRate), kSampleRate, 'the page sounds at the program\'s rate');
  await press(page, ['KeyN']);
  await waitIdle(page);

  // The blocks the page handed to WebAudio, from the first that sounds, once they hold the whole stretch.
  const made = await page.evaluate(async (needed) => {
    const blocks = window.chidon.recording;
    const sounding = () => blocks.findIndex((block) => block.samples.some((s) => s !== 0));
    const total = (from) => blocks.slice(from).reduce((sum, block) => sum + block.samples.length, 0);
    while (sounding() < 0 || total(sounding()) < needed) await new Promise(requestAnimationFrame);
    const from = sounding();
    const followOn = blocks.slice(from + 1).every((block, i) =>
      block.firstSample === blocks[from + i].firstSample + blocks[from + i].samples.length);
    return { followOn, firstSample: blocks[from].firstSample, samples: blocks.slice(from).flatMap((b) => b.samples) };
  }, length + kSampleRate / 10);
  assert.ok(made.followOn, 'each block starts where the one before ends');

  // The tune starts where the page's timeline stood: its first sounding sample is the WAV's, shifted.
  const pageFirst = made.samples.findIndex((s) => s !== 0);
  const nativeFirst = native.samples.findIndex((s) => s !== 0);
  assert.ok(nativeFirst >= first && nativeFirst < first + kSampleRate / 100, 'the WAV sounds where the log says');
  const pageStart = pageFirst - (nativeFirst - first);
  const pageSound = Array.from(made.samples.slice(pageStart, pageStart + length));
  const nativeSound = Array.from(native.samples.slice(first, first + length));
  assert.equal(pageSound.length, length);
  assert.deepEqual(pageSound, nativeSound, 'the same samples as the native WAV');

  for (const tone of tones) {
    const from = Math.round(tone.start * kSampleRate) - first;
    const to = from + Math.round(tone.seconds * kSampleRate);
    // The middle of each tone, away from its ramps; a pause has died away in its second half.
    const margin = Math.round((to - from) / 10);
    if (tone.hz > 0) {
      const hz = zeroCrossings(pageSound, from + margin, to - margin) / 2 / ((to - from - 2 * margin) / kSampleRate);
      assert.ok(Math.abs(hz - chipHz(tone.hz)) < chipHz(tone.hz) * 0.03, `${tone.hz} Hz: ${hz} Hz heard`);
    } else {
      const quiet = pageSound.slice(Math.round((from + to) / 2), to).every((s) => Math.abs(s) < 100);
      assert.ok(quiet, `the pause at ${tone.start} s is silent`);
    }
  }
});
