// The loops a developer writes by hand over a Float32Array when the libraries are too slow:
// the textbook formulas in double arithmetic, hue in turns like the package's. Not exact (they
// round differently from the library); here only as a speed to beat.

export function rgbToHsl(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const r = input[i], g = input[i + 1], b = input[i + 2];
    const max = Math.max(r, g, b), min = Math.min(r, g, b);
    const l = (max + min) / 2;
    let h = 0, s = 0;
    if (max !== min) {
      const d = max - min;
      s = l > 0.5 ? d / (2 - max - min) : d / (max + min);
      if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
      else if (max === g) h = (b - r) / d + 2;
      else h = (r - g) / d + 4;
      h /= 6;
    }
    out[i] = h; out[i + 1] = s; out[i + 2] = l;
  }
  return out;
}

function hueToChannel(p, q, t) {
  if (t < 0) t += 1;
  if (t > 1) t -= 1;
  if (t < 1 / 6) return p + (q - p) * 6 * t;
  if (t < 1 / 2) return q;
  if (t < 2 / 3) return p + (q - p) * (2 / 3 - t) * 6;
  return p;
}

export function hslToRgb(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const h = input[i], s = input[i + 1], l = input[i + 2];
    if (s === 0) {
      out[i] = out[i + 1] = out[i + 2] = l;
      continue;
    }
    const q = l < 0.5 ? l * (1 + s) : l + s - l * s;
    const p = 2 * l - q;
    out[i] = hueToChannel(p, q, h + 1 / 3);
    out[i + 1] = hueToChannel(p, q, h);
    out[i + 2] = hueToChannel(p, q, h - 1 / 3);
  }
  return out;
}

export function rgbToHsv(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const r = input[i], g = input[i + 1], b = input[i + 2];
    const max = Math.max(r, g, b), min = Math.min(r, g, b);
    const d = max - min;
    let h = 0;
    if (d !== 0) {
      if (max === r) h = (g - b) / d + (g < b ? 6 : 0);
      else if (max === g) h = (b - r) / d + 2;
      else h = (r - g) / d + 4;
      h /= 6;
    }
    out[i] = h; out[i + 1] = max === 0 ? 0 : d / max; out[i + 2] = max;
  }
  return out;
}

export function hsvToRgb(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const h6 = input[i] * 6, s = input[i + 1], v = input[i + 2];
    const k = Math.trunc(h6), f = h6 - k;
    const p = v * (1 - s), q = v * (1 - f * s), t = v * (1 - (1 - f) * s);
    let r, g, b;
    switch (k % 6) {
      case 0: r = v; g = t; b = p; break;
      case 1: r = q; g = v; b = p; break;
      case 2: r = p; g = v; b = t; break;
      case 3: r = p; g = q; b = v; break;
      case 4: r = t; g = p; b = v; break;
      default: r = v; g = p; b = q; break;
    }
    out[i] = r; out[i + 1] = g; out[i + 2] = b;
  }
  return out;
}

const linear = (c) => (c > 0.04045 ? Math.pow((c + 0.055) / 1.055, 2.4) : c / 12.92);
const encoded = (c) => (c > 0.0031308 ? 1.055 * Math.pow(c, 1 / 2.4) - 0.055 : 12.92 * c);
const f = (t) => (t > 0.008856 ? Math.cbrt(t) : 7.787 * t + 16 / 116);
const fInverse = (t) => (t * t * t > 0.008856 ? t * t * t : (t - 16 / 116) / 7.787);

export function rgbToLab(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const r = linear(input[i]), g = linear(input[i + 1]), b = linear(input[i + 2]);
    const x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const fy = f(y);
    out[i] = 116 * fy - 16; out[i + 1] = 500 * (f(x) - fy); out[i + 2] = 200 * (fy - f(z));
  }
  return out;
}

export function labToRgb(input, out) {
  for (let i = 0; i < input.length; i += 3) {
    const fy = (input[i] + 16) / 116, fx = input[i + 1] / 500 + fy, fz = fy - input[i + 2] / 200;
    const x = fInverse(fx) * 0.95047, y = fInverse(fy), z = fInverse(fz) * 1.08883;
    out[i] = encoded(3.2406 * x - 1.5372 * y - 0.4986 * z);
    out[i + 1] = encoded(-0.9689 * x + 1.8758 * y + 0.0415 * z);
    out[i + 2] = encoded(0.0557 * x - 0.204 * y + 1.057 * z);
  }
  return out;
}
