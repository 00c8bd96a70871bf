// Colour stops through the package against the native tool's PNG of the same stops: every
// channel of every pixel, alpha included, at 8 and at 16 bits, over stop sets that cover the
// forms of colour, the spaces of the mix and the hue methods.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { PNG } from 'pngjs';

import { nativeTool, packageEntry } from './paths.js';

const { load } = await import(packageEntry);
const og = await load();

// [gradient, shifted, stops, interpolation or undefined for CSS's default, size if not the default]
const cases = [
  ['CURVED', false, ['navy', 'teal@0.4', 'gold'], 'oklab'],
  ['LINEAR', false, ['red', 'blue'], undefined],
  ['SPHERICAL', true, ['#000', '#ffffff80@0.3', 'rgb(10 200 30)@0.7', 'tomato'], undefined],
  ['HEMISPHERICAL', false, ['hsl(0 100% 50%)', 'hsl(240 100% 50%)'], 'hsl longer hue'],
  ['CYLINDER', false, ['oklch(0.7 0.15 30)', 'oklch(0.7 0.15 300)'], 'oklch increasing hue'],
  ['INVCYLINDER', true, ['lch(60 50 330)', 'lch(60 50 30)'], 'lch decreasing hue'],
  ['INVSPHERICAL', false, ['hwb(120 10% 20%)', 'oklch(0.6 none 120)', 'oklch(0.8 0.2 240)'], 'oklch shorter hue'],
  ['INVHEMISPHERICAL', false, ['#ff000080', 'transparent', 'rgb(0 0 255 / 0.3)@0.8'], 'srgb-linear'],
  ['INVCURVED', true, ['color(display-p3 1 0 0)', 'lime', 'color(rec2020 0 0 1)'], 'display-p3'],
  ['CURVED', true, ['lab(50 60 -40)', 'color(a98-rgb 0.2 0.9 0.1)'], 'lab'],
  ['SPHERICAL', false, ['color(prophoto-rgb 0.5 0.1 0.9)', 'color(xyz-d50 0.3 0.4 0.2)'], 'prophoto-rgb'],
  ['LINEAR', true, ['red@0.5', 'blue@0.5', 'rgba(0, 255, 0, 0.5)'], 'xyz'],
  ['HEMISPHERICAL', true, ['oklab(0.5 0.1 -0.1 / 0.6)', 'white'], 'a98-rgb'],
  // Wide and tall enough for three of the module's tiles, the last one short: an axial gradient's
  // rows are the first tile's, copied.
  ['CYLINDER', true, ['black', 'color(srgb-linear 0.2 0.5 1)', 'hsl(300deg 80% 40% / 0)'], 'rec2020', [300, 230]],
];
const defaultSize = [97, 61];
const window = [-0.5, -0.25, 1.25, 1.25];

let folder;
before(() => {
  assert.ok(existsSync(nativeTool),
    `the native tool ${nativeTool} is missing: build it first (cmake --workflow --preset test), or set ORMGRADIENT23_NATIVE_TOOL`);
  folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-colour-'));
});
after(() => folder && rmSync(folder, { recursive: true, force: true }));

// The tool's picture as RGBA at its depth: an RGB PNG's alpha is the largest level.
function toolPicture(name, shifted, stops, interpolation, depth, size) {
  const file = path.join(folder, 'picture.png');
  execFileSync(nativeTool, ['render', name, ...(shifted ? ['--shifted'] : []), '--size', size.join('x'),
    `--window=${window}`, '--depth', String(depth), '--colors', stops.join(','),
    ...(interpolation ? ['--interpolate', interpolation] : []), '-o', file]);
  const png = PNG.sync.read(readFileSync(file), { skipRescale: true });
  return { data: png.data, alpha: png.alpha };
}

for (const [name, shifted, stops, interpolation, size = defaultSize] of cases) {
  test(`${name}${shifted ? 'SHIFTED' : ''} through ${stops.join(', ')} in ${interpolation ?? 'the default space'}`, () => {
    for (const depth of [8, 16]) {
      const picture = og.render({ name, shifted, width: size[0], height: size[1], window, depth,
        colors: stops, interpolate: interpolation });
      const ours = depth === 8 ? picture.rgba : picture.rgba16;
      const tool = toolPicture(name, shifted, stops, interpolation, depth, size);
      assert.equal(ours.length, tool.data.length);
      const wrong = [];
      for (let p = 0; p < size[0] * size[1]; ++p) {
        for (let c = 0; c < 4; ++c) {
          if (ours[4 * p + c] !== tool.data[4 * p + c]) {
            wrong.push(`pixel ${p} (value ${picture.values[p]}): ${Array.from(ours.slice(4 * p, 4 * p + 4))} against the tool's ${Array.from(tool.data.slice(4 * p, 4 * p + 4))}`);
            break;
          }
        }
      }
      assert.equal(wrong.length, 0, `depth ${depth}: ${wrong.length} pixels differ, the first: ${wrong.slice(0, 3).join('; ')}`);
    }
  });
}

test('a colour render keeps the values and grey levels of the plain render', () => {
  const options = { name: 'CURVED', width: 33, height: 17, window, depth: 16 };
  const grey = og.render(options);
  const coloured = og.render({ ...options, colors: ['navy', 'gold'] });
  assert.deepEqual(coloured.values, grey.values);
  assert.deepEqual(coloured.levels, grey.levels);
  assert.equal(grey.rgba16, undefined);
  assert.equal(og.render({ ...options, depth: 8, colors: ['navy', 'gold'] }).rgba16, undefined);
});
