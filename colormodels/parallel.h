// The batch conversions split over every core. Each overload takes the tag `parallel` first and
// otherwise behaves as the one-thread span form of the same name: every output element is bit
// for bit what the single-colour function returns, `out` may be `in` itself, and sizes that
// differ, or an output that partly overlaps the input, throw std::invalid_argument before
// anything is written.
//
//   pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);  // as HSLToRGB(hsl, rgb), on all cores
//
// A batch is cut into runs of some ten thousand colours that oneTBB hands to its worker threads;
// a smaller batch runs on the calling thread alone. These forms live in the library
// pigmora::parallel (CMake target pigmora_parallel), which links oneTBB; the plain span forms
// stay single-threaded and need no threading library.
#pragma once

#include <cstdint>
#include <span>

#include "colormodels/types.h"

namespace pigmora {

// Picks the overloads that spread their work over every core.
struct Parallel {
  explicit Parallel() = default;
};
inline constexpr Parallel parallel{};

void RGBToHSL(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HSLToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToHSV(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HSVToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToHCY(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void HCYToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToXYZ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void XYZToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void XYZToLab(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LabToXYZ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToLab(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void LabToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToCMY(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void CMYToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToYIQ(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void YIQToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToYUV(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void YUVToRGB(Parallel, std::span<const ColorTriple> in, std::span<ColorTriple> out);
void RGBToPacked(Parallel, std::span<const ColorTriple> in, std::span<std::uint32_t> out);

}  // namespace pigmora
