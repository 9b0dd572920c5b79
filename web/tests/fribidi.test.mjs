// fribidi compiled for the web orders text as the native libfribidi does: the same small program, built
// against each (web/fribidi/visual_order.cpp), prints every line's visual order and embedding levels.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { existsSync, readdirSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { pageDirectory, temporaryDirectory } from './lib/builds.mjs';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../..');
const wasmProgram = path.join(pageDirectory, 'fribidi/chidon-fribidi-visual.js');
const nativeProgram = path.join(pageDirectory, 'fribidi/native/chidon-fribidi-visual');
for (const needed of [wasmProgram, nativeProgram]) {
  if (!existsSync(needed)) throw new Error(`${needed} is missing: run make web first`);
}

// Lines written by hand with their visual order, worked out from the bidirectional algorithm.
const cases = [
  { rule: 'a Hebrew word is reversed', line: 'שלום', visual: 'םולש' },
  { rule: 'a number keeps its digits in order', line: 'שנת 1948', visual: '1948 תנש' },
  { rule: 'a date keeps its dots between the digits', line: 'ביום 12.5.1948', visual: '12.5.1948 םויב' },
  { rule: 'thousands keep their comma', line: '10,000 נקודות', visual: 'תודוקנ 10,000' },
  { rule: 'a percent sign stays after its number', line: '50% הנחה', visual: 'החנה 50%' },
  { rule: 'a minus sign stays on the right of its number', line: '-5 מעלות', visual: 'תולעמ 5-' },
  { rule: 'a colon after a number goes with the Hebrew', line: 'שאלה 3: מי?', visual: '?ימ :3 הלאש' },
  { rule: 'a Latin word inside Hebrew keeps its letters in order', line: 'המקש Enter מסיים',
    visual: 'םייסמ Enter שקמה' },
  { rule: 'brackets are mirrored around Hebrew', line: 'מה (בערך)?', visual: '?(ךרעב) המ' },
  { rule: 'Latin then Hebrew in brackets', line: 'ספר Genesis (בראשית)', visual: '(תישארב) Genesis רפס' },
  { rule: 'a Latin sentence in a right-to-left line: its closing ! goes to the left', line: 'Hello, world!',
    visual: '!Hello, world' },
  { rule: 'a geresh and a gershayim stay where they were typed', line: 'א\' בתשרי, ר"ב',
    visual: 'ב"ר ,ירשתב \'א' },
];

// Every text line of the bundled questions and instructions, without the question format's marks.
const sourceFiles = [
  ...readdirSync(path.join(root, 'data/questions')).filter((name) => name.endsWith('.txt'))
    .map((name) => path.join(root, 'data/questions', name)),
  path.join(root, 'data/start.txt'),
];
const bundled = sourceFiles.map((file) => ({
  file,
  lines: readFileSync(file, 'utf8').split(/\r?\n/).map((line) => line.replace(/^[#?*@-] /, ''))
    .filter((line) => line.trim() !== ''),
}));

// Both programs over the same lines: their outputs, one line each, as [visual, levels].
function visualOrder(t, lines) {
  const input = path.join(temporaryDirectory(t, 'fribidi'), 'lines.txt');
  writeFileSync(input, `${lines.join('\n')}\n`);
  const outputs = {};
  for (const [build, command, args] of [['wasm', process.execPath, [wasmProgram, input]],
                                        ['native', nativeProgram, [input]]]) {
    const run = spawnSync(command, args, { encoding: 'utf8', timeout: 60_000 });
    if (run.error) throw run.error;
    assert.equal(run.status, 0, `${build}: ${run.stderr}`);
    const printed = run.stdout.split('\n').slice(0, -1).map((line) => line.split('\t'));
    assert.equal(printed.length, lines.length, `${build}: one line printed for each line read`);
    outputs[build] = printed;
  }
  return outputs;
}

test('fribidi for the web: visual order of lines written by hand', (t) => {
  const { wasm, native } = visualOrder(t, cases.map((c) => c.line));
  cases.forEach((c, i) => {
    assert.equal(wasm[i][0], c.visual, `wasm: ${c.rule}`);
    assert.equal(native[i][0], c.visual, `native: ${c.rule}`);
    assert.equal(wasm[i][1], native[i][1], `embedding levels: ${c.rule}`);
  });
});

test('fribidi for the web: every line of the bundled questions and instructions as native', (t) => {
  for (const { file, lines } of bundled) assert.ok(lines.length > 0, `${file} has lines`);
  const lines = bundled.flatMap((source) => source.lines);
  const { wasm, native } = visualOrder(t, lines);
  lines.forEach((line, i) => assert.deepEqual(wasm[i], native[i], `visual order and levels of: ${line}`));
  // The lines are Hebrew: were either side to copy them unordered, both would agree and prove nothing.
  assert.ok(lines.filter((line, i) => native[i][0] !== line).length > lines.length / 2, 'lines reordered');
});
