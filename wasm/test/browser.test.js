// The page in headless Chromium: each render's canvas, read back, against the PNG that the
// native `ormgradient render` writes for the same gradient, window and size, in grey and in
// colour; names in the query resolved by the lookup, the probe, empty fields, the thumbnails, a
// large render in the page's worker, and the picture's CSS, as the browser draws it and copied.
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

// A page at the query, rendered; its errors collected.
async function openPage(query) {
  const page = await browser.newPage();
  // Tall enough that the picture is on the screen, where the pointer can reach it.
  await page.setViewport({ width: 1100, height: 1400 });
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.goto(`${site.url}?${query}`);
  return { page, errors };
}

const renderCount = (page) => page.$eval('body', (b) => Number(b.dataset.renders ?? 0));
async function waitForRender(page, count) {
  await page.waitForFunction((n) => Number(document.body.dataset.renders ?? 0) > n, { timeout: 30000 }, count);
}

// [query name, the gradient the select shows, or null where the page must report it unknown]
const queryNames = [
  ['C', 'CYLINDER'],
  ['INVH', 'INVHEMISPHERICAL'],
  ['CURVED', 'CURVED'],
  ['curved', null],
  ['BOGUS', null],
];

test('a name in the query is resolved as the lookup resolves it, and shown when it is not found', async () => {
  for (const [name, gradient] of queryNames) {
    const { page, errors } = await openPage(new URLSearchParams({ name, size: '16x16' }));
    try {
      if (gradient !== null) {
        await page.waitForSelector('body[data-rendered]');
        assert.equal(await page.$eval('#name', (s) => s.value), gradient, name);
        assert.match(await page.$eval('body', (b) => b.dataset.rendered), new RegExp(`^${gradient} false 16x16`), name);
      } else {
        await page.waitForSelector('#status.error');
        assert.equal(await page.$eval('#status', (e) => e.textContent),
          `unknown gradient '${name}'; known gradients: LINEAR, CYLINDER, INVCYLINDER, SPHERICAL, HEMISPHERICAL, CURVED, INVSPHERICAL, INVHEMISPHERICAL, INVCURVED`);
        assert.equal(await page.$eval('#name', (s) => s.selectedOptions[0].textContent), `${name} (unknown)`);
      }
      assert.deepEqual(errors, [], name);
    } finally {
      await page.close();
    }
  }
});

test('the probe reads the picture shown, also after it changes under a still pointer', async () => {
  const { page, errors } = await openPage('name=SPHERICAL&size=64x64&window=0,0,1,1');
  try {
    await page.waitForSelector('body[data-rendered]');
    const box = await (await page.$('#canvas')).boundingBox();
    // Pixel (16, 40) of 64 x 64, at the middle of its cell on the screen.
    await page.mouse.move(box.x + (16.5 / 64) * box.width, box.y + (40.5 / 64) * box.height);
    const { load } = await import(packageEntry);
    const og = await load();
    const expected = (name, shifted) => {
      const r = og.render({ name, shifted, width: 64, height: 64 });
      return `pixel (16, 40): value ${r.values[40 * 64 + 16].toPrecision(17)}, level ${r.levels[40 * 64 + 16]}`;
    };
    assert.equal(await page.$eval('#probe', (e) => e.textContent), expected('SPHERICAL', false));
    const count = await renderCount(page);
    // Clicked from the script: the pointer stays where it was.
    await page.$eval('#shifted', (box) => box.click());
    await waitForRender(page, count);
    assert.equal(await page.$eval('#probe', (e) => e.textContent), expected('SPHERICAL', true));
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('an empty field is refused, not taken as 0', async () => {
  const { page, errors } = await openPage('name=LINEAR&size=8x8');
  try {
    await page.waitForSelector('body[data-rendered]');
    const count = await renderCount(page);
    for (const id of ['x0', 'height']) {
      await page.$eval(`#${id}`, (input) => { input.value = ''; input.dispatchEvent(new Event('input', { bubbles: true })); });
      await page.waitForSelector('#status.error');
      assert.equal(await page.$eval('#status', (e) => e.textContent), `${id} is empty or not a number`);
      await page.$eval(`#${id}`, (input, v) => { input.value = v; }, id === 'x0' ? '0' : '8');
    }
    assert.equal(await renderCount(page), count, 'nothing was rendered');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a thumbnail draws its profile over the unit square, whatever the window was', async () => {
  const { page, errors } = await openPage('name=CURVED&size=40x30&window=-1,-1,2,1');
  try {
    await page.waitForSelector('body[data-rendered]');
    const count = await renderCount(page);
    await page.click('#sheet button[title="HEMISPHERICALSHIFTED"]');
    await waitForRender(page, count);
    assert.equal(await page.$eval('body', (b) => b.dataset.rendered), 'HEMISPHERICAL true 40x30 0,0,1,1');
    const fields = await page.$$eval('#x0, #y0, #x1, #y1', (inputs) => inputs.map((i) => i.value));
    assert.deepEqual(fields, ['0', '0', '1', '1']);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('a large render runs in a worker and reports its progress', async () => {
  const { page, errors } = await openPage('name=SPHERICAL&size=16x16');
  try {
    await page.waitForSelector('body[data-rendered]');
    const count = await renderCount(page);
    await page.$eval('#width', (input) => { input.value = '3000'; });
    await page.$eval('#height', (input) => { input.value = '3000'; input.dispatchEvent(new Event('input', { bubbles: true })); });
    await waitForRender(page, count);
    assert.equal(await page.$eval('body', (b) => b.dataset.rendered), 'SPHERICAL false 3000x3000 0,0,1,1');
    // The page took the worker's reports while it rendered: its main thread was free.
    assert.ok(await page.$eval('body', (b) => Number(b.dataset.progressReports)) > 10);
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});

test('colour stops on the page give the tool\'s colour PNG', async () => {
  const c = { name: 'CURVED', size: '97x61', window: '-0.5,-0.25,1.25,1.25', colors: 'navy,teal@0.4,gold@0.8,#ff000080', interpolate: 'oklch longer hue' };
  const { page, errors } = await openPage(new URLSearchParams({ ...c, shifted: '0' }));
  try {
    await page.waitForSelector('body[data-rendered]');
    // Read back through getImageData, a transparent pixel's colour is lost to premultiplication:
    // the picture itself is compared.
    const canvas = await page.evaluate(() => {
      const element = document.getElementById('canvas');
      return Array.from(element.getContext('2d').getImageData(0, 0, element.width, element.height).data);
    });
    const file = path.join(folder, 'colour.png');
    execFileSync(nativeTool, ['render', c.name, '--size', c.size, `--window=${c.window}`, '--colors', c.colors,
      '--interpolate', c.interpolate, '-o', file]);
    const tool = PNG.sync.read(readFileSync(file)).data;
    let differing = 0;
    for (let p = 0; p < tool.length / 4; ++p) {
      const alpha = tool[4 * p + 3];
      // The canvas keeps colours premultiplied: a channel comes back within one level where
      // alpha is below 255.
      for (let k = 0; k < 4; ++k) {
        const d = Math.abs(canvas[4 * p + k] - tool[4 * p + k]);
        if (alpha === 255 ? d !== 0 : d > Math.ceil(255 / alpha)) { ++differing; break; }
      }
    }
    assert.equal(differing, 0, `${differing} of ${tool.length / 4} pixels differ`);
    assert.deepEqual(errors, []);
    await page.$eval('#colors', (input) => { input.value = 'navy, nosuchcolour'; input.dispatchEvent(new Event('input', { bubbles: true })); });
    await page.waitForSelector('#status.error');
    assert.match(await page.$eval('#status', (e) => e.textContent), /^colors: colour stop 2: unknown colour 'nosuchcolour'/);
  } finally {
    await page.close();
  }
});

test('the page shows the picture\'s CSS, which Chromium draws as the tool\'s picture, and copies it', async () => {
  const c = { name: 'HEMISPHERICAL', shifted: '1', size: '64x48', window: '-0.5,0,1,1', colors: 'navy,teal,gold', interpolate: 'oklab' };
  const { page, errors } = await openPage(new URLSearchParams(c));
  try {
    await page.waitForSelector('body[data-rendered]');
    const { load } = await import(packageEntry);
    const og = await load();
    const expected = og.css({ name: c.name, shifted: true, window: c.window.split(',').map(Number),
      colors: c.colors, interpolate: c.interpolate });
    assert.equal(await page.$eval('#css', (e) => e.value), expected);
    // The preview as the browser draws it against the tool's picture of the preview's size: each
    // channel's mean difference within 0.6 of a level.
    const box = await (await page.$('#css-preview')).boundingBox();
    const [width, height] = [Math.round(box.width), Math.round(box.height)];
    const shot = PNG.sync.read(Buffer.from(await page.screenshot({ clip: { x: box.x, y: box.y, width, height } })));
    const file = path.join(folder, 'preview.png');
    execFileSync(nativeTool, ['render', c.name, '--shifted', '--size', `${width}x${height}`,
      `--window=${c.window}`, '--colors', c.colors, '--interpolate', c.interpolate, '-o', file]);
    const tool = PNG.sync.read(readFileSync(file));
    for (let k = 0; k < 3; ++k) {
      let sum = 0;
      for (let p = 0; p < width * height; ++p) sum += Math.abs(shot.data[4 * p + k] - tool.data[4 * p + k]);
      assert.ok(sum / (width * height) <= 0.6, `channel ${k}: mean difference ${sum / (width * height)}`);
    }
    // The clipboard takes text from a page in front that may write to it.
    await browser.defaultBrowserContext().overridePermissions(new URL(site.url).origin,
      ['clipboard-read', 'clipboard-write', 'clipboard-sanitized-write']);
    await page.bringToFront();
    await page.click('#copy-css');
    await page.waitForFunction(() => document.getElementById('css-status').textContent !== '');
    assert.equal(await page.$eval('#css-status', (e) => e.textContent), 'Copied.');
    assert.equal(await page.evaluate(() => navigator.clipboard.readText()), expected);
    // What CSS cannot draw is said where the CSS would be.
    const count = await renderCount(page);
    await page.$eval('#colors', (input) => { input.value = 'transparent, gold'; });
    await page.$eval('#name', (select) => { select.value = 'CURVED'; });
    await page.$eval('#y0', (input) => { input.value = '-1'; input.dispatchEvent(new Event('input', { bubbles: true })); });
    await waitForRender(page, count);
    assert.match(await page.$eval('#css', (e) => e.value), /translucent/);
    assert.equal(await page.$eval('#css', (e) => e.className), 'error');
    assert.deepEqual(errors, []);
  } finally {
    await page.close();
  }
});
