// The functions that can be on the stack when the game sleeps, for emscripten's -sASYNCIFY_ONLY: Asyncify
// instruments only those, rather than every function that makes an indirect call (which, with
// exceptions carried through invoke_*, is nearly every function of the game, and half the module).
//
//   node asyncify_list.mjs MODULE.wasm SHIFTED.wasm OUT.txt IMPORT...
//
// MODULE.wasm is the program as wasm-ld wrote it: linked without optimization and with -sWASM_BIGINT,
// so that emscripten does not rewrite it, and with the function names kept (--profiling-funcs). No
// function is lost to inlining there; one listed here and inlined into another in the optimized build
// is harmless, as its caller is listed too. SHIFTED.wasm is the same program linked with other
// functions' pointers first in its table (web/table_shift.cpp). IMPORT names the imports that sleep
// (chidon_web_sleep). A function can sleep when it calls one of them or a function that can sleep:
// directly, or through the function table, by a call_indirect or an invoke_SIG of emscripten's
// exceptions. Such a call reaches the table entry its index names when the index is a constant, or a
// parameter that the direct callers fill with constants; otherwise any entry of its type whose function
// pointer is taken anywhere (in the data, or a constant used as anything but an invoke's index). OUT.txt
// gets one name a line, in the form emscripten's list files take (see escapeName).
import { readFileSync, writeFileSync } from 'node:fs';

const [modulePath, shiftedPath, outPath, ...sleepImports] = process.argv.slice(2);
if (!modulePath || !shiftedPath || !outPath || sleepImports.length === 0) {
  console.error('usage: node asyncify_list.mjs MODULE.wasm SHIFTED.wasm OUT.txt IMPORT...');
  process.exit(2);
}

let reading = modulePath;
function fail(message) {
  console.error(`asyncify_list: ${reading}: ${message}`);
  process.exit(1);
}

let bytes;
let at;
function unsigned() {
  let result = 0n;
  let shift = 0n;
  for (;;) {
    const byte = bytes[at++];
    result |= BigInt(byte & 0x7f) << shift;
    shift += 7n;
    if (!(byte & 0x80)) return Number(result);
  }
}
function signed() {
  let result = 0n;
  let shift = 0n;
  let byte;
  do {
    byte = bytes[at++];
    result |= BigInt(byte & 0x7f) << shift;
    shift += 7n;
  } while (byte & 0x80);
  if (byte & 0x40) result -= 1n << shift;
  return result;
}
const name = () => {
  const length = unsigned();
  at += length;
  return bytes.toString('utf8', at - length, at);
};

const letters = { 0x7f: 'i', 0x7e: 'j', 0x7d: 'f', 0x7c: 'd' };

// An initializer: its value when it is an i32.const, else undefined.
function constantExpression() {
  const opcode = bytes[at++];
  let value;
  if (opcode === 0x41) value = Number(signed());
  else if (opcode === 0x42) signed();
  else if (opcode === 0x43 || opcode === 0x44) at += opcode === 0x43 ? 4 : 8;
  else if (opcode === 0x23 || opcode === 0xd2) unsigned();
  else if (opcode === 0xd0) at += 1;
  else fail(`an initializer not read here (opcode ${opcode})`);
  if (bytes[at++] !== 0x0b) fail('an initializer of more than one instruction');
  return value;
}
function limits() {
  const flags = bytes[at++];
  unsigned();
  if (flags & 1) unsigned();
}

// A module's types ({ params, results, sig } with sig as emscripten writes it: 'vii'), functions (imports
// first, then its own: { type, name, import, body }), table (index -> function index), data segments
// ({ address, bytes }), the globals' constant initial values, and the functions it exports.
function readModule(file) {
  reading = file;
  bytes = readFileSync(file);
  at = 8;
  if (bytes.length < 8 || bytes.readUInt32LE(0) !== 0x6d736100) fail('not a WebAssembly module');
  const types = [];
  const functions = [];
  const table = new Map();
  const segments = [];
  const globalValues = [];
  const exported = new Set();
  let importCount = 0;
  while (at < bytes.length) {
    const id = bytes[at++];
    const size = unsigned();
    const end = at + size;
    if (id === 1) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        if (bytes[at++] !== 0x60) fail('a type that is not a function type');
        const params = Array.from({ length: unsigned() }, () => letters[bytes[at++]] ?? '?');
        const results = Array.from({ length: unsigned() }, () => letters[bytes[at++]] ?? '?');
        types.push({ params, results, sig: (results[0] ?? 'v') + params.join('') });
      }
    } else if (id === 2) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        const module = name();
        const field = name();
        const kind = bytes[at++];
        if (kind === 0) {
          functions.push({ type: unsigned(), name: field, import: `${module}.${field}` });
          importCount += 1;
        } else if (kind === 1) {
          at += 1;
          limits();
        } else if (kind === 2) {
          limits();
        } else if (kind === 3) {
          at += 2;
        } else {
          fail(`an import of unknown kind ${kind}`);
        }
      }
    } else if (id === 3) {
      for (let count = unsigned(), i = 0; i < count; i++) functions.push({ type: unsigned(), name: '' });
    } else if (id === 9) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        const flags = unsigned();
        if (flags !== 0) fail(`an element segment of a form not read here (flags ${flags})`);
        const offset = constantExpression();
        if (offset === undefined) fail('an element segment whose offset is not a constant');
        for (let entries = unsigned(), e = 0; e < entries; e++) table.set(offset + e, unsigned());
      }
    } else if (id === 10) {
      const count = unsigned();
      if (count !== functions.length - importCount) fail('the code section does not match the functions');
      for (let i = 0; i < count; i++) {
        const length = unsigned();
        functions[importCount + i].body = [at, at + length];
        at += length;
      }
    } else if (id === 7) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        name();
        const kind = bytes[at++];
        const index = unsigned();
        if (kind === 0) exported.add(index);
      }
    } else if (id === 8) {
      exported.add(unsigned());
    } else if (id === 6) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        at += 2;
        globalValues.push(constantExpression());
      }
    } else if (id === 11) {
      for (let count = unsigned(), i = 0; i < count; i++) {
        const flags = unsigned();
        if (flags === 2) unsigned();
        const address = flags === 1 ? 0 : constantExpression();
        const length = unsigned();
        segments.push({ address, bytes: bytes.subarray(at, at + length) });
        at += length;
      }
    } else if (id === 0 && name() === 'name') {
      while (at < end) {
        const kind = bytes[at++];
        const subsectionEnd = unsigned() + at;
        if (kind === 1) {
          for (let count = unsigned(), i = 0; i < count; i++) {
            const index = unsigned();
            functions[index].name = name();
          }
        }
        at = subsectionEnd;
      }
    }
    at = end;
  }
  return { types, functions, table, segments, globalValues, exported, importCount };
}

// The module linked with other functions' pointers first in its table, so that each function's table
// index differs from the module's: only data that moved with it holds a function's pointer.
const shifted = readModule(shiftedPath);
const { types, functions, table, segments, globalValues, exported, importCount } = readModule(modulePath);
if (!functions.some((f) => f.body)) fail('no code');
if (functions.some((f) => f.body && !f.name)) fail('functions without names: link it with --profiling-funcs');

// The calls of one function's body: direct callees, call_indirect types, and the table entries that
// invoke_* calls name by a constant index, else their signatures. The value stack is followed within
// straight-line code, so that a table index pushed as a constant is seen where it goes: as the index of
// an invoke_* call, or anywhere else (stored, passed, kept in a local, returned, or still on the stack
// at a branch), where it becomes a function pointer that an indirect call may reach ("escaped").
const valueTypes = new Set([0x40, 0x7f, 0x7e, 0x7d, 0x7c, 0x7b, 0x70, 0x6f]);
const escaped = new Set();  // function indices
let relocatedConstants = 0;
function escape(values) {
  for (const value of values) if (value !== undefined && table.has(value)) escaped.add(table.get(value));
}
function callsOf(fn) {
  const calls = { direct: new Set(), types: new Set(), tableEntries: new Set(), sigs: new Set(),
                  paramSites: [], args: [], setLocals: new Set() };
  const params = types[fn.type].params.length;
  // An indirect call whose index is a parameter's: resolved once the arguments are known.
  const indirect = (index, sig, set) => {
    if (typeof index === 'number' && table.has(index)) calls.tableEntries.add(table.get(index));
    else if (index && index.param !== undefined) calls.paramSites.push({ param: index.param, sig, set });
    else calls[set].add(sig);
  };
  [at] = fn.body;
  const end = fn.body[1];
  for (let groups = unsigned(); groups > 0; groups--) {
    unsigned();
    at += 1;
  }
  let stack = [];
  const pop = (n) => {
    const taken = stack.splice(Math.max(0, stack.length - n), n);
    while (taken.length < n) taken.unshift(undefined);
    return taken;
  };
  // Takes n values, of which those at the escaping positions escape, and pushes results unknown ones.
  const apply = (n, results, escaping = []) => {
    const taken = pop(n);
    escape(escaping.map((i) => taken[i]));
    for (let i = 0; i < results; i++) stack.push(undefined);
    return taken;
  };
  const all = (n) => Array.from({ length: n }, (_, i) => i);
  const branch = () => {
    escape(stack);
    stack = [];
  };
  while (at < end) {
    const opcode = bytes[at++];
    if (opcode === 0x01) continue;
    if (opcode === 0x00 || opcode === 0x05 || opcode === 0x0b || opcode === 0x0f || opcode === 0x19) {
      branch();
    } else if ((opcode >= 0x02 && opcode <= 0x04) || opcode === 0x06) {
      if (valueTypes.has(bytes[at])) at += 1;
      else signed();
      branch();
    } else if ((opcode >= 0x07 && opcode <= 0x09) || opcode === 0x0c || opcode === 0x0d || opcode === 0x18) {
      unsigned();
      branch();
    } else if (opcode === 0x0e) {
      for (let count = unsigned() + 1; count > 0; count--) unsigned();
      branch();
    } else if (opcode === 0x10 || opcode === 0x12) {
      const callee = functions[unsigned()];
      if (!callee) fail(`a call of an unknown function in ${fn.name}`);
      const type = types[callee.type];
      calls.direct.add(callee);
      const invoke = callee.import && /^invoke_([a-z]+)$/.exec(callee.name);
      const args = apply(type.params.length, type.results.length, all(type.params.length).slice(invoke ? 1 : 0));
      if (invoke) indirect(args[0], invoke[1], 'sigs');
      else if (!callee.import) calls.args.push({ callee, args });
      if (opcode === 0x12) branch();
    } else if (opcode === 0x11 || opcode === 0x13) {
      const type = types[unsigned()];
      unsigned();
      const n = type.params.length;
      const [index] = apply(1, 0);
      indirect(index, type.sig, 'types');
      apply(n, type.results.length, all(n));
      if (opcode === 0x13) branch();
    } else if (opcode === 0x1a) {
      apply(1, 0);
    } else if (opcode === 0x1b || opcode === 0x1c) {
      if (opcode === 0x1c) at += unsigned();
      apply(3, 1, [0, 1]);
    } else if (opcode === 0x20) {
      const local = unsigned();
      stack.push(local < params ? { param: local } : undefined);
    } else if (opcode === 0x23) {
      unsigned();
      apply(0, 1);
    } else if (opcode === 0x21 || opcode === 0x22 || opcode === 0x24) {
      const index = unsigned();
      if (opcode !== 0x24) calls.setLocals.add(index);
      apply(1, opcode === 0x22 ? 1 : 0, [0]);
    } else if (opcode === 0x25 || opcode === 0x26) {
      unsigned();
      if (opcode === 0x25) apply(1, 1);
      else apply(2, 0, [1]);
    } else if (opcode >= 0x28 && opcode <= 0x35) {
      unsigned();
      unsigned();
      apply(1, 1);
    } else if (opcode >= 0x36 && opcode <= 0x3e) {
      unsigned();
      unsigned();
      apply(2, 0, [1]);
    } else if (opcode === 0x3f || opcode === 0x40) {
      at += 1;
      apply(opcode === 0x3f ? 0 : 1, 1);
    } else if (opcode === 0x41) {
      // wasm-ld writes the constants it relocates (table indices, addresses) in five bytes; the
      // compiler writes every other constant in as few bytes as it takes, and one of five is then
      // at least 2^27, far beyond any table index.
      const from = at;
      const value = Number(signed());
      stack.push(at - from === 5 && value < 2 ** 27 ? value : undefined);
      if (at - from === 5 && table.has(value)) relocatedConstants += 1;
    } else if (opcode === 0x42) {
      signed();
      apply(0, 1);
    } else if (opcode === 0x43 || opcode === 0x44) {
      at += opcode === 0x43 ? 4 : 8;
      apply(0, 1);
    } else if (opcode >= 0x45 && opcode <= 0xc4) {
      // eqz and the unary operators and conversions take one value; the comparisons and the binary
      // operators two. Arithmetic on a function pointer does not make a call of it.
      const unary = opcode === 0x45 || opcode === 0x50 || (opcode >= 0x67 && opcode <= 0x69) ||
                    (opcode >= 0x79 && opcode <= 0x7b) || (opcode >= 0x8b && opcode <= 0x91) ||
                    (opcode >= 0x99 && opcode <= 0x9f) || opcode >= 0xa7;
      apply(unary ? 1 : 2, 1);
    } else if (opcode === 0xd0) {
      at += 1;
      apply(0, 1);
    } else if (opcode === 0xd1) {
      apply(1, 1);
    } else if (opcode === 0xd2) {
      escaped.add(unsigned());
      apply(0, 1);
    } else if (opcode === 0xfc) {
      const sub = unsigned();
      if (sub <= 7) apply(1, 1);
      else if (sub === 8) { unsigned(); at += 1; apply(3, 0); }
      else if (sub === 9 || sub === 13) unsigned();
      else if (sub === 10) { at += 2; apply(3, 0); }
      else if (sub === 11) { at += 1; apply(3, 0); }
      else if (sub === 12 || sub === 14) { unsigned(); unsigned(); apply(3, 0); }
      else if (sub >= 15 && sub <= 17) { unsigned(); branch(); }
      else fail(`an instruction not read here (0xfc ${sub}) in ${fn.name}`);
    } else {
      fail(`an instruction not read here (opcode 0x${opcode.toString(16)}) in ${fn.name}`);
    }
  }
  return calls;
}

const own = functions.filter((f) => f.body);
for (const fn of own) fn.calls = callsOf(fn);
if (table.size > 0 && relocatedConstants === 0) {
  fail('no table index as wasm-ld writes it: the module was rewritten after the link (link it without ' +
       'optimization and with -sWASM_BIGINT, so that emscripten leaves it as it is)');
}
// A word of the data that equals a function's table index is its pointer only if the shifted module's
// word there equals that function's index in its own table; else it is a number (a font's bits, a
// table of tens) that merely equals one. Both modules hold the same data at the same addresses.
escape(globalValues);
const shiftedIndices = new Map();  // name -> table indices in the shifted module
for (const [index, fn] of shifted.table) {
  const name = shifted.functions[fn].name;
  shiftedIndices.set(name, [...(shiftedIndices.get(name) ?? []), index]);
}
const sameSegments = (a, b) => a.length === b.length &&
  a.every((segment, i) => segment.address === b[i].address && segment.bytes.length === b[i].bytes.length);
reading = shiftedPath;
if (!sameSegments(segments, shifted.segments)) fail(`its data is not laid out as ${modulePath}'s`);
if (![...table].some(([index, fn]) => !(shiftedIndices.get(functions[fn].name) ?? [index]).includes(index))) {
  fail(`its table is ${modulePath}'s: no function pointer can be told from a number`);
}
reading = modulePath;
segments.forEach(({ address, bytes: data }, s) => {
  const other = shifted.segments[s].bytes;
  for (let i = (4 - (address % 4)) % 4; i + 4 <= data.length; i += 4) {
    const value = data.readUInt32LE(i);
    if (!table.has(value)) continue;
    const fn = functions[table.get(value)];
    const moved = shiftedIndices.get(fn.name);
    if (!moved || moved.length > 1 || moved.includes(other.readUInt32LE(i))) escape([value]);
  }
});
// The table indices each parameter can hold, from the direct calls (a function pointer handed down, as
// the C library's printf hands its float formatter); 'unknown' for a function called from outside the
// module or through the table, whose arguments are not seen.
const tableIndices = new Set(table.values());
for (const fn of own) {
  const unknown = exported.has(functions.indexOf(fn)) || tableIndices.has(functions.indexOf(fn));
  fn.paramValues = types[fn.type].params.map(() => (unknown ? 'unknown' : new Set()));
}
for (let changed = true; changed;) {
  changed = false;
  for (const fn of own) {
    for (const { callee, args } of fn.calls.args) {
      args.forEach((value, i) => {
        const into = callee.paramValues[i];
        if (into === 'unknown') return;
        let from;
        if (typeof value === 'number') from = table.has(value) ? [table.get(value)] : [];
        else if (value && value.param !== undefined && !fn.calls.setLocals.has(value.param)) from = fn.paramValues[value.param];
        else from = 'unknown';
        if (from === 'unknown') {
          callee.paramValues[i] = 'unknown';
          changed = true;
          return;
        }
        for (const entry of from) {
          if (!into.has(entry)) {
            into.add(entry);
            changed = true;
          }
        }
      });
    }
  }
}
for (const fn of own) {
  for (const { param, sig, set } of fn.calls.paramSites) {
    const values = fn.calls.setLocals.has(param) ? 'unknown' : fn.paramValues[param];
    if (values === 'unknown') fn.calls[set].add(sig);
    else for (const entry of values) fn.calls.tableEntries.add(entry);
  }
}

const sleeping = new Set(sleepImports.map((i) => functions.find((f) => f.import && f.name === i)));
if (sleeping.has(undefined)) fail(`the module imports none of ${sleepImports.join(', ')}`);

// Until nothing changes: which functions can sleep, and which signatures of the table can.
const tableFunctions = [...escaped].map((index) => functions[index]);
const sleepingSigs = new Set();
for (let changed = true; changed;) {
  changed = false;
  for (const fn of tableFunctions) {
    if (sleeping.has(fn)) sleepingSigs.add(types[fn.type].sig);
  }
  for (const fn of own) {
    if (sleeping.has(fn)) continue;
    const { direct, types: indirect, tableEntries, sigs } = fn.calls;
    if ([...direct].some((f) => sleeping.has(f)) || [...tableEntries].some((i) => sleeping.has(functions[i])) ||
        [...indirect, ...sigs].some((sig) => sleepingSigs.has(sig))) {
      sleeping.add(fn);
      changed = true;
    }
  }
}

// A name as emscripten's list file takes it and binaryen matches it. emscripten reads '.' as ' '; binaryen
// splits the list at commas and joins the parts again while a bracket of any kind is open, so a name
// whose brackets do not pair (operator<) would run into the next. So such a name, and one held by more
// than one function (binaryen tells them apart by a suffix), is given as a prefix and a final '*', which
// matches it and perhaps a few functions more. A '*' of a name (char const*) matches itself and more;
// binaryen 108 fails on a function whose whole name is the text before one, which no signature is.
const counts = new Map();
for (const fn of own) counts.set(fn.name, (counts.get(fn.name) ?? 0) + 1);
function keptWhole(text) {
  let depth = 0;
  for (const c of text) {
    if (c === ',' && depth <= 0) return false;
    depth += ('(<[{'.includes(c) ? 1 : 0) - (')>]}'.includes(c) ? 1 : 0);
  }
  return depth === 0;
}
function escapeName(text) {
  if (!text.includes('.') && keptWhole(text) && counts.get(text) === 1) return text;
  const prefix = text.replace(/\..*$/, '');
  if (keptWhole(prefix)) return `${prefix}*`;
  return `${text.replace(/[.,()<>[\]{}].*$/, '')}*`;
}
const listed = own.filter((fn) => sleeping.has(fn)).map((fn) => escapeName(fn.name));
writeFileSync(outPath, `${[...new Set(listed)].sort().join('\n')}\n`);
console.log(`asyncify_list: ${listed.length} of ${own.length} functions can sleep (${outPath})`);
