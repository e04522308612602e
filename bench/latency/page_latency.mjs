// Key press to game frame in the web page, in headless Chromium: arrow presses
// at random moments during play (fire held), each timed from its event's
// timeStamp to the start of the animation frame whose game frame first read it,
// both on the page's clock, through the page's test hook. Prints the median,
// mean, 90th percentile and maximum, and the game frames a second and the gaps
// between animation frames over the same time. Not a test: it prints figures.
//   node bench/latency/page_latency.mjs [PRESSES [SEED]]   (make web first)
import { distDir, launch, openPage, promptShown, serve, state } from '../../tests/web/browser/harness.mjs';
import { mark, reportPlay, startWatchedGame } from '../web/page_play.mjs';

const presses = Number(process.argv[2] ?? 120);
let seed = Number(process.argv[3] ?? 1);
// A small generator of its own, so that a seed gives the same moments again.
const random = () => {
  seed = (seed * 1103515245 + 12345) % 2147483648;
  return seed / 2147483648;
};
const between = (least, most) => least + random() * (most - least);
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));
const nearestRank = (sorted, q) => sorted[Math.max(0, Math.ceil(q * sorted.length) - 1)];
const figures = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const mean = sorted.reduce((a, b) => a + b, 0) / sorted.length;
  return `median ${nearestRank(sorted, 0.5).toFixed(1)}, mean ${mean.toFixed(1)}, ` +
    `p90 ${nearestRank(sorted, 0.9).toFixed(1)}, max ${sorted[sorted.length - 1].toFixed(1)} ms`;
};

const server = await serve(distDir);
const browser = await launch();
try {
  const page = await openPage(browser, server.url);
  await promptShown(page);
  await startWatchedGame(page);
  const first = await mark(page);
  await page.keyboard.down('Space');
  const keys = ['ArrowLeft', 'ArrowRight'];
  const latencies = [];
  for (let i = 0; i < presses; ++i) {
    await sleep(between(150, 350));
    const last = await page.evaluate(() => window.sixshotTest.lastPressRead().pressedAt);
    await page.keyboard.down(keys[i % 2]);
    const read = await (await page.waitForFunction((previous) => {
      const r = window.sixshotTest.lastPressRead();
      return r.pressedAt !== previous ? r : null;
    }, last)).jsonValue();
    latencies.push(read.readAt - read.pressedAt);
    await sleep(between(40, 120));
    await page.keyboard.up(keys[i % 2]);
    // A game lost is started again (Enter is not asked in play).
    if (i % 20 === 19 && (await state(page)).playing === 0) await page.keyboard.press('Enter');
  }
  await page.keyboard.up('Space');
  console.log(`presses: ${latencies.length}`);
  console.log(`press to the animation frame that read it: ${figures(latencies)}`);
  await reportPlay(page, first, await mark(page));
} finally {
  await browser.close();
  await server.close();
}
