// The page: one render a change of the form, the value under the pointer from that render, and
// the sheet of all eighteen. The query string sets the form (?name=CURVED&shifted=1&size=300x200
// &window=-1,-1,2,1), so a view can be linked to; the form writes it back.
import { load } from './ormgradient23.js';

const form = document.getElementById('controls');
const canvas = document.getElementById('canvas');
const status = document.getElementById('status');
const og = await load().catch((error) => {
  status.textContent = `cannot load the module: ${error.message}`;
  status.className = 'error';
  throw error;
});
const probe = document.getElementById('probe');
const field = (id) => document.getElementById(id);

for (const name of og.names) field('name').add(new Option(name, name));

let current = null;

function readQuery() {
  const query = new URLSearchParams(location.search);
  if (query.has('name')) field('name').value = query.get('name');
  field('shifted').checked = query.get('shifted') === '1';
  const size = query.get('size')?.split('x');
  if (size?.length === 2) [field('width').value, field('height').value] = size;
  const window = query.get('window')?.split(',');
  if (window?.length === 4) ['x0', 'y0', 'x1', 'y1'].forEach((id, k) => { field(id).value = window[k]; });
}

function options() {
  return {
    name: field('name').value,
    shifted: field('shifted').checked,
    width: Number(field('width').value),
    height: Number(field('height').value),
    window: ['x0', 'y0', 'x1', 'y1'].map((id) => Number(field(id).value)),
  };
}

function writeQuery(o) {
  const query = new URLSearchParams({ name: o.name, shifted: o.shifted ? '1' : '0',
    size: `${o.width}x${o.height}`, window: o.window.join(',') });
  history.replaceState(null, '', `?${query}`);
}

function draw() {
  const o = options();
  let picture;
  const start = performance.now();
  try {
    picture = og.render(o);
  } catch (error) {
    status.textContent = error.message;
    status.className = 'error';
    return;
  }
  const milliseconds = performance.now() - start;
  canvas.width = o.width;
  canvas.height = o.height;
  canvas.getContext('2d').putImageData(new ImageData(picture.rgba, o.width, o.height), 0, 0);
  current = { ...o, picture };
  status.className = '';
  status.textContent = `${o.name}${o.shifted ? 'SHIFTED' : ''}, ${o.width} x ${o.height}, ` +
    `rendered in ${milliseconds.toFixed(1)} ms`;
  writeQuery(o);
  document.body.dataset.rendered = `${o.name} ${o.shifted} ${o.width}x${o.height} ${o.window}`;
}

// The value of the pixel under the pointer, from the render shown.
canvas.addEventListener('pointermove', (event) => {
  if (current === null) return;
  const box = canvas.getBoundingClientRect();
  const i = Math.floor(((event.clientX - box.left) / box.width) * current.width);
  const j = Math.floor(((event.clientY - box.top) / box.height) * current.height);
  if (i < 0 || j < 0 || i >= current.width || j >= current.height) return;
  const pixel = j * current.width + i;
  probe.textContent = `pixel (${i}, ${j}): value ${current.picture.values[pixel].toPrecision(17)}, ` +
    `level ${current.picture.levels[pixel]}`;
});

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
        field('name').value = name;
        field('shifted').checked = shifted;
        ['x0', 'y0', 'x1', 'y1'].forEach((id, k) => { field(id).value = [0, 0, 1, 1][k]; });
        draw();
      });
      sheet.append(button);
    }
  }
}

readQuery();
form.addEventListener('input', draw);
form.addEventListener('submit', (event) => event.preventDefault());
drawSheet();
draw();
