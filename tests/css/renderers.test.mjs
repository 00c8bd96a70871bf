// The CSS and SVG exports as renderers draw them, against the tool's picture of the same size:
// for each case of cases.txt, the CSS as a W x H div's background and the SVG as a W x H image in
// headless Chromium (all cases on one page, one screenshot), and the SVG by rsvg-convert; per
// channel, the mean difference from the tool's pixels is held to at most 0.6 of a level and the
// 99.9th percentile to at most 2 (Chromium dithers its gradients by about a level). Translucent
// cases are compared over white, the tool's 16-bit pixel composited onto it.
//   ORMGRADIENT23_TOOL=build/tools/ormgradient/ormgradient node --test tests/css/renderers.test.mjs
// Needs wasm/test's node_modules (npm ci there) for puppeteer-core and pngjs, Chromium and
// rsvg-convert (librsvg2-bin). Run as a file, it exits with 77, which CTest counts as skipped,
// where any of them is missing.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const modules = fileURLToPath(new URL('../../wasm/test/node_modules/puppeteer-core', import.meta.url));
const chromium = process.env.CHROMIUM ?? '/usr/bin/chromium';
const rsvg = process.env.RSVG_CONVERT ?? 'rsvg-convert';
const hasRsvg = spawnSync(rsvg, ['--version']).status === 0;
for (const [present, needed, what] of [[existsSync(modules), modules, 'npm ci in wasm/test'],
  [existsSync(chromium), chromium, 'Chromium'], [hasRsvg, rsvg, 'librsvg2-bin']]) {
  if (!present) {
    console.log(`skipped: ${needed} is missing (${what})`);
    process.exit(77);
  }
}
const { launchChromium } = await import('../../wasm/test/browser.js');
const { PNG } = createRequire(new URL('../../wasm/test/package.json', import.meta.url))('pngjs');
const tool = process.env.ORMGRADIENT23_TOOL;

// [name, shifted, window, [width, height], colours or null, interpolation or null]
const cases = readFileSync(new URL('./cases.txt', import.meta.url), 'utf8').split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#'))
  .map((line) => {
    const [name, variant, window, size, colours, space] = line.split('|').map((f) => f.trim());
    return { name, shifted: variant === 'shifted', window, size: size.split('x').map(Number),
      colours: colours === '-' ? null : colours, space: space === '-' ? null : space };
  });

const options = (c) => [c.name, ...(c.shifted ? ['--shifted'] : []), '--window', c.window,
  ...(c.colours ? [`--colors=${c.colours}`] : []), ...(c.space ? ['--interpolate', c.space] : [])];
const shown = (c) => `${c.name}${c.shifted ? 'SHIFTED' : ''} over ${c.window} at ` +
  `${c.size.join('x')}${c.colours ? ` in '${c.colours}'` : ''}${c.space ? ` (${c.space})` : ''}`;

let browser;
let folder;

before(async () => {
  assert.ok(tool, 'set ORMGRADIENT23_TOOL to the native ormgradient tool');
  folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-css-'));
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Each case's CSS (null where the tool refuses it: a translucent shape cut off) and SVG.
function exports(c, k) {
  const css = spawnSync(tool, ['css', ...options(c)], { encoding: 'utf8' });
  const svgFile = path.join(folder, `case-${k}.svg`);
  execFileSync(tool, ['svg', ...options(c), '--size', c.size.join('x'), '-o', svgFile]);
  return { css: css.status === 0 ? css.stdout.trim() : null, cssRefusal: css.stderr,
    svg: readFileSync(svgFile, 'utf8'), svgFile };
}

// The tool's picture as 8-bit RGB over white: translucent pictures taken at 16 bits, so that
// compositing adds no rounding of its own.
function toolPicture(c, k) {
  const file = path.join(folder, `case-${k}.png`);
  const render = (depth) => {
    execFileSync(tool, ['render', ...options(c), '--size', c.size.join('x'), '--depth',
      String(depth), '-o', file]);
    return PNG.sync.read(readFileSync(file), { skipRescale: true });
  };
  let png = render(8);
  const translucent = png.alpha;
  if (translucent) png = render(16);
  const levels = translucent ? 65535 : 255;
  const [w, h] = c.size;
  const rgb = new Float64Array(3 * w * h);
  for (let p = 0; p < w * h; ++p) {
    const alpha = translucent ? png.data[4 * p + 3] / levels : 1;
    for (let ch = 0; ch < 3; ++ch)
      rgb[3 * p + ch] = (png.data[4 * p + ch] / levels) * 255 * alpha + 255 * (1 - alpha);
  }
  return rgb;
}

// Chromium's pictures of every case, the CSS's left of the SVG's, one screenshot.
async function chromiumPictures(made) {
  const page = await browser.newPage();
  try {
    const gap = 4;
    const width = Math.max(...cases.map((c) => 2 * c.size[0] + 3 * gap));
    let top = gap;
    const places = [];
    const elements = cases.map((c, k) => {
      const [w, h] = c.size;
      places.push(top);
      const svg = `data:image/svg+xml;base64,${Buffer.from(made[k].svg).toString('base64')}`;
      const css = made[k].css === null ? '' :
        `<div style="position:absolute;left:${gap}px;top:${top}px;width:${w}px;height:${h}px;` +
        `background-image:${made[k].css.replace(/"/g, '&quot;')}"></div>`;
      const img = `<img style="position:absolute;left:${2 * gap + w}px;top:${top}px" width="${w}" ` +
        `height="${h}" src="${svg}">`;
      top += h + gap;
      return css + img;
    });
    await page.setViewport({ width, height: top, deviceScaleFactor: 1 });
    await page.setContent(`<!DOCTYPE html><body style="margin:0;background:#fff">${elements.join('')}</body>`,
      { waitUntil: 'load' });
    const shot = PNG.sync.read(Buffer.from(await page.screenshot({ clip: { x: 0, y: 0, width, height: top } })));
    return { shot, places, gap };
  } finally {
    await page.close();
  }
}

function crop(png, left, top, w, h) {
  const rgb = new Float64Array(3 * w * h);
  for (let j = 0; j < h; ++j)
    for (let i = 0; i < w; ++i)
      for (let ch = 0; ch < 3; ++ch)
        rgb[3 * (j * w + i) + ch] = png.data[4 * ((top + j) * png.width + left + i) + ch];
  return rgb;
}

// Per channel, the mean and the 99.9th percentile of |drawn - tool's|; the worst of the three.
function differences(drawn, mine) {
  const worst = { mean: 0, tail: 0 };
  for (let ch = 0; ch < 3; ++ch) {
    const d = [];
    for (let p = ch; p < mine.length; p += 3) d.push(Math.abs(drawn[p] - mine[p]));
    d.sort((a, b) => a - b);
    const mean = d.reduce((s, x) => s + x, 0) / d.length;
    const tail = d[Math.min(d.length - 1, Math.floor(0.999 * d.length))];
    worst.mean = Math.max(worst.mean, mean);
    worst.tail = Math.max(worst.tail, tail);
  }
  return worst;
}

function hold(t, what, drawn, mine) {
  const { mean, tail } = differences(drawn, mine);
  t.diagnostic(`${what}: mean ${mean.toFixed(3)}, 99.9th percentile ${tail.toFixed(2)}`);
  assert.ok(mean <= 0.6 && tail <= 2,
    `${what}: mean difference ${mean.toFixed(3)} (at most 0.6), 99.9th percentile ${tail.toFixed(2)} (at most 2)`);
}

let made;
let chromiumShot;
for (const [k, c] of cases.entries()) {
  test(`${shown(c)}: Chromium's CSS and SVG and librsvg's SVG within the tool's picture`, async (t) => {
    made ??= cases.map(exports);
    chromiumShot ??= await chromiumPictures(made);
    const [w, h] = c.size;
    const mine = toolPicture(c, k);
    const { shot, places, gap } = chromiumShot;
    if (made[k].css !== null) {
      hold(t, 'CSS in Chromium', crop(shot, gap, places[k], w, h), mine);
    } else {
      // Refused, as it must be: a translucent shape cut off, which layers cannot draw.
      assert.match(made[k].cssRefusal, /translucent/);
    }
    hold(t, 'SVG in Chromium', crop(shot, 2 * gap + w, places[k], w, h), mine);
    const rsvgFile = path.join(folder, `case-${k}-rsvg.png`);
    execFileSync(rsvg, ['--background-color=white', '-w', String(w), '-h', String(h),
      '-o', rsvgFile, made[k].svgFile]);
    const drawn = PNG.sync.read(readFileSync(rsvgFile));
    hold(t, 'SVG in librsvg', crop(drawn, 0, 0, w, h), mine);
  });
}
