// The batch library's grid call on SIMD128 against a loop over the scalar profile in the same
// module, per point on a 1024 x 1024 grid of the unit square, each profile timed in turn: the
// median of nine rounds after one of warm-up.
//   cmake --preset wasm && cmake --build --preset wasm
//   node wasm/bench/batch_bench.js build-wasm/wasm/ormgradient23_batch.wasm
import { readFileSync } from 'node:fs';

const moduleFile = process.argv[2];
if (!moduleFile) throw new Error('usage: node batch_bench.js MODULE.wasm');
const { instance } = await WebAssembly.instantiate(readFileSync(moduleFile), {});
const wasm = instance.exports;
wasm._initialize?.();

const side = 1024;
const rounds = 9;
const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// Blocks in the module's memory, read through fresh views: the memory may grow.
const allocate = (bytes) => wasm.allocate(bytes);
const pName = allocate(32);
const pXs = allocate(4 * side);
const pYs = allocate(4 * side);
const pOut = allocate(8 * side * side);
const coordinates = new Float32Array(side).map((_, i) => (i + 0.5) / side);
new Float32Array(wasm.memory.buffer, pXs, side).set(coordinates);
new Float32Array(wasm.memory.buffer, pYs, side).set(coordinates.reverse());

const gradients = ['LINEAR', 'CYLINDER', 'INVCYLINDER', 'SPHERICAL', 'HEMISPHERICAL', 'CURVED',
  'INVSPHERICAL', 'INVHEMISPHERICAL', 'INVCURVED'];
console.log(`| ${side} x ${side}, ns a point | grid call (${readTarget()}) | scalar loop | ratio |`);
console.log('|---|---:|---:|---:|');
const ratios = [];
for (const gradient of gradients) {
  for (const shifted of [0, 1]) {
    const name = `${gradient}${shifted ? 'SHIFTED' : ''}`;
    new Uint8Array(wasm.memory.buffer, pName, 32).set([...new TextEncoder().encode(gradient), 0]);
    const grid = [];
    const loop = [];
    for (let round = 0; round <= rounds; ++round) {
      let start = performance.now();
      if (wasm.evaluate_grid(pName, shifted, pXs, side, pYs, side, pOut) !== 0) throw new Error(name);
      const gridTime = performance.now() - start;
      start = performance.now();
      if (!wasm.scalar_grid(pName, shifted, pXs, side, pYs, side, pOut)) throw new Error(name);
      const loopTime = performance.now() - start;
      if (round === 0) continue;
      grid.push(gridTime);
      loop.push(loopTime);
    }
    const perPoint = (ms) => (ms * 1e6) / (side * side);
    const ratio = median(grid) / median(loop);
    ratios.push(ratio);
    console.log(`| ${name} | ${perPoint(median(grid)).toFixed(2)} | ${perPoint(median(loop)).toFixed(2)} | ` +
      `${ratio.toFixed(2)} |`);
  }
}
console.log(`\nratio: median ${median(ratios).toFixed(2)}, largest ${Math.max(...ratios).toFixed(2)}`);

function readTarget() {
  const at = wasm.target();
  const bytes = new Uint8Array(wasm.memory.buffer, at, 32);
  return new TextDecoder().decode(bytes.subarray(0, bytes.indexOf(0)));
}
