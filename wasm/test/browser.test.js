// The page in headless Chromium: each render's canvas, read back, against the PNG that the
// native `ormgradient render` writes for the same gradient, window and size.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';

import { launchChromium, serve } from './browser.js';
import { nativeTool, packageEntry, webDir } from './paths.js';

// Odd sizes, windows beyond the unit square, a mirrored one and a tiny one.
const cases = [
  { name: 'SPHERICAL', shifted: false, size: '64x64', window: '0,0,1,1' },
  { name: 'CURVED', shifted: true, size: '333x127', window: '-1,-1,2,1' },
  { name: 'INVHEMISPHERICAL', shifted: false, size: '101x257', window: '0.25,-0.5,1.5,1.25' },
  { name: 'CYLINDER', shifted: true, size: '255x3', window: '1,0,-2,1' },
  { name: 'INVCURVED', shifted: false, size: '1x1', window: '0.3,0.3,0.7,0.7' },
  { name: 'INVCYLINDER', shifted: false, size: '97x61', window: '-0.1,0,1.1,1' },
];

let folder;
let site;
let browser;

before(async () => {
  assert.ok(existsSync(nativeTool),
    `the native tool ${nativeTool} is missing: build it first (cmake --workflow --preset test), or set ORMGRADIENT23_NATIVE_TOOL`);
  assert.ok(existsSync(path.join(webDir, 'index.html')), `the page is missing from ${webDir}: run cmake --workflow --preset wasm`);
  folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-browser-'));
  site = await serve(webDir);
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  site?.server.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// The native tool's picture, as RGBA: a greyscale PNG has its grey in each of R, G and B, at
// the PNG's own depth.
function nativeGreys({ name, shifted, size, window }, depth = 8) {
  const file = path.join(folder, `${name}-${shifted}-${size}-${depth}.png`);
  execFileSync(nativeTool, ['render', name, ...(shifted ? ['--shifted'] : []), '--size', size,
    `--window=${window}`, '--depth', String(depth), '-o', file]);
  const png = PNG.sync.read(readFileSync(file), { skipRescale: true });
  return { width: png.width, height: png.height, rgba: png.data };
}

for (const c of cases) {
  test(`${c.name}${c.shifted ? 'SHIFTED' : ''} ${c.size} over ${c.window}: the canvas is the tool's PNG`, async () => {
    const page = await browser.newPage();
    try {
      const errors = [];
      page.on('pageerror', (error) => errors.push(error.message));
      const query = new URLSearchParams({ name: c.name, shifted: c.shifted ? '1' : '0', size: c.size, window: c.window });
      await page.goto(`${site.url}?${query}`);
      await page.waitForSelector('body[data-rendered]');
      const canvas = await page.evaluate(() => {
        const element = document.getElementById('canvas');
        const { data } = element.getContext('2d').getImageData(0, 0, element.width, element.height);
        return { width: element.width, height: element.height, rgba: Array.from(data) };
      });
      assert.deepEqual(errors, []);
      const native = nativeGreys(c);
      assert.equal(canvas.width, native.width);
      assert.equal(canvas.height, native.height);
      let differing = 0;
      for (let p = 0; p < native.width * native.height; ++p) {
        const grey = native.rgba[4 * p];
        const [r, g, b, a] = canvas.rgba.slice(4 * p, 4 * p + 4);
        if (r !== grey || g !== grey || b !== grey || a !== 255) ++differing;
      }
      assert.equal(differing, 0, `${differing} of ${native.width * native.height} pixels differ`);
    } finally {
      await page.close();
    }
  });
}

test('the package\'s 16-bit levels are the tool\'s 16-bit PNG', async () => {
  const { load } = await import(packageEntry);
  const og = await load();
  for (const c of cases) {
    const [width, height] = c.size.split('x').map(Number);
    const { levels } = og.render({ name: c.name, shifted: c.shifted, width, height,
      window: c.window.split(',').map(Number), depth: 16 });
    const native = nativeGreys(c, 16);
    let differing = 0;
    for (let p = 0; p < width * height; ++p) if (levels[p] !== native.rgba[4 * p]) ++differing;
    assert.equal(differing, 0, `${c.name} ${c.size}: ${differing} of ${width * height} levels differ`);
  }
});

test('the page reports bad input', async () => {
  const page = await browser.newPage();
  try {
    await page.goto(`${site.url}?name=LINEAR&size=8x8&window=0,0,0,1`);
    await page.waitForSelector('#status.error');
    const message = await page.$eval('#status', (e) => e.textContent);
    assert.match(message, /finite, non-zero width and height/);
  } finally {
    await page.close();
  }
});
