/*
 * Walks an MTC container from front to back in one pass and reports what it meets through the
 * callbacks of MTC_FILE_READER. The header comes first: it sets the version, which decides the
 * layout of everything after it, and leaves the reader at the first design. Designs, objects and
 * paths are then read by nested functions that share one reader position, so each must consume
 * exactly its own bytes or the next one starts out of step. Designs other than the wanted one are
 * parsed in full for that reason, with their callbacks held back. A false result travels straight
 * up and ends as the damaged status.
 */
#include "importexport/importers/mtc_file.h"

#include <string_view>
#include <vector>

#include "importexport/importers/design_file_bytes.h"
#include "platform/files/file_system.h"

namespace {

using Reader = CQZ_BitReaderLittleEndian;

constexpr std::uint32_t kMtcFixedNameUnits = 32;
// The smallest embedded file (a short text of no units and its size), object
// (form 3 without paths) and path (its point count).
constexpr std::uint64_t kMtcMinEmbeddedBytes = 8;
// A lower bound for refusing impossible counts before a loop starts. Raising it above the true
// smallest size would refuse good files, while a low value merely lets the loop begin.
constexpr std::uint64_t kMtcMinObjectBytes = 8;
// Version 0 paths have no fields before the point count, so a path without points is these four
// bytes.
constexpr std::uint64_t kMtcMinPathBytes = 4;

// The low three bits give the kind and the top bit closes the outline: 0x81 is a line that closes,
// and 0x83 masked with 0x07 is 3, a curve point.
enum : std::uint8_t {
    MTC_POINT_START = 0,
    MTC_POINT_LINE = 1,
    MTC_POINT_CURVE = 3,
    MTC_POINT_KIND_MASK = 0x07,
    MTC_POINT_CLOSE = 0x80,
};

// Tests a count from the file before anything is allocated or looped over. The product is 64 bits
// wide, so even 4294967295 items of 9 bytes do not wrap round to a small number.
bool Fits(const Reader& r, std::uint64_t count, std::uint64_t itemBytes) {
    return count * itemBytes <= r.BytesLeft();
}

// A skip beyond the data stops at its end. Comparing with the bytes left, not with a sum, keeps
// position plus count from overflowing.
void SkipBytes(Reader& r, std::uint32_t count) {
    if (count > r.BytesLeft())
        r.Seek(r.ValidBytes());
    else
        r.Seek(r.Position() + count);
}

// Callers pass small constants, 33 at the most, so the product cannot wrap.
void SkipInts(Reader& r, std::uint32_t count) {
    SkipBytes(r, count * 4);
}

// Units that do not fit give an empty text and move the reader to the end, so an empty result may
// mean a zero length or a cut-off text.
std::u16string ReadUnits(Reader& r, std::uint32_t count) {
    std::u16string text;
    if (!Fits(r, count, 2)) {
        r.Seek(r.ValidBytes());
        return text;
    }
    text.reserve(count);
    for (std::uint32_t i = 0; i < count; ++i)
        text.push_back(static_cast<char16_t>(static_cast<std::uint16_t>(r.ReadInt16())));
    return text;
}

// Three marker bytes, a length byte (255: a 16-bit length follows when
// `longForm`), then UTF-16 units.
std::u16string ReadMtcText(Reader& r, bool longForm) {
    SkipBytes(r, 3);
    std::uint32_t length = r.ReadByte();
    // Without the long form 255 is an ordinary length, 255 units or 510 bytes.
    if (longForm && length == 255) length = static_cast<std::uint16_t>(r.ReadInt16());
    return ReadUnits(r, length);
}

void SkipFixedName(Reader& r) {
    SkipBytes(r, kMtcFixedNameUnits * 2);
}

// "name" with every folder part dropped, "", "." and ".." refused.
bool WriteExtractedFile(const MTC_FILE_READER& file, std::u16string_view name,
                        const std::uint8_t* bytes, std::uint32_t size) {
    if (file.extractFolder.empty() || size == 0) return false;
    const std::u16string base = MtcEmbeddedBaseName(name);
    if (base.empty()) return false;
    CQZ_FilePath target;
    target.SetPathUtf8(platform::JoinPath(file.extractFolder, NarrowFromWide(base)));
    return target.WriteData(bytes, size, true);
}

// An embedded file: a short text name, its size and its bytes.
bool ReadEmbeddedFile(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    const std::u16string name = ReadMtcText(r, false);
    const auto size = static_cast<std::uint32_t>(r.ReadInt32());
    // Must come before the sum start + size below, which it keeps within the data.
    if (size > r.BytesLeft()) return false;
    const std::uint32_t start = r.Position();
    if (!file.extractFolder.empty() && size > 0) {
        std::uint32_t got = 0;
        std::unique_ptr<std::uint8_t[]> bytes = r.ReadBytes(size, got, false);
        if (bytes && got == size) WriteExtractedFile(file, name, bytes.get(), size);
    }
    // Sets the position whether the bytes were read, written or passed over, so a run without a
    // folder reaches the same place as one with a folder. A failed write does not stop the walk.
    r.Seek(start + size);
    return true;
}

bool ReadEmbeddedFiles(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    r.ReadInt32();
    const auto count = static_cast<std::uint32_t>(r.ReadInt32());
    if (!Fits(r, count, kMtcMinEmbeddedBytes)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ReadEmbeddedFile(file)) return false;
    }
    return true;
}

// An index beyond the container's designs matches nothing: the walk still succeeds but reports no
// outlines.
bool Selected(const MTC_FILE_READER& file) {
    return file.designIndex == file.wantedDesign;
}

// Two statements fix the order x, then y; as arguments of one call the reads could happen in
// either order.
void ReadPoint(Reader& r, double& x, double& y) {
    x = r.ReadFloat();
    y = r.ReadFloat();
}

// The layout is a prefix that depends on the version, the point count, all type bytes, all points,
// then a texture block from version 4 and a dash block from version 6. Version 0 has no prefix and
// keeps an empty name and colour 0.
bool ReadMtcPath(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    const bool selected = Selected(file);
    std::u16string name;
    std::uint32_t colour = 0;
    if (file.version == 1) {
        colour = static_cast<std::uint32_t>(r.ReadInt32());
        SkipInts(r, 2);
    } else if (file.version == 2) {
        colour = static_cast<std::uint32_t>(r.ReadInt32());
        SkipInts(r, 3);
    } else if (file.version >= 3) {
        name = ReadMtcText(r, false);
        SkipInts(r, 3);
        colour = static_cast<std::uint32_t>(r.ReadInt32());
        SkipInts(r, 1);
    }
    const auto count = static_cast<std::uint32_t>(r.ReadInt32());
    // A type byte and eight bytes of point for each point.
    if (!Fits(r, count, 9)) return false;
    std::vector<std::uint8_t> types(count);
    for (std::uint8_t& type : types) type = r.ReadByte();
    // Reported ahead of the points, because the receiver creates the shape here that the points
    // and the fill go into.
    if (selected) {
        if (file.OnBeginNamedPath) file.OnBeginNamedPath(name, file.user);
        if (file.OnPathFill) file.OnPathFill(0, colour, file.user);
    }
    bool closed = false;
    std::uint32_t left = count;
    // t counts type bytes and left counts unread points; t + left equals count until a cut-short
    // curve sets left to 0. Types 0, 1, 3, 3, 0x83 give a move, a line and, at t = 2 with left =
    // 3, one closing curve.
    for (std::uint32_t t = 0; t < count && left > 0;) {
        const std::uint8_t type = types[t];
        double x = 0.0, y = 0.0;
        switch (type & MTC_POINT_KIND_MASK) {
        case MTC_POINT_START:
            ReadPoint(r, x, y);
            if (selected && file.OnMoveTo) file.OnMoveTo(x, y, file.user);
            closed = false;
            left -= 1;
            t += 1;
            break;
        case MTC_POINT_LINE:
            ReadPoint(r, x, y);
            if (selected && file.OnLineTo) file.OnLineTo(x, y, file.user);
            left -= 1;
            t += 1;
            if (type & MTC_POINT_CLOSE) {
                if (selected && file.OnPathEnd) file.OnPathEnd(true, file.user);
                closed = true;
            }
            break;
        case MTC_POINT_CURVE: {
            // Also keeps types[t + 2] below within the vector.
            if (left < 3) {
                // A curve cut short: its points are passed over.
                SkipBytes(r, left * 8);
                left = 0;
                break;
            }
            double v[6];
            for (int i = 0; i < 3; ++i) ReadPoint(r, v[2 * i], v[2 * i + 1]);
            if (selected && file.OnCurveTo)
                file.OnCurveTo(v[0], v[1], v[2], v[3], v[4], v[5], file.user);
            // A curve takes three type bytes, one for each point. The first decides the kind, and
            // the close flag is taken from the third.
            if (types[t + 2] & MTC_POINT_CLOSE) {
                if (selected && file.OnPathEnd) file.OnPathEnd(true, file.user);
                closed = true;
            }
            left -= 3;
            t += 3;
            break;
        }
        default:
            // Not a point kind of the format: its point is passed over so
            // that the rest stays in step.
            ReadPoint(r, x, y);
            left -= 1;
            t += 1;
            break;
        }
    }
    // Also reached for a path without points, so the receiver has to accept an end with nothing
    // begun.
    if (!closed && selected && file.OnPathEnd) file.OnPathEnd(false, file.user);

    if (file.version >= 4) {
        MTC_TEXTURE texture;
        texture.rotation = r.ReadFloat();
        texture.scale = r.ReadFloat();
        r.ReadInt32();
        // The stored name merely tells whether a picture follows; the file written gets a numbered
        // name instead.
        const std::u16string pattern = ReadMtcText(r, false);
        if (!pattern.empty()) {
            r.ReadInt32();
            const double offsetX = r.ReadFloat();
            const double offsetY = r.ReadFloat();
            const auto size = static_cast<std::uint32_t>(r.ReadInt32());
            if (size > r.BytesLeft()) return false;
            const std::uint32_t start = r.Position();
            if (size > 0 && !file.extractFolder.empty()) {
                const std::string number = std::to_string(file.textureCounter);
                const std::u16string fileName =
                    u"texture" + std::u16string(number.begin(), number.end()) + u".png";
                std::uint32_t got = 0;
                std::unique_ptr<std::uint8_t[]> bytes = r.ReadBytes(size, got, false);
                if (bytes && got == size &&
                    WriteExtractedFile(file, fileName, bytes.get(), size)) {
                    // Counts written pictures of all designs, wanted or not. If design 0 holds
                    // two, the first one of design 1 becomes texture3.png.
                    ++file.textureCounter;
                    texture.picture.SetPathUtf8(
                        platform::JoinPath(file.extractFolder, NarrowFromWide(fileName)));
                    // The receiver gets offsets with the scale already applied: an offset of 2 at
                    // scale 0.5 is passed on as 1.
                    texture.offsetX = offsetX * texture.scale;
                    texture.offsetY = offsetY * texture.scale;
                    if (selected && file.OnTexture) file.OnTexture(texture, file.user);
                }
            }
            r.Seek(start + size);
        } else {
            // The same 16 bytes as the integer, two offsets and size of the other branch, here
            // without picture bytes after them.
            SkipInts(r, 4);
        }
    }
    if (file.version >= 6) {
        SkipInts(r, 5);
        const auto dashes = static_cast<std::uint32_t>(r.ReadInt32());
        // Keeps the loop inside the fixed array. With a count of 0 or above 49 no lengths are read
        // and no pattern is reported.
        if (dashes >= 1 && dashes <= kMtcMaxDashLengths) {
            double lengths[kMtcMaxDashLengths];
            for (std::uint32_t i = 0; i < dashes; ++i) lengths[i] = r.ReadFloat();
            if (selected && file.OnDashPattern) file.OnDashPattern(lengths, dashes, file.user);
        }
    }
    return true;
}

bool ReadMtcPaths(MTC_FILE_READER& file, std::uint32_t count) {
    if (!Fits(file.reader, count, kMtcMinPathBytes)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ReadMtcPath(file)) return false;
    }
    return true;
}

void CallObject(MTC_FILE_READER& file, void (*call)(void*)) {
    if (call && Selected(file)) call(file.user);
}

// Objects of form 1 and 2 place themselves: x, y, width, height. Only the
// wanted design's objects are placed: another design's placement would act
// on the last shape of the wanted one.
bool ReadMtcObject(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    if (file.version == 1 || file.version == 2) {
        SkipBytes(r, 2);
        const double x = r.ReadFloat(), y = r.ReadFloat();
        const double width = r.ReadFloat(), height = r.ReadFloat();
        CallObject(file, file.OnObjectStart);
        double rotation = 0.0;
        if (file.version == 1) {
            // These 40 bytes are the ten floats that version 2 reads one by one below to pick out
            // the ninth, its rotation.
            SkipBytes(r, 40);
            if (!ReadMtcPaths(file, static_cast<std::uint32_t>(r.ReadInt32()))) return false;
        } else {
            for (int i = 0; i < 10; ++i) {
                const double value = r.ReadFloat();
                if (i == 8) rotation = value;
            }
            r.ReadInt32();
            // Version 2 holds exactly one path for an object, so no path count is read.
            if (!ReadMtcPaths(file, 1)) return false;
            if (file.OnObjectRotation && Selected(file)) file.OnObjectRotation(rotation, file.user);
        }
        // Placement is read before the paths but reported after them, since the receiver applies
        // it to its current shape, which the path callbacks create.
        if (file.OnObjectPosition && Selected(file)) file.OnObjectPosition(x, y, file.user);
        if (file.OnObjectSize && Selected(file)) file.OnObjectSize(width, height, file.user);
        CallObject(file, file.OnObjectFinish);
        return true;
    }
    SkipInts(r, 2);
    ReadMtcText(r, false);
    r.ReadInt32();
    return ReadMtcPaths(file, static_cast<std::uint32_t>(r.ReadInt32()));
}

bool ReadMtcDesign(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    // Versions 1 to 3 begin a design directly with the object count.
    if (file.version == 0 || file.version >= 4) {
        r.ReadInt32();
        ReadMtcText(r, false);
        r.ReadInt32();
    }
    const auto count = static_cast<std::uint32_t>(r.ReadInt32());
    if (!Fits(r, count, kMtcMinObjectBytes)) return false;
    for (std::uint32_t i = 0; i < count; ++i) {
        if (!ReadMtcObject(file)) return false;
    }
    return true;
}

std::int32_t DesignCountOf(Reader& r) {
    const auto count = static_cast<std::uint32_t>(r.ReadInt32());
    // Read as unsigned, a negative count is refused as well: -1 becomes 4294967295, above 100, and
    // gives 0. The status stays OK, so such a container counts as empty, not damaged.
    return count > static_cast<std::uint32_t>(kMtcMaxDesigns) ? 0 : static_cast<std::int32_t>(count);
}

}  // namespace

std::u16string MtcEmbeddedBaseName(std::u16string_view name) {
    // Both kinds of slash separate folders, so "a\b/c.png" gives "c.png" and "dir/" gives an empty
    // name.
    const std::size_t slash = name.find_last_of(u"/\\");
    std::u16string base(slash == std::u16string_view::npos ? name : name.substr(slash + 1));
    if (base == u"." || base == u"..") return {};
    for (const char16_t c : base) {
        // A zero unit would end the name early wherever it is handled as a C string.
        if (c == 0) return {};
    }
    return base;
}

// Every branch that returns a count has consumed the whole header, leaving the reader at the first
// design. Versions up to 3 store no design count and hold one design.
std::int32_t ReadMtcHeader(MTC_FILE_READER& file) {
    Reader& r = file.reader;
    if (r.ReadByte() != 'M' || r.ReadByte() != 'T' || r.ReadByte() != 'C') return 0;
    file.version = r.ReadByte();
    const std::int32_t v = file.version;
    if (v <= 2) {
        SkipInts(r, 8);
        ReadMtcText(r, true);
        SkipInts(r, 7);
        SkipFixedName(r);
        return 1;
    }
    if (v == 3) {
        SkipInts(r, 10);
        ReadMtcText(r, true);
        SkipInts(r, 7);
        SkipFixedName(r);
        SkipInts(r, 2);
        return 1;
    }
    if (v == 4) {
        SkipBytes(r, 44);
        ReadMtcText(r, true);
        SkipInts(r, 7);
        SkipFixedName(r);
        SkipInts(r, 2);
        return DesignCountOf(r);
    }
    if (v == 5) {
        SkipBytes(r, 144);
        SkipFixedName(r);
        SkipInts(r, 2);
        return DesignCountOf(r);
    }
    if (v == 6) {
        SkipBytes(r, 112);
        r.ReadInt32();
    } else {
        SkipBytes(r, 15);
        // Unlike ReadMtcText, this text has no marker bytes before its length byte.
        ReadUnits(r, r.ReadByte());
        SkipInts(r, 16 + 17);
    }
    ReadMtcText(r, true);
    SkipInts(r, 7);
    SkipFixedName(r);
    if (!ReadEmbeddedFiles(file)) {
        // The status is what tells a damaged header from a container without designs, as both
        // return 0.
        file.status = MTC_STATUS_DAMAGED;
        return 0;
    }
    SkipInts(r, 2);
    return DesignCountOf(r);
}

bool ReadMtcData(MTC_FILE_READER& file, std::int32_t designIndex) {
    // Status and picture number start afresh for each read; the callbacks and the folder stay as
    // the caller set them.
    file.status = MTC_STATUS_OK;
    file.textureCounter = 1;
    file.wantedDesign = designIndex;
    const std::int32_t designs = ReadMtcHeader(file);
    if (file.status != MTC_STATUS_OK) return false;
    // The walk goes on past the wanted design, so damage in a later one still makes the whole read
    // fail.
    for (std::int32_t i = 0; i < designs; ++i) {
        file.designIndex = i;
        if (!ReadMtcDesign(file)) {
            file.status = MTC_STATUS_DAMAGED;
            return false;
        }
    }
    return true;
}

bool ReadMtcFile(MTC_FILE_READER& file, const CQZ_FilePath& path, std::int32_t designIndex) {
    std::vector<std::uint8_t> bytes;
    // The reader borrows the bytes, so the vector has to outlive its use and the reader is closed
    // before returning.
    if (!ReadDesignFileBytes(path, bytes) ||
        !file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                BIT_READER_BORROWED)) {
        file.status = MTC_STATUS_UNREADABLE;
        return false;
    }
    const bool read = ReadMtcData(file, designIndex);
    file.reader.CloseFile();
    return read;
}
