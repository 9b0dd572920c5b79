// The same game everywhere: the command-line program built to WebAssembly and run under node plays a key
// script exactly as the native build does: the same exit code and messages, and byte for byte the same
// --state, tone log and WAV; its screenshots hold the same pixels and palette (its PNG encoder differs).
import assert from 'node:assert/strict';
import { copyFileSync, mkdirSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';

import { dataDirectory, gameFiles, runChidon, temporaryDirectory } from './lib/builds.mjs';
import { readIndexedPng } from './lib/png.mjs';

// A data directory like the bundled one, without the files named.
function dataWithout(directory, missing) {
  const copy = path.join(directory, 'data');
  mkdirSync(copy);
  for (const name of gameFiles) {
    if (!missing.includes(name)) copyFileSync(path.join(dataDirectory, name), path.join(copy, name));
  }
  return copy;
}

const cases = [
  { rule: 'a round of each kind, with shots along the way and Hebrew names typed as themselves',
    seed: '7', ending: 'farewell',
    keys: 'n +1 <shot:SHOTS/title.png> gbh<enter> +0.5 \u05e9\u05dc<enter> +1.5 <shot:SHOTS/stake.png> ' +
          '25<enter> +0.5 <shot:SHOTS/menu.png> 1 +2.5 <shot:SHOTS/question.png> 2 +4 ' +
          '40<enter> 4 +3.5 <shot:SHOTS/map.png> 3 +4 <esc> +1 x' },
  { rule: 'everything staked and no answer: the victory tune and squares, then the farewell',
    seed: '3', ending: 'farewell',
    keys: 'n +0.5 gbh<enter> nuho<enter> +1 150<enter> 2 +21 <shot:SHOTS/victory.png> x +4 x' },
  { rule: 'no seed: the clock of a headless run starts at midnight', ending: 'farewell',
    keys: 'f x n ab<enter> cd<enter> 10<enter> <esc> x' },
  { rule: 'a fractional seed, the instructions read, the script used up while the game waits',
    seed: '0.25', ending: 'script-ended', keys: 'F x n abc<enter> xyz<enter> 5<enter> 3 +9' },
  { rule: 'an error report: a question file missing when its topic is chosen',
    seed: '11', ending: 'error', keys: 'n a<enter> b<enter> 10<enter> 1', without: ['brachot.trv'] },
];

for (const c of cases) {
  test(`native and WebAssembly agree: ${c.rule}`, (t) => {
    const directory = temporaryDirectory(t, 'identity');
    const data = c.without ? dataWithout(directory, c.without) : dataDirectory;
    const runs = ['native', 'wasm'].map((build) => {
      const out = path.join(directory, build);
      mkdirSync(path.join(out, 'shots'), { recursive: true });
      const keys = path.join(out, 'keys.txt');
      writeFileSync(keys, c.keys.replaceAll('SHOTS', path.join(out, 'shots')));
      const args = ['--headless', '--data', data, '--keys', keys, '--state', path.join(out, 'state.json'),
                    '--tones', path.join(out, 'tones.txt'), '--wav', path.join(out, 'sound.wav'),
                    '--shot', path.join(out, 'shots', 'end.png'), '--shot-dir', path.join(out, 'shots')];
      if (c.seed) args.push('--seed', c.seed);
      const run = runChidon(args, { node: build === 'wasm' });
      return { ...run, out };
    });
    const [native, wasm] = runs;
    assert.equal(wasm.status, native.status, 'exit code');
    assert.equal(wasm.stderr, native.stderr, 'messages');
    assert.equal(JSON.parse(readFileSync(path.join(native.out, 'state.json'))).ending, c.ending);
    for (const file of ['state.json', 'tones.txt', 'sound.wav']) {
      const expected = readFileSync(path.join(native.out, file));
      assert.ok(expected.length > 0, `${file} is written`);
      assert.ok(readFileSync(path.join(wasm.out, file)).equals(expected), `${file} byte for byte`);
    }
    const shots = readdirSync(path.join(native.out, 'shots')).sort();
    assert.equal(shots.length, (c.keys.match(/<shot:/g) ?? []).length + 1, 'every shot taken');
    assert.deepEqual(readdirSync(path.join(wasm.out, 'shots')).sort(), shots, 'the same shots taken');
    for (const shot of shots) {
      const expected = readIndexedPng(path.join(native.out, 'shots', shot));
      const got = readIndexedPng(path.join(wasm.out, 'shots', shot));
      assert.deepEqual([got.width, got.height], [expected.width, expected.height], `${shot} size`);
      assert.ok(got.palette.equals(expected.palette), `${shot} palette`);
      assert.ok(got.pixels.equals(expected.pixels), `${shot} pixels`);
    }
  });
}
