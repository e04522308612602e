// The touch controls' two pictures for docs/web-touch.md, taken from the real
// page in headless Chromium as a phone (844x390 CSS pixels on its side, 390x844
// upright, touch on): the prompt's Y and N buttons on its side, and a game
// being steered (a finger down on the steering side, so its stick shows) with
// FIRE held, either way up.
//   node tools/touch_screenshots.mjs [OUTDIR]
// The page is build/web/dist (make web), or SIXSHOT_WEB_DIST; OUTDIR is docs/.
// Needs the browser tests' packages (tools/setup.sh test).
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import {
  distDir, fingers, launch, middleOf, openOn, phone, promptShown, serve, waitFor,
} from '../tests/web/browser/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const out = path.resolve(process.argv[2] ?? path.join(here, '../docs'));

const server = await serve(distDir);
const browser = await launch([], { userGestures: true });
try {
  for (const [name, width, height] of [['landscape', 844, 390], ['portrait', 390, 844]]) {
    const context = await browser.newContext(phone(width, height));
    const page = await openOn(context, server.url);
    const touch = await fingers(page);
    await promptShown(page);
    if (name === 'landscape') {
      await page.screenshot({ path: path.join(out, 'touch-prompt.png') });
    }
    const no = await middleOf(page.getByRole('button', { name: 'N', exact: true }));
    await touch.tap(no.x, no.y);
    await waitFor(page, (s) => s.frames >= 5, 'title frames');
    await touch.tap(width / 2, height / 4);
    await waitFor(page, (s) => s.playing === 1, 'a game started by a tap');
    const steer = await middleOf(page.getByRole('application', { name: 'Steer' }));
    const fire = await middleOf(page.getByRole('button', { name: 'Fire', exact: true }));
    await touch.down(1, steer.x, steer.y);
    await touch.move(1, steer.x - 30, steer.y - 30);
    await touch.down(2, fire.x, fire.y);
    await page.waitForTimeout(1200);
    await page.screenshot({ path: path.join(out, `touch-${name}.png`) });
    await touch.up(2);
    await touch.up(1);
    await context.close();
  }
} finally {
  await browser.close();
  await server.close();
}
console.log(`touch_screenshots: touch-prompt.png, touch-landscape.png, touch-portrait.png in ${out}`);
