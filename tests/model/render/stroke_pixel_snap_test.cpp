// Thin rules laid onto whole pixels: each case strokes a path on an image
// surface and reads back which rows and columns took ink.
#include "model/render/stroke_pixel_snap.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// One table of paths must be snapped and leave exact rows and columns of ink; a second must be
// refused, judged by the returned flag alone. Both go through Draw, which builds a path, hands it
// to the snap and strokes what comes back. The square image side bounds the pixel scan, so device
// coordinates in the tables stay below 40.
constexpr int kSide = 40;

struct DRAWN {
    bool snapped = false;
    // Filled in ascending order, so they compare directly with the tables; both stay empty when
    // the caller passes its own target.
    std::vector<int> inkRows, inkColumns;  // rows and columns with any ink
};

// Strokes the path `build` makes, `width` wide, under `scale` (device
// pixels per user unit), after the snap.
DRAWN Draw(const std::function<void(cairo_t*)>& build, double width, double scale = 1.0,
           cairo_surface_t* target = nullptr) {
    cairo_surface_t* surface =
        target ? target : cairo_image_surface_create(CAIRO_FORMAT_A8, kSide, kSide);
    cairo_t* cr = cairo_create(surface);
    // Set before the path is built, so coordinates and width are in user units: at scale 4, a
    // width of 0.2 is 0.8 device pixels.
    cairo_scale(cr, scale, scale);
    cairo_set_line_width(cr, width);
    // Butt caps end the ink at the end points: a rule from x 5 to 30 inks columns 5 to 29.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_BUTT);
    build(cr);
    DRAWN drawn;
    // Must run between building and stroking, because cairo_stroke consumes the current path.
    drawn.snapped = SnapRulesToPixels(cr, width);
    cairo_stroke(cr);
    cairo_destroy(cr);
    // A caller's target stays the caller's to destroy, and its pixels are not read, since it need
    // not be an image.
    if (target) return drawn;
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<bool> rows(kSide, false), columns(kSide, false);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // The faintest anti-aliased coverage counts as ink, so a rule spilling slightly into a
            // neighbouring row is caught.
            if (data[y * stride + x] == 0) continue;
            rows[y] = columns[x] = true;
        }
    for (int i = 0; i < kSide; ++i) {
        if (rows[i]) drawn.inkRows.push_back(i);
        if (columns[i]) drawn.inkColumns.push_back(i);
    }
    cairo_surface_destroy(surface);
    return drawn;
}

// Unsnapped, the first rule would cover y 9.625 to 10.375 and ink rows 9 and 10; the snap must
// leave row 10 alone.
TEST(StrokePixelSnap, ThinRulesBetweenPixelsComeOutAsOneRow) {
    struct Row {
        const char* name;
        std::function<void(cairo_t*)> build;
        double width, scale;
        std::vector<int> rows, columns;  // where the ink lies after the snap
    } rows[] = {
        {"a rule across, on the edge between two rows",
         [](cairo_t* cr) { cairo_move_to(cr, 5, 10), cairo_line_to(cr, 30, 10); },
         0.75,
         1.0,
         {10},
         {5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
          18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29}},
        {"a rule down, a quarter pixel into a column",
         [](cairo_t* cr) { cairo_move_to(cr, 20.25, 4), cairo_line_to(cr, 20.25, 8); },
         0.6,
         1.0,
         {4, 5, 6, 7},
         {20}},
        {"a box's outline, its sides between pixels",
         [](cairo_t* cr) { cairo_rectangle(cr, 10, 10, 10, 10); },
         0.5,
         1.0,
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
         {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20}},
        {"a rule under a scale: device pixels count, not units",
         [](cairo_t* cr) { cairo_move_to(cr, 2, 5), cairo_line_to(cr, 4, 5); },
         0.2,
         4.0,
         {20},
         {8, 9, 10, 11, 12, 13, 14, 15}},
        {"a rule two pixels wide, its edges between pixels",
         [](cairo_t* cr) { cairo_move_to(cr, 2, 7.5), cairo_line_to(cr, 6, 7.5); },
         2.0,
         1.0,
         {7, 8},
         {2, 3, 4, 5}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const DRAWN drawn = Draw(row.build, row.width, row.scale);
        EXPECT_TRUE(drawn.snapped);
        EXPECT_EQ(drawn.inkRows, row.rows);
        EXPECT_EQ(drawn.inkColumns, row.columns);
    }
}

TEST(StrokePixelSnap, LeavesWhatASnapWouldBendOrMoveVisibly) {
    struct Row {
        const char* name;
        std::function<void(cairo_t*)> build;
        double width;
    } rows[] = {
        {"a slanted line", [](cairo_t* cr) { cairo_move_to(cr, 5, 5), cairo_line_to(cr, 30, 9); },
         0.75},
        {"a curve",
         [](cairo_t* cr) { cairo_move_to(cr, 5, 10), cairo_curve_to(cr, 10, 10, 20, 10, 30, 10); },
         0.75},
        {"a rule across beside a slanted one",
         [](cairo_t* cr) {
             // This rule alone is snapped in the test above, so one slanted segment must hold back
             // the whole path.
             cairo_move_to(cr, 5, 10), cairo_line_to(cr, 30, 10);
             cairo_move_to(cr, 5, 20), cairo_line_to(cr, 30, 25);
         },
         0.75},
        {"a wide rule", [](cairo_t* cr) { cairo_move_to(cr, 5, 10), cairo_line_to(cr, 30, 10); },
         3.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_FALSE(Draw(row.build, row.width).snapped);
    }
    // Not on an image: a vector file keeps its rules where they are.
    cairo_surface_t* recording = cairo_recording_surface_create(CAIRO_CONTENT_COLOR_ALPHA, nullptr);
    // The same rule and width snap on an image, so the refusal here comes from the surface type.
    EXPECT_FALSE(Draw([](cairo_t* cr) { cairo_move_to(cr, 5, 10), cairo_line_to(cr, 30, 10); },
                      0.75, 1.0, recording)
                     .snapped);
    cairo_surface_destroy(recording);
}

}  // namespace
