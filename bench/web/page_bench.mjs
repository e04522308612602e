// Measures the web page in headless Chromium (SwiftShader): the time from
// opening the page to the prompt, and the game frames a second over a stretch
// of ordinary play (steering both ways with fire held), counted by the page's
// test hook against the page's own clock. Not a test: it prints figures.
//   node bench/web/page_bench.mjs [SECONDS]     (make web and bash tools/setup.sh first)
import { distDir, launch, openPage, serve, state } from '../../tests/web/browser/harness.mjs';

const seconds = Number(process.argv[2] ?? 30);
const server = await serve(distDir);
const browser = await launch();
try {
  const started = Date.now();
  const page = await openPage(browser, server.url);
  await page.waitForFunction(() => window.sixshotTest?.ready());
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => resolve())));
  console.log(`start-up to the prompt: ${Date.now() - started} ms`);

  await page.keyboard.press('n');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.sixshotTest.state().playing === 1);
  // The page's clock and frame count, and the longest gap between animation frames.
  await page.evaluate(() => {
    window.benchGaps = [];
    let last = performance.now();
    const watch = (now) => {
      window.benchGaps.push(now - last);
      last = now;
      requestAnimationFrame(watch);
    };
    requestAnimationFrame(watch);
  });
  const mark = () => page.evaluate(() => ({ now: performance.now(), ...window.sixshotTest.state() }));
  const first = await mark();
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
  const last = await mark();
  const gaps = await page.evaluate(() => window.benchGaps.slice().sort((a, b) => a - b));
  const frames = last.frames - first.frames;
  const elapsed = (last.now - first.now) / 1000;
  console.log(`play: ${frames} game frames in ${elapsed.toFixed(3)} s: ` +
    `${(frames / elapsed).toFixed(2)} a second (score ${last.score})`);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))].toFixed(1);
  console.log(`animation frames: ${gaps.length}, gaps median ${at(0.5)} ms, ` +
    `p99 ${at(0.99)} ms, max ${gaps[gaps.length - 1].toFixed(1)} ms`);
} finally {
  await browser.close();
  await server.close();
}
