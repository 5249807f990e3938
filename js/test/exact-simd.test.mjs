// The shipped module, built with WebAssembly SIMD, against the native library.
import path from 'node:path';

import { testExactness } from './exactness.mjs';
import { PACKAGE_FOLDER } from './support.mjs';

testExactness('SIMD module', path.join(PACKAGE_FOLDER, 'pigmora.wasm'));
