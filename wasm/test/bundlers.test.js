// The package in the four bundlers as a new user meets them: a small app (bundlers/app) imports
// ormgradient23 by its name from the packed tarball, on its page, in a module worker and in a
// classic worker; esbuild, webpack 5, Vite and Rollup (with node-resolve, which Rollup needs to
// find any package) build it with no option for the package, and headless Chromium runs each
// build. Every result is held to the native tool's PNG. esbuild's classic script is also opened
// from file://.
import { test, before, after } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { cpSync, existsSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import { PNG } from 'pngjs';

import { launchChromium, serve } from './browser.js';
import { nativeTool, packageEntry, tarball } from './paths.js';
import { colourCase, greyCase } from './bundlers/app/compute.js';

const npm = process.platform === 'win32' ? 'npm.cmd' : 'npm';
const appSources = fileURLToPath(new URL('bundlers/app/', import.meta.url));
const modulePage = readFileSync(path.join(appSources, 'index.html'), 'utf8');
// A classic script is deferred, as a module is, so that the body is there when it writes to it.
const classicPage = (script) => modulePage.replace('<script type="module" src="./main.js">', `<script defer src="./${script}">`);

let folder;
let app;
let browser;
let expected;

// The tool's PNG of a case, RGBA at its depth.
function toolPicture({ name, shifted, width, height, window, depth = 8, colors, interpolate }) {
  const file = path.join(folder, 'expected.png');
  execFileSync(nativeTool, ['render', name, ...(shifted ? ['--shifted'] : []), '--size', `${width}x${height}`,
    `--window=${window}`, '--depth', String(depth), ...(colors ? ['--colors', colors.join(',')] : []),
    ...(interpolate ? ['--interpolate', interpolate] : []), '-o', file]);
  return PNG.sync.read(readFileSync(file), { skipRescale: true }).data;
}

before(async () => {
  assert.ok(existsSync(nativeTool),
    `the native tool ${nativeTool} is missing: build it first (cmake --workflow --preset test), or set ORMGRADIENT23_NATIVE_TOOL`);
  folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-bundlers-'));
  app = path.join(folder, 'app');
  cpSync(appSources, app, { recursive: true });
  writeFileSync(path.join(app, 'package.json'), JSON.stringify({ name: 'app', private: true, type: 'module' }));
  execFileSync(npm, ['install', '--offline', '--no-audit', '--no-fund', '--silent', tarball], { cwd: app, stdio: 'inherit' });
  const { load } = await import(packageEntry);
  const grey = toolPicture(greyCase);
  expected = {
    value: (await load()).SPHERICAL(0.25, 0.3),
    // A grey PNG has its level in each of R, G and B.
    levels: Array.from({ length: grey.length / 4 }, (_, p) => grey[4 * p]),
    rgba: Array.from(toolPicture(colourCase)),
  };
  browser = await launchChromium();
});

after(async () => {
  await browser?.close();
  if (folder) rmSync(folder, { recursive: true, force: true });
});

// Each bundler's build of the app into dist, as its documentation gives it.
const builds = {
  async esbuild(dist) {
    const esbuild = await import('esbuild');
    const common = { absWorkingDir: app, bundle: true, outdir: dist, logLevel: 'silent' };
    await esbuild.build({ ...common, entryPoints: ['main.js', 'worker.js'], format: 'esm' });
    await esbuild.build({ ...common, entryPoints: ['classic-worker.js', 'file-page.js'], format: 'iife' });
    writeFileSync(path.join(dist, 'index.html'), modulePage);
    writeFileSync(path.join(dist, 'file.html'), classicPage('file-page.js'));
  },
  async webpack(dist) {
    const { default: webpack } = await import('webpack');
    const stats = await new Promise((resolve, reject) => {
      webpack({ mode: 'production', context: app, entry: './main.js', output: { path: dist, filename: 'main.js' },
        performance: { hints: false } }, (error, result) => (error ? reject(error) : resolve(result)));
    });
    assert.ok(!stats.hasErrors(), stats.toString('errors-only'));
    writeFileSync(path.join(dist, 'index.html'), classicPage('main.js'));
  },
  async vite(dist) {
    const { build } = await import('vite');
    await build({ root: app, configFile: false, logLevel: 'silent', build: { outDir: dist, emptyOutDir: true } });
  },
  async rollup(dist) {
    const { rollup } = await import('rollup');
    const { nodeResolve } = await import('@rollup/plugin-node-resolve');
    for (const [input, format] of [['main.js', 'es'], ['worker.js', 'es'], ['classic-worker.js', 'iife']]) {
      const bundle = await rollup({ input: path.join(app, input), plugins: [nodeResolve()] });
      await bundle.write({ file: path.join(dist, input), format });
      await bundle.close();
    }
    writeFileSync(path.join(dist, 'index.html'), modulePage);
  },
};

async function resultsOf(url) {
  const page = await browser.newPage();
  try {
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    await page.goto(url);
    await page.waitForSelector('body[data-results]', { timeout: 20000 });
    const results = JSON.parse(await page.$eval('body', (body) => body.dataset.results));
    assert.deepEqual(errors, []);
    return results;
  } finally {
    await page.close();
  }
}

function assertResults(results, where) {
  assert.equal(results.error, undefined, `${where}: ${results.error}`);
  for (const [context, got] of Object.entries(results)) {
    assert.equal(got.error, undefined, `${where}, ${context}: ${got.error}`);
    assert.equal(got.value, expected.value, `${where}, ${context}: SPHERICAL(0.25, 0.3)`);
    assert.deepEqual(got.levels, expected.levels, `${where}, ${context}: the 16-bit grey levels against the tool's PNG`);
    assert.deepEqual(got.rgba, expected.rgba, `${where}, ${context}: the colour render against the tool's PNG`);
  }
}

for (const [bundler, build] of Object.entries(builds)) {
  test(`${bundler}: the app's page, module worker and classic worker give the tool's pixels`, async () => {
    const dist = path.join(folder, `dist-${bundler}`);
    mkdirSync(dist, { recursive: true });
    await build(dist);
    const site = await serve(dist);
    try {
      const results = await resultsOf(site.url);
      assert.deepEqual(Object.keys(results).sort(), ['classicWorker', 'moduleWorker', 'page']);
      assertResults(results, bundler);
    } finally {
      site.server.close();
    }
    // webpack references the module as a file of its own, which it emits; the others inline it.
    const files = readdirSync(dist, { recursive: true }).map(String);
    assert.equal(files.some((f) => f.endsWith('.wasm')), bundler === 'webpack', `${bundler} output: ${files.join(', ')}`);
    if (bundler === 'esbuild') assertResults(await resultsOf(pathToFileURL(path.join(dist, 'file.html')).href), 'esbuild from file://');
  });
}
