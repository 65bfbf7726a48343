// Tracing a one-colour mask by its inked runs.
#include "tools/shapeops/run_tracer.h"

#include <map>
#include <utility>

#include "model/kinds/shape.h"
#include "shapeops/clipper_outline.h"

namespace {

// Turns an 8-bit mask into outlines in one pass from top to bottom. The map of open runs carries
// the column spans still growing and the row each began on; a span that does not repeat exactly in
// the next row is closed into a rectangle. The union of these rectangles is then cleaned and made
// into a shape.
constexpr int32_t kMaxSide = 1 << 15;

bool IsInk(uint8_t value, bool anyByte) {
    return anyByte ? value != 0 : value >= 128;
}

}  // namespace

CQZ_MivoObjectShape* CQZ_RunTracer::TraceToShapes(const uint8_t* pixels, int32_t width,
                                                  int32_t height, int32_t bitsPerPixel,
                                                  int32_t stride, const CQZ_FilePath&,
                                                  const TRACE_BITMAP_SETTINGS& settings) {
    // Written as !(resolution > 0), the test also rejects NaN, which would otherwise reach the
    // division below.
    if (pixels == nullptr || bitsPerPixel != 8 || width <= 0 || height <= 0 || width > kMaxSide ||
        height > kMaxSide || stride < width || !(settings.resolution > 0)) {
        return nullptr;
    }
    // At a resolution of 300 a pixel is 0.24 units wide.
    const double unit = 72.0 / settings.resolution;  // internal units per pixel
    // Runs still growing downwards: (first, end) column -> first row.
    std::map<std::pair<int32_t, int32_t>, int32_t> open;
    ClipperLib::Paths rectangles;
    auto closeRun = [&](std::pair<int32_t, int32_t> run, int32_t top, int32_t bottom) {
        rectangles.push_back(
            RectangleToClipper(run.first * unit, top * unit, run.second * unit, bottom * unit));
    };
    // The extra pass at y == height reads no pixels; it leaves next empty, so runs reaching the
    // last row are closed too.
    for (int32_t y = 0; y <= height; ++y) {
        std::map<std::pair<int32_t, int32_t>, int32_t> next;
        if (y < height) {
            const uint8_t* row = pixels + static_cast<size_t>(y) * static_cast<size_t>(stride);
            for (int32_t x = 0; x < width;) {
                if (!IsInk(row[x], settings.anyByteIsInk)) {
                    ++x;
                    continue;
                }
                const int32_t first = x;
                while (x < width && IsInk(row[x], settings.anyByteIsInk)) ++x;
                // The end column is exclusive: ink in columns 2, 3 and 4 gives {2, 5}.
                const std::pair<int32_t, int32_t> run{first, x};
                auto found = open.find(run);
                next[run] = found != open.end() ? found->second : y;
                // A continued run leaves open, so what remains there has ended. Its first row was
                // copied to next beforehand, as erasing invalidates the iterator.
                if (found != open.end()) open.erase(found);
            }
        }
        // Row y is the exclusive bottom: a run inked in rows 3 and 4 closes at y = 5 as a
        // rectangle from 3 to 5.
        for (const auto& [run, top] : open) closeRun(run, top, y);
        open = std::move(next);
    }
    if (rectangles.empty()) return nullptr;
    ClipperLib::Clipper clipper;
    clipper.AddPaths(rectangles, ClipperLib::ptSubject, true);
    ClipperLib::Paths outlines;
    clipper.Execute(ClipperLib::ctUnion, outlines, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
    // The distance is about 0.71 of a pixel in Clipper's scaled coordinates, so vertices closer
    // together than that or nearly in line are merged away.
    ClipperLib::CleanPolygons(outlines, 1.415 * kClipperScale * unit * 0.5);
    return ShapeFromClipper(outlines, {}, nullptr);
}
