// The packed tarball as a user gets it: installed into an empty folder, it imports by its name,
// gives the profiles' values and type-checks a TypeScript user; it holds the files a package
// needs and no others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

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
console.log(value, defs, deep, rgba, first);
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

  writeFileSync(path.join(folder, 'consumer.mts'), typedConsumer);
  execFileSync(process.execPath, [tsc, '--noEmit', '--strict', '--module', 'nodenext', '--target',
    'es2022', '--lib', 'es2022,dom', 'consumer.mts'], { cwd: folder, stdio: 'inherit' });
});

test('the tarball holds the package files and no others', () => {
  const listing = execFileSync('tar', ['-tzf', tarball], { encoding: 'utf8' }).trim().split('\n').sort();
  assert.deepEqual(listing, [
    'package/LICENSE',
    'package/README.md',
    'package/ormgradient23.d.ts',
    'package/ormgradient23.js',
    'package/ormgradient23.wasm',
    'package/package.json',
  ]);
});
