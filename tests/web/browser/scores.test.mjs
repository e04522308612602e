// The best runs in the page, and watching them: a session played in the page
// is kept in the browser's storage across a reload, shown in the table beside
// the picture, offered as the desktop's own file (which the native simulator
// verifies) and watched back to the page's own trace; a session left in
// mid-game by a reload is kept to its last frame, finished and ranked at the
// next load; only the names the program gives are kept; a page without
// storage plays on; and a recording watched at 8x with a pause and single
// steps, from the keys and from the bar's buttons, gives the trace of 1x, with
// the bar offering its buttons on a touch screen too.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  closeBoth, fingers, middleOf, openOn, phone, promptShown, serveAndLaunch, state, waitFor,
} from './harness.mjs';
import { playAGame, storedNames, table, tableShows, takeDownload, wide } from './best_runs.mjs';
import { haveNative, nativeTrace, nativeVerify, noNative, sameTrace } from './native_sim.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

const traceTo = (page, file) => page.evaluate((f) => window.sixshotTest.traceTo(f), file);
const readText = (page, file) => page.evaluate((f) => window.sixshotTest.readText(f), file);

const runName = /^\d{8}-\d{6}\.rec$/;

test('a session is kept across a reload, offered as the desktop\'s file, and watched to its trace',
  async (t) => {
    const context = await browser.newContext(wide);
    const page = await openOn(context, server.url);
    try {
      await promptShown(page);
      assert.equal(await table(page), null, 'a table with no run in it');
      assert.equal(await traceTo(page, '/game.trace'), 1);
      await page.keyboard.press('n');
      await waitFor(page, (s) => s.frames >= 10, 'title frames');
      // At the title the session being played is in the table, without a game
      // yet: kept as the last, not ranked.
      const atTitle = await tableShows(page, (rows) => rows?.length === 1, 'the session');
      assert.deepEqual(atTitle.map((r) => [r.rank, r.score, r.now]), [['last', '-', true]]);
      assert.match(atTitle[0].file, runName);
      await playAGame(page, 200);
      assert.equal(await table(page), null, 'the table is not shown during a game');
      await page.keyboard.press('Escape');
      const ended = await waitFor(page, (s) => s.message !== null, 'the end of the session');
      const rows = await tableShows(page, (r) => r?.length === 1 && !r[0].now, 'the finished session');
      assert.deepEqual(rows.map((r) => [r.rank, r.score, r.file]),
        [['1', String(ended.score), atTitle[0].file]]);
      const trace = await readText(page, '/game.trace');
      assert.equal(trace.split('\n').length - 1, ended.frames);

      // Both downloads are the same finished recording, under the desktop's name from the table.
      const kept = await takeDownload(page, () => page.click(`#runs .run[data-file="${rows[0].file}"] .download`));
      const whole = await takeDownload(page, () => page.click('#download'));
      assert.equal(kept.name, rows[0].file);
      assert.equal(kept.bytes.toString(), whole.bytes.toString());
      assert.match(kept.bytes.toString(), new RegExp(`\n#end sixshot \\S+ frames ${ended.frames} games 1 state [0-9a-f]{16}\n$`));
      assert.deepEqual(await storedNames(page), [rows[0].file]);

      // Kept across a reload, and watched from the table to the same trace.
      await page.reload();
      await promptShown(page);
      const again = await tableShows(page, (r) => r?.length === 1, 'the kept session after a reload');
      assert.deepEqual(again, rows);
      assert.equal(await traceTo(page, '/watch.trace'), 1);
      await page.click(`#runs .run[data-file="${rows[0].file}"] .watch`);
      await page.waitForSelector('#playback:not([hidden])');
      assert.match(await page.textContent('#playback'), /^Watching rank 1 \(score \d+, .+\): answer Y or N/);
      assert.equal(await table(page), null, 'the table is shown while watching');
      await page.keyboard.press('n');
      await page.waitForSelector('#watch:not([hidden])');
      assert.match(await page.textContent('#watch-status'), new RegExp(`^(seeking|1x)  frame \\d+ of ${ended.frames}$`));
      const watched = await waitFor(page, (s) => s.message !== null, 'the end of the playback');
      assert.equal(watched.message.kind, 'ended');
      sameTrace(await readText(page, '/watch.trace'), trace, 'the session watched from the table');
      assert.equal(await page.isHidden('#watch'), true);
      // Watching is not a session of its own.
      assert.deepEqual(await tableShows(page, (r) => r?.length === 1, 'the table again'), rows);

      if (!haveNative) return t.skip(noNative);
      const verified = nativeVerify(kept.name, kept.bytes);
      assert.equal(verified.status, 0, verified.error);
      assert.match(verified.out, new RegExp(`^verified: ${ended.frames} frames, 1 games?: ${ended.score} `));
    } finally {
      await context.close();
    }
  });

test('a session left in mid-game is kept to its last frame, finished and ranked at the next load', async (t) => {
  const context = await browser.newContext(wide);
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    assert.equal(await traceTo(page, '/game.trace'), 1);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1, 'a game');
    // Played on until the page has stored the session with a game in it.
    await page.keyboard.down('Space');
    const end = Date.now() + 30000;
    while (!(await storedNames(page)).some((name) => name.endsWith('.rec.part')) ||
           (await state(page)).frames < 400) {
      assert.ok(Date.now() < end, 'the session was never stored');
      await page.waitForTimeout(200);
    }
    // Between two of the saves every few seconds: the page stores the
    // session as it is left, so every frame played before the reload is kept.
    await page.waitForTimeout(2000);
    await page.keyboard.up('Space');
    const played = (await state(page)).frames;
    const trace = await readText(page, '/game.trace');
    await page.reload();
    await promptShown(page);
    const rows = await tableShows(page, (r) => r?.length === 1, 'the session finished');
    assert.equal(rows[0].rank, '1');
    assert.notEqual(rows[0].score, '-');
    assert.equal(page.log.filter((line) => /finished \d{8}-\d{6}\.rec/.test(line)).length, 1, page.log.join('\n'));
    const kept = await takeDownload(page, () => page.click(`#runs .run[data-file="${rows[0].file}"] .download`));
    assert.deepEqual(await storedNames(page), [rows[0].file]);

    // A second session, ranked below: at its title, with no game yet, it is
    // in the table as the last.
    await page.keyboard.press('n');
    const second = await tableShows(page, (r) => r?.length === 2, 'the session at its title');
    assert.deepEqual(second.map((r) => [r.rank, r.score, r.now]),
      [['1', rows[0].score, false], ['last', '-', true]]);
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1 && s.score >= 5, 'a short game');
    await page.keyboard.press('Escape');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the second session');
    const both = await tableShows(page, (r) => r?.length === 2 && !r[1].now, 'both sessions');
    assert.ok(Number(rows[0].score) > ended.score, `${rows[0].score} after ${ended.score}`);
    assert.deepEqual(both.map((r) => [r.rank, r.score]), [['1', rows[0].score], ['2', String(ended.score)]]);

    if (!haveNative) return t.skip(noNative);
    const verified = nativeVerify(kept.name, kept.bytes);
    assert.equal(verified.status, 0, verified.error);
    // The finished part is the start of what the page played.
    const replayed = nativeTrace(kept.name, kept.bytes);
    assert.equal(replayed.status, 0, replayed.error);
    const lines = replayed.out.split('\n').length - 1;
    assert.ok(lines >= played, `${lines} frames kept of ${played} played`);
    // The page's trace is written 60 frames at a time: what it had is the
    // start of the finished session's.
    const traced = trace.split('\n').length - 1;
    assert.ok(traced > 0 && traced <= lines, `${traced} lines traced, ${lines} kept`);
    sameTrace(replayed.out.split('\n').slice(0, traced).join('\n') + '\n', trace, 'the finished session');
  } finally {
    await context.close();
  }
});

test('the page stores, copies and offers only the files whose names the program gives', async () => {
  const context = await browser.newContext(wide);
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    // [name, any of the folder's files, a finished run]
    const cases = [
      ['20250101-120000.rec', 1, 1], ['20250101-120000-2.rec', 1, 1],
      ['20250101-120000-1.rec', 0, 0], ['20250101-120000-01.rec', 0, 0],
      ['20250101-120000.rec.part', 1, 0], ['20250101-120000.rec.broken', 1, 0],
      ['20250101-120000-1.rec.part', 0, 0], ['game.rec', 0, 0],
    ];
    const answers = await page.evaluate((names) => names.map((name) => [name,
      window.Module.ccall('sixshot_is_run_file', 'number', ['string', 'number'], [name, 0]),
      window.Module.ccall('sixshot_is_run_file', 'number', ['string', 'number'], [name, 1])]),
    cases.map(([name]) => name));
    assert.deepEqual(answers, cases);
  } finally {
    await context.close();
  }
});

test('without the browser\'s storage the page plays on, and shows the session it played', async () => {
  const context = await browser.newContext(wide);
  await context.addInitScript(() => {
    Object.defineProperty(window, 'indexedDB', {
      get() { throw new DOMException('storage is turned off', 'SecurityError'); },
    });
  });
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1 && s.score >= 5, 'a game');
    await page.keyboard.press('Escape');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the session');
    assert.equal(ended.message.kind, 'ended');
    const rows = await tableShows(page, (r) => r?.length === 1 && !r[0].now, 'the session played');
    assert.equal(rows[0].score, String(ended.score));
    const warnings = page.log.filter((line) => /best runs are not kept/.test(line));
    assert.equal(warnings.length, 1, page.log.join('\n'));
    assert.match(warnings[0], /storage is turned off/);
  } finally {
    await context.close();
  }
});

// A game with fire held and the ship going each way: 1,600 frames.
const recording = `# sixshot recording: COUNT KEYS [/ PRESSES] per line
30 -
1 - / E
200 F
150 LF
150 RF
100 UF
200 LDF
300 RF
150 LUF
200 F
119 -
`;
const recordingFrames = 1600;

async function openRecording(page) {
  await page.setInputFiles('#open-recording',
    { name: 'varied.rec', mimeType: 'text/plain', buffer: Buffer.from(recording) });
  await page.waitForSelector('#playback:not([hidden])');
}
const barSays = (page, pattern, what) => page.waitForFunction(
  (source) => new RegExp(source).test(document.getElementById('watch-status').textContent),
  pattern.source, { timeout: 20000 }).catch(async () => {
  throw new Error(`the bar never said ${what}; it says ${await page.textContent('#watch-status')}`);
});

test('watched at 8x with a pause and single steps, from the keys and the bar, it gives the trace of 1x',
  async (t) => {
    const context = await browser.newContext(wide);
    const page = await openOn(context, server.url);
    try {
      await promptShown(page);
      assert.equal(await traceTo(page, '/watch.trace'), 1);
      await openRecording(page);
      await page.keyboard.press('n');
      await waitFor(page, (s) => s.frames >= 20, 'frames at 1x');
      await page.keyboard.press('8');
      await barSays(page, /^8x {2}frame \d+ of 1600$/, '8x');
      await waitFor(page, (s) => s.frames >= 300, 'frames at 8x');
      await page.keyboard.press('p');
      await barSays(page, /^paused 8x {2}frame \d+ of 1600$/, 'paused');
      const paused = (await state(page)).frames;
      await page.waitForTimeout(300);
      assert.equal((await state(page)).frames, paused, 'frames ran while paused');
      await page.keyboard.press('s');
      await waitFor(page, (s) => s.frames === paused + 1, 'one step');
      await page.keyboard.press('s');
      await waitFor(page, (s) => s.frames === paused + 2, 'a second step');
      await page.click('#watch button[data-control="-1"]');
      await waitFor(page, (s) => s.frames === paused + 3, 'a step from the bar');
      await barSays(page, new RegExp(`^paused 8x {2}frame ${paused + 3} of 1600$`), 'the frame stepped to');
      await page.waitForTimeout(200);
      assert.equal((await state(page)).frames, paused + 3, 'frames ran after the steps');
      await page.click('#watch-pause');
      await barSays(page, /^8x /, '8x again');
      await page.click('#watch button[data-control="2"]');
      await barSays(page, /^2x /, '2x');
      await page.keyboard.press('4');
      await barSays(page, /^4x /, '4x');
      const ended = await waitFor(page, (s) => s.message !== null, 'the end of the playback');
      assert.equal(ended.frames, recordingFrames);
      const trace = await readText(page, '/watch.trace');
      // Every frame's effects count in the trace; at most those are heard.
      const counted = [0, 0, 0];
      for (const line of trace.trimEnd().split('\n')) {
        const f = line.split(' ');
        for (let i = 0; i < 3; ++i) counted[i] += Number(f[f.length - 5 + i]);
      }
      const heard = await page.evaluate(() => ['data/se.wav', 'data/ss.wav', 'data/sc.wav']
        .map((p) => window.sixshotTest.soundsStarted(p)));
      assert.ok(heard[1] > 0 && heard.every((n, i) => n <= counted[i]), `${heard} heard, ${counted} started`);

      if (!haveNative) return t.skip(noNative);
      const replayed = nativeTrace('varied.rec', recording);
      assert.equal(replayed.status, 0, replayed.error);
      sameTrace(trace, replayed.out, 'the page watching at every pace');
    } finally {
      await context.close();
    }
  });

test('on a touch screen the bar\'s buttons set the pace, and only quit stays of the game\'s controls',
  async () => {
    const context = await browser.newContext(phone(844, 390));
    const page = await openOn(context, server.url);
    const touch = await fingers(page);
    const button = (name) => page.getByRole('button', { name, exact: true });
    try {
      await promptShown(page);
      await openRecording(page);
      const n = await middleOf(button('N'));
      await touch.tap(n.x, n.y);
      await waitFor(page, (s) => s.frames >= 5, 'frames watched');
      for (const name of ['Fire', 'Start']) assert.equal(await button(name).isVisible(), false, name);
      assert.equal(await page.getByRole('application', { name: 'Steer' }).isVisible(), false);
      assert.ok(await button('Quit').isVisible());
      const eight = await middleOf(button('8x (8)'));
      await touch.tap(eight.x, eight.y);
      await barSays(page, /^8x /, '8x');
      const pause = await middleOf(button('Pause (P)'));
      await touch.tap(pause.x, pause.y);
      await barSays(page, /^paused /, 'paused');
      const paused = (await state(page)).frames;
      const step = await middleOf(button('One frame (S)'));
      await touch.tap(step.x, step.y);
      await waitFor(page, (s) => s.frames === paused + 1, 'a step by touch');
      const quit = await middleOf(button('Quit'));
      await touch.down(3, quit.x, quit.y);
      const ended = await waitFor(page, (s) => s.message !== null, 'the playback stopped by a long press');
      await touch.up(3);
      assert.equal(ended.frames, paused + 1);
    } finally {
      await context.close();
    }
  });
