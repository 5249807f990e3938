/*
 * Converts single colours between Lab and LCh by handing each triple to the shared polar helpers.
 */
#include "colormodels/lch.h"

#include "colormodels/internal/polar.h"

namespace pigmora {

ColorTriple LabToLCh(const ColorTriple& lab) {
  return ToPolar(lab);
}
ColorTriple LChToLab(const ColorTriple& lch) {
  return FromPolar(lch);
}

}  // namespace pigmora
