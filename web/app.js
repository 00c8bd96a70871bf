// The page: one render a change of the form, made in a worker with its progress shown; the value
// under the pointer from the picture shown; the picture as CSS, drawn by the browser and ready to
// copy; the sheet of all eighteen. The query string sets the
// form (?name=CURVED&shifted=1&size=300x200&window=-1,-1,2,1&colors=navy,gold&interpolate=oklab),
// so a view can be linked to; the form writes it back.
import { load } from './ormgradient23.js';

const form = document.getElementById('controls');
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');
const progress = document.getElementById('progress');
const probe = document.getElementById('probe');
const field = (id) => document.getElementById(id);
const windowFields = ['x0', 'y0', 'x1', 'y1'];
const numberFields = [...windowFields, 'width', 'height'];

function report(message, isError) {
  status.textContent = message;
  status.className = isError ? 'error' : '';
}

// The module compiled once, for the page and for every worker.
const module = await WebAssembly.compileStreaming(fetch(new URL('./ormgradient23.wasm', import.meta.url)))
  .catch(() => fetch(new URL('./ormgradient23.wasm', import.meta.url)).then((r) => r.arrayBuffer())
    .then((bytes) => WebAssembly.compile(bytes)))
  .catch((error) => {
    report(`cannot load the module: ${error.message}`, true);
    throw error;
  });
const og = await load(module);

const select = field('name');
for (const name of og.names) select.add(new Option(name, name));

// The gradient a name or a leading part of one resolves to, as the lookup resolves it; a name
// that resolves to none stays in the list, marked, so that the page shows what was asked for.
function chooseGradient(name) {
  select.querySelector('option[data-unknown]')?.remove();
  const defs = og.getGradientFuncDefs(name);
  const found = defs && og.names.find((n) => og[n] === defs.plain);
  if (found) {
    select.value = found;
    return;
  }
  const option = new Option(`${name} (unknown)`, name);
  option.dataset.unknown = '';
  select.add(option, 0);
  select.value = name;
}

function readQuery() {
  const query = new URLSearchParams(location.search);
  if (query.has('name')) chooseGradient(query.get('name'));
  field('shifted').checked = query.get('shifted') === '1';
  const size = query.get('size')?.split('x');
  if (size?.length === 2) [field('width').value, field('height').value] = size;
  const window = query.get('window')?.split(',');
  if (window?.length === 4) windowFields.forEach((id, k) => { field(id).value = window[k]; });
  field('colors').value = query.get('colors') ?? '';
  field('interpolate').value = query.get('interpolate') ?? '';
}

// The form as render's options; an empty or malformed number field is refused, not taken as 0.
function options() {
  const empty = numberFields.find((id) => field(id).value.trim() === '');
  if (empty !== undefined) throw new Error(`${empty} is empty or not a number`);
  const colors = field('colors').value.trim();
  const interpolate = field('interpolate').value.trim();
  return {
    name: select.value,
    shifted: field('shifted').checked,
    width: Number(field('width').value),
    height: Number(field('height').value),
    window: windowFields.map((id) => Number(field(id).value)),
    ...(colors === '' ? {} : { colors }),
    ...(interpolate === '' ? {} : { interpolate }),
  };
}

function writeQuery(o) {
  const query = new URLSearchParams({ name: o.name, shifted: o.shifted ? '1' : '0',
    size: `${o.width}x${o.height}`, window: o.window.join(',') });
  if (o.colors) query.set('colors', o.colors);
  if (o.interpolate) query.set('interpolate', o.interpolate);
  history.replaceState(null, '', `?${query}`);
}

let current = null;
let pointer = null;
let renders = 0;

// The pixel under the pointer, from the picture shown; refreshed whenever the picture changes.
function showProbe() {
  if (current === null || pointer === null) {
    probe.textContent = 'Point at the picture to read a value.';
    return;
  }
  const box = canvas.getBoundingClientRect();
  const i = Math.floor(((pointer.x - box.left) / box.width) * current.width);
  const j = Math.floor(((pointer.y - box.top) / box.height) * current.height);
  if (i < 0 || j < 0 || i >= current.width || j >= current.height) return;
  const pixel = j * current.width + i;
  const { values, levels, rgba } = current.picture;
  const colour = current.colors ? `, rgba ${Array.from(rgba.subarray(4 * pixel, 4 * pixel + 4)).join(' ')}` : '';
  probe.textContent = `pixel (${i}, ${j}): value ${values[pixel].toPrecision(17)}, level ${levels[pixel]}${colour}`;
}
canvas.addEventListener('pointermove', (event) => {
  pointer = { x: event.clientX, y: event.clientY };
  showProbe();
});
canvas.addEventListener('pointerleave', () => {
  pointer = null;
  showProbe();
});

// One worker renders at a time; a change of the form while it renders ends it and starts another.
let worker = null;
let busy = false;

function show(o, picture, css, milliseconds) {
  canvas.width = o.width;
  canvas.height = o.height;
  canvas.getContext('2d').putImageData(new ImageData(picture.rgba, o.width, o.height), 0, 0);
  current = { ...o, picture };
  showProbe();
  showCss(o, css);
  report(`${o.name}${o.shifted ? 'SHIFTED' : ''}, ${o.width} x ${o.height}, rendered in ` +
    `${milliseconds.toFixed(1)} ms`, false);
  writeQuery(o);
  document.body.dataset.rendered = `${o.name} ${o.shifted} ${o.width}x${o.height} ${o.window}`;
  document.body.dataset.renders = String(++renders);
}

// The picture as CSS, which the browser draws itself beside the canvas: what `ormgradient css`
// prints for the same options, made by the render's worker, and a button that copies it.
const cssText = field('css');
const cssPreview = field('css-preview');
const cssStatus = field('css-status');

function showCss(o, css) {
  cssStatus.textContent = '';
  cssText.value = css.text ?? css.error;
  cssText.className = css.text === undefined ? 'error' : '';
  cssPreview.hidden = css.text === undefined;
  if (css.text !== undefined) {
    cssPreview.style.backgroundImage = css.text;
    cssPreview.style.aspectRatio = `${o.width} / ${o.height}`;
  }
}

field('copy-css').addEventListener('click', async () => {
  try {
    await navigator.clipboard.writeText(cssText.value);
    cssStatus.textContent = 'Copied.';
  } catch {
    // Without the clipboard's permission: the text selected, for the reader to copy.
    cssText.select();
    cssStatus.textContent = 'Selected: copy it with the keyboard.';
  }
});

function draw() {
  let o;
  try {
    o = options();
  } catch (error) {
    report(error.message, true);
    return;
  }
  if (busy) {
    worker.terminate();
    worker = null;
  }
  worker ??= new Worker(new URL('./render_worker.js', import.meta.url), { type: 'module' });
  busy = true;
  const start = performance.now();
  let reports = 0;
  progress.value = 0;
  progress.hidden = false;
  worker.onmessage = ({ data }) => {
    if (data.progress !== undefined) {
      progress.value = data.progress;
      document.body.dataset.progressReports = String(++reports);
      return;
    }
    busy = false;
    progress.hidden = true;
    if (data.error !== undefined) report(data.error, true);
    else show(o, data.picture, data.css, performance.now() - start);
  };
  worker.postMessage({ module, options: o });
}

function drawSheet() {
  const sheet = document.getElementById('sheet');
  const cell = 96;
  for (const shifted of [false, true]) {
    for (const name of og.names) {
      const { rgba } = og.render({ name, shifted, width: cell, height: cell });
      const thumbnail = document.createElement('canvas');
      thumbnail.width = cell;
      thumbnail.height = cell;
      thumbnail.getContext('2d').putImageData(new ImageData(rgba, cell, cell), 0, 0);
      const button = document.createElement('button');
      button.type = 'button';
      button.title = `${name}${shifted ? 'SHIFTED' : ''}`;
      button.append(thumbnail, document.createTextNode(button.title));
      button.addEventListener('click', () => {
        chooseGradient(name);
        field('shifted').checked = shifted;
        windowFields.forEach((id, k) => { field(id).value = [0, 0, 1, 1][k]; });
        draw();
      });
      sheet.append(button);
    }
  }
}

readQuery();
form.addEventListener('input', (event) => {
  if (event.target === select) chooseGradient(select.value);
  draw();
});
form.addEventListener('submit', (event) => event.preventDefault());
drawSheet();
draw();
