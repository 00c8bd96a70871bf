// What each build of the app computes, on the page and in its workers: a value, a 16-bit grey
// render and a colour render, which the test holds to the native tool.
export const greyCase = { name: 'CURVED', shifted: true, width: 61, height: 37, window: [-1, -1, 2, 1], depth: 16 };
export const colourCase = { name: 'SPHERICAL', width: 31, height: 17, window: [0, 0, 1, 1],
  colors: ['navy', 'teal@0.4', 'gold@0.8', '#ff000080'], interpolate: 'oklch longer hue' };

export function compute(og) {
  return {
    value: og.SPHERICAL(0.25, 0.3),
    levels: Array.from(og.render(greyCase).levels),
    rgba: Array.from(og.render(colourCase).rgba),
  };
}
