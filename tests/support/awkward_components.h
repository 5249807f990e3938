// The one list of awkward components: values that steer the models' branches or break their
// arithmetic. The C++ tests draw from it, the JavaScript package's golden files are made of it
// (js/test/golden_writer.cpp), and python/tests/conftest.py reads the bit patterns below, so
// each entry stays on one line of the form {0x........u, "what it is"}.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace pigmora::testing {

struct AwkwardComponent {
  std::uint32_t bits;  // the float's bits: NaN payloads and signs cannot be written as literals
  const char* what;
};

inline constexpr AwkwardComponent kAwkwardComponents[] = {
    {0x00000000u, "+0"},
    {0x80000000u, "-0"},
    {0x7FC00000u, "quiet NaN"},
    {0xFFC00000u, "negative quiet NaN"},
    {0x7FA12345u, "signalling NaN with a payload"},
    {0xFFC0BEEFu, "negative quiet NaN with a payload"},
    {0x7FC00123u, "quiet NaN with a payload"},
    {0x7F800000u, "+infinity"},
    {0xFF800000u, "-infinity"},
    {0x00000001u, "smallest denormal"},
    {0x80000001u, "smallest negative denormal"},
    {0x000116C2u, "1e-40, a denormal"},
    {0x00800000u, "smallest normal"},
    {0x80800000u, "smallest negative normal"},
    {0x7F7FFFFFu, "largest float"},
    {0xFF7FFFFFu, "lowest float"},
    {0x7F61B1E6u, "3e38"},
    {0xFF61B1E6u, "-3e38"},
    {0x7149F2CAu, "1e30"},
    {0xF149F2CAu, "-1e30"},
    {0x4F32D05Eu, "3e9, beyond int32 once times 255"},
    {0xCF32D05Eu, "-3e9"},
    {0x4B800000u, "2^24, where floats stop holding every integer"},
    {0x42C80000u, "100, L* of white"},
    {0x40800000u, "4"},
    {0x408546DCu, "4.1649"},
    {0x40000000u, "2"},
    {0x3FA00000u, "1.25"},
    {0x3F800000u, "1"},
    {0x3F555555u, "5/6, a hue sector's edge"},
    {0x3F2AAAABu, "2/3, blue's hue"},
    {0x3F000000u, "0.5"},
    {0x3EAAAAABu, "1/3, green's hue"},
    {0x3E2AAAABu, "1/6, yellow's hue"},
    {0x3D25AEE6u, "0.04045, sRGB's linear threshold"},
    {0x3C1118C2u, "0.008856, L*a*b*'s threshold"},
    {0x3B4D2E1Cu, "0.0031308, sRGB's encoding threshold"},
    {0x3AFFFFD5u, "0.00195312"},
    {0xBE800000u, "-0.25"},
    {0xBF000000u, "-0.5"},
    {0xBF800000u, "-1"},
};

inline std::vector<float> AwkwardComponents() {
  std::vector<float> values;
  for (const AwkwardComponent& component : kAwkwardComponents) values.push_back(std::bit_cast<float>(component.bits));
  return values;
}

// Colours of `width` components made of the list: every combination for up to three
// components; a fourth and further component runs through the list with the sum of the first
// three's indices, so that each of its values meets each value of every other component.
inline std::vector<float> AwkwardColors(std::size_t width) {
  const std::vector<float> awkward = AwkwardComponents();
  const std::size_t n = awkward.size();
  const std::size_t combined = width < 3 ? width : 3;
  std::size_t count = 1;
  for (std::size_t c = 0; c < combined; ++c) count *= n;
  std::vector<float> values;
  values.reserve(count * width);
  for (std::size_t index = 0; index < count; ++index) {
    std::size_t rest = index;
    std::size_t sum = 0;
    for (std::size_t c = 0; c < combined; ++c, rest /= n) {
      values.push_back(awkward[rest % n]);
      sum += rest % n;
    }
    for (std::size_t c = combined; c < width; ++c) values.push_back(awkward[(sum + c) % n]);
  }
  return values;
}

}  // namespace pigmora::testing
