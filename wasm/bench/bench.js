// The module's cost: each profile per call under Node beside the native library's, in one run
// on the same points; the batch render of 1024 x 1024 in Node and in headless Chromium. Prints
// the tables of docs/performance.md.
//   cmake --workflow --preset test && cmake --workflow --preset wasm
//   (cd wasm/test && npm ci) && node wasm/bench/bench.js
import { execFileSync } from 'node:child_process';
import { mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { launchChromium, serve } from '../test/browser.js';
import { packageEntry, webDir } from '../test/paths.js';

const sourceRoot = fileURLToPath(new URL('../../', import.meta.url));
const nativeBuild = process.env.ORMGRADIENT23_NATIVE_BUILD ?? path.join(sourceRoot, 'build');
const { load, names } = await import(packageEntry);
const og = await load();
const profileNames = names.flatMap((n) => [n, `${n}SHIFTED`]);

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];

// 64 x 64 points over [-0.25, 1.25]^2, inside and outside every shape.
const side = 64;
const xs = new Float32Array(side * side);
const ys = new Float32Array(side * side);
for (let j = 0; j < side; ++j) {
  for (let i = 0; i < side; ++i) {
    xs[j * side + i] = -0.25 + (1.5 * i) / (side - 1);
    ys[j * side + i] = -0.25 + (1.5 * j) / (side - 1);
  }
}
const passes = 400;

const work = mkdtempSync(path.join(tmpdir(), 'ormgradient23-bench-'));
const pointsFile = path.join(work, 'points.bin');
const interleaved = new Float32Array(2 * xs.length);
xs.forEach((x, k) => { interleaved[2 * k] = x; interleaved[2 * k + 1] = ys[k]; });
writeFileSync(pointsFile, interleaved);
const native = path.join(work, 'per_call_native');
execFileSync('c++', ['-O2', '-std=c++17', `-I${sourceRoot}include`, `-I${sourceRoot}src/registry`,
  `-I${nativeBuild}/include`,
  fileURLToPath(new URL('per_call_native.cpp', import.meta.url)), `-L${nativeBuild}`, '-lOrmGradient23',
  `-Wl,-rpath,${nativeBuild}`, '-o', native]);

function nativePerCall() {
  const lines = execFileSync(native, [pointsFile, String(passes)], { encoding: 'utf8' }).trim().split('\n');
  return new Map(lines.map((line) => { const [name, ns] = line.split(' '); return [name, Number(ns)]; }));
}

// Each profile gets a loop of its own, so that each call site sees one function, as a caller's
// og.SPHERICAL(x, y) does: a source text of its own too, since V8 shares the compiled code (and
// with it the call site) of identical sources. The median of five timings, as the native side
// takes.
function modulePerCall() {
  const times = new Map();
  for (const name of profileNames) {
    const loop = new Function('f', 'xs', 'ys', 'passes', `// ${name}
      let sum = 0;
      for (let p = 0; p < passes; ++p)
        for (let i = 0; i < xs.length; ++i) sum += f(xs[i], ys[i]);
      return sum;`);
    loop(og[name], xs, ys, 200); // warm up, so that the optimising compilers have run
    const timings = [];
    for (let t = 0; t < 5; ++t) {
      const start = process.hrtime.bigint();
      loop(og[name], xs, ys, passes);
      timings.push(Number(process.hrtime.bigint() - start) / (passes * xs.length));
    }
    times.set(name, median(timings));
  }
  return times;
}

// Native and module in turn, three rounds; the median of the rounds.
const rounds = { native: [], module: [] };
for (let r = 0; r < 3; ++r) {
  rounds.native.push(nativePerCall());
  rounds.module.push(modulePerCall());
}
console.log('| profile | native, ns | module under Node, ns | ratio |');
console.log('|---|---:|---:|---:|');
const ratios = [];
for (const name of profileNames) {
  const n = median(rounds.native.map((m) => m.get(name)));
  const w = median(rounds.module.map((m) => m.get(name)));
  ratios.push(w / n);
  console.log(`| ${name} | ${n.toFixed(2)} | ${w.toFixed(2)} | ${(w / n).toFixed(2)} |`);
}
console.log(`\nratio: median ${median(ratios).toFixed(2)}, largest ${Math.max(...ratios).toFixed(2)}\n`);

// The batch render: one call an image, values, levels and RGBA copied out.
const renders = [
  { name: 'LINEAR', shifted: false },
  { name: 'SPHERICAL', shifted: false },
  { name: 'CURVED', shifted: true },
  { name: 'INVCYLINDER', shifted: true },
];
// Self-contained, so that the page runs the very same code.
function timeRenders(og, list) {
  return list.map((r) => {
    const o = { ...r, width: 1024, height: 1024, window: [0, 0, 1, 1] };
    og.render(o);
    const timings = [];
    for (let t = 0; t < 7; ++t) {
      const start = performance.now();
      og.render(o);
      timings.push(performance.now() - start);
    }
    return timings.sort((x, y) => x - y)[3];
  });
}
const inNode = timeRenders(og, renders);

const site = await serve(webDir);
const browser = await launchChromium();
let inChromium;
let chromiumVersion;
try {
  chromiumVersion = await browser.version();
  const page = await browser.newPage();
  await page.goto(site.url);
  await page.waitForSelector('body[data-rendered]');
  inChromium = await page.evaluate(async (source, list) => {
    const { load: loadInPage } = await import('./ormgradient23.js');
    return eval(`(${source})`)(await loadInPage(), list);
  }, timeRenders.toString(), renders);
} finally {
  await browser.close();
  site.server.close();
}

console.log(`| 1024 x 1024 | Node ${process.version}, ms | ${chromiumVersion} (headless), ms |`);
console.log('|---|---:|---:|');
renders.forEach((r, k) => {
  console.log(`| ${r.name}${r.shifted ? 'SHIFTED' : ''} | ${inNode[k].toFixed(1)} | ${inChromium[k].toFixed(1)} |`);
});
rmSync(work, { recursive: true, force: true });
