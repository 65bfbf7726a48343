// The SVG-writing tracer.
#include "raster/trace/trace_bitmap_svg.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "foundation/files/file_path.h"
#include "foundation/files/safe_file_write.h"
#include "model/kinds/picture.h"
#include "raster/trace/potrace_run.h"

namespace {

// Three decimals whatever the program's locale.
void AppendFixed3(std::string& out, double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 3);
    out.append(text, result.ptr);
}

// The trailing space lets the next number or command letter follow directly: 1.5 and -2 become
// "1.500 -2.000 ".
void AppendPair(std::string& out, double x, double y) {
    AppendFixed3(out, x);
    out += ' ';
    AppendFixed3(out, y);
    out += ' ';
}

// Brightness sum of pixel x of a row, by the picture's depth.
int ColourSum(const CQZ_Image& image, const uint8_t* row, uint32_t x) {
    switch (image.bitsPerPixel) {
    case 8: {
        const uint8_t index = row[x];
        if (image.palette && index < image.palette->entries.size()) {
            const auto& entry = image.palette->entries[index];
            return entry[0] + entry[1] + entry[2];
        }
        // An index with no palette entry is read as grey and tripled to share the 0 to 765 scale
        // of the colour sums: 200 gives 600.
        return 3 * index;
    }
    case 24: return row[3 * x] + row[3 * x + 1] + row[3 * x + 2];
    default: return row[4 * x] + row[4 * x + 1] + row[4 * x + 2];
    }
}

}  // namespace

int CQZ_TraceBitmap::Trace(const CQZ_Image& image, const CQZ_FilePath& svgPath,
                           TRACE_PARAMS& params) {
    error.clear();
    if (!image.HasPixels() || image.width > uint32_t(INT32_MAX) ||
        image.height > uint32_t(INT32_MAX) || !std::isfinite(params.blackLevel) ||
        !trace::UsablePotraceSettings(params)) {
        return 1;
    }
    outputFactor = params.outputFactor;
    const int width = int(image.width), height = int(image.height);
    trace::BitmapPtr bitmap = trace::NewBitmap(width, height);
    if (!bitmap) return 1;
    // On ColourSum's scale, a blackLevel of 0.5 gives 382.5, so a sum of 382 is ink and 383 is
    // background.
    const double limit = 3.0 * 255.0 * params.blackLevel;
    // Bitmap row 0 is the picture's bottom row.
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = image.pixels.data() + std::size_t(height - 1 - y) * image.RowBytes();
        for (int x = 0; x < width; ++x)
            if (ColourSum(image, row, uint32_t(x)) <= limit) trace::SetPixel(*bitmap, x, y);
    }
    trace::StatePtr state = trace::RunPotrace(*bitmap, params, &error);
    if (!state) return -1;
    const std::string svg = WriteTraceSvgFlipped(state->plist, width, height);
    // The new file replaces the old one only once written whole.
    CQZ_SafeFileWrite file;
    if (!file.Begin(svgPath, true) || !file.Write(svg.data(), svg.size()) || !file.Commit()) {
        return 1;
    }
    return 0;
}

std::string CQZ_TraceBitmap::WriteTraceSvgFlipped(const potrace_path_s* tree, int width,
                                                  int height) {
    svgUnit = 100.0;
    lastSvgCommand = 0;
    // A viewBox side of zero would disable drawing of the SVG, so an empty side counts as 1.
    if (width == 0) width = 1;
    if (height == 0) height = 1;
    char line[256];
    std::string out =
        "<?xml version=\"1.0\" standalone=\"no\"?>\n"
        "<!DOCTYPE svg PUBLIC \"-//W3C//DTD SVG 20010904//EN\"\n"
        " \"http://www.w3.org/TR/2001/REC-SVG-20010904/DTD/svg10.dtd\">\n"
        "<svg version=\"1.0\" xmlns=\"http://www.w3.org/2000/svg\"\n";
    std::snprintf(line, sizeof line, " width=\"%dpt\" height=\"%dpt\" viewBox=\"0 0 %d %d\"\n",
                  width, height, width, height);
    out += line;
    out += " >\n";
    // The flip maps y to height - y: with a height of 100, a point 10 above the bottom lands 90
    // below the top.
    out += "<g transform=\"translate(0,";
    out += std::to_string(height);
    out += ") scale(1.000000,-1.000000)\"\n";
    out += "fill=\"#000000\" stroke=\"none\">\n";
    // The curves share one path element, because a hole cuts its outer curve only as a subpath of
    // the same path. A null tree leaves the data empty.
    out += "<path d=\"";
    WriteTree(tree, out);
    out += "\"/>\n</g>\n</svg>\n";
    return out;
}

void CQZ_TraceBitmap::Point(double x, double y, double& outX, double& outY) {
    const double scale = outputFactor / 72.0;
    currentPixel[0] = int32_t(std::floor(x + 0.5));
    currentPixel[1] = int32_t(std::floor(y + 0.5));
    outX = scale * x;
    outY = scale * y;
}

// Writes one closed curve as a subpath. Outer curves open with an absolute move, holes with a move
// relative to currentPoint, which must therefore match the pen position left by the curve before.
void CQZ_TraceBitmap::WriteCurve(const potrace_curve_s& curve, bool hole, std::string& out) {
    if (curve.n <= 0) return;
    double x = 0.0, y = 0.0;
    // Potrace stores no separate start point: a closed curve begins where its last segment ends.
    const potrace_dpoint_t& start = curve.c[curve.n - 1][2];
    Point(start.x, start.y, x, y);
    if (hole) {
        out += 'm';
        AppendPair(out, x - currentPoint[0], y - currentPoint[1]);
        lastSvgCommand = 'm';
    } else {
        out += 'M';
        AppendPair(out, x, y);
        // Recording the move makes the first segment write its own letter; bare numbers after M
        // would be read as absolute lines.
        lastSvgCommand = 'M';
    }
    currentPoint[0] = x;
    currentPoint[1] = y;
    for (int i = 0; i < curve.n; ++i) {
        const potrace_dpoint_t* c = curve.c[i];
        // A corner is two straight lines, to the vertex c[1] and on to the end c[2]. The second is
        // relative to the first one's end, so currentPoint moves inside the loop.
        if (curve.tag[i] == POTRACE_CORNER) {
            for (int k = 1; k <= 2; ++k) {
                Point(c[k].x, c[k].y, x, y);
                if (lastSvgCommand != 'l') out += 'l';
                AppendPair(out, x - currentPoint[0], y - currentPoint[1]);
                lastSvgCommand = 'l';
                currentPoint[0] = x;
                currentPoint[1] = y;
            }
        } else {
            if (lastSvgCommand != 'c') out += 'c';
            // All three points of a Bezier segment are relative to the segment's start, so
            // currentPoint moves only after the loop. From (10, 10), the points (12, 10), (14,
            // 12), (14, 14) give the pairs 2 0, 4 2, 4 4.
            for (int k = 0; k <= 2; ++k) {
                Point(c[k].x, c[k].y, x, y);
                AppendPair(out, x - currentPoint[0], y - currentPoint[1]);
            }
            lastSvgCommand = 'c';
            currentPoint[0] = x;
            currentPoint[1] = y;
        }
    }
    // Closing returns the pen to the subpath's start, which is also the last segment's end, so
    // currentPoint stays right for a following hole.
    out += "z ";
}

// Writes each outer curve, then its holes, then the islands inside those holes as outer curves of
// their own. A ring around a dot gives M for the rim, m for the hole, M for the dot. Recursion
// goes as deep as the nesting, not the number of paths.
void CQZ_TraceBitmap::WriteTree(const potrace_path_s* first, std::string& out) {
    for (const potrace_path_t* p = first; p != nullptr; p = p->sibling) {
        WriteCurve(p->curve, false, out);
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling)
            WriteCurve(hole->curve, true, out);
        for (const potrace_path_t* hole = p->childlist; hole != nullptr; hole = hole->sibling)
            if (hole->childlist != nullptr) WriteTree(hole->childlist, out);
    }
}
