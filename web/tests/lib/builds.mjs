// Where the builds under test are: set by make (CHIDON_NATIVE, CHIDON_NODE, CHIDON_DATA, CHIDON_PAGE_DIR),
// else the default build directories beside web/.
import { spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '../../..');

export const nativeProgram = process.env.CHIDON_NATIVE ?? path.join(root, 'build/chidon');
export const nodeProgram = process.env.CHIDON_NODE ?? path.join(root, 'build-web/chidon-node.js');
export const dataDirectory = process.env.CHIDON_DATA ?? path.join(root, 'build/data');
export const pageDirectory = process.env.CHIDON_PAGE_DIR ?? path.join(root, 'build-web');
// What a site serves: make web writes it into the web build's site/.
export const siteDirectory = path.join(pageDirectory, 'site');

for (const needed of [nativeProgram, nodeProgram, dataDirectory, pageDirectory, siteDirectory]) {
  if (!existsSync(needed)) throw new Error(`${needed} is missing: run make web first`);
}

// The game's data files in a data directory (a build's data/ holds the build's own files too).
export const gameFiles = readdirSync(dataDirectory).filter((name) => /\.(trv|gif|pal|txt)$/.test(name)).sort();

// A temporary directory for one test, removed when the test is done.
export function temporaryDirectory(t, prefix) {
  const directory = mkdtempSync(path.join(tmpdir(), `chidon-${prefix}-`));
  t.after(() => rmSync(directory, { recursive: true, force: true }));
  return directory;
}

// Runs the native program (or, with node: true, the WebAssembly one under node) with args.
export function runChidon(args, { node = false } = {}) {
  const [command, commandArgs] = node ? [process.execPath, [nodeProgram, ...args]] : [nativeProgram, args];
  const result = spawnSync(command, commandArgs, { encoding: 'buffer', timeout: 120_000 });
  if (result.error) throw result.error;
  return { status: result.status, stdout: result.stdout, stderr: result.stderr.toString() };
}
