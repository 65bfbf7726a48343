// Melco EXP: two signed bytes a stitch, with 0x80 escapes for colour changes
// and moves; no header and no colours.
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"

using namespace embroidery;

bool ReadExpFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    reader.pattern->threadTable.ClearThreads();
    CQZ_StitchBlockBuilder blocks(*reader.pattern, NoColor);
    CQZ_BitReader& file = reader.file;
    while (!AtEnd(file)) {
        const std::uint8_t b1 = file.ReadByte();
        const std::uint8_t b2 = file.ReadByte();
        if (b1 != 0x80) {
            blocks.Append(SignedByte(b1), SignedByte(b2), STITCH_KIND_STITCH);
        } else if ((b2 & 1) != 0) {
            const std::int32_t dx = SignedByte(file.ReadByte());
            const std::int32_t dy = SignedByte(file.ReadByte());
            blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
            blocks.Append(dx, dy, STITCH_KIND_COLOR_CHANGE);
        } else if (b2 == 0x02 || b2 == 0x04 || b2 == 0x06) {
            const std::int32_t dx = SignedByte(file.ReadByte());
            const std::uint8_t second = file.ReadByte();
            // A move whose second byte is 0x02 is kept as a stitch within the block,
            // as files written that way expect.
            if (second == 0x02) {
                blocks.Append(dx, SignedByte(second), STITCH_KIND_STITCH);
            } else {
                blocks.EndBlock(STITCH_KIND_MOVE);
                blocks.Append(dx, SignedByte(second), STITCH_KIND_MOVE);
            }
        } else if (b2 == 0x80) {
            file.ReadByte();
            file.ReadByte();
            blocks.EndBlock(STITCH_KIND_MOVE);
            blocks.Append(0, 0, STITCH_KIND_MOVE);
        } else {
            blocks.Append(-128, SignedByte(b2), STITCH_KIND_STITCH);
        }
    }
    return FinishPatternRead(reader);
}
