/*
 * Walks a stream of small records and turns them into drawing callbacks. ReadGsdFile checks the
 * magic, skips the header and hands over to ReadGsdRecords, which loads a record's values into
 * GSD_READ_CONTEXT and dispatches on the record class. Object records go to the shape or image
 * collector chosen by the latest kind record; a collector pops the values, keeps what it needs and
 * calls back once its figure can be drawn. Points are turned against the page height at the moment
 * they are popped, so the document record has to come before the objects.
 */
#include "importexport/importers/gsd_file.h"

#include <cstddef>
#include <cstring>
#include <deque>
#include <memory>
#include <string_view>

#include "geometry/math/bspline.h"
#include "model/kinds/picture_codec.h"
#include "platform/text/utf.h"

namespace {

constexpr char kGsdMagic[] = "GRAPHTEC PRT&CUT";
// 32-bit integers between the magic and the first record: 28 of them, 112 bytes, read just to move
// past them.
constexpr int kGsdHeaderIntegers = 28;

enum : std::uint8_t {
    GSD_CLASS_DOCUMENT = 3,
    GSD_CLASS_OBJECT = 4,
    GSD_CLASS_STYLE = 5,
    GSD_CLASS_SETTINGS = 8,
    // Stops the reading as soon as it is seen; no type or count byte is read after it.
    GSD_CLASS_END = 16,
};

// The object kinds, as the value of a tag-1 object record gives them.
enum : std::uint32_t {
    GSD_KIND_LINE = 0,
    GSD_KIND_POLYLINE = 1,
    GSD_KIND_ARC = 4,
    GSD_KIND_SPLINE = 5,
    GSD_KIND_TEXT = 6,
    GSD_KIND_RECT = 7,
    GSD_KIND_IMAGE = 8,
    GSD_KIND_ROUNDED_RECT = 9,
};

}  // namespace

// Declared ahead because the context holds pointers to them. The unique_ptr members need the
// complete types where a context is created and destroyed, which is in ReadGsdFile, below both
// definitions.
class CQZ_FileGraphtecGsd_Shape;
class CQZ_FileGraphtecGsd_Image;

// The state of one read: the values of the record being handled and the
// object records still collecting.
struct GSD_READ_CONTEXT {
    std::uint32_t kind = 0;
    // At most one of record and imageRecord is set. Both are null before the first kind record,
    // after a kind that is not known and after a picture has ended.
    std::unique_ptr<CQZ_FileGraphtecGsd_Shape> record;
    std::unique_ptr<CQZ_FileGraphtecGsd_Image> imageRecord;
    // The values of the current record in file order, taken from the front. ReadGsdRecords empties
    // both lists before it reads a record, so values nobody took do not reach the next one.
    std::deque<std::uint32_t> integerValues;
    std::deque<double> realValues;
    // The latest string value. Unlike the lists it is not cleared between records, but stays until
    // another string replaces it.
    std::u16string currentString;
    double pageWidth = 1.0;
    double pageHeight = 1.0;

    // A missing value reads as 0, so a record with too few values does not stop the read.
    std::uint32_t PopIntValue() {
        if (integerValues.empty()) return 0;
        const std::uint32_t v = integerValues.front();
        integerValues.pop_front();
        return v;
    }
    double PopRealValue() {
        if (realValues.empty()) return 0.0;
        const double v = realValues.front();
        realValues.pop_front();
        return v;
    }
    // A point of the file turned to y down.
    GSD_POINT PopPagePoint() {
        // Two separate statements keep the order of the file, x before y. On a page 297 high, a y
        // of 10 becomes 287.
        const double x = PopRealValue();
        const double y = PopRealValue();
        return GSD_POINT{x, pageHeight - y};
    }
};

// The base of the object records: corners, vertices, point count, closed flag.
class CQZ_FileGraphtecGsd_Shape {
public:
    virtual ~CQZ_FileGraphtecGsd_Shape() = default;
    // Overrides call this one first and then clear their own fields.
    virtual void Reset() {
        vertices.clear();
        pointCount = 0;
        closed = false;
    }
    // Takes the values of one record addressed to this object; false when
    // the tag is not its own.
    virtual bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) {
        // The tags the shapes have in common. Derived classes either handle their own tags and
        // pass the rest here, or call this first and then act on what it stored.
        switch (tag) {
        case 4:
            if (file.OnStrokeColor) file.OnStrokeColor(context.PopIntValue(), file.user);
            return true;
        case 10: vertices.push_back(context.PopPagePoint()); return true;
        case 22: closed = context.PopIntValue() != 0; return true;
        case 64:
        case 65:
        case 66:
        // Tags 64 to 67 map to indices 0 to 3, so tag 66 fills corners[2].
        case 67: corners[tag - 64] = context.PopPagePoint(); return true;
        default: return false;
        }
    }

    GSD_POINT corners[4];
    std::vector<GSD_POINT> vertices;
    std::uint32_t pointCount = 0;
    bool closed = false;

protected:
    // Reports either a close or an end, not both. A closed figure without an OnClosePath callback
    // reports nothing; it does not fall back to OnEndPath.
    static void EndFigure(GSD_FILE_READER& file, bool close) {
        if (close) {
            if (file.OnClosePath) file.OnClosePath(file.user);
        } else if (file.OnEndPath) {
            file.OnEndPath(file.user);
        }
    }
    static void MoveTo(GSD_FILE_READER& file, const GSD_POINT& p) {
        if (file.OnMoveTo) file.OnMoveTo(p.x, p.y, file.user);
    }
    static void LineTo(GSD_FILE_READER& file, const GSD_POINT& p) {
        if (file.OnLineTo) file.OnLineTo(p.x, p.y, file.user);
    }
};

class CQZ_FileGraphtecGsd_Line : public CQZ_FileGraphtecGsd_Shape {
public:
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        if (!CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context)) return false;
        // The base has already stored the vertex, so the count includes the one from this record:
        // the second vertex brings a move, a line and the end of an open path.
        if (tag == 10 && vertices.size() >= 2) {
            MoveTo(file, vertices.front());
            for (std::size_t i = 1; i < vertices.size(); ++i) LineTo(file, vertices[i]);
            EndFigure(file, false);
        }
        return true;
    }
};

class CQZ_FileGraphtecGsd_Polyline : public CQZ_FileGraphtecGsd_Shape {
public:
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        // The point count has to come before the points, as it is counted down to find the last
        // one.
        if (tag == 11) {
            pointCount = context.PopIntValue();
            return true;
        }
        if (tag == 12) {
            // Points are passed on as they arrive and not stored. The first one is a LineTo as
            // well, without a MoveTo before it, so the receiver has to start the path itself.
            LineTo(file, context.PopPagePoint());
            --pointCount;
            // The closed flag is looked at here, so its record must precede the last point. With a
            // count of 3, the third point ends the figure.
            if (pointCount == 0) EndFigure(file, closed);
            return true;
        }
        return CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context);
    }
};

class CQZ_FileGraphtecGsd_Rect : public CQZ_FileGraphtecGsd_Shape {
public:
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        if (!CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context)) return false;
        // The fourth vertex completes the outline. The side back to the first vertex is not drawn
        // as a line but left to the close.
        if (tag == 10 && vertices.size() >= 4) {
            MoveTo(file, vertices[0]);
            for (std::size_t i = 1; i < 4; ++i) LineTo(file, vertices[i]);
            EndFigure(file, true);
        }
        return true;
    }
};

// Corners are not rounded: drawn as the plain rectangle.
class CQZ_FileGraphtecGsd_RoundedRect : public CQZ_FileGraphtecGsd_Rect {};

class CQZ_FileGraphtecGsd_Arc : public CQZ_FileGraphtecGsd_Shape {
public:
    void Reset() override {
        CQZ_FileGraphtecGsd_Shape::Reset();
        angles.clear();
        ratio = 1.0;
    }
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        switch (tag) {
        case 10:
            // The first tag-10 record is the centre, a page point to be turned. The later ones are
            // lengths, and subtracting those from the page height would spoil them.
            if (vertices.empty()) {
                vertices.push_back(context.PopPagePoint());
            } else {
                // The radii stand as they are, not turned.
                const double rx = context.PopRealValue();
                vertices.push_back(GSD_POINT{rx, context.PopRealValue()});
            }
            return true;
        case 20: angles.push_back(context.PopRealValue()); return true;
        case 21: ratio = context.PopRealValue(); return true;
        // The closed flag doubles as the signal to draw, so centre, radii, angles and ratio must
        // have been read before it.
        case 22:
            closed = context.PopIntValue() != 0;
            Draw(file);
            return true;
        default: return CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context);
        }
    }

    // Without a ratio of its own an arc keeps its radii.
    double ratio = 1.0;
    std::vector<double> angles;

private:
    void Draw(GSD_FILE_READER& file) const {
        if (vertices.size() < 2) return;
        const GSD_POINT centre = vertices[0];
        const double rx = vertices[1].x;
        double ry = vertices[1].y;
        // A second radius of 0 stands for a circle, and the ratio is applied after that: rx 10, ry
        // 0 and ratio 0.5 give ry 5.
        if (ry == 0.0) ry = rx;
        if (ratio != 1.0) ry *= ratio;
        // A closed arc is a whole ellipse and needs no angles. An open one is reported only when
        // both its start and end angle are there.
        if (closed) {
            if (file.OnEllipse) file.OnEllipse(centre.x, centre.y, rx, ry, file.user);
        } else if (angles.size() >= 2 && file.OnArc) {
            file.OnArc(centre.x, centre.y, rx, ry, angles[0], angles[1], ratio, file.user);
        }
    }
};

class CQZ_FileGraphtecGsd_Spline : public CQZ_FileGraphtecGsd_Shape {
public:
    void Reset() override {
        CQZ_FileGraphtecGsd_Shape::Reset();
        controlPoints.clear();
        knots.clear();
        expectedKnots = 0;
        drawn = false;
    }
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        switch (tag) {
        case 13:
        // Accepted without being used; the values are dropped when the next record clears the
        // lists.
        case 15: return true;
        case 14:
            controlPoints.push_back(context.PopPagePoint());
            return true;
        case 16: vertices.push_back(context.PopPagePoint()); return true;
        case 17: expectedKnots = context.PopIntValue(); return true;
        case 18:
            knots.push_back(context.PopRealValue());
            // Drawing waits for the announced number of knots and also for the number a cubic
            // needs, control points plus 4: five control points need nine knots, even if fewer
            // were announced. The control points must therefore come before the last knot.
            if (!drawn && knots.size() >= expectedKnots && knots.size() >= controlPoints.size() + 4)
                Draw(file);
            return true;
        default: return CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context);
        }
    }

    std::vector<GSD_POINT> controlPoints;
    std::uint32_t expectedKnots = 0;
    std::vector<double> knots;

private:
    // A spline that cannot be converted (too few control points, knots that
    // run backwards) is left out; the rest of the file reads on. Each spline
    // is drawn once, so that a long tail of knots costs no more than one.
    void Draw(GSD_FILE_READER& file) {
        const std::size_t n = controlPoints.size();
        // A cubic needs four control points. This returns before drawn is set, so a later knot
        // record may try again.
        if (n < 4) return;
        drawn = true;
        BSPLINE spline, bezier;
        if (CreateBSpline(3, 2, n, &spline) < 0) return;
        // Just the first n + 4 knots are used. Knots and coordinates are narrowed to the floats
        // the spline code works with.
        for (std::size_t i = 0; i < n + 4; ++i) spline.knots[i] = static_cast<float>(knots[i]);
        for (std::size_t i = 0; i < n; ++i) {
            spline.ctrl[2 * i] = static_cast<float>(controlPoints[i].x);
            spline.ctrl[2 * i + 1] = static_cast<float>(controlPoints[i].y);
        }
        if (CopyBSpline(&spline, &bezier) < 0) {
            ReleaseBSpline(&spline);
            return;
        }
        // The conversion works in place on the copy. If it fails, nothing is reported, but both
        // splines are still released below.
        if (ConvertBSplineToBezierSegments(&bezier, &bezier) == 0 && bezier.nCtrl >= 4) {
            const float* c = bezier.ctrl;
            MoveTo(file, GSD_POINT{c[0], c[1]});
            // A segment takes four control points, eight floats, and its first point is taken to
            // be where the last one ended, so it is not reported. With two segments, floats 2 to 7
            // and then 10 to 15 go out.
            for (std::size_t s = 0; s + 4 <= bezier.nCtrl; s += 4) {
                const float* p = c + 2 * s;
                if (file.OnCurveTo) file.OnCurveTo(p[2], p[3], p[4], p[5], p[6], p[7], file.user);
            }
            EndFigure(file, closed);
        }
        ReleaseBSpline(&bezier);
        ReleaseBSpline(&spline);
    }

    bool drawn = false;
};

class CQZ_FileGraphtecGsd_Text : public CQZ_FileGraphtecGsd_Shape {
public:
    void Reset() override {
        CQZ_FileGraphtecGsd_Shape::Reset();
        text = GSD_TEXT_RECORD{};
    }
    bool HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) override {
        switch (tag) {
        case 10:
            vertices.push_back(context.PopPagePoint());
            // The record handed to OnText has its own list, so it is brought up to date with each
            // vertex.
            text.vertices = vertices;
            return true;
        case 32:
            text.boxWidth = context.PopRealValue();
            text.boxHeight = context.PopRealValue();
            return true;
        // The string was put into the context by this same record's values; tag 35 takes the font
        // name in the same way.
        case 34: text.text = context.currentString; return true;
        case 35: text.fontName = context.currentString; return true;
        case 33:
        case 37: return true;
        // Reports the text as collected so far, so position, box, string and font must come before
        // this tag.
        case 38:
            if (file.OnText) file.OnText(text, file.user);
            return true;
        default: return CQZ_FileGraphtecGsd_Shape::HandleValue(tag, file, context);
        }
    }

    GSD_TEXT_RECORD text;
};

class CQZ_FileGraphtecGsd_Image {
public:
    // Takes every tag.
    void HandleValue(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) {
        switch (tag) {
        case 10: {
            const GSD_POINT p = context.PopPagePoint();
            // Points come in millimetres and the position is kept in inches, while width and
            // height below stay in millimetres.
            image.x = p.x / 25.4;
            image.y = p.y / 25.4;
            break;
        }
        case 48:
            image.width = context.PopRealValue();
            image.height = context.PopRealValue();
            break;
        case 49: image.value49 = static_cast<std::int32_t>(context.PopIntValue()); break;
        // The pixels follow the record's values directly in the stream and are read from there.
        // The picture is reported at once, so position and size must already be known.
        case 50:
            if (ReadPixels(file.reader) && file.OnImage) file.OnImage(image, file.user);
            break;
        default: break;
        }
    }

    GSD_IMAGE_RECORD image;

private:
    // The pixel block after a tag-50 record: width, height, bits per pixel,
    // one 16-bit value, then rows padded to four bytes. Only 24-bit blocks
    // within the pixel cap make a picture; others are skipped. A block longer
    // than what the file has left ends the file.
    bool ReadPixels(CQZ_BitReaderLittleEndian& reader) {
        // Drops the pixels of an earlier block, so that a skipped block leaves an empty picture.
        image.picture = CQZ_Image{};
        const auto width = static_cast<std::uint32_t>(reader.ReadInt32());
        const auto height = static_cast<std::uint32_t>(reader.ReadInt32());
        const auto bits = static_cast<std::uint32_t>(reader.ReadInt32());
        reader.ReadInt16();
        // Rounds the row up to a multiple of four bytes: 5 pixels of 24 bits are 15 bytes and take
        // 16.
        const std::uint64_t stride = (std::uint64_t(width) * bits / 8 + 3) / 4 * 4;
        const std::uint64_t blockBytes = stride * height;
        if (blockBytes > reader.BytesLeft()) {
            reader.Seek(reader.ValidBytes());
            return false;
        }
        const std::uint64_t pixels = std::uint64_t(width) * height;
        if (bits != 24 || pixels == 0 || pixels > kMaxPicturePixels) {
            // Moves past the whole block, so that the next record is read from its proper start.
            reader.Seek(reader.Position() + static_cast<std::uint32_t>(blockBytes));
            return false;
        }
        CQZ_Image& picture = image.picture;
        picture.width = width;
        picture.height = height;
        picture.bitsPerPixel = 24;
        picture.resolutionX = picture.resolutionY = 72;
        picture.pixels.resize(static_cast<std::size_t>(pixels) * 3);
        std::uint8_t* out = picture.pixels.data();
        for (std::uint32_t row = 0; row < height; ++row) {
            const std::uint32_t rowStart = reader.Position();
            for (std::uint32_t x = 0; x < width; ++x) {
                // The file stores blue, green, red; the picture wants red, green, blue.
                const std::uint8_t blue = reader.ReadByte();
                const std::uint8_t green = reader.ReadByte();
                const std::uint8_t red = reader.ReadByte();
                *out++ = red;
                *out++ = green;
                *out++ = blue;
            }
            // Steps over the padding by going from the row's start, not from where the last pixel
            // ended.
            reader.Seek(rowStart + static_cast<std::uint32_t>(stride));
        }
        return true;
    }
};

namespace {

// Null for a kind that is not drawn, whose values are then dropped until the next kind record.
// Pictures are not made here, since they have a collector of their own.
std::unique_ptr<CQZ_FileGraphtecGsd_Shape> MakeGsdRecord(std::uint32_t kind) {
    switch (kind) {
    case GSD_KIND_LINE: return std::make_unique<CQZ_FileGraphtecGsd_Line>();
    case GSD_KIND_POLYLINE: return std::make_unique<CQZ_FileGraphtecGsd_Polyline>();
    case GSD_KIND_ARC: return std::make_unique<CQZ_FileGraphtecGsd_Arc>();
    case GSD_KIND_SPLINE: return std::make_unique<CQZ_FileGraphtecGsd_Spline>();
    case GSD_KIND_TEXT: return std::make_unique<CQZ_FileGraphtecGsd_Text>();
    case GSD_KIND_RECT: return std::make_unique<CQZ_FileGraphtecGsd_Rect>();
    case GSD_KIND_ROUNDED_RECT: return std::make_unique<CQZ_FileGraphtecGsd_RoundedRect>();
    default: return nullptr;
    }
}

// One value list into the context. False for a type above 5 (the count
// byte then stays unread) and for a list longer than the file.
bool ReadGsdValues(std::uint8_t type, CQZ_BitReaderLittleEndian& reader,
                   GSD_READ_CONTEXT& context) {
    if (type > 5) return false;
    const std::uint8_t count = reader.ReadByte();
    // Bytes per value, by type. Type 0 has none, because its count byte is itself the value.
    static constexpr std::uint32_t kValueBytes[] = {0, 1, 2, 4, 8, 1};
    // Checked before any value is read. Going to the end of the data and returning false makes
    // ReadGsdRecords stop: 200 doubles need 1600 bytes, and with fewer left none is read.
    if (std::uint64_t(count) * kValueBytes[type] > reader.BytesLeft()) {
        reader.Seek(reader.ValidBytes());
        return false;
    }
    switch (type) {
    case 0: context.integerValues.push_back(count); break;
    case 1:
        for (int i = 0; i < count; ++i) context.integerValues.push_back(reader.ReadByte());
        break;
    case 2:
        // Going through uint16_t keeps the value unsigned: 0xFFFF is stored as 65535 and not
        // sign-extended to 0xFFFFFFFF.
        for (int i = 0; i < count; ++i)
            context.integerValues.push_back(static_cast<std::uint16_t>(reader.ReadInt16()));
        break;
    case 3:
        for (int i = 0; i < count; ++i)
            context.integerValues.push_back(static_cast<std::uint32_t>(reader.ReadInt32()));
        break;
    case 4:
        for (int i = 0; i < count; ++i) context.realValues.push_back(reader.ReadDouble());
        break;
    // A string has one byte per character in the ANSI code page. It replaces currentString and
    // goes into neither list.
    case 5: {
        std::string bytes(count, '\0');
        for (int i = 0; i < count; ++i) bytes[i] = static_cast<char>(reader.ReadByte());
        context.currentString = platform::AnsiToUtf16(bytes);
        break;
    }
    default: break;
    }
    return true;
}

void OnDocumentRecord(std::uint8_t tag, GSD_READ_CONTEXT& context) {
    // Sets the height that later points are turned against; points already popped keep the old
    // one.
    if (tag == 3) {
        context.pageWidth = context.PopRealValue();
        context.pageHeight = context.PopRealValue();
    }
}

void OnObjectRecord(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) {
    // An open picture takes every object record, tags 0 and 1 included, until tag 53 ends it.
    if (context.imageRecord) {
        context.imageRecord->HandleValue(tag, file, context);
        if (tag == 53) context.imageRecord.reset();
        return;
    }
    // The shape is asked first. None of the shapes takes tag 0 or 1, so those two reach the code
    // below even while a shape is collecting.
    if (context.record && context.record->HandleValue(tag, file, context)) return;
    if (tag == 0) {
        context.PopIntValue();
        if (file.OnBeginObject) file.OnBeginObject(file.user);
    } else if (tag == 1) {
        context.kind = context.PopIntValue();
        // The old collector goes before the new one is chosen, so that a picture or an unknown
        // kind does not leave the previous shape receiving values.
        context.record.reset();
        if (context.kind == GSD_KIND_IMAGE) {
            context.imageRecord = std::make_unique<CQZ_FileGraphtecGsd_Image>();
        } else {
            context.record = MakeGsdRecord(context.kind);
            if (context.record) context.record->Reset();
        }
    }
}

void OnStyleRecord(std::uint8_t tag, GSD_FILE_READER& file, GSD_READ_CONTEXT& context) {
    if (tag == 16) {
        const std::uint32_t colour = context.PopIntValue();
        if (file.OnFillColor) file.OnFillColor(colour, file.user);
    } else if (tag == 5) {
        // One more string follows the values.
        const std::uint8_t length = file.reader.ReadByte();
        // The length byte and the string lie outside the record's value list and must be skipped
        // here, or the next record would start in the middle of them. A length beyond the data
        // moves to its end, which ends the loop.
        if (length > file.reader.BytesLeft())
            file.reader.Seek(file.reader.ValidBytes());
        else
            file.reader.Seek(file.reader.Position() + length);
    }
}

void ReadGsdRecords(GSD_FILE_READER& file, GSD_READ_CONTEXT& context) {
    CQZ_BitReaderLittleEndian& reader = file.reader;
    context.pageWidth = context.pageHeight = 1.0;
    while (reader.Position() < reader.ValidBytes()) {
        const std::uint8_t tag = reader.ReadByte();
        const std::uint8_t recordClass = reader.ReadByte();
        if (recordClass == GSD_CLASS_END) break;
        const std::uint8_t type = reader.ReadByte();
        context.integerValues.clear();
        context.realValues.clear();
        // A type above 5 leaves its count byte to the next record.
        if (type <= 5 && !ReadGsdValues(type, reader, context)) break;
        switch (recordClass) {
        case GSD_CLASS_DOCUMENT: OnDocumentRecord(tag, context); break;
        case GSD_CLASS_OBJECT: OnObjectRecord(tag, file, context); break;
        case GSD_CLASS_STYLE: OnStyleRecord(tag, file, context); break;
        default: break;  // settings and unknown classes: read and dropped
        }
    }
}

}  // namespace

// True means that the magic matched, not that all records were read: a value list cut off by the
// end of the file still gives true, with the objects before it already reported.
bool ReadGsdFile(GSD_FILE_READER& file) {
    for (std::size_t i = 0; i < std::strlen(kGsdMagic); ++i) {
        if (file.reader.ReadByte() != static_cast<std::uint8_t>(kGsdMagic[i])) return false;
    }
    for (int i = 0; i < kGsdHeaderIntegers; ++i) file.reader.ReadInt32();
    GSD_READ_CONTEXT context;
    ReadGsdRecords(file, context);
    return true;
}
