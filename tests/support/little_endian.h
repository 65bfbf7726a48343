#pragma once
// Little-endian numbers written into byte buffers, for building the binary
// fixtures (archives, bitmaps, stores) that tests feed to readers.
#include <cstddef>
#include <cstdint>

namespace testing_support {

// Writes a 32-bit number over four bytes of `bytes` from `at` (a std::string or
// a std::vector of bytes, already long enough).
template <typename Bytes>
void Put32(Bytes& bytes, std::size_t at, std::uint32_t value) {
    using Byte = typename Bytes::value_type;
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<Byte>((value >> (8 * i)) & 0xFF);
}

// Appends a 32-bit number to the end of `bytes`.
template <typename Bytes>
void Append32(Bytes& bytes, std::uint32_t value) {
    const std::size_t at = bytes.size();
    bytes.resize(at + 4);
    Put32(bytes, at, value);
}

}  // namespace testing_support
