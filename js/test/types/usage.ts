// A program written against the package's declarations as a user would; compiled (not run) by
// types.test.mjs. Each @ts-expect-error line must be refused by the declarations.
import { init, rgbToHsl, hslToRgb, rgbToCmyk, cmykToRgb, rgbToLab, type Triple, type Quad } from 'pigmora';

export async function convert(): Promise<number> {
  await init();
  await init(new URL('./pigmora.wasm', import.meta.url));
  await init(new Uint8Array(8));

  const rgb = new Float32Array([1, 0, 0, 0.2, 0.4, 0.6]);
  const hsl: Float32Array = rgbToHsl(rgb);
  hslToRgb(hsl, hsl);
  const cmyk: Float32Array = rgbToCmyk(rgb, new Float32Array(8));
  const red: Triple = cmykToRgb([0, 1, 1, 0]);
  const quad: Quad = rgbToCmyk([0.2, 0.4, 0.6]);
  const [lightness]: Triple = rgbToLab(red);

  // @ts-expect-error a Float64Array is not taken
  rgbToHsl(new Float64Array(3));
  // @ts-expect-error one colour of CMYK has four components
  cmykToRgb([0, 1, 1]);
  // @ts-expect-error the result of one colour is a tuple, not a Float32Array
  const wrong: Float32Array = rgbToHsl([1, 0, 0]);
  // @ts-expect-error out is a Float32Array too
  rgbToHsl(rgb, new Float64Array(6));

  return cmyk.length + quad[3] + lightness + wrong.length;
}
