// OrmGradient23 in Node: the module read from the file beside this one, without fetch, which
// cannot read files.
import { readFile } from 'node:fs/promises';

import { makeLoad } from './core.js';

export { names, maxSide } from './core.js';

const moduleUrl = new URL('./ormgradient23.wasm', import.meta.url);

// A file: URL or a path is read from disk, anything else fetched.
function read(source) {
  const url = new URL(source, moduleUrl);
  return url.protocol === 'file:' ? readFile(url) : fetch(url);
}

/**
 * Instantiates the module: by default the ormgradient23.wasm beside this file, or the module,
 * bytes, Response or URL given (a relative URL or path is taken from this file's). Without an
 * argument every call shares one instance.
 */
export const load = makeLoad(() => moduleUrl, read);
