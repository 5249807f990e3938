// What every conversion of the package shares: loading the WebAssembly module once, checking
// arguments before anything is written, and moving colours through the module's memory in
// chunks. The conversions themselves are made in pigmora.mjs, one `conversion(...)` each,
// beside the catalogue they come from.

// Colours moved through the module's memory per call: the two buffers (input and output, four
// floats a colour at most) stay small enough to sit in the processor's second-level cache, and
// are allocated once, so a conversion never grows the memory.
const CHUNK_COLORS = 16384;
const MAX_WIDTH = 4;
const FLOAT_BYTES = 4;

/**
 * The loaded module: its exports, its memory, the addresses of the two buffers and a view of
 * the memory as floats (made again when the memory has grown).
 * @typedef {{
 *   exports: WebAssembly.Exports & Record<string, any>,
 *   memory: WebAssembly.Memory,
 *   input: number,
 *   output: number,
 *   floats: Float32Array,
 * }} LoadedModule
 */
/** What init() takes: a compiled module, its bytes, or its URL. @typedef {WebAssembly.Module | ArrayBuffer | ArrayBufferView | URL | string | undefined} Source */
/** A function of the module converting `count` colours from address `in` to `out`. @typedef {(input: number, output: number, count: number) => void} WasmConvert */

// The one loaded module of this JavaScript realm: init() fills it, every conversion reads it.
// A module-level slot because the functions are plain named exports, synchronous after init().
/** @type {{ module: LoadedModule | null, pending: Promise<void> | null }} */
const loaded = { module: null, pending: null };

// Read through globalThis: a browser has no `process`, and this file is checked as browser code.
/** @type {any} */
const processOf = /** @type {any} */ (globalThis).process;
const isNode = typeof processOf === 'object' && processOf !== null && typeof processOf.versions?.node === 'string';

// The few functions the module imports: it is built without Emscripten's JavaScript, and the C
// library asks only for the environment (empty here), to exit (never, once started), and to be
// told of memory growth (the views are re-made on their next use anyway).
/** @param {() => WebAssembly.Memory} memoryOf */
function imports(memoryOf) {
  return {
    env: { emscripten_notify_memory_growth: () => {} },
    wasi_snapshot_preview1: {
      environ_sizes_get: (/** @type {number} */ countAddress, /** @type {number} */ sizeAddress) => {
        const view = new DataView(memoryOf().buffer);
        view.setUint32(countAddress, 0, true);
        view.setUint32(sizeAddress, 0, true);
        return 0;
      },
      environ_get: () => 0,
      proc_exit: (/** @type {number} */ code) => {
        throw new Error(`pigmora: the WebAssembly module exited with code ${code}`);
      },
    },
  };
}

/**
 * @param {URL} url
 * @returns {Promise<BufferSource>}
 */
async function defaultBytes(url) {
  if (isNode && url.protocol === 'file:') {
    // Never reached in a browser; bundlers are told not to follow it, and the type check, which
    // reads this file as browser code without Node.js's declarations, is told the same.
    // @ts-expect-error: Node.js's modules are not declared to the check of browser code
    const { readFile } = await import(/* webpackIgnore: true */ 'node:fs/promises');
    return /** @type {Promise<ArrayBuffer>} */ (readFile(url));
  }
  const response = await fetch(url);
  if (!response.ok) throw new Error(`pigmora: cannot load ${url} (HTTP ${response.status})`);
  return response.arrayBuffer();
}

/**
 * @param {Source} source
 * @returns {Promise<LoadedModule>}
 */
async function instantiate(source) {
  /** @type {WebAssembly.Memory | null} */
  let memory = null;
  const importObject = imports(() => /** @type {WebAssembly.Memory} */ (memory));
  /** @type {WebAssembly.Instance} */
  let instance;
  if (source instanceof WebAssembly.Module) {
    instance = await WebAssembly.instantiate(source, importObject);
  } else {
    let bytes = source;
    if (bytes === undefined || typeof bytes === 'string' || bytes instanceof URL) {
      bytes = await defaultBytes(new URL(bytes ?? './pigmora.wasm', import.meta.url));
    }
    if (!(bytes instanceof ArrayBuffer || ArrayBuffer.isView(bytes))) {
      throw new TypeError('pigmora: init() takes a WebAssembly.Module, the module\'s bytes or its URL');
    }
    ({ instance } = await WebAssembly.instantiate(/** @type {BufferSource} */ (bytes), importObject));
  }
  const exports = /** @type {WebAssembly.Exports & Record<string, any>} */ (instance.exports);
  memory = /** @type {WebAssembly.Memory} */ (exports.memory);
  exports._initialize();
  const bufferBytes = CHUNK_COLORS * MAX_WIDTH * FLOAT_BYTES;
  const input = exports.malloc(2 * bufferBytes);
  if (input === 0) throw new Error('pigmora: no memory for the conversion buffers');
  return { exports, memory, input, output: input + bufferBytes, floats: new Float32Array(memory.buffer) };
}

/**
 * Loads the WebAssembly module; every conversion needs it. Idempotent: later calls wait for the
 * first. `source` may be a compiled WebAssembly.Module, the module's bytes, or its URL; by
 * default the pigmora.wasm beside this file is read (from the file system under Node.js).
 * @param {Source} [source]
 * @returns {Promise<void>}
 */
export async function init(source) {
  if (loaded.module) return;
  loaded.pending ??= instantiate(source).then(
    (module) => {
      loaded.module = module;
    },
    (error) => {
      loaded.pending = null;
      throw error;
    },
  );
  await loaded.pending;
}

/**
 * @param {string} name
 * @returns {LoadedModule}
 */
function ready(name) {
  const module = loaded.module;
  if (!module) throw new Error(`pigmora.${name}: call (and await) init() first`);
  // A view of memory that has grown is detached (length 0): make it again.
  if (module.floats.buffer !== module.memory.buffer) module.floats = new Float32Array(module.memory.buffer);
  return module;
}

/** @param {unknown} value */
function typeName(value) {
  if (value === null) return 'null';
  return typeof value === 'object' ? value.constructor?.name ?? 'object' : typeof value;
}

/**
 * @param {Float32Array} a
 * @param {Float32Array} b
 */
function overlapsWithoutBeing(a, b) {
  if (a.buffer !== b.buffer || a.byteOffset === b.byteOffset) return false;
  return a.byteOffset < b.byteOffset + b.byteLength && b.byteOffset < a.byteOffset + a.byteLength;
}

// Throws, before anything is written, unless `colours` holds whole colours of inWidth floats
// and `out` (if given) is a Float32Array of the same number of colours of outWidth floats that
// is either the same memory as `colours` or apart from it. Returns the number of colours.
/**
 * @param {string} name
 * @param {number} inWidth
 * @param {number} outWidth
 * @param {unknown} colors
 * @param {unknown} out
 * @returns {number}
 */
function checkArrays(name, inWidth, outWidth, colors, out) {
  if (!(colors instanceof Float32Array)) {
    throw new TypeError(`pigmora.${name}: colours must be a Float32Array or one colour as an array, not ${typeName(colors)}`);
  }
  if (colors.length % inWidth !== 0) {
    throw new RangeError(`pigmora.${name}: ${colors.length} floats are not whole colours of ${inWidth}`);
  }
  const count = colors.length / inWidth;
  if (out === undefined) return count;
  if (!(out instanceof Float32Array)) throw new TypeError(`pigmora.${name}: out must be a Float32Array, not ${typeName(out)}`);
  if (out.length !== count * outWidth) {
    throw new RangeError(`pigmora.${name}: out holds ${out.length} floats, ${count} colours need ${count * outWidth}`);
  }
  if (overlapsWithoutBeing(colors, out)) {
    throw new RangeError(`pigmora.${name}: out overlaps colours without being the same memory`);
  }
  return count;
}

/**
 * @param {LoadedModule} module
 * @param {WasmConvert} convert
 * @param {number} inWidth
 * @param {number} outWidth
 * @param {Float32Array} colors
 * @param {Float32Array} out
 * @param {number} count
 */
function convertArray(module, convert, inWidth, outWidth, colors, out, count) {
  const { floats, input, output } = module;
  const inAt = input / FLOAT_BYTES;
  const outAt = output / FLOAT_BYTES;
  for (let first = 0; first < count; first += CHUNK_COLORS) {
    const chunk = Math.min(CHUNK_COLORS, count - first);
    floats.set(colors.subarray(first * inWidth, (first + chunk) * inWidth), inAt);
    convert(input, output, chunk);
    out.set(floats.subarray(outAt, outAt + chunk * outWidth), first * outWidth);
  }
  return out;
}

/**
 * @param {string} name
 * @param {LoadedModule} module
 * @param {WasmConvert} convert
 * @param {number} inWidth
 * @param {number} outWidth
 * @param {unknown[]} color
 * @returns {number[]}
 */
function convertOne(name, module, convert, inWidth, outWidth, color) {
  if (color.length !== inWidth || !color.every((component) => typeof component === 'number')) {
    throw new RangeError(`pigmora.${name}: one colour is an array of ${inWidth} numbers`);
  }
  const { floats, input, output } = module;
  floats.set(/** @type {number[]} */ (color), input / FLOAT_BYTES);
  convert(input, output, 1);
  return Array.from(floats.subarray(output / FLOAT_BYTES, output / FLOAT_BYTES + outWidth));
}

/**
 * The JavaScript function for the module's conversion `wasmName` (its C++ name) taking colours
 * of inWidth floats to colours of outWidth: given a Float32Array of interleaved colours and
 * optionally one to write into, it returns the output; given one colour as an array of numbers,
 * it returns the converted colour as an array.
 * @param {string} name
 * @param {string} wasmName
 * @param {number} inWidth
 * @param {number} outWidth
 */
export function conversion(name, wasmName, inWidth, outWidth) {
  /**
   * @param {Float32Array | number[]} colors
   * @param {Float32Array} [out]
   */
  const convertColors = (colors, out) => {
    const module = ready(name);
    const convert = module.exports[`pigmora_${wasmName}`];
    if (Array.isArray(colors)) {
      if (out !== undefined) throw new TypeError(`pigmora.${name}: out is for a Float32Array of colours, not one colour`);
      return convertOne(name, module, convert, inWidth, outWidth, colors);
    }
    const count = checkArrays(name, inWidth, outWidth, colors, out);
    const checked = /** @type {Float32Array} */ (colors);
    return convertArray(module, convert, inWidth, outWidth, checked, out ?? new Float32Array(count * outWidth), count);
  };
  Object.defineProperty(convertColors, 'name', { value: name });
  return convertColors;
}

/**
 * `value` with every object and array in it frozen: the catalogue, which no caller may change.
 * @template T
 * @param {T} value
 * @returns {Readonly<T>}
 */
export function frozen(value) {
  if (typeof value === 'object' && value !== null) Object.values(value).forEach(frozen);
  return Object.freeze(value);
}

/**
 * For the package's benchmark and tests: the module's conversion `wasmName` on colours already
 * in its memory, a Float32Array view of its input and output buffers (CHUNK_COLOURS colours
 * each), to measure the conversion without the copies, and the module's memory itself.
 * @param {string} wasmName
 */
export function inMemory(wasmName) {
  const module = ready(wasmName);
  const { floats, input, output } = module;
  const size = CHUNK_COLORS * MAX_WIDTH;
  return {
    capacity: CHUNK_COLORS,
    memory: module.memory,
    input: floats.subarray(input / FLOAT_BYTES, input / FLOAT_BYTES + size),
    output: floats.subarray(output / FLOAT_BYTES, output / FLOAT_BYTES + size),
    convert: (/** @type {number} */ count) => module.exports[`pigmora_${wasmName}`](input, output, count),
  };
}
