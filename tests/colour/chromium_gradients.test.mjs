// The tool's colours against Chromium's CSS gradients: for each case, a W x 8 screenshot of
// linear-gradient(to right, ...) in headless Chromium and the tool's picture of LINEAR over the
// unit square with the same stops; the mean of each column over the 8 rows (Chromium dithers its
// gradients by a level) is held within 1 level of the tool's pixel, every column and channel.
// Translucent stops are compared over the page's white, the tool's pixel composited onto it.
//   ORMGRADIENT23_TOOL=build/tools/ormgradient/ormgradient node --test tests/colour/chromium_gradients.test.mjs
// Needs wasm/test's node_modules (npm ci there) for puppeteer-core and pngjs, and Chromium.
// Run as a file (node tests/colour/chromium_gradients.test.mjs), it exits with 77, which CTest counts as
// skipped, where wasm/test has no node_modules or there is no Chromium.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const modules = fileURLToPath(new URL('../../wasm/test/node_modules/puppeteer-core', import.meta.url));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
for (const [needed, what] of [[modules, 'npm ci in wasm/test'], [chromium, 'Chromium']]) {
  if (!existsSync(needed)) {
    console.log(`skipped: ${needed} is missing (${what})`);
    process.exit(77);
  }
}
const { launchChromium } = await import('../../wasm/test/browser.js');
const { PNG } = createRequire(new URL('../../wasm/test/package.json', import.meta.url))('pngjs');
const tool = process.env.ORMGRADIENT23_TOOL;

// [width, interpolation ('' for CSS's default), stops as [CSS colour, position or null]].
const cases = [
  // sRGB, CSS's mix of legacy colours, and the tool's before CSS's spaces.
  [255, '', [['red'], ['blue']]],
  [97, '', [['navy'], ['teal'], ['gold']]],
  [64, '', [['#f80'], ['rebeccapurple'], ['#00ff0080']]],
  [255, 'srgb-linear', [['red'], ['blue']]],
  [128, 'srgb-linear', [['black'], ['white']]],
  // Premultiplied alpha, over the page's white.
  [100, '', [['red'], ['rgb(0 0 255 / 0.5)']]],
  [100, '', [['#0a84ff80'], ['transparent'], ['gold']]],
  [100, 'oklab', [['transparent'], ['oklch(0.6 0.2 30)']]],
  // Hard edges on a pixel's centre, where the float of the position is below it.
  [10, '', [['red'], ['red', 0.35], ['#00f', 0.35], ['#00f']]],
  [10, '', [['red'], ['red', 0.45], ['lime', 0.45], ['lime', 0.65], ['#00f', 0.65]]],
  [255, '', [['red'], ['red', 0.7], ['#00f', 0.7], ['#00f', 0.9], ['white', 0.9]]],
  [37, '', [['red', 0.2], ['blue', 0.8]]],
  // Every form, mixed in CSS's default, which is Oklab once a colour is not legacy.
  [64, '', [['rgb(255, 136, 0)'], ['rgba(0%, 50%, 100%, 0.75)'], ['rgb(20 40 60 / 90%)']]],
  [64, '', [['hsl(120, 60%, 40%)'], ['hsla(300deg 80% 60% / 0.8)'], ['hwb(200 10% 20%)']]],
  [64, '', [['lab(60 40 -30)'], ['lch(70 50 120)']]],
  [64, '', [['oklab(0.6 0.1 -0.1)'], ['oklch(0.8 0.12 80)']]],
  [64, '', [['color(display-p3 0.9 0.3 0.2)'], ['color(rec2020 0.2 0.6 0.5)']]],
  [64, '', [['color(a98-rgb 0.3 0.8 0.4)'], ['color(prophoto-rgb 0.5 0.3 0.7)']]],
  [64, '', [['color(xyz 0.3 0.2 0.5)'], ['color(xyz-d50 0.4 0.5 0.2)'], ['color(srgb-linear 0.8 0.6 0.1)']]],
  [64, '', [['red'], ['oklch(0.5 0.1 200)']]],
  // Every space, and the hue methods.
  [97, 'oklab', [['red'], ['blue']]],
  [97, 'oklch', [['navy'], ['teal'], ['gold']]],
  [97, 'lab', [['red'], ['blue']]],
  [97, 'lch', [['#c00'], ['#08f']]],
  [97, 'hsl', [['#c00'], ['#08f']]],
  [97, 'hwb', [['#c00'], ['#08f']]],
  [97, 'xyz', [['red'], ['blue']]],
  [97, 'xyz-d50', [['red'], ['blue']]],
  [97, 'xyz-d65', [['orange'], ['purple']]],
  [97, 'display-p3', [['red'], ['blue']]],
  // (Chromium's a98-rgb curve leaves the published one near 0: sRGB's red and blue mixed in
  // a98-rgb, and a98-rgb colours whose mix passes near 0 in an sRGB channel, are up to 2 and 5
  // levels off; these stops stay clear of it: docs/colour.md.)
  [97, 'a98-rgb', [['color(a98-rgb 1 0 0)'], ['color(a98-rgb 0 0 1)'], ['color(a98-rgb 0.2 0.9 0.4)']]],
  [97, 'prophoto-rgb', [['red'], ['blue']]],
  [97, 'rec2020', [['red'], ['blue']]],
  [97, 'oklch longer hue', [['oklch(0.7 0.1 10)'], ['oklch(0.7 0.1 60)']]],
  [97, 'lch increasing hue', [['lch(70 40 300)'], ['lch(70 40 60)']]],
  [97, 'hsl decreasing hue', [['hsl(60 70% 50%)'], ['hsl(300 70% 50%)']]],
  [97, 'hwb shorter hue', [['hwb(350 20% 20%)'], ['hwb(20 20% 20%)']]],
  // A hue written powerless (no saturation, white and black filling, no chroma) is missing, and
  // takes the other stop's; hwb's white and black beyond 100 are scaled to add up to 100.
  [64, 'hsl', [['hsl(0 0% 50%)'], ['hsl(240 100% 50%)']]],
  [64, 'hwb', [['hwb(0 60% 40%)'], ['hwb(240 0% 0%)']]],
  [64, 'hwb', [['hwb(0 80% 60%)'], ['hwb(240 0% 0%)']]],
  [64, 'lch', [['lch(50 0 0)'], ['lch(50 80 250)']]],
  // Missing components take the other stop's.
  [64, 'oklch', [['oklch(0.8 0.1 none)'], ['oklch(0.6 0.2 264)']]],
  [64, 'srgb', [['rgb(none 0 0)'], ['rgb(255 0 255)']]],
  // A colour with a none is not legacy: the default is Oklab.
  [64, '', [['rgb(none 0 0)'], ['blue']]],
  [64, '', [['hsl(none 100% 50%)'], ['blue']]],
  // Out of the sRGB gamut: clipped.
  [97, 'oklch', [['oklch(0.7 0.3 150)'], ['oklch(0.5 0.3 30)']]],
  [64, 'oklab', [['color(rec2020 0 1 0)'], ['color(display-p3 0 0 1)']]],
];

const cssStops = (stops) => stops.map(([c, p]) => (p === undefined ? c : `${c} ${p * 100}%`)).join(', ');
const toolStops = (stops) => stops.map(([c, p]) => (p === undefined ? c : `${c}@${p}`)).join(',');

let browser;
let folder;

before(async () => {
  assert.ok(tool, 'set ORMGRADIENT23_TOOL to the native ormgradient tool');
  folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-colour-'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Chromium's picture of every case, stacked 8 rows each, as one screenshot.
async function chromiumPictures() {
  const page = await browser.newPage();
  try {
    const width = Math.max(...cases.map(([w]) => w));
    await page.setViewport({ width, height: 8 * cases.length, deviceScaleFactor: 1 });
    const rows = cases.map(([w, space, stops], k) => {
      const how = space === '' ? 'to right' : `to right in ${space}`;
      return `<div style="position:absolute;left:0;top:${8 * k}px;width:${w}px;height:8px;` +
        `background:linear-gradient(${how}, ${cssStops(stops)})"></div>`;
    });
    await page.setContent(`<!DOCTYPE html><body style="margin:0;background:#fff">${rows.join('')}</body>`);
    return PNG.sync.read(Buffer.from(await page.screenshot({ clip: { x: 0, y: 0, width, height: 8 * cases.length } })));
  } finally {
    await page.close();
  }
}

let shot;
for (const [k, [width, space, stops]] of cases.entries()) {
  test(`${toolStops(stops)} in '${space || 'the default'}' at ${width} px: within 1 level of Chromium`, async (t) => {
    shot ??= await chromiumPictures();
    // A translucent picture is taken at 16 bits: composited from 8-bit colour and alpha, the
    // tool's pixel would carry two roundings of up to half a level each.
    const file = path.join(folder, `case-${k}.png`);
    const render = (depth) => {
      execFileSync(tool, ['render', 'LINEAR', '--size', `${width}x8`, '--window', '0,0,1,1',
        '--depth', String(depth), `--colors=${toolStops(stops)}`,
        ...(space ? ['--interpolate', space] : []), '-o', file]);
      return PNG.sync.read(readFileSync(file), { skipRescale: true });
    };
    let png = render(8);
    const levels = png.alpha ? 65535 : 255;
    if (png.alpha) png = render(16);
    const worst = { difference: 0 };
    for (let i = 0; i < width; ++i) {
      const p = 4 * i;  // the tool's row 0: LINEAR is the same in every row
      const alpha = png.data[p + 3] / levels;
      for (let c = 0; c < 3; ++c) {
        const mine = (png.data[p + c] / levels) * 255 * alpha + 255 * (1 - alpha);
        let mean = 0;
        for (let j = 0; j < 8; ++j) mean += shot.data[4 * ((8 * k + j) * shot.width + i) + c] / 8;
        const difference = Math.abs(mean - mine);
        if (difference > worst.difference) Object.assign(worst, { difference, column: i, channel: c, mine, mean });
      }
    }
    t.diagnostic(`largest difference ${worst.difference.toFixed(2)}`);
    if (worst.difference > 1)
      assert.fail(`column ${worst.column} channel ${worst.channel}: the tool ${worst.mine.toFixed(2)}, ` +
        `Chromium's mean ${worst.mean.toFixed(2)}`);
  });
}
