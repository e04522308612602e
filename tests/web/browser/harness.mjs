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
  '.wasm': 'application/wasm',
  '.data': 'application/octet-stream',
  '.png': 'image/png',
};

// Serves dir; rewrite(name, bytes) may change a file on its way out.
export async function serve(dir, rewrite = (name, bytes) => bytes) {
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
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  return {
    url: `http://127.0.0.1:${server.address().port}/index.html?test`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

// Chromium headless, its WebGL 2 on SwiftShader, with nothing that would reach
// out to the network (the closed network refuses it). Playwright gives every
// launch a fresh profile folder of its own.
export async function launch() {
  return chromium.launch({
    executablePath: process.env.SIXSHOT_CHROMIUM ?? '/usr/bin/chromium',
    args: [
      '--headless', '--no-sandbox', '--disable-gpu', '--use-angle=swiftshader',
      '--enable-unsafe-swiftshader', '--disable-quic', '--no-first-run',
      '--disable-background-networking', '--disable-component-update', '--disable-sync',
    ],
  });
}

// A new page at url with the canvas at the game's own size; the console's lines are kept.
export async function openPage(browser, url) {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  const log = [];
  page.on('console', (line) => log.push(line.text()));
  page.on('pageerror', (error) => log.push(`page error: ${error.message}`));
  await page.goto(url);
  page.log = log;
  return page;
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
// own buffer is emptied once the browser has shown it. The page's recording
// controls in the corner are hidden for it.
export async function canvasPixels(page) {
  const controls = (visibility) => page.evaluate((v) => {
    const panel = document.getElementById('recordings');
    if (panel) panel.style.visibility = v;
  }, visibility);
  await controls('hidden');
  try {
    return decodePng(await page.screenshot({ type: 'png' }));
  } finally {
    await controls('');
  }
}
