// The packed tarball as a user gets it: installed into an empty folder, it imports and requires
// by its name, gives the profiles' values, resolves its module's file, and type-checks a
// TypeScript user with and without the DOM's types; it holds the files a package needs and no
// others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, realpathSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';

import { packageVersion, tarball } from './paths.js';

const npm = process.platform === 'win32' ? 'npm.cmd' : 'npm';
const tsc = fileURLToPath(new URL('node_modules/typescript/bin/tsc', import.meta.url));

// A TypeScript user of the installed package: what must compile, and what must not.
const typedConsumer = `
import { load, names, type GradientFuncDefs, type GradientName, type Render } from 'ormgradient23';
const og = await load();
const value: number = og.SPHERICAL(0.5, 0.5);
const defs: GradientFuncDefs | null = og.getGradientFuncDefs('HEMI');
const plain: Render<Uint8Array> = og.render({ name: 'SPHERICAL', width: 4, height: 4 });
const deep: Uint16Array = og.render({ name: 'CURVED', width: 4, height: 4, depth: 16 }).levels;
const rgba: Uint8ClampedArray = plain.rgba;
const first: GradientName = names[0];
// @ts-expect-error: 12 is not a depth
og.render({ name: 'LINEAR', width: 1, height: 1, depth: 12 });
// @ts-expect-error: the width is required
og.render({ name: 'LINEAR', height: 1 });
// @ts-expect-error: the profiles are read-only
og.LINEAR = og.CYLINDER;
// @ts-expect-error: a window is four numbers
og.render({ name: 'LINEAR', width: 1, height: 1, window: [0, 0, 1] });
// @ts-expect-error: nor any array of them
og.render({ name: 'LINEAR', width: 1, height: 1, window: [0, 0, 1, 1] as number[] });
const coloured = og.render({ name: 'CURVED', width: 2, height: 2, depth: 16, colors: ['navy', 'teal@0.4', 'gold'],
  interpolate: 'oklab', out: { values: new Float64Array(4) }, onProgress: (rows: number, height: number) => rows / height });
const rgba16: Uint16Array | undefined = coloured.rgba16;
await load(new Uint8Array(8));
await load(new ArrayBuffer(8));
await load('https://example.invalid/ormgradient23.wasm');
// @ts-expect-error: a number is no source
await load(42);
export const used = [value, defs, deep, rgba, first, rgba16];
`;

// What only compiles where the program has the DOM's (or Node's) types.
const platformConsumer = `
import { load } from 'ormgradient23';
await load(new URL('https://example.invalid/ormgradient23.wasm'));
await load(new Response(new Uint8Array(8)));
await load(new WebAssembly.Module(new Uint8Array(8)));
`;

// A CommonJS user.
const requiringConsumer = `
import og23 = require('ormgradient23');
const names: readonly og23.GradientName[] = og23.names;
og23.load().then((og) => og.render({ name: names[0], width: 1, height: 1 }));
`;

test('the tarball installs into an empty folder and imports by its name', (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-consumer-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  // The package has no dependencies: the install reaches no registry.
  execFileSync(npm, ['install', '--offline', '--no-audit', '--no-fund', '--silent', tarball],
    { cwd: folder, stdio: 'inherit' });

  const consumer = `
    import { load, names } from 'ormgradient23';
    const og = await load();
    const { plain } = og.getGradientFuncDefs('HEMI');
    const { levels } = og.render({ name: 'SPHERICAL', width: 3, height: 3 });
    console.log(JSON.stringify([og.SPHERICAL(0.5, 0.5), plain(0.5, 0), names.length, Array.from(levels)]));
  `;
  const output = execFileSync(process.execPath, ['--input-type=module', '-e', consumer],
    { cwd: folder, encoding: 'utf8' });
  assert.deepEqual(JSON.parse(output), [1, 1, 9, [23, 128, 23, 128, 255, 128, 23, 128, 23]]);

  const installed = path.join(folder, 'node_modules', 'ormgradient23');
  const manifest = JSON.parse(readFileSync(path.join(installed, 'package.json'), 'utf8'));
  assert.equal(manifest.version, packageVersion);
  assert.equal(manifest.license, 'MIT');
  assert.ok(existsSync(path.join(installed, manifest.types)), 'the declarations are installed');

  // CommonJS, and the subpath that bundlers and servers resolve the module's file by.
  const required = execFileSync(process.execPath, ['-e', `
    const og23 = require('ormgradient23');
    og23.load().then((og) => console.log(JSON.stringify([og23.names.length, og23.maxSide, og.SPHERICAL(0.5, 0.5)])));
  `], { cwd: folder, encoding: 'utf8' });
  assert.deepEqual(JSON.parse(required), [9, 32768, 1]);
  const resolved = execFileSync(process.execPath, ['--input-type=module', '-e',
    "console.log(import.meta.resolve('ormgradient23/ormgradient23.wasm'))"], { cwd: folder, encoding: 'utf8' });
  assert.equal(resolved.trim(), pathToFileURL(path.join(realpathSync(installed), 'ormgradient23.wasm')).href);

  // The declarations with and without the DOM's library: no @types in the folder, so ES2022's
  // alone in the second case.
  writeFileSync(path.join(folder, 'consumer.mts'), typedConsumer);
  writeFileSync(path.join(folder, 'platform.mts'), platformConsumer);
  writeFileSync(path.join(folder, 'requiring.cts'), requiringConsumer);
  const typeCheck = (lib, files) => execFileSync(process.execPath, [tsc, '--noEmit', '--strict',
    '--module', 'nodenext', '--target', 'es2022', '--lib', lib, '--types', '', ...files],
  { cwd: folder, stdio: 'inherit' });
  typeCheck('es2022,dom', ['consumer.mts', 'platform.mts', 'requiring.cts']);
  typeCheck('es2022', ['consumer.mts', 'requiring.cts']);
});

test('the tarball holds the package files and no others', () => {
  const listing = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).trim().split('\n').sort();
  assert.deepEqual(listing, [
    'package/LICENSE',
    'package/README.md',
    'package/core.js',
    'package/inline.js',
    'package/node.cjs',
    'package/node.js',
    'package/ormgradient23.d.cts',
    'package/ormgradient23.d.ts',
    'package/ormgradient23.js',
    'package/ormgradient23.wasm',
    'package/package.json',
  ]);
});
