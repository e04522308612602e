// The page's kept runs against the browser's clean-ups: persistent storage is
// asked for once a run is kept (and again once the page is installed) and the
// table says what the browser answered;
// Download all gives one file that Open recording... on a fresh profile turns
// back into the same table (and the desktop program verifies each run in it);
// and a storage that refuses a write (full) costs one line, never the game,
// and leaves the table stored before it whole.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeBoth, openOn, promptShown, serveAndLaunch, state, waitFor } from './harness.mjs';
import { playAGame, storedNames, table, tableShows, takeDownload, wide } from './best_runs.mjs';
import { haveProgram, noProgram, programVerify } from './native_sim.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

// A session of one short game, from the prompt to its end.
async function playASession(page) {
  await waitFor(page, (s) => s.message === null && s.frames === 0, 'the prompt');
  await page.keyboard.press('n');
  await waitFor(page, (s) => s.frames >= 10, 'the title');
  await playAGame(page, 120);
  await page.keyboard.press('Escape');
  return waitFor(page, (s) => s.message !== null, 'the end of the session');
}

const keptLine = (page) => page.evaluate(() => {
  const line = document.getElementById('runs-kept');
  return { kept: line.dataset.kept, text: line.textContent };
});

for (const [answer, kept, words] of [
  [true, 'kept', /^Kept for good/],
  [false, 'clearable', /may clear them: install the page, or Download all/],
]) {
  test(`persistent storage is asked for once a run is kept; the browser says ${answer}`, async () => {
    const context = await browser.newContext(wide);
    // The browser's answer, and how often it was asked.
    await context.addInitScript((yes) => {
      window.persistAsked = 0;
      window.persistAnswer = yes;
      Object.defineProperty(navigator.storage, 'persist', {
        value: async () => {
          window.persistAsked += 1;
          return window.persistAnswer;
        },
      });
      Object.defineProperty(navigator.storage, 'persisted', { value: async () => false });
    }, answer);
    const page = await openOn(context, server.url);
    const asked = () => page.evaluate(() => window.persistAsked);
    try {
      await promptShown(page);
      assert.equal(await asked(), 0, 'asked before any run was kept');
      await playASession(page);
      await tableShows(page, (rows) => rows?.length === 1 && !rows[0].now, 'the session kept');
      assert.equal(await asked(), 1);
      const line = await keptLine(page);
      assert.equal(line.kept, kept);
      assert.match(line.text, words);
      if (answer) return;
      // Installed, the page asks again, and a browser may say yes then.
      await page.evaluate(() => {
        window.persistAnswer = true;
        window.dispatchEvent(new Event('appinstalled'));
      });
      await page.waitForFunction(() => document.getElementById('runs-kept').dataset.kept === 'kept');
      assert.equal(await asked(), 2);
    } finally {
      await context.close();
    }
  });
}

test('Download all, then Open recording... on a fresh profile, brings back the same table', async (t) => {
  const first = await browser.newContext(wide);
  const page = await openOn(first, server.url);
  let rows;
  let file;
  try {
    await playASession(page);
    await page.click('#play-again');
    await playASession(page);
    rows = await tableShows(page, (r) => r?.length === 2 && r.every((row) => !row.now), 'two sessions');
    file = await takeDownload(page, () => page.click('#runs-all'));
  } finally {
    await first.close();
  }
  assert.match(file.name, /^sixshot-runs-\d{8}\.txt$/);
  const text = file.bytes.toString();
  assert.match(text, /^#sixshot runs \S+\n/);
  assert.deepEqual([...text.matchAll(/^#run (\S+)$/gm)].map((m) => m[1]).sort(),
    rows.map((r) => r.file).sort());

  const fresh = await browser.newContext(wide);
  const other = await openOn(fresh, server.url);
  try {
    await promptShown(other);
    assert.equal(await table(other), null, 'a fresh profile with runs');
    await other.setInputFiles('#open-recording',
      { name: file.name, mimeType: 'text/plain', buffer: file.bytes });
    await other.waitForSelector('#note:not([hidden])');
    assert.equal(await other.textContent('#note'), `${file.name}: 2 runs added to the table`);
    assert.deepEqual(await tableShows(other, (r) => r?.length === 2, 'the runs added'), rows);
    assert.equal((await state(other)).message, null, 'the prompt still waits');
    // Stored, as a session's runs are: a reload shows them again. Opened
    // again, nothing is added twice.
    await other.reload();
    await promptShown(other);
    assert.deepEqual(await tableShows(other, (r) => r?.length === 2, 'the runs after a reload'), rows);
    assert.deepEqual((await storedNames(other)).sort(), rows.map((r) => r.file).sort());
    await other.setInputFiles('#open-recording',
      { name: file.name, mimeType: 'text/plain', buffer: file.bytes });
    await other.waitForSelector('#note:not([hidden])');
    assert.equal(await other.textContent('#note'),
      `${file.name}: 0 runs added to the table, 2 kept already`);
  } finally {
    await fresh.close();
  }

  if (!haveProgram) return t.skip(noProgram);
  const verified = programVerify(file.name, file.bytes);
  assert.equal(verified.status, 0, verified.error);
  const lines = verified.out.trim().split('\n');
  assert.deepEqual(lines.map((line) => line.split(':')[0]).sort(), rows.map((r) => r.file).sort());
  for (const line of lines) assert.match(line, /^\S+\.rec: verified: /);
});

test('a storage that refuses a write costs one line, not the game, and keeps the table whole', async () => {
  const context = await browser.newContext(wide);
  const page = await openOn(context, server.url);
  try {
    await playASession(page);
    const rows = await tableShows(page, (r) => r?.length === 1 && !r[0].now, 'the session kept');
    assert.deepEqual(await storedNames(page), [rows[0].file]);

    // From now on the storage is full.
    await page.evaluate(() => {
      IDBObjectStore.prototype.put = () => {
        throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
      };
    });
    await page.click('#play-again');
    await waitFor(page, (s) => s.message === null && s.frames === 0, 'a new prompt');
    await page.keyboard.press('n');
    await page.waitForSelector('#note:not([hidden])', { timeout: 20000 });
    assert.match(await page.textContent('#note'), /^The best runs are not kept in this browser \(cannot store them: The quota has been exceeded\.\)/);
    // The game goes on.
    const noted = await state(page);
    await playAGame(page, 120);
    assert.ok((await state(page)).frames > noted.frames + 100);
    await page.keyboard.press('Escape');
    await waitFor(page, (s) => s.message?.kind === 'ended', 'the end of the second session');
    assert.deepEqual(await storedNames(page), [rows[0].file]);

    // The table stored before is whole.
    await page.reload();
    await promptShown(page);
    assert.deepEqual(await tableShows(page, (r) => r?.length === 1, 'the table after a reload'), rows);
  } finally {
    await context.close();
  }
});
