// The table lookups of the row kernel: plain loads, one pixel after another (this file is built
// without vectorisation, see correct_row.h).
#include "corrector/kernels/correct_row.h"

namespace pigmora::corrector_kernels {

void LookUpCurves(const std::uint32_t* words, std::size_t count, const ChannelTables& tables, WordLayout layout,
                  CurvedChannels& curved) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint32_t word = words[i];
    curved.red[i] = tables.red[(word >> layout.redShift) & 0xFFu];
    curved.green[i] = tables.green[(word >> layout.greenShift) & 0xFFu];
    curved.blue[i] = tables.blue[(word >> layout.blueShift) & 0xFFu];
  }
}

}  // namespace pigmora::corrector_kernels
