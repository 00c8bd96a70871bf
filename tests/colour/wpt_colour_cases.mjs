// Writes wpt_colour_cases.txt, the colour cases of the web-platform-tests' css/css-color/parsing/
// files that the tool can take, from a copy of those files at the commits listed below:
//   node tests/colour/wpt_colour_cases.mjs WPT > tests/colour/wpt_colour_cases.txt
// where WPT holds css/css-color/parsing/<file> for each file. Each file's scripts are run with
// the suite's test functions replaced by ones that record the case, so that its loops and
// template strings give the cases the suite runs.
import { readFileSync } from 'node:fs';
import path from 'node:path';
import vm from 'node:vm';

// The files read, and the version of each. Where older copies disagree with the current grammar,
// the newer files are followed: the suite's first two files, last here, give way to the others
// for the same colour, and the older grammar's own cases are left out (olderGrammar below).
const files = [
  ['color-computed-rgb.html', '5409ac3716c2c35c0743e7bc9af5a75d58969771'],
  ['color-computed-hsl.html', 'a4754c89a73b4bcd1ab3d52c0e9e6f5681eb8fc0'],
  ['color-computed-lab.html', '0e6463cc9433cd32a1add844d4354d0bf0c15eeb'],
  ['color-computed-named-color.html', 'a4754c89a73b4bcd1ab3d52c0e9e6f5681eb8fc0'],
  ['color-computed-color-function.html', '151b38117b1f9c9b7bd614fa53c395f0873dc3ee'],
  ['color-valid-rgb.html', '5409ac3716c2c35c0743e7bc9af5a75d58969771'],
  ['color-valid-hsl.html', 'b23ec85f040e148e9290365c1874e22da6594625'],
  ['color-valid-hwb.html', 'c2f120454fd160cde50d2265781ae7cf69ceb3cf'],
  ['color-valid-lab.html', 'ad666ab5163cc55198e559d61f8039b8aca9d9c9'],
  ['color-valid-color-function.html', '0e39f2bf3e5b3cc1ea090b4abf489005cc2a9655'],
  ['color-invalid-color-function.html', '151b38117b1f9c9b7bd614fa53c395f0873dc3ee'],
  ['color-invalid-named-color.html', 'a4754c89a73b4bcd1ab3d52c0e9e6f5681eb8fc0'],
  // The two files of the suite's first grammar, superseded case by case by the files above.
  ['color-computed.html', '774b61de1f5fd22b5ab8283094a4eabd6d0a08ad', 'first'],
  ['color-invalid.html', 'f6371c625bc6a5c357e68a747a635e5d31f36802', 'first'],
];

// What the tool has no meaning for: calc() (and the math in it), color-mix(), relative colours,
// currentcolor, the system colours.
function outOfScope(input) {
  return /calc\(|color-mix\(|\bfrom\b|currentcolor|canvastext|buttonface|highlight\b/i.test(input);
}

// Cases of the suite's older grammar that its newer files no longer hold.
function olderGrammar(file, input, expected) {
  const color = /^color\(\s*([\w-]+)([^/)]*)/i.exec(input);
  // color() with fewer than three components: color-valid-color-function.html no longer lists them.
  const components = color ? color[2].trim().split(/\s+/).filter(Boolean) : [];
  if (color && components.length < 3) return true;
  // Percentages in color(xyz ...), refused by color-invalid.html, are taken by
  // color-computed-color-function.html (color(xyz 100% 50% 20%)).
  if (file === 'color-invalid.html' && /^xyz/.test(color?.[1]) && components.length === 3 &&
      components.every((c) => /^-?[\d.]+%?$/.test(c)))
    return true;
  // lab() and oklab() lightness beyond 100% kept as written: color-computed-lab.html clamps it
  // (lab(400 0 10/50%) is lab(100 0 10 / 0.5)).
  if (file === 'color-computed.html' && /^(ok)?lab\(400%/.test(input)) return true;
  return false;
}

function casesOf(file, text) {
  const cases = [];
  const record = (kind) => (property, input, expected) => {
    if (kind === 'invalid') cases.push({ input, expected: 'invalid' });
    else cases.push({ input, expected: Array.isArray(expected) ? expected[0] : expected ?? input });
  };
  let rule;
  const element = { style: { set color(value) { rule = value; }, get color() { return rule; } } };
  const context = vm.createContext({
    test_valid_value: record('valid'),
    test_computed_value: record('computed'),
    fuzzy_test_computed_color: (input, expected) => record('computed')('color', input, expected),
    test_invalid_value: record('invalid'),
    test: (body) => body(),
    assert_equals: (actual, expected) => cases.push({ input: rule, expected }),
    getComputedStyle: (e) => ({ color: e.style.color }),
    document: { querySelector: () => element, getElementById: () => element },
  });
  for (const [, script] of text.matchAll(/<script>([\s\S]*?)<\/script>/g)) vm.runInContext(script, context);
  return cases;
}

const escaped = (s) => s.replace(/\\/g, '\\\\').replace(/\t/g, '\\t').replace(/\n/g, '\\n');

const folder = path.join(process.argv[2] ?? '.', 'css/css-color/parsing');
const seen = new Set();
const sections = [];
const counts = { read: 0, outOfScope: 0, older: 0, superseded: 0, written: 0 };
for (const [file, commit, first] of files) {
  const lines = [];
  const inFile = new Set();
  for (const { input, expected } of casesOf(file, readFileSync(path.join(folder, file), 'utf8'))) {
    ++counts.read;
    if (outOfScope(input) || outOfScope(expected)) {
      ++counts.outOfScope;
    } else if (olderGrammar(file, input, expected)) {
      ++counts.older;
    } else if (first && seen.has(input)) {
      ++counts.superseded;
    } else {
      lines.push(`${escaped(input)}\t${expected}`);
      inFile.add(input);
      ++counts.written;
    }
  }
  for (const input of inFile) seen.add(input);
  sections.push(`[css/css-color/parsing/${file} ${commit}]`, ...lines);
}

const count = (n) => String(n).padStart(6);
process.stdout.write(`# The colour cases of the web-platform-tests (https://github.com/web-platform-tests/wpt), from
# the files of css/css-color/parsing/ named below with the commit read. A case is a line: the
# colour as the suite writes it (\\t, \\n and \\\\ escaped), a tab, and the value the suite expects
# or "invalid". A line without a tab is not a case; [path commit] begins the cases of a file.
# Written by wpt_colour_cases.mjs from the cases the files run:
# ${count(counts.read)} read,
# ${count(counts.outOfScope)} outside the tool's scope (calc(), color-mix(), relative colours, currentcolor),
# ${count(counts.older)} of the older grammar that the newer files no longer hold,
# ${count(counts.superseded)} of the suite's first two files that a newer file also holds (the newer taken),
# ${count(counts.written)} written.
# Not taken, having nothing in the tool's scope: color-computed-powerless.html,
# color-computed-relative-color.html, color-valid-relative-color.html,
# color-invalid-relative-color.html, color-computed-color-mix-function.html,
# color-valid-color-mix-function.html, alpha-color-computed.html and
# alpha-color-parsing-valid.html (alpha(from ...)), color-mix-out-of-gamut.html and
# relative-color-out-of-gamut.html; nor color-mixed-num-pct.html, an older copy of cases that
# color-computed-color-function.html holds.
#
# The cases are the web-platform-tests' and carry their licence:
#
# The 3-Clause BSD License
#
# Copyright © web-platform-tests contributors
#
# Redistribution and use in source and binary forms, with or without modification, are permitted
# provided that the following conditions are met:
#
# 1. Redistributions of source code must retain the above copyright notice, this list of
#    conditions and the following disclaimer.
# 2. Redistributions in binary form must reproduce the above copyright notice, this list of
#    conditions and the following disclaimer in the documentation and/or other materials provided
#    with the distribution.
# 3. Neither the name of the copyright holder nor the names of its contributors may be used to
#    endorse or promote products derived from this software without specific prior written
#    permission.
#
# THIS SOFTWARE IS PROVIDED BY THE COPYRIGHT HOLDERS AND CONTRIBUTORS "AS IS" AND ANY EXPRESS OR
# IMPLIED WARRANTIES, INCLUDING, BUT NOT LIMITED TO, THE IMPLIED WARRANTIES OF MERCHANTABILITY AND
# FITNESS FOR A PARTICULAR PURPOSE ARE DISCLAIMED. IN NO EVENT SHALL THE COPYRIGHT HOLDER OR
# CONTRIBUTORS BE LIABLE FOR ANY DIRECT, INDIRECT, INCIDENTAL, SPECIAL, EXEMPLARY, OR CONSEQUENTIAL
# DAMAGES (INCLUDING, BUT NOT LIMITED TO, PROCUREMENT OF SUBSTITUTE GOODS OR SERVICES; LOSS OF USE,
# DATA, OR PROFITS; OR BUSINESS INTERRUPTION) HOWEVER CAUSED AND ON ANY THEORY OF LIABILITY,
# WHETHER IN CONTRACT, STRICT LIABILITY, OR TORT (INCLUDING NEGLIGENCE OR OTHERWISE) ARISING IN ANY
# WAY OUT OF THE USE OF THIS SOFTWARE, EVEN IF ADVISED OF THE POSSIBILITY OF SUCH DAMAGE.
${sections.join('\n')}
`);
