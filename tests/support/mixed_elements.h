// Elements of every type a conversion takes, drawn so that every branch is reached: components
// mostly around 0..1 with NaN, infinities, huge values, -0 and exact ends mixed in; integers
// mostly around 0..255 with zero, -1 and the int32 ends mixed in; packed values over all 32 bits.
// And spans of any element type over one buffer, for the tests of overlapping spans.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <vector>

namespace pigmora::testing {

template <class T>
struct ElementDrawer;

template <std::size_t n>
struct ElementDrawer<std::array<float, n>> {
  std::array<float, n> operator()(std::mt19937& engine) const {
    std::uniform_real_distribution<float> nearUnit(-0.5f, 1.5f);
    std::uniform_int_distribution<int> kind(0, 15);
    std::array<float, n> element{};
    for (float& component : element) {
      switch (kind(engine)) {
        case 0: component = std::numeric_limits<float>::quiet_NaN(); break;
        case 1: component = std::numeric_limits<float>::infinity(); break;
        case 2: component = -std::numeric_limits<float>::infinity(); break;
        case 3: component = 1e30f; break;
        case 4: component = -0.0f; break;
        case 5: component = 1.0f; break;
        default: component = nearUnit(engine); break;
      }
    }
    return element;
  }
};

template <>
struct ElementDrawer<std::array<std::int32_t, 3>> {
  std::array<std::int32_t, 3> operator()(std::mt19937& engine) const {
    std::uniform_int_distribution<std::int32_t> nearBytes(-300, 600);
    std::uniform_int_distribution<int> kind(0, 15);
    std::array<std::int32_t, 3> element{};
    for (std::int32_t& component : element) {
      switch (kind(engine)) {
        case 0: component = std::numeric_limits<std::int32_t>::min(); break;
        case 1: component = std::numeric_limits<std::int32_t>::max(); break;
        case 2: component = 0; break;
        case 3: component = -1; break;
        default: component = nearBytes(engine); break;
      }
    }
    return element;
  }
};

template <>
struct ElementDrawer<std::uint32_t> {
  std::uint32_t operator()(std::mt19937& engine) const { return static_cast<std::uint32_t>(engine()); }
};

// `count` elements from a generator seeded with `seed`: MixedElements<ColorQuad>(1000, 7).
template <class T>
std::vector<T> MixedElements(std::size_t count, std::uint32_t seed) {
  std::mt19937 engine(seed);
  std::vector<T> elements(count);
  for (T& element : elements) element = ElementDrawer<T>{}(engine);
  return elements;
}

// The elements of one buffer of bytes seen as `count` elements of T from `offset` bytes on, for
// spans that overlap in every way: ElementsAt<const ColorTriple>(buffer, 48, 100). The offset
// must keep T aligned.
template <class T>
std::span<T> ElementsAt(std::vector<std::uint32_t>& buffer, std::size_t offset, std::size_t count) {
  return {reinterpret_cast<T*>(reinterpret_cast<std::byte*>(buffer.data()) + offset), count};
}

}  // namespace pigmora::testing
