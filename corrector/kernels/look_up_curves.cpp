// The table lookups of the row kernel: plain loads, one pixel after another (this file is built
// without vectorisation, see correct_row.h).
#include "corrector/kernels/correct_row.h"

namespace pigmora::corrector_kernels {

void LookUpCurves(const ChannelBytes& bytes, std::size_t count, const ChannelTables& tables, CurvedChannels& curved) {
  for (std::size_t i = 0; i < count; ++i) {
    curved.red[i] = tables.red[bytes.red[i]];
    curved.green[i] = tables.green[bytes.green[i]];
    curved.blue[i] = tables.blue[bytes.blue[i]];
  }
}

}  // namespace pigmora::corrector_kernels
