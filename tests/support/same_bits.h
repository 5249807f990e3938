// The one bitwise comparison of the tests and fuzzers: the fast paths must give the bits of the
// plain steps, so a NaN must match itself (payload and sign included, except on WebAssembly, below)
// and -0 must differ from +0, which == gets wrong both ways. Free of the test framework, so that
// the fuzzers use it too; a test builds its own failure message around FirstDifferentBits.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <optional>
#include <ranges>
#include <span>
#include <type_traits>

namespace pigmora::testing {

template <class T>
concept PlainValue = std::is_trivially_copyable_v<T>;

// WebAssembly leaves the sign and payload of a NaN that an operation produces to the engine, and
// Node.js's two compilers of one function choose differently: the same function, called twice,
// can give two NaNs. There a NaN matches any NaN; every other bit still counts, the sign of
// zero included.
#if defined(__wasm__)
inline constexpr bool kNaNBitsAreTheEngines = true;
#else
inline constexpr bool kNaNBitsAreTheEngines = false;
#endif

template <class T>
concept FloatingValue = std::is_floating_point_v<T>;

// Whether two floats are both NaN, where the engine picks a NaN's bits.
template <FloatingValue T>
bool BothEnginesNaN(T a, T b) {
  return kNaNBitsAreTheEngines && a != a && b != b;
}

// Whether two values hold the same bits.
template <PlainValue T>
bool SameBits(const T& a, const T& b) {
  using Bytes = std::array<std::byte, sizeof(T)>;
  if constexpr (FloatingValue<T>) {
    if (BothEnginesNaN(a, b)) return true;
  }
  return std::bit_cast<Bytes>(a) == std::bit_cast<Bytes>(b);
}

// Arrays of floats (colour triples and quads) element by element, for the same reason.
template <FloatingValue T, std::size_t n>
bool SameBits(const std::array<T, n>& a, const std::array<T, n>& b) {
  for (std::size_t i = 0; i < n; ++i) {
    if (!SameBits(a[i], b[i])) return false;
  }
  return true;
}

// The first position where two runs of values differ in their bits (the shorter one's length
// when one is the start of the other), or nullopt when they are the same.
template <std::ranges::contiguous_range A, std::ranges::contiguous_range B>
std::optional<std::size_t> FirstDifferentBits(const A& a, const B& b) {
  const std::span first(a);
  const std::span second(b);
  const std::size_t common = std::min(first.size(), second.size());
  for (std::size_t i = 0; i < common; ++i) {
    if (!SameBits(first[i], second[i])) return i;
  }
  if (first.size() != second.size()) return common;
  return std::nullopt;
}

// Whether two runs of values have the same length and the same bits.
template <std::ranges::contiguous_range A, std::ranges::contiguous_range B>
requires(!PlainValue<A> || !PlainValue<B>) bool SameBits(const A& a, const B& b) {
  return !FirstDifferentBits(a, b).has_value();
}

}  // namespace pigmora::testing
