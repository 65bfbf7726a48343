// Husqvarna HUS and Viking VIP: a header with three stream offsets, the
// colours (HUS: codes into the Husqvarna table; VIP: scrambled RGB), and the
// attribute, x and y bytes of every stitch in three compressed streams.
#include <algorithm>

#include "importexport/embroidery/hus_stream_decoder.h"
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"
#include "importexport/embroidery/thread_tables.h"

using namespace embroidery;

namespace {

// The fixed table VIP scrambles its colour block with; 400 bytes hold 100 colours.
constexpr std::uint8_t kVipColorTable[400] = {
    0x2E, 0x82, 0xE4, 0x6F, 0x38, 0xA9, 0xDC, 0xC6, 0x7B, 0xB6, 0x28, 0xAC, 0xFD, 0xAA, 0x8A, 0x4E,
    0x76, 0x2E, 0xF0, 0xE4, 0x25, 0x1B, 0x8A, 0x68, 0x4E, 0x92, 0xB9, 0xB4, 0x95, 0xF0, 0x3E, 0xEF,
    0xF7, 0x40, 0x24, 0x18, 0x39, 0x31, 0xBB, 0xE1, 0x53, 0xA8, 0x1F, 0xB1, 0x3A, 0x07, 0xFB, 0xCB,
    0xE6, 0x00, 0x81, 0x50, 0x0E, 0x40, 0xE1, 0x2C, 0x73, 0x50, 0x0D, 0x91, 0xD6, 0x0A, 0x5D, 0xD6,
    0x8B, 0xB8, 0x62, 0xAE, 0x47, 0x00, 0x53, 0x5A, 0xB7, 0x80, 0xAA, 0x28, 0xF7, 0x5D, 0x70, 0x5E,
    0x2C, 0x0B, 0x98, 0xE3, 0xA0, 0x98, 0x60, 0x47, 0x89, 0x9B, 0x82, 0xFB, 0x40, 0xC9, 0xB4, 0x00,
    0x0E, 0x68, 0x6A, 0x1E, 0x09, 0x85, 0xC0, 0x53, 0x81, 0xD1, 0x98, 0x89, 0xAF, 0xE8, 0x85, 0x4F,
    0xE3, 0x69, 0x89, 0x03, 0xA1, 0x2E, 0x8F, 0xCF, 0xED, 0x91, 0x9F, 0x58, 0x1E, 0xD6, 0x84, 0x3C,
    0x09, 0x27, 0xBD, 0xF4, 0xC3, 0x90, 0xC0, 0x51, 0x1B, 0x2B, 0x63, 0xBC, 0xB9, 0x3D, 0x40, 0x4D,
    0x62, 0x6F, 0xE0, 0x8C, 0xF5, 0x5D, 0x08, 0xFD, 0x3D, 0x50, 0x36, 0xD7, 0xC9, 0xC9, 0x43, 0xE4,
    0x2D, 0xCB, 0x95, 0xB6, 0xF4, 0x0D, 0xEA, 0xC2, 0xFD, 0x66, 0x3F, 0x5E, 0xBD, 0x69, 0x06, 0x2A,
    0x03, 0x19, 0x47, 0x2B, 0xDF, 0x38, 0xEA, 0x4F, 0x80, 0x49, 0x95, 0xB2, 0xD6, 0xF9, 0x9A, 0x75,
    0xF4, 0xD8, 0x9B, 0x1D, 0xB0, 0xA4, 0x69, 0xDB, 0xA9, 0x21, 0x79, 0x6F, 0xD8, 0xDE, 0x33, 0xFE,
    0x9F, 0x04, 0xE5, 0x9A, 0x6B, 0x9B, 0x73, 0x83, 0x62, 0x7C, 0xB9, 0x66, 0x76, 0xF2, 0x5B, 0xC9,
    0x5E, 0xFC, 0x74, 0xAA, 0x6C, 0xF1, 0xCD, 0x93, 0xCE, 0xE9, 0x80, 0x53, 0x03, 0x3B, 0x97, 0x4B,
    0x39, 0x76, 0xC2, 0xC1, 0x56, 0xCB, 0x70, 0xFD, 0x3B, 0x3E, 0x52, 0x57, 0x81, 0x5D, 0x56, 0x8D,
    0x51, 0x90, 0xD4, 0x76, 0xD7, 0xD5, 0x16, 0x02, 0x6D, 0xF2, 0x4D, 0xE1, 0x0E, 0x96, 0x4F, 0xA1,
    0x3A, 0xA0, 0x60, 0x59, 0x64, 0x04, 0x1A, 0xE4, 0x67, 0xB6, 0xED, 0x3F, 0x74, 0x20, 0x55, 0x1F,
    0xFB, 0x23, 0x92, 0x91, 0x53, 0xC8, 0x65, 0xAB, 0x9D, 0x51, 0xD6, 0x73, 0xDE, 0x01, 0xB1, 0x80,
    0xB7, 0xC0, 0xD6, 0x80, 0x1C, 0x2E, 0x3C, 0x83, 0x63, 0xEE, 0xBC, 0x33, 0x25, 0xE2, 0x0E, 0x7A,
    0x67, 0xDE, 0x3F, 0x71, 0x14, 0x49, 0x9C, 0x92, 0x93, 0x0D, 0x26, 0x9A, 0x0E, 0xDA, 0xED, 0x6F,
    0xA4, 0x89, 0x0C, 0x1B, 0xF0, 0xA1, 0xDF, 0xE1, 0x9E, 0x3C, 0x04, 0x78, 0xE4, 0xAB, 0x6D, 0xFF,
    0x9C, 0xAF, 0xCA, 0xC7, 0x88, 0x17, 0x9C, 0xE5, 0xB7, 0x33, 0x6D, 0xDC, 0xED, 0x8F, 0x6C, 0x18,
    0x1D, 0x71, 0x06, 0xB1, 0xC5, 0xE2, 0xCF, 0x13, 0x77, 0x81, 0xC5, 0xB7, 0x0A, 0x14, 0x0A, 0x6B,
    0x40, 0x26, 0xA0, 0x88, 0xD1, 0x62, 0x6A, 0xB3, 0x50, 0x12, 0xB9, 0x9B, 0xB5, 0x83, 0x9B, 0x37,
};
// Each colour takes four table bytes, so 400 / 4 gives 100 colours. ReadVipFile caps its loop with
// this to keep the table index in range.
constexpr std::uint32_t kVipMaxColors = sizeof kVipColorTable / 4;

// The offsets go to Seek as they stand. The struct holds no lengths: a stream ends where the next
// one starts, in the order attribute, x, y, and the y stream runs to the end of the file. The
// counts are signed and unchecked here, so whoever uses them must bound them.
struct HUS_HEADER {
    std::int32_t stitchCount = 0;
    std::int32_t colorCount = 0;
    std::uint32_t attributeOffset = 0;
    std::uint32_t xOffset = 0;
    std::uint32_t yOffset = 0;
};

// Leaves the reader at byte 42, where ReadHusFile takes its first colour code and ReadVipFile one
// more 32-bit value. The colours must therefore be read before ReadHusStitches seeks away.
HUS_HEADER ReadHusHeader(CQZ_BitReader& file) {
    HUS_HEADER header;
    file.ReadInt32();
    header.stitchCount = file.ReadInt32();
    header.colorCount = file.ReadInt32();
    // The two counts end at byte 12; bytes 12 to 19 are skipped.
    file.Seek(20);
    header.attributeOffset = static_cast<std::uint32_t>(file.ReadInt32());
    header.xOffset = static_cast<std::uint32_t>(file.ReadInt32());
    header.yOffset = static_cast<std::uint32_t>(file.ReadInt32());
    file.Seek(42);
    return header;
}

// `count` compressed bytes from `offset` (fewer at the end of the file).
std::vector<std::uint8_t> ReadStream(CQZ_BitReader& file, std::uint32_t offset, std::uint32_t count) {
    // An empty range and an offset that cannot be reached give the same empty vector, which
    // ReadHusStitches turns into failure.
    if (count == 0 || !file.Seek(offset)) return {};
    std::uint32_t size = 0;
    const auto bytes = file.ReadBytes(count, size, false);
    if (!bytes) return {};
    return std::vector<std::uint8_t>(bytes.get(), bytes.get() + size);
}

// Decodes the three streams and turns the stitches into records.
bool ReadHusStitches(EMBROIDERY_READER& reader, const HUS_HEADER& header,
                     EMBROIDERY_COLOR_RULE colorRule) {
    CQZ_BitReader& file = reader.file;
    const std::uint32_t end = file.ValidBytes();
    // Offsets out of order give 0 and not a wrapped length: from 100 to 60 would otherwise be
    // 4,294,967,256 bytes, while from 100 to 160 gives 60.
    const auto span = [](std::uint32_t from, std::uint32_t to) { return to > from ? to - from : 0u; };
    const auto attributes = ReadStream(file, header.attributeOffset, span(header.attributeOffset, header.xOffset));
    const auto xs = ReadStream(file, header.xOffset, span(header.xOffset, header.yOffset));
    const auto ys = ReadStream(file, header.yOffset, span(header.yOffset, end));
    if (attributes.empty() || xs.empty() || ys.empty()) return false;
    // The count comes from the file: bounded, so three buffers of it stay small.
    const auto count = static_cast<std::uint32_t>(
        std::clamp<std::int32_t>(header.stitchCount, 0, kMaxEmbroideryStitches));
    // Each buffer has count bytes whatever its stream yields, so the loop can index all three with
    // one i. Bytes a short stream does not reach stay 0: a missing attribute becomes a plain
    // stitch, a missing displacement no movement.
    const auto a = DecompressHusStream(attributes.data(), static_cast<std::uint32_t>(attributes.size()), count);
    const auto x = DecompressHusStream(xs.data(), static_cast<std::uint32_t>(xs.size()), count);
    const auto y = DecompressHusStream(ys.data(), static_cast<std::uint32_t>(ys.size()), count);
    CQZ_StitchBlockBuilder blocks(*reader.pattern, colorRule);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::int32_t dx = SignedByte(x[i]);
        const std::int32_t dy = SignedByte(y[i]);
        switch (a[i]) {
            // The old block is closed before the record is appended, so the displacement of a
            // colour change comes after the break.
            case 0x84:
                blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
                blocks.Append(dx, dy, STITCH_KIND_COLOR_CHANGE);
                break;
            case 0x81:
                blocks.Append(dx, dy, STITCH_KIND_MOVE);
                break;
            case 0x90:
                blocks.Append(dx, dy, STITCH_KIND_ATTRIBUTE_90);
                break;
            default:
                blocks.Append(dx, dy, STITCH_KIND_STITCH);
                break;
        }
    }
    return true;
}

}  // namespace

bool ReadHusFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    CQZ_BitReader& file = reader.file;
    const HUS_HEADER header = ReadHusHeader(file);
    THREAD_TABLE& table = reader.pattern->threadTable;
    FillHusqvarnaThreads(table);
    // A count of zero or less reads no codes, and a large one stops at the data: 10 colours with
    // 13 bytes left give 13 / 2 = 6 codes.
    const std::uint64_t codes = header.colorCount > 0
        ? std::min<std::uint64_t>(static_cast<std::uint64_t>(header.colorCount), file.BytesLeft() / 2)
        : 0;
    for (std::uint64_t i = 0; i < codes; ++i) {
        // As an unsigned value a stored 0xFFFF is 65,535 and fails the test below instead of
        // passing as a negative index. An unknown code still pushes -1, so that the entries after
        // it keep their block number.
        const auto code = static_cast<std::uint16_t>(file.ReadInt16());
        table.blockColors.push_back(code < kHusqvarnaThreadCount ? code : -1);
    }
    // The file is closed here because FinishPatternRead, which otherwise closes it, is not
    // reached; no paths are emitted either.
    if (!ReadHusStitches(reader, header, ColorOfBlockEntry)) {
        file.CloseFile();
        return false;
    }
    return FinishPatternRead(reader);
}

bool ReadVipFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    CQZ_BitReader& file = reader.file;
    const HUS_HEADER header = ReadHusHeader(file);
    THREAD_TABLE& table = reader.pattern->threadTable;
    // The threads come from the file and ColorOfThread looks them up by position, so the list must
    // be empty before the first one is added.
    table.ClearThreads();
    file.ReadInt32();
    // Only the colours the scrambling table covers can be read.
    const std::uint64_t colors = header.colorCount > 0
        ? std::min<std::uint64_t>({static_cast<std::uint64_t>(header.colorCount), kVipMaxColors,
                                  file.BytesLeft() / 4})
        : 0;
    // The scrambling chains over the stored bytes, not the decoded ones, and runs on from one
    // colour to the next; the first byte has 0 before it.
    std::uint8_t previous = 0;
    std::uint8_t rgba[4];
    for (std::uint64_t i = 0; i < colors * 4; ++i) {
        const std::uint8_t stored = file.ReadByte();
        // For example, a stored 0x10 with table byte 0x82 after a stored 0x2E gives 0x10 ^ 0x82 ^
        // 0x2E = 0xBC.
        rgba[i % 4] = static_cast<std::uint8_t>(stored ^ kVipColorTable[i] ^ previous);
        previous = stored;
        // The fourth byte completes a colour without entering it, but it must still be read, since
        // the next byte is unscrambled with it. Decoded bytes 0x10, 0x20, 0x30 pack to 0x302010,
        // the first one lowest.
        if (i % 4 == 3)
            table.threads.emplace_back(rgba[0] + rgba[1] * 256u + rgba[2] * 65536u, nullptr, 0);
    }
    if (!ReadHusStitches(reader, header, ColorOfThread)) {
        file.CloseFile();
        return false;
    }
    return FinishPatternRead(reader);
}
