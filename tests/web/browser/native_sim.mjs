// The native simulator that the page's recordings are checked against (the
// release build's, or SIXSHOT_NATIVE_SIM), and comparing the traces it prints
// with the page's own.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const nativeSim = process.env.SIXSHOT_NATIVE_SIM ??
  path.resolve(here, '../../../build/release/sim/sixshot-sim');
export const haveNative = fs.existsSync(nativeSim);
export const noNative = `no native simulator at ${nativeSim} (build the release preset first)`;

// The native simulator (or another program) with args on bytes, given as a
// file named name in a scratch folder of its own: its status, standard output
// and standard error.
export function runNative(args, name, bytes, program = nativeSim) {
  const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sixshot-native-'));
  try {
    const file = path.join(work, name);
    fs.writeFileSync(file, bytes);
    const run = spawnSync(program, [...args, file]);
    return { status: run.status, out: run.stdout.toString('latin1'), error: run.stderr.toString() };
  } finally {
    fs.rmSync(work, { recursive: true, force: true });
  }
}
// Its trace of a recording, and its verdict on one.
export const nativeTrace = (name, bytes) => runNative(['--trace', '--script'], name, bytes);
export const nativeVerify = (name, bytes) => runNative(['--verify'], name, bytes);

// The desktop program beside it (the release build's, or SIXSHOT_NATIVE_PROGRAM),
// for what only the program does: --verify of a file of runs. Its status and
// both outputs.
export const nativeProgram = process.env.SIXSHOT_NATIVE_PROGRAM ??
  path.resolve(path.dirname(nativeSim), '../program/sixshot');
export const haveProgram = fs.existsSync(nativeProgram);
export const noProgram = `no desktop program at ${nativeProgram} (build the release preset first)`;
export const programVerify = (name, bytes) => runNative(['--verify'], name, bytes, nativeProgram);

// Equal traces, or a failure at the first line where they part.
export function sameTrace(actual, expected, what) {
  if (actual === expected) return;
  const a = actual.split('\n');
  const e = expected.split('\n');
  const at = a.findIndex((line, i) => line !== e[i]);
  assert.fail(`${what}: line ${at + 1} is\n  ${a[at]}\nnot\n  ${e[at]}\n` +
    `(${a.length - 1} lines, ${e.length - 1} expected)`);
}
