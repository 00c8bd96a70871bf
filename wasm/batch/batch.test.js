// The batch kernels on WebAssembly SIMD128 against the scalar profiles of the same module, bit
// for bit, NaN as NaN: every profile on a sample of points with the special floats, through the
// call on points and through the grid, every length up to a few vectors, and the errors.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';

const moduleFile = process.env.ORMGRADIENT23_BATCH_MODULE;
if (!moduleFile) throw new Error('ORMGRADIENT23_BATCH_MODULE names the module to test');
const { instance } = await WebAssembly.instantiate(readFileSync(moduleFile), {});
const wasm = instance.exports;
wasm._initialize?.();

const gradients = ['LINEAR', 'CYLINDER', 'INVCYLINDER', 'SPHERICAL', 'HEMISPHERICAL', 'CURVED',
  'INVSPHERICAL', 'INVHEMISPHERICAL', 'INVCURVED'];
const profiles = gradients.flatMap((g) => [[g, 0, g], [g, 1, `${g}SHIFTED`]]);

const specials = [0, -0, 2 ** -149, -(2 ** -149), 2 ** -126, -(2 ** -126), (2 - 2 ** -23) * 2 ** -127,
  (2 - 2 ** -23) * 2 ** 127, -(2 - 2 ** -23) * 2 ** 127, Infinity, -Infinity, NaN, 0.5, 1, -1, 0.3,
  0.25, 0.75, 1.5, 41721, 41722, 1e-8];

// A fixed sequence of 32-bit values (xorshift), so that every run tests the same points.
function* randomBits(seed) {
  let s = seed >>> 0;
  for (;;) {
    s ^= s << 13; s >>>= 0;
    s ^= s >>> 17;
    s ^= s << 5; s >>>= 0;
    yield s;
  }
}

function sample(count, seed) {
  const bits = randomBits(seed);
  const asFloat = new Float32Array(1);
  const asBits = new Uint32Array(asFloat.buffer);
  const x = [];
  const y = [];
  for (const a of specials) for (const b of specials) { x.push(a); y.push(b); }
  while (x.length < count) {
    for (const v of [x, y]) {
      const r = bits.next().value;
      if (x.length % 4 === 0) {
        asBits[0] = r;
        v.push(asFloat[0]);
      } else if (x.length % 4 === 1) {
        v.push(-42000 + 84000 * (r / 2 ** 32));
      } else {
        v.push(-0.5 + 2 * (r / 2 ** 32));
      }
    }
  }
  return { x: Float32Array.from(x), y: Float32Array.from(y) };
}

function allocate(bytes) {
  const at = wasm.allocate(Math.max(bytes, 8));
  assert.notEqual(at, 0, 'the module is out of memory');
  return at;
}

function cString(text) {
  const bytes = Buffer.from(`${text}\0`, 'utf8');
  const at = allocate(bytes.length);
  new Uint8Array(wasm.memory.buffer, at, bytes.length).set(bytes);
  return at;
}

function floats(values) {
  const at = allocate(4 * values.length);
  new Float32Array(wasm.memory.buffer, at, values.length).set(values);
  return at;
}

function doubles(at, n) {
  return new Float64Array(wasm.memory.buffer, at, n).slice();
}

function hex(v) {
  if (Number.isNaN(v)) return 'nan';
  const b = new DataView(new ArrayBuffer(8));
  b.setFloat64(0, v);
  return `0x${b.getBigUint64(0).toString(16).padStart(16, '0')}`;
}

function same(a, b) {
  return (Number.isNaN(a) && Number.isNaN(b)) || Object.is(a, b);
}

// Compares out with the scalar profile at (x[i], y[i]), naming the first mismatches.
function expectScalar(gradient, shifted, name, x, y, got, what) {
  const n = x.length;
  const px = floats(x);
  const py = floats(y);
  const pName = cString(gradient);
  const pOut = allocate(8 * n);
  assert.ok(wasm.scalar(pName, shifted, px, py, pOut, n));
  const expected = doubles(pOut, n);
  const bad = [];
  for (let i = 0; i < n; ++i)
    if (!same(got[i], expected[i]))
      bad.push(`${name} on ${target}, ${what}: (${x[i]}, ${y[i]}) gave ${hex(got[i])}, the export ${hex(expected[i])}`);
  for (const p of [px, py, pName, pOut]) wasm.release(p);
  assert.deepEqual(bad.slice(0, 10), [], `${bad.length} mismatches`);
}

const memory = new Uint8Array(wasm.memory.buffer);
const target = Buffer.from(memory.subarray(wasm.target(), memory.indexOf(0, wasm.target()))).toString();

test('the batch calls take the SIMD128 target', () => {
  assert.equal(target, 'WASM');
});

test('every profile matches the scalar export on points and on the grid', () => {
  const { x, y } = sample(1 << 16, 7);
  const xs = x.slice(0, 97);
  const ys = y.slice(500, 561);
  for (const [gradient, shifted, name] of profiles) {
    const px = floats(x);
    const py = floats(y);
    const pName = cString(gradient);
    const pOut = allocate(8 * x.length);
    assert.equal(wasm.evaluate(pName, shifted, px, py, pOut, x.length), 0);
    expectScalar(gradient, shifted, name, x, y, doubles(pOut, x.length), 'points');

    const pxs = floats(xs);
    const pys = floats(ys);
    const pGrid = allocate(8 * xs.length * ys.length);
    assert.equal(wasm.evaluate_grid(pName, shifted, pxs, xs.length, pys, ys.length, pGrid), 0);
    const gx = [];
    const gy = [];
    for (let j = 0; j < ys.length; ++j) for (let i = 0; i < xs.length; ++i) { gx.push(xs[i]); gy.push(ys[j]); }
    expectScalar(gradient, shifted, name, Float32Array.from(gx), Float32Array.from(gy),
      doubles(pGrid, gx.length), 'grid');
    for (const p of [px, py, pName, pOut, pxs, pys, pGrid]) wasm.release(p);
  }
});

test('every length up to a few vectors', () => {
  const { x, y } = sample(600, 11);
  for (const [gradient, shifted, name] of profiles) {
    for (let n = 0; n <= 11; ++n) {
      const px = floats(x.slice(500, 500 + n));
      const py = floats(y.slice(500, 500 + n));
      const pName = cString(gradient);
      const pOut = allocate(8 * (n + 1));
      new Float64Array(wasm.memory.buffer, pOut, n + 1).fill(-7);
      assert.equal(wasm.evaluate(pName, shifted, px, py, pOut, n), 0);
      const out = doubles(pOut, n + 1);
      assert.equal(out[n], -7, `${name}: n = ${n} wrote past the end`);
      expectScalar(gradient, shifted, name, x.slice(500, 500 + n), y.slice(500, 500 + n),
        out.slice(0, n), `n = ${n}`);
      for (const p of [px, py, pName, pOut]) wasm.release(p);
    }
  }
});

test('errors: the codes, and nothing written', () => {
  const px = floats([0.5]);
  const pOut = allocate(8);
  new Float64Array(wasm.memory.buffer, pOut, 1)[0] = -7;
  const cases = [[0, -1], [cString(''), -1], [cString('linear'), -2], [cString('LIN\u00c9AR'), -2]];
  for (const [pName, expected] of cases)
    assert.equal(wasm.evaluate(pName, 0, px, px, pOut, 1), expected);
  assert.equal(wasm.evaluate(cString('LINEAR'), 0, 0, px, pOut, 1), -4);
  assert.equal(wasm.evaluate_grid(cString('SPHERICAL'), 0, px, 2 ** 31, px, 2 ** 31, pOut), -3);
  assert.equal(new Float64Array(wasm.memory.buffer, pOut, 1)[0], -7);
});
