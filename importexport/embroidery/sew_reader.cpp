// Janome SEW: colour codes into the Janome table, then two signed bytes a
// record from 0x1D78 with 0x80 escapes; a record of ±127 is dropped.
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"
#include "importexport/embroidery/thread_tables.h"

using namespace embroidery;

namespace {

constexpr std::uint32_t kSewStitchOffset = 0x1D78;

}  // namespace

bool ReadSewFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    THREAD_TABLE& table = reader.pattern->threadTable;
    FillJanomeThreads(table);
    CQZ_BitReader& file = reader.file;
    const auto colorCount = static_cast<std::uint16_t>(file.ReadInt16());
    const std::uint64_t codes = std::min<std::uint64_t>(colorCount, file.BytesLeft() / 2);
    for (std::uint64_t i = 0; i < codes; ++i) {
        const auto code = static_cast<std::uint16_t>(file.ReadInt16());
        // Codes count from 1, so code 1 is thread 0. Code 0 or one past the table stores -1, which
        // keeps the later entries on their own blocks.
        table.blockColors.push_back(code >= 1 && code <= kJanomeThreadCount ? code - 1 : -1);
    }
    CQZ_StitchBlockBuilder blocks(*reader.pattern, ColorOfBlockEntry);
    // Set by a move escape or a dropped record, and good for one record: 80 02 05 03 04 04 gives
    // two moves, by (5, 3) and by (4, 4).
    bool moveNext = false;
    if (file.Seek(kSewStitchOffset)) {
        while (!AtEnd(file)) {
            std::int32_t dx = SignedByte(file.ReadByte());
            std::int32_t dy = SignedByte(file.ReadByte());
            std::int32_t kind = moveNext ? STITCH_KIND_MOVE : STITCH_KIND_STITCH;
            moveNext = false;
            // The byte 0x80 reads as -128 and opens an escape, whose displacement is in the two
            // bytes after the code.
            if (dx == -128 && dy == 0x01) {
                dx = SignedByte(file.ReadByte());
                dy = SignedByte(file.ReadByte());
                kind = STITCH_KIND_COLOR_CHANGE;
                blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
            } else if (dx == -128 && (dy == 0x02 || dy == 0x04)) {
                moveNext = true;
                dx = SignedByte(file.ReadByte());
                dy = SignedByte(file.ReadByte());
                kind = STITCH_KIND_MOVE;
            } else if (dx == -128 && dy == 0x10) {
                break;
            }
            // The test follows the escapes, so it covers their displacements too; a colour change
            // dropped here has already ended its block. A value of -128 passes.
            if (dx == 127 || dx == -127 || dy == 127 || dy == -127) {
                moveNext = true;
                continue;
            }
            blocks.Append(dx, dy, kind);
        }
    }
    return FinishPatternRead(reader);
}
