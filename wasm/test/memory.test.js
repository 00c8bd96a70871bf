// The memory a render takes, in a Node process of its own: the module's memory stays as it
// started whatever the picture's size, the process gives back what a dropped render held, and a
// render's peak is its result and a few MiB more (process.memoryUsage and getrusage's maxrss).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';

import { packageEntry } from './paths.js';

const MiB = 2 ** 20;
// What may stay with the process or come on top of a result: V8's heap and code, the
// allocator's slack.
const allowance = 24 * MiB;

// Renders the pictures in turn in a fresh process, each held, checked at sampled pixels against
// the profile called on its own, then dropped. The peak is the process's: one picture a process
// measures that picture's.
const child = `
  const moduleMemories = [];
  const instantiate = WebAssembly.instantiate;
  WebAssembly.instantiate = async (...args) => {
    const instance = await instantiate(...args);
    // Node instantiates modules of its own too: the package's is the one with the profiles.
    const { exports } = instance.instance ?? instance;
    if (exports.SPHERICAL) moduleMemories.push(exports.memory);
    return instance;
  };
  const { load } = await import(${JSON.stringify(packageEntry)});
  const og = await load();
  if (moduleMemories.length !== 1) throw new Error(\`\${moduleMemories.length} instances of the package's module\`);
  const moduleBytes = () => moduleMemories[0].buffer.byteLength;
  const settle = () => { globalThis.gc(); globalThis.gc(); return process.memoryUsage(); };
  const start = { ...settle(), module: moduleBytes() };
  const renders = [];
  for (const options of JSON.parse(process.argv[1])) {
    const before = settle();
    let r = og.render(options);
    const held = settle();
    const peak = process.resourceUsage().maxRSS * 1024;
    const resultBytes = ['values', 'levels', 'rgba', 'rgba16']
      .reduce((sum, k) => sum + (r[k]?.byteLength ?? 0), 0);
    const f = og.getGradientFuncDefs(options.name).plain;
    const [x0, y0, x1, y1] = options.window ?? [0, 0, 1, 1];
    let wrong = 0;
    for (let p = 0; p < options.width * options.height; p += 9973) {
      const i = p % options.width;
      const j = Math.floor(p / options.width);
      const x = Math.fround(x0 + ((i + 0.5) * (x1 - x0)) / options.width);
      const y = Math.fround(y1 - ((j + 0.5) * (y1 - y0)) / options.height);
      if (!Object.is(r.values[p], f(x, y))) ++wrong;
    }
    r = null;
    const after = settle();
    renders.push({ options, before, held, peak, resultBytes, after, wrong, module: moduleBytes() });
  }
  console.log(JSON.stringify({ start, renders }));
`;

function measure(renders) {
  const output = execFileSync(process.execPath, ['--expose-gc', '--input-type=module', '-e', child,
    JSON.stringify(renders)], { encoding: 'utf8', maxBuffer: 1 << 20 });
  return JSON.parse(output);
}

test('large renders: the module\'s memory stays as it started, the process gives a render back', () => {
  const pictures = [
    { name: 'SPHERICAL', width: 4096, height: 4096 },
    { name: 'CURVED', width: 4096, height: 2048, depth: 16, colors: ['navy', 'teal@0.4', 'gold'] },
    { name: 'LINEAR', width: 32768, height: 64, window: [-1, 0, 2, 1] },
  ];
  const mib = (bytes) => `${(bytes / MiB).toFixed(1)} MiB`;
  for (const picture of pictures) {
    const { start, renders: [r] } = measure([picture]);
    const what = JSON.stringify(r.options);
    assert.equal(r.wrong, 0, `${what}: sampled values differ from the profile's`);
    assert.equal(r.module, start.module, `${what}: the module's memory grew from ${mib(start.module)} to ${mib(r.module)}`);
    const kept = r.after.rss - r.before.rss;
    assert.ok(kept < allowance, `${what}: the process kept ${mib(kept)} after the render was dropped`);
    const overResult = r.peak - r.before.rss - r.resultBytes;
    assert.ok(overResult < allowance, `${what}: the peak was ${mib(overResult)} over the result's ${mib(r.resultBytes)}`);
    const arrays = r.held.arrayBuffers - r.before.arrayBuffers;
    assert.ok(Math.abs(arrays - r.resultBytes) < allowance,
      `${what}: ${mib(arrays)} of array buffers held for a result of ${mib(r.resultBytes)}`);
    assert.ok(start.module <= 8 * MiB, `the module starts with ${mib(start.module)}`);
  }
});

test('a list of colour stops larger than the module\'s first memory grows it, and renders', async () => {
  const { load } = await import(packageEntry);
  // An instance of its own, so that the shared one keeps its size.
  const og = await load(new URL('./ormgradient23.wasm', packageEntry));
  const stops = Array.from({ length: 60000 }, (_, k) => (k % 2 === 0 ? 'red' : 'blue'));
  stops[0] = 'lime';
  stops[stops.length - 1] = 'yellow';
  const { rgba } = og.render({ name: 'LINEAR', width: 2, height: 1, window: [-1, 0, 3, 1], colors: stops });
  assert.deepEqual(Array.from(rgba), [0, 255, 0, 255, 255, 255, 0, 255]);
});
