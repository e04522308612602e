// Runs draw_bench's page in headless Chromium (WebGL 2 on SwiftShader) and
// prints its line: the busiest frame's drawing time.
//   node bench/web/draw_bench.mjs     (after cmake --build --preset web)
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launch, serve } from '../../tests/web/browser/harness.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const dir = process.env.SIXSHOT_DRAW_BENCH ?? path.resolve(here, '../../build/web/bench/web/page');
const server = await serve(dir);
const browser = await launch();
try {
  const page = await browser.newPage({ viewport: { width: 640, height: 480 } });
  const line = new Promise((resolve) =>
    page.on('console', (message) => {
      if (message.text().startsWith('draw_bench:')) resolve(message.text());
    }));
  await page.goto(server.url);
  console.log(await line);
} finally {
  await browser.close();
  await server.close();
}
