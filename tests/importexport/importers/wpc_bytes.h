#pragma once
// WPC test files: the file header, the document, archived objects in the
// class-tag scheme, and the trailer.
#include <string>
#include <utility>
#include <vector>

#include "design_bytes.h"

namespace design_test {

struct WpcBytes : ByteBuilder<WpcBytes> {
    WpcBytes& S8(const std::string& text) {
        U8(static_cast<std::uint8_t>(text.size()));
        return (Text(text));
    }
    WpcBytes& S16(const std::string& text) {
        U16(static_cast<std::uint16_t>(text.size()));
        return (Text(text));
    }
    WpcBytes& NewClass(std::uint16_t schema, const std::string& name) {
        U16(0xFFFF).U16(schema);
        return S16(name);
    }
    WpcBytes& Ref(std::uint16_t index) {
        U16(static_cast<std::uint16_t>(0x8000 | index));
        return *this;
    }
    // Schema 104 and above start with one more integer.
    WpcBytes& Header(std::uint16_t schema, double x0, double y0, double x1, double y1) {
        if (schema != 100) I32(0);
        Ints(0, 5).U8(0).F64(x0).F64(y0).F64(x1).F64(y1).U8(0);
        return *this;
    }
    // The nine style fields; a fill block must follow when `fill` is set.
    WpcBytes& StyleFields(std::int32_t brushStyle, std::uint32_t colour, bool fill) {
        I32(0).I32(11).I32(12).I32(0).I32(13).I32(brushStyle).U32(colour).I32(0).I32(fill ? 1 : 0);
        return *this;
    }
    // The style of paths and text lines without a fill.
    WpcBytes& PathStyle(std::uint16_t schema, std::int32_t brushStyle = 0,
                        std::uint32_t colour = 0) {
        if (schema >= 107) I32(0);
        StyleFields(brushStyle, colour, false);
        Ints(0, schema == 100 ? 2 : 23);
        return *this;
    }
    // A path of schema 104 (bounds 0..1) with the segment types and points
    // given; `count` is the point count written.
    WpcBytes& PathBody(std::uint16_t schema, const std::vector<std::int32_t>& types,
                       std::int32_t count, const std::vector<double>& reals) {
        Header(schema, 0, 0, 1, 1).PathStyle(schema);
        I32(static_cast<std::int32_t>(types.size()));
        for (std::int32_t t : types) I32(t);
        I32(count);
        for (double v : reals) F64(v);
        return *this;
    }
    WpcBytes& CircleBody(double x0, double y0, double x1, double y1) {
        Header(104, x0, y0, x1, y1).I32(0).StyleFields(0, 0, false).Ints(0, 21);
        I32(0).F64(1).F64(2).F64(3).F64(4);
        return *this;
    }
    WpcBytes& EllipseBody(double x0, double y0, double x1, double y1) {
        Header(104, x0, y0, x1, y1).StyleFields(0, 0, false).Ints(0, 21);
        I32(0).F64(1).F64(2).F64(3).F64(4);
        return *this;
    }
    // A 24-bit bitmap of schema 104, pixels blue, green, red.
    WpcBytes& BitmapBody(std::int32_t bits, std::int32_t width, std::int32_t height,
                         const std::vector<std::uint8_t>& pixels, bool packed) {
        U8(0).Ints(0, 2).S8("bmp").U8(0).Ints(0, 23);
        I32(bits).I32(width).I32(height).Ints(0, 7).I32(packed ? 1 : 0).Ints(0, 2);
        if (packed) I32(0).I32(static_cast<std::int32_t>(pixels.size()));
        data.insert(data.end(), pixels.begin(), pixels.end());
        Ints(0, 2);
        return Header(104, 0, 0, 2, 1);
    }
    // A picture of schema 104 around the children's bytes.
    WpcBytes& PictureBody(std::int32_t count, const WpcBytes& children) {
        Ints(0, 3).S8("p").Ints(0, 2).U8(0).Ints(0, 3).S8("q");
        Ints(0, 2).I32(count);
        Append(children);
        I32(0).Ints(0, 5).U8(0).F64(0).F64(0).F64(1).F64(1).U8(0);
        return *this;
    }
    WpcBytes& FontBlock(const std::string& face) {
        Ints(0, 8).Text(face);
        return (U8(0).U8(0).Ints(0, 6));
    }
    WpcBytes& TextItem(const std::string& font, std::uint32_t code, std::uint32_t box[4],
                       double size) {
        I32(0).FontBlock("face").S8(font).Ints(0, 7).U8(0).U32(code).Ints(0, 4);
        for (int i = 0; i < 4; ++i) U32(box[i]);
        Ints(0, 51);
        for (int i = 0; i < 4; ++i) F64(0);
        F64(size);
        for (int i = 0; i < 3; ++i) F64(0);
        return (Ints(0, 3));
    }
    WpcBytes& TextLineHead() {
        Header(104, 0, 0, 1, 1).PathStyle(104).Ints(0, 10).U8(0);
        return FontBlock("line face");
    }
    WpcBytes& TextLineTail() {
        Ints(0, 10).S8("t").Ints(0, 6);
        return (U8(0));
    }
};

// The file header and a document with the entry field n; then `objects`
// archived objects and the trailer.
inline WpcBytes WpcFile(std::uint16_t objectCount, const WpcBytes& objects, std::int32_t n = 1) {
    WpcBytes b;
    b.I32(0).I32(0).S8("head").I32(0);
    b.I32(0).F64(0).F64(0).U8(0).I32(0).I32(n).I32(0);
    for (std::int64_t i = 0; i < 1 - std::int64_t(n); ++i) b.F64(0).I32(0).S8("e").S8("f").F64(0);
    b.U8(0).F64(0).S8("first").S8("").Repeat(0, 5);
    b.S8("second").Ints(0, 7).Repeat(0, 3);
    b.U16(objectCount).Append(objects);
    b.Ints(0, 2);
    return b;
}

// Two paths of one class (the second by index), a circle, a drill point, a
// bitmap and a picture holding a path.
inline WpcBytes WpcSample() {
    WpcBytes o;
    o.NewClass(104, "EPath").PathBody(104, {0, 1}, 2, {0, 0, 1, 0});
    o.Ref(1).PathBody(104, {0, 2}, 4, {0, 0, 1, 1, 2, 1, 2, 0});
    o.NewClass(104, "ECircle").CircleBody(0, 0, 2, 1);
    o.NewClass(104, "CPointDrille").Header(104, 0, 0, 1, 1).Ints(0, 5);
    o.NewClass(104, "EBitmap").BitmapBody(24, 2, 1, {1, 2, 3, 4, 5, 6}, false);
    WpcBytes child;
    child.Ref(1).PathBody(104, {0, 1}, 2, {5, 5, 6, 6});
    o.NewClass(104, "EPicture").PictureBody(1, child);
    return WpcFile(6, o);
}

}  // namespace design_test
