// The page installed and offline, in headless Chromium with a profile of its
// own kept on disk (as a person's browser keeps one; a fresh private one can
// install nothing): the browser finds nothing in the way of installing it;
// after one visit the page opens and plays with the server gone; and a new
// build replaces the kept files all at once, its old cache removed.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import crypto from 'node:crypto';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import {
  distDir, launchPersistent, openOn, phone, promptShown, serve, state, waitFor,
} from './harness.mjs';

// A name for 127.0.0.1 that is not localhost's: to the browser, a page at
// http://sixshot.test/ is on the open network, not secure.
const insecureHost = 'sixshot.test';

let profile;
let context;
before(async () => {
  profile = fs.mkdtempSync(path.join(os.tmpdir(), 'sixshot-profile-'));
  context = await launchPersistent(profile, phone(844, 390),
    [`--host-resolver-rules=MAP ${insecureHost} 127.0.0.1`]);
});
after(async () => {
  await context?.close();
  if (profile) fs.rmSync(profile, { recursive: true, force: true });
});

// The name of the cache the build's service worker keeps, from its sw.js.
const cacheOf = (sw) => /const CACHE = "([^"]+)"/.exec(sw)[1];
const caches = (page) => page.evaluate(() => caches.keys());
// Waits until the page's caches are named so (the page may load again meanwhile).
async function cachesBecome(page, names, description) {
  const end = Date.now() + 60000;
  let now;
  while (Date.now() < end) {
    now = await caches(page).catch(() => now);
    if (JSON.stringify(now) === JSON.stringify(names)) return;
    await page.waitForTimeout(100);
  }
  assert.fail(`${description}: the caches are ${JSON.stringify(now)}, not ${JSON.stringify(names)}`);
}
// Once the service worker is running and its cache holds every file.
async function kept(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  return page.evaluate(async () => (await caches.keys()).length);
}

// In the page: looks for a new service worker on the server and waits for the
// outcome of installing it, its state ('redundant' once refused), or 'none'.
async function tryUpdate() {
  const registration = await navigator.serviceWorker.getRegistration();
  await registration.update();
  const worker = registration.installing ?? registration.waiting;
  if (!worker) return 'none';
  await new Promise((resolve) => {
    const settled = () => worker.state !== 'installing';
    if (settled()) resolve();
    else worker.addEventListener('statechange', () => settled() && resolve());
  });
  return worker.state;
}

// Plays a few frames of a game from the prompt.
async function play(page) {
  await promptShown(page);
  await page.keyboard.press('n');
  await waitFor(page, (s) => s.frames >= 2, 'title frames');
  await page.keyboard.press('Enter');
  return waitFor(page, (s) => s.playing === 1 && s.score >= 10, 'a game');
}

test('installable, kept after one visit, and replaced whole by the next build', async () => {
  const sw = fs.readFileSync(path.join(distDir, 'sw.js'), 'utf8');
  const first = cacheOf(sw);
  assert.match(first, /^sixshot-\d+\.\d+-[0-9a-f]{16}$/);

  let server = await serve(distDir);
  const port = server.port;
  let page = await openOn(context, server.url);
  await promptShown(page);
  const cdp = await context.newCDPSession(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors, []);
  const manifest = await cdp.send('Page.getAppManifest');
  assert.deepEqual(manifest.errors, []);
  assert.equal(await kept(page), 1);
  assert.deepEqual(await caches(page), [first]);

  // The network cut: the page still opens, from the kept files, and plays.
  await server.close();
  await page.reload();
  const s = await play(page);
  assert.equal(s.lives, 3);
  assert.equal(await page.evaluate(() => navigator.serviceWorker.controller !== null), true);
  const playing = page;

  // The next build: another page, and so another service worker and cache name.
  const index = Buffer.from(fs.readFileSync(path.join(distDir, 'index.html'), 'utf8')
    .replace('<title>Sixshot</title>', '<title>Sixshot, the next build</title>'));
  const oldHash = crypto.createHash('sha256').update(fs.readFileSync(path.join(distDir, 'index.html'))).digest('hex');
  const newHash = crypto.createHash('sha256').update(index).digest('hex');
  const second = `${first}-next`;
  const nextSw = sw.replace(first, second).replace(oldHash, newHash);

  // Half of it on the server (its service worker, but the first build's page,
  // as in the middle of copying it there): it is refused, and the first build
  // stays whole.
  server = await serve(distDir, (name, bytes) => (name === 'sw.js' ? Buffer.from(nextSw) : bytes),
    port);
  try {
    page = await openOn(context, server.url);
    await promptShown(page);
    assert.equal(await page.evaluate(tryUpdate), 'redundant');
    assert.deepEqual(await caches(page), [first]);
    await page.close();
  } finally {
    await server.close();
  }

  server = await serve(distDir, (name, bytes) => {
    if (name === 'index.html') return index;
    if (name === 'sw.js') return Buffer.from(nextSw);
    return bytes;
  }, port);
  try {
    // A page at its prompt lets the next build take over once stored, and
    // loads again from it; the first build's cache goes.
    page = await openOn(context, server.url);
    await cachesBecome(page, [second], 'the next build alone');
    await page.waitForFunction(() => document.title === 'Sixshot, the next build', undefined,
      { timeout: 60000 });
    await play(page);
    assert.equal((await state(page)).message, null);
    // The game under way in the first build plays on with the files it has.
    const before = await state(playing);
    await waitFor(playing, (now) => now.frames >= before.frames + 30, 'the first build\'s game going on');
    assert.equal(await playing.title(), 'Sixshot');
    await page.close();
    await playing.close();
  } finally {
    await server.close();
  }
});

test('opened from a plain http:// address, where no service worker is allowed, the page just plays', async () => {
  const server = await serve(distDir);
  const page = await openOn(context, server.url.replace('127.0.0.1', insecureHost));
  try {
    assert.deepEqual(await page.evaluate(() => [window.isSecureContext, 'serviceWorker' in navigator]),
      [false, false]);
    await play(page);
    assert.deepEqual(page.log.filter((line) => /error|fail/i.test(line)), []);
  } finally {
    await page.close();
    await server.close();
  }
});
