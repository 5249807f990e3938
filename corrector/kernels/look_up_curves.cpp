// The table lookups of the row kernel: plain loads, one pixel after another (this file is built
// without vectorisation, see correct_row.h).
#include "corrector/kernels/correct_row.h"

namespace pigmora::corrector_kernels {
namespace {

// With the pixel size a constant, each channel costs a byte load from the pixel, a load from its
// table and a store into its plane: no shifts, and nothing that depends on the format's order
// but the three offsets.
template <std::size_t kBytesPerPixel>
void LookUpCurvesOf(const std::uint8_t* pixels, std::size_t count, const ChannelTables& tables,
                    CurvedChannels& curved) {
  const std::uint8_t* red = pixels + tables.redAt;
  const std::uint8_t* green = pixels + tables.greenAt;
  const std::uint8_t* blue = pixels + tables.blueAt;
#pragma GCC unroll 4
  for (std::size_t i = 0; i < count; ++i, red += kBytesPerPixel, green += kBytesPerPixel, blue += kBytesPerPixel) {
    curved.red[i] = tables.red[*red];
    curved.green[i] = tables.green[*green];
    curved.blue[i] = tables.blue[*blue];
  }
}

}  // namespace

void LookUpCurves(const std::uint8_t* pixels, std::size_t count, const ChannelTables& tables, CurvedChannels& curved) {
  if (tables.bytesPerPixel == 4) {
    LookUpCurvesOf<4>(pixels, count, tables, curved);
  } else {
    LookUpCurvesOf<3>(pixels, count, tables, curved);
  }
}

}  // namespace pigmora::corrector_kernels
