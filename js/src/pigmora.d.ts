// Declarations of the pigmora package. Every conversion takes a Float32Array of interleaved
// colours (three floats each; four for CMYK) and returns the converted colours, bit for bit what
// the native library gives. Hues (HSL, HSV, HCY) are fractions of a turn, 0..1, not degrees.

/** One colour of three components. */
export type Triple = [number, number, number];
/** One CMYK colour: cyan, magenta, yellow, key, each 0..1. */
export type Quad = [number, number, number, number];

/**
 * A conversion. Given a Float32Array of interleaved colours (and optionally the Float32Array to
 * write into: the same array, or one apart from it, of the right length), it returns the output.
 * Given one colour as an array of numbers, it returns the converted colour as an array.
 * Throws TypeError for a wrong type and RangeError for a wrong length or an output that overlaps
 * the input without being it, before anything is written.
 */
export interface Conversion<In extends Triple | Quad, Out extends Triple | Quad> {
  (colors: Float32Array, out?: Float32Array): Float32Array;
  (color: Readonly<In>): Out;
}

/**
 * Loads the WebAssembly module; call and await it once before converting (later calls are
 * no-ops). By default reads pigmora.wasm beside the module; or give a compiled module, the
 * module's bytes, or its URL.
 */
export function init(source?: WebAssembly.Module | ArrayBuffer | ArrayBufferView | URL | string): Promise<void>;

/** RGB (0..1) to HSL: hue in turns (0..1), saturation and lightness 0..1. */
export const rgbToHsl: Conversion<Triple, Triple>;
/** HSL (hue in turns) to RGB. */
export const hslToRgb: Conversion<Triple, Triple>;
/** RGB to HSV: hue in turns (0..1), saturation and value 0..1. */
export const rgbToHsv: Conversion<Triple, Triple>;
/** HSV (hue in turns) to RGB. */
export const hsvToRgb: Conversion<Triple, Triple>;
/** RGB to HCY: hue in turns (0..1), chroma, luma (0.3 R + 0.59 G + 0.11 B). */
export const rgbToHcy: Conversion<Triple, Triple>;
/** HCY (hue in turns) to RGB. */
export const hcyToRgb: Conversion<Triple, Triple>;
/** sRGB to CIE XYZ relative to the D65 white (white is about 1, 1, 1). */
export const rgbToXyz: Conversion<Triple, Triple>;
/** CIE XYZ relative to the D65 white to sRGB, unclamped. */
export const xyzToRgb: Conversion<Triple, Triple>;
/** CIE XYZ (relative to D65) to L*a*b* (L* 0..100). */
export const xyzToLab: Conversion<Triple, Triple>;
/** L*a*b* to CIE XYZ relative to D65. */
export const labToXyz: Conversion<Triple, Triple>;
/** sRGB to CIE L*a*b* under D65 (L* 0..100). */
export const rgbToLab: Conversion<Triple, Triple>;
/** CIE L*a*b* under D65 to sRGB, unclamped. */
export const labToRgb: Conversion<Triple, Triple>;
/** RGB to CMY: each component 1 - the channel. */
export const rgbToCmy: Conversion<Triple, Triple>;
/** CMY to RGB. */
export const cmyToRgb: Conversion<Triple, Triple>;
/** RGB to YIQ (unscaled FCC NTSC matrix). */
export const rgbToYiq: Conversion<Triple, Triple>;
/** YIQ to RGB. */
export const yiqToRgb: Conversion<Triple, Triple>;
/** RGB to YUV, each component rescaled to -1..1. */
export const rgbToYuv: Conversion<Triple, Triple>;
/** YUV (rescaled to -1..1) to RGB. */
export const yuvToRgb: Conversion<Triple, Triple>;
/** CMY to CMYK (four floats a colour out). */
export const cmyToCmyk: Conversion<Triple, Quad>;
/** CMYK (four floats a colour in) to CMY. */
export const cmykToCmy: Conversion<Quad, Triple>;
/** RGB to CMYK (four floats a colour out). */
export const rgbToCmyk: Conversion<Triple, Quad>;
/** CMYK (four floats a colour in) to RGB. */
export const cmykToRgb: Conversion<Quad, Triple>;
