// What the tests of the best runs in the page share: the table as shown, the
// page's storage, downloads, and a game played by keys.
import fs from 'node:fs';
import { holdUntil, state, waitFor } from './harness.mjs';

// A computer's window, wide enough for the table beside the picture.
export const wide = { viewport: { width: 1280, height: 720 }, acceptDownloads: true };

// The table's rows as shown: rank, score, level, whether it is the session
// being played, and its file.
export async function table(page) {
  if (await page.locator('#runs').isHidden()) return null;
  return page.locator('#runs .run').evaluateAll((runs) => runs.map((run) => ({
    rank: run.querySelector('.rank').textContent,
    score: run.querySelector('.score').textContent,
    level: run.querySelector('.level').textContent,
    now: run.classList.contains('now'),
    file: run.dataset.file,
  })));
}
export async function tableShows(page, what, description) {
  const end = Date.now() + 20000;
  let last;
  while (Date.now() < end) {
    last = await table(page);
    if (what(last)) return last;
    await page.waitForTimeout(50);
  }
  throw new Error(`timed out waiting for the table to show ${description}; it shows ${JSON.stringify(last)}`);
}

export async function takeDownload(page, click) {
  const [download] = await Promise.all([page.waitForEvent('download'), click()]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

// The names the page's storage holds.
export const storedNames = (page) => page.evaluate(() => new Promise((resolve, reject) => {
  const open = indexedDB.open('sixshot', 1);
  open.onsuccess = () => {
    const keys = open.result.transaction('runs').objectStore('runs').getAllKeys();
    keys.onsuccess = () => resolve(keys.result);
    keys.onerror = () => reject(keys.error);
  };
  open.onerror = () => reject(open.error);
}));

// A game in the page: begun, steered left with fire held for `frames` frames.
export async function playAGame(page, frames) {
  await page.keyboard.press('Enter');
  const start = await waitFor(page, (s) => s.playing === 1, 'a game');
  await page.keyboard.down('Space');
  await holdUntil(page, 'ArrowLeft', (s) => s.frames >= start.frames + frames || s.playing === 0,
    'frames of play');
  await page.keyboard.up('Space');
  return state(page);
}
