// Glyph outlines of installed fonts, as the platform gives them: polygons of
// lines and cubic curves on an em of 1024 pixels, scaled onto the glyph's em.
#include <cstddef>
#include <cstring>
#include <vector>

#include "geometry/units.h"
#include "model/text/glyph_loading.h"
#include "platform/fonts/glyph_outline.h"

namespace {

// The em in pixels at which installed fonts are outlined.
constexpr std::int32_t kOutlineEmPixels = 1024;
constexpr std::uint16_t kSpace = 32;
constexpr std::uint16_t kIdeographicSpace = 0x3000;
constexpr std::uint16_t kCarriageReturn = 13;

// The bytes are copied rather than the pointer cast, since a byte buffer promises no alignment for
// a POINTFX. No length is passed, so the caller must know that a whole point lies there.
POINT_2D ReadPoint(const std::uint8_t* at) {
    platform::POINTFX point;
    std::memcpy(&point, at, sizeof(point));
    return POINT_2D{platform::FixedToDouble(point.x), platform::FixedToDouble(point.y)};
}

// Builds the glyph's outline from the platform's polygon records. Records
// that do not fit their polygon, or a polygon that does not fit the buffer,
// end the walk.
class PolygonReader {
public:
    PolygonReader(CQZ_MivoObjectGlyph& glyph, double scale) : glyph_(glyph), scale_(scale) {}

    void Read(const std::vector<std::uint8_t>& bytes) {
        constexpr std::size_t kHeader = sizeof(platform::TTPOLYGONHEADER);
        std::size_t offset = 0;
        // The offset never passes the buffer's size, because a length is accepted only if it fits
        // what is left; the unsigned subtraction therefore cannot wrap. An empty buffer or a tail
        // shorter than a header ends the loop.
        while (bytes.size() - offset >= kHeader) {
            platform::TTPOLYGONHEADER header;
            std::memcpy(&header, bytes.data() + offset, kHeader);
            // A length below the header's own size must end the walk: with zero the offset would
            // stand still and the loop would never finish.
            if (header.cb < kHeader || header.cb > bytes.size() - offset) return;
            if (header.dwType == platform::TT_POLYGON_TYPE) {
                ReadPolygon(bytes.data() + offset, header.cb);
            }
            offset += header.cb;
        }
    }

private:
    void ReadPolygon(const std::uint8_t* polygon, std::size_t size) {
        const POINT_2D start = ReadPoint(polygon + offsetof(platform::TTPOLYGONHEADER, pfxStart));
        glyph_.outline.MoveTo(start.x * scale_, start.y * scale_, END_PATH_DETECT_CLOSED);
        Count(glyph_.fingerprint.moveX, glyph_.fingerprint.moveY, start);
        constexpr std::size_t kRecordHeader = sizeof(platform::TTPOLYCURVE_HEADER);
        constexpr std::size_t kPoint = sizeof(platform::POINTFX);
        std::size_t at = sizeof(platform::TTPOLYGONHEADER);
        while (size - at >= kRecordHeader) {
            platform::TTPOLYCURVE_HEADER record;
            std::memcpy(&record, polygon + at, kRecordHeader);
            const std::size_t points = at + kRecordHeader;
            // Dividing the bytes left, instead of multiplying the count, cannot overflow. With
            // 8-byte points and 20 bytes left, 20 / 8 gives 2, so a record claiming 3 points is
            // refused.
            if (record.cpfx > (size - points) / kPoint) break;
            ReadRecord(record, polygon + points);
            at = points + record.cpfx * kPoint;
        }
        // This also runs after a break, so the points read up to a bad record still end as a
        // closed path.
        glyph_.outline.EndCurrentPath(END_PATH_CLOSE);
    }

    void ReadRecord(const platform::TTPOLYCURVE_HEADER& record, const std::uint8_t* points) {
        constexpr std::size_t kPoint = sizeof(platform::POINTFX);
        if (record.wType == platform::TT_PRIM_LINE) {
            for (std::size_t i = 0; i < record.cpfx; ++i) {
                const POINT_2D point = ReadPoint(points + i * kPoint);
                glyph_.outline.LineTo(point.x * scale_, point.y * scale_);
                Count(glyph_.fingerprint.lineX, glyph_.fingerprint.lineY, point);
            }
        } else if (record.wType == platform::TT_PRIM_CSPLINE) {
            // Points are taken in threes and a remainder is ignored: with 7 points the curves
            // start at 0 and 3, and point 6 is left out.
            for (std::size_t i = 0; i + 2 < record.cpfx; i += 3) {
                const POINT_2D c1 = ReadPoint(points + i * kPoint);
                const POINT_2D c2 = ReadPoint(points + (i + 1) * kPoint);
                const POINT_2D end = ReadPoint(points + (i + 2) * kPoint);
                if (BEZIER_PATH* path = glyph_.outline.currentPath) {
                    path->CurveTo(c1.x * scale_, c1.y * scale_, c2.x * scale_, c2.y * scale_,
                                  end.x * scale_, end.y * scale_);
                }
                Count(glyph_.fingerprint.curveX, glyph_.fingerprint.curveY, end);
            }
        }
    }

    // The fingerprint sums the points as the platform gives them, unscaled.
    void Count(double& sumX, double& sumY, const POINT_2D& point) {
        // The start point counts as a segment too, so a polygon with one record of 3 line points
        // adds 4.
        ++glyph_.fingerprint.segments;
        sumX += point.x;
        sumY += point.y;
    }

    CQZ_MivoObjectGlyph& glyph_;
    double scale_;
};

// The widths of one character; zeros when the platform has none.
platform::ABC WidthsOf(const platform::FONT_DC& dc, std::uint16_t character) {
    platform::ABC widths{0, 0, 0};
    if (!platform::GetCharABCWidthsW(dc, character, character, &widths)) {
        widths = platform::ABC{0, 0, 0};
    }
    return widths;
}

}  // namespace

// Asks for the outline twice, first for its size and then for its bytes, and lets PolygonReader
// add the contours to the glyph. On false the bearings and the advance keep their old values, but
// systemOutlineScale and platformWidths are already set. A context passed in must hold the font at
// an em of kOutlineEmPixels, because the scale assumes it.
bool CQZ_MivoObjectGlyph::LoadSystemOutline(std::uint16_t character, const platform::FONT_DC* dc) {
    systemOutlineScale = font.GetPixelSize() / static_cast<double>(kOutlineEmPixels);
    platform::FONT_DC temporary;
    if (!dc) {
        const MEASURE_DC measure = font.MakeMeasureDC();
        temporary.font = font.logFont;
        // A negative height asks for the em height itself; a positive one would mean the cell
        // height, which includes the internal leading.
        temporary.font.lfHeight = -platform::MulDiv(kOutlineEmPixels, measure.pixelsPerInchY,
                                                    platform::SCREEN_PIXELS_PER_INCH);
        temporary.font.lfWidth = 0;
        temporary.font.lfCharSet = platform::DEFAULT_CHARSET;
        temporary.pixelsPerInchY = measure.pixelsPerInchY;
        dc = &temporary;
    }
    const double scale = systemOutlineScale;
    const double toEm = INTERNAL_UNITS_PER_INCH / dc->pixelsPerInchY * scale;
    platform::ABC widths = WidthsOf(*dc, character);
    EditRare().platformWidths[0] = widths.abcA * scale;
    EditRare().platformWidths[1] = widths.abcC * scale;
    const auto takeWidths = [&](const platform::ABC& abc) {
        leftBearing = abc.abcA * toEm;
        // abcB becomes a double first, so a negative abcA is not mixed with an unsigned number.
        // Widths of -20, 500 and -10 add up to 470.
        advance = (abc.abcA + static_cast<double>(abc.abcB) + abc.abcC) * toEm;
        rightBearing = abc.abcC * toEm;
    };
    if (character == GLYPH_CODE_NEW_LINE || character == kCarriageReturn) {
        takeWidths(widths);
        return true;
    }
    // y grows downward on the mat.
    const platform::MAT2 flip{platform::FixedFromDouble(1), platform::FixedFromDouble(0),
                              platform::FixedFromDouble(0), platform::FixedFromDouble(-1)};
    platform::GLYPHMETRICS metrics;
    const std::uint32_t size = platform::GetGlyphOutlineW(*dc, character, platform::GGO_BEZIER,
                                                          &metrics, 0, nullptr, &flip);
    const bool blank = character == kSpace || character == kIdeographicSpace;
    // A space has no outline to give, so a zero size or an error still counts as loaded. If the
    // font does draw something for it, the code goes on and reads that outline.
    if (blank && (size == 0 || size == platform::GDI_ERROR)) {
        takeWidths(widths);
        return true;
    }
    // This test must come before the buffer is made, as GDI_ERROR is the largest 32-bit value and
    // would be taken for a size. A size of 0 passes and leaves the glyph without contours.
    if (size == platform::GDI_ERROR) return false;
    std::vector<std::uint8_t> buffer(size);
    if (size > 0 && platform::GetGlyphOutlineW(*dc, character, platform::GGO_BEZIER, &metrics, size,
                                               buffer.data(), &flip) == platform::GDI_ERROR) {
        return false;
    }
    takeWidths(WidthsOf(*dc, character));
    PolygonReader(*this, scale).Read(buffer);
    return true;
}
