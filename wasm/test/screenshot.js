// Writes docs/web-page.png: the page in headless Chromium, the pointer over the picture.
//   cmake --workflow --preset wasm && (cd wasm/test && npm ci && npm run screenshot)
import { fileURLToPath } from 'node:url';

import { launchChromium, serve } from './browser.js';
import { webDir } from './paths.js';

const output = fileURLToPath(new URL('../../docs/web-page.png', import.meta.url));
const site = await serve(webDir);
const browser = await launchChromium();
try {
  const page = await browser.newPage();
  await page.setViewport({ width: 1100, height: 1000 });
  await page.goto(`${site.url}?name=CURVED&shifted=0&size=384x256&window=-0.5,-0.5,1.5,1&colors=navy,teal@0.4,gold&interpolate=oklab`);
  await page.waitForSelector('body[data-rendered]');
  const box = await (await page.$('#canvas')).boundingBox();
  await page.mouse.move(box.x + box.width * 0.4, box.y + box.height * 0.55);
  await page.screenshot({ path: output, fullPage: true });
  console.log(`wrote ${output}`);
} finally {
  await browser.close();
  site.server.close();
}
