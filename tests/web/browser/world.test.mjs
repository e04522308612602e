// The page and the world board's real server (sixshot-board, SQLite in a
// scratch folder, serving the built page on 127.0.0.1): a player names
// itself by keys in a real text field, sends a run kept from a game played
// in the page, sees it pending then verified in the World table, and watches
// it from the World table to the page's own trace; a phone, by touch, cannot
// take that name with its own key (the board answers 403 and the page says
// so) and takes another; a player moved to another browser by Export and
// Import sends the same run again (one run on the board) and a run while
// the server is stopped, which arrives once it is back on the same port and
// database; a 503 holds the outbox for its Retry-After, oldest run first; a run
// the replay refutes shows as rejected with the board's reason. A plain static
// host shows none of it and asks it nothing.
//
// With SIXSHOT_SCREENSHOTS=DIR, the World table is kept as DIR/world-desktop.png
// and DIR/world-phone.png.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  distDir, launch, openOn, phone, promptShown, serve, state, waitFor,
} from './harness.mjs';
import { playAGame, takeDownload, wide } from './best_runs.mjs';
import { haveBoard, noBoard, startBoard, startVerifier } from './board_server.mjs';
import { sameTrace } from './native_sim.mjs';

const work = fs.mkdtempSync(path.join(os.tmpdir(), 'sixshot-world-'));
const db = path.join(work, 'board.db');
const screenshots = process.env.SIXSHOT_SCREENSHOTS;
let browser;
let board;
// Carried from one test to the next: the first player's exported file and run.
let annFile = null;
let annRun = null;

before(async () => {
  browser = await launch();
  if (haveBoard) board = await startBoard({ db, pageDir: distDir, workers: 0 });
});
after(async () => {
  await browser?.close();
  await board?.stop();
  fs.rmSync(work, { recursive: true, force: true });
});

const traceTo = (page, file) => page.evaluate((f) => window.sixshotTest.traceTo(f), file);
const readText = (page, file) => page.evaluate((f) => window.sixshotTest.readText(f), file);
const api = async (what) => (await fetch(`${board.origin}/api/${what}`)).json();

// A kept run's row, and what its world line says.
const runRow = (page, file) => page.locator(`#runs .run[data-file="${file}"]`);
async function worldLineSays(page, file, pattern, what, timeout = 30000) {
  await page.waitForFunction(([f, source]) => {
    const line = document.querySelector(`#runs .run[data-file="${f}"] .world`);
    return line !== null && new RegExp(source).test(line.textContent);
  }, [file, pattern.source], { timeout }).catch(async () => {
    const now = await runRow(page, file).locator('.world').textContent({ timeout: 1000 }).catch(() => 'nothing');
    const rows = await page.evaluate(() => JSON.stringify({ dialog: document.getElementById('world-name').open,
      me: window.sixshotBoard.me()?.name, state: [...document.querySelectorAll('#runs .run')].map((r) =>
        [r.dataset.file, JSON.stringify(window.sixshotOutbox.stateOf(r.dataset.file))]) }));
    throw new Error(`the row of ${file} never said ${what}; it says ${now}; the table: ${rows}\n` +
      `console:\n${page.log.join('\n')}`);
  });
}
// The World table's rows as shown: rank, player, score, whether it is marked
// verified and whether it is the player's own.
const worldRows = (page) => page.locator('#world-table tbody tr').evaluateAll((rows) => rows.map((tr) => ({
  rank: tr.querySelector('.rank').textContent, player: tr.querySelector('.player').textContent,
  score: tr.querySelector('.score').firstChild.textContent,
  verified: tr.querySelector('.score .hidden-text')?.textContent === 'verified',
  you: tr.classList.contains('you'),
})));
async function worldShows(page, what, description) {
  const end = Date.now() + 30000;
  let last;
  while (Date.now() < end) {
    last = await worldRows(page);
    if (what(last)) return last;
    await page.waitForTimeout(100);
  }
  throw new Error(`the World table never showed ${description}; it shows ${JSON.stringify(last)}`);
}

// Stored in the page's storage as a session a closed page left: the page
// finishes it (its end lines, by replaying it) and ranks it when it loads.
const unfinished = (keys) => `# sixshot recording: COUNT KEYS [/ PRESSES] per line\n30 -\n1 - / E\n${keys}`;
async function storeRuns(page, runs) {
  await page.evaluate((entries) => new Promise((resolve, reject) => {
    const open = indexedDB.open('sixshot', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('runs');
    open.onsuccess = () => {
      const transaction = open.result.transaction('runs', 'readwrite');
      for (const [name, text] of entries) transaction.objectStore('runs').put(text, name);
      transaction.oncomplete = () => {
        open.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
    open.onerror = () => reject(open.error);
  }), Object.entries(runs));
  await page.reload();
  await promptShown(page);
}

test('a plain static host shows no World table, offers no sending and is asked nothing of a board', async () => {
  const server = await serve(distDir);
  const context = await browser.newContext(wide);
  const asked = [];
  context.on('request', (request) => asked.push(new URL(request.url()).pathname));
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    await storeRuns(page, { '20250101-120000.rec.part': unfinished('300 F\n') });
    await page.waitForSelector('#runs .run');
    await page.waitForTimeout(500);
    assert.equal(await page.locator('#world').isHidden(), true);
    assert.equal(await page.locator('#runs .send, #runs .world').count(), 0);
    assert.deepEqual(asked.filter((p) => p.includes('/api/')), []);
    assert.deepEqual(page.log.filter((line) => /error|fail/i.test(line)), []);
  } finally {
    await context.close();
    await server.close();
  }
});

test('named by keys, a run played in the page goes pending, then verified into the World table, ' +
  'and is watched from there to its trace', { timeout: 240000 }, async (t) => {
  if (!haveBoard) return t.skip(noBoard);
  const context = await browser.newContext(wide);
  const page = await openOn(context, board.url);
  try {
    await promptShown(page);
    await page.waitForSelector('#world:not([hidden])');
    assert.equal(await page.getByRole('region', { name: 'World' }).isVisible(), true);
    await page.waitForSelector('#world-empty', { state: 'visible' });
    assert.equal(await traceTo(page, '/game.trace'), 1);
    // Begun after more than a second of title, so that it is watched from a
    // second before it, not from the first frame.
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 100, 'title frames');
    await playAGame(page, 200);
    await page.keyboard.press('Escape');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the session');
    const trace = await readText(page, '/game.trace');
    await page.waitForSelector('#runs .run:not(.now) .send');
    const file = await page.locator('#runs .run').first().getAttribute('data-file');

    // The first time, a name: typed into a real field, whose keys the game never
    // sees (Enter would have begun a new session, Space fired).
    await runRow(page, file).getByRole('button', { name: 'Send to the world board' }).click();
    const field = page.getByLabel('Name on the world board');
    await field.waitFor();
    assert.equal(await page.evaluate(() => document.activeElement.id), 'world-name-field');
    await page.keyboard.type('Ann  Lee ');
    await page.keyboard.press('Enter');
    assert.match(await page.textContent('#world-name-fault'), /no space at either end, nor two in a row/);
    await field.fill('');
    await page.keyboard.type('Ann Lee');
    await page.keyboard.press('Enter');
    await page.waitForSelector('#world-name', { state: 'hidden' });
    assert.deepEqual((await state(page)).message, ended.message, 'a key of the name reached the game');
    assert.equal(await page.isVisible('#play-again'), true);

    // Pending on a board that verifies nothing yet; verified once a verifier runs.
    await worldLineSays(page, file, /^World: pending$/, 'pending');
    const sent = await api('players/Ann%20Lee');
    assert.deepEqual(sent.runs.map((r) => r.status), ['pending']);
    const verifier = await startVerifier({ db });
    try {
      await worldLineSays(page, file, /^World: verified, rank 1$/, 'verified at rank 1');
    } finally {
      await verifier.stop();
    }
    const rows = await worldShows(page, (r) => r.length === 1, 'the run verified');
    assert.deepEqual(rows, [{ rank: '1', player: 'Ann Lee', score: String(ended.score), verified: true, you: true }]);
    assert.equal(await page.textContent('#world-you'), `You, Ann Lee: rank 1, score ${ended.score}.`);
    annRun = (await api('board')).runs[0];
    assert.equal(annRun.score, ended.score);

    // The name and key leave the page only in the file exported; the key shows nowhere.
    const exported = await takeDownload(page, () => page.click('#world-export'));
    annFile = exported.bytes;
    const key = exported.bytes.toString().match(/^key (\S+)$/m)?.[1];
    assert.match(key ?? '', /^[0-9a-f]{64}$/);
    assert.match(exported.bytes.toString(), /^name Ann Lee$/m);
    assert.equal(await page.evaluate((k) => document.documentElement.outerHTML.includes(k), key), false);

    // Watched from the World table at the next prompt, to the page's own trace.
    await page.reload();
    await promptShown(page);
    assert.equal(await traceTo(page, '/watch.trace'), 1);
    const recording = await (await fetch(`${board.origin}/api/runs/${annRun.id}/recording`)).text();
    const gameBegins = Number(recording.match(/^#game (\d+) /m)[1]);
    assert.ok(gameBegins > 100, `the game begins on frame ${gameBegins}`);
    // What the playback bar first shows once it has sought its way there.
    await page.evaluate(() => {
      const shown = window.Module.playbackShown;
      window.sought = [];
      window.Module.playbackShown = (text, ...rest) => {
        const what = text.startsWith('seeking') ? 'seeking' : text;
        if (window.sought.length < 2 && window.sought.at(-1) !== what) window.sought.push(what);
        shown(text, ...rest);
      };
    });
    await page.getByRole('button', { name: 'Watch Ann Lee, rank 1' }).click();
    await page.waitForSelector('#playback:not([hidden])');
    assert.match(await page.textContent('#playback'), /^Watching Ann Lee, world rank 1 \(score \d+\)/);
    assert.equal(await page.locator('#world').isHidden(), true, 'the World table is shown while watching');
    await page.keyboard.press('n');
    const watched = await waitFor(page, (s) => s.message !== null, 'the end of the playback');
    assert.equal(watched.message.kind, 'ended');
    sameTrace(await readText(page, '/watch.trace'), trace, 'the world run watched');
    const [seeking, first] = await page.evaluate(() => window.sought);
    assert.equal(seeking, 'seeking');
    const from = Number(first.match(new RegExp(`^1x {2}frame (\\d+) of ${ended.frames}$`))?.[1]);
    assert.ok(Math.abs(from - (gameBegins - 60)) <= 1, `shown from ${first}, the game begins on ${gameBegins}`);
  } finally {
    await context.close();
  }
});

test('on a phone, by touch: another key cannot take the name, the page says so and takes another',
  { timeout: 240000 }, async (t) => {
    if (!haveBoard || !annRun) return t.skip(noBoard);
    const verifier = await startVerifier({ db });
    const context = await browser.newContext(phone(390, 844));
    const page = await openOn(context, board.url);
    try {
      await promptShown(page);
      await storeRuns(page, { '20250102-090000.rec.part': unfinished('150 F\n150 RF\n150 LF\n') });
      const file = '20250102-090000.rec';
      await page.tap('#runs-toggle');
      await runRow(page, file).getByRole('button', { name: 'Send to the world board' }).tap();
      const field = page.getByLabel('Name on the world board');
      await field.waitFor();
      // As a phone's on-screen keyboard types: text, without key events.
      await page.keyboard.insertText('ann lee');
      await page.tap('#world-name-ok');
      await worldLineSays(page, file, /^World: not taken \(the name is held by another key\)$/, 'the name refused');

      // The table stays open for the next try.
      await runRow(page, file).getByRole('button', { name: 'Send to the world board' }).tap();
      await field.waitFor();
      assert.match(await page.textContent('#world-name-why'), /holds ann lee for another player/);
      await page.keyboard.insertText('Bo');
      await page.tap('#world-name-ok');
      await worldLineSays(page, file, /^World: verified, rank \d$/, 'verified');

      await page.tap('#runs-toggle');
      await page.tap('#world-toggle');
      const rows = await worldShows(page, (r) => r.length === 2, 'both players');
      assert.deepEqual(rows.map((r) => [r.player, r.you]).sort(), [['Ann Lee', false], ['Bo', true]]);
      if (screenshots) await page.screenshot({ path: path.join(screenshots, 'world-phone.png') });
    } finally {
      await context.close();
      await verifier.stop();
    }
  });

test('moved by Export and Import, a player sends a run twice (one run on the board) and a run ' +
  'while the server is stopped, which arrives once it is back', { timeout: 240000 }, async (t) => {
  if (!haveBoard || !annFile) return t.skip(noBoard);
  const copy = '20250103-100000.rec';
  const offline = '20250103-110000.rec';
  const recording = await (await fetch(`${board.origin}/api/runs/${annRun.id}/recording`)).text();
  const context = await browser.newContext(wide);
  const page = await openOn(context, board.url);
  try {
    await promptShown(page);
    await page.setInputFiles('#world-import input',
      { name: 'sixshot-world-player.txt', mimeType: 'text/plain', buffer: annFile });
    await page.waitForFunction(() => /You are Ann Lee/.test(document.getElementById('world-note').textContent));
    await storeRuns(page, { [copy]: recording, [`${offline}.part`]: unfinished('100 F\n400 LF\n') });

    // The same recording again: the board has it, verified, and stores nothing more.
    await runRow(page, copy).getByRole('button', { name: 'Send to the world board' }).click();
    await worldLineSays(page, copy, /^World: verified, rank [12]$/, 'the run the board has');
    assert.deepEqual((await api('players/Ann%20Lee')).runs.map((r) => r.id), [annRun.id]);

    // Sent with the server stopped: it waits, and goes once the server is back.
    await board.stop();
    await runRow(page, offline).getByRole('button', { name: 'Send to the world board' }).click();
    await worldLineSays(page, offline, /^World: waiting to be sent$/, 'waiting');
    await page.waitForFunction((f) => /does not answer/.test(
      document.querySelector(`#runs .run[data-file="${f}"] .world`).title), offline);
    board = await startBoard({ db, pageDir: distDir, port: board.port, workers: 1 });
    await worldLineSays(page, offline, /^World: verified/, 'verified after the server came back', 60000);
    const ann = await api('players/Ann%20Lee');
    assert.equal(ann.runs.length, 2);
    assert.equal(new Set(ann.runs.map((r) => r.id)).size, 2);
    const top = await api('board');
    assert.deepEqual(top.runs.map((r) => r.player).sort(), ['Ann Lee', 'Bo']);
    if (screenshots) {
      await page.waitForSelector('#world:not([hidden])');
      await worldShows(page, (r) => r.length === 2, 'both players');
      await page.screenshot({ path: path.join(screenshots, 'world-desktop.png') });
    }
  } finally {
    await context.close();
  }
});

test('a board that answers 503 holds the outbox for its Retry-After, the oldest run goes first, ' +
  'and a run the replay refutes shows as rejected with the reason', { timeout: 240000 }, async (t) => {
  if (!haveBoard || !annFile) return t.skip(noBoard);
  const [first, second, refuted] = ['20250104-080000.rec', '20250104-090000.rec', '20250104-100000.rec'];
  const context = await browser.newContext(wide);
  // The first run sent is answered 503, as by a board whose database is down.
  const sends = [];
  await context.route(`${board.origin}/api/runs`, (route) => {
    const request = route.request();
    if (request.method() !== 'POST') return route.continue();
    sends.push({ at: Date.now(), recording: JSON.parse(request.postData()).recording });
    if (sends.length > 1) return route.continue();
    return route.fulfill({ status: 503, headers: { 'Retry-After': '3', 'Content-Type': 'application/json' },
      body: '{"error": "the database is busy"}' });
  });
  const page = await openOn(context, board.url);
  try {
    await promptShown(page);
    await page.setInputFiles('#world-import input',
      { name: 'sixshot-world-player.txt', mimeType: 'text/plain', buffer: annFile });
    // A run whose end lines state what its keys never reach: its keys and
    // frames agree, so the board takes it, and its replay refutes it.
    const claimed = '# sixshot recording: COUNT KEYS [/ PRESSES] per line\n30 -\n1 - / E\n100 -\n' +
      '#game 31 131 100 1\n#end sixshot 1.0 frames 131 games 1 state 0123456789abcdef\n';
    await storeRuns(page, {
      [`${first}.part`]: unfinished('200 F\n'), [`${second}.part`]: unfinished('250 RF\n'), [refuted]: claimed,
    });
    for (const file of [first, second]) {
      await runRow(page, file).getByRole('button', { name: 'Send to the world board' }).click();
    }
    await worldLineSays(page, first, /^World: waiting to be sent$/, 'waiting');
    for (const file of [first, second]) await worldLineSays(page, file, /^World: (pending|verified)/, 'sent');
    assert.deepEqual(sends.map((s) => s.recording.includes('\n200 F\n')), [true, true, false],
      'the oldest run was not sent first, or not again');
    assert.ok(sends[1].at - sends[0].at >= 3000, `sent again after ${sends[1].at - sends[0].at} ms`);

    await runRow(page, refuted).getByRole('button', { name: 'Send to the world board' }).click();
    await worldLineSays(page, refuted, /^World: rejected \(recording: does not verify: .+\)$/, 'rejected');
  } finally {
    await context.close();
  }
});
