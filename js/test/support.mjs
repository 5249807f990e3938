// What the package's tests share: where the built package, its tarball, the golden files and
// the scalar module are (scripts/js.sh builds them all; the variables override), the catalogue
// and its conversions, and a bit-for-bit comparison that names the first difference.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import { camelName, readCatalogue } from '../tools/write_package.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
export const REPOSITORY = path.resolve(here, '..', '..');
const build = path.join(REPOSITORY, 'build');

export const PACKAGE_FOLDER = process.env.PIGMORA_JS_PACKAGE || path.join(build, 'js', 'package');
export const GOLDEN_FOLDER = process.env.PIGMORA_JS_GOLDEN || path.join(build, 'js', 'golden');
export const SCALAR_WASM = process.env.PIGMORA_JS_SCALAR_WASM || path.join(build, 'js-scalar', 'js', 'pigmora.wasm');
export const TARBALL_FOLDER = process.env.PIGMORA_JS_TARBALLS || path.join(build, 'js');
export const CHROMIUM = process.env.PIGMORA_CHROMIUM || '/usr/bin/chromium';

// The catalogue the package was written from (the web build's catalogue.json).
export const CATALOGUE = readCatalogue(
  process.env.PIGMORA_JS_CATALOGUE || path.join(build, 'js-simd', 'js', 'catalogue.json'),
);

// Every conversion of the package: { name (C++), camel, from, to, inWidth, outWidth }.
export const CONVERSIONS = CATALOGUE.conversions.map((conversion) => ({ ...conversion, camel: camelName(conversion.name) }));

export async function importPackage() {
  return import(path.join(PACKAGE_FOLDER, 'pigmora.mjs'));
}

function readFloats(file) {
  const bytes = fs.readFileSync(file);
  return new Float32Array(bytes.buffer, bytes.byteOffset, bytes.byteLength / 4);
}

// The golden inputs and the native library's outputs for the conversion `name`.
export function golden(name) {
  return {
    input: readFloats(path.join(GOLDEN_FOLDER, `${name}.in.f32`)),
    expected: readFloats(path.join(GOLDEN_FOLDER, `${name}.out.f32`)),
  };
}

const hex = (bits) => `0x${bits.toString(16).padStart(8, '0')}`;

// Asserts that `actual` holds the same bits as `expected`, where a NaN matches any NaN: the sign
// and payload of a NaN that WebAssembly arithmetic produces are left open by its definition
// (engines differ, and so do one engine's compilers of the same function), so only NaN-ness
// can be held to the native library's. A difference names the colour, its input and both
// results in hexadecimal.
export function assertSameBits(actual, expected, input, inWidth, outWidth, what) {
  assert.equal(actual.length, expected.length, `${what}: length`);
  const actualBits = new Uint32Array(actual.buffer, actual.byteOffset, actual.length);
  const expectedBits = new Uint32Array(expected.buffer, expected.byteOffset, expected.length);
  const inputBits = new Uint32Array(input.buffer, input.byteOffset, input.length);
  for (let i = 0; i < actualBits.length; ++i) {
    if (actualBits[i] === expectedBits[i] || (Number.isNaN(actual[i]) && Number.isNaN(expected[i]))) continue;
    const color = Math.floor(i / outWidth);
    const show = (bits, start, width) => Array.from(bits.subarray(start * width, (start + 1) * width), hex).join(' ');
    assert.fail(
      `${what}: colour ${color} (${show(inputBits, color, inWidth)}) gives ${show(actualBits, color, outWidth)}, ` +
        `the native library ${show(expectedBits, color, outWidth)}`,
    );
  }
}
