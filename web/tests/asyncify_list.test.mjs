// The list of functions that can sleep (web/tools/asyncify_list.mjs), on small modules written here the
// way wasm-ld writes one: a function left out of the list would break the page when the game sleeps
// through it, so each way a call reaches a sleeping function is a row.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import { readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';

import { temporaryDirectory } from './lib/builds.mjs';

const tool = path.join(path.dirname(fileURLToPath(import.meta.url)), '../tools/asyncify_list.mjs');

const leb = (value) => {
  const out = [];
  do {
    let byte = value & 0x7f;
    value >>>= 7;
    if (value) byte |= 0x80;
    out.push(byte);
  } while (value);
  return out;
};
const text = (s) => [...leb(Buffer.byteLength(s)), ...Buffer.from(s)];
const vector = (items) => [...leb(items.length), ...items.flat()];
const section = (id, body) => [id, ...leb(body.length), ...body];
// i32.const as wasm-ld writes a relocated value (five bytes), or as the compiler writes any other.
const relocated = (value) => [0x41, (value & 0x7f) | 0x80, 0x80, 0x80, 0x80, 0x00];
const plain = (value) => [0x41, ...leb(value)];
const call = (index) => [0x10, ...leb(index)];
const callIndirect = (type) => [0x11, ...leb(type), 0x00];

// Types: 0 () -> (), 1 (i32) -> (), 2 (i32, i32) -> (), 3 (i32, i32, i32) -> ().
const types = [[[], []], [[0x7f], []], [[0x7f, 0x7f], []], [[0x7f, 0x7f, 0x7f], []]];
const imports = [['chidon_web_sleep', 0], ['invoke_v', 1], ['invoke_vi', 2]];
// The module's own functions (indices after the imports) and the table: entry 1 sleeper, 2 quiet,
// 3 escapedSleeper (its pointer stands in the data), 4 sleeperOfInt (called only by invoke; the data
// holds a number equal to its index too), 5 sleeperOfTwo (its pointer handed down as an argument). The
// shifted module, as asyncify_list.mjs reads beside it, has the same table ten places on.
const functions = [
  ['sleeper', 0, [...call(0)]],
  ['quiet', 0, []],
  ['escapedSleeper', 0, [...call(3)]],
  ['sleeperOfInt', 1, [...call(3)]],
  ['callsSleeper', 0, [...call(3)]],
  ['invokesSleeper', 0, [...relocated(1), ...call(1)]],
  ['invokesQuiet', 0, [...relocated(2), ...call(1)]],
  ['invokesSleeperOfInt', 0, [...relocated(4), ...plain(7), ...call(2)]],
  ['callsByType', 0, [...plain(9), ...callIndirect(0)]],
  ['callsIntByType', 0, [...plain(7), ...plain(9), ...callIndirect(1)]],
  ['callsItsParameter', 1, [0x20, 0x00, ...callIndirect(0)]],
  ['handsDownQuiet', 0, [...relocated(2), ...call(13)]],
  ['handsDownSleeper', 0, [...relocated(5), ...call(16)]],
  ['callsItsOtherParameter', 1, [...plain(1), ...plain(2), 0x20, 0x00, ...callIndirect(2)]],
  ['sleeperOfTwo', 2, [...call(3)]],
  ['Key::operator<(Key const&) const', 0, [...call(3)]],
  ['callsSleeper.cold', 0, [...call(3)]],
];
const cases = [
  { name: 'sleeper', sleeps: true, rule: 'it calls the import that sleeps' },
  { name: 'callsSleeper', sleeps: true, rule: 'a direct call of a function that sleeps' },
  { name: 'invokesSleeper', sleeps: true, rule: 'an invoke whose constant index names a sleeping entry' },
  { name: 'invokesQuiet', sleeps: false, rule: 'an invoke whose constant index names a quiet entry' },
  { name: 'invokesSleeperOfInt', sleeps: true, rule: 'the index, the first argument, is found under the others' },
  { name: 'callsByType', sleeps: true, rule: 'a call_indirect of a type with a sleeping entry whose pointer is in data' },
  { name: 'callsIntByType', sleeps: false,
    rule: 'its type\'s only sleeping entry is only ever invoked by index, and a number equal to it in the data ' +
          'does not move with the table' },
  { name: 'callsItsParameter', sleeps: false, rule: 'the parameter it calls is a quiet function\'s, from its caller' },
  { name: 'handsDownQuiet', sleeps: false, rule: 'it passes a quiet function\'s pointer down' },
  { name: 'callsItsOtherParameter', sleeps: true, rule: 'the parameter it calls is a sleeping function\'s' },
  { name: 'handsDownSleeper', sleeps: true, rule: 'it passes a sleeping function\'s pointer down to a call' },
  { name: 'quiet', sleeps: false, rule: 'it calls nothing' },
  { name: 'Key::operator*', sleeps: true, rule: 'a name whose brackets do not pair is given as its prefix' },
  { name: 'callsSleeper*', sleeps: true, rule: 'a name with a dot (emscripten reads it as a space) is a prefix' },
];

function moduleBytes({ rewritten = false, shift = 0 } = {}) {
  const body = ([, , code]) => {
    const bytes = [0x00, ...code, 0x0b];  // no locals
    return [...leb(bytes.length), ...bytes];
  };
  const own = functions.map((f) => (rewritten ? [f[0], f[1], rewrite(f[2])] : f));
  const names = [...imports.map(([name]) => name), ...own.map(([name]) => name)];
  return Buffer.from([
    0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00,
    ...section(1, vector(types.map(([params, results]) => [0x60, ...vector(params.map((t) => [t])),
                                                          ...vector(results.map((t) => [t]))]))),
    ...section(2, vector(imports.map(([name, type]) => [...text('env'), ...text(name), 0x00, ...leb(type)]))),
    ...section(3, vector(own.map(([, type]) => leb(type)))),
    ...section(9, vector([[0x00, ...plain(1 + shift), 0x0b, ...vector([3, 4, 5, 6, 17].map((i) => leb(i)))]])),
    ...section(10, vector(own.map(body))),
    ...section(11, vector([[0x00, ...plain(1024), 0x0b, ...vector([[3 + shift], [0], [0], [0], [4], [0], [0], [0]])]])),
    ...section(0, [...text('name'), 0x01, ...(() => {
      const map = vector(names.map((name, i) => [...leb(i), ...text(name)]));
      return [...leb(map.length), ...map];
    })()]),
  ]);
}
// The same code as a tool that rewrote the module after the link writes it: every constant short.
function rewrite(code) {
  const out = [];
  for (let i = 0; i < code.length; i++) {
    if (code[i] === 0x41 && code[i + 1] & 0x80 && code.slice(i + 2, i + 5).every((b) => b === 0x80)) {
      out.push(...plain(code[i + 1] & 0x7f));
      i += 5;
    } else {
      out.push(code[i]);
    }
  }
  return out;
}

function listOf(t, options = {}, shiftedOptions = { shift: 10 }) {
  const directory = temporaryDirectory(t, 'asyncify');
  const module = path.join(directory, 'module.wasm');
  const shifted = path.join(directory, 'shifted.wasm');
  const out = path.join(directory, 'list.txt');
  writeFileSync(module, moduleBytes(options));
  writeFileSync(shifted, moduleBytes(shiftedOptions));
  const run = spawnSync(process.execPath, [tool, module, shifted, out, 'chidon_web_sleep'], { encoding: 'utf8' });
  return { status: run.status, stderr: run.stderr, list: run.status === 0 ? readFileSync(out, 'utf8').split('\n') : [] };
}

test('each way a call reaches a function that sleeps puts the caller on the list, and nothing else does', (t) => {
  const { status, stderr, list } = listOf(t);
  assert.equal(status, 0, stderr);
  for (const c of cases) assert.equal(list.includes(c.name), c.sleeps, `${c.name}: ${c.rule}`);
});

test('modules whose function pointers cannot be told from numbers are refused', (t) => {
  const refused = [
    { module: { rewritten: true }, shifted: { shift: 10 }, error: /module\.wasm: no table index as wasm-ld writes it/,
      rule: 'a module rewritten after the link writes every constant short' },
    { module: {}, shifted: {}, error: /shifted\.wasm: its table is .*module\.wasm's/,
      rule: 'a shifted module whose table did not move' },
  ];
  for (const c of refused) {
    const { status, stderr } = listOf(t, c.module, c.shifted);
    assert.equal(status, 1, c.rule);
    assert.match(stderr, c.error, c.rule);
  }
});
