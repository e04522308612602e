// The page on a touch screen, in headless Chromium with touch and a mobile
// viewport: the prompt answered by a tap, the title started by one, the ship
// steered by a drag in each of eight directions, fire held and tapped, both at
// once with two fingers, the long press that quits and the short one that
// does not, a page that neither scrolls nor zooms, the layout on a phone held
// either way and turned mid-game, and a game played by touch that the native
// simulator replays to the page's own trace. A desktop-sized page without
// touch shows none of it.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  closeBoth, fingers, framesPass, middleOf, openOn, openPage, phone, promptShown, serveAndLaunch,
  state, waitFor,
} from './harness.mjs';
import { haveNative, nativeTrace, noNative, sameTrace } from './native_sim.mjs';

let server;
let browser;
// As a phone's browser: sound only once the player has touched the page.
before(async () => ({ server, browser } = await serveAndLaunch([], { userGestures: true })));
after(() => closeBoth({ server, browser }));

const control = (page, name) =>
  name === 'Steer' ? page.getByRole('application', { name }) : page.getByRole('button', { name, exact: true });
const shown = async (page, name) => (await control(page, name).count()) === 1 &&
  control(page, name).isVisible();
const shoots = (page) => page.evaluate(() => window.sixshotTest.soundsStarted('data/ss.wav'));
const audioState = (page) => page.evaluate(() => window.Module.sixshotAudio?.context.state);

// The ship may be lost while a busy machine drags a test out: a game that has
// ended is started again with a tap at (x, y), as a player would.
async function inGame(page, touch, x, y) {
  if ((await state(page)).playing === 1) return;
  await touch.tap(x, y);
  await waitFor(page, (s) => s.playing === 1, 'a game started again by a tap');
}

// Runs step (a stretch of play, whose waits give up once no game is played)
// in a game; if that game ended meanwhile, step runs again in a new one, up
// to three times. Returns what step returned.
async function inOneGame(page, touch, x, y, step) {
  for (let attempt = 1; ; ++attempt) {
    await inGame(page, touch, x, y);
    const result = await step();
    if ((await state(page)).playing === 1 || attempt === 3) return result;
  }
}

// The canvas's box and the picture in it: the game's 640x480 at 4:3.
async function pictureBox(page) {
  return page.evaluate(() => {
    const box = document.getElementById('canvas').getBoundingClientRect();
    return { x: box.x, y: box.y, width: box.width, height: box.height };
  });
}

describe('a phone held on its side', { concurrency: false }, () => {
  let page;
  let touch;
  before(async () => {
    const context = await browser.newContext({ ...phone(844, 390), acceptDownloads: true });
    page = await openOn(context, server.url);
    touch = await fingers(page);
    await promptShown(page);
    assert.equal(await page.evaluate(() => window.sixshotTest.traceTo('/game.trace')), 1);
  });
  after(async () => page?.context().close());

  test('the prompt offers Y and N, and tapping N answers it and starts the sound', async () => {
    assert.ok(await shown(page, 'Y'));
    assert.ok(await shown(page, 'N'));
    for (const name of ['Fire', 'Steer', 'Quit', 'Start']) assert.equal(await shown(page, name), false, name);
    assert.equal(await audioState(page), 'suspended');
    const n = await middleOf(control(page, 'N'));
    await touch.tap(n.x, n.y);
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
    assert.equal(await audioState(page), 'running');
    assert.equal(await page.evaluate(() => document.fullscreenElement), null);
    assert.equal(await shown(page, 'Y'), false);
    assert.ok(await shown(page, 'Start'));
    assert.ok(await shown(page, 'Quit'));
  });

  test('the picture keeps 4:3 in the middle, the fire button beside the play field', async () => {
    const pic = await pictureBox(page);
    assert.deepEqual([pic.height, pic.width, pic.y], [390, 520, 0]);
    assert.equal(pic.x, (844 - 520) / 2);
    await touch.tap(422, 195);
    await waitFor(page, (s) => s.playing === 1, 'a game started by a tap');
    assert.ok(await shown(page, 'Fire'));
    assert.ok(await shown(page, 'Steer'));
    assert.equal(await shown(page, 'Start'), false);
    const fire = await control(page, 'Fire').boundingBox();
    const fieldRight = pic.x + pic.width * (532 / 640);
    assert.ok(fire.x >= fieldRight && fire.x + fire.width <= 844, JSON.stringify(fire));
    const quit = await control(page, 'Quit').boundingBox();
    assert.ok(quit.x >= fieldRight && quit.width <= 48, JSON.stringify(quit));
  });

  test('a drag steers the ship in each of the eight directions', async () => {
    await inGame(page, touch, 422, 195);
    // Away from the field's edges first.
    await touch.down(1, 150, 250);
    await touch.move(1, 150, 200);
    await waitFor(page, (s) => s.shipY <= 260, 'the ship going up');
    await touch.up(1);
    const directions = [
      ['up', 0, -1], ['down', 0, 1], ['left', -1, 0], ['right', 1, 0],
      ['up and left', -1, -1], ['down and right', 1, 1], ['up and right', 1, -1], ['down and left', -1, 1],
    ];
    // At least 24 pixels along each axis the finger went, none along the others.
    const along = (moved, d) => (d === 0 ? moved === 0 : moved * d >= 24);
    for (const [name, dx, dy] of directions) {
      const { from, to, stopped, later } = await inOneGame(page, touch, 422, 195, async () => {
        await touch.down(1, 200, 200);
        const start = await state(page);
        await touch.move(1, 200 + 20 * dx, 200 + 20 * dy);
        await touch.move(1, 200 + 40 * dx, 200 + 40 * dy);
        const moved = (s) => along(s.shipX - start.shipX, dx) && along(s.shipY - start.shipY, dy);
        const end = await waitFor(page,
          (s) => moved(s) || s.frames >= start.frames + 120 || s.playing === 0, name);
        await touch.up(1);
        const still = await framesPass(page, 2);
        await framesPass(page, 3);
        return { from: start, to: end, stopped: still, later: await state(page) };
      });
      assert.ok(along(to.shipX - from.shipX, dx) && along(to.shipY - from.shipY, dy),
        `${name}: the ship went from (${from.shipX}, ${from.shipY}) to (${to.shipX}, ${to.shipY})`);
      assert.deepEqual([later.shipX, later.shipY], [stopped.shipX, stopped.shipY], `${name}: lifted`);
    }
  });

  test('holding fire shoots a volley every 16 frames, and tapping shoots more often', async () => {
    await inGame(page, touch, 422, 195);
    const fire = await middleOf(control(page, 'Fire'));
    const [heldVolleys, heldFrames] = await inOneGame(page, touch, 422, 195, async () => {
      const before = await shoots(page);
      await touch.down(2, fire.x, fire.y);
      const held = await state(page);
      const heldTo = await framesPass(page, 64);
      await touch.up(2);
      const volleys = (await shoots(page)) - before;
      await framesPass(page, 2);
      return [volleys, heldTo.frames - held.frames];
    });
    assert.ok(heldVolleys >= 1 && heldVolleys <= Math.ceil(heldFrames / 16) + 1,
      `${heldVolleys} volleys in ${heldFrames} frames held`);

    // Each tap is a new press. A tap's length in game frames must be known,
    // which the test's round trips to the browser cannot promise on a busy
    // machine, so these taps come from the page itself, a finger down for two
    // frames and up for two, timed by the game's own frame count.
    const taps = 8;
    const tapInPage = (count) => page.evaluate((n) => new Promise((resolve) => {
      const button = document.querySelector('button[aria-label="Fire"]');
      const box = button.getBoundingClientRect();
      const send = (type) => button.dispatchEvent(new PointerEvent(type, {
        pointerId: 50, pointerType: 'touch', isPrimary: true, bubbles: true, cancelable: true,
        clientX: box.x + box.width / 2, clientY: box.y + box.height / 2,
      }));
      const frames = () => window.sixshotTest.state().frames;
      const first = frames();
      let mark = first;
      let sent = 0;
      const tick = () => {
        if (frames() >= mark + 2) {
          send(sent % 2 === 0 ? 'pointerdown' : 'pointerup');
          ++sent;
          mark = frames();
        }
        if (sent < 2 * n) requestAnimationFrame(tick);
        else resolve(frames() - first);
      };
      tick();
    }), count);
    const [tapVolleys, tapFrames] = await inOneGame(page, touch, 422, 195, async () => {
      const before = await shoots(page);
      const frames = await tapInPage(taps);
      await framesPass(page, 2);
      return [(await shoots(page)) - before, frames];
    });
    assert.equal(tapVolleys, taps);
    assert.ok(tapVolleys / tapFrames > heldVolleys / heldFrames,
      `tapping: ${tapVolleys} in ${tapFrames} frames; holding: ${heldVolleys} in ${heldFrames}`);
  });

  test('one finger steers while another fires', async () => {
    await inGame(page, touch, 422, 195);
    const fire = await middleOf(control(page, 'Fire'));
    const { from, to, volleys } = await inOneGame(page, touch, 422, 195, async () => {
      const start = await state(page);
      const before = await shoots(page);
      await touch.down(1, 200, 200);
      await touch.down(2, fire.x, fire.y);
      await touch.move(1, 160, 200);
      const end = await waitFor(page, (s) => s.shipX <= start.shipX - 24 || s.playing === 0,
        'the ship going left');
      await touch.up(2);
      await touch.up(1);
      return { from: start, to: end, volleys: (await shoots(page)) - before };
    });
    assert.ok(to.shipX <= from.shipX - 24, `the ship went from ${from.shipX} to ${to.shipX}`);
    assert.equal(to.shipY, from.shipY);
    assert.ok(volleys > 0, 'no volley while steering');
  });

  test('nothing scrolls, zooms or selects under drags, double taps and pinches', async () => {
    await inGame(page, touch, 422, 195);
    await touch.tap(422, 100);
    await touch.tap(422, 100);
    await touch.down(1, 600, 200);
    await touch.move(1, 600, 50);
    await touch.move(1, 300, 50);
    await touch.up(1);
    // Two fingers spread apart over the picture: a page that allows it zooms in.
    await touch.down(4, 560, 200);
    await touch.down(5, 600, 200);
    for (let i = 1; i <= 8; ++i) {
      await touch.move(4, 560 - 15 * i, 200 - 5 * i);
      await touch.move(5, 600 + 15 * i, 200 + 5 * i);
    }
    await touch.up(4);
    await touch.up(5);
    await touch.down(1, 100, 100);
    await page.waitForTimeout(800);
    await touch.up(1);
    const view = await page.evaluate(() => ({
      scale: window.visualViewport.scale, x: window.scrollX, y: window.scrollY,
      offsetX: window.visualViewport.offsetLeft, offsetY: window.visualViewport.offsetTop,
      selected: String(window.getSelection()),
    }));
    assert.deepEqual(view, { scale: 1, x: 0, y: 0, offsetX: 0, offsetY: 0, selected: '' });
  });

  test('a key sends the controls away and the next touch brings them back', async () => {
    await inGame(page, touch, 422, 195);
    await page.keyboard.press('Shift');
    assert.equal(await shown(page, 'Fire'), false);
    await touch.tap(422, 40);
    assert.ok(await shown(page, 'Fire'));
  });

  test('a short press on Quit does nothing; a long one ends the game', async () => {
    await inGame(page, touch, 422, 195);
    const quit = await middleOf(control(page, 'Quit'));
    await touch.down(3, quit.x, quit.y);
    await page.waitForTimeout(150);
    await touch.up(3);
    await framesPass(page, 60);
    assert.equal((await state(page)).message, null);
    await touch.down(3, quit.x, quit.y);
    const ended = await waitFor(page, (s) => s.message !== null, 'the game ended by a long press');
    await touch.up(3);
    assert.equal(ended.message.kind, 'ended');
    for (const name of ['Fire', 'Steer', 'Quit']) assert.equal(await shown(page, name), false, name);
  });

  test('the game played by touch is offered as a recording that replays to its trace', async (t) => {
    const link = await middleOf(page.locator('#download'));
    const [download] = await Promise.all([page.waitForEvent('download'), touch.tap(link.x, link.y)]);
    const recording = fs.readFileSync(await download.path());
    const trace = await page.evaluate(() => window.sixshotTest.readText('/game.trace'));
    assert.equal(trace.split('\n').length - 1, (await state(page)).frames);
    if (!haveNative) return t.skip(noNative);
    const run = nativeTrace('touch.rec', recording);
    assert.equal(run.status, 0, run.error);
    sameTrace(run.out, trace, 'the simulator on the touch recording');
  });

  test('a tap on Play again brings a new session to the prompt', async () => {
    const again = await middleOf(page.getByRole('button', { name: 'Play again', exact: true }));
    await touch.tap(again.x, again.y);
    await waitFor(page, (s) => s.message === null && s.frames === 0, 'a new prompt');
    const no = await middleOf(control(page, 'N'));
    await touch.tap(no.x, no.y);
    await waitFor(page, (s) => s.frames >= 10, 'the new session\'s title');
  });
});

describe('a phone held upright, then turned', { concurrency: false }, () => {
  let page;
  let touch;
  before(async () => {
    const context = await browser.newContext(phone(390, 844));
    // The Screen Wake Lock as the page sees it, to know when it holds the screen on.
    await context.addInitScript(() => {
      window.wakeLocks = [];
      Object.defineProperty(navigator, 'wakeLock', {
        value: {
          request: async (type) => {
            const lock = new EventTarget();
            lock.type = type;
            lock.released = false;
            lock.release = async () => { lock.released = true; };
            window.wakeLocks.push(lock);
            return lock;
          },
        },
      });
    });
    page = await openOn(context, server.url);
    touch = await fingers(page);
    await promptShown(page);
  });
  after(async () => page?.context().close());
  const locks = () => page.evaluate(() => window.wakeLocks.map((lock) => lock.released));

  test('the picture is at the top at 4:3 and the answers below it; Y asks for full screen', async () => {
    const pic = await pictureBox(page);
    assert.deepEqual([pic.x, pic.y, pic.width, pic.height], [0, 0, 390, 292.5]);
    for (const name of ['Y', 'N']) {
      const box = await control(page, name).boundingBox();
      assert.ok(box.y >= pic.height && box.y + box.height <= 844, `${name} ${JSON.stringify(box)}`);
    }
    const y = await middleOf(control(page, 'Y'));
    await touch.tap(y.x, y.y);
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
    // The whole page, so that the controls show in full screen too.
    assert.equal(await page.evaluate(() => document.fullscreenElement === document.documentElement), true);
    assert.deepEqual(await locks(), []);
  });

  test('in a game the stick and fire are below the picture, and the screen is kept on', async () => {
    await touch.tap(195, 146);
    const start = await waitFor(page, (s) => s.playing === 1, 'a game');
    const pic = await pictureBox(page);
    for (const name of ['Fire', 'Steer', 'Quit']) {
      const box = await control(page, name).boundingBox();
      assert.ok(box.y >= pic.y + pic.height - 0.5 && box.y + box.height <= 844.5, `${name} ${JSON.stringify(box)}`);
    }
    await touch.down(1, 100, 600);
    await touch.move(1, 100, 550);
    await waitFor(page, (s) => s.shipY <= start.shipY - 24, 'the ship going up');
    await touch.up(1);
    assert.deepEqual(await locks(), [false]);
  });

  test('turned on its side mid-game, the game runs on and fits the screen again', async () => {
    await inGame(page, touch, 195, 146);
    await page.setViewportSize({ width: 844, height: 390 });
    const turned = await framesPass(page, 10);
    const pic = await pictureBox(page);
    assert.deepEqual([pic.x, pic.y, pic.width, pic.height], [162, 0, 520, 390]);
    // The canvas's own pixels follow its new size.
    assert.deepEqual(await page.evaluate(() => {
      const canvas = document.getElementById('canvas');
      return [canvas.width, canvas.height];
    }), [520, 390]);
    const fire = await control(page, 'Fire').boundingBox();
    assert.ok(fire.x >= pic.x + pic.width * (532 / 640), JSON.stringify(fire));
    await touch.down(1, 200, 200);
    await touch.move(1, 160, 200);
    await waitFor(page, (s) => s.shipX <= turned.shipX - 24, 'the ship going left');
    await touch.up(1);
    assert.equal((await state(page)).playing, 1);
  });

  test('the end of the game lets the screen go dark again', async () => {
    const quit = await middleOf(control(page, 'Quit'));
    await touch.down(3, quit.x, quit.y);
    await waitFor(page, (s) => s.message !== null, 'the game ended by a long press');
    await touch.up(3);
    // Every lock asked for is let go (one more for each game started again).
    const released = await locks();
    assert.ok(released.length >= 1 && released.every((r) => r), JSON.stringify(released));
  });
});

test('a desktop-sized page without touch shows no touch controls', async () => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    assert.equal(await page.locator('#touch').isVisible(), false);
    for (const name of ['Y', 'N']) assert.equal(await shown(page, name), false, name);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 2, 'title frames');
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1, 'a game');
    for (const name of ['Fire', 'Steer', 'Quit']) assert.equal(await shown(page, name), false, name);
    const pic = await pictureBox(page);
    assert.deepEqual([pic.x, pic.y, pic.width, pic.height], [0, 0, 640, 480]);
  } finally {
    await page.close();
  }
});
