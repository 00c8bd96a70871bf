// The render's cost and memory: 2048 x 2048 renders beside another build of the package (version
// 1.2.0's, say) in the same Node process, in turn, and beside a JavaScript loop over the per-call
// profile filling the same arrays; then what large renders keep and peak at, each in a process
// of its own. Prints the tables of docs/performance.md.
//   cmake --workflow --preset wasm
//   node wasm/bench/render_bench.js [OTHER_PACKAGE_DIR]
import { execFileSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { packageDir } from '../test/paths.js';

const median = (values) => [...values].sort((a, b) => a - b)[Math.floor(values.length / 2)];
const MiB = 2 ** 20;

// A package's load(), from its Node entry or, for versions before it had one, its only script.
async function loadPackage(folder) {
  for (const entry of ['node.js', 'ormgradient23.js']) {
    try {
      return await (await import(pathToFileURL(path.join(folder, entry)).href)).load();
    } catch (error) {
      if (error.code !== 'ERR_MODULE_NOT_FOUND') throw error;
    }
  }
  throw new Error(`no package in ${folder}`);
}

const otherDir = process.argv[2];
const builds = [[`this build`, await loadPackage(packageDir)]];
const version = (folder) => JSON.parse(readFileSync(path.join(folder, 'package.json'), 'utf8')).version;
if (otherDir) builds.push([`${version(otherDir)} (${otherDir})`, await loadPackage(otherDir)]);

// The tool's rule in JavaScript over the per-call profile: values, 8-bit levels and grey RGBA.
function javascriptLoop(og, { name, width, height }) {
  const f = og[name];
  const values = new Float64Array(width * height);
  const levels = new Uint8Array(width * height);
  const rgba = new Uint8ClampedArray(4 * width * height);
  const xs = new Float32Array(width);
  for (let i = 0; i < width; ++i) xs[i] = Math.fround((i + 0.5) / width);
  for (let j = 0, p = 0; j < height; ++j) {
    const y = Math.fround(1 - (j + 0.5) / height);
    for (let i = 0; i < width; ++i, ++p) {
      const v = f(xs[i], y);
      values[p] = v;
      const scaled = (v > 0 ? (v < 1 ? v : 1) : 0) * 255;
      const whole = Math.floor(scaled);
      const level = scaled - whole >= 0.5 ? whole + 1 : whole;
      levels[p] = level;
      rgba[4 * p] = level;
      rgba[4 * p + 1] = level;
      rgba[4 * p + 2] = level;
      rgba[4 * p + 3] = 255;
    }
  }
  return { values, levels, rgba };
}

const side = 2048;
const profiles = ['LINEAR', 'SPHERICAL', 'CURVEDSHIFTED', 'INVCYLINDERSHIFTED'];
const timings = new Map();
const time = (key, run) => {
  const start = performance.now();
  run();
  const list = timings.get(key) ?? [];
  list.push(performance.now() - start);
  timings.set(key, list);
};
// Seven rounds, each build and the loop in turn within a round, after one round of warm-up; this
// build also into the arrays of its previous render (`out`), which leaves out what allocating and
// first touching 13 bytes a pixel of new arrays costs.
const reused = new Map();
for (let round = 0; round < 8; ++round) {
  for (const name of profiles) {
    const options = { name: name.replace('SHIFTED', ''), shifted: name.endsWith('SHIFTED'), width: side, height: side };
    for (const [label, og] of builds) time(`${label} ${name}`, () => og.render(options));
    if (!reused.has(name)) reused.set(name, builds[0][1].render(options));
    const { values, levels, rgba } = reused.get(name);
    time(`out ${name}`, () => builds[0][1].render({ ...options, out: { values, levels, rgba } }));
    if (name === 'SPHERICAL') time('loop SPHERICAL', () => javascriptLoop(builds[0][1], { name, width: side, height: side }));
  }
  if (round === 0) timings.clear();
}
console.log(`| ${side} x ${side}, Node ${process.version} | ${builds.map(([l]) => `${l}, ms`).join(' | ')}${builds.length > 1 ? ' | ratio' : ''} |`);
console.log(`|---|${builds.map(() => '---:').join('|')}|${builds.length > 1 ? '---:|' : ''}`);
for (const name of profiles) {
  const ms = builds.map(([label]) => median(timings.get(`${label} ${name}`)));
  console.log(`| ${name} | ${ms.map((m) => m.toFixed(1)).join(' | ')}${ms.length > 1 ? ` | ${(ms[0] / ms[1]).toFixed(2)}` : ''} |`);
}
console.log(`\nThis build into reused arrays: ${profiles.map((name) => `${name} ${median(timings.get(`out ${name}`)).toFixed(1)} ms`).join(', ')}`);
console.log(`\nA JavaScript loop over og.SPHERICAL filling the same arrays: ${median(timings.get('loop SPHERICAL')).toFixed(1)} ms\n`);

// Each profile per call, the builds in turn: the same 4096 points as bench.js, a loop and call
// site a profile and build (a source text of its own, which V8 does not share), the median of
// seven timings after a warm-up.
if (builds.length > 1) {
  const points = 64;
  const xs = new Float32Array(points * points);
  const ys = new Float32Array(points * points);
  for (let j = 0; j < points; ++j) {
    for (let i = 0; i < points; ++i) {
      xs[j * points + i] = -0.25 + (1.5 * i) / (points - 1);
      ys[j * points + i] = -0.25 + (1.5 * j) / (points - 1);
    }
  }
  const passes = 200;
  const perCall = new Map();
  for (const name of builds[0][1].names.flatMap((n) => [n, `${n}SHIFTED`])) {
    for (const [label, og] of builds) {
      const loop = new Function('f', 'xs', 'ys', 'passes', `// ${label} ${name}
        let sum = 0;
        for (let p = 0; p < passes; ++p)
          for (let i = 0; i < xs.length; ++i) sum += f(xs[i], ys[i]);
        return sum;`);
      loop(og[name], xs, ys, 100);
      perCall.set(`${label} ${name}`, { loop, f: og[name], times: [] });
    }
  }
  for (let t = 0; t < 7; ++t) {
    for (const entry of perCall.values()) {
      const start = performance.now();
      entry.loop(entry.f, xs, ys, passes);
      entry.times.push(((performance.now() - start) * 1e6) / (passes * xs.length));
    }
  }
  console.log(`| per call | ${builds.map(([l]) => `${l}, ns`).join(' | ')} | ratio |`);
  console.log(`|---|${builds.map(() => '---:').join('|')}|---:|`);
  const ratios = [];
  for (const name of builds[0][1].names.flatMap((n) => [n, `${n}SHIFTED`])) {
    const ns = builds.map(([label]) => median(perCall.get(`${label} ${name}`).times));
    ratios.push(ns[0] / ns[1]);
    console.log(`| ${name} | ${ns.map((n) => n.toFixed(2)).join(' | ')} | ${(ns[0] / ns[1]).toFixed(2)} |`);
  }
  console.log(`\nratio: median ${median(ratios).toFixed(2)}, largest ${Math.max(...ratios).toFixed(2)}\n`);
}

// Each large render in a process of its own: the process's memory before, at its peak (getrusage's
// maxrss), with the result held, and after it is dropped and collected; the module's memory.
const child = `
  const memories = [];
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...a) => {
    const i = await instantiate(...a);
    const { exports } = i.instance ?? i;
    if (exports.SPHERICAL) memories.push(exports.memory);  // not Node's own modules
    return i;
  };
  const { load } = await import(process.argv[1]);
  const og = await load();
  const settle = () => { gc(); gc(); return process.memoryUsage().rss; };
  const before = settle();
  let r = og.render(JSON.parse(process.argv[2]));
  const held = settle();
  const peak = process.resourceUsage().maxRSS * 1024;
  r = null;
  const after = settle();
  console.log(JSON.stringify({ before, held, peak, after, module: memories[0].buffer.byteLength }));
`;
const large = [
  { name: 'SPHERICAL', width: 4096, height: 4096 },
  { name: 'SPHERICAL', width: 8192, height: 8192 },
  { name: 'SPHERICAL', width: 12000, height: 12000, depth: 16 },
];
const folders = [[builds[0][0], packageDir], ...(otherDir ? [[builds[1][0], otherDir]] : [])];
console.log('| render | build | module memory, MiB | peak over start, MiB | kept after, MiB |');
console.log('|---|---|---:|---:|---:|');
for (const options of large) {
  for (const [label, folder] of folders) {
    const entry = ['node.js', 'ormgradient23.js'].map((e) => path.join(folder, e)).find(existsSync);
    const m = JSON.parse(execFileSync(process.execPath, ['--expose-gc', '--input-type=module', '-e', child,
      pathToFileURL(entry).href, JSON.stringify(options)], { encoding: 'utf8' }));
    console.log(`| ${options.width} x ${options.height}${options.depth ? ` depth ${options.depth}` : ''} | ${label} | ` +
      `${(m.module / MiB).toFixed(0)} | ${((m.peak - m.before) / MiB).toFixed(0)} | ${((m.after - m.before) / MiB).toFixed(0)} |`);
  }
}
