// What the browser tests share: the page's folder served on 127.0.0.1 by a
// small server of the test's own, headless Chromium (Debian's) driven through
// playwright-core, and waits on the page's test hook.
import http from 'node:http';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { chromium } from 'playwright-core';
import { decodePng } from './png.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const distDir =
  process.env.SIXSHOT_WEB_DIST ?? path.resolve(here, '../../../build/web/dist');

const types = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves dir; rewrite(name, bytes) may change a file on its way out. port 0
// takes any free port.
export async function serve(dir, rewrite = (name, bytes) => bytes, port = 0) {
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://x').pathname).replace(/^\/+/, '') ||
      'index.html';
    const file = path.join(dir, name);
    if (!file.startsWith(dir) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404);
      response.end();
      return;
    }
    const body = rewrite(name, fs.readFileSync(file));
    response.writeHead(200, { 'Content-Type': types[path.extname(name)] ?? 'application/octet-stream' });
    response.end(body);
  });
  await new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, '127.0.0.1', resolve);
  });
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html?test`,
    port: server.address().port,
    close: () => new Promise((resolve) => {
      server.close(resolve);
      server.closeAllConnections();
    }),
  };
}

// Chromium headless, its WebGL 2 on SwiftShader, with nothing that would reach
// out to the network (the closed network refuses it). Playwright gives every
// launch a fresh profile folder of its own; launchPersistent keeps one in
// profileDir, as a browser a person uses does (only such a profile can
// install a page). extraArgs are more of Chromium's switches; userGestures
// keeps a page silent until the player acts, as browsers do (playwright lets
// any page play sound).
const chromiumOptions = (extraArgs, { userGestures = false } = {}) => ({
  executablePath: process.env.SIXSHOT_CHROMIUM ?? '/usr/bin/chromium',
  ignoreDefaultArgs: userGestures ? ['--autoplay-policy=no-user-gesture-required'] : [],
  args: [
    '--headless', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader',
    '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
    '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ...extraArgs,
  ],
});
export async function launch(extraArgs = [], options = {}) {
  return chromium.launch(chromiumOptions(extraArgs, options));
}
export async function launchPersistent(profileDir, contextOptions = {}, extraArgs = []) {
  return chromium.launchPersistentContext(profileDir,
    { ...chromiumOptions(extraArgs), ...contextOptions });
}

// A phone or tablet: touch on, a mobile browser's viewport of width x height
// CSS pixels.
export const phone = (width, height) => ({
  viewport: { width, height }, screen: { width, height }, hasTouch: true, isMobile: true,
  deviceScaleFactor: 1,
});
// A new page at url in a browser context (or a browser: page options then apply);
// its console's lines and uncaught errors are kept as page.log.
export async function openOn(contextOrBrowser, url, pageOptions = undefined) {
  const page = await contextOrBrowser.newPage(pageOptions);
  const log = [];
  page.on('console', (line) => log.push(line.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  await page.goto(url);
  page.log = log;
  return page;
}

// One standard game controller on the page (a page, or a context's every
// page), as window.testPad: the test sets its buttons and sticks.
export async function addTestPad(target) {
  await target.addInitScript(() => {
    const pad = {
      id: 'test pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
      axes: [0, 0, 0, 0],
      buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    window.testPad = pad;
    navigator.getGamepads = () => [pad];
  });
}

// Fingers on the page's touch screen, through the DevTools protocol's touch
// events (playwright's own touchscreen has one finger, which only taps). Each
// event lists every finger down; a finger missing from it has lifted.
export async function fingers(page) {
  const cdp = await page.context().newCDPSession(page);
  const down = new Map();
  const points = () => [...down.entries()].map(([id, at]) => ({ id, x: at.x, y: at.y }));
  const send = (type) => cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points() });
  return {
    async down(id, x, y) {
      down.set(id, { x, y });
      await send('touchStart');
    },
    async move(id, x, y) {
      down.set(id, { x, y });
      await send('touchMove');
    },
    async up(id) {
      down.delete(id);
      await send(down.size > 0 ? 'touchMove' : 'touchEnd');
    },
    async tap(x, y, id = 99) {
      await this.down(id, x, y);
      await this.up(id);
    },
    cdp,
  };
}

// The middle of an element's box on the page.
export async function middleOf(locator) {
  const box = await locator.boundingBox();
  if (!box) throw new Error(`${locator} is not shown`);
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

// A new page at url with the canvas at the game's own size; the console's lines are kept.
export async function openPage(browser, url) {
  return openOn(browser, url, { viewport: { width: 640, height: 480 } });
}

// The game's state through the page's hook, once the program has started.
export async function state(page) {
  return page.evaluate(() => (window.sixshotTest?.ready() ? window.sixshotTest.state() : null));
}

// Waits until what(state) holds; fails with the last state and the console.
export async function waitFor(page, what, description, timeoutMs = 60000) {
  const end = Date.now() + timeoutMs;
  let last = null;
  while (Date.now() < end) {
    last = await state(page);
    if (last && what(last)) return last;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  throw new Error(`timed out waiting for ${description}; last state ${JSON.stringify(last)}; ` +
    `console:\n${page.log.join('\n')}`);
}

// Waits, in the page, until count more game frames have run; with less delay
// than waitFor's polling, for input that must last only a few frames.
export async function framesPass(page, count) {
  return page.evaluate((n) => new Promise((resolve) => {
    const from = window.sixshotTest.state().frames;
    const check = () => {
      const now = window.sixshotTest.state();
      if (now.frames >= from + n) resolve(now);
      else requestAnimationFrame(check);
    };
    check();
  }), count);
}

// Once the program has started and drawn the prompt.
export async function promptShown(page) {
  await page.waitForFunction(() => window.sixshotTest?.ready());
  // The prompt is drawn before the first animation frame; give the page one.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
}

// Holds key until what(state) holds.
export async function holdUntil(page, key, what, description) {
  await page.keyboard.down(key);
  try {
    return await waitFor(page, what, description);
  } finally {
    await page.keyboard.up(key);
  }
}

// The page as Chromium shows it, as RGBA rows: a screenshot, since the canvas's
// own buffer is emptied once the browser has shown it. The page's dock of lines
// and buttons in the corner is hidden for it.
export async function canvasPixels(page) {
  const controls = (visibility) => page.evaluate((v) => {
    const panel = document.getElementById('dock');
    if (panel) panel.style.visibility = v;
  }, visibility);
  await controls('hidden');
  try {
    return decodePng(await page.screenshot({ type: 'png' }));
  } finally {
    await controls('');
  }
}

// The page served and a browser to open it in, for a test file's `before`;
// closeBoth closes them again in its `after`.
export async function serveAndLaunch(extraArgs = [], options = {}) {
  return { server: await serve(distDir), browser: await launch(extraArgs, options) };
}
export async function closeBoth({ server, browser }) {
  await browser?.close();
  await server?.close();
}
