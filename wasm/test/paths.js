// Where the tests find the staged package, its tarball and the native suite's data: from the
// environment that ctest sets, or else where the wasm preset leaves them in this source tree.
import { existsSync, readFileSync } from 'node:fs';
import { fileURLToPath, pathToFileURL } from 'node:url';
import path from 'node:path';

const sourceRoot = fileURLToPath(new URL('../../', import.meta.url));
const buildDir = path.join(sourceRoot, 'build-wasm');

export const packageDir = process.env.ORMGRADIENT23_PACKAGE ?? path.join(buildDir, 'package');
export const digestsFile = process.env.ORMGRADIENT23_DIGESTS ??
  path.join(sourceRoot, 'tests', 'determinism', 'determinism_digests.txt');
export const trigDataDir =
  process.env.ORMGRADIENT23_TRIG_DATA ?? path.join(sourceRoot, 'tests', 'math', 'data');
const manifest = path.join(packageDir, 'package.json');
if (!existsSync(manifest))
  throw new Error(`no package staged in ${packageDir}: run cmake --workflow --preset wasm first`);
export const packageVersion = JSON.parse(readFileSync(manifest, 'utf8')).version;
export const tarball =
  process.env.ORMGRADIENT23_TARBALL ?? path.join(buildDir, `ormgradient23-${packageVersion}.tgz`);
export const webDir = process.env.ORMGRADIENT23_WEB ?? path.join(buildDir, 'web');
export const nativeTool = process.env.ORMGRADIENT23_NATIVE_TOOL ??
  path.join(sourceRoot, 'build', 'tools', 'ormgradient', 'ormgradient');

// The entry point Node's import takes, and the browsers' by URL.
export const packageEntry = pathToFileURL(path.join(packageDir, 'node.js')).href;
export const moduleFile = path.join(packageDir, 'ormgradient23.wasm');
