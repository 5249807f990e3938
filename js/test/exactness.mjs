// The package's conversions against the golden files written by the native library, bit for
// bit, through one module (the SIMD one shipped, or the scalar build): every conversion, as a
// new array, in place, and into an output at an offset within a larger buffer.
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import assert from 'node:assert/strict';

import { CONVERSIONS, GOLDEN_FOLDER, assertSameBits, golden, importPackage } from './support.mjs';

export function testExactness(label, wasmFile) {
  test(`${label}: every conversion has golden files and every golden file a conversion`, () => {
    const goldenNames = fs
      .readdirSync(GOLDEN_FOLDER)
      .filter((file) => file.endsWith('.out.f32'))
      .map((file) => path.basename(file, '.out.f32'))
      .sort();
    assert.deepEqual(goldenNames, CONVERSIONS.map(({ name }) => name).sort());
  });

  for (const { name, camel, inWidth, outWidth } of CONVERSIONS) {
    test(`${label}: ${camel} gives the native bits`, async () => {
      const pigmora = await importPackage();
      await pigmora.init(fs.readFileSync(wasmFile));
      const { input, expected } = golden(name);
      assertSameBits(pigmora[camel](input), expected, input, inWidth, outWidth, `${camel} into a new array`);

      if (inWidth === outWidth) {
        const inPlace = input.slice();
        assert.equal(pigmora[camel](inPlace, inPlace), inPlace);
        assertSameBits(inPlace, expected, input, inWidth, outWidth, `${camel} in place`);
      }

      // Both arrays at an offset in buffers of their own, not on a colour boundary of them.
      const inputAtOffset = new Float32Array(input.length + 1).subarray(1);
      inputAtOffset.set(input);
      const outputAtOffset = new Float32Array(expected.length + 2).subarray(2);
      pigmora[camel](inputAtOffset, outputAtOffset);
      assertSameBits(outputAtOffset, expected, input, inWidth, outWidth, `${camel} at offsets`);
    });
  }
}
