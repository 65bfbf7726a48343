#pragma once
// Helpers of the objects' binary records: the coding of the keyed fields and a
// reader that refuses counts and sizes the bytes left cannot hold.
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#include "foundation/codecs/bit_reader.h"

class CQZ_MivoObject;

namespace binary_record {

constexpr std::uint32_t kMarker = 0xAABBCCDD;
// The smallest record: every fixed field, no name, pattern, dashes, paths or
// children; a child adds its type byte.
constexpr std::uint64_t kMinRecordBytes = 140;
// An image's record is shorter: its four header words, an empty name, the
// picture's size and format with no bytes (27), the transform (72) and an
// empty path section (18).
constexpr std::uint64_t kMinImageRecordBytes = 27 + 72 + 18;
constexpr std::uint64_t kMinChildBytes =
    (kMinImageRecordBytes < kMinRecordBytes ? kMinImageRecordBytes : kMinRecordBytes) + 1;
// The path count is 16 bits wide.
constexpr std::uint32_t kMaxPathCount = 0xFFFF;
constexpr std::uint64_t kPathHeaderBytes = 4;
constexpr std::uint64_t kNodeBytes = 8 + 8 + 2;
// Deeper nesting than any design needs is refused rather than recursed into.
constexpr int kMaxDepth = 64;

// Spreads every bit of the input over the whole word.
inline std::uint32_t Mix(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7FEB352Du;
    x ^= x >> 15;
    x *= 0x846CA68Bu;
    x ^= x >> 16;
    return x;
}

// Offsets are added with wrap-around to the integers and to the bit patterns
// of the doubles, so the reader removes them exactly.
inline std::uint32_t ChildCountOffset(std::uint32_t key, std::uint32_t a) {
    return Mix(key ^ Mix(a)) & 0xFFFF;
}
inline std::uint64_t EmWidthOffset(std::uint32_t a) {
    return Mix(a) & 0x3FFFF;
}
inline std::uint64_t EmHeightOffset(std::uint32_t a) {
    return Mix(a ^ 0x5BD1E995u) & 0x3FFFF;
}
inline std::uint64_t NodeXOffset(std::uint32_t a, std::uint32_t key, std::uint32_t place) {
    return Mix(a ^ Mix(key) ^ (place * 0x9E3779B9u)) & 0xFFFFF;
}
inline std::uint64_t NodeYOffset(std::uint32_t key, std::uint32_t b, std::uint32_t place) {
    return Mix(key ^ Mix(b + place)) & 0xFFFFF;
}
// Bits 0 and 1 stay clear, so a coded kind keeps its bit 1.
inline std::uint16_t NodeKindOffset(std::uint32_t b, std::uint32_t place) {
    return static_cast<std::uint16_t>(Mix(b ^ (place * 0x85EBCA6Bu)) & 0xFFFC);
}

inline std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}
inline double BitsDouble(std::uint64_t bits) {
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
inline double Code(double value, std::uint64_t offset) {
    return BitsDouble(DoubleBits(value) + offset);
}
inline double Decode(double value, std::uint64_t offset) {
    return BitsDouble(DoubleBits(value) - offset);
}

// Reads fields of a record; a field past the end fails the whole record
// (later reads give 0) instead of reading as 0.
class CheckedReader {
public:
    explicit CheckedReader(CQZ_BitReader& reader) : reader_(reader) {}

    bool Ok() const { return ok_; }
    void Fail() { ok_ = false; }
    // Whether `count` items of `itemBytes` each can still follow.
    bool Fits(std::uint64_t count, std::uint64_t itemBytes) {
        if (ok_ && count * itemBytes > reader_.BytesLeft()) ok_ = false;
        return ok_;
    }
    std::uint8_t U8() { return Fits(1, 1) ? reader_.ReadByte() : 0; }
    std::uint16_t U16() { return Fits(1, 2) ? static_cast<std::uint16_t>(reader_.ReadInt16()) : 0; }
    std::uint32_t U32() { return Fits(1, 4) ? static_cast<std::uint32_t>(reader_.ReadInt32()) : 0; }
    float F32() { return Fits(1, 4) ? reader_.ReadFloat() : 0.0f; }
    double F64() { return Fits(1, 8) ? reader_.ReadDouble() : 0.0; }
    CQZ_BitReader& Reader() { return reader_; }

private:
    CQZ_BitReader& reader_;
    bool ok_ = true;
};

// A fresh random coding word for one record.
inline std::uint32_t FreshCodingWord() {
    thread_local std::mt19937 generator{std::random_device{}()};
    return generator();
}

// What the form cannot hold of the object's own name and paths; empty when
// it holds them.
std::string RecordFieldsRefusal(CQZ_MivoObject& object);

// A UTF-8 name with its 16-bit length; false when the length does not fit.
inline bool ReadName(CheckedReader& in, CQZ_String& out) {
    const std::uint16_t length = in.U16();
    if (!in.Fits(length, 1)) return false;
    std::uint32_t got = 0;
    auto bytes = in.Reader().ReadBytes(length, got, false);
    out = CQZ_String::FromUtf8(std::string_view(reinterpret_cast<const char*>(bytes.get()), got));
    return true;
}

}  // namespace binary_record
