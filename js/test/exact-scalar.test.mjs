// The same sources built without WebAssembly SIMD, against the native library.
import { testExactness } from './exactness.mjs';
import { SCALAR_WASM } from './support.mjs';

testExactness('scalar module', SCALAR_WASM);
