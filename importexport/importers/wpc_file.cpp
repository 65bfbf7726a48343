/*
 * Decodes a WPC archive in one forward pass, turning each object into a tree node and reporting
 * its drawing through the callbacks set on the reader struct. ReadWpcFile loads the bytes,
 * ReadWpcData takes the leading fields, and ReadWpcDocument reads the document and loops over
 * ReadWpcObject, which finds an object's class, files the object in the tree and calls its Read.
 * Pictures call ReadWpcObject again for their children. Fields have no markers, so every read and
 * skip must match the layout of the object's schema exactly, or everything after it is misread.
 * The class map, object count, schemas, depth and status are shared through WPC_FILE_READER.
 */
#include "importexport/importers/wpc_file.h"

#include <cstring>
#include <string>
#include <string_view>

#include "foundation/files/file_path.h"
#include "importexport/importers/design_file_bytes.h"
#include "model/kinds/picture_codec.h"
#include "platform/text/utf.h"

namespace {

// The values double as indexes into the reader's schemas array, which has eight slots, and 0 is
// kept free to mean an unknown class.
enum : int {
    WPC_PICTURE = 1,
    WPC_PATH = 2,
    WPC_CIRCLE = 3,
    WPC_ELLIPSE = 4,
    WPC_BITMAP = 5,
    WPC_DRILL_POINT = 6,
    WPC_TEXT_LINE = 7,
};

constexpr std::uint16_t kWpcNewClassTag = 0xFFFF;
constexpr int kWpcPictureFill = 5;
// The smallest archived object: its tag.
constexpr std::uint64_t kWpcMinObjectBytes = 2;
// A document entry: d, i, s8, s8, d.
constexpr std::uint64_t kWpcMinEntryBytes = 22;
// A text item without its face name and strings.
constexpr std::uint64_t kWpcMinTextItemBytes = 400;

using Reader = CQZ_BitReaderLittleEndian;

// Each skipped integer takes four bytes, so a wrong count here shifts every later field of the
// archive.
void SkipInts(Reader& r, int count) {
    for (int i = 0; i < count; ++i) r.ReadInt32();
}

void SkipBytes(Reader& r, int count) {
    for (int i = 0; i < count; ++i) r.ReadByte();
}

// Reads a one-byte length and then that many bytes. If the data ends first, the shorter string is
// returned with no error, so a caller notices the cut only at a later size check.
std::u16string ReadS8(Reader& r) {
    const std::uint8_t length = r.ReadByte();
    std::string bytes;
    for (std::uint32_t i = 0; i < length && r.BytesLeft() > 0; ++i)
        bytes.push_back(static_cast<char>(r.ReadByte()));
    return platform::AnsiToUtf16(bytes);
}

std::u16string ReadS16(Reader& r) {
    // The cast back to unsigned keeps long lengths positive: 40000 arrives from ReadInt16 as
    // -25536 and becomes 40000 again.
    const auto length = static_cast<std::uint16_t>(r.ReadInt16());
    std::string bytes;
    for (std::uint32_t i = 0; i < length && r.BytesLeft() > 0; ++i)
        bytes.push_back(static_cast<char>(r.ReadByte()));
    return platform::AnsiToUtf16(bytes);
}

// Whether `count` items of at least `itemBytes` each can be in what is left.
bool CountFits(const Reader& r, std::uint64_t count, std::uint64_t itemBytes) {
    // Counts come straight from the archive, so they are tested here before they size a vector or
    // drive a loop. Three fill stops of 16 bytes, for example, need 48 bytes still unread.
    return count * itemBytes <= r.BytesLeft();
}

// The position in the table gives the kind, so the names must stay in the order of the enum: EPath
// is at index 1 and returns 2, which is WPC_PATH. A new class also needs a larger loop bound here,
// a case in MakeWpcObject and a slot in the schemas array.
int KindOfClassName(std::u16string_view name) {
    static constexpr std::u16string_view kNames[] = {u"EPicture", u"EPath",   u"ECircle",
                                                     u"EEllipse", u"EBitmap", u"CPointDrille",
                                                     u"ETextLine"};
    for (int i = 0; i < 7; ++i) {
        if (name == kNames[i]) return i + 1;
    }
    return 0;
}

}  // namespace

// Common node of the object tree. It holds the header and style fields that several classes share
// and the readers for them; a derived class calls those readers from Read at the point where its
// own layout has them.
class CQZ_FileFuntimeWpc_ETagBase {
public:
    // Virtual because the document and the parent nodes delete objects through pointers to this
    // base.
    virtual ~CQZ_FileFuntimeWpc_ETagBase() = default;
    virtual int GetKind() const { return 0; }
    virtual void AddChild(std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase> child) {
        children.push_back(std::move(child));
    }
    virtual bool Read(WPC_FILE_READER&) { return false; }

    // Takes 54 bytes for schema 100 and 58 for the other three, which have an extra integer in
    // front. With a schema not listed, nothing is consumed and the bounds stay zero.
    virtual void ReadHeader(std::int32_t s, Reader& r) {
        if (s != 100 && s != 104 && s != 107 && s != 108) return;
        if (s != 100) r.ReadInt32();
        SkipInts(r, 5);
        r.ReadByte();
        bounds.x0 = r.ReadDouble();
        bounds.y0 = r.ReadDouble();
        bounds.x1 = r.ReadDouble();
        bounds.y1 = r.ReadDouble();
        r.ReadByte();
    }

    // The style of paths and text lines.
    virtual bool ReadStyle(std::int32_t s, Reader& r) {
        // The comma expression skips the trailing integers only when the fields and fill were
        // read, and then yields true. The trailing count and the leading integer depend on the
        // schema, and an unlisted schema consumes nothing yet succeeds.
        if (s == 100) return ReadStyleFields(r) && (SkipInts(r, 2), true);
        if (s == 104) return ReadStyleFields(r) && (SkipInts(r, 23), true);
        if (s == 107 || s == 108) {
            r.ReadInt32();
            return ReadStyleFields(r) && (SkipInts(r, 23), true);
        }
        return true;
    }

    std::int32_t fillFlag = 0;
    // Unsigned, so a stored count may go up to 65535.
    std::uint16_t stopCount = 0;
    std::int32_t fillKind = 0, fillValueA = 0, fillValueB = 0, fillValueC = 0;
    std::int32_t pictureWidth = 0, pictureHeight = 0, pictureBits = 0;
    std::int32_t pictureValueA = 0, pictureValueB = 0;
    CQZ_Image fillPicture;
    std::vector<WPC_FILL_STOP> stops;
    std::int32_t penA = 0, penB = 0, penC = 0;
    std::int32_t brushStyle = 0;
    std::uint32_t brushColor = 0;
    // Set by ReadWpcObject before Read is called, since it selects the layout that Read follows.
    std::int32_t schema = 0;
    WPC_BOUNDS bounds;
    // A parent owns its children, so destroying a top-level object frees its whole branch.
    std::vector<std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase>> children;

protected:
    // The nine style fields and the fill block when flagged. False when the
    // fill's counts run past the data.
    bool ReadStyleFields(Reader& r) {
        r.ReadInt32();
        penA = r.ReadInt32();
        penB = r.ReadInt32();
        r.ReadInt32();
        penC = r.ReadInt32();
        brushStyle = r.ReadInt32();
        brushColor = static_cast<std::uint32_t>(r.ReadInt32());
        r.ReadInt32();
        fillFlag = r.ReadInt32();
        // With a zero flag the archive has no fill block at this point, so reading one would eat
        // the fields that follow.
        return fillFlag == 0 || ReadWpcFill(r);
    }

    bool ReadWpcFill(Reader& r) {
        r.ReadInt32();
        fillValueA = r.ReadInt32();
        stopCount = static_cast<std::uint16_t>(r.ReadInt16());
        // A stop is one double and two integers, 8 + 4 + 4 = 16 bytes.
        if (!CountFits(r, stopCount, 16)) return false;
        stops.clear();
        for (std::uint32_t i = 0; i < stopCount; ++i) {
            WPC_FILL_STOP stop;
            stop.position = r.ReadDouble();
            stop.a = r.ReadInt32();
            stop.b = r.ReadInt32();
            stops.push_back(stop);
        }
        fillValueB = r.ReadInt32();
        fillKind = r.ReadInt32();
        fillValueC = r.ReadInt32();
        // Other fill kinds end after these three integers. A picture fill goes on with nine more
        // integers, which give its size and depth among other things, and then the pixel rows.
        if (fillKind != kWpcPictureFill) return true;
        SkipInts(r, 3);
        pictureWidth = r.ReadInt32();
        pictureHeight = r.ReadInt32();
        pictureBits = r.ReadInt32();
        r.ReadInt32();
        pictureValueA = r.ReadInt32();
        pictureValueB = r.ReadInt32();
        return ReadFillRows(r);
    }

    // Rows of a 16-bit length and length / 3 pixels of blue, green, red.
    // Each row fills its own row of the picture; pixels past the width are
    // read and dropped. Only 24-bit pictures within the pixel cap are kept,
    // but the rows are read whatever the depth, to stay in step.
    bool ReadFillRows(Reader& r) {
        fillPicture = CQZ_Image{};
        const auto width = static_cast<std::uint32_t>(pictureWidth);
        const auto height = static_cast<std::uint32_t>(pictureHeight);
        // Each row has at least its two-byte length, so this bounds the row loop by the data even
        // when the width is zero or the picture is not kept.
        if (!CountFits(r, height, 2)) return false;
        // Widened before multiplying, because two 32-bit factors can exceed 32 bits; the cap test
        // below needs the true product.
        const std::uint64_t pixels = std::uint64_t(width) * height;
        const bool keep = pictureBits == 24 && pixels != 0 && pixels <= kMaxPicturePixels;
        if (keep) {
            fillPicture.width = width;
            fillPicture.height = height;
            fillPicture.bitsPerPixel = 24;
            // Zero filling matters for rows shorter than the width: the pixels they leave out stay
            // black.
            fillPicture.pixels.assign(static_cast<std::size_t>(pixels) * 3, 0);
        }
        for (std::uint32_t row = 0; row < height; ++row) {
            const auto length = static_cast<std::uint16_t>(r.ReadInt16());
            // A row length is in bytes: 12 gives 4 pixels. The length belongs to its own row and
            // need not agree with the picture's width.
            const std::uint32_t count = length / 3u;
            if (!CountFits(r, count, 3)) return false;
            for (std::uint32_t x = 0; x < count; ++x) {
                const std::uint8_t blue = r.ReadByte();
                const std::uint8_t green = r.ReadByte();
                const std::uint8_t red = r.ReadByte();
                if (!keep || x >= width) continue;
                // The offset uses the picture's width, not the row's length, so a short row does
                // not shift the next. With width 4, row 2 and x 1 it is (2 * 4 + 1) * 3 = 27.
                std::uint8_t* out = fillPicture.pixels.data() + (std::size_t(row) * width + x) * 3;
                out[0] = red;
                out[1] = green;
                out[2] = blue;
            }
        }
        return true;
    }
};

namespace {

// Declared ahead because pictures read their children through it, while its definition needs the
// complete object classes.
bool ReadWpcObject(WPC_FILE_READER& file, CQZ_FileFuntimeWpc_ETagBase* parent, bool& skipped);

}  // namespace

// A group of objects. Its children lie in the middle of its own fields, so its bounds are read
// last and are not yet known when either group callback runs.
class CQZ_FileFuntimeWpc_EPicture : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_PICTURE; }
    bool Read(WPC_FILE_READER& file) override {
        Reader& r = file.reader;
        // Called before anything is checked, so a picture that fails later has begun a group with
        // no matching end. Receivers must cope with an open group when reading returns false.
        if (file.OnBeginGroup) file.OnBeginGroup(file.user);
        if (schema == 108) return false;  // not a layout this reader knows
        if (schema == 104 || schema == 107) {
            SkipInts(r, 3);
            ReadS8(r);
            SkipInts(r, 2);
            r.ReadByte();
            SkipInts(r, 3);
            ReadS8(r);
        }
        SkipInts(r, 2);
        if (!ReadWpcPictureChildren(file)) return false;
        // The same fields as in ReadHeader, but that method reads nothing for a schema it does not
        // list, while this code treats every schema other than 100 as having the extra integer.
        if (schema != 100) r.ReadInt32();
        SkipInts(r, 5);
        r.ReadByte();
        bounds.x0 = r.ReadDouble();
        bounds.y0 = r.ReadDouble();
        bounds.x1 = r.ReadDouble();
        bounds.y1 = r.ReadDouble();
        r.ReadByte();
        return true;
    }

private:
    bool ReadWpcPictureChildren(WPC_FILE_READER& file) {
        Reader& r = file.reader;
        const auto count = static_cast<std::uint32_t>(r.ReadInt32());
        if (!CountFits(r, count, kWpcMinObjectBytes) ||
            file.pictureDepth >= kWpcMaxPictureDepth) {
            file.status = WPC_STATUS_DAMAGED;
            return false;
        }
        // Counts the pictures now open, since each level adds several nested calls to the stack.
        // With a limit of 64, the 64th picture sees 63 and is read, while the 65th sees 64 and is
        // refused.
        ++file.pictureDepth;
        bool read = true;
        for (std::uint32_t i = 0; i < count && read; ++i) {
            bool skipped = false;
            read = ReadWpcObject(file, this, skipped);
        }
        // Runs after a failed child too, so increments and decrements stay paired.
        --file.pictureDepth;
        if (read && file.OnEndGroup) file.OnEndGroup(file.user);
        return read;
    }
};

// A path stores all its segment types first, then one pool of points that the segments draw from
// in order. Geometry goes to the callbacks while it is read, so segments before a bad one have
// already been reported.
class CQZ_FileFuntimeWpc_EPath : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_PATH; }
    bool Read(WPC_FILE_READER& file) override {
        Reader& r = file.reader;
        if (file.OnBeginPath) file.OnBeginPath(file.user);
        ReadHeader(schema, r);
        if (!ReadStyle(schema, r)) return Damaged(file);
        const auto types = static_cast<std::uint32_t>(r.ReadInt32());
        if (!CountFits(r, types, 4)) return Damaged(file);
        std::vector<std::int32_t> segments(types);
        for (std::int32_t& type : segments) type = r.ReadInt32();
        // Held in 64 bits so that subtracting from a very negative stored count cannot overflow.
        std::int64_t points = r.ReadInt32();
        for (const std::int32_t type : segments) {
            // Large enough for the three points of a curve or arc; moves and lines use the first
            // two values.
            double v[6];
            switch (type) {
            case 0:
            case 1:
                if (points > 0) {
                    v[0] = r.ReadDouble();
                    v[1] = r.ReadDouble();
                    auto* call = type == 0 ? file.OnMoveTo : file.OnLineTo;
                    if (call) call(v[0], v[1], file.user);
                }
                points -= 1;
                break;
            case 2:
            case 3:
                // A segment reads its points only if enough are left, but is charged for them
                // either way, and the test after the switch catches the debt. With types 0, 1, 2
                // and 4 points, 2 remain for the curve, nothing is read, and the balance of -1
                // ends the path.
                if (points > 2) {
                    for (double& value : v) value = r.ReadDouble();
                    if (type == 2 && file.OnCurveTo)
                        file.OnCurveTo(v[0], v[1], v[2], v[3], v[4], v[5], file.user);
                    if (type == 3 && file.OnArcTo)
                        file.OnArcTo(v[0], v[1], v[2], v[3], v[4], v[5], file.user);
                }
                points -= 3;
                break;
            default: file.status = WPC_STATUS_BAD_SEGMENT; return false;
            }
            if (points < 0) {
                file.status = WPC_STATUS_OUT_OF_POINTS;
                return false;
            }
        }
        if (file.OnFinishPath) file.OnFinishPath(file.user);
        // Pen and brush come after the geometry and the finish call, so a receiver has to hold the
        // path until they arrive.
        if (file.OnPen) file.OnPen(penA, penB, penC, file.user);
        if (file.OnBrush) file.OnBrush(brushStyle, brushColor, file.user);
        // The picture may be empty here, because fills that are not 24-bit or exceed the pixel cap
        // are read but not kept.
        if (fillFlag != 0 && fillKind == kWpcPictureFill && file.OnPictureFill)
            file.OnPictureFill(fillPicture, fillValueC, file.user);
        return true;
    }

private:
    static bool Damaged(WPC_FILE_READER& file) {
        file.status = WPC_STATUS_DAMAGED;
        return false;
    }
};

// Also the base of the ellipse, which shares Read and replaces only the style layout and the
// callback.
class CQZ_FileFuntimeWpc_ECircle : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_CIRCLE; }
    bool ReadStyle(std::int32_t s, Reader& r) override {
        if (s == 100) return ReadStyleFields(r) && (r.ReadInt32(), true);
        // Not the layout of the base method: schema 104 has the leading integer here, and 21
        // integers follow the fields instead of 23.
        if (s == 104 || s == 107 || s == 108) {
            r.ReadInt32();
            return ReadStyleFields(r) && (SkipInts(r, 21), true);
        }
        return true;
    }
    bool Read(WPC_FILE_READER& file) override {
        Reader& r = file.reader;
        ReadHeader(schema, r);
        if (!ReadStyle(schema, r)) {
            file.status = WPC_STATUS_DAMAGED;
            return false;
        }
        r.ReadInt32();
        // Four values handed on unchanged, in stored order; the bounds from the header go with
        // them.
        for (double& value : reals) value = r.ReadDouble();
        Report(file);
        return true;
    }

protected:
    virtual void Report(WPC_FILE_READER& file) {
        if (file.OnCircleObject) file.OnCircleObject(bounds, reals, file.user);
    }
    double reals[4] = {};
};

class CQZ_FileFuntimeWpc_EEllipse : public CQZ_FileFuntimeWpc_ECircle {
public:
    int GetKind() const override { return WPC_ELLIPSE; }
    bool ReadStyle(std::int32_t s, Reader& r) override {
        if (s == 100) return ReadStyleFields(r) && (r.ReadInt32(), true);
        // Differs from the circle in two places: schema 104 has no leading integer, and schemas
        // 107 and 108 end with 22 integers rather than 21. The two overrides cannot be merged
        // without checking the schema.
        if (s == 104) return ReadStyleFields(r) && (SkipInts(r, 21), true);
        if (s == 107 || s == 108) {
            r.ReadInt32();
            return ReadStyleFields(r) && (SkipInts(r, 22), true);
        }
        return true;
    }

protected:
    void Report(WPC_FILE_READER& file) override {
        if (file.OnEllipseObject) file.OnEllipseObject(bounds, reals, file.user);
    }
};

class CQZ_FileFuntimeWpc_CPointDrille : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_DRILL_POINT; }
    bool Read(WPC_FILE_READER& file) override {
        ReadHeader(schema, file.reader);
        // Schema 100 ends with the header; these three have five more integers.
        if (schema == 104 || schema == 107 || schema == 108) SkipInts(file.reader, 5);
        if (file.OnDrillPoint) file.OnDrillPoint(bounds, file.user);
        return true;
    }
};

// Here the shared header comes after the pixel data, so the pixels must be consumed to the exact
// byte before the bounds can be read.
class CQZ_FileFuntimeWpc_EBitmap : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_BITMAP; }
    bool Read(WPC_FILE_READER& file) override {
        Reader& r = file.reader;
        r.ReadByte();
        SkipInts(r, 2);
        ReadS8(r);
        r.ReadByte();
        SkipInts(r, 23);
        bits = r.ReadInt32();
        width = r.ReadInt32();
        height = r.ReadInt32();
        SkipInts(r, 7);
        const std::int32_t packed = r.ReadInt32();
        valueA = r.ReadInt32();
        valueB = r.ReadInt32();
        CQZ_Image picture;
        // Packed data is passed over, not decoded. The object is still reported with its bounds,
        // and the picture is then empty.
        if (!(packed == 0 ? ReadPixels(r, picture) : SkipPacked(r))) {
            file.status = WPC_STATUS_DAMAGED;
            return false;
        }
        SkipInts(r, 2);
        ReadHeader(schema, r);
        if (file.OnBitmap) file.OnBitmap(picture, bounds, file.user);
        return true;
    }

    std::int32_t width = 0, height = 0, bits = 0, valueA = 0, valueB = 0;

private:
    // Three bytes a pixel, rows without gaps, whatever the depth says; a
    // picture is made of 24-bit blocks within the pixel cap only.
    bool ReadPixels(Reader& r, CQZ_Image& picture) const {
        const std::uint64_t pixels =
            std::uint64_t(static_cast<std::uint32_t>(width)) * static_cast<std::uint32_t>(height);
        if (!CountFits(r, pixels, 3)) return false;
        if (bits != 24 || pixels == 0 || pixels > kMaxPicturePixels) {
            // The pixels of a picture that is not kept are stepped over, so that the two integers
            // and the header after them are read from the right place.
            r.Seek(r.Position() + static_cast<std::uint32_t>(pixels * 3));
            return true;
        }
        picture.width = static_cast<std::uint32_t>(width);
        picture.height = static_cast<std::uint32_t>(height);
        picture.bitsPerPixel = 24;
        picture.pixels.resize(static_cast<std::size_t>(pixels) * 3);
        std::uint8_t* out = picture.pixels.data();
        for (std::uint64_t i = 0; i < pixels; ++i) {
            const std::uint8_t blue = r.ReadByte();
            const std::uint8_t green = r.ReadByte();
            const std::uint8_t red = r.ReadByte();
            *out++ = red;
            *out++ = green;
            *out++ = blue;
        }
        return true;
    }
    // Packed data is one integer, a byte length and that many bytes. A negative length turns into
    // a huge unsigned one and fails the check against what is left.
    static bool SkipPacked(Reader& r) {
        r.ReadInt32();
        const auto length = static_cast<std::uint32_t>(r.ReadInt32());
        if (length > r.BytesLeft()) return false;
        r.Seek(r.Position() + length);
        return true;
    }
};

class CQZ_FileFuntimeWpc_ETextLine : public CQZ_FileFuntimeWpc_ETagBase {
public:
    int GetKind() const override { return WPC_TEXT_LINE; }
    bool Read(WPC_FILE_READER& file) override {
        Reader& r = file.reader;
        ReadHeader(schema, r);
        if (!ReadStyle(schema, r)) return Damaged(file);
        SkipInts(r, 10);
        r.ReadByte();
        ReadWpcFontBlock(r);
        const auto count = static_cast<std::uint32_t>(r.ReadInt32());
        // ReadWpcTextItem takes at least 408 bytes when its strings are empty, so the limit of 400
        // does not reject a valid count.
        if (!CountFits(r, count, kWpcMinTextItemBytes)) return Damaged(file);
        items.clear();
        for (std::uint32_t i = 0; i < count; ++i) items.push_back(ReadWpcTextItem(r));
        SkipInts(r, 10);
        ReadS8(r);
        SkipInts(r, 6);
        r.ReadByte();
        if (file.OnTextLine) file.OnTextLine(items, file.user);
        // The items are dropped after the report, so a receiver must copy what it wants to keep
        // during the callback; the node in the tree holds no text.
        items.clear();
        return true;
    }

    std::vector<WPC_TEXT_ITEM> items;

private:
    static bool Damaged(WPC_FILE_READER& file) {
        file.status = WPC_STATUS_DAMAGED;
        return false;
    }
    // 8 i, a face name up to a zero byte, b, 6 i; all unused.
    static void ReadWpcFontBlock(Reader& r) {
        SkipInts(r, 8);
        // The face name has no length, so the loop stops at the zero byte or at the end of the
        // data.
        while (r.BytesLeft() > 0 && r.ReadByte() != 0) {
        }
        r.ReadByte();
        SkipInts(r, 6);
    }
    static WPC_TEXT_ITEM ReadWpcTextItem(Reader& r) {
        WPC_TEXT_ITEM item;
        r.ReadInt32();
        ReadWpcFontBlock(r);
        item.fontName = ReadS8(r);
        SkipInts(r, 7);
        r.ReadByte();
        item.code = static_cast<std::uint16_t>(r.ReadInt32());
        SkipInts(r, 4);
        // Stored in ten-thousandths of an inch: 25000 becomes 2.5.
        item.x0 = static_cast<std::uint32_t>(r.ReadInt32()) / 10000.0;
        item.y0 = static_cast<std::uint32_t>(r.ReadInt32()) / 10000.0;
        item.x1 = static_cast<std::uint32_t>(r.ReadInt32()) / 10000.0;
        item.y1 = static_cast<std::uint32_t>(r.ReadInt32()) / 10000.0;
        SkipInts(r, 51);
        for (int i = 0; i < 4; ++i) r.ReadDouble();
        item.size = r.ReadDouble();
        for (int i = 0; i < 3; ++i) r.ReadDouble();
        SkipInts(r, 3);
        return item;
    }
};

// Defined after the object classes because destroying the object list needs their base to be a
// complete type, and the header only declares it.
WPC_DOCUMENT::WPC_DOCUMENT() = default;
WPC_DOCUMENT::~WPC_DOCUMENT() = default;
WPC_FILE_READER::WPC_FILE_READER() = default;
WPC_FILE_READER::~WPC_FILE_READER() = default;

namespace {

// Gives null for a kind outside 1 to 7. ReadWpcObject rejects or skips kind 0 beforehand and uses
// the result without a test.
std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase> MakeWpcObject(int kind) {
    switch (kind) {
    case WPC_PICTURE: return std::make_unique<CQZ_FileFuntimeWpc_EPicture>();
    case WPC_PATH: return std::make_unique<CQZ_FileFuntimeWpc_EPath>();
    case WPC_CIRCLE: return std::make_unique<CQZ_FileFuntimeWpc_ECircle>();
    case WPC_ELLIPSE: return std::make_unique<CQZ_FileFuntimeWpc_EEllipse>();
    case WPC_BITMAP: return std::make_unique<CQZ_FileFuntimeWpc_EBitmap>();
    case WPC_DRILL_POINT: return std::make_unique<CQZ_FileFuntimeWpc_CPointDrille>();
    case WPC_TEXT_LINE: return std::make_unique<CQZ_FileFuntimeWpc_ETextLine>();
    default: return nullptr;
    }
}

// Turns an archive index into a kind, or 0 when no class has that index.
int FindClassKind(const WPC_FILE_READER& file, std::uint32_t index) {
    for (const auto& [known, kind] : file.classMap) {
        if (known == index) return kind;
    }
    return 0;
}

// Files the object under its picture or the document and numbers its class
// the archive's way when the class is new.
CQZ_FileFuntimeWpc_ETagBase* RegisterWpcObject(WPC_FILE_READER& file,
                                              std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase> object,
                                              CQZ_FileFuntimeWpc_ETagBase* parent) {
    // The plain pointer is taken before ownership moves into the tree, where the object stays
    // alive while it is read.
    CQZ_FileFuntimeWpc_ETagBase* added = object.get();
    if (parent != nullptr)
        parent->AddChild(std::move(object));
    else
        file.document.objects.push_back(std::move(object));
    ++file.objectsRead;
    const int kind = added->GetKind();
    bool known = false;
    for (const auto& entry : file.classMap) known = known || entry.second == kind;
    if (!known) {
        // Classes and objects share one numbering, and a class is numbered just before its first
        // object. The first object gives 1 + 0 = 1; if the second has the same class and the third
        // a new one, that class gets 3 + 1 = 4. The count therefore has to be raised before this
        // sum.
        const auto index = static_cast<std::uint32_t>(file.objectsRead + file.classMap.size());
        file.classMap.emplace_back(index, kind);
    }
    return added;
}

// One archived object under `parent` (null: the document). `skipped` tells
// that a picture's child named an unknown class and was passed over.
bool ReadWpcObject(WPC_FILE_READER& file, CQZ_FileFuntimeWpc_ETagBase* parent, bool& skipped) {
    Reader& r = file.reader;
    const auto tag = static_cast<std::uint16_t>(r.ReadInt16());
    int kind = 0;
    if (tag == kWpcNewClassTag) {
        const auto schema = static_cast<std::uint16_t>(r.ReadInt16());
        kind = KindOfClassName(ReadS16(r));
        // Nested pictures refer to their class by index only.
        if (kind == 0 || (parent != nullptr && kind == WPC_PICTURE)) {
            file.status = WPC_STATUS_DAMAGED;
            return false;
        }
        // Kept by kind, because later objects that name the class by index carry no schema and
        // take this one.
        file.schemas[kind] = schema;
    } else {
        // The mask removes the tag's top bit, so 0x8001 refers to index 1.
        kind = FindClassKind(file, tag & 0x7FFFu);
        if (kind == 0) {
            if (parent != nullptr) {
                // Only the two tag bytes are consumed; nothing joins the tree or the numbering,
                // and the picture goes on with its next child.
                skipped = true;
                return true;
            }
            file.status = WPC_STATUS_DAMAGED;
            return false;
        }
    }
    std::unique_ptr<CQZ_FileFuntimeWpc_ETagBase> object = MakeWpcObject(kind);
    object->schema = file.schemas[kind];
    // Must come before Read: a picture's children are numbered after it, and a nested picture
    // finds its class in the map only because the outer one is already registered.
    CQZ_FileFuntimeWpc_ETagBase* added = RegisterWpcObject(file, std::move(object), parent);
    if (!added->Read(file)) {
        // Keeps a more exact status set deeper down, such as a bad segment, and supplies one when
        // Read failed without setting any, as a picture of schema 108 does.
        if (file.status == WPC_STATUS_OK) file.status = WPC_STATUS_DAMAGED;
        return false;
    }
    return true;
}

bool ReadWpcDocument(WPC_FILE_READER& file) {
    Reader& r = file.reader;
    r.ReadInt32();
    r.ReadDouble();
    r.ReadDouble();
    r.ReadByte();
    r.ReadInt32();
    const std::int32_t n = r.ReadInt32();
    r.ReadInt32();
    // n above 1 would ask for (1 - n) entries wrapped to about four thousand
    // million: no such document exists.
    if (n > 1) {
        file.status = WPC_STATUS_DAMAGED;
        return false;
    }
    // The stored number counts downward from 1: 1 means no entries, 0 means one and -2 means
    // three. The subtraction is done in 64 bits because 1 minus the lowest 32-bit value does not
    // fit in 32.
    const auto entries = static_cast<std::uint64_t>(1 - std::int64_t(n));
    if (!CountFits(r, entries, kWpcMinEntryBytes)) {
        file.status = WPC_STATUS_DAMAGED;
        return false;
    }
    for (std::uint64_t i = 0; i < entries; ++i) {
        r.ReadDouble();
        r.ReadInt32();
        ReadS8(r);
        ReadS8(r);
        r.ReadDouble();
    }
    r.ReadByte();
    r.ReadDouble();
    file.document.firstText = ReadS8(r);
    ReadS8(r);
    SkipBytes(r, 5);
    file.document.secondText = ReadS8(r);
    SkipInts(r, 7);
    SkipBytes(r, 3);
    const auto count = static_cast<std::uint16_t>(r.ReadInt16());
    for (std::uint32_t i = 0; i < count; ++i) {
        bool skipped = false;
        // The null parent puts the object in the document's own list, and an unknown class index
        // is then an error instead of being skipped.
        if (!ReadWpcObject(file, nullptr, skipped)) return false;
    }
    // Without its trailer the archive was cut short somewhere before.
    if (r.BytesLeft() < 8) {
        file.status = WPC_STATUS_DAMAGED;
        return false;
    }
    SkipInts(r, 2);
    return true;
}

}  // namespace

// Expects a fresh WPC_FILE_READER with its reader already open. Only the status is reset; class
// numbers, object count and document carry over from earlier use and would upset the numbering.
bool ReadWpcData(WPC_FILE_READER& file) {
    file.status = WPC_STATUS_OK;
    file.reader.ReadInt32();
    file.reader.ReadInt32();
    ReadS8(file.reader);
    file.reader.ReadInt32();
    return ReadWpcDocument(file);
}

bool ReadWpcFile(WPC_FILE_READER& file, const CQZ_FilePath& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadDesignFileBytes(path, bytes) ||
        !file.reader.OpenMemory(bytes.data(), static_cast<std::uint32_t>(bytes.size()),
                                BIT_READER_BORROWED)) {
        file.status = WPC_STATUS_UNREADABLE;
        return false;
    }
    const bool read = ReadWpcData(file);
    // The reader was opened on the local byte vector as borrowed memory, so it is closed on
    // success and failure alike before that vector is destroyed.
    file.reader.CloseFile();
    return read;
}
