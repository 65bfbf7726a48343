/*
 * Reads and writes the small building blocks of a container: padded data blocks, short texts, font
 * name checksums and thumbnail places. Writers pad a block in a stream of its own and append it
 * behind its length. Readers test each declared length against a limit and the bytes left before
 * they allocate or skip.
 */
#include "library/container/content_block.h"

#include <zlib.h>

#include <algorithm>

#include "library/container/container_parameters.h"
#include "library/container/content_random.h"

namespace digi {

void PadContentBlock(CQZ_BitStreamLittleEndian& block, std::uint32_t extra) {
    block.Flush();
    // The fill is 1 to 32 bytes, never 0: a block of 64 bytes gets 32 more. With 45 bytes, 45 % 32
    // is 13 and k is 19, so four marker words and three random bytes bring the block to 64.
    const std::uint32_t k = 32 - block.ByteCount() % 32;
    for (std::uint32_t i = 0; i < k / 4; ++i) block.WriteUInt32(kBlockMarker);
    std::uint8_t bytes[4] = {};
    FillRandom(bytes, k % 4);
    for (std::uint32_t i = 0; i < k % 4; ++i) block.WriteByte(bytes[i]);
    for (std::uint32_t i = 0; i < extra / 4; ++i) block.WriteUInt32(RandomWord());
}

void WriteLowByteText(CQZ_BitStreamLittleEndian& stream, const CQZ_String& text) {
    const std::u16string_view units = text.view();
    // The count is a single byte, so longer texts are cut to 255 units; each unit keeps only its
    // low byte.
    const auto count = static_cast<std::uint8_t>(std::min<std::size_t>(units.size(), 255));
    stream.WriteByte(count);
    for (std::size_t i = 0; i < count; ++i) stream.WriteByte(static_cast<std::uint8_t>(units[i]));
}

void ReadLowByteText(CQZ_BitReader& reader, CQZ_String& text) {
    const std::uint8_t count = reader.ReadByte();
    std::u16string units;
    // Data that ends early gives a shorter text instead of an error.
    for (std::uint32_t i = 0; i < count && reader.BytesLeft() > 0; ++i)
        units.push_back(static_cast<char16_t>(reader.ReadByte()));
    text.Assign(std::u16string_view(units));
}

std::uint32_t FaceNameChecksum(const CQZ_String& faceName) {
    std::vector<Bytef> low;
    // Only the low bytes count, so names differing just in their high bytes share a checksum.
    for (const char16_t unit : faceName.view()) low.push_back(static_cast<Bytef>(unit & 0xFF));
    const uLong crc = crc32(0L, Z_NULL, 0);
    return static_cast<std::uint32_t>(crc32(crc, low.data(), static_cast<uInt>(low.size())));
}

bool FitsAhead(const CQZ_BitReader& reader, std::uint64_t count, std::uint64_t cap) {
    return count <= cap && count <= reader.BytesLeft();
}

bool ReadBlock(CQZ_BitReader& reader, std::uint32_t count, std::uint32_t cap,
               std::vector<std::uint8_t>& out) {
    // Cleared first, so that a failed read leaves no old bytes behind.
    out.clear();
    if (!FitsAhead(reader, count, cap)) return false;
    if (count == 0) return true;
    std::uint32_t got = 0;
    std::unique_ptr<std::uint8_t[]> bytes = reader.ReadBytes(count, got, false);
    if (!bytes || got != count) return false;
    out.assign(bytes.get(), bytes.get() + got);
    return true;
}

bool SkipAhead(CQZ_BitReader& reader, std::uint32_t count) {
    // Tested before the addition, so that the target position stays within the data.
    if (count > reader.BytesLeft()) return false;
    return count == 0 || reader.Seek(reader.Position() + count);
}

std::uint32_t ReadU32(CQZ_BitReader& reader) {
    return static_cast<std::uint32_t>(reader.ReadInt32());
}
std::uint16_t ReadU16(CQZ_BitReader& reader) {
    return static_cast<std::uint16_t>(reader.ReadInt16());
}

bool ReadThumbnailPlace(CQZ_BitReader& reader, std::uint8_t& format, std::uint16_t& width,
                        std::uint16_t& height, std::uint32_t& length, std::uint32_t& position) {
    format = reader.ReadByte();
    width = ReadU16(reader);
    height = ReadU16(reader);
    length = ReadU32(reader);
    // Remembers where the picture starts, since the skip below moves the reader past it.
    position = reader.Position();
    return FitsAhead(reader, length, kMaxThumbnailBytes) && SkipAhead(reader, length);
}

std::uint32_t WritePaddedDataBlock(CQZ_BitStreamLittleEndian& stream,
                                   const std::vector<std::uint8_t>& bytes) {
    // Empty or oversized data is stored as length 0 with no block behind it.
    if (bytes.empty() || bytes.size() > kMaxDataBlockBytes) {
        stream.WriteUInt32(0);
        return 0;
    }
    CQZ_BitStreamLittleEndian block;
    block.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    PadContentBlock(block, kPadExtra);
    // Taken after padding, so the stored length covers the fill too and a reader can skip the
    // whole block.
    const std::uint32_t length = block.ByteCount();
    stream.WriteUInt32(length);
    stream.AppendStream(block);
    return length;
}

}  // namespace digi
