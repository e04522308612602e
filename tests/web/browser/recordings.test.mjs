// Recordings in the page, against the native simulator: a game played with
// taps and held keys is offered as a file that `sixshot-sim --script` replays
// to the page's own state trace, byte for byte (and so is the part offered in
// the middle of the game); a recording opened on the page plays back to the
// simulator's trace whatever keys are pressed meanwhile; a bad one shows the
// desktop's line. The page writes the trace the desktop's --trace writes into
// its in-memory files when the test hook asks.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import fs from 'node:fs';
import {
  addTestPad, closeBoth, holdUntil, openPage, promptShown, serveAndLaunch, state, waitFor,
} from './harness.mjs';
import { haveNative, nativeTrace, noNative, sameTrace } from './native_sim.mjs';

let server;
let browser;
before(async () => ({ server, browser } = await serveAndLaunch()));
after(() => closeBoth({ server, browser }));

async function takeDownload(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  return { name: download.suggestedFilename(), bytes: fs.readFileSync(await download.path()) };
}

const pageTrace = (page) => page.evaluate(() => window.sixshotTest.readText('/game.trace'));

test('a game played in the page is offered as a recording that replays to its trace', async (t) => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    assert.equal(await page.isVisible('#download'), false);
    assert.equal(await page.evaluate(() => window.sixshotTest.traceTo('/game.trace')), 1);
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'title frames');
    await page.keyboard.press('Enter');
    const start = await waitFor(page, (s) => s.playing === 1, 'a game');
    // Taps of fire, each down and up again at once, often within one frame.
    for (let i = 0; i < 6; ++i) {
      await page.keyboard.press('Space');
      await page.waitForTimeout(40);
    }
    await holdUntil(page, 'ArrowLeft', (s) => s.shipX <= start.shipX - 40, 'the ship going left');
    // Offered in the middle of the game: every frame so far.
    const framesBefore = (await state(page)).frames;
    const middle = await takeDownload(page);
    const framesThen = (await state(page)).frames;
    await page.keyboard.down('Space');
    await holdUntil(page, 'ArrowUp', (s) => s.frames >= framesThen + 90, 'frames with fire held');
    await page.keyboard.up('Space');
    await page.keyboard.press('Escape');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the game');
    assert.equal(ended.message.kind, 'ended');
    assert.ok(await page.isVisible('#download'));
    const whole = await takeDownload(page);
    assert.match(whole.name, /^sixshot-\d{8}-\d{6}\.rec$/);
    assert.match(whole.bytes.toString(), /^# sixshot recording: /);
    const trace = await pageTrace(page);
    assert.equal(trace.split('\n').length - 1, ended.frames);

    if (!haveNative) return t.skip(noNative);
    const replayed = nativeTrace(whole.name, whole.bytes);
    assert.equal(replayed.status, 0, replayed.error);
    sameTrace(replayed.out, trace, 'the simulator on the recording');
    const partial = nativeTrace('middle.rec', middle.bytes);
    assert.equal(partial.status, 0, partial.error);
    const lines = partial.out.split('\n').length - 1;
    assert.ok(lines >= framesBefore && lines <= framesThen,
      `${lines} frames in the middle, taken between frames ${framesBefore} and ${framesThen}`);
    sameTrace(partial.out, trace.split('\n').slice(0, lines).join('\n') + '\n',
      'the simulator on the middle of the recording');
  } finally {
    await page.close();
  }
});

// A title screen, a game started with a tap of Enter, fire held, let go and
// pressed again within a frame, steering, a double tap, and the end of the file.
const shortRecording = `# sixshot recording: COUNT KEYS [/ PRESSES] per line
20 -
1 - / E
40 F
1 F / F
30 LF
25 U
10 RUF
1 - / FF
50 -
`;

test('a recording opened on the page plays back to the simulator\'s trace', async (t) => {
  const page = await openPage(browser, server.url);
  try {
    await promptShown(page);
    assert.equal(await page.evaluate(() => window.sixshotTest.traceTo('/game.trace')), 1);
    await page.setInputFiles('#open-recording',
      { name: 'short.rec', mimeType: 'text/plain', buffer: Buffer.from(shortRecording) });
    await page.waitForSelector('#playback:not([hidden])');
    assert.equal(await page.isVisible('#download'), false);
    await page.keyboard.press('n');
    // Keys at the keyboard are ignored during a playback.
    await page.keyboard.down('ArrowRight');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Space');
    const ended = await waitFor(page, (s) => s.message !== null, 'the end of the playback');
    await page.keyboard.up('ArrowRight');
    assert.equal(ended.message.kind, 'ended');
    assert.equal(ended.frames, 178);
    assert.ok(await page.evaluate(() => window.sixshotTest.soundsStarted('data/ss.wav')) > 0);

    if (!haveNative) return t.skip(noNative);
    const replayed = nativeTrace('short.rec', shortRecording);
    assert.equal(replayed.status, 0, replayed.error);
    sameTrace(await pageTrace(page), replayed.out, 'the page playing back');
    const last = replayed.out.trimEnd().split('\n').pop().split(' ');
    assert.deepEqual([ended.frames, ended.playing, ended.score, ended.lives],
      [Number(last[0]), Number(last[1]), Number(last[2]), Number(last[3])]);
  } finally {
    await page.close();
  }
});

test('a bad recording shows its line on the page instead of playing, then a pad plays again', async (t) => {
  const page = await browser.newPage();
  await addTestPad(page);
  await page.goto(server.url);
  const bad = '# sixshot recording\n10 -\n5 Q\n';
  try {
    await promptShown(page);
    await page.setInputFiles('#open-recording',
      { name: 'bad.rec', mimeType: 'text/plain', buffer: Buffer.from(bad) });
    const s = await waitFor(page, (s) => s.message !== null, 'the page message');
    assert.equal(s.message.kind, 'error');
    assert.match(s.message.text, /^sixshot: bad\.rec:3: \S/);
    await page.keyboard.press('n');
    await page.waitForTimeout(300);
    assert.equal((await state(page)).frames, 0);
    // The pad's Start, pressed and let go, brings the prompt back.
    const start = (down) => page.evaluate((d) => {
      window.testPad.buttons[9] = { pressed: d, touched: d, value: d ? 1 : 0 };
    }, down);
    await start(true);
    await page.waitForTimeout(100);
    await start(false);
    await waitFor(page, (s) => s.message === null && s.frames === 0, 'a new prompt');
    await page.keyboard.press('n');
    await waitFor(page, (s) => s.frames >= 10, 'the new session\'s title');
    if (!haveNative) return t.skip(noNative);
    // The desktop's own words for the fault.
    const refused = nativeTrace('bad.rec', bad);
    assert.equal(refused.status, 2);
    assert.equal(s.message.text, 'sixshot: bad.rec:3: ' + refused.error.split(':3: ')[1].trimEnd());
  } finally {
    await page.close();
  }
});
