/*
 * Serialises values into a growing byte vector, with one pending byte beside it that collects
 * single bits. Integers, floats and doubles go through WriteInteger, which flushes that byte
 * first, so they start on a byte boundary; WriteBits and the bit-copying calls continue at the
 * current bit. The derived class fixes the byte order to little-endian whatever bigEndian says.
 * Data() holds completed bytes only, so a caller that ends with bits must call Flush before
 * reading it.
 */
#include "foundation/codecs/bit_stream.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

std::uint64_t DoubleBits(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint32_t FloatBits(float value) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// The length of the longest start of the UTF-8 text, at most `limit` bytes,
// that ends on a character boundary.
std::uint32_t WholeCharactersWithin(const std::string& utf8, std::uint32_t limit) {
    // The text must be longer than the limit, because the byte just past the cut is read. With a
    // limit of 65,535 and a three-byte character starting at index 65,534, utf8[65535] is a
    // continuation byte, so n drops to 65,534, where the lead byte stops the loop.
    std::uint32_t n = limit;
    // A continuation byte (10xxxxxx) at the cut belongs to the character before it.
    while (n > 0 && (static_cast<unsigned char>(utf8[n]) & 0xC0) == 0x80) --n;
    return n;
}

}  // namespace

void CQZ_BitStream::AppendByte(std::uint8_t b) {
    data_.push_back(b);
    ++byteCount_;
}

void CQZ_BitStream::Flush() {
    if (pendingBits_ == 0) return;
    AppendByte(pending_);
    pending_ = 0;
    pendingBits_ = 0;
}

void CQZ_BitStream::WriteInteger(std::uint64_t value, int count, bool mostSignificantFirst) {
    Flush();
    for (int i = 0; i < count; ++i) {
        // 0x12345678 in 4 bytes comes out as 78 56 34 12 with shifts 0, 8, 16, 24, and as 12 34 56
        // 78 with the shifts reversed.
        const int shift = mostSignificantFirst ? 8 * (count - 1 - i) : 8 * i;
        AppendByte(static_cast<std::uint8_t>(value >> shift));
    }
}

void CQZ_BitStream::WriteUInt32(std::uint32_t value) {
    WriteInteger(value, 4, bigEndian);
}
void CQZ_BitStream::WriteInt32(std::int32_t value) {
    WriteInteger(static_cast<std::uint32_t>(value), 4, bigEndian);
}
void CQZ_BitStream::WriteInt16(std::int16_t value) {
    WriteInteger(static_cast<std::uint16_t>(value), 2, bigEndian);
}
void CQZ_BitStream::WriteUInt16(std::uint16_t value) {
    WriteInteger(value, 2, bigEndian);
}

void CQZ_BitStream::WriteDouble(double value) {
    WriteInteger(DoubleBits(value), 8, bigEndian);
}
void CQZ_BitStream::WriteFloat(float value) {
    WriteInteger(FloatBits(value), 4, bigEndian);
}

void CQZ_BitStream::WriteInt8(std::int8_t value) {
    WriteInteger(static_cast<std::uint8_t>(value), 1, false);
}
void CQZ_BitStream::WriteByte(std::uint8_t value) {
    WriteInteger(value, 1, false);
}

void CQZ_BitStream::WriteBits(std::uint32_t value, std::uint32_t bitCount) {
    if (bitCount > 32) bitCount = 32;
    for (std::uint32_t i = bitCount; i-- > 0;) {
        // A full byte moves out only when another bit arrives, so pendingBits_ runs from 0 to 8
        // and a complete byte may still be pending after the call. Writing the 3 bits 101 to an
        // empty stream leaves pending_ at 0xA0.
        if (pendingBits_ == 8) {
            AppendByte(pending_);
            pending_ = 0;
            pendingBits_ = 0;
        }
        if ((value >> i) & 1u) pending_ |= static_cast<std::uint8_t>(0x80u >> pendingBits_);
        ++pendingBits_;
    }
}

void CQZ_BitStream::WriteBitsAlt(std::uint8_t value, std::uint32_t bitCount) {
    WriteBits(value, bitCount > 8 ? 8 : bitCount);
}

void CQZ_BitStream::WriteData(const void* bytes, std::uint32_t length) {
    if (!bytes || length == 0) return;
    data_.reserve(data_.size() + length);
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    data_.insert(data_.end(), p, p + length);
    byteCount_ += length;
}

void CQZ_BitStream::WriteBitBuffer(const CQZ_BitStream& other, std::uint32_t bitCount) {
    // Copy first: the other stream may be this one.
    const std::vector<std::uint8_t> bytes(other.data_);
    const std::uint8_t pending = other.pending_;
    // The cap at bytes.size() matters when the other stream's pending byte is full: with one
    // stored byte and 8 pending bits, a request for 16 gives wholeBytes 1 and rest 8, and the
    // pending byte supplies the second half.
    const std::uint32_t wholeBytes =
        std::min<std::uint32_t>(bitCount / 8, static_cast<std::uint32_t>(bytes.size()));
    for (std::uint32_t i = 0; i < wholeBytes; ++i) WriteBits(bytes[i], 8);
    std::uint32_t rest = bitCount - wholeBytes * 8;
    if (rest > 8) rest = 8;
    WriteBits(pending >> (8 - rest), rest);
}

void CQZ_BitStream::WriteBitStream(const CQZ_BitStream& other) {
    WriteBitBuffer(other, static_cast<std::uint32_t>(other.data_.size()) * 8 + other.pendingBits_);
}

void CQZ_BitStreamLittleEndian::WriteUInt32(std::uint32_t value) {
    WriteInteger(value, 4, false);
}
void CQZ_BitStreamLittleEndian::WriteInt32(std::int32_t value) {
    WriteInteger(static_cast<std::uint32_t>(value), 4, false);
}
void CQZ_BitStreamLittleEndian::WriteInt16(std::int16_t value) {
    WriteInteger(static_cast<std::uint16_t>(value), 2, false);
}
void CQZ_BitStreamLittleEndian::WriteUInt16(std::uint16_t value) {
    WriteInteger(value, 2, false);
}

void CQZ_BitStreamLittleEndian::WriteDouble(double value) {
    WriteInteger(DoubleBits(value), 8, false);
}
void CQZ_BitStreamLittleEndian::WriteFloat(float value) {
    WriteInteger(FloatBits(value), 4, false);
}

void CQZ_BitStreamLittleEndian::WriteShortStringUtf8(const CQZ_String& text) {
    Flush();
    const std::string utf8 = text.ToUtf8String();
    const std::uint32_t n = utf8.size() > 255 ? 255 : static_cast<std::uint32_t>(utf8.size());
    WriteByte(static_cast<std::uint8_t>(n));
    WriteData(utf8.data(), n);
}

bool CQZ_BitStreamLittleEndian::WriteStringUtf8(const CQZ_String& text) {
    Flush();
    const std::string utf8 = text.ToUtf8String();
    const bool whole = utf8.size() <= kMaxStringUtf8Bytes;
    // Only a text over the limit reaches WholeCharactersWithin, as its read at the cut requires.
    const std::uint32_t n = whole ? static_cast<std::uint32_t>(utf8.size())
                                  : WholeCharactersWithin(utf8, kMaxStringUtf8Bytes);
    WriteUInt16(static_cast<std::uint16_t>(n));
    WriteData(utf8.data(), n);
    return whole;
}

void CQZ_BitStreamLittleEndian::AppendStream(const CQZ_BitStreamLittleEndian& other) {
    if (other.PendingBitCount() == 0 && PendingBitCount() == 0) {
        // With both streams on a byte boundary, WriteByte's flush has nothing to do. The copy
        // keeps the loop valid when a stream is appended to itself.
        const std::vector<std::uint8_t> bytes(other.Data());
        for (std::uint8_t b : bytes) WriteByte(b);
        return;
    }
    WriteBitStream(other);
}
