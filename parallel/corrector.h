// The corrector's buffer operations split by rows over the cores (see parallel/tag.h for
// `parallel` and `parallel.AtMost(n)`): the same bytes as corrector.CorrectPixmap(pixmap),
// corrector.CorrectPixels(view) and corrector.GetCorrectedPixmap(source).
//
//   pigmora::CorrectPixmap(pigmora::parallel, corrector, image);
//   pigmora::CorrectPixels(pigmora::parallel.AtMost(2), corrector, view);
//
// Only a plain colorcorrector is split. A derived one may override any of the five operations,
// and they promise to visit the buffer column by column (x outer, y inner): such a corrector is
// served by its own CorrectPixmap, CorrectPixels or GetCorrectedPixmap, on the calling thread.
// These forms live in the library pigmora::parallel.
#pragma once

#include "../corrector/colorcorrector.h"
#include "../platform/pixel_view.h"
#include "../platform/pixmap.h"
#include "tag.h"

namespace pigmora {

// Corrects every pixel of `pixmap` in place.
void CorrectPixmap(Parallel how, colorcorrector& corrector, Pixmap& pixmap);
// Corrects every pixel of memory the caller owns in place; row padding is never touched.
void CorrectPixels(Parallel how, colorcorrector& corrector, PixelView pixels);
// A new buffer of the source's width, height and format, rows aligned to 4 bytes, holding the
// corrected pixels; row padding is left zero. The source is unchanged.
Pixmap GetCorrectedPixmap(Parallel how, colorcorrector& corrector, const Pixmap& source);

}  // namespace pigmora
