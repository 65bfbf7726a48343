/*
 * Checks glyph outlines, glyph metrics and character widths against what FreeType reports for the
 * same font. DcFor describes a font, Outline fetches the outline buffer in two calls, and Parse
 * turns that buffer back into polygons that the tests can compare point by point. FreeType glyphs
 * are loaded unscaled, in font units, and the tests scale them to pixels themselves, so the
 * expected values do not pass through the code under test.
 */
#include "platform/fonts/glyph_outline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/fonts/font_file.h"
#include "platform/fonts/system_fonts.h"
#include "support/installed_fonts.h"

using namespace platform;

namespace {

// A negative lfHeight asks for an em of that many pixels, where a positive one would mean the
// height of the cell. The tests depend on this when they scale by 1024 / units_per_EM.
FONT_DC DcFor(const char16_t* family, std::int32_t emPixels) {
    FONT_DC dc;
    SetLogFontFaceName(dc.font, family);
    dc.font.lfHeight = -emPixels;
    dc.font.lfWeight = FW_NORMAL;
    return dc;
}

MAT2 Matrix(double m11, double m12, double m21, double m22) {
    return MAT2{FixedFromDouble(m11), FixedFromDouble(m12), FixedFromDouble(m21),
                FixedFromDouble(m22)};
}

// One contour as read back: its start point, then each record's type with its points.
struct Polygon {
    POINTFX start;
    std::vector<std::pair<std::uint16_t, std::vector<POINTFX>>> records;
};

// Reads the buffer back, checking that its sizes add up.
std::vector<Polygon> Parse(const std::vector<std::uint8_t>& bytes) {
    std::vector<Polygon> polygons;
    std::size_t offset = 0;
    while (offset < bytes.size()) {
        TTPOLYGONHEADER header;
        // Copied out instead of cast, so the buffer needs no particular alignment.
        std::memcpy(&header, bytes.data() + offset, sizeof(header));
        EXPECT_EQ(header.dwType, TT_POLYGON_TYPE);
        // cb covers the header and all its records. With the Win32 sizes of 16 bytes for the
        // header, 4 for a record's head and 8 for a point, one record of 3 points gives 16 + 4 +
        // 24 = 44.
        EXPECT_LE(offset + header.cb, bytes.size());
        Polygon polygon{header.pfxStart, {}};
        std::size_t at = offset + sizeof(header);
        while (at < offset + header.cb) {
            TTPOLYCURVE_HEADER record;
            std::memcpy(&record, bytes.data() + at, sizeof(record));
            std::vector<POINTFX> points(record.cpfx);
            std::memcpy(points.data(), bytes.data() + at + sizeof(record),
                        record.cpfx * sizeof(POINTFX));
            polygon.records.emplace_back(record.wType, points);
            at += sizeof(record) + record.cpfx * sizeof(POINTFX);
        }
        // The records must end exactly where cb says, with no gap or overrun, because the next
        // polygon is looked for there.
        EXPECT_EQ(at, offset + header.cb);
        polygons.push_back(polygon);
        offset += header.cb;
    }
    return polygons;
}

// The first call, with no buffer, asks for the size; the second fills a buffer of exactly that
// size and must report the same number.
std::vector<std::uint8_t> Outline(const FONT_DC& dc, char16_t code, const MAT2* matrix) {
    GLYPHMETRICS metrics;
    const std::uint32_t size = GetGlyphOutlineW(dc, code, GGO_BEZIER, &metrics, 0, nullptr, matrix);
    EXPECT_NE(size, GDI_ERROR);
    // GDI_ERROR is the largest 32-bit value, so using it as a size would ask for about 4 GiB.
    if (size == GDI_ERROR) return {};
    std::vector<std::uint8_t> bytes(size);
    EXPECT_EQ(GetGlyphOutlineW(dc, code, GGO_BEZIER, &metrics, size, bytes.data(), matrix), size);
    return bytes;
}

TEST(GlyphOutlineTest, PolygonsOfLinesAndCubicsOnePerContour) {
    // Quadratic (DejaVu) and cubic (TeX Gyre Heros) fonts.
    for (const char16_t* family : {u"DejaVu Sans", u"TeX Gyre Heros"}) {
        SCOPED_TRACE(testing::Message() << (family[0] == u'D' ? "DejaVu" : "Heros"));
        const FONT_DC dc = DcFor(family, 1024);
        FontFace face;
        // Opens the face from the same description the outline call gets, so both sides look at
        // the same font file.
        ASSERT_EQ(OpenLogFontFace(dc.font, face), FontFileStatus::Ok);
        for (char16_t code : {u'O', u'g', u'&', u'B'}) {
            SCOPED_TRACE(static_cast<int>(code));
            const std::vector<Polygon> polygons = Parse(Outline(dc, code, nullptr));
            ASSERT_EQ(FT_Load_Char(face.face(), code, FT_LOAD_NO_SCALE), 0);
            const FT_Outline& outline = face.face()->glyph->outline;
            ASSERT_EQ(polygons.size(), static_cast<std::size_t>(outline.n_contours));
            // With an em of 2048 units the scale is 0.5, so a point at x = 300 is expected at
            // pixel 150.
            const double scale = 1024.0 / face.face()->units_per_EM;
            int first = 0;
            for (std::size_t i = 0; i < polygons.size(); ++i) {
                for (const auto& [type, points] : polygons[i].records) {
                    EXPECT_TRUE(type == TT_PRIM_LINE || type == TT_PRIM_CSPLINE);
                    if (type == TT_PRIM_CSPLINE) {
                        // Each cubic takes two control points and an end point; its start is the
                        // point before it.
                        EXPECT_EQ(points.size() % 3, 0u);
                    }
                }
                // The closing line is implied: no line comes back to the start.
                const auto& [lastType, lastPoints] = polygons[i].records.back();
                if (lastType == TT_PRIM_LINE) {
                    EXPECT_NE(std::memcmp(&lastPoints.back(), &polygons[i].start, sizeof(POINTFX)),
                              0);
                }
                // Each contour's first on-curve point, in pixels, y up.
                int on = first;
                while (FT_CURVE_TAG(outline.tags[on]) != FT_CURVE_TAG_ON) ++on;
                // The tolerance is one step of the 16.16 format, which leaves room for rounding
                // but not for a neighbouring point.
                EXPECT_NEAR(FixedToDouble(polygons[i].start.x), outline.points[on].x * scale,
                            1.0 / 65536);
                EXPECT_NEAR(FixedToDouble(polygons[i].start.y), outline.points[on].y * scale,
                            1.0 / 65536);
                // FreeType stores the index of each contour's last point: if one ends at 11, the
                // next begins at 12.
                first = outline.contours[i] + 1;
            }
        }
    }
}

TEST(GlyphOutlineTest, TheMatrixMapsEveryPoint) {
    const FONT_DC dc = DcFor(u"DejaVu Sans", 1024);
    // Keeps x and negates y, which turns the glyph upside down.
    const MAT2 flip = Matrix(1, 0, 0, -1);
    const std::vector<Polygon> up = Parse(Outline(dc, u'a', nullptr));
    const std::vector<Polygon> down = Parse(Outline(dc, u'a', &flip));
    ASSERT_EQ(up.size(), down.size());
    for (std::size_t i = 0; i < up.size(); ++i) {
        // Exact comparison is fair here, as multiplying a 16.16 value by 1 or -1 needs no
        // rounding.
        EXPECT_EQ(FixedToDouble(down[i].start.x), FixedToDouble(up[i].start.x));
        EXPECT_EQ(FixedToDouble(down[i].start.y), -FixedToDouble(up[i].start.y));
        ASSERT_EQ(down[i].records.size(), up[i].records.size());
    }
}

TEST(GlyphOutlineTest, BufferProtocolAndBlankCharacters) {
    const FONT_DC dc = DcFor(u"DejaVu Sans", 1024);
    GLYPHMETRICS metrics;
    const std::uint32_t size =
        GetGlyphOutlineW(dc, u'A', GGO_BEZIER, &metrics, 0, nullptr, nullptr);
    ASSERT_NE(size, GDI_ERROR);
    ASSERT_GT(size, sizeof(TTPOLYGONHEADER));
    // One byte short must be refused outright, not filled as far as it goes.
    std::vector<std::uint8_t> small(size - 1);
    EXPECT_EQ(GetGlyphOutlineW(dc, u'A', GGO_BEZIER, &metrics, size - 1, small.data(), nullptr),
              GDI_ERROR);
    EXPECT_EQ(GetGlyphOutlineW(dc, u'A', 2, &metrics, 0, nullptr, nullptr), GDI_ERROR);
    // A metrics request has no outline to return, so its result is 0 while the metrics are still
    // filled in.
    EXPECT_EQ(GetGlyphOutlineW(dc, u'A', GGO_METRICS, &metrics, 0, nullptr, nullptr), 0u);
    EXPECT_GT(metrics.gmBlackBoxX, 500u);
    EXPECT_GT(metrics.gmptGlyphOriginY, 600);
    // A blank glyph also gives 0, which is success with nothing to draw and must stay distinct
    // from GDI_ERROR.
    EXPECT_EQ(GetGlyphOutlineW(dc, u' ', GGO_BEZIER, &metrics, 0, nullptr, nullptr), 0u);
}

TEST(GlyphOutlineTest, AbcWidthsAddUpToTheAdvance) {
    const FONT_DC dc = DcFor(u"DejaVu Sans", 1024);
    FontFace face;
    ASSERT_EQ(OpenLogFontFace(dc.font, face), FontFileStatus::Ok);
    ABC widths[3];
    ASSERT_TRUE(GetCharABCWidthsW(dc, u' ', u'"', widths));  // space, '!' and '"'
    const double scale = 1024.0 / face.face()->units_per_EM;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(FT_Load_Char(face.face(), u' ' + i, FT_LOAD_NO_SCALE), 0);
        const auto& m = face.face()->glyph->metrics;
        // abcB is unsigned while abcA and abcC may be negative, so it is converted before adding.
        const std::int32_t advance = widths[i].abcA + std::int32_t(widths[i].abcB) + widths[i].abcC;
        // The three widths must add up exactly to the rounded advance; the left bearing below may
        // be off by a pixel from its own rounding.
        EXPECT_EQ(advance, std::lround(m.horiAdvance * scale));
        if (i > 0) {
            EXPECT_NEAR(widths[i].abcA, m.horiBearingX * scale, 1.0);
        }
    }
    EXPECT_EQ(widths[0].abcA, 0);
    // A range that runs backwards fails.
    EXPECT_FALSE(GetCharABCWidthsW(dc, u'b', u'a', widths));
}

TEST(GlyphOutlineTest, FixedPointRoundTrips) {
    for (double value : {0.0, 1.0, -1.0, 0.5, -0.25, 1023.75, -32767.5}) {
        SCOPED_TRACE(value);
        // Every value in the list is a whole multiple of 1/65536, so none may change on the way.
        EXPECT_EQ(FixedToDouble(FixedFromDouble(value)), value);
    }
    EXPECT_EQ(FixedFromDouble(-1.0).value, -1);
    EXPECT_EQ(FixedFromDouble(-1.0).fract, 0);
    // The fraction counts upwards from the floor: -0.25 is -1 + 0.75, and 0.75 * 65536 = 49152 =
    // 0xC000.
    EXPECT_EQ(FixedFromDouble(-0.25).value, -1);
    EXPECT_EQ(FixedFromDouble(-0.25).fract, 0xC000);
    // Too large a value is held at the top of the range instead of wrapping round.
    EXPECT_EQ(FixedToDouble(FixedFromDouble(1e12)), 32767 + 65535 / 65536.0);
}

}  // namespace
