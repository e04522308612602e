// The options screen, pause and the player's settings in the page: the
// options opened by touch on a phone and by keys, a volume changed and kept in
// the browser's storage across a reload, fire moved to another key, the
// settings exported as a file and imported back (bad lines warned of), a bad
// stored text that costs warnings and defaults but never the game, and pause
// by key, by touch and by leaving the page, which runs no frame: a game paused
// twice gives a recording the native simulator replays to the page's trace.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  closeBoth, fingers, middleOf, openOn, openPage, phone, promptShown, serveAndLaunch, state,
  waitFor,
} from './harness.mjs';
import { haveNative, nativeTrace, noNative, sameTrace } from './native_sim.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

const stored = (page) => page.evaluate(() => localStorage.getItem('sixshot-settings'));
const inForce = (page) => page.evaluate(() => window.Module.ccall('sixshot_settings_text', 'string', [], []));
const shots = (page) => page.evaluate(() => window.sixshotTest.soundsStarted('data/ss.wav'));
const button = (page, name) => page.getByRole('button', { name, exact: true });
// Frames do not move while nothing runs: a while of the page's own time.
const still = async (page, what) => {
  const before = (await state(page)).frames;
  await page.waitForTimeout(400);
  assert.equal((await state(page)).frames, before, `a frame ran while ${what}`);
};

// Waits for a line of the console that matches pattern.
async function logged(page, pattern, what) {
  const end = Date.now() + 10000;
  while (!page.log.some((line) => pattern.test(line))) {
    if (Date.now() > end) assert.fail(`${what}: no line ${pattern} on the console:\n${page.log.join('\n')}`);
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
}

// The options screen's rows (in the game's 640x480 picture): the top of the
// first, each 20 high, in this order in the page (no full-screen item).
const rows = {
  music: 0, effects: 1, fireKey: 6, back: 16,
};
const rowY = (row) => 50 + 20 * row + 10;
// The pause panel's two boxes.
const goOn = { x: 248, y: 264 };
const pauseOptions = { x: 392, y: 264 };

// A point of the game's picture on the page.
async function onPage(page, x, y) {
  const pic = await page.evaluate(() => window.sixshotLayout.picture());
  return { x: pic.left + (x * pic.width) / 640, y: pic.top + (y * pic.height) / 480 };
}

describe('by touch on a phone held on its side', { concurrency: false }, () => {
  let context;
  let page;
  let touch;
  const tapPicture = async (x, y) => {
    const at = await onPage(page, x, y);
    await touch.tap(at.x, at.y);
  };
  const tapButton = async (name) => {
    const at = await middleOf(button(page, name));
    await touch.tap(at.x, at.y);
  };
  before(async () => {
    context = await browser.newContext(phone(844, 390));
    page = await openOn(context, server.url);
    touch = await fingers(page);
    await promptShown(page);
    await tapButton('N');
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
  });
  after(async () => context?.close());

  test('the title\'s Options button opens the screen, whose items work by tap', async () => {
    assert.ok(await button(page, 'Options').isVisible());
    assert.equal(await button(page, 'Pause').isVisible(), false);
    await tapButton('Options');
    const opened = await waitFor(page, (s) => s.held === 2, 'the options screen');
    // The touch controls step aside; the page offers the settings as a file.
    assert.equal(await button(page, 'Options').isVisible(), false);
    assert.ok(await button(page, 'Export settings').isVisible());
    // The music's value: its left half turns it down, its right half up.
    await tapPicture(400, rowY(rows.music));
    await tapPicture(400, rowY(rows.music));
    await tapPicture(600, rowY(rows.music));
    await page.waitForFunction(() => /\nmusic-volume = 9\n/.test(localStorage.getItem('sixshot-settings') ?? ''));
    await still(page, 'on the options screen');
    assert.equal((await state(page)).frames, opened.frames);
    await tapPicture(100, rowY(rows.back));
    await waitFor(page, (s) => s.held === 0, 'the options screen closed');
    assert.equal(await button(page, 'Export settings').isVisible(), false);
    assert.ok(await button(page, 'Options').isVisible());
  });

  test('the change is kept across a reload', async () => {
    await page.reload();
    await promptShown(page);
    assert.match(await inForce(page), /\nmusic-volume = 9\n/);
    await tapButton('N');
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
  });

  test('the Pause button pauses a game, and a tap on the picture goes on', async () => {
    const pic = await page.evaluate(() => window.sixshotLayout.picture());
    await touch.tap(pic.left + pic.width / 2, pic.top + pic.height / 2);
    await waitFor(page, (s) => s.playing === 1, 'a game started by a tap');
    assert.ok(await button(page, 'Pause').isVisible());
    await tapButton('Pause');
    await waitFor(page, (s) => s.held === 1, 'the game paused');
    assert.equal(await button(page, 'Fire').isVisible(), false);
    await still(page, 'paused');
    // From the pause to the options and back to the pause, then on.
    await tapPicture(pauseOptions.x, pauseOptions.y);
    await waitFor(page, (s) => s.held === 2, 'the options from the pause');
    await tapPicture(100, rowY(rows.back));
    await waitFor(page, (s) => s.held === 1, 'the pause again');
    await tapPicture(goOn.x, goOn.y);
    const on = await waitFor(page, (s) => s.held === 0, 'the game going on');
    await waitFor(page, (s) => s.frames >= on.frames + 10, 'frames again');
    assert.ok(await button(page, 'Fire').isVisible());
  });
});

describe('by keys', { concurrency: false }, () => {
  let page;
  before(async () => {
    page = await openPage(browser, server.url);
    await promptShown(page);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
  });
  after(async () => page?.close());

  test('O opens the options, a volume changes, and fire moves to another key', async () => {
    await page.keyboard.press('o');
    await waitFor(page, (s) => s.held === 2, 'the options screen');
    await page.keyboard.press('ArrowDown');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('ArrowLeft');
    await page.waitForFunction(() => /\neffects-volume = 8\n/.test(localStorage.getItem('sixshot-settings') ?? ''));
    // Fire: chosen, then the key pressed (a frame later).
    for (let i = rows.effects; i < rows.fireKey; ++i) await page.keyboard.press('ArrowDown');
    await page.keyboard.press('Enter');
    await page.waitForTimeout(200);
    await page.keyboard.press('z');
    await page.waitForFunction(() => /\nkey\.fire = Z\n/.test(localStorage.getItem('sixshot-settings') ?? ''));
    await page.keyboard.press('Escape');
    await waitFor(page, (s) => s.held === 0, 'the options screen closed');

    // The space bar fires no more; Z does.
    await page.keyboard.press('Enter');
    await waitFor(page, (s) => s.playing === 1, 'a game');
    const before = await shots(page);
    await page.keyboard.down('Space');
    await page.waitForTimeout(500);
    await page.keyboard.up('Space');
    assert.equal(await shots(page), before, 'the space bar fired');
    await page.keyboard.down('z');
    await page.waitForFunction((n) => window.sixshotTest.soundsStarted('data/ss.wav') > n, before);
    await page.keyboard.up('z');
  });

  test('the settings exported and imported back, bad lines warned of', async () => {
    await page.keyboard.press('p');
    await waitFor(page, (s) => s.held === 1, 'paused');
    await page.keyboard.press('o');
    await waitFor(page, (s) => s.held === 2, 'the options from the pause');
    const [download] = await Promise.all([
      page.waitForEvent('download'), button(page, 'Export settings').click()]);
    assert.equal(download.suggestedFilename(), 'settings.conf');
    const exported = fs.readFileSync(await download.path(), 'utf8');
    assert.equal(exported, await inForce(page));
    assert.match(exported, /^sixshot-settings = 1\n/);
    assert.match(exported, /\neffects-volume = 8\n/);
    assert.match(exported, /\nkey\.fire = Z\n/);

    const changed = exported.replace('effects-volume = 8', 'effects-volume = 3')
      .replace('key.fire = Z', 'key.fire = Left Shift')
      .replace(/\nbackdrop = \d+\n/, '\nbackdrop = 400\n') + 'a-later-setting = 7\n';
    await page.setInputFiles('#import-settings',
      { name: 'changed.conf', mimeType: 'text/plain', buffer: Buffer.from(changed) });
    await page.waitForSelector('#note:not([hidden])');
    assert.match(await page.textContent('#note'), /^Settings imported from changed\.conf, with 2 warnings/);
    await logged(page, /changed\.conf:\d+: backdrop: "400"/, 'the import');
    const now = await inForce(page);
    assert.equal(now, changed.replace('backdrop = 400', 'backdrop = 100'));
    assert.equal(await stored(page), now);

    // Not settings at all: refused whole.
    await page.setInputFiles('#import-settings',
      { name: 'picture.png', mimeType: 'image/png', buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 1, 2]) });
    await page.waitForFunction(() => /picture\.png: not a settings file/.test(document.getElementById('note').textContent));
    assert.equal(await inForce(page), now);
    await page.keyboard.press('Escape');
    await waitFor(page, (s) => s.held === 1, 'back to the pause');
    await page.keyboard.press('p');
    await waitFor(page, (s) => s.held === 0, 'the game going on');
  });
});

test('a bad stored text gives its settings\' defaults with a warning, and the page plays', async () => {
  const cases = [
    ['a bad value', 'sixshot-settings = 1\nmusic-volume = 11\neffects-volume = 4\n',
      /stored settings:2: music-volume: "11"/, /\nmusic-volume = 10\neffects-volume = 4\n/],
    ['a text too long', 'x'.repeat(70 * 1024), /stored settings: longer than 64 KiB/,
      /\nmusic-volume = 10\neffects-volume = 10\n/],
  ];
  for (const [name, text, warning, settings] of cases) {
    const context = await browser.newContext({ viewport: { width: 640, height: 480 } });
    await context.addInitScript((t) => {
      if (!sessionStorage.getItem('seeded')) {
        localStorage.setItem('sixshot-settings', t);
        sessionStorage.setItem('seeded', '1');
      }
    }, text);
    try {
      const page = await openOn(context, server.url);
      await promptShown(page);
      await logged(page, warning, name);
      assert.match(await inForce(page), settings, name);
      await page.keyboard.press('n');
      await waitFor(page, (s) => s.frames >= 10, `${name}: title frames`);
    } finally {
      await context.close();
    }
  }
});

test('a game paused by key twice and by leaving the page replays to its trace', async (t) => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    assert.equal(await page.evaluate(() => window.sixshotTest.traceTo('/game.trace')), 1);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    const start = await waitFor(page, (s) => s.playing === 1, 'a game');
    await page.keyboard.down('ArrowRight');
    for (const pause of ['key', 'key', 'leaving']) {
      const before = (await state(page)).frames;
      await waitFor(page, (s) => s.frames >= before + 30, 'frames before the pause');
      if (pause === 'key') await page.keyboard.press('p');
      else await page.evaluate(() => window.dispatchEvent(new FocusEvent('blur')));
      await waitFor(page, (s) => s.held === 1, `paused by ${pause}`);
      await still(page, `paused by ${pause}`);
      await page.keyboard.press('p');
      await waitFor(page, (s) => s.held === 0, 'going on');
    }
    await page.keyboard.up('ArrowRight');
    await page.keyboard.down('Space');
    const more = (await state(page)).frames;
    await waitFor(page, (s) => s.frames >= more + 40, 'frames with fire held');
    await page.keyboard.up('Space');
    await page.keyboard.press('Escape');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the game');
    assert.ok(ended.frames > start.frames);
    const trace = await page.evaluate(() => window.sixshotTest.readText('/game.trace'));
    assert.equal(trace.split('\n').length - 1, ended.frames);
    const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
    const recording = fs.readFileSync(await download.path());

    if (!haveNative) return t.skip(noNative);
    const replayed = nativeTrace('paused.rec', recording);
    assert.equal(replayed.status, 0, replayed.error);
    sameTrace(replayed.out, trace, 'the simulator on the paused game\'s recording');
  } finally {
    await page.close();
  }
});
