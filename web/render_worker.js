// Renders for the page off its main thread, so that a large picture leaves the page responsive:
// the module comes compiled from the page; each render reports its progress as it goes and
// hands its arrays over without a copy, with the picture's CSS.
import { load } from './ormgradient23.js';

let og;

// The picture as CSS, or why CSS cannot draw it: made here, beside the render, since a window
// over many of the sine's periods takes thousands of stops.
function pictureCss({ name, shifted, window, colors, interpolate }) {
  try {
    return { text: og.css({ name, shifted, window, colors, interpolate }) };
  } catch (error) {
    return { error: error.message };
  }
}

onmessage = async ({ data: { module, options } }) => {
  og ??= await load(module);
  let reported = -1;
  try {
    const picture = og.render({
      ...options,
      onProgress(rows, height) {
        const percent = Math.floor((100 * rows) / height);
        if (percent !== reported) postMessage({ progress: percent });
        reported = percent;
      },
    });
    const arrays = [picture.values, picture.levels, picture.rgba];
    postMessage({ picture, css: pictureCss(options) }, arrays.map((a) => a.buffer));
  } catch (error) {
    postMessage({ error: error.message });
  }
};
