// The package's module and JavaScript, gzip-compressed, stay within 56 KB: some 47 KB with the six
// CSS Color 4 spaces and their own roots and angles, and room for the differences to come.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import zlib from 'node:zlib';

import { PACKAGE_FOLDER } from './support.mjs';

const LIMIT_BYTES = 56 * 1024;

test('the module and the JavaScript are at most 56 KB gzip-compressed', () => {
  const files = fs.readdirSync(PACKAGE_FOLDER).filter((file) => /\.(wasm|mjs)$/.test(file));
  assert.ok(files.includes('pigmora.wasm') && files.includes('pigmora.mjs'), files.join(' '));
  const sizes = files.map((file) => zlib.gzipSync(fs.readFileSync(path.join(PACKAGE_FOLDER, file)), { level: 9 }).length);
  const total = sizes.reduce((sum, size) => sum + size, 0);
  console.log(`package size: ${files.map((file, i) => `${file} ${sizes[i]}`).join(', ')}; ${total} bytes gzip`);
  assert.ok(total <= LIMIT_BYTES, `${total} bytes`);
});
