// CIE LCh(ab): the polar form of the library's L*a*b* (colormodels/cie.h), as CSS Color Module
// Level 4 defines lch(): L* unchanged, chroma C = sqrt(a*^2 + b*^2) and hue h = atan2(b*, a*), here
// as a fraction of a turn like every hue of the library, 0 <= h < 1 (0 along +a*, 1/4 along +b*). A
// colour without chroma (a* = b* = 0, either zero's sign) has hue 0. Back, a* = C cos(2 pi h) and
// b* = C sin(2 pi h) for any h, negative or beyond 1 included.
//
// C is rounded once from its double square root. The arctangent, cosine and sine are the library's
// own double evaluations (colormodels/internal/exact_steps.h), within 2^-50 of the exact functions,
// so the results are the same bits on every platform and within 1 unit in the last place of the
// same formulas computed in double with the C library. Infinite a* or b* give a NaN hue, an
// infinite hue NaN a* and b*.
#pragma once

#include <span>

#include "types.h"

namespace pigmora {

ColorTriple LabToLCh(const ColorTriple& lab);
ColorTriple LChToLab(const ColorTriple& lch);

// out[i] = X(in[i]); in and out may be the same memory. Throw std::invalid_argument, writing
// nothing, when the sizes differ or the spans overlap without being the same memory.
void LabToLCh(std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LChToLab(std::span<const ColorTriple> in, std::span<ColorTriple> out);

}  // namespace pigmora
