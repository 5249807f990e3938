// The corrector's buffer operations split by rows over every core: the same bytes as
// corrector.CorrectPixmap(pixmap) and corrector.GetCorrectedPixmap(source).
//
//   pigmora::CorrectPixmap(pigmora::parallel, corrector, image);
//
// Only a plain colorcorrector is split. A derived one may override any of the five operations,
// and they promise to visit the buffer column by column (x outer, y inner): such a corrector is
// served by its own CorrectPixmap or GetCorrectedPixmap, on the calling thread. These forms live
// in the library pigmora::parallel (see parallel/tag.h).
#pragma once

#include "../corrector/colorcorrector.h"
#include "../platform/pixmap.h"
#include "tag.h"

namespace pigmora {

// Corrects every pixel of `pixmap` in place.
void CorrectPixmap(Parallel, colorcorrector& corrector, Pixmap& pixmap);
// A new buffer of the source's width, height and format, rows aligned to 4 bytes, holding the
// corrected pixels; row padding is left zero. The source is unchanged.
Pixmap GetCorrectedPixmap(Parallel, colorcorrector& corrector, const Pixmap& source);

}  // namespace pigmora
