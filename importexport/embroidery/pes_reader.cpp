/*
 * Reads a Brother file in two steps: ReadPesFile finds the PEC section and decodes it into colour
 * blocks of records with absolute positions, then EmitPecPaths plays those blocks to the reader's
 * callbacks. A #PES file gives the section's offset in its header; in a #PEC file the section
 * follows the version. The reads share one file position, so their order must match the layout of
 * the file. Without a decoded section nothing is emitted, yet the read still succeeds.
 */
#include "importexport/embroidery/pes_reader.h"

#include <algorithm>

#include "foundation/text/log_file.h"
#include "importexport/embroidery/thread_tables.h"

namespace {

constexpr int kObjectSearchTries = 500;
// This place and the next count from the L of "LA:", not from the start of the file. The colour
// indexes follow the count byte, from 49 on.
constexpr std::uint32_t kPecColorCountAt = 48;
constexpr std::uint32_t kPecStitchesAt = 532;

// The search for the object section: FF FF, within 500 tries of one or two bytes.
bool FindPesObjects(CQZ_BitReader& file) {
    for (int tries = 0; tries < kObjectSearchTries; ++tries) {
        // The second byte is read only after an FF. On a mismatch it is not FF itself, so no pair
        // is stepped over: FF 01 FF FF is found on the second try.
        if (file.ReadByte() == 0xFF && file.ReadByte() == 0xFF) return true;
    }
    return false;
}

// Bytes 0x00 to 0x3F give 0 to 63 and 0x40 to 0x7F give -64 to -1; the callers have ruled out bit
// 7.
std::int32_t SevenBitValue(std::uint8_t byte) {
    return byte < 0x40 ? byte : byte - 128;
}

// A 12-bit value from a byte with bit 7 set and the next one; its flags set
// the record's kind (a jump wins over a trim).
std::int32_t TwelveBitValue(std::uint8_t high, std::uint8_t low, std::int32_t& kind) {
    // The low four bits of high lead the value: 0x87 0xFF gives 2047, and 0x88 0x00 gives 2048 -
    // 4096 = -2048. With neither flag set kind is left alone, so a kind set by x survives a plain
    // y.
    std::int32_t value = ((high & 0x0F) << 8) + low;
    if (value >= 0x800) value -= 4096;
    if ((high & 0x10) != 0)
        kind = PEC_KIND_JUMP;
    else if ((high & 0x20) != 0)
        kind = PEC_KIND_TRIM;
    return value;
}

}  // namespace

bool CQZ_FileBrotherPes_StitchGroup::Read(PES_READER& reader) {
    CQZ_BitReader& file = reader.file;
    for (std::uint16_t& value : head) value = static_cast<std::uint16_t>(file.ReadInt16());
    for (double& value : transform) value = file.ReadFloat();
    file.ReadInt16();
    for (std::uint16_t& value : tail) value = static_cast<std::uint16_t>(file.ReadInt16());
    file.ReadInt32();
    file.ReadInt32();
    count = file.ReadInt16();
    return file.ReadInt32() == 0xFFFF;
}

bool CQZ_FileBrotherPes_CEmbOne::Read(PES_READER& reader) {
    for (std::uint16_t& value : values) value = static_cast<std::uint16_t>(reader.file.ReadInt16());
    // The group's result is dropped: the stitches are reached through pecOffset, not from where
    // this object ends.
    group.Read(reader);
    return true;
}

bool CQZ_FileBrotherPes_PecCodeBlock::Read(PES_READER& reader) {
    CQZ_BitReader& file = reader.file;
    const std::uint32_t start = file.Position();
    const std::uint8_t l = file.ReadByte(), a = file.ReadByte(), colon = file.ReadByte();
    // colorBlocks is still null at this point, which EmitPecPaths takes as nothing to draw.
    if (l != 'L' || a != 'A' || colon != ':') return false;
    file.Seek(start + kPecColorCountAt);
    const std::uint8_t count = file.ReadByte();
    for (int i = 0; i < std::max<int>(count, 1); ++i) colorIndexes.push_back(file.ReadByte());
    colorBlocks = std::make_unique<std::vector<STITCH_BLOCK>>();
    if (!file.Seek(start + kPecStitchesAt)) return true;
    std::vector<std::uint32_t> palette;
    FillPecPalette(palette);
    // Every byte must be there: data that ends before FF 00 ends the loop,
    // keeping the records already decoded.
    auto take = [&file](std::uint8_t& byte) {
        if (file.Position() >= file.ValidBytes()) return false;
        byte = file.ReadByte();
        return true;
    };
    // Points into colorBlocks, which may move its elements when it grows. A block is added only
    // while this is null, so no stale pointer is used.
    STITCH_BLOCK* current = nullptr;
    std::int32_t x = 0, y = 0;
    size_t blockCounter = 0;
    std::uint8_t b1, b2;
    while (take(b1) && take(b2)) {
        // This code and the colour change below have bit 7 set, so they must be tested before the
        // record is decoded: FF 00 would otherwise read as a jump of -256 in x.
        if (b1 == 0xFF && b2 == 0x00) break;
        if (b1 == 0xFE && b2 == 0xB0) {
            file.ReadByte();
            // A second colour change in a row finds no open block, so it adds none and uses up no
            // colour index.
            if (current != nullptr) current->records.push_back({0, 0, 0, 0, PEC_KIND_COLOR_CHANGE});
            current = nullptr;
            continue;
        }
        std::int32_t kind = PEC_KIND_STITCH;
        std::int32_t dx, dy;
        std::uint8_t yFirst = b2;
        // b2 is either the low byte of a long x or the first byte of y, so a record takes two to
        // four bytes: 05 7E is a stitch by (5, -2), and 90 0A 03 a jump by (10, 3).
        if ((b1 & 0x80) != 0) {
            dx = TwelveBitValue(b1, b2, kind);
            if (!take(yFirst)) break;
        } else {
            dx = SevenBitValue(b1);
        }
        if ((yFirst & 0x80) != 0) {
            std::uint8_t low;
            if (!take(low)) break;
            dy = TwelveBitValue(yFirst, low, kind);
        } else {
            dy = SevenBitValue(yFirst);
        }
        if (current == nullptr) {
            const std::uint8_t index = blockCounter < colorIndexes.size() ? colorIndexes[blockCounter] : 0;
            STITCH_BLOCK block;
            block.color = ColorFromColorRef(index < palette.size() ? palette[index] : 0);
            colorBlocks->push_back(std::move(block));
            current = &colorBlocks->back();
            ++blockCounter;
        }
        current->records.push_back({x, y, x + dx, y + dy, kind});
        x += dx;
        y += dy;
    }
    if (current != nullptr) current->records.push_back({0, 0, 0, 0, PEC_KIND_END});
    return true;
}

void EmitPecPaths(PES_READER& reader) {
    if (!reader.pecCodeBlock || !reader.pecCodeBlock->colorBlocks) return;
    for (const STITCH_BLOCK& block : *reader.pecCodeBlock->colorBlocks) {
        if (block.records.size() < 2) continue;
        reader.BeginShape(reader.user);
        CQZ_Color color = block.color;
        reader.SetColor(color.ToColorRef(), reader.user);
        const STITCH_RECORD& first = block.records.front();
        reader.MoveTo(first.x0 * kEmbroideryUnitToInch, first.y0 * kEmbroideryUnitToInch, reader.user);
        for (size_t i = 1; i < block.records.size(); ++i) {
            const STITCH_RECORD& r = block.records[i];
            TraceDebugMessage("STITCH: %d\n", r.kind);
            const double px = r.x1 * kEmbroideryUnitToInch, py = r.y1 * kEmbroideryUnitToInch;
            if (r.kind == PEC_KIND_STITCH)
                reader.LineTo(px, py, reader.user);
            else
                reader.MoveTo(px, py, reader.user);
        }
        reader.EndShape(reader.user);
    }
}

bool ReadPesFile(PES_READER& reader, const CQZ_FilePath& path) {
    if (!OpenEmbroideryFile(reader.file, path, reader.status)) return false;
    CQZ_BitReader& file = reader.file;
    // Braced initializers are evaluated from left to right, so the four reads fill the array in
    // file order.
    const std::uint8_t magic[4] = {file.ReadByte(), file.ReadByte(), file.ReadByte(), file.ReadByte()};
    if (magic[0] != '#' || magic[1] != 'P' || magic[2] != 'E' || (magic[3] != 'C' && magic[3] != 'S'))
        return false;
    reader.version.clear();
    for (int i = 0; i < 4; ++i) reader.version.push_back(static_cast<char>(file.ReadByte()));
    if (magic[3] == 'S') {
        reader.pecOffset = static_cast<std::uint32_t>(file.ReadInt32());
        for (int i = 0; i < 3; ++i) file.ReadInt16();
        if (file.ReadInt32() != 0xFFFF && !FindPesObjects(file)) return false;
        CQZ_String name;
        file.ReadString(name);
        if (name.view() == u"CEmbOne") {
            reader.embOne = std::make_unique<CQZ_FileBrotherPes_CEmbOne>();
            reader.embOne->Read(reader);
        }
        file.ReadString(name);
        if (name.view() == u"CSewSeg") {
            // This class inherits a Read that consumes nothing, so the object only records that
            // the name was found.
            reader.sewSeg = std::make_unique<CQZ_FileBrotherPes_CSewSeg>();
            reader.sewSeg->Read(reader);
        }
    } else {
        reader.pecOffset = file.Position();
    }
    if (file.Seek(reader.pecOffset)) {
        reader.pecCodeBlock = std::make_unique<CQZ_FileBrotherPes_PecCodeBlock>();
        reader.pecCodeBlock->Read(reader);
    }
    file.CloseFile();
    EmitPecPaths(reader);
    return true;
}
