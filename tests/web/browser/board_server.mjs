// The world board's real server for the browser tests: the release build's
// sixshot-board (or SIXSHOT_BOARD_PROGRAM) on 127.0.0.1, with its SQLite
// board in a folder of the test's own, serving the built page.
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const here = path.dirname(fileURLToPath(import.meta.url));
export const boardProgram = process.env.SIXSHOT_BOARD_PROGRAM ??
  path.resolve(here, '../../../build/release/board/sixshot-board');
export const haveBoard = fs.existsSync(boardProgram);
export const noBoard = `no world board server at ${boardProgram} (build the release preset first)`;

// Starts the program with args and waits for the stdout line that matches
// ready; { child, match, output() } once it is there.
async function startProgram(args, ready, what) {
  const child = spawn(boardProgram, args, { stdio: ['ignore', 'pipe', 'pipe'] });
  let out = '';
  let err = '';
  child.stderr.on('data', (chunk) => { err += chunk; });
  const match = await new Promise((resolve, reject) => {
    const timer = setTimeout(() => {
      child.kill('SIGKILL');
      reject(new Error(`${what} did not start in 20 s: ${out}${err}`));
    }, 20000);
    child.stdout.on('data', (chunk) => {
      out += chunk;
      const found = out.match(ready);
      if (found) {
        clearTimeout(timer);
        resolve(found);
      }
    });
    child.once('exit', (code) => {
      clearTimeout(timer);
      reject(new Error(`${what} exited with ${code}: ${out}${err}`));
    });
  });
  return { child, match, output: () => out + err };
}

// Ends a child: SIGTERM, and SIGKILL if it has not gone 10 s later.
async function stopChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const gone = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGTERM');
  const timer = setTimeout(() => child.kill('SIGKILL'), 10000);
  await gone;
  clearTimeout(timer);
}

// The board serving the page in pageDir from the database file db, on port
// (0: a free one); workers 0 leaves every run pending.
// { port, url (of the page, with the test hook), stop() }.
export async function startBoard({ db, pageDir, port = 0, workers = 1 }) {
  const { child, match, output } = await startProgram(['--listen', `127.0.0.1:${port}`,
    '--database', `sqlite:${db}`, '--page', pageDir, '--workers', String(workers)],
  /serving http:\/\/127\.0\.0\.1:(\d+)\//, 'sixshot-board');
  const bound = Number(match[1]);
  return {
    port: bound,
    origin: `http://127.0.0.1:${bound}`,
    url: `http://127.0.0.1:${bound}/index.html?test`,
    output,
    stop: () => stopChild(child),
  };
}

// A process that only verifies the runs queued in db. { stop() }.
export async function startVerifier({ db }) {
  const { child } = await startProgram(['--verify-only', '--database', `sqlite:${db}`, '--workers', '1'],
    /verifying with 1 workers?/, 'sixshot-board --verify-only');
  return { stop: () => stopChild(child) };
}
