/** A gradient profile: x and y are rounded to float, as Math.fround does, before the call. */
export type GradientFunc = (x: number, y: number) => number;

export type GradientName =
  | 'LINEAR'
  | 'CYLINDER'
  | 'INVCYLINDER'
  | 'SPHERICAL'
  | 'HEMISPHERICAL'
  | 'CURVED'
  | 'INVSPHERICAL'
  | 'INVHEMISPHERICAL'
  | 'INVCURVED';

export interface GradientFuncDefs {
  readonly plain: GradientFunc;
  readonly shifted: GradientFunc;
}

export interface RenderOptions {
  /** A gradient name, or a leading part of one, resolved as getGradientFuncDefs does. */
  name: string;
  /** The shifted profile instead of the plain one; false if not given. */
  shifted?: boolean;
  /** Whole numbers from 1 to 32768. */
  width: number;
  height: number;
  /** [x0, y0, x1, y1]: x0 at the left edge, y1 at the top; [0, 0, 1, 1] if not given. */
  window?: readonly [number, number, number, number] | ArrayLike<number>;
  /** Bits per level, 8 if not given. */
  depth?: 8 | 16;
}

export interface Render<Levels extends Uint8Array | Uint16Array = Uint8Array | Uint16Array> {
  readonly width: number;
  readonly height: number;
  readonly depth: 8 | 16;
  /** The profile's value at each pixel, row by row from the top. */
  values: Float64Array;
  /** round(clamp(v, 0, 1) * (2^depth - 1)), halves rounding up, NaN as 0. */
  levels: Levels;
  /** The 8-bit grey of each pixel as RGBA, alpha 255: ready for new ImageData(rgba, width). */
  rgba: Uint8ClampedArray;
}

export interface OrmGradient23 {
  readonly names: readonly GradientName[];
  /** The plain and shifted profiles of a name or a leading part of one, or null on a miss. */
  getGradientFuncDefs(name: string | null | undefined): GradientFuncDefs | null;
  render(options: RenderOptions & { depth?: 8 }): Render<Uint8Array>;
  render(options: RenderOptions & { depth: 16 }): Render<Uint16Array>;
  render(options: RenderOptions): Render;
  readonly LINEAR: GradientFunc;
  readonly LINEARSHIFTED: GradientFunc;
  readonly CYLINDER: GradientFunc;
  readonly CYLINDERSHIFTED: GradientFunc;
  readonly INVCYLINDER: GradientFunc;
  readonly INVCYLINDERSHIFTED: GradientFunc;
  readonly SPHERICAL: GradientFunc;
  readonly SPHERICALSHIFTED: GradientFunc;
  readonly INVSPHERICAL: GradientFunc;
  readonly INVSPHERICALSHIFTED: GradientFunc;
  readonly HEMISPHERICAL: GradientFunc;
  readonly HEMISPHERICALSHIFTED: GradientFunc;
  readonly INVHEMISPHERICAL: GradientFunc;
  readonly INVHEMISPHERICALSHIFTED: GradientFunc;
  readonly CURVED: GradientFunc;
  readonly CURVEDSHIFTED: GradientFunc;
  readonly INVCURVED: GradientFunc;
  readonly INVCURVEDSHIFTED: GradientFunc;
}

/** The nine gradient names, in the order the lookup searches them. */
export const names: readonly GradientName[];

/** The largest width or height a render takes. */
export const maxSide: 32768;

/**
 * Instantiates the module: the ormgradient23.wasm beside the package's script, or the module,
 * bytes or URL given. Without an argument every call returns the same instance.
 */
export function load(source?: WebAssembly.Module | BufferSource | URL | string): Promise<OrmGradient23>;
