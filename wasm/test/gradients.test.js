// css() and svg() against the native tool's css and svg commands: the same text for every case
// of tests/css/cases.txt (the same C++ code, built for both), the tool's refusals refused with its
// message, and render's bad options refused with render's messages.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { execFileSync, spawnSync } from 'node:child_process';
import { existsSync, readFileSync } from 'node:fs';

import { nativeTool, packageEntry } from './paths.js';

const { load } = await import(packageEntry);
const og = await load();

const cases = readFileSync(new URL('../../tests/css/cases.txt', import.meta.url), 'utf8')
  .split('\n')
  .filter((line) => line.trim() !== '' && !line.startsWith('#'))
  .map((line) => {
    const [name, variant, window, size, colors, interpolate] = line.split('|').map((f) => f.trim());
    return { name, shifted: variant === 'shifted', window: window.split(',').map(Number),
      size: size.split('x').map(Number), colors: colors === '-' ? undefined : colors,
      interpolate: interpolate === '-' ? undefined : interpolate };
  });

function toolArgs(c) {
  return [c.name, ...(c.shifted ? ['--shifted'] : []), `--window=${c.window}`,
    ...(c.colors ? [`--colors=${c.colors}`] : []),
    ...(c.interpolate ? ['--interpolate', c.interpolate] : [])];
}

// What the tool prints, or its refusal.
function tool(args) {
  assert.ok(existsSync(nativeTool),
    `the native tool ${nativeTool} is missing: build it first (cmake --workflow --preset test), or set ORMGRADIENT23_NATIVE_TOOL`);
  const r = spawnSync(nativeTool, args, { encoding: 'utf8' });
  return r.status === 0 ? { text: r.stdout } : { refusal: r.stderr.replace(/^ormgradient: /, '').trim() };
}

for (const c of cases) {
  const options = { name: c.name, shifted: c.shifted, window: c.window, colors: c.colors,
    interpolate: c.interpolate };
  test(`${c.name}${c.shifted ? 'SHIFTED' : ''} over ${c.window} ${c.colors ?? 'in grey'}: the tool's CSS and SVG`, () => {
    const css = tool(['css', ...toolArgs(c)]);
    if (css.refusal !== undefined)
      assert.throws(() => og.css(options), (e) => e instanceof RangeError && e.message === css.refusal);
    else
      assert.equal(`${og.css(options)}\n`, css.text);
    const svg = tool(['svg', ...toolArgs(c), '--size', c.size.join('x'), '-o', '-']);
    assert.equal(og.svg({ ...options, width: c.size[0], height: c.size[1] }), svg.text);
  });
}

test('the error allowed changes the stops, and the tool agrees', () => {
  for (const maxError of [0.01, 0.3, 4]) {
    const expected = execFileSync(nativeTool, ['css', 'CYLINDER', '--max-error', String(maxError)],
      { encoding: 'utf8' });
    assert.equal(`${og.css({ name: 'CYLINDER', maxError })}\n`, expected);
  }
});

// The options render shares with them, bad: the same error, type and message, as render's.
const shared = [
  { name: 'NOPE' },
  { name: '' },
  { name: 7 },
  { shifted: 'yes' },
  { window: [0, 0, NaN, 1] },
  { window: [0, 0, 1] },
  { window: 'unit' },
  { window: [0.5, 0, 0.5, 1] },
  { colors: ['red', 'bleu'] },
  { colors: 'red@0.6,blue@0.4' },
  { colors: ['red,blue', 'gold'] },
  { colors: 3 },
  { colors: 'red,blue', interpolate: 'gamma' },
  { colors: 'red,blue', interpolate: 7 },
  { interpolate: 'oklab' },
];

function thrown(f) {
  try {
    f();
  } catch (e) {
    return e;
  }
  assert.fail('nothing was thrown');
}

test('bad options as render refuses them', async (t) => {
  for (const bad of shared) {
    await t.test(JSON.stringify(bad), () => {
      const expected = thrown(() => og.render({ name: 'LINEAR', width: 4, height: 4, ...bad }));
      for (const [what, f] of [['css', og.css], ['svg', og.svg]]) {
        const e = thrown(() => f({ name: 'LINEAR', width: 4, height: 4, ...bad }));
        assert.equal(e.constructor, expected.constructor, what);
        assert.equal(e.message, expected.message, what);
      }
    });
  }
  for (const bad of [{ width: 0 }, { height: 32769 }, { width: '8' }, { height: undefined }]) {
    const expected = thrown(() => og.render({ name: 'LINEAR', width: 4, height: 4, ...bad }));
    const e = thrown(() => og.svg({ name: 'LINEAR', width: 4, height: 4, ...bad }));
    assert.equal(e.constructor, expected.constructor);
    assert.equal(e.message, expected.message);
  }
});

test('the error allowed: a finite number of levels, at least 0.01', () => {
  for (const [maxError, type] of [[0.009, RangeError], [0, RangeError], [-1, RangeError],
    [NaN, RangeError], [Infinity, RangeError], ['0.5', TypeError], [null, TypeError]]) {
    for (const f of [og.css, og.svg])
      assert.throws(() => f({ name: 'LINEAR', width: 4, height: 4, maxError }),
        (e) => e instanceof type && /^maxError must be a finite number of levels, at least 0\.01, got /.test(e.message));
  }
  assert.throws(() => og.css(null), TypeError);
  assert.throws(() => og.svg([]), TypeError);
});
