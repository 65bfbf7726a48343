#pragma once
// GSD test files: the header, then records of typed values.
#include <initializer_list>
#include <string>

#include "design_bytes.h"

namespace design_test {

enum : std::uint8_t { GSD_DOC = 3, GSD_OBJ = 4, GSD_STYLE = 5, GSD_SETTINGS = 8, GSD_END = 16 };

struct GsdBytes : ByteBuilder<GsdBytes> {
    GsdBytes() {
        Text("GRAPHTEC PRT&CUT");
        Repeat(0, 112);
    }
    // Type 0: the count byte is the value.
    GsdBytes& Inline(std::uint8_t tag, std::uint8_t cls, std::uint8_t value) {
        U8(tag).U8(cls).U8(0).U8(value);
        return *this;
    }
    GsdBytes& Ints(std::uint8_t tag, std::uint8_t cls, std::initializer_list<std::uint32_t> values) {
        U8(tag).U8(cls).U8(3).U8(static_cast<std::uint8_t>(values.size()));
        for (std::uint32_t v : values) U32(v);
        return *this;
    }
    GsdBytes& Reals(std::uint8_t tag, std::uint8_t cls, std::initializer_list<double> values) {
        U8(tag).U8(cls).U8(4).U8(static_cast<std::uint8_t>(values.size()));
        for (double v : values) F64(v);
        return *this;
    }
    GsdBytes& String(std::uint8_t tag, std::uint8_t cls, const std::string& text) {
        U8(tag).U8(cls).U8(5).U8(static_cast<std::uint8_t>(text.size()));
        Text(text);
        return *this;
    }
    GsdBytes& PageSize(double width, double height) { return Reals(3, GSD_DOC, {width, height}); }
    // Tag 0 begins an object, tag 1 names its kind.
    GsdBytes& Object(std::uint8_t kind) { return Inline(0, GSD_OBJ, 0).Inline(1, GSD_OBJ, kind); }
    GsdBytes& Vertex(double x, double y) { return Reals(10, GSD_OBJ, {x, y}); }
    GsdBytes& End() {
        U8(0).U8(GSD_END);
        return *this;
    }
    // A tag-50 record and its pixel block: rows padded to four bytes.
    GsdBytes& Pixels(std::uint32_t width, std::uint32_t height, std::uint32_t bits,
                     std::uint8_t fill) {
        Inline(50, GSD_OBJ, 0);
        U32(width).U32(height).U32(bits).U16(0);
        const std::size_t stride = (std::size_t(width) * bits / 8 + 3) / 4 * 4;
        for (std::uint32_t row = 0; row < height; ++row) {
            for (std::size_t i = 0; i < stride; ++i)
                U8(static_cast<std::uint8_t>(fill + row * 16 + i));
        }
        return *this;
    }
};

// One line from (1, 90) to (11, 90) on a page 100 mm high, and a polyline.
inline GsdBytes GsdTwoObjects() {
    GsdBytes b;
    b.PageSize(200, 100);
    b.Object(0).Ints(4, GSD_OBJ, {0x0000FF}).Vertex(1, 90).Vertex(11, 90);
    b.Object(1).Inline(22, GSD_OBJ, 1).Inline(11, GSD_OBJ, 3);
    b.Reals(12, GSD_OBJ, {0, 0}).Reals(12, GSD_OBJ, {10, 0}).Reals(12, GSD_OBJ, {10, 10});
    b.Ints(16, GSD_STYLE, {0x00FF00});
    b.End();
    return b;
}

}  // namespace design_test
