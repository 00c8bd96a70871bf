// OrmGradient23 in JavaScript: the library's own WebAssembly build, so that every profile gives
// the bits a native host gets. This entry point fetches ormgradient23.wasm from beside itself,
// by the new URL(..., import.meta.url) that browsers, workers, webpack and Vite understand.
import { makeLoad } from './core.js';

export { names, maxSide } from './core.js';

const moduleUrl = new URL('./ormgradient23.wasm', import.meta.url);

/**
 * Instantiates the module: by default the ormgradient23.wasm beside this file, or the module,
 * bytes, Response or URL given (a relative URL is taken from this file's). Without an argument
 * every call shares one instance.
 */
export const load = makeLoad(() => moduleUrl, (url) => fetch(new URL(url, moduleUrl)));
