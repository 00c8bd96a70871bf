// The package against the native suite's committed determinism digests, the stated values of
// the profiles, the lookup's rule, the render's rule and its errors.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import path from 'node:path';

import { digestsFile, moduleFile, packageEntry, trigDataDir } from './paths.js';

const { load, names } = await import(packageEntry);
const og = await load();

const profileNames = names.flatMap((n) => [n, `${n}SHIFTED`]);

// The determinism record's points: a 257 x 257 grid over [-0.25, 1.25]^2, row by row, each
// coordinate computed in double and rounded to float, then the special floats crossed.
function recordPoints() {
  const points = [];
  const n = 257;
  for (let j = 0; j < n; ++j)
    for (let i = 0; i < n; ++i)
      points.push([Math.fround(-0.25 + (1.5 * i) / (n - 1)), Math.fround(-0.25 + (1.5 * j) / (n - 1))]);
  const specials = [0, -0, 2 ** -149, -(2 ** -149), 2 ** -126, -(2 ** -126),
    (2 - 2 ** -23) * 2 ** 127, -(2 - 2 ** -23) * 2 ** 127, Infinity, -Infinity, NaN];
  for (const x of specials) for (const y of specials) points.push([x, y]);
  return points;
}

// FNV-1a (64-bit) over the little-endian bytes of each value, every NaN counted as the one
// quiet NaN 0x7ff8000000000000; the hash is kept as two 32-bit halves.
function digest(values) {
  const bytes = new Uint8Array(8 * values.length);
  const view = new DataView(bytes.buffer);
  values.forEach((v, i) => {
    if (Number.isNaN(v)) view.setBigUint64(8 * i, 0x7ff8000000000000n, true);
    else view.setFloat64(8 * i, v, true);
  });
  let hi = 0xcbf29ce4;
  let lo = 0x84222325;
  for (const byte of bytes) {
    lo = (lo ^ byte) >>> 0;
    // h * (2^40 + 0x1b3) modulo 2^64.
    const low = lo * 0x1b3;
    hi = (Math.imul(hi, 0x1b3) + Math.floor(low / 2 ** 32) + (lo << 8)) >>> 0;
    lo = low >>> 0;
  }
  return hi.toString(16).padStart(8, '0') + lo.toString(16).padStart(8, '0');
}

function committedDigests() {
  const digests = new Map();
  for (const line of readFileSync(digestsFile, 'utf8').split('\n')) {
    // NAME DIGEST
    const [name, value] = line.trim().split(/\s+/);
    if (value) digests.set(name, value);
  }
  return digests;
}

// A C99 hex float such as -0x1.921fb54442d18p+1, exactly.
function parseHexFloat(text) {
  const match = /^([+-]?)0x([0-9a-f]+)(?:\.([0-9a-f]*))?p([+-]?\d+)$/i.exec(text);
  assert.ok(match, `not a hex float: ${text}`);
  const [, sign, whole, fraction = '', exponent] = match;
  const magnitude = Number(BigInt(`0x${whole}${fraction}`)) * 2 ** (Number(exponent) - 4 * fraction.length);
  return sign === '-' ? -magnitude : magnitude;
}

function hardCases(file) {
  return readFileSync(path.join(trigDataDir, file), 'utf8')
    .split('\n')
    .filter((line) => line !== '' && !line.startsWith('#'))
    .map((line) => parseHexFloat(line.trim()));
}

test('every record gives the committed determinism digest', async (t) => {
  const expected = committedDigests();
  const points = recordPoints();
  for (const name of profileNames) {
    await t.test(name, () => {
      assert.equal(digest(points.map(([x, y]) => og[name](x, y))), expected.get(name));
    });
  }
  // The sine and cosine are not part of the package's interface; the module exports them for
  // this record alone.
  const { instance } = await WebAssembly.instantiate(readFileSync(moduleFile), {});
  for (const [name, file] of [['sine', 'sin-hard-cases.txt'], ['cosine', 'cos-hard-cases.txt']]) {
    await t.test(name, () => {
      const values = hardCases(file).flatMap((a) => [instance.exports[name](a), instance.exports[name](-a)]);
      assert.equal(digest(values), expected.get(name));
    });
  }
  assert.equal(expected.size, profileNames.length + 2, 'the record lists a record this test does not know');
});

// The stated values of the profiles, each exact.
const statedValues = [
  ['LINEAR', 0.25, 7, 0.25],
  ['LINEAR', -Infinity, 0, -Infinity],
  ['LINEARSHIFTED', 0.3, 0, 0.5],
  ['LINEARSHIFTED', 1, 0, Math.fround(0.99)],
  ['LINEARSHIFTED', -1, 0, -Math.fround(1.6666666)],
  ['CYLINDER', 0, 0, 0],
  ['SPHERICAL', 0.5, 0.5, 1],
  ['INVSPHERICAL', 0.5, 0.5, 0],
  // A distance of exactly 0.5 from the centre is outside.
  ['SPHERICAL', 0, 0.5, 0],
  ['SPHERICAL', 1, 0.5, 0],
  ['INVSPHERICAL', 0, 0.5, 1],
  ['SPHERICALSHIFTED', 0.25, 0.75, 1],
  ['HEMISPHERICAL', 0.5, 0, 1],
  ['HEMISPHERICALSHIFTED', 0, 0, 1],
  ['CURVEDSHIFTED', 0.25, 0, 1],
  // Only the shifted curved variant has the low cut.
  ['CURVEDSHIFTED', 0.25, -0.7, 0],
  ['INVCURVEDSHIFTED', 0.25, -0.7, 1],
];

test('the profiles give their stated values', () => {
  for (const [name, x, y, expected] of statedValues)
    assert.equal(og[name](x, y), expected, `${name}(${x}, ${y})`);
  // The angle factor is 3.14159, not pi.
  assert.ok(og.CYLINDER(1, 0) > 0 && og.CYLINDER(1, 0) < 3e-6);
  assert.ok(og.INVCYLINDER(0, 0) > 1);
  assert.ok(og.INVCYLINDER(0.5, 0) > 0);
  assert.ok(og.CURVED(0.25, -0.7) > 0.4 && og.CURVED(0.25, -0.7) < 0.45);
});

test('coordinates are rounded to float before the call', () => {
  // 0.1 is not a float: LINEAR returns the float nearest to it.
  assert.equal(og.LINEAR(0.1, 0), Math.fround(0.1));
  assert.equal(og.LINEAR(2 ** -150 * 1.5, 0), 2 ** -149);
  assert.equal(og.LINEAR(1e39, 0), Infinity);
  assert.equal(og.LINEAR('0.5', 0), 0.5);
});

test('a NaN coordinate throws nothing and gives NaN', () => {
  for (const name of profileNames) {
    assert.ok(Number.isNaN(og[name](NaN, 0.5)), `${name}(NaN, 0.5)`);
    // The axial profiles ignore y.
    const readsY = !name.startsWith('LINEAR') && !name.includes('CYLINDER');
    assert.equal(Number.isNaN(og[name](0.5, NaN)), readsY, `${name}(0.5, NaN)`);
  }
});

// [name, gradient or null]: each name is passed as a JavaScript string.
const lookupCases = [
  ...names.map((n) => [n, n]),
  // A leading part resolves to the first gradient, in registry order, that begins with it.
  ['L', 'LINEAR'],
  ['C', 'CYLINDER'],
  ['CU', 'CURVED'],
  ['CYLINDE', 'CYLINDER'],
  ['H', 'HEMISPHERICAL'],
  ['S', 'SPHERICAL'],
  ['I', 'INVCYLINDER'],
  ['INV', 'INVCYLINDER'],
  ['INVCU', 'INVCURVED'],
  ['INVS', 'INVSPHERICAL'],
  ['INVH', 'INVHEMISPHERICAL'],
  // Only leading parts, case-sensitive, nothing around the name, no variant names.
  ['PHERICAL', null],
  ['linear', null],
  [' LINEAR', null],
  ['LINEAR ', null],
  ['LINEARS', null],
  ['LINEARSHIFTED', null],
  ['INVCURVEDX', null],
  ['', null],
  ['X', null],
  // Characters compare whole, as the module's 32-bit wide characters: none of these matches,
  // though each spells a name in its low bits. U+10052, outside the Basic Multilingual Plane, is
  // one character of the module (not the two UTF-16 units of the JavaScript string), and ends
  // in the bits of R.
  ['\u014cINEAR', null],
  ['L\u0149NEAR', null],
  ['CYLINDE\u0152', null],
  ['LINEA\u{10052}', null],
  ['L\u0100', null],
  // A lone surrogate is one character of its own value.
  ['L\ud800', null],
  // U+0000 would end the module's string; no name holds it.
  ['LIN\0', null],
  ['\0', null],
];

test('the lookup resolves names and leading parts as getGradientFuncDefs does', () => {
  for (const [name, gradient] of lookupCases) {
    const found = og.getGradientFuncDefs(name);
    if (gradient === null) {
      assert.equal(found, null, JSON.stringify(name));
    } else {
      assert.equal(found.plain, og[gradient], JSON.stringify(name));
      assert.equal(found.shifted, og[`${gradient}SHIFTED`], JSON.stringify(name));
    }
  }
  assert.equal(og.getGradientFuncDefs(null), null);
  assert.equal(og.getGradientFuncDefs(undefined), null);
  assert.throws(() => og.getGradientFuncDefs(1), TypeError);
});

test('the names are the nine, in registry order', () => {
  assert.deepEqual(og.names, ['LINEAR', 'CYLINDER', 'INVCYLINDER', 'SPHERICAL', 'HEMISPHERICAL',
    'CURVED', 'INVSPHERICAL', 'INVHEMISPHERICAL', 'INVCURVED']);
  assert.ok(Object.isFrozen(og.names));
});

// The tool's rule, written out: pixel centres in double rounded to float, y from the top, the
// level round(clamp(v, 0, 1) * (2^depth - 1)) with halves up, NaN as 0.
function expectedRender(f, width, height, [x0, y0, x1, y1], depth) {
  const maxLevel = 2 ** depth - 1;
  const level = (v, top) => {
    if (Number.isNaN(v)) return 0;
    const scaled = Math.min(Math.max(v, 0), 1) * top;
    const whole = Math.floor(scaled);
    return scaled - whole >= 0.5 ? whole + 1 : whole;
  };
  const values = [];
  const levels = [];
  const greys = [];
  for (let j = 0; j < height; ++j) {
    const y = Math.fround(y1 - ((j + 0.5) * (y1 - y0)) / height);
    for (let i = 0; i < width; ++i) {
      const v = f(Math.fround(x0 + ((i + 0.5) * (x1 - x0)) / width), y);
      values.push(v);
      levels.push(level(v, maxLevel));
      greys.push(level(v, 255));
    }
  }
  return { values, levels, greys };
}

const renderCases = [
  ['SPHERICAL', false, 64, 64, [0, 0, 1, 1], 8],
  ['CURVED', true, 37, 23, [-1, -1, 2, 1], 16],
  ['INVC', false, 5, 3, [1, 0, 0, 1], 8],
  ['HEMISPHERICAL', true, 1, 1, [0.25, 0.75, 0.5, 0.25], 16],
  // Far outside the unit square: NaN and infinite values among the pixels.
  ['CYLINDER', false, 9, 2, [-3.4e38, 0, 3.4e38, 1], 8],
  // Exact halves, 127.5 and 32767.5, which round up; values below 0 and above 1.
  ['LINEAR', false, 3, 1, [0, 0, 1, 1], 8],
  ['LINEAR', false, 7, 2, [-0.5, 0, 1.5, 1], 16],
  // The same wide enough for the module's sixteen-value blocks: the halves at pixels 16 and 49,
  // the special values and the clamping inside a block as well as in the rest after the blocks.
  ['LINEAR', false, 33, 2, [0, 0, 1, 1], 8],
  ['LINEAR', false, 33, 2, [-0.5, 0, 1.5, 1], 16],
  ['CYLINDER', false, 40, 2, [-3.4e38, 0, 3.4e38, 1], 16],
  ['CYLINDER', false, 40, 2, [-3.4e38, 0, 3.4e38, 1], 8],
  // Consecutive floats about each depth's first half to round up, 127.5 / 255 and
  // 32767.5 / 65535: the level changes where the fraction reaches a half, and only there.
  ['LINEAR', false, 64, 1, [0.5 - 4e-7, 0, 0.5 + 4e-7, 1], 8],
  ['LINEAR', false, 64, 1, [32767.5 / 65535 - 4e-7, 0, 32767.5 / 65535 + 4e-7, 1], 16],
  // Three of the module's tiles, the last one short: an axial gradient's later rows are copies
  // of the first tile's, a radial one's are each computed.
  ['INVCYLINDER', true, 300, 301, [-1, -1, 2, 1], 16],
  ['INVCURVED', false, 300, 301, [-1, -1, 2, 1], 8],
];

test('render samples and rounds as the ormgradient tool does', () => {
  for (const [name, shifted, width, height, window, depth] of renderCases) {
    const what = `${name} ${shifted ? 'shifted ' : ''}${width}x${height} [${window}] depth ${depth}`;
    const r = og.render({ name, shifted, width, height, window, depth });
    const { plain, shifted: shiftedProfile } = og.getGradientFuncDefs(name);
    const expected = expectedRender(shifted ? shiftedProfile : plain, width, height, window, depth);
    assert.ok(r.values instanceof Float64Array, what);
    assert.ok(r.levels instanceof (depth === 16 ? Uint16Array : Uint8Array), what);
    assert.ok(r.rgba instanceof Uint8ClampedArray, what);
    assert.deepEqual(Array.from(r.values), expected.values, what);
    assert.deepEqual(Array.from(r.levels), expected.levels, what);
    const rgba = expected.greys.flatMap((g) => [g, g, g, 255]);
    assert.deepEqual(Array.from(r.rgba), rgba, what);
  }
});

test('render defaults to the plain profile over the unit square at depth 8', () => {
  const r = og.render({ name: 'LINEAR', width: 4, height: 1 });
  assert.deepEqual(Array.from(r.values), [0.125, 0.375, 0.625, 0.875]);
  assert.deepEqual(Array.from(r.levels), [32, 96, 159, 223]);
});

// [options changed from a good call, the error's type, its message]: each names the option and
// shows what was given, a string in quotes.
const badRenders = [
  [{ width: 0 }, RangeError, /^width must be a whole number from 1 to 32768, got 0$/],
  [{ height: 32769 }, RangeError, /^height must be a whole number from 1 to 32768, got 32769$/],
  [{ width: 2.5 }, RangeError, /^width must be a whole number from 1 to 32768, got 2.5$/],
  [{ width: NaN }, RangeError, /^width must be a whole number from 1 to 32768, got NaN$/],
  [{ width: '8' }, TypeError, /^width must be a whole number from 1 to 32768, got '8'$/],
  [{ height: undefined }, TypeError, /^height must be .*, got undefined$/],
  [{ width: 8n }, TypeError, /^width must be .*, got 8n$/],
  [{ window: [0, 0, NaN, 1] }, RangeError, /^window must be four finite numbers \[x0, y0, x1, y1\], got \[0, 0, NaN, 1\]$/],
  [{ window: [0, -Infinity, 1, 1] }, RangeError, /window must be four finite numbers/],
  [{ window: [0, 0, 1] }, TypeError, /^window must be four numbers \[x0, y0, x1, y1\], got \[0, 0, 1\]$/],
  [{ window: ['0', '0', '1', '1'] }, TypeError, /^window must be four numbers .*, got \['0', '0', '1', '1'\]$/],
  [{ window: [0.5, 0, 0.5, 1] }, RangeError, /^window must have a finite, non-zero width and height, got \[0.5, 0, 0.5, 1\]$/],
  [{ window: [0, 1, 1, 1] }, RangeError, /finite, non-zero width and height/],
  // Each bound finite, but the width or the height overflows.
  [{ window: [-1.7e308, 0, 1.7e308, 1] }, RangeError, /finite, non-zero width and height/],
  [{ window: [0, -1.7e308, 1, 1.7e308] }, RangeError, /finite, non-zero width and height/],
  [{ window: 'unit' }, TypeError, /^window must be an array \[x0, y0, x1, y1\], got 'unit'$/],
  [{ window: { length: 4 } }, TypeError, /window must be an array .*, got an object$/],
  [{ depth: 12 }, RangeError, /^depth must be 8 or 16, got 12$/],
  [{ depth: '16' }, TypeError, /^depth must be 8 or 16, got '16'$/],
  [{ shifted: 1 }, TypeError, /^shifted must be true or false, got 1$/],
  [{ shifted: 'yes' }, TypeError, /^shifted must be true or false, got 'yes'$/],
  [{ name: 'SHIFTED' }, RangeError, /^unknown gradient 'SHIFTED'; known gradients: LINEAR, /],
  [{ name: undefined }, TypeError, /^name must be a string, got undefined$/],
  [{ name: ['LINEAR'] }, TypeError, /^name must be a string, got \['LINEAR'\]$/],
  // Longer than every name: refused at once, and shown cut short.
  [{ name: 'S'.repeat(1e8) }, RangeError, /^unknown gradient 'S{40}…' \(100000000 characters\); known/],
  // The tool's syntax as one string is taken as the list is.
  [{ colors: 'navy, teal@0.4, gold' }, null, null],
  [{ colors: ['navy'] }, RangeError, /^colors: a gradient needs at least two colour stops, got 'navy'$/],
  [{ colors: 7 }, TypeError, /^colors must be an array of colour stops or a string of them, got 7$/],
  [{ colors: ['navy', 7] }, TypeError, /^colors\[1\] must be a string such as 'navy' or 'teal@0.4', got 7$/],
  [{ colors: ['navy', 'bogus'] }, RangeError, /^colors: colour stop 2: unknown colour 'bogus'/],
  [{ colors: ['navy', 'red,blue'] }, RangeError, /^colors\[1\] must be one colour stop, got 'red,blue'$/],
  [{ colors: ['gold@0.5', 'navy@0.2'] }, RangeError, /^colors: colour stop 'navy@0.2' is placed before/],
  [{ colors: [] }, RangeError, /^colors: /],
  [{ colors: ['navy', 'gold'], interpolate: 'cmyk' }, RangeError, /^interpolate: unknown interpolation space 'cmyk'/],
  [{ colors: ['navy', 'gold'], interpolate: 3 }, TypeError, /^interpolate must be a string .*, got 3$/],
  [{ interpolate: 'oklab' }, TypeError, /^interpolate needs colors, got interpolate 'oklab' alone$/],
  [{ out: 'values' }, TypeError, /^out must be an object of arrays .*, got 'values'$/],
  [{ out: { values: new Float32Array(64) } }, TypeError, /^out.values must be a Float64Array here, got a Float32Array of 64 elements$/],
  [{ out: { levels: new Uint8Array(63) } }, RangeError, /^out.levels must have 64 elements, got 63$/],
  [{ depth: 16, out: { levels: new Uint8Array(64) } }, TypeError, /^out.levels must be a Uint16Array here/],
  [{ out: { rgba: new Uint8Array(256) } }, TypeError, /^out.rgba must be a Uint8ClampedArray here/],
  // Longer than the result is as wrong as shorter: the caller would read values never written.
  [{ out: { values: new Float64Array(65) } }, RangeError, /^out.values must have 64 elements, got 65$/],
  [{ out: { rgba: new Uint8ClampedArray(257) } }, RangeError, /^out.rgba must have 256 elements, got 257$/],
  [{ depth: 16, colors: 'navy,gold', out: { rgba16: new Uint16Array(257) } }, RangeError, /^out.rgba16 must have 256 elements, got 257$/],
  // U+0000 would end the module's string early and drop what follows it.
  [{ colors: 'navy,gold\0red' }, RangeError, /^colors must not hold U\+0000, got 'navy,gold\\x00red'$/],
  [{ colors: ['navy', 'gold\0'] }, RangeError, /^colors must not hold U\+0000, got \['navy', 'gold\\x00'\]$/],
  [{ colors: ['navy', 'gold'], interpolate: 'oklab\0' }, RangeError, /^interpolate must not hold U\+0000/],
  [{ onProgress: 'log' }, TypeError, /^onProgress must be a function, got 'log'$/],
  [{ width: 32768, height: 32768 }, RangeError, /^a 32768 x 32768 render would return \d+ bytes, more than/],
  // Sizes refused only with every array counted: 13 bytes a pixel (values, levels, RGBA), and
  // 22 at depth 16 in colour (and RGBA at 16 bits); without the RGBA bytes both would pass. A
  // short out array keeps a wrong check from going on to allocate gigabytes: it fails at once.
  [{ width: 32768, height: 25000, out: { values: new Float64Array(1) } }, RangeError,
    /^a 32768 x 25000 render would return 10649600000 bytes, more than the 8589934592/],
  [{ width: 32768, height: 13000, depth: 16, colors: 'navy,gold', out: { values: new Float64Array(1) } }, RangeError,
    /^a 32768 x 13000 render would return 9371648000 bytes, more than the 8589934592/],
];

test('render refuses bad input with a clear error', () => {
  for (const [change, type, message] of badRenders) {
    const options = { name: 'SPHERICAL', width: 8, height: 8, window: [0, 0, 1, 1], ...change };
    const what = `${Object.keys(change).join(', ')}: ${JSON.stringify(change, (k, v) => (typeof v === 'bigint' ? `${v}n` : typeof v === 'string' && v.length > 50 ? `${v.slice(0, 50)}...` : v))}`;
    if (type === null) {
      assert.doesNotThrow(() => og.render(options), what);
      continue;
    }
    assert.throws(() => og.render(options), (e) => {
      assert.ok(e instanceof type, `${what}: ${e.constructor.name} ${e.message}`);
      assert.match(e.message, message, what);
      return true;
    }, what);
  }
  // A refused call leaves the module as it was.
  assert.equal(og.render({ name: 'SPHERICAL', width: 1, height: 1, window: [0, 0, 1, 1] }).values[0], 1);
});

test('render takes one object of options', () => {
  for (const [argument, shown] of [[null, 'null'], [undefined, 'undefined'], ['SPHERICAL', "'SPHERICAL'"],
    [[1, 2], '\\[1, 2\\]'], [8, '8']]) {
    assert.throws(() => og.render(argument), (e) => e instanceof TypeError &&
      new RegExp(`^render takes an object of options .*, got ${shown}$`).test(e.message), String(argument));
  }
});

test('render fills arrays of the caller\'s, and reports its progress a tile at a time', () => {
  const options = { name: 'CURVED', shifted: true, width: 300, height: 301, window: [-1, -1, 2, 1], depth: 16 };
  const fresh = og.render(options);
  const out = { values: new Float64Array(300 * 301), levels: new Uint16Array(300 * 301),
    rgba: new Uint8ClampedArray(4 * 300 * 301) };
  out.values.fill(-1);
  const progress = [];
  const reused = og.render({ ...options, out, onProgress: (rows, height) => progress.push([rows, height]) });
  assert.equal(reused.values, out.values);
  assert.equal(reused.levels, out.levels);
  assert.equal(reused.rgba, out.rgba);
  assert.deepEqual(reused.values, fresh.values);
  assert.deepEqual(reused.levels, fresh.levels);
  assert.deepEqual(reused.rgba, fresh.rgba);
  assert.ok(progress.length > 1, 'more than one tile');
  assert.deepEqual(progress.at(-1), [301, 301]);
  progress.forEach(([rows], k) => assert.ok(k === 0 || rows > progress[k - 1][0]));
});

test('the object load() gives, its pairs and its names are frozen', () => {
  assert.ok(Object.isFrozen(og));
  assert.ok(Object.isFrozen(og.names));
  const pair = og.getGradientFuncDefs('SPHERICAL');
  assert.ok(Object.isFrozen(pair));
  assert.throws(() => { og.SPHERICAL = og.LINEAR; }, TypeError);
  assert.throws(() => { pair.plain = og.LINEAR; }, TypeError);
  assert.equal(og.getGradientFuncDefs('SPHERICAL').plain, og.SPHERICAL);
});

test('the module imports nothing, so that the loader needs no runtime', () => {
  const module = new WebAssembly.Module(readFileSync(moduleFile));
  assert.deepEqual(WebAssembly.Module.imports(module), []);
});

test('load() gives one shared instance; a given module gives its own', async () => {
  assert.equal(await load(), og);
  const other = await load(readFileSync(moduleFile));
  assert.notEqual(other, og);
  assert.equal(other.SPHERICAL(0.5, 0.5), 1);
});
