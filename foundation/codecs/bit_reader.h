#pragma once
// CQZ_BitReader reads binary data (bits most significant first, bytes,
// integers, IEEE numbers, length-prefixed strings) from a memory block or a
// file, the file either whole or chunk by chunk so that a large file whose
// header alone is needed is not read completely. Reading past the end never
// fails loudly: the readers give 0 and callers compare positions and sizes.
#include <cstdint>
#include <cstdio>
#include <memory>

#include "foundation/text/wide_string.h"
#include "platform/core/flag_enum.h"

class CQZ_FilePath;

// How OpenMemory, OpenStream and OpenFile take their data.
enum BIT_READER_FLAGS : std::uint32_t {
    BIT_READER_NONE = 0,
    BIT_READER_COPY = 1u << 0,      // copy the given memory block
    BIT_READER_WHOLE = 1u << 1,     // read the whole file at once
    BIT_READER_BORROWED = 1u << 2,  // the buffer is the caller's; never freed here
};
template <>
inline constexpr bool kIsFlagEnum<BIT_READER_FLAGS> = true;

class CQZ_BitReader {
public:
    // A memory block handed over without BIT_READER_COPY or BIT_READER_BORROWED
    // must come from new std::uint8_t[]: the reader frees it.
    explicit CQZ_BitReader(std::uint32_t chunkSize = 10240);
    virtual ~CQZ_BitReader();
    CQZ_BitReader(const CQZ_BitReader&) = delete;
    CQZ_BitReader& operator=(const CQZ_BitReader&) = delete;

    // Positions beyond the valid bytes are fetched from an open file; false
    // (position unchanged) when they cannot be. The bit position is kept.
    virtual bool Seek(std::uint32_t position);
    virtual bool SeekRelative(std::int32_t offset);
    virtual bool SkipBits(std::uint32_t bitCount);
    // Up to `count` bytes (fewer at the end; `size` tells how many), plus a
    // zero byte when asked. Null for count 0.
    virtual std::unique_ptr<std::uint8_t[]> ReadBytes(std::uint32_t count, std::uint32_t& size,
                                                      bool terminator);
    // Hands the valid bytes to the caller, empties the reader and closes the file.
    virtual std::unique_ptr<std::uint8_t[]> DetachBuffer(std::uint32_t& size);
    virtual void AlignToByte();
    // Up to 32 bits; bits past the valid data read as 0.
    virtual std::uint32_t ReadBits(std::uint32_t bitCount, bool isSigned);
    virtual std::uint8_t PeekByte();
    virtual std::uint8_t ReadByte();
    virtual std::int32_t ReadInt32() = 0;
    virtual std::int16_t ReadInt16() = 0;
    virtual float ReadFloat() = 0;
    virtual double ReadDouble() = 0;
    // A 16-bit length, then that many bytes of narrow text. Returns the length;
    // a length beyond the data left gives an empty string, 0, and the reader
    // moves to the end.
    virtual std::uint32_t ReadString(CQZ_String& out);
    // A one-byte length, then that many bytes; as ReadString otherwise.
    virtual std::uint32_t ReadShortString(CQZ_String& out);
    virtual void CloseFile();
    virtual bool OpenMemory(std::uint8_t* buffer, std::uint32_t size, BIT_READER_FLAGS flags);
    // `size` is the number of bytes the caller wants read from the file's
    // current position (capped at what the file holds).
    virtual bool OpenStream(std::FILE* file, std::uint32_t size, BIT_READER_FLAGS flags);
    bool OpenFile(const CQZ_FilePath& file, BIT_READER_FLAGS flags);
    virtual bool AppendBuffer(const std::uint8_t* bytes, std::uint32_t size);
    virtual std::uint32_t ReadMore(std::uint32_t byteCount);
    virtual std::uint32_t ReadChunk();

    std::uint32_t Position() const { return position_; }
    std::uint32_t BitPosition() const { return bitPosition_; }
    std::uint32_t ValidBytes() const { return validBytes_; }
    std::uint32_t FileSize() const { return fileSize_; }
    // Bytes after the read position, counting those still in the file.
    std::uint64_t BytesLeft() const;

protected:
    // True when `count` bytes from the read position are valid, fetching
    // chunks from the file as needed.
    bool Available(std::uint32_t count);
    const std::uint8_t* Current() const { return buffer_ + position_; }
    void Advance(std::uint32_t count) { position_ += count; }

private:
    bool OpenPath(const char* path, BIT_READER_FLAGS flags);
    bool ReadFromFile(std::uint32_t count, bool wholeFile);
    void Reset();
    bool Grow(std::uint32_t extra);
    std::uint32_t FetchFromFile(std::uint32_t count);
    std::uint32_t ReadLengthPrefixed(std::uint32_t length, CQZ_String& out);

    std::uint8_t* buffer_ = nullptr;
    bool fileNotOwned_ = false;
    std::FILE* file_ = nullptr;
    std::uint32_t chunkSize_;
    std::uint32_t bufferSize_ = 0;
    std::uint32_t validBytes_ = 0;
    std::uint32_t position_ = 0;
    std::uint8_t bitPosition_ = 0;
    std::uint32_t flags_ = 0;
    std::uint32_t fileSize_ = 0;
    std::uint32_t fileConsumed_ = 0;  // bytes taken from the file so far
};

class CQZ_BitReaderLittleEndian : public CQZ_BitReader {
public:
    using CQZ_BitReader::CQZ_BitReader;
    // 0, without moving, when too few bytes remain.
    std::int32_t ReadInt32() override;
    std::int16_t ReadInt16() override;
    float ReadFloat() override;
    double ReadDouble() override;
};
