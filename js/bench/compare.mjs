// Colours a second converted by the package beside the JavaScript colour libraries (culori,
// colorjs.io's procedural API, chroma-js) and a plain loop in double arithmetic, on the
// conversions they share, in one run: every contender once per repetition, in an order that
// turns with each repetition, and the median of the repetitions.
//   node bench/compare.mjs [COLOURS [REPETITIONS]]     (default 1000000 colours, 7 repetitions)
// "pigmora" includes the copies into and out of the module's memory (what a caller gets);
// "pigmora in memory" converts colours already there (the conversion alone). The libraries
// convert one colour object at a time and work in degrees and, for chroma-js, 0..255: their
// adapters below do that per colour, as their users do.
import path from 'node:path';
import { fileURLToPath } from 'node:url';

import chroma from 'chroma-js';
import { ColorSpace, HSL, HSV, Lab_D65, sRGB } from 'colorjs.io/fn';
import { converter } from 'culori';

import * as plain from './plain.mjs';

const here = path.dirname(fileURLToPath(import.meta.url));
const packageFolder = process.env.PIGMORA_JS_PACKAGE || path.resolve(here, '..', '..', 'build', 'js', 'package');
const pigmora = await import(path.join(packageFolder, 'pigmora.mjs'));
const { inMemory } = await import(path.join(packageFolder, 'runtime.mjs'));
await pigmora.init();

const colors = Number(process.argv[2] ?? 1_000_000);
const repetitions = Number(process.argv[3] ?? 7);
const LIBRARIES = ['culori', 'colorjs.io', 'chroma-js'];

for (const space of [sRGB, HSL, HSV, Lab_D65]) ColorSpace.register(space);
const culori = { hsl: converter('hsl'), hsv: converter('hsv'), lab65: converter('lab65'), rgb: converter('rgb') };

// perColor(convert): a loop over interleaved triples that converts each through `convert`,
// which takes three numbers and returns three.
const perColor = (convert) => (input, out) => {
  for (let i = 0; i < input.length; i += 3) {
    const [a, b, c] = convert(input[i], input[i + 1], input[i + 2]);
    out[i] = a; out[i + 1] = b; out[i + 2] = c;
  }
  return out;
};
const fromCulori = ({ r, g, b }) => [r, g, b];

// What each contender runs for each conversion; inputs are RGB in 0..1, or the package's
// conversion of them (hue in turns, which the adapters turn into degrees).
const CONVERSIONS = {
  'RGB→HSL': {
    input: 'rgb', pigmora: 'rgbToHsl', plain: plain.rgbToHsl,
    culori: perColor((r, g, b) => { const { h = 0, s, l } = culori.hsl({ mode: 'rgb', r, g, b }); return [h / 360, s, l]; }),
    'colorjs.io': perColor((r, g, b) => { const [h, s, l] = sRGB.to(HSL, [r, g, b]); return [h / 360, s / 100, l / 100]; }),
    'chroma-js': perColor((r, g, b) => { const [h, s, l] = chroma.rgb(r * 255, g * 255, b * 255).hsl(); return [h / 360, s, l]; }),
  },
  'HSL→RGB': {
    input: 'hsl', pigmora: 'hslToRgb', plain: plain.hslToRgb,
    culori: perColor((h, s, l) => fromCulori(culori.rgb({ mode: 'hsl', h: h * 360, s, l }))),
    'colorjs.io': perColor((h, s, l) => HSL.to(sRGB, [h * 360, s * 100, l * 100])),
    'chroma-js': perColor((h, s, l) => chroma.hsl(h * 360, s, l).rgb(false).map((c) => c / 255)),
  },
  'RGB→HSV': {
    input: 'rgb', pigmora: 'rgbToHsv', plain: plain.rgbToHsv,
    culori: perColor((r, g, b) => { const { h = 0, s, v } = culori.hsv({ mode: 'rgb', r, g, b }); return [h / 360, s, v]; }),
    'colorjs.io': perColor((r, g, b) => { const [h, s, v] = sRGB.to(HSV, [r, g, b]); return [h / 360, s / 100, v / 100]; }),
    'chroma-js': perColor((r, g, b) => { const [h, s, v] = chroma.rgb(r * 255, g * 255, b * 255).hsv(); return [h / 360, s, v]; }),
  },
  'HSV→RGB': {
    input: 'hsv', pigmora: 'hsvToRgb', plain: plain.hsvToRgb,
    culori: perColor((h, s, v) => fromCulori(culori.rgb({ mode: 'hsv', h: h * 360, s, v }))),
    'colorjs.io': perColor((h, s, v) => HSV.to(sRGB, [h * 360, s * 100, v * 100])),
    'chroma-js': perColor((h, s, v) => chroma.hsv(h * 360, s, v).rgb(false).map((c) => c / 255)),
  },
  'RGB→Lab': {
    input: 'rgb', pigmora: 'rgbToLab', plain: plain.rgbToLab,
    culori: perColor((r, g, b) => { const { l, a, b: bb } = culori.lab65({ mode: 'rgb', r, g, b }); return [l, a, bb]; }),
    'colorjs.io': perColor((r, g, b) => sRGB.to(Lab_D65, [r, g, b])),
    'chroma-js': perColor((r, g, b) => chroma.rgb(r * 255, g * 255, b * 255).lab()),
  },
  'Lab→RGB': {
    input: 'lab', pigmora: 'labToRgb', plain: plain.labToRgb,
    culori: perColor((l, a, b) => fromCulori(culori.rgb({ mode: 'lab65', l, a, b }))),
    'colorjs.io': perColor((l, a, b) => Lab_D65.to(sRGB, [l, a, b])),
    'chroma-js': perColor((l, a, b) => chroma.lab(l, a, b).rgb(false).map((c) => c / 255)),
  },
};

function inputs() {
  let seed = 20251218;
  const random = () => ((seed = (Math.imul(seed, 1664525) + 1013904223) >>> 0) / 2 ** 32);
  const rgb = Float32Array.from({ length: 3 * colors }, random);
  return { rgb, hsl: pigmora.rgbToHsl(rgb), hsv: pigmora.rgbToHsv(rgb), lab: pigmora.rgbToLab(rgb) };
}

// The conversion alone: the module's buffer filled once, then converted chunk after chunk.
function withoutCopies(name, input) {
  const memory = inMemory(name);
  memory.input.set(input.subarray(0, memory.capacity * 3));
  return () => {
    for (let first = 0; first < colors; first += memory.capacity) memory.convert(Math.min(memory.capacity, colors - first));
  };
}

function contenders(conversion, input, out) {
  const wasmName = conversion.pigmora.replace(/^(\w+?)To(\w+)$/, (_, from, to) => `${from.toUpperCase()}To${to.toUpperCase()}`);
  return {
    pigmora: () => pigmora[conversion.pigmora](input, out),
    'pigmora in memory': withoutCopies(wasmName.replace('LAB', 'Lab'), input),
    'plain loop': () => conversion.plain(input, out),
    ...Object.fromEntries(LIBRARIES.map((library) => [library, () => conversion[library](input, out)])),
  };
}

const median = (values) => values.slice().sort((a, b) => a - b)[Math.floor(values.length / 2)];
const rate = (name, rates) => median(rates[name]) / 1e6;

const all = inputs();
console.log(`${colors} colours, ${repetitions} repetitions, node ${process.version}, median million colours a second`);
let worstLibraryRatio = Infinity;
let worstPlainRatio = Infinity;
for (const [label, conversion] of Object.entries(CONVERSIONS)) {
  const input = all[conversion.input];
  const out = new Float32Array(input.length);
  const runs = Object.entries(contenders(conversion, input, out));
  const rates = Object.fromEntries(runs.map(([name]) => [name, []]));
  for (let repetition = 0; repetition < repetitions; ++repetition) {
    for (let k = 0; k < runs.length; ++k) {
      const [name, run] = runs[(k + repetition) % runs.length];
      const start = process.hrtime.bigint();
      run();
      rates[name].push(colors / (Number(process.hrtime.bigint() - start) / 1e9));
    }
  }
  const ours = rate('pigmora', rates);
  const fastestLibrary = Math.max(...LIBRARIES.map((library) => rate(library, rates)));
  worstLibraryRatio = Math.min(worstLibraryRatio, ours / fastestLibrary);
  worstPlainRatio = Math.min(worstPlainRatio, ours / rate('plain loop', rates));
  const cells = runs.map(([name]) => `${name} ${rate(name, rates).toFixed(1)} (×${(ours / rate(name, rates)).toFixed(2)})`);
  console.log(`${label}: ${cells.join(', ')}`);
}
console.log(`pigmora (with copies) ÷ fastest library, worst conversion: ${worstLibraryRatio.toFixed(2)} (target 5)`);
console.log(`pigmora (with copies) ÷ plain loop, worst conversion: ${worstPlainRatio.toFixed(2)} (target 2)`);
