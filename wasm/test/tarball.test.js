// The packed tarball as a user gets it: installed into an empty folder, it imports by its name
// and gives the profiles' values; it holds the files a package needs and no others.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';

import { packageVersion, tarball } from './paths.js';

const npm = process.platform === 'win32' ? 'npm.cmd' : 'npm';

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
