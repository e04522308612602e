// Key presses in the page reach the game at the next animation frame that runs
// a game frame, and in the game frame that animation frame draws: presses sent
// at random moments in play, each read through the page's test hook and placed
// among the animation frames by a listener of the page's own.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { closeBoth, openPage, promptShown, serveAndLaunch, waitFor } from './harness.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

test('a press between two animation frames is read in the next that runs a game frame', async () => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    await page.keyboard.press('n');
    // Enter starts a game once the title reads the keys: pressed sooner, as on
    // a busy machine, it would be lost in the loading.
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1, 'a game');
    // Each animation frame's time and the game frames run by its end (this
    // callback comes after the game's own in every animation frame), and for
    // each key press the animation frames that had run when it came.
    await page.evaluate(() => {
      window.framesAt = [];
      window.pressesAt = [];
      const watch = (time) => {
        window.framesAt.push([time, window.sixshotTest.state().frames]);
        requestAnimationFrame(watch);
      };
      requestAnimationFrame(watch);
      window.addEventListener('keydown', (e) => {
        if (!e.repeat) window.pressesAt.push([e.timeStamp, window.framesAt.length]);
      });
    });
    const keys = ['ArrowLeft', 'ArrowRight'];
    const reads = [];
    for (let i = 0; i < 12; ++i) {
      await sleep(40 + ((i * 37) % 50));
      const before = await page.evaluate(() => window.sixshotTest.lastPressRead().pressedAt);
      await page.keyboard.down(keys[i % 2]);
      const read = await page.waitForFunction((last) => {
        const r = window.sixshotTest.lastPressRead();
        return r.pressedAt !== last ? r : null;
      }, before);
      reads.push(await read.jsonValue());
      await page.keyboard.up(keys[i % 2]);
    }
    const { framesAt, pressesAt } = await page.evaluate(() => ({
      framesAt: window.framesAt,
      pressesAt: window.pressesAt,
    }));
    assert.equal(pressesAt.length, reads.length);
    reads.forEach((read, i) => {
      const [stamp, framesDone] = pressesAt[i];
      assert.equal(read.pressedAt, stamp, `press ${i}: the time stamp the game kept`);
      // The first animation frame to come after the press that ran a game frame.
      let at = framesDone;
      while (at < framesAt.length && framesAt[at][1] === (at > 0 ? framesAt[at - 1][1] : -1)) ++at;
      assert.ok(at < framesAt.length, `press ${i}: no game frame ran after it`);
      assert.equal(read.readAt, framesAt[at][0], `press ${i}: read in animation frame ${at}`);
    });
  } finally {
    await page.close();
  }
});
