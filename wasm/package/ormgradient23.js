// OrmGradient23 in JavaScript: the library's own WebAssembly build, so that every profile gives
// the bits a native host gets. The module imports nothing; these few lines instantiate it.

const moduleUrl = new URL('./ormgradient23.wasm', import.meta.url);

/**
 * The nine gradient names, in the order the lookup searches them: also the order in which the
 * module numbers its profiles, plain 2k and shifted 2k + 1 (src/registry/gradient_list.h).
 */
export const names = Object.freeze([
  'LINEAR',
  'CYLINDER',
  'INVCYLINDER',
  'SPHERICAL',
  'HEMISPHERICAL',
  'CURVED',
  'INVSPHERICAL',
  'INVHEMISPHERICAL',
  'INVCURVED',
]);

export const maxSide = 32768;

async function moduleSource(source) {
  if (source instanceof WebAssembly.Module || ArrayBuffer.isView(source) ||
      source instanceof ArrayBuffer)
    return source;
  const url = source === undefined ? moduleUrl : new URL(source, moduleUrl);
  if (url.protocol === 'file:') {
    const { readFile } = await import('node:fs/promises');
    return readFile(url);
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`cannot fetch ${url}: ${response.status} ${response.statusText}`);
  return response.arrayBuffer();
}

async function instantiate(source) {
  const result = await WebAssembly.instantiate(await moduleSource(source), {});
  const instance = result instanceof WebAssembly.Instance ? result : result.instance;
  instance.exports._initialize?.();
  return instance.exports;
}

let defaultModule;

/**
 * Instantiates the module: by default the ormgradient23.wasm beside this file, or the module,
 * bytes or URL given. Without an argument every call shares one instance.
 */
export function load(source) {
  if (source !== undefined) return instantiate(source).then(bind);
  // A failed load is not kept: the next call tries again.
  defaultModule ??= instantiate().then(bind, (error) => {
    defaultModule = undefined;
    throw error;
  });
  return defaultModule;
}

// A JavaScript string as the module's wchar_t string: one 32-bit unit per code point, a lone
// surrogate as its own value, then the terminator.
function wideString(name) {
  const units = [];
  for (const character of name) units.push(character.codePointAt(0));
  units.push(0);
  return Uint32Array.from(units);
}

function checkSide(value, what) {
  if (!Number.isInteger(value) || value < 1 || value > maxSide)
    throw new RangeError(`${what} must be a whole number from 1 to ${maxSide}, got ${value}`);
}

function checkWindow(window) {
  if (!Array.isArray(window) && !ArrayBuffer.isView(window))
    throw new TypeError('window must be an array [x0, y0, x1, y1]');
  const numbers = Array.from(window);
  if (numbers.length !== 4 || !numbers.every((n) => typeof n === 'number' && Number.isFinite(n)))
    throw new RangeError(`window must be four finite numbers [x0, y0, x1, y1], got [${numbers}]`);
  const [x0, y0, x1, y1] = numbers;
  const width = x1 - x0;
  const height = y1 - y0;
  if (width === 0 || height === 0 || !Number.isFinite(width) || !Number.isFinite(height))
    throw new RangeError(`window must have a finite, non-zero width and height, got [${numbers}]`);
  return numbers;
}

function bind(wasm) {
  const og = { names };
  const profiles = [];
  for (const name of names) {
    for (const variant of [name, `${name}SHIFTED`]) {
      og[variant] = wasm[variant];
      profiles.push(wasm[variant]);
    }
  }
  const pairs = [];
  for (let k = 0; k < profiles.length; k += 2)
    pairs[k] = Object.freeze({ plain: profiles[k], shifted: profiles[k + 1] });

  function withBlock(bytes, use) {
    const block = wasm.allocate(bytes) >>> 0;
    if (block === 0)
      throw new RangeError(`the module cannot allocate ${bytes} bytes for this call`);
    try {
      return use(block);
    } finally {
      wasm.release(block);
    }
  }

  // The number of the plain profile the library's lookup gives, or -1.
  function lookup(name) {
    // No gradient name holds U+0000, which would end the module's string early.
    if (name.length === 0 || name.includes('\0')) return -1;
    const wide = wideString(name);
    return withBlock(wide.byteLength, (block) => {
      new Uint32Array(wasm.memory.buffer, block, wide.length).set(wide);
      return wasm.lookup(block);
    });
  }

  og.getGradientFuncDefs = function getGradientFuncDefs(name) {
    if (name === null || name === undefined) return null;
    if (typeof name !== 'string') throw new TypeError(`the name must be a string, got ${typeof name}`);
    const k = lookup(name);
    return k < 0 ? null : pairs[k];
  };

  og.render = function render({ name, shifted = false, width, height, window = [0, 0, 1, 1],
                                depth = 8 } = {}) {
    if (typeof name !== 'string') throw new TypeError(`name must be a string, got ${typeof name}`);
    checkSide(width, 'width');
    checkSide(height, 'height');
    const [x0, y0, x1, y1] = checkWindow(window);
    if (depth !== 8 && depth !== 16) throw new RangeError(`depth must be 8 or 16, got ${depth}`);
    const k = lookup(name);
    if (k < 0) throw new RangeError(`unknown gradient '${name}'; known gradients: ${names.join(', ')}`);

    const pixels = width * height;
    const levelBytes = depth / 8;
    // Values first, 8-byte aligned; then levels, 2-byte aligned; then the RGBA bytes.
    const levelsAt = 8 * pixels;
    const rgbaAt = levelsAt + levelBytes * pixels;
    const bytes = rgbaAt + 4 * pixels;
    if (bytes > 2 ** 31)
      throw new RangeError(`${width} x ${height} is too large for the module's memory`);
    return withBlock(bytes, (block) => {
      wasm.render(k + (shifted ? 1 : 0), width, height, x0, y0, x1, y1, depth, block,
                  block + levelsAt, block + rgbaAt);
      // The memory may have grown during the allocation: take views of it as it is now, and
      // copy them out before the block is released.
      const buffer = wasm.memory.buffer;
      const Levels = depth === 16 ? Uint16Array : Uint8Array;
      return {
        width,
        height,
        depth,
        values: new Float64Array(buffer, block, pixels).slice(),
        levels: new Levels(buffer, block + levelsAt, pixels).slice(),
        rgba: new Uint8ClampedArray(buffer, block + rgbaAt, 4 * pixels).slice(),
      };
    });
  };

  return Object.freeze(og);
}
