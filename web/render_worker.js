// Renders for the page off its main thread, so that a large picture leaves the page responsive:
// the module comes compiled from the page; each render reports its progress as it goes and
// hands its arrays over without a copy.
import { load } from './ormgradient23.js';

let og;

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
    postMessage({ picture }, arrays.map((a) => a.buffer));
  } catch (error) {
    postMessage({ error: error.message });
  }
};
