// Measures the web page in headless Chromium (SwiftShader): the time from
// opening the page to the prompt, and the game frames a second over a stretch
// of ordinary play (steering both ways with fire held), counted by the page's
// test hook against the page's own clock. Not a test: it prints figures.
//   node bench/web/page_bench.mjs [SECONDS]     (make web and bash tools/setup.sh first)
import { distDir, launch, openPage, serve, state } from '../../tests/web/browser/harness.mjs';
import { mark, reportPlay, startWatchedGame } from './page_play.mjs';

const seconds = Number(process.argv[2] ?? 30);
const server = await serve(distDir);
const browser = await launch();
try {
  const started = Date.now();
  const page = await openPage(browser, server.url);
  await page.waitForFunction(() => window.sixshotTest?.ready());
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  console.log(`start-up to the prompt: ${Date.now() - started} ms`);

  await startWatchedGame(page);
  const first = await mark(page);
  await page.keyboard.down('Space');
  const keys = ['ArrowLeft', 'ArrowRight'];
  for (let second = 0; second < seconds; ++second) {
    const key = keys[second % 2];
    await page.keyboard.down(key);
    await page.waitForTimeout(1000);
    await page.keyboard.up(key);
    // A game lost is started again.
    if ((await state(page)).playing === 0) await page.keyboard.press('Enter');
  }
  await page.keyboard.up('Space');
  await reportPlay(page, first, await mark(page));
} finally {
  await browser.close();
  await server.close();
}
