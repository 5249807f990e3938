// Draws docs/gradients.png with the JavaScript package: blue to white and blue to yellow, each
// interpolated in sRGB, in L*a*b* and in OKLab (three bands per gradient, in that order), so the
// difference the space makes can be seen: L*a*b* turns blue purple on its way to white, OKLab
// keeps its hue. Run after scripts/js.sh (it reads the built package):
//   node docs/gradients.mjs [path/to/package/pigmora.mjs]
import fs from 'node:fs';
import path from 'node:path';
import { fileURLToPath, pathToFileURL } from 'node:url';
import zlib from 'node:zlib';

const here = path.dirname(fileURLToPath(import.meta.url));
const modulePath = process.argv[2] || path.join(here, '..', 'build', 'js', 'package', 'pigmora.mjs');
const pigmora = await import(pathToFileURL(path.resolve(modulePath)));
await pigmora.init();

const WIDTH = 768;
const BAND = 48;
const GAP = 8;
const SPACES = [
  ['srgb', (c) => c, (c) => c],
  ['lab', pigmora.rgbToLab, pigmora.labToRgb],
  ['oklab', pigmora.rgbToOklab, pigmora.oklabToRgb],
];
const GRADIENTS = [
  [[0, 0, 1], [1, 1, 1]],
  [[0, 0, 1], [1, 1, 0]],
];

// One row of WIDTH colours from `from` to `to`, interpolated in the space of (there, back).
function row([from, to], [, there, back]) {
  const ends = there(new Float32Array([...from, ...to]));
  const inSpace = new Float32Array(3 * WIDTH);
  for (let x = 0; x < WIDTH; ++x) {
    const t = x / (WIDTH - 1);
    for (let c = 0; c < 3; ++c) inSpace[3 * x + c] = ends[c] + (ends[3 + c] - ends[c]) * t;
  }
  return back(inSpace);
}

const bands = [];
for (const gradient of GRADIENTS) {
  for (const space of SPACES) bands.push(row(gradient, space));
  bands.push(null);  // a wider gap between the gradients
}
bands.pop();

const rows = [];
for (const band of bands) {
  const height = band ? BAND : 2 * GAP;
  for (let y = 0; y < height; ++y) {
    const line = Buffer.alloc(1 + 3 * WIDTH, 255);
    line[0] = 0;  // no filter
    if (band) {
      for (let i = 0; i < 3 * WIDTH; ++i) line[1 + i] = Math.round(255 * Math.min(1, Math.max(0, band[i])));
    }
    rows.push(line);
  }
  if (band) rows.push(...Array.from({ length: GAP }, () => Buffer.concat([Buffer.from([0]), Buffer.alloc(3 * WIDTH, 255)])));
}

// A PNG: signature, IHDR, one IDAT of the deflated rows, IEND.
function chunk(type, data) {
  const length = Buffer.alloc(4);
  length.writeUInt32BE(data.length);
  const body = Buffer.concat([Buffer.from(type, 'ascii'), data]);
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(zlib.crc32(body) >>> 0);
  return Buffer.concat([length, body, crc]);
}
const header = Buffer.alloc(13);
header.writeUInt32BE(WIDTH, 0);
header.writeUInt32BE(rows.length, 4);
header.set([8, 2, 0, 0, 0], 8);  // 8 bits, RGB
const png = Buffer.concat([
  Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
  chunk('IHDR', header),
  chunk('IDAT', zlib.deflateSync(Buffer.concat(rows))),
  chunk('IEND', Buffer.alloc(0)),
]);
fs.writeFileSync(path.join(here, 'gradients.png'), png);
console.log(`docs/gradients.png: ${WIDTH} x ${rows.length}`);
