// Janome JEF: a header with the stitch offset and the colour indexes into
// the Janome thread table, then two-byte records with 0x80 escapes.
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"
#include "importexport/embroidery/thread_tables.h"

using namespace embroidery;

namespace {

constexpr std::uint32_t kJefColorModulus = 79;

// Block k takes index c (0 past the list) and thread c - 1; none for 0.
bool JefColor(const THREAD_TABLE& table, std::int32_t index, std::uint32_t& colorRef) {
    std::int32_t c = 0;
    if (index >= 0 && index < static_cast<std::int32_t>(table.colorIndexes.size()))
        c = table.colorIndexes[static_cast<size_t>(index)];
    if (c == 0) return false;
    return ColorOfThread(table, c - 1, colorRef);
}

}  // namespace

bool ReadJefFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    THREAD_TABLE& table = reader.pattern->threadTable;
    FillJanomeThreads(table);
    CQZ_BitReader& file = reader.file;
    const auto stitchOffset = static_cast<std::uint32_t>(file.ReadInt32());
    file.Seek(24);
    const std::int32_t colorCount = file.ReadInt32();
    const std::int32_t pointCount = file.ReadInt32();
    file.Seek(116);
    // The count comes from the file: never more indexes than bytes hold.
    const std::uint64_t indexesLeft = file.BytesLeft() / 4;
    const std::uint64_t indexes =
        colorCount > 0 ? std::min<std::uint64_t>(static_cast<std::uint64_t>(colorCount), indexesLeft) : 0;
    for (std::uint64_t i = 0; i < indexes; ++i)
        table.colorIndexes.push_back(
            static_cast<std::int32_t>(static_cast<std::uint32_t>(file.ReadInt32()) % kJefColorModulus));
    CQZ_StitchBlockBuilder blocks(*reader.pattern, JefColor);
    if (pointCount > -100 && file.Seek(stitchOffset)) {
        // A byte that brings the reader to the end of the data ends the loop,
        // dropping the record it belongs to.
        auto take = [&file](std::uint8_t& byte) {
            byte = file.ReadByte();
            return !AtEnd(file);
        };
        std::uint8_t b1, b2, dx, dy;
        while (take(b1) && take(b2)) {
            if (b1 != 0x80) {
                blocks.Append(SignedByte(b1), SignedByte(b2), STITCH_KIND_STITCH);
            } else if ((b2 & 1) != 0) {
                if (!take(dx) || !take(dy)) break;
                blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
                blocks.Append(SignedByte(dx), SignedByte(dy), STITCH_KIND_COLOR_CHANGE);
            } else if (b2 == 0x02 || b2 == 0x04 || b2 == 0x06) {
                if (!take(dx) || !take(dy)) break;
                blocks.Append(SignedByte(dx), SignedByte(dy), STITCH_KIND_MOVE);
            } else if (b2 == 0x10) {
                break;
            } else {
                blocks.Append(-128, SignedByte(b2), STITCH_KIND_STITCH);
            }
        }
    }
    return FinishPatternRead(reader);
}
