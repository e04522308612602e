// The page's own lines and buttons never cover the text the game draws, nor
// each other, at every size the browser tests use: a computer's window at the
// game's own size, wide and near 16:10, and a phone on its side and upright,
// by keys and by touch. The prompt (with a table of runs and a recording
// opened), a recording watched at its title and in its game, a session at its
// title and in a game, and the end of a session each have their own texts.
// The line under the picture speaks of the input in use, and every control is
// drawn, never a font's character.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  closeBoth, fingers, middleOf, openOn, phone, promptShown, serveAndLaunch, state, waitFor,
} from './harness.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

// The game's texts in its 640x480 picture, with their outlines: [left, top,
// right, bottom).
const statusLines = [[143, 0, 259, 52], [428, 0, 504, 52], [143, 436, 219, 480]];
const texts = {
  prompt: [[9, 9, 121, 25]],
  game: statusLines,
  // The title's name, motto, PRESS ENTER and keys, besides the status lines.
  watchedTitle: [...statusLines, [0, 70, 584, 170], [200, 182, 440, 210], [184, 330, 458, 374],
    [64, 386, 578, 424]],
};
// A session's own title has the program's line on how to reach the options
// under them (a recording watched has no options to reach).
texts.title = [...texts.watchedTitle, [262, 434, 514, 454]];

// A run with a game, for the table (only its end lines are read to rank it).
const keptRun = '# sixshot recording: COUNT KEYS [/ PRESSES] per line\n30 -\n1 - / E\n100 -\n' +
  '#game 31 131 100 1\n#end sixshot 1.0 frames 131 games 1 state 0123456789abcdef\n';
// Its title for 400 frames, then a game with fire held.
const watched = '# sixshot recording: COUNT KEYS [/ PRESSES] per line\n400 -\n1 - / E\n2000 F\n';

async function seedTable(page) {
  await page.evaluate((text) => new Promise((resolve, reject) => {
    const open = indexedDB.open('sixshot', 1);
    open.onupgradeneeded = () => open.result.createObjectStore('runs');
    open.onsuccess = () => {
      const transaction = open.result.transaction('runs', 'readwrite');
      transaction.objectStore('runs').put(text, '20250101-120000.rec');
      transaction.oncomplete = () => {
        open.result.close();
        resolve();
      };
      transaction.onerror = () => reject(transaction.error);
    };
    open.onerror = () => reject(open.error);
  }), keptRun);
}

// Every line and button of the page that shows, with its box: the dock's,
// the table's (closed), the playback bar's and the touch controls' (not the
// wide areas a finger lands anywhere in).
const shownParts = (page) => page.evaluate(() => {
  const selectors = ['#dock p', '#dock button', '#dock label', '#watch-status', '#runs-toggle',
    '#runs.beside #runs-body', '#touch button:not(#touch-start)', '#touch-start span'];
  const parts = [];
  for (const element of document.querySelectorAll(selectors.join(','))) {
    const box = element.getBoundingClientRect();
    const style = getComputedStyle(element);
    if (box.width === 0 || box.height === 0 || style.visibility === 'hidden') continue;
    const name = element.id || element.getAttribute('aria-label') || element.textContent.trim().slice(0, 30);
    parts.push({ name, left: box.left, top: box.top, right: box.right, bottom: box.bottom, element: parts.length });
    element.dataset.checked = String(parts.length - 1);
  }
  // Which parts hold others (a label holds its input, the bar its buttons).
  for (const part of parts) {
    const element = document.querySelector(`[data-checked="${part.element}"]`);
    part.inside = parts.filter((other) => other !== part &&
      document.querySelector(`[data-checked="${other.element}"]`).contains(element)).map((o) => o.name);
  }
  return parts;
});

const pictureBox = (page) => page.evaluate(() => window.sixshotLayout.picture());

const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

// Nothing shown covers the game's texts of `picture`, nor another part.
async function nothingCovered(page, picture, where) {
  const pic = await pictureBox(page);
  const scale = pic.width / 640;
  const gameTexts = texts[picture].map(([l, t, r, b]) => ({
    left: pic.left + l * scale, top: pic.top + t * scale, right: pic.left + r * scale,
    bottom: pic.top + b * scale,
  }));
  const parts = await shownParts(page);
  assert.ok(parts.length > 0, `${where}: nothing of the page shows`);
  for (const part of parts) {
    gameTexts.forEach((text, i) => assert.ok(!overlap(part, text),
      `${where}: ${part.name} ${JSON.stringify(part)} covers the ${picture}'s text ${texts[picture][i]}`));
    for (const other of parts) {
      if (other === part || other.inside.includes(part.name) || part.inside.includes(other.name)) continue;
      assert.ok(!overlap(part, other), `${where}: ${part.name} covers ${other.name}`);
    }
  }
  return parts;
}

// Each size: a phone's on touch, a computer's by keys.
const sizes = [
  ['a window at the game\'s size', { viewport: { width: 640, height: 480 } }],
  ['a wide window', { viewport: { width: 1280, height: 720 } }],
  ['a 16:10 window', { viewport: { width: 1280, height: 800 } }],
  ['a phone on its side', phone(844, 390)],
  ['a phone upright', phone(390, 844)],
];

for (const [name, options] of sizes) {
  test(`${name}: the page covers none of the game's texts, and speaks of the input in use`, async () => {
    const context = await browser.newContext(options);
    const page = await openOn(context, server.url);
    const touch = options.hasTouch ? await fingers(page) : null;
    // A tap on a named control, or its key.
    const answer = async (control, key) => {
      if (!touch) return page.keyboard.press(key);
      const at = await middleOf(page.getByRole('button', { name: control, exact: true }));
      return touch.tap(at.x, at.y);
    };
    const start = async () => {
      if (!touch) return page.keyboard.press('Enter');
      const pic = await pictureBox(page);
      return touch.tap(pic.left + pic.width / 2, pic.top + pic.height / 2);
    };
    try {
      await promptShown(page);
      await seedTable(page);
      await page.reload();
      await promptShown(page);
      await page.waitForSelector('#runs:not([hidden])');
      await nothingCovered(page, 'prompt', 'the prompt');

      // A recording opened: the line says how to answer and stop, in the
      // words of the input in use.
      await page.setInputFiles('#open-recording',
        { name: 'watched.rec', mimeType: 'text/plain', buffer: Buffer.from(watched) });
      await page.waitForSelector('#playback:not([hidden])');
      const line = await page.textContent('#playback');
      if (touch) {
        assert.match(line, /^Playing back watched\.rec: tap Y or N; hold ✕ to stop it\.$/);
      } else {
        assert.match(line, /^Playing back watched\.rec: answer Y or N; Escape stops it\.$/);
      }
      await nothingCovered(page, 'prompt', 'the prompt with a recording opened');
      await answer('N', 'n');
      await waitFor(page, (s) => s.frames >= 30, 'the recording\'s title');
      await page.click('#watch-pause');
      await nothingCovered(page, 'watchedTitle', 'a recording watched at its title');
      await page.click('#watch button[data-control="8"]');
      await page.click('#watch-pause');
      await waitFor(page, (s) => s.playing === 1, 'the recording\'s game');
      await nothingCovered(page, 'game', 'a recording watched in its game');
      await page.click('#watch-stop');
      await waitFor(page, (s) => s.message !== null, 'the playback stopped');
      await nothingCovered(page, 'game', 'a playback stopped');

      // A session of its own: at its title, in a game, and ended at its title.
      await page.click('#play-again');
      await promptShown(page);
      await answer('N', 'n');
      await waitFor(page, (s) => s.frames >= 10, 'the title');
      await page.waitForSelector('#download:not([hidden])');
      await nothingCovered(page, 'title', 'a session at its title');
      await start();
      await waitFor(page, (s) => s.playing === 1 && s.score >= 5, 'a game');
      await nothingCovered(page, 'game', 'a game');
      if (touch) {
        const quit = await middleOf(page.getByRole('button', { name: 'Quit', exact: true }));
        await touch.down(3, quit.x, quit.y);
        await waitFor(page, (s) => s.message !== null, 'the end of the session');
        await touch.up(3);
      } else {
        await page.keyboard.press('Escape');
        await waitFor(page, (s) => s.message !== null, 'the end of the session');
      }
      const parts = await nothingCovered(page, 'game', 'the end of a session');
      const again = parts.find((part) => part.name === 'play-again');
      assert.ok(again, 'no Play again');
      assert.equal(await page.textContent('#play-again'), touch ? 'Play again' : 'Play again (Enter)');

      // Every control is drawn: no character a font may lack (each shown
      // button's text is plain ASCII, its pictures are SVG).
      const glyphs = await page.evaluate(() => [...document.querySelectorAll('button')]
        .map((b) => [b.id || b.getAttribute('aria-label'), b.textContent.replace(/\s+/g, ' ').trim()])
        .filter(([, text]) => /[^\x20-\x7e…]/.test(text)));
      assert.deepEqual(glyphs, []);
      assert.ok(await page.locator('#watch-pause svg').count() === 1);
    } finally {
      await context.close();
    }
  });
}

test('a pace chosen while paused shows at once, and the buttons are pictures', async () => {
  const context = await browser.newContext({ viewport: { width: 1280, height: 720 } });
  const page = await openOn(context, server.url);
  try {
    await promptShown(page);
    await page.setInputFiles('#open-recording',
      { name: 'watched.rec', mimeType: 'text/plain', buffer: Buffer.from(watched) });
    await page.waitForSelector('#playback:not([hidden])');
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'frames watched');
    await page.keyboard.press('p');
    await page.waitForFunction(() => /^paused 1x {2}frame/.test(document.getElementById('watch-status').textContent));
    const paused = (await state(page)).frames;
    const on = () => page.evaluate(() =>
      [...document.querySelectorAll('#watch button.on')].map((b) => b.textContent.trim()));
    for (const [how, pace] of [['key', '8'], ['button', '2'], ['key', '4']]) {
      if (how === 'key') await page.keyboard.press(pace);
      else await page.click(`#watch button[data-control="${pace}"]`);
      await page.waitForFunction((p) => document.getElementById('watch-status').textContent
        .startsWith(`paused ${p}x  frame`), pace, { timeout: 5000 });
      assert.deepEqual(await on(), [`${pace}x`], `${pace}x by ${how}`);
    }
    assert.equal((await state(page)).frames, paused, 'frames ran while paused');
    for (const id of ['watch-pause', 'watch-stop']) {
      assert.equal(await page.locator(`#${id} svg`).count(), 1, id);
    }
  } finally {
    await context.close();
  }
});
