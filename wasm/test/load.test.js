// What load() takes and how it fails: every kind of source, a server's 404 and a Response's,
// what it refuses, and a default load that failed tried again once the file is back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { createServer } from 'node:http';
import { cpSync, mkdtempSync, readFileSync, renameSync, rmSync } from 'node:fs';
import { createRequire } from 'node:module';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';

import { moduleFile, packageDir, packageEntry } from './paths.js';

const { load } = await import(packageEntry);
const bytes = readFileSync(moduleFile);

// A server on 127.0.0.1 with the module at /ormgradient23.wasm and nothing else.
async function withServer(use) {
  const server = createServer((request, response) => {
    if (request.url === '/ormgradient23.wasm') response.writeHead(200, { 'content-type': 'application/wasm' }).end(bytes);
    else response.writeHead(404, 'Not Found').end('no such file');
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  try {
    return await use(`http://127.0.0.1:${server.address().port}/`);
  } finally {
    server.close();
  }
}

const works = async (source, what) => {
  const og = await load(source);
  assert.equal(og.SPHERICAL(0.5, 0.5), 1, what);
};

test('load() takes a URL, a path, bytes, a Response or a compiled module', async () => {
  await works(bytes, 'a Buffer');
  await works(new Uint8Array(bytes), 'a Uint8Array');
  await works(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.length), 'an ArrayBuffer');
  await works(new WebAssembly.Module(bytes), 'a WebAssembly.Module');
  await works(new Response(bytes), 'a Response');
  await works(pathToFileURL(moduleFile), 'a file: URL');
  await works(pathToFileURL(moduleFile).href, 'a file: URL as a string');
  await works(moduleFile, 'an absolute path');
  await works('./ormgradient23.wasm', 'a path relative to the package');
  await withServer(async (site) => {
    await works(`${site}ormgradient23.wasm`, 'an http: URL');
    await works(await fetch(`${site}ormgradient23.wasm`), 'a fetched Response');
  });
});

test('load() says what it got when it cannot load it', async () => {
  for (const [source, shown] of [[42, '42'], [null, 'null'], [true, 'true'], [{}, 'an object'],
    [[1, 2], '\\[1, 2\\]'], [new Blob([bytes]), 'a Blob']]) {
    await assert.rejects(load(source), (e) => e instanceof TypeError &&
      new RegExp(`^load takes a URL .*, got ${shown}$`).test(e.message), shown);
  }
  // A server's 404 is reported as one, not as bytes that do not compile.
  await withServer(async (site) => {
    await assert.rejects(load(`${site}missing.wasm`), /^Error: cannot load the module from .*missing.wasm: 404 Not Found$/);
  });
  await assert.rejects(load(new Response('gone', { status: 410 })), /cannot load the module from the Response given: 410/);
  await assert.rejects(load(path.join(packageDir, 'missing.wasm')), /ENOENT/);
  await assert.rejects(load(new Uint8Array([0, 97, 115, 109])), WebAssembly.CompileError);
});

test('a default load that failed is tried again', async (t) => {
  const folder = mkdtempSync(path.join(tmpdir(), 'ormgradient23-load-'));
  t.after(() => rmSync(folder, { recursive: true, force: true }));
  cpSync(packageDir, folder, { recursive: true });
  const file = path.join(folder, 'ormgradient23.wasm');
  renameSync(file, `${file}.away`);
  const copy = await import(pathToFileURL(path.join(folder, 'node.js')).href);
  await assert.rejects(copy.load(), /ENOENT/);
  await assert.rejects(copy.load(), /ENOENT/);
  renameSync(`${file}.away`, file);
  const og = await copy.load();
  assert.equal(og.SPHERICAL(0.5, 0.5), 1);
  assert.equal(await copy.load(), og, 'then kept');
});

test('require() gives the names, the largest side and the instance that import gives', async () => {
  const require = createRequire(import.meta.url);
  const cjs = require(path.join(packageDir, 'node.cjs'));
  const esm = await import(packageEntry);
  assert.deepEqual(cjs.names, esm.names);
  assert.equal(cjs.maxSide, esm.maxSide);
  assert.equal(await cjs.load(), await esm.load());
});
