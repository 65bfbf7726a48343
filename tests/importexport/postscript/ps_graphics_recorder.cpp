/*
 * Sits on the receiving end of a PostScript interpreter. Once Attach has hooked a recorder in, the
 * colour callback only stores the latest colour, and the fill, stroke and clip callbacks combine
 * that colour with the path they are handed. RecordPath feeds two logs from the same call: events,
 * which Take joins and empties, and paths, which DrawFills can later rasterise with cairo. Because
 * the colour is shared state, a paint event shows whatever colour was reported last before it.
 */
#include "ps_graphics_recorder.h"

#include <cairo.h>

#include <charconv>
#include <cmath>
#include <cstdio>

namespace ps_graphics_test {

namespace {

void RecordColor(double red, double green, double blue, void* user) {
    auto* recorder = static_cast<GraphicsRecorder*>(user);
    recorder->color[0] = red;
    recorder->color[1] = green;
    recorder->color[2] = blue;
}

void RecordPath(GraphicsRecorder* recorder, const char* kind, POSTSCRIPT_PATH* path) {
    std::string line = kind;
    // A clip paints nothing, so its text has no colour; the RecordedPath below still carries the
    // current one.
    if (std::string(kind) != "clip") {
        for (double component : recorder->color) line += " " + ShowNumber(component);
    }
    line += " " + ShowPath(*path);
    recorder->events.push_back(line);
    RecordedPath kept{kind, {recorder->color[0], recorder->color[1], recorder->color[2]}, {}};
    // Copies each subpath by value, so the record stays valid when the interpreter clears or
    // reuses its path after painting.
    for (const auto& subpath : path->subpaths) kept.subpaths.push_back(*subpath);
    recorder->paths.push_back(std::move(kept));
}

void RecordFill(POSTSCRIPT_PATH* path, void* user) {
    RecordPath(static_cast<GraphicsRecorder*>(user), "fill", path);
}

void RecordStroke(POSTSCRIPT_PATH* path, void* user) {
    RecordPath(static_cast<GraphicsRecorder*>(user), "stroke", path);
}

void RecordClip(POSTSCRIPT_PATH* path, void* user) {
    RecordPath(static_cast<GraphicsRecorder*>(user), "clip", path);
}

}  // namespace

std::string ShowNumber(double value) {
    if (std::fabs(value) < 1e-9) value = 0.0;
    // The "C" way whatever the locale.
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 6).ptr;
    // to_chars writes no terminating zero, so the string is bounded by the returned end pointer.
    return std::string(buffer, end);
}

std::string ShowPath(const POSTSCRIPT_PATH& path) {
    std::string text = "{";
    for (const auto& subpath : path.subpaths) {
        const std::vector<POSTSCRIPT_PATH_POINT>& points = subpath->points;
        for (size_t i = 0; i < points.size(); ++i) {
            if (text.size() > 1) text += " ";
            if (i == 0) {
                text += "M";
            } else if (points[i].curveFlag == 1 && i + 2 < points.size()) {
                text += "C " + ShowNumber(points[i].x) + " " + ShowNumber(points[i].y) + " " +
                        ShowNumber(points[i + 1].x) + " " + ShowNumber(points[i + 1].y);
                i += 2;
            } else {
                // A flagged point with fewer than two points after it shows as "?", so a cut-off
                // curve cannot pass for a line.
                text += points[i].curveFlag == 1 ? "?" : "L";
            }
            text += " " + ShowNumber(points[i].x) + " " + ShowNumber(points[i].y);
        }
        if (subpath->closed) text += " Z";
    }
    return text + "}";
}

void GraphicsRecorder::Attach(POSTSCRIPT_INTERPRETER& context) {
    // The callbacks cast userData back to GraphicsRecorder without a check, so the recorder must
    // outlive its use by the context, and whoever replaces userData must replace all four
    // callbacks too.
    context.userData = this;
    context.OnSetColor = RecordColor;
    context.OnFillPath = RecordFill;
    context.OnStrokePath = RecordStroke;
    context.OnClipPath = RecordClip;
}

std::string GraphicsRecorder::Take() {
    std::string text;
    for (const std::string& event : events) text += (text.empty() ? "" : "\n") + event;
    // Only the text is emptied; paths keeps growing over the recorder's life.
    events.clear();
    return text;
}

std::vector<uint8_t> DrawFills(const std::vector<RecordedPath>& paths, int width, int height,
                               double scale, const std::string& pngPath) {
    const int pixelWidth = static_cast<int>(std::ceil(width * scale));
    const int pixelHeight = static_cast<int>(std::ceil(height * scale));
    cairo_surface_t* surface =
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelWidth, pixelHeight);
    cairo_t* cr = cairo_create(surface);
    // y up, as in the file.
    cairo_translate(cr, 0, pixelHeight);
    // With the translation set first, y lands at pixelHeight - scale * y: for height 100 and scale
    // 2, y = 10 falls on pixel row 180.
    cairo_scale(cr, scale, -scale);
    for (const RecordedPath& path : paths) {
        if (path.kind != "fill") continue;
        cairo_new_path(cr);
        // All subpaths go into one cairo path before the single fill, so that an inner subpath
        // running the opposite way cuts a hole.
        for (const POSTSCRIPT_SUBPATH& subpath : path.subpaths) {
            const auto& points = subpath.points;
            for (size_t i = 0; i < points.size(); ++i) {
                if (i == 0) {
                    cairo_move_to(cr, points[i].x, points[i].y);
                } else if (points[i].curveFlag == 1 && i + 2 < points.size()) {
                    cairo_curve_to(cr, points[i].x, points[i].y, points[i + 1].x, points[i + 1].y,
                                   points[i + 2].x, points[i + 2].y);
                    i += 2;
                } else {
                    cairo_line_to(cr, points[i].x, points[i].y);
                }
            }
            if (subpath.closed) cairo_close_path(cr);
        }
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        cairo_set_source_rgb(cr, path.color[0], path.color[1], path.color[2]);
        cairo_fill(cr);
    }
    cairo_destroy(cr);
    // Pending drawing must reach the memory before the pixels are read directly.
    cairo_surface_flush(surface);
    if (!pngPath.empty()) cairo_surface_write_to_png(surface, pngPath.c_str());
    std::vector<uint8_t> alpha(static_cast<size_t>(pixelWidth) * pixelHeight);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < pixelHeight; ++y) {
        for (int x = 0; x < pixelWidth; ++x) {
            // Rows are stride bytes apart in the surface but packed in the result, top row first.
            // ARGB32 is a native-endian 32-bit word with alpha in the high byte, which is byte 3
            // on little-endian machines.
            alpha[static_cast<size_t>(y) * pixelWidth + x] = data[y * stride + x * 4 + 3];
        }
    }
    cairo_surface_destroy(surface);
    return alpha;
}

}  // namespace ps_graphics_test
