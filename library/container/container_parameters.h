#pragma once
// The choices this program makes for its content containers, in one place so
// that writer and reader cannot drift apart: the header check value, the
// enciphering parameter, and the limits that readers put on every length a
// file declares before anything is allocated for it.
#include <cstdint>

namespace digi {

// The header check value (protection flag 0x40): a keyed digest
// (ComputeKeyedDigest, foundation/codecs/crypto.h) of the header bytes from
// the magic to the random id, followed by this word (little-endian), under
// this key. The word is written before the check value.
constexpr std::uint16_t kCheckWord = 0x5A31;
constexpr char kCheckKey[] = "zevadezode content container header";
constexpr std::uint32_t kCheckValueBytes = 32;

// The enciphering parameter of the header tag: unused, as enciphered
// contents are never opened.
constexpr std::uint16_t kEncipheringParameter = 0;

// The object stream parameter is drawn per container from getrandom when its
// header tag is written (0 for a container without one) and read back from
// the header tag.

// Limits of what a file may declare; anything beyond is refused.
constexpr std::uint32_t kMaxDataBlockBytes = 256u << 20;  // object, font, image data
constexpr std::uint32_t kMaxThumbnailBytes = 16u << 20;   // a thumbnail or preview picture
constexpr std::uint32_t kMaxTagCount = 4096;              // tag table entries
constexpr std::uint32_t kMaxSetItems = 4096;              // designs in one set
constexpr std::uint32_t kMaxInstructionFiles = 1024;      // files of an instructions tag
constexpr std::uint32_t kMaxInstructionFileBytes = 64u << 20;
constexpr std::uint32_t kMaxBundleParts = 4096;
constexpr std::uint32_t kMaxProjectValues = 4096;

// The chunk a container reader starts with.
constexpr std::uint32_t kReaderChunk = 10240;

}  // namespace digi
