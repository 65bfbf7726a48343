#pragma once
// CQZ_BitStream builds a binary block in memory: bits packed most significant
// first, bytes, integers, IEEE numbers and length-prefixed UTF-8 strings.
// The program writes its binary formats with CQZ_BitStreamLittleEndian.
#include <cstdint>
#include <vector>

#include "foundation/text/wide_string.h"

class CQZ_BitStream {
public:
    CQZ_BitStream() = default;
    virtual ~CQZ_BitStream() = default;
    CQZ_BitStream(const CQZ_BitStream&) = delete;
    CQZ_BitStream& operator=(const CQZ_BitStream&) = delete;

    virtual void WriteUInt32(std::uint32_t value);
    // `bitCount` bits of another stream: its whole bytes, then the leftover
    // bits from the top of its pending byte.
    virtual void WriteBitBuffer(const CQZ_BitStream& other, std::uint32_t bitCount);
    virtual void WriteBitStream(const CQZ_BitStream& other);
    virtual void WriteDouble(double value);
    virtual void WriteFloat(float value);
    // The low `bitCount` bits of the value (at most 32), most significant first.
    virtual void WriteBits(std::uint32_t value, std::uint32_t bitCount);
    virtual void WriteInt32(std::int32_t value);
    virtual void WriteInt16(std::int16_t value);
    virtual void WriteUInt16(std::uint16_t value);
    virtual void WriteInt8(std::int8_t value);
    virtual void WriteByte(std::uint8_t value);
    // As WriteBits, counting only the low 8 bits of the value.
    virtual void WriteBitsAlt(std::uint8_t value, std::uint32_t bitCount);

    // Appends bytes unchanged without flushing pending bits.
    void WriteData(const void* bytes, std::uint32_t length);
    // Appends the pending byte (its unused low bits zero) when bits are pending.
    void Flush();

    const std::vector<std::uint8_t>& Data() const { return data_; }
    std::uint32_t ByteCount() const { return byteCount_; }
    std::uint32_t PendingBitCount() const { return pendingBits_; }
    std::uint8_t PendingByte() const { return pending_; }

    // Most significant byte first for the base class's integer writers.
    bool bigEndian = false;

protected:
    void AppendByte(std::uint8_t b);
    // Flushes, then appends `count` bytes of `value` in the stream's byte order.
    void WriteInteger(std::uint64_t value, int count, bool mostSignificantFirst);

private:
    std::uint32_t pendingBits_ = 0;
    std::uint32_t byteCount_ = 0;
    std::vector<std::uint8_t> data_;
    std::uint8_t pending_ = 0;
};

class CQZ_BitStreamLittleEndian : public CQZ_BitStream {
public:
    void WriteUInt32(std::uint32_t value) override;
    void WriteDouble(double value) override;
    void WriteFloat(float value) override;
    void WriteInt32(std::int32_t value) override;
    void WriteInt16(std::int16_t value) override;
    void WriteUInt16(std::uint16_t value) override;

    // The most UTF-8 bytes a 16-bit length can count.
    static constexpr std::uint32_t kMaxStringUtf8Bytes = 0xFFFF;

    // One length byte, then at most 255 bytes of UTF-8.
    void WriteShortStringUtf8(const CQZ_String& text);
    // A 16-bit little-endian length, then at most 65,535 bytes of UTF-8. A
    // longer text is cut after its last whole character that fits, and the
    // answer is false; writers whose text must stay whole check the length
    // first.
    bool WriteStringUtf8(const CQZ_String& text);
    // Appends all bits of another stream.
    void AppendStream(const CQZ_BitStreamLittleEndian& other);
};
