// Singer XXX: two signed bytes a record from 0x100 up to the colour table,
// with 0x7D to 0x7F escapes; the table holds the colours themselves.
#include "importexport/embroidery/stitch_readers.h"
#include "importexport/embroidery/stitch_reading.h"

using namespace embroidery;

namespace {

constexpr std::uint32_t kXxxColorCountAt = 0x27;
constexpr std::uint32_t kXxxTableOffsetAt = 0xFC;
constexpr std::uint32_t kXxxStitchOffset = 0x100;

// Second bytes after 0x7F that add nothing to the pattern; the reader goes straight on to the next
// record.
bool IsSkippedXxxCommand(std::uint8_t b2) {
    return b2 == 0x00 || (b2 >= 0x02 && b2 <= 0x07) || b2 == 0x17 || b2 == 0x46;
}

}  // namespace

// Only a failed open gives false. A table offset that cannot be reached leaves the thread list
// without colours, and the stitches are still read.
bool ReadXxxFile(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!BeginPatternRead(reader, path)) return false;
    THREAD_TABLE& table = reader.pattern->threadTable;
    table.ClearThreads();
    CQZ_BitReader& file = reader.file;
    file.Seek(kXxxColorCountAt);
    // The count is unsigned: the cast turns a stored 0xFFFF into 65535 and not -1.
    const auto colorCount = static_cast<std::uint16_t>(file.ReadInt16());
    file.Seek(kXxxTableOffsetAt);
    const auto tableOffset = static_cast<std::uint32_t>(file.ReadInt32());
    // The colours start 6 bytes after the table offset. The first test keeps the sum from wrapping
    // round to a small, wrong position.
    if (tableOffset <= UINT32_MAX - 6 && file.Seek(tableOffset + 6)) {
        // An entry takes 4 bytes, so the count is cut to what the file can still hold.
        const std::uint64_t colors = std::min<std::uint64_t>(colorCount, file.BytesLeft() / 4);
        for (std::uint64_t i = 0; i < colors; ++i) {
            file.ReadByte();
            const std::uint32_t red = file.ReadByte();
            const std::uint32_t green = file.ReadByte();
            const std::uint32_t blue = file.ReadByte();
            // Red goes in the lowest byte: 0x10, 0x20, 0x30 gives 0x302010.
            table.threads.emplace_back(red + green * 256 + blue * 65536, nullptr, 0);
        }
    }
    CQZ_StitchBlockBuilder blocks(*reader.pattern, ColorOfThread);
    bool moveNext = false;
    if (file.Seek(kXxxStitchOffset)) {
        // The colour table ends the stitch data, so its bytes are not decoded as stitches.
        while (!AtEnd(file) && file.Position() < tableOffset) {
            const std::int32_t kind = moveNext ? STITCH_KIND_MOVE : STITCH_KIND_STITCH;
            moveNext = false;
            const std::uint8_t b1 = file.ReadByte();
            const std::uint8_t b2 = file.ReadByte();
            if (b1 == 0x7D || b1 == 0x7E) {
                const std::uint8_t b3 = file.ReadByte();
                // Low byte first: 0xF6 then 0xFF is 65526, which the cast turns into -10.
                const auto dx = static_cast<std::int16_t>(b3 * 256 + b2);
                const std::int16_t dy = file.ReadInt16();
                blocks.Append(dx, dy, STITCH_KIND_MOVE);
            } else if (b1 == 0x7F && b2 == 0x01) {
                const std::int32_t dx = SignedByte(file.ReadByte());
                const std::int32_t dy = SignedByte(file.ReadByte());
                blocks.EndBlock(STITCH_KIND_MOVE);
                blocks.Append(dx, dy, STITCH_KIND_MOVE);
            } else if (b1 == 0x7F && IsSkippedXxxCommand(b2)) {
                continue;
            } else if (b1 == 0x7F) {
                blocks.EndBlock(STITCH_KIND_COLOR_CHANGE);
                blocks.Append(0, 0, STITCH_KIND_COLOR_CHANGE);
                // The first plain record after a colour change is a move to the new start, not a
                // stitch.
                moveNext = true;
            } else {
                blocks.Append(SignedByte(b1), SignedByte(b2), kind);
            }
        }
    }
    return FinishPatternRead(reader);
}
