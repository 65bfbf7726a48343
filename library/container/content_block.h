#pragma once
// The small pieces every tag payload shares: the padding of data blocks, the
// short text of the header (low bytes of UTF-16 units), the face-name
// checksum, and checked reads of blocks whose length the file declares.
#include <cstdint>
#include <vector>

#include "foundation/codecs/bit_reader.h"
#include "foundation/codecs/bit_stream.h"
#include "foundation/text/wide_string.h"

namespace digi {

// Pads a block of b bytes: 32 - (b mod 32) filler bytes (0xAABBCCDD words,
// then random bytes), then `extra` / 4 random words.
void PadContentBlock(CQZ_BitStreamLittleEndian& block, std::uint32_t extra);
constexpr std::uint32_t kPadExtra = 48;
constexpr std::uint32_t kBlockMarker = 0xAABBCCDDu;

// One length byte (the number of UTF-16 units, at most 255), then the low
// byte of each unit.
void WriteLowByteText(CQZ_BitStreamLittleEndian& stream, const CQZ_String& text);
void ReadLowByteText(CQZ_BitReader& reader, CQZ_String& text);

// CRC-32 over the low byte of each UTF-16 unit of the face name.
std::uint32_t FaceNameChecksum(const CQZ_String& faceName);

// True when `count` more bytes lie ahead of the reader (within `cap`).
bool FitsAhead(const CQZ_BitReader& reader, std::uint64_t count, std::uint64_t cap);
// Exactly `count` bytes, refused (false, nothing read) when the file declares
// more than it holds or than `cap`.
bool ReadBlock(CQZ_BitReader& reader, std::uint32_t count, std::uint32_t cap,
               std::vector<std::uint8_t>& out);
// Moves past `count` bytes; false when they are not there.
bool SkipAhead(CQZ_BitReader& reader, std::uint32_t count);
// A tag's thumbnail header (format, width, height, length), the place of the
// thumbnail after it, and the thumbnail skipped; false when the declared
// length runs past the data or the thumbnail cap.
bool ReadThumbnailPlace(CQZ_BitReader& reader, std::uint8_t& format, std::uint16_t& width,
                        std::uint16_t& height, std::uint32_t& length, std::uint32_t& position);
// Writes `bytes` padded after their 32-bit length, or a length of 0 for no
// bytes or more than a data block may hold; answers the length written.
std::uint32_t WritePaddedDataBlock(CQZ_BitStreamLittleEndian& stream,
                                   const std::vector<std::uint8_t>& bytes);
// Reads of the unsigned fields.
std::uint32_t ReadU32(CQZ_BitReader& reader);
std::uint16_t ReadU16(CQZ_BitReader& reader);

}  // namespace digi
