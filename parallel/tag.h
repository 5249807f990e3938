// The tag that picks the forms split over every core: an overload whose first parameter is
// `Parallel` behaves as the one-thread form of the same name, on all cores.
//
//   pigmora::HSLToRGB(pigmora::parallel, hsl, rgb);
//
// The forms live in the library pigmora::parallel (CMake target pigmora_parallel, pkg-config
// module pigmora-parallel), which links oneTBB; the plain forms stay single-threaded and need no
// threading library.
#pragma once

namespace pigmora {

struct Parallel {
  explicit Parallel() = default;
};
inline constexpr Parallel parallel{};

}  // namespace pigmora
