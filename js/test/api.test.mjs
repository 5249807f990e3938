// The package's JavaScript face: init() and its sources, the checks that refuse bad arguments
// before writing anything, and the form for one colour.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { test } from 'node:test';

import { CATALOGUE, CONVERSIONS, PACKAGE_FOLDER, importPackage } from './support.mjs';

const WASM = path.join(PACKAGE_FOLDER, 'pigmora.wasm');

// Runs first, in a process of its own (node's test runner gives each file one).
test('a conversion before init() says to call init() first', async () => {
  const { rgbToHsl } = await importPackage();
  assert.throws(() => rgbToHsl(new Float32Array(3)), { name: 'Error', message: /init\(\)/ });
});

test('init() refuses what is not a module, its bytes or its URL, and can be tried again', async () => {
  const { init, rgbToHsl } = await importPackage();
  await assert.rejects(init(42), TypeError);
  await assert.rejects(init(new Uint8Array([0, 1, 2, 3])), WebAssembly.CompileError);
  assert.throws(() => rgbToHsl(new Float32Array(3)), /init\(\)/);
});

test('init() loads once, however often and however it is called', async () => {
  const { init, rgbToHsl } = await importPackage();
  await Promise.all([init(), init(pathToFileURL(WASM)), init(fs.readFileSync(WASM))]);
  await init(new WebAssembly.Module(fs.readFileSync(WASM)));
  assert.deepEqual(rgbToHsl([1, 0, 0]), [0, 1, 0.5]);
});

test('the module loads from each kind of source', async (t) => {
  // A fresh copy of the package per source: one realm loads the module only once.
  const sources = {
    'the default file': () => undefined,
    'a file URL': () => pathToFileURL(WASM),
    'its bytes': () => fs.readFileSync(WASM),
    'an ArrayBuffer': () => new Uint8Array(fs.readFileSync(WASM)).buffer,
    'a compiled module': () => new WebAssembly.Module(fs.readFileSync(WASM)),
  };
  for (const [what, source] of Object.entries(sources)) {
    await t.test(what, async () => {
      const url = pathToFileURL(path.join(PACKAGE_FOLDER, 'runtime.mjs'));
      url.search = `?${encodeURIComponent(what)}`;
      const runtime = await import(url.href);
      await runtime.init(source());
      const convert = runtime.conversion('rgbToHsv', 'RGBToHSV', 3, 3);
      assert.deepEqual(convert([1, 0, 0.5]), [Math.fround(11 / 12), 1, 1]);
    });
  }
});

test('every conversion is exported under its camel-case name, and nothing else but init and the catalogue', async () => {
  const pigmora = await importPackage();
  assert.deepEqual(Object.keys(pigmora).sort(), ['catalogue', 'init', ...CONVERSIONS.map(({ camel }) => camel)].sort());
});

test('the catalogue is exported as the build wrote it, frozen, naming a model for every conversion', async () => {
  const { catalogue } = await importPackage();
  assert.deepEqual(catalogue, CATALOGUE);
  assert.ok(Object.isFrozen(catalogue) && Object.isFrozen(catalogue.models[0].components[0]));
  assert.throws(() => {
    catalogue.models[0].description = 'changed';
  }, TypeError);
  const models = new Set(catalogue.models.map(({ name }) => name));
  for (const { name, from, to } of catalogue.conversions) assert.ok(models.has(from) && models.has(to), name);
  const hsl = catalogue.models.find(({ name }) => name === 'HSL');
  assert.deepEqual(hsl.components[0], { name: 'hue', unit: 'turns', low: 0, high: 1 });
});

// Each row: what the call gets, and the error it must throw. `out` is filled with a marker
// first, so that a call that wrote before throwing is caught.
const REFUSED = [
  { name: 'length not whole colours', convert: 'rgbToHsl', colors: () => new Float32Array(4), error: RangeError, message: /4 floats/ },
  { name: 'a Float64Array', convert: 'rgbToHsl', colors: () => new Float64Array(3), error: TypeError, message: /Float64Array/ },
  { name: 'an Array-like object', convert: 'rgbToHsl', colors: () => ({ length: 3 }), error: TypeError, message: /Float32Array/ },
  { name: 'nothing', convert: 'rgbToHsl', colors: () => undefined, error: TypeError, message: /undefined/ },
  { name: 'out a Float64Array', convert: 'hslToRgb', colors: () => new Float32Array(6), out: () => new Float64Array(6), error: TypeError, message: /out must be/ },
  { name: 'out too short', convert: 'hslToRgb', colors: () => new Float32Array(6), out: () => new Float32Array(3), error: RangeError, message: /out holds 3 floats/ },
  { name: 'out of triples for quads', convert: 'rgbToCmyk', colors: () => new Float32Array(6), out: () => new Float32Array(6), error: RangeError, message: /need 8/ },
  { name: 'quads not whole', convert: 'cmykToRgb', colors: () => new Float32Array(6), error: RangeError, message: /whole colors of 4/ },
  { name: 'one colour too short', convert: 'rgbToLab', colors: () => [1, 0], error: RangeError, message: /array of 3 numbers/ },
  { name: 'one colour of strings', convert: 'rgbToLab', colors: () => ['1', '0', '0'], error: RangeError, message: /numbers/ },
  { name: 'one colour with out', convert: 'rgbToLab', colors: () => [1, 0, 0], out: () => new Float32Array(3), error: TypeError, message: /one color/ },
];

test('refused arguments throw with a message and write nothing', async (t) => {
  const pigmora = await importPackage();
  await pigmora.init();
  for (const row of REFUSED) {
    await t.test(row.name, () => {
      const out = row.out?.().fill(7);
      assert.throws(() => pigmora[row.convert](row.colors(), out), (error) => {
        assert.ok(error instanceof row.error, `${error.name}: ${error.message}`);
        assert.match(error.message, row.message);
        assert.match(error.message, new RegExp(`^pigmora\\.${row.convert}: `));
        return true;
      });
      if (out) assert.ok(out.every((value) => value === 7), 'out was written');
    });
  }
});

test('an output overlapping the input without being it is refused; the same memory is not', async () => {
  const { init, rgbToHsl } = await importPackage();
  await init();
  const buffer = new Float32Array(12).fill(0.25);
  for (const [inStart, outStart] of [[0, 3], [3, 0], [0, 1], [2, 4]]) {
    const before = buffer.slice();
    assert.throws(() => rgbToHsl(buffer.subarray(inStart, inStart + 6), buffer.subarray(outStart, outStart + 6)), {
      name: 'RangeError',
      message: /overlaps/,
    });
    assert.deepEqual(buffer, before);
  }
  // Apart within one buffer, and the same memory through two views.
  rgbToHsl(buffer.subarray(0, 6), buffer.subarray(6, 12));
  assert.deepEqual(Array.from(buffer.subarray(6, 12)), [0, 0, 0.25, 0, 0, 0.25]);
  const view = new Float32Array(buffer.buffer, 0, 6);
  buffer.fill(0.5);
  rgbToHsl(buffer.subarray(0, 6), view);
  assert.deepEqual(Array.from(view), [0, 0, 0.5, 0, 0, 0.5]);
});

test('one colour gives what the array form gives, as plain numbers, hue in turns', async () => {
  const pigmora = await importPackage();
  await pigmora.init();
  assert.deepEqual(pigmora.rgbToHsl([0, 0, 1]), [Math.fround(2 / 3), 1, 0.5]);
  assert.deepEqual(pigmora.hslToRgb([1 / 3, 1, 0.5]), [0, 1, 0]);
  assert.deepEqual(pigmora.rgbToCmyk([0.2, 0.4, 0.6]), Array.from(pigmora.rgbToCmyk(new Float32Array([0.2, 0.4, 0.6]))));
  assert.deepEqual(pigmora.cmykToRgb([0, 0, 0, 1]), [0, 0, 0]);
  const rgb = new Float32Array([0.1, 0.7, 0.3]);
  for (const { camel, inWidth } of CONVERSIONS.filter(({ inWidth }) => inWidth === 3)) {
    assert.deepEqual(pigmora[camel](Array.from(rgb.subarray(0, inWidth))), Array.from(pigmora[camel](rgb)), camel);
  }
});

test('conversions stay right after the module\'s memory has grown', async () => {
  const url = pathToFileURL(path.join(PACKAGE_FOLDER, 'runtime.mjs'));
  url.search = '?growth';
  const runtime = await import(url.href);
  await runtime.init();
  const rgbToLab = runtime.conversion('rgbToLab', 'RGBToLab', 3, 3);
  const before = rgbToLab(new Float32Array([1, 0, 0, 0.2, 0.4, 0.6]));
  runtime.inMemory('RGBToLab').memory.grow(16);
  assert.deepEqual(rgbToLab(new Float32Array([1, 0, 0, 0.2, 0.4, 0.6])), before);
  assert.deepEqual(rgbToLab([1, 0, 0]), Array.from(before.subarray(0, 3)));
});

test('an empty array converts to an empty array', async () => {
  const { init, rgbToLab } = await importPackage();
  await init();
  assert.equal(rgbToLab(new Float32Array(0)).length, 0);
});
