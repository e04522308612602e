// What the page benchmarks share: a game started on the page with its
// animation frames watched, marks of the page's clock and game frame count,
// and the report of frames a second and gaps between animation frames over
// the stretch between two marks.

// Answers the prompt with N, starts a game and, from then on, keeps the gap
// before each animation frame in window.benchGaps.
export async function startWatchedGame(page) {
  await page.keyboard.press('n');
  await page.keyboard.press('Enter');
  await page.waitForFunction(() => window.sixshotTest.state().playing === 1);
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
}

// The page's clock and the game's state now.
export const mark = (page) =>
  page.evaluate(() => ({ now: performance.now(), ...window.sixshotTest.state() }));

// Prints the game frames a second between two marks and the gaps between the
// animation frames since the game started.
export async function reportPlay(page, first, last) {
  const gaps = await page.evaluate(() => window.benchGaps.slice().sort((a, b) => a - b));
  const frames = last.frames - first.frames;
  const elapsed = (last.now - first.now) / 1000;
  console.log(`play: ${frames} game frames in ${elapsed.toFixed(3)} s: ` +
    `${(frames / elapsed).toFixed(2)} a second (score ${last.score})`);
  const at = (q) => gaps[Math.min(gaps.length - 1, Math.floor(q * gaps.length))].toFixed(1);
  console.log(`animation frames: ${gaps.length}, gaps median ${at(0.5)} ms, ` +
    `p99 ${at(0.99)} ms, max ${gaps[gaps.length - 1].toFixed(1)} ms`);
}
