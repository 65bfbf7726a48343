/*
 * Builds GDI glyph outlines, metrics and widths from unscaled FreeType glyphs. Each request opens
 * the log font's face, works out the pixels per font unit, loads the glyph in font units and
 * applies the scale here. For outlines, FreeType's decomposition drives a writer that appends
 * records to a byte vector, which is copied out only when the caller's buffer is large enough.
 * Metrics and widths share one measuring function, so their black boxes agree.
 */
#include "platform/fonts/glyph_outline.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/fonts/system_fonts.h"
#include "platform/fonts/text_metrics.h"

namespace platform {

namespace {

constexpr std::size_t kPointSize = sizeof(POINTFX);
// Marks "no open polygon" or "no open record"; 0 cannot serve, as it is the offset of the first
// polygon.
constexpr std::size_t kNoRecord = std::numeric_limits<std::size_t>::max();

// Copies bytes instead of casting a pointer, so neither alignment nor aliasing rules matter. The
// caller must have grown the vector to cover the offset.
template <typename T>
void PutAt(std::vector<std::uint8_t>& bytes, std::size_t offset, const T& value) {
    std::memcpy(bytes.data() + offset, &value, sizeof(T));
}

template <typename T>
T GetAt(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
    T value;
    std::memcpy(&value, bytes.data() + offset, sizeof(T));
    return value;
}

bool SamePoint(const POINTFX& a, const POINTFX& b) {
    return std::memcmp(&a, &b, sizeof(POINTFX)) == 0;
}

// Writes the polygons of one outline, from font units to pixels and through
// the caller's matrix. Quadratic curves become their exact cubic form.
class PolygonWriter {
public:
    // Without a matrix the members keep their identity defaults.
    PolygonWriter(double scale, const MAT2* matrix) : scale_(scale) {
        if (matrix) {
            m11_ = FixedToDouble(matrix->eM11);
            m12_ = FixedToDouble(matrix->eM12);
            m21_ = FixedToDouble(matrix->eM21);
            m22_ = FixedToDouble(matrix->eM22);
        }
    }

    void MoveTo(double x, double y) {
        EndPolygon();
        // Positions are kept as offsets, not pointers, because growing the vector can move its
        // storage.
        polygon_ = bytes.size();
        start_ = Map(x, y);
        bytes.resize(bytes.size() + sizeof(TTPOLYGONHEADER));
        PutAt(bytes, polygon_ + offsetof(TTPOLYGONHEADER, dwType), TT_POLYGON_TYPE);
        PutAt(bytes, polygon_ + offsetof(TTPOLYGONHEADER, pfxStart), start_);
        SetCurrent(x, y);
    }

    void LineTo(double x, double y) {
        Append(TT_PRIM_LINE, Map(x, y));
        SetCurrent(x, y);
    }

    // Each cubic control point lies two thirds of the way from an end point to the quadratic
    // control. From (0,0) with control (3,6) to (6,0) they are (2,4) and (4,4). The start is the
    // current point, still in font units.
    void ConicTo(double qx, double qy, double x, double y) {
        const double c1x = x0_ + 2.0 / 3.0 * (qx - x0_);
        const double c1y = y0_ + 2.0 / 3.0 * (qy - y0_);
        const double c2x = x + 2.0 / 3.0 * (qx - x);
        const double c2y = y + 2.0 / 3.0 * (qy - y);
        CubicTo(c1x, c1y, c2x, c2y, x, y);
    }

    void CubicTo(double c1x, double c1y, double c2x, double c2y, double x, double y) {
        Append(TT_PRIM_CSPLINE, Map(c1x, c1y));
        Append(TT_PRIM_CSPLINE, Map(c2x, c2y));
        Append(TT_PRIM_CSPLINE, Map(x, y));
        SetCurrent(x, y);
    }

    // The implied closing line replaces a last line back to the start.
    void EndPolygon() {
        // Lets MoveTo call this before the first contour, when there is nothing to close.
        if (polygon_ == kNoRecord) return;
        // The comparison uses the mapped fixed-point values, as those are what the records hold.
        // The last point always sits at the end of the vector.
        if (record_ != kNoRecord && recordType_ == TT_PRIM_LINE &&
            SamePoint(GetAt<POINTFX>(bytes, bytes.size() - kPointSize), start_)) {
            const auto count = GetAt<std::uint16_t>(bytes, record_ + 2);
            bytes.resize(bytes.size() - kPointSize);
            if (count == 1) {
                // A record whose only point was removed goes entirely, header included, so no
                // record with zero points remains.
                bytes.resize(record_);
            } else {
                PutAt(bytes, record_ + 2, static_cast<std::uint16_t>(count - 1));
            }
        }
        // The size is known only now. A triangle that returned to its start keeps two line points:
        // 16 bytes of polygon header, 4 of record header and 16 of points give 36.
        PutAt(bytes, polygon_, static_cast<std::uint32_t>(bytes.size() - polygon_));
        polygon_ = record_ = kNoRecord;
    }

    std::vector<std::uint8_t> bytes;

private:
    // Scales first, then applies the matrix, and rounds to fixed point only at the end. The
    // current point stays unmapped so that ConicTo computes without this rounding.
    POINTFX Map(double x, double y) const {
        const double px = x * scale_;
        const double py = y * scale_;
        return POINTFX{FixedFromDouble(px * m11_ + py * m21_),
                       FixedFromDouble(px * m12_ + py * m22_)};
    }

    void SetCurrent(double x, double y) {
        x0_ = x;
        y0_ = y;
    }

    // A new record when the type changes or the count would overflow.
    void Append(std::uint16_t type, const POINTFX& point) {
        // A segment without an open polygon starts one at the current point.
        if (polygon_ == kNoRecord) MoveTo(x0_, y0_);
        std::uint16_t count = record_ == kNoRecord ? 0 : GetAt<std::uint16_t>(bytes, record_ + 2);
        if (record_ == kNoRecord || recordType_ != type || count > 0xFFFF - 3) {
            record_ = bytes.size();
            recordType_ = type;
            count = 0;
            bytes.resize(bytes.size() + sizeof(TTPOLYCURVE_HEADER));
            PutAt(bytes, record_, type);
        }
        // The count in the header is updated with each point, so the record is complete at any
        // moment.
        PutAt(bytes, record_ + 2, static_cast<std::uint16_t>(count + 1));
        const std::size_t at = bytes.size();
        bytes.resize(at + kPointSize);
        PutAt(bytes, at, point);
    }

    double scale_;
    double m11_ = 1, m12_ = 0, m21_ = 0, m22_ = 1;
    double x0_ = 0, y0_ = 0;
    POINTFX start_{};
    std::size_t polygon_ = kNoRecord;
    std::size_t record_ = kNoRecord;
    std::uint16_t recordType_ = 0;
};

PolygonWriter& WriterOf(void* user) {
    return *static_cast<PolygonWriter*>(user);
}

bool WritePolygons(const FT_Outline& outline, PolygonWriter& writer) {
    // Zeroing the struct also sets FreeType's shift and delta to 0, so the callbacks receive plain
    // font units.
    FT_Outline_Funcs funcs{};
    funcs.move_to = [](const FT_Vector* to, void* user) {
        WriterOf(user).MoveTo(to->x, to->y);
        return 0;
    };
    funcs.line_to = [](const FT_Vector* to, void* user) {
        WriterOf(user).LineTo(to->x, to->y);
        return 0;
    };
    funcs.conic_to = [](const FT_Vector* control, const FT_Vector* to, void* user) {
        WriterOf(user).ConicTo(control->x, control->y, to->x, to->y);
        return 0;
    };
    funcs.cubic_to = [](const FT_Vector* c1, const FT_Vector* c2, const FT_Vector* to, void* user) {
        WriterOf(user).CubicTo(c1->x, c1->y, c2->x, c2->y, to->x, to->y);
        return 0;
    };
    if (FT_Outline_Decompose(const_cast<FT_Outline*>(&outline), &funcs, &writer) != 0) return false;
    // FreeType announces only the start of a contour, so the last polygon must be closed here.
    writer.EndPolygon();
    return true;
}

// Loads the character's glyph unscaled; false when the face refuses it.
bool LoadUnscaled(FT_Face face, std::uint32_t character) {
    // An unmapped character gives index 0, the missing glyph, which is then loaded like any other.
    const FT_UInt index = FT_Get_Char_Index(face, character);
    return FT_Load_Glyph(face, index, FT_LOAD_NO_SCALE | FT_LOAD_NO_BITMAP) == 0 &&
           face->glyph->format == FT_GLYPH_FORMAT_OUTLINE;
}

// Clamps before converting, since a value beyond the integer range has no defined result. Halves
// round away from zero.
std::int32_t RoundToInt(double value) {
    constexpr double kLimit = 1 << 30;
    return static_cast<std::int32_t>(std::lround(std::clamp(value, -kLimit, kLimit)));
}

GLYPHMETRICS MeasureGlyph(FT_GlyphSlot slot, double scale) {
    GLYPHMETRICS metrics;
    // The advance field has 16 bits, so larger values stop at its limits instead of wrapping.
    metrics.gmCellIncX = static_cast<std::int16_t>(
        std::clamp(RoundToInt(slot->metrics.horiAdvance * scale), -32768, 32767));
    if (slot->outline.n_points == 0) {
        // A glyph without points, such as a space, reports a 1 by 1 box at origin 0.
        metrics.gmBlackBoxX = metrics.gmBlackBoxY = 1;
        return metrics;
    }
    FT_BBox box;
    FT_Outline_Get_CBox(&slot->outline, &box);
    // The box grows outward to whole pixels: from -0.4 to 5.2 the left edge is -1, the right edge
    // 6 and the width 7.
    const std::int32_t left = RoundToInt(std::floor(box.xMin * scale));
    const std::int32_t top = RoundToInt(std::ceil(box.yMax * scale));
    metrics.gmptGlyphOriginX = left;
    metrics.gmptGlyphOriginY = top;
    metrics.gmBlackBoxX =
        static_cast<std::uint32_t>(std::max(1, RoundToInt(std::ceil(box.xMax * scale)) - left));
    metrics.gmBlackBoxY =
        static_cast<std::uint32_t>(std::max(1, top - RoundToInt(std::floor(box.yMin * scale))));
    return metrics;
}

// Answers 0 for a face without an em size, which the callers treat as failure. With an em of 32
// pixels and 2048 units, 1024 units become 16 pixels.
double PixelsPerFontUnit(FT_Face face, const FONT_DC& dc) {
    return face->units_per_EM == 0
               ? 0.0
               : EmPixelsOfLogHeight(face, dc.font.lfHeight) / face->units_per_EM;
}

}  // namespace

FIXED FixedFromDouble(double value) {
    constexpr double kLimit = 2147483647.0;
    const double scaled = std::clamp(std::round(value * 65536.0), -kLimit - 1.0, kLimit);
    // Splits the two's complement bits, so the fraction counts upward even for negatives: -0.25
    // becomes value -1 with fract 49152, that is -1 + 0.75.
    const auto bits = static_cast<std::uint32_t>(static_cast<std::int32_t>(scaled));
    return FIXED{static_cast<std::uint16_t>(bits & 0xFFFF),
                 static_cast<std::int16_t>(static_cast<std::uint16_t>(bits >> 16))};
}

std::uint32_t GetGlyphOutlineW(const FONT_DC& dc, std::uint32_t character, std::uint32_t format,
                               GLYPHMETRICS* metrics, std::uint32_t bufferSize, void* buffer,
                               const MAT2* matrix) {
    if (format != GGO_METRICS && format != GGO_BEZIER) return GDI_ERROR;
    // Remains the answer on every early return in the lambda.
    std::uint32_t result = GDI_ERROR;
    WithLogFontFace(dc.font, [&](FT_Face face) {
        const double scale = PixelsPerFontUnit(face, dc);
        if (scale == 0.0 || !LoadUnscaled(face, character)) return;
        // Filled before the outline is built, so the caller gets metrics even when the buffer
        // proves too small. The matrix has no effect on them.
        if (metrics) *metrics = MeasureGlyph(face->glyph, scale);
        if (format == GGO_METRICS) {
            result = 0;
            return;
        }
        PolygonWriter writer(scale, matrix);
        if (!WritePolygons(face->glyph->outline, writer)) return;
        const std::vector<std::uint8_t>& bytes = writer.bytes;
        // A size of 0xFFFFFFFF would be indistinguishable from GDI_ERROR.
        if (bytes.size() > std::numeric_limits<std::uint32_t>::max() - 1) return;
        const auto size = static_cast<std::uint32_t>(bytes.size());
        if (!buffer || bufferSize == 0) {
            result = size;
        } else if (bufferSize >= size) {
            if (size > 0) std::memcpy(buffer, bytes.data(), size);
            result = size;
        }
    });
    return result;
}

bool GetCharABCWidthsW(const FONT_DC& dc, std::uint32_t first, std::uint32_t last, ABC* widths) {
    if (!widths || last < first) return false;
    bool done = false;
    WithLogFontFace(dc.font, [&](FT_Face face) {
        const double scale = PixelsPerFontUnit(face, dc);
        if (scale == 0.0) return;
        for (std::uint32_t code = first; code <= last; ++code) {
            // Stops at the first glyph that fails; entries already written stay in the array
            // although the answer is false.
            if (!LoadUnscaled(face, code)) return;
            const GLYPHMETRICS glyph = MeasureGlyph(face->glyph, scale);
            // Rounded anew because the metrics field is limited to 16 bits.
            const std::int32_t advance = RoundToInt(face->glyph->metrics.horiAdvance * scale);
            ABC& abc = widths[code - first];
            if (face->glyph->outline.n_points == 0) {
                abc = ABC{0, static_cast<std::uint32_t>(std::max(0, advance)), 0};
            } else {
                abc.abcA = glyph.gmptGlyphOriginX;
                abc.abcB = glyph.gmBlackBoxX;
                // C takes what remains, so the sum matches the rounded advance: advance 10, A 1
                // and B 7 give C 2. It is negative when the box reaches past the advance.
                abc.abcC = advance - abc.abcA - static_cast<std::int32_t>(abc.abcB);
            }
            if (code == last) break;  // the last code may be the largest value
        }
        done = true;
    });
    return done;
}

}  // namespace platform
