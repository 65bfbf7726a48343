/*
 * Keeps the bytes loaded so far in one growing buffer and serves reads from it at a byte position
 * plus a bit position. An open call fills the buffer from memory, from a whole file or with a
 * first chunk; later Available, Seek and ReadBytes append more through FetchFromFile, which stays
 * within the size noted at opening. Loaded bytes remain until the reader is reset, so seeking back
 * needs no file access. The multi-byte number readers align to a byte, then call Available, and
 * only then take a pointer, since a fetch can move the buffer.
 */
#include "foundation/codecs/bit_reader.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>

#include "foundation/files/file_path.h"
#include "platform/files/outside_file.h"
#include "platform/text/utf.h"

namespace {

constexpr std::uint32_t kMaxSize = std::numeric_limits<std::uint32_t>::max();

// Bytes from the file's current position to its end; false when unknown.
bool RemainingInFile(std::FILE* file, std::uint64_t& remaining) {
    struct stat st {};
    // Only a regular file has a size to rely on; for a pipe the answer is false and OpenStream
    // keeps the caller's size.
    if (fstat(fileno(file), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const long at = std::ftell(file);
    if (at < 0) return false;
    remaining = static_cast<std::uint64_t>(st.st_size) > static_cast<std::uint64_t>(at)
                    ? static_cast<std::uint64_t>(st.st_size) - static_cast<std::uint64_t>(at)
                    : 0;
    return true;
}

}  // namespace

// A chunk size of 0 would make ReadChunk fetch nothing, so it is replaced by the default.
CQZ_BitReader::CQZ_BitReader(std::uint32_t chunkSize) : chunkSize_(chunkSize ? chunkSize : 10240) {}

CQZ_BitReader::~CQZ_BitReader() {
    Reset();
}

void CQZ_BitReader::Reset() {
    CloseFile();
    // Must run before flags_ is cleared, because the borrowed flag decides whether the buffer is
    // freed here.
    if (buffer_ && !(flags_ & BIT_READER_BORROWED)) delete[] buffer_;
    buffer_ = nullptr;
    bufferSize_ = validBytes_ = position_ = 0;
    bitPosition_ = 0;
    flags_ = 0;
    fileSize_ = fileConsumed_ = 0;
}

// Bytes already loaded stay readable after this; only further fetches give nothing.
void CQZ_BitReader::CloseFile() {
    if (file_ && !fileNotOwned_) std::fclose(file_);
    file_ = nullptr;
    fileNotOwned_ = false;
}

std::uint64_t CQZ_BitReader::BytesLeft() const {
    std::uint64_t left = validBytes_ > position_ ? validBytes_ - position_ : 0;
    if (file_ && fileSize_ > fileConsumed_) left += fileSize_ - fileConsumed_;
    return left;
}

// Makes room for `extra` bytes after the valid ones. A borrowed buffer is replaced by an owned
// copy even when it is large enough, so the caller's block is never written to or freed.
bool CQZ_BitReader::Grow(std::uint32_t extra) {
    if (extra > kMaxSize - validBytes_) return false;
    const std::uint32_t needed = validBytes_ + extra;
    if (needed <= bufferSize_ && !(flags_ & BIT_READER_BORROWED)) return true;
    // Grow geometrically so that many small fetches stay linear.
    std::uint64_t capacity = bufferSize_ ? bufferSize_ : 1;
    while (capacity < needed) capacity *= 2;
    // Doubling can pass the 32-bit limit; the exact need, already checked to fit, is taken
    // instead.
    if (capacity > kMaxSize) capacity = needed;
    auto* grown = new std::uint8_t[capacity];
    if (validBytes_) std::memcpy(grown, buffer_, validBytes_);
    if (buffer_ && !(flags_ & BIT_READER_BORROWED)) delete[] buffer_;
    buffer_ = grown;
    bufferSize_ = static_cast<std::uint32_t>(capacity);
    flags_ &= ~BIT_READER_BORROWED;
    return true;
}

// Appends at the end of the valid bytes and leaves the read position alone. The result can be
// smaller than `count`, and 0 means that nothing more can be had.
std::uint32_t CQZ_BitReader::FetchFromFile(std::uint32_t count) {
    if (!file_ || count == 0) return 0;
    // Never ask for more than the file still holds: a count may come from the data.
    const std::uint32_t inFile = fileSize_ > fileConsumed_ ? fileSize_ - fileConsumed_ : 0;
    if (count > inFile) count = inFile;
    if (count == 0 || !Grow(count)) return 0;
    const std::size_t got = std::fread(buffer_ + validBytes_, 1, count, file_);
    validBytes_ += static_cast<std::uint32_t>(got);
    fileConsumed_ += static_cast<std::uint32_t>(got);
    return static_cast<std::uint32_t>(got);
}

std::uint32_t CQZ_BitReader::ReadMore(std::uint32_t byteCount) {
    return FetchFromFile(byteCount);
}

std::uint32_t CQZ_BitReader::ReadChunk() {
    return FetchFromFile(chunkSize_);
}

bool CQZ_BitReader::AppendBuffer(const std::uint8_t* bytes, std::uint32_t size) {
    if (!bytes || size == 0) return true;
    if (!Grow(size)) return false;
    std::memcpy(buffer_ + validBytes_, bytes, size);
    validBytes_ += size;
    return true;
}

bool CQZ_BitReader::Available(std::uint32_t count) {
    // The first test guards the unsigned subtraction, which would wrap when the position is past
    // the valid bytes. Several chunks may be needed: with 10240-byte chunks, 25000 bytes from
    // position 0 take three.
    while (validBytes_ < position_ || validBytes_ - position_ < count) {
        if (ReadChunk() == 0) return false;
    }
    return true;
}

bool CQZ_BitReader::OpenMemory(std::uint8_t* buffer, std::uint32_t size, BIT_READER_FLAGS flags) {
    Reset();
    if (flags & BIT_READER_COPY) {
        // The copy belongs to the reader, so a borrowed flag passed along with it must not keep it
        // from being freed.
        flags = WithoutFlags(flags, BIT_READER_BORROWED);
        if (size) {
            buffer_ = new std::uint8_t[size];
            if (buffer)
                std::memcpy(buffer_, buffer, size);
            else
                std::memset(buffer_, 0, size);
        }
    } else {
        buffer_ = buffer;
    }
    flags_ = flags;
    bufferSize_ = validBytes_ = buffer_ ? size : 0;
    return true;
}

// A whole read leaves fileSize_ at 0, so later fetches find nothing left in the file. A chunked
// open notes the size and loads the first chunk only.
bool CQZ_BitReader::ReadFromFile(std::uint32_t count, bool wholeFile) {
    if (wholeFile) {
        if (count) {
            buffer_ = new std::uint8_t[count];
            bufferSize_ = count;
            validBytes_ = static_cast<std::uint32_t>(std::fread(buffer_, 1, count, file_));
        }
        return true;
    }
    fileSize_ = count;
    FetchFromFile(count < chunkSize_ ? count : chunkSize_);
    return true;
}

bool CQZ_BitReader::OpenStream(std::FILE* file, std::uint32_t size, BIT_READER_FLAGS flags) {
    // Tested before Reset, so a null stream leaves the reader as it was; OpenPath resets first and
    // leaves it empty on failure.
    if (!file) return false;
    Reset();
    file_ = file;
    fileNotOwned_ = true;
    // The buffer is allocated here in either mode, so the flags that describe a caller's memory
    // block are dropped.
    flags_ = flags & ~(BIT_READER_COPY | BIT_READER_BORROWED);
    std::uint64_t remaining = 0;
    if (RemainingInFile(file, remaining) && remaining < size)
        size = static_cast<std::uint32_t>(remaining);
    return ReadFromFile(size, (flags & BIT_READER_WHOLE) != 0);
}

bool CQZ_BitReader::OpenPath(const char* path, BIT_READER_FLAGS flags) {
    Reset();
    if (!path || !*path) return false;
    platform::OutsideFile input;
    if (input.Open(path, kMaxSize) != 0) return false;
    const auto size = static_cast<std::uint32_t>(input.Size());
    std::FILE* file = input.ReleaseStream();
    if (!file) return false;
    file_ = file;
    fileNotOwned_ = false;
    flags_ = flags & ~(BIT_READER_COPY | BIT_READER_BORROWED);
    const bool whole = (flags & BIT_READER_WHOLE) != 0;
    ReadFromFile(size, whole);
    if (whole) CloseFile();
    return true;
}

bool CQZ_BitReader::OpenFile(const CQZ_FilePath& file, BIT_READER_FLAGS flags) {
    return OpenPath(file.GetPathUtf8().c_str(), flags);
}

// Only the bytes between the valid end and the target are fetched. After a short read the position
// stays, but the bytes that did arrive are kept.
bool CQZ_BitReader::Seek(std::uint32_t position) {
    if (position > validBytes_) {
        const std::uint32_t missing = position - validBytes_;
        if (!file_ || fileSize_ < fileConsumed_ || fileSize_ - fileConsumed_ < missing)
            return false;
        if (FetchFromFile(missing) < missing) return false;
    }
    position_ = position;
    return true;
}

bool CQZ_BitReader::SeekRelative(std::int32_t offset) {
    // Computed in 64 bits so that a step before the start or beyond the 32-bit range is seen
    // instead of wrapping.
    const std::int64_t target = static_cast<std::int64_t>(position_) + offset;
    if (target < 0 || target > kMaxSize) return false;
    return Seek(static_cast<std::uint32_t>(target));
}

bool CQZ_BitReader::SkipBits(std::uint32_t bitCount) {
    // ReadBits leaves the bit position at 8 after the last bit of a byte; that is turned into the
    // start of the next byte first.
    if (bitPosition_ == 8) AlignToByte();
    const std::uint32_t bytes = bitCount / 8;
    if (bytes > validBytes_ - std::min(position_, validBytes_)) return false;
    position_ += bytes;
    // From bit 6, skipping 13 bits moves one byte and reaches bit 11, which becomes one more byte
    // and bit 3.
    std::uint32_t bit = bitPosition_ + bitCount % 8;
    if (bit > 7) {
        if (position_ + 1 > validBytes_) return false;
        ++position_;
        bit -= 8;
    }
    bitPosition_ = static_cast<std::uint8_t>(bit);
    return true;
}

void CQZ_BitReader::AlignToByte() {
    if (bitPosition_ != 0) {
        ++position_;
        bitPosition_ = 0;
    }
}

// Collects the bits one at a time, the first one read ending up highest. The position advances
// past the end of the data too. More than 32 bits are cut to 32.
std::uint32_t CQZ_BitReader::ReadBits(std::uint32_t bitCount, bool isSigned) {
    if (bitCount > 32) bitCount = 32;
    std::uint32_t result = 0;
    for (std::uint32_t i = 0; i < bitCount; ++i) {
        if (bitPosition_ == 8) {
            ++position_;
            bitPosition_ = 0;
        }
        std::uint32_t bit = 0;
        if (Available(1)) bit = (buffer_[position_] >> (7 - bitPosition_)) & 1u;
        ++bitPosition_;
        result |= bit << (bitCount - 1 - i);
    }
    // Sign extension: the four bits 1011 give 3 - 8 = -5, returned as the unsigned pattern
    // 0xFFFFFFFB.
    if (isSigned && bitCount > 0 && (result >> (bitCount - 1)) & 1u) {
        const std::int64_t top = std::int64_t{1} << (bitCount - 1);
        const std::int64_t value =
            static_cast<std::int64_t>(result & static_cast<std::uint32_t>(top - 1)) - top;
        return static_cast<std::uint32_t>(static_cast<std::int32_t>(value));
    }
    return result;
}

std::uint8_t CQZ_BitReader::PeekByte() {
    // Within a partly read byte the next whole byte is meant, the one ReadByte would return after
    // aligning.
    const std::uint32_t at = bitPosition_ == 0 ? position_ : position_ + 1;
    if (at < position_) return 0;
    const std::uint32_t saved = position_;
    // Available measures from position_, so it is moved for the call and put back.
    position_ = at;
    const bool ok = Available(1);
    position_ = saved;
    return ok ? buffer_[at] : 0;
}

std::uint8_t CQZ_BitReader::ReadByte() {
    AlignToByte();
    if (!Available(1)) return 0;
    return buffer_[position_++];
}

std::unique_ptr<std::uint8_t[]> CQZ_BitReader::ReadBytes(std::uint32_t count, std::uint32_t& size,
                                                         bool terminator) {
    size = 0;
    if (count == 0) return nullptr;
    AlignToByte();
    const std::uint32_t valid = validBytes_ > position_ ? validBytes_ - position_ : 0;
    // Fetches just the missing bytes, not a full chunk. What is there is counted again afterwards,
    // as the file may give fewer.
    if (valid < count) FetchFromFile(count - valid);
    const std::uint32_t have = validBytes_ > position_ ? validBytes_ - position_ : 0;
    if (count > have) count = have;
    std::unique_ptr<std::uint8_t[]> block(
        new std::uint8_t[static_cast<std::size_t>(count) + (terminator ? 1 : 0)]);
    if (count) std::memcpy(block.get(), buffer_ + position_, count);
    if (terminator) block[count] = 0;
    // The terminating zero is not counted in `size`.
    size = count;
    position_ += count;
    return block;
}

std::unique_ptr<std::uint8_t[]> CQZ_BitReader::DetachBuffer(std::uint32_t& size) {
    size = validBytes_;
    std::unique_ptr<std::uint8_t[]> block;
    // The caller will free the result, so a borrowed buffer is copied and an owned one is handed
    // over directly.
    if (buffer_ && (flags_ & BIT_READER_BORROWED)) {
        block.reset(new std::uint8_t[validBytes_ ? validBytes_ : 1]);
        if (validBytes_) std::memcpy(block.get(), buffer_, validBytes_);
    } else {
        block.reset(buffer_);
    }
    // Cleared before Reset, which would otherwise free the block just handed over.
    buffer_ = nullptr;
    Reset();
    return block;
}

// Returns the length in bytes of narrow text, which need not equal the number of UTF-16 units in
// `out`.
std::uint32_t CQZ_BitReader::ReadLengthPrefixed(std::uint32_t length, CQZ_String& out) {
    out.Assign(std::u16string_view());
    if (length == 0) return 0;
    // A length the data cannot hold (also a file that shrank while open):
    // nothing after it can be trusted, so the reader goes to the end and
    // fetches no more.
    if (BytesLeft() < length || !Available(length)) {
        position_ = std::max(position_, validBytes_);
        fileSize_ = fileConsumed_;
        return 0;
    }
    const std::string_view bytes(reinterpret_cast<const char*>(buffer_ + position_), length);
    out.Assign(platform::AnsiToUtf16(bytes));
    position_ += length;
    return length;
}

std::uint32_t CQZ_BitReader::ReadString(CQZ_String& out) {
    // The length is unsigned: strings of 32,768 bytes and more are valid.
    const auto length = static_cast<std::uint16_t>(ReadInt16());
    return ReadLengthPrefixed(length, out);
}

std::uint32_t CQZ_BitReader::ReadShortString(CQZ_String& out) {
    return ReadLengthPrefixed(ReadByte(), out);
}

std::int32_t CQZ_BitReaderLittleEndian::ReadInt32() {
    AlignToByte();
    if (!Available(4)) return 0;
    const std::uint8_t* p = Current();
    const std::uint32_t v =
        p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    Advance(4);
    return static_cast<std::int32_t>(v);
}

// The bytes FE FF give 0xFFFE, returned as -2.
std::int16_t CQZ_BitReaderLittleEndian::ReadInt16() {
    AlignToByte();
    if (!Available(2)) return 0;
    const std::uint8_t* p = Current();
    const auto v = static_cast<std::uint16_t>(p[0] | (p[1] << 8));
    Advance(2);
    return static_cast<std::int16_t>(v);
}

float CQZ_BitReaderLittleEndian::ReadFloat() {
    AlignToByte();
    if (!Available(4)) return 0.0f;
    const std::uint8_t* p = Current();
    // Building the pattern by shifts makes the result independent of the machine's byte order; 00
    // 00 80 3F gives 1.0.
    const std::uint32_t bits =
        p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
    Advance(4);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double CQZ_BitReaderLittleEndian::ReadDouble() {
    AlignToByte();
    if (!Available(8)) return 0.0;
    const std::uint8_t* p = Current();
    std::uint64_t bits = 0;
    // Runs from the last byte down, so that p[7], with the sign and the upper exponent bits, ends
    // up highest.
    for (int i = 7; i >= 0; --i) bits = (bits << 8) | p[i];
    Advance(8);
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}
