// The web page end to end in headless Chromium: the prompt on the canvas, the
// answers, a game started, steered and fired with sound, Escape, the faults
// the page shows, and the test hook itself. The game's state is read through
// the page's test hook (frames run, score, ship), never from how fast frames
// come: SwiftShader is slow on busy frames.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  addTestPad, canvasPixels, closeBoth, distDir, holdUntil, openOn, openPage, promptShown, serve,
  serveAndLaunch, state, waitFor,
} from './harness.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

// Lit pixels (any channel above 128) inside and outside a rectangle of the
// canvas, which the 640x480 page shows at the game's own size.
function litPixels(pixels, left, top, right, bottom) {
  let inside = 0;
  let outside = 0;
  for (let y = 0; y < pixels.height; ++y) {
    for (let x = 0; x < pixels.width; ++x) {
      const at = (y * pixels.width + x) * 4;
      const lit = Math.max(pixels.rgba[at], pixels.rgba[at + 1], pixels.rgba[at + 2]) > 128;
      if (!lit) continue;
      if (x >= left && x < right && y >= top && y < bottom) ++inside;
      else ++outside;
    }
  }
  return { inside, outside };
}

describe('a game in the page', { concurrency: false }, () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url);
    await promptShown(page);
  });
  after(async () => page?.close());

  test('the prompt is drawn on the canvas and the game waits for it', async () => {
    const pixels = await canvasPixels(page);
    assert.deepEqual([pixels.width, pixels.height], [640, 480]);
    // "FULLSCREEN Y/N": fourteen 8x16 cells at (9, 9), on black.
    const lit = litPixels(pixels, 9, 9, 9 + 14 * 8, 9 + 16);
    assert.ok(lit.inside > 150, `only ${lit.inside} pixels of the prompt are lit`);
    assert.equal(lit.outside, 0);
    assert.equal((await state(page)).frames, 0);
  });

  test('N keeps the game in the page and shows the title', async () => {
    await page.keyboard.press('n');
    const s = await waitFor(page, (s) => s.frames >= 5, 'title frames');
    assert.equal(s.playing, 0);
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    // The title picture covers the screen.
    const lit = litPixels(await canvasPixels(page), 0, 0, 640, 480);
    assert.ok(lit.inside > 20000, `the title lights only ${lit.inside} pixels`);
  });

  test('Enter starts a game: three lives and the score counting', async () => {
    await page.keyboard.press('Enter');
    const s = await waitFor(page, (s) => s.playing === 1 && s.score >= 10, 'a game');
    assert.equal(s.lives, 3);
    // The status line's SCORE at the top left is drawn.
    const lit = litPixels(await canvasPixels(page), 0, 0, 320, 40);
    assert.ok(lit.inside > 100, `the status line lights only ${lit.inside} pixels`);
  });

  test('a drawing context the browser takes away and gives back shows the game again', async () => {
    // As after a graphics reset: the game goes on meanwhile, and the context
    // comes back with no textures or buffers in it.
    await page.evaluate(() => {
      const gl = document.getElementById('canvas').getContext('webgl2');
      window.contextLoss = gl.getExtension('WEBGL_lose_context');
      window.contextLoss.loseContext();
    });
    const lost = (await state(page)).frames;
    await waitFor(page, (s) => s.frames >= lost + 10, 'frames while the context is away');
    assert.ok(await page.evaluate(() => document.getElementById('canvas')
      .getContext('webgl2').isContextLost()));
    await page.evaluate(() => window.contextLoss.restoreContext());
    const back = (await state(page)).frames;
    await waitFor(page, (s) => s.frames >= back + 10, 'frames after the context is back');
    const lit = litPixels(await canvasPixels(page), 0, 0, 320, 40);
    assert.ok(lit.inside > 100, `the status line lights only ${lit.inside} pixels`);
    assert.equal((await state(page)).playing, 1);
  });

  test('the arrows steer the ship and do not scroll the page', async () => {
    const start = await state(page);
    await holdUntil(page, 'ArrowLeft', (s) => s.shipX <= start.shipX - 40, 'the ship going left');
    const left = await state(page);
    await holdUntil(page, 'ArrowUp', (s) => s.shipY <= left.shipY - 40, 'the ship going up');
    const up = await state(page);
    await holdUntil(page, 'ArrowRight', (s) => s.shipX >= up.shipX + 40, 'the ship going right');
    const prevented = await page.evaluate(() => {
      const seen = [];
      const note = (event) => seen.push(event.defaultPrevented);
      window.addEventListener('keydown', note);
      for (const code of ['ArrowDown', 'Space']) {
        const key = code === 'Space' ? ' ' : code;
        window.dispatchEvent(new KeyboardEvent('keydown', { key, code, cancelable: true }));
        window.dispatchEvent(new KeyboardEvent('keyup', { key, code, cancelable: true }));
      }
      window.removeEventListener('keydown', note);
      return seen;
    });
    assert.deepEqual(prevented, [true, true]);
    assert.equal(await page.evaluate(() => window.scrollY), 0);
  });

  test('the space bar fires, and its sound reaches the audio graph', async () => {
    const shots = () => page.evaluate(() => window.sixshotTest.soundsStarted('data/ss.wav'));
    const before = await shots();
    const heard = (await state(page)).nonSilentSamples;
    await page.keyboard.down('Space');
    try {
      const end = Date.now() + 60000;
      while ((await shots()) < before + 2 && Date.now() < end) await page.waitForTimeout(50);
    } finally {
      await page.keyboard.up('Space');
    }
    assert.ok((await shots()) >= before + 2, 'the shoot sound was not started');
    await waitFor(page, (s) => s.nonSilentSamples > heard, 'sound from the audio node');
  });

  test('Escape ends the game: the frames and the sound stop and the page says so', async () => {
    await page.keyboard.press('Escape');
    const s = await waitFor(page, (s) => s.message !== null, 'the page message');
    assert.equal(s.message.kind, 'ended');
    assert.equal(s.message.text, 'The session has ended.');
    await page.waitForTimeout(500);
    const later = await state(page);
    assert.equal(later.frames, s.frames);
    assert.equal(await page.evaluate(() => window.Module.sixshotAudio), undefined);
    assert.equal(await page.textContent('#play-again'), 'Play again (Enter)');
  });

  test('Enter plays again: a new session at the prompt, with its sound', async () => {
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.message === null && s.frames === 0, 'a new prompt');
    assert.equal(await page.isHidden('#play-again'), true);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'the new session\'s title');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1 && s.lives === 3, 'a game of the new session');
    assert.notEqual(await page.evaluate(() => window.Module.sixshotAudio), undefined);
  });
});

test('the test hook answers every call from the moment it says it is ready', async () => {
  const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
  // From the page's first moment, the hook is asked as often as a script may run.
  await context.addInitScript(() => {
    window.hookFaults = [];
    window.hookReads = 0;
    const ask = () => {
      try {
        if (window.sixshotTest?.ready()) {
          window.sixshotTest.state();
          ++window.hookReads;
        }
      } catch (error) {
        window.hookFaults.push(String(error));
      }
      if (window.hookReads < 50) setTimeout(ask, 0);
    };
    ask();
  });
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    await page.waitForFunction(() => window.hookReads >= 50);
    assert.deepEqual(await page.evaluate(() => window.hookFaults), []);
  } finally {
    await context.close();
  }
});

test('Y asks for full screen and the game goes on', async () => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    await page.keyboard.press('y');
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1, 'a game');
    assert.equal(await page.evaluate(() => document.fullscreenElement?.id), 'canvas');
  } finally {
    await page.close();
  }
});

test('leaving the page lets go of every key, and pauses the game', async () => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    await page.keyboard.press('n');
    // Enter starts a game once the title reads the keys: pressed sooner, as on
    // a busy machine, it would be lost in the loading.
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    const start = await waitFor(page, (s) => s.playing === 1, 'a game');
    await page.keyboard.down('ArrowLeft');
    await waitFor(page, (s) => s.shipX < start.shipX, 'the ship going left');
    await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
    const paused = await waitFor(page, (s) => s.held === 1, 'the game paused');
    await page.waitForTimeout(300);
    assert.equal((await state(page)).frames, paused.frames);
    // P goes on, the arrow still down but let go of.
    await page.keyboard.press('p');
    const let_go = await waitFor(page, (s) => s.held === 0, 'the game going on');
    await waitFor(page, (s) => s.frames >= let_go.frames + 20, 'more frames');
    const later = await state(page);
    await page.keyboard.up('ArrowLeft');
    assert.ok(later.shipX >= let_go.shipX - 8, `the ship went on from ${let_go.shipX} to ${later.shipX}`);
  } finally {
    await page.close();
  }
});

test('a game controller starts and steers the game with the desktop mapping', async () => {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  await addTestPad(page);
  page.log = [];
  await page.goto(server.url);
  const press = (button, down) =>
    page.evaluate(([b, d]) => {
      window.testPad.buttons[b] = { pressed: d, touched: d, value: d ? 1 : 0 };
    }, [button, down]);
  try {
    await promptShown(page);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 2, 'title frames');
    await press(9, true);  // Start
    const start = await waitFor(page, (s) => s.playing === 1, 'a game started by Start');
    await press(9, false);
    await press(15, true);  // d-pad right
    await waitFor(page, (s) => s.shipX >= start.shipX + 40, 'the ship going right');
    await press(15, false);
    const right = await state(page);
    await page.evaluate(() => { window.testPad.axes[1] = -1; });  // left stick up
    await waitFor(page, (s) => s.shipY <= right.shipY - 40, 'the ship going up');
    await page.evaluate(() => { window.testPad.axes[1] = 0; });
    await press(8, true);  // Back
    const s = await waitFor(page, (s) => s.message !== null, 'the game ended by Back');
    assert.equal(s.message.kind, 'ended');
  } finally {
    await page.close();
  }
});

test('a missing picture shows its line on the page', async () => {
  // The package's list of files names gb.png otherwise: the file is not there.
  const broken = await serve(distDir, (name, bytes) =>
    name === 'sixshot.js'
      ? Buffer.from(bytes.toString('utf8').replace('"/data/gb.png"', '"/data/gone.png"'))
      : bytes);
  const page = await openPage(browser, broken.url);
  try {
    await promptShown(page);
    await page.keyboard.press('n');
    const s = await waitFor(page, (s) => s.message !== null, 'the page message');
    assert.equal(s.message.kind, 'error');
    assert.equal(s.message.text, 'sixshot: data/gb.png: cannot open (No such file or directory)');
    assert.equal(s.frames, 0);
    assert.ok(await page.isVisible('#message'));
  } finally {
    await page.close();
    await broken.close();
  }
});
