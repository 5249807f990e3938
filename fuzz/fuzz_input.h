// Reads typed values from a fuzzer's bytes; past the end every read gives zero bits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace pigmora::fuzz {

class FuzzInput {
 public:
  FuzzInput(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  template <class T>
  T Take() {
    unsigned char bytes[sizeof(T)] = {};
    const std::size_t count = size_ - offset_ < sizeof(T) ? size_ - offset_ : sizeof(T);
    if (count > 0) std::memcpy(bytes, data_ + offset_, count);
    offset_ += count;
    T value;
    std::memcpy(&value, bytes, sizeof(T));
    return value;
  }
  // Any 32-bit pattern: NaNs, infinities, denormals and huge values all come up.
  float Float() { return Take<float>(); }
  // An integer in [lower, upper].
  int IntIn(int lower, int upper) {
    const auto span = static_cast<std::uint32_t>(upper - lower) + 1u;
    return lower + static_cast<int>(Take<std::uint32_t>() % span);
  }
  bool Empty() const { return offset_ >= size_; }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t offset_ = 0;
};

}  // namespace pigmora::fuzz
