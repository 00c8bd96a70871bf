// Writes inline.js: the template with the module's bytes in base64 in place of its marker.
//   node write_inline.mjs TEMPLATE MODULE.wasm OUTPUT
import { readFileSync, writeFileSync } from 'node:fs';

const [template, module, output] = process.argv.slice(2);
const marker = '@ORMGRADIENT23_MODULE_BASE64@';
const text = readFileSync(template, 'utf8');
if (text.split(marker).length !== 2) throw new Error(`${template} must hold ${marker} once`);
writeFileSync(output, text.replace(marker, readFileSync(module).toString('base64')));
