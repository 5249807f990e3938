// The colour corrector over random settings (any float bit pattern) and random buffers of
// every format code, unknown codes and zero sizes included. Checks that correcting in place
// and into a new buffer agree pixel for pixel, that alpha passes through, that the source of
// a new buffer is untouched, and that the new buffer keeps the source's shape. The fast path
// of a plain corrector (tables) must give the bytes of the plain loops through CorrectPixel,
// and the forms split over every core those of the one-thread forms, on a buffer tall enough
// to be split.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "corrector/colorcorrector.h"
#include "fuzz/fuzz_input.h"
#include "parallel/corrector.h"
#include "tests/support/corrector_fixtures.h"

namespace pigmora {
namespace {

void Require(bool condition) {
  if (!condition) std::abort();
}

using testing::PlainLoopsCorrector;

bool SameBytes(const Pixmap& a, const Pixmap& b) {
  return a.Pitch() == b.Pitch() && a.Capacity() == b.Capacity() &&
         (a.Capacity() == 0 || std::memcmp(a.Data(), b.Data(), a.Capacity()) == 0);
}

// `pixmap`'s rows repeated down to some 40,000 pixels: more than two runs of the parallel split.
Pixmap Tall(const Pixmap& pixmap) {
  if (pixmap.Width() == 0 || pixmap.Height() == 0 || BytesPerPixel(pixmap.Format()) == 0) return pixmap;
  const int rows = 40000 / pixmap.Width();
  Pixmap tall(pixmap.Width(), rows, pixmap.Format(), 1);
  const std::size_t rowBytes =
      static_cast<std::size_t>(pixmap.Width()) * static_cast<std::size_t>(BytesPerPixel(pixmap.Format()));
  for (int y = 0; y < rows; ++y) {
    std::memcpy(
        tall.Data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(tall.Pitch()),
        pixmap.Data() + static_cast<std::size_t>(y % pixmap.Height()) * static_cast<std::size_t>(pixmap.Pitch()),
        rowBytes);
  }
  return tall;
}

// The split buffers are large and slow to fuzz, so only some inputs ask for them.
void CheckFastPathAndSplit(colorcorrector& corrector, const Pixmap& source, bool split) {
  PlainLoopsCorrector plain;
  static_cast<colorcorrector&>(plain) = corrector;
  Require(SameBytes(corrector.GetCorrectedPixmap(source), plain.GetCorrectedPixmap(source)));
  Pixmap fast = source;
  Pixmap loops = source;
  corrector.CorrectPixmap(fast);
  plain.CorrectPixmap(loops);
  Require(SameBytes(fast, loops));
  if (!split) return;

  const Pixmap tall = Tall(source);
  Require(SameBytes(GetCorrectedPixmap(parallel, corrector, tall), corrector.GetCorrectedPixmap(tall)));
  Pixmap overCores = tall;
  Pixmap oneThread = tall;
  CorrectPixmap(parallel, corrector, overCores);
  corrector.CorrectPixmap(oneThread);
  Require(SameBytes(overCores, oneThread));
}

void Configure(colorcorrector& corrector, fuzz::FuzzInput& input) {
  for (float* field :
       {&corrector.minr, &corrector.midr, &corrector.maxr, &corrector.ming, &corrector.midg, &corrector.maxg,
        &corrector.minb, &corrector.midb, &corrector.maxb, &corrector.minl, &corrector.midl, &corrector.maxl}) {
    // Mostly tame values, with raw bit patterns among them.
    *field = input.IntIn(0, 3) == 0 ? input.Float() : static_cast<float>(input.IntIn(-100, 200)) / 100.0f;
  }
}

}  // namespace
}  // namespace pigmora

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace pigmora;
  fuzz::FuzzInput input(data, size);
  colorcorrector corrector;
  Configure(corrector, input);
  // Read one by one: C++ leaves the order in which function arguments are evaluated open, and the
  // same input should mean the same buffer under every compiler.
  const int format = input.IntIn(-1, 8);
  const int width = input.IntIn(0, 12);
  const int height = input.IntIn(0, 12);
  const int alignment = input.IntIn(1, 16);
  Pixmap source(width, height, format, alignment);
  for (std::size_t i = 0; i < source.Capacity(); ++i) source.Data()[i] = input.Take<std::uint8_t>();
  const std::vector<std::uint8_t> before(source.Data(), source.Data() + source.Capacity());

  const Pixmap original = source;
  const Pixmap corrected = corrector.GetCorrectedPixmap(source);
  Require(before.empty() || std::memcmp(before.data(), source.Data(), before.size()) == 0);
  Require(corrected.Width() == source.Width() && corrected.Height() == source.Height());
  Require(corrected.Format() == source.Format() && corrected.Pitch() % 4 == 0);

  Pixmap inPlace = std::move(source);
  corrector.CorrectPixmap(inPlace);
  for (int y = 0; y < inPlace.Height(); ++y) {
    for (int x = 0; x < inPlace.Width(); ++x) Require(inPlace.ReadPixel(x, y) == corrected.ReadPixel(x, y));
  }
  const std::uint32_t argb = input.Take<std::uint32_t>();
  Require((corrector.CorrectPixel(argb) & 0xFF000000u) == (argb & 0xFF000000u));
  float red = input.Float(), green = input.Float(), blue = input.Float();
  corrector.CorrectColor(red, green, blue);
  for (float channel : {red, green, blue}) Require(channel >= 0.0f && channel <= 1.0f);
  CheckFastPathAndSplit(corrector, original, input.IntIn(0, 7) == 7);
  return 0;
}
