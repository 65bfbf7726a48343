#pragma once
// Little-endian byte building for the design-file tests: every test file is
// made from the format's layout, field by field.
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace design_test {

// Methods answer the derived builder, so that format builders chain.
template <class Self>
struct ByteBuilder {
    std::vector<std::uint8_t> data;
    Self& Text(const std::string& text) {
        data.insert(data.end(), text.begin(), text.end());
        return self();
    }
    Self& U8(std::uint8_t v) {
        data.push_back(v);
        return self();
    }
    Self& Repeat(std::uint8_t v, std::size_t count) {
        data.insert(data.end(), count, v);
        return self();
    }
    Self& U16(std::uint16_t v) {
        U8(static_cast<std::uint8_t>(v));
        return U8(static_cast<std::uint8_t>(v >> 8));
    }
    Self& U32(std::uint32_t v) {
        U16(static_cast<std::uint16_t>(v));
        return U16(static_cast<std::uint16_t>(v >> 16));
    }
    Self& I32(std::int32_t v) { return U32(static_cast<std::uint32_t>(v)); }
    Self& Ints(std::int32_t v, int count) {
        for (int i = 0; i < count; ++i) I32(v);
        return self();
    }
    Self& F32(float v) {
        std::uint32_t bits;
        std::memcpy(&bits, &v, 4);
        return U32(bits);
    }
    Self& F64(double v) {
        std::uint64_t bits;
        std::memcpy(&bits, &v, 8);
        U32(static_cast<std::uint32_t>(bits));
        return U32(static_cast<std::uint32_t>(bits >> 32));
    }
    Self& Append(const Self& other) {
        data.insert(data.end(), other.data.begin(), other.data.end());
        return self();
    }
    Self& self() { return static_cast<Self&>(*this); }
    std::string Str() const { return std::string(data.begin(), data.end()); }
};

struct Bytes : ByteBuilder<Bytes> {};

// A file of one byte value throughout.
inline std::vector<std::uint8_t> Filled(std::uint8_t value, std::size_t size) {
    return std::vector<std::uint8_t>(size, value);
}

}  // namespace design_test
