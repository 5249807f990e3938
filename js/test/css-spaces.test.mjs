// The CSS Color 4 spaces, OKLab and the polar forms beside colorjs.io, which follows the same
// document: on random colours inside the sRGB gamut and beyond it, every component within 1e-5
// of colorjs.io's (a hue, in turns here and in degrees there, only where the chroma exceeds 1e-4,
// since the hue of a grey is none).
import assert from 'node:assert/strict';
import { test } from 'node:test';

import Color from 'colorjs.io';

import { importPackage } from './support.mjs';

const pigmora = await importPackage();
await pigmora.init();

// Random numbers from a fixed seed (mulberry32), so a failure can be replayed.
function randomSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// `count` colours, each component drawn from low..high, as float32.
function colors(count, ranges, seed) {
  const random = randomSource(seed);
  const out = new Float32Array(3 * count);
  for (let i = 0; i < out.length; ++i) {
    const [low, high] = ranges[i % 3];
    out[i] = low + (high - low) * random();
  }
  return out;
}

const UNIT = [[0, 1], [0, 1], [0, 1]];
const BEYOND = [[-0.3, 1.3], [-0.3, 1.3], [-0.3, 1.3]];

// Our conversion `name` of `inputs` against colorjs.io's from space `from` to `to`; a component
// flagged in `hue` is in turns here and degrees there, compared around the circle.
// A hue given in `inputs` (`hueIn`) is passed to colorjs.io in degrees.
function compare(name, from, to, inputs, { hue = false, hueIn = false } = {}) {
  const ours = pigmora[name](inputs);
  for (let i = 0; i < inputs.length; i += 3) {
    const given = [inputs[i], inputs[i + 1], hueIn ? inputs[i + 2] * 360 : inputs[i + 2]];
    const theirs = new Color(from, given).to(to).coords;
    for (let c = 0; c < 3; ++c) {
      let expected = theirs[c];
      let actual = ours[i + c];
      if (hue && c === 2) {
        if (!(theirs[1] > 1e-4)) continue;
        expected /= 360;
        const around = Math.abs(actual - expected) % 1;
        actual = 0;
        expected = Math.min(around, 1 - around);
      }
      const error = Math.abs(actual - expected);
      assert.ok(error <= 1e-5, `${name}(${inputs[i]}, ${inputs[i + 1]}, ${inputs[i + 2]})[${c}]: ${ours[i + c]}, colorjs.io ${theirs[c]}`);
    }
  }
}

const CASES = [
  ['rgbToLinearRgb', 'srgb', 'srgb-linear'],
  ['linearRgbToRgb', 'srgb-linear', 'srgb'],
  ['rgbToOklab', 'srgb', 'oklab'],
  ['rgbToDisplayP3', 'srgb', 'p3'],
  ['displayP3ToRgb', 'p3', 'srgb'],
  ['rgbToRec2020', 'srgb', 'rec2020'],
  ['rec2020ToRgb', 'rec2020', 'srgb'],
];

for (const [name, from, to] of CASES) {
  test(`${name} agrees with colorjs.io within 1e-5, in gamut and beyond`, () => {
    compare(name, from, to, colors(2000, UNIT, 1));
    compare(name, from, to, colors(2000, BEYOND, 2));
  });
}

test('rgbToOklch agrees with colorjs.io, hue where there is chroma', () => {
  compare('rgbToOklch', 'srgb', 'oklch', colors(2000, UNIT, 3), { hue: true });
  compare('rgbToOklch', 'srgb', 'oklch', colors(2000, BEYOND, 4), { hue: true });
});

test('oklabToRgb and oklchToRgb agree with colorjs.io', () => {
  compare('oklabToRgb', 'oklab', 'srgb', pigmora.rgbToOklab(colors(2000, UNIT, 5)));
  compare('oklchToRgb', 'oklch', 'srgb', pigmora.rgbToOklch(colors(2000, UNIT, 6)), { hueIn: true });
});

// colorjs.io's lch is the polar form of its lab, whatever that lab's white: the polar steps alone.
test('labToLch and lchToLab agree with colorjs.io', () => {
  const lab = colors(2000, [[0, 100], [-128, 128], [-128, 128]], 7);
  compare('labToLch', 'lab', 'lch', lab, { hue: true });
  compare('lchToLab', 'lch', 'lab', pigmora.labToLch(lab), { hueIn: true });
});
