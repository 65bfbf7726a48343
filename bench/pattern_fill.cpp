// A pattern fill over a 20 x 20 inch object at 300 dpi with a rotated
// one-inch tile, beside a plain repeating cairo fill of the same surface
// (the floor: one pass over every pixel). The aim is within 1.5x of it.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include "library/patterns/pattern_fill.h"

namespace {

// Times PaintPatternTiles against cairo's own repeating fill, each covering the same 6000-pixel
// square image with the same 300-pixel tile. Both benchmarks make their tile and target before the
// timed loop and free them after it, so a round holds just the painting and a flush. Neither
// clears the target between rounds, so later rounds paint over the earlier picture.
constexpr double kDpi = 300.0;
constexpr double kSideInches = 20.0;
// 20 inches at 300 dpi make 6000 pixels a side, so an ARGB32 target takes 6000 x 6000 x 4 = 144
// million bytes.
constexpr int kSide = static_cast<int>(kDpi * kSideInches);

cairo_surface_t* NewBenchTile() {
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 300, 300);
    cairo_t* cr = cairo_create(tile);
    cairo_set_source_rgb(cr, 0.9, 0.8, 0.2);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0.1, 0.3, 0.7);
    cairo_arc(cr, 150, 150, 110, 0, 6.283185307179586);
    cairo_fill(cr);
    cairo_destroy(cr);
    return tile;
}

void BM_PatternFillRotated(benchmark::State& state) {
    cairo_surface_t* tile = NewBenchTile();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(target);
    PATTERN_FILL fill;
    fill.rotation = 30.0;
    fill.mirrorH = true;
    fill.offsetType = PATTERN_OFFSET_ROW;
    fill.offset = 0.5;
    for (auto _ : state) {
        PaintPatternTiles(cr, tile, fill, kSideInches, kSideInches, kDpi, kDpi);
        cairo_surface_flush(target);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(tile);
}

void BM_RepeatFillFloor(benchmark::State& state) {
    cairo_surface_t* tile = NewBenchTile();
    cairo_surface_t* target = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kSide, kSide);
    cairo_t* cr = cairo_create(target);
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(tile);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_matrix_t matrix;
    // pi/6 radians is 30 degrees, the figure given to fill.rotation in the other benchmark.
    // Cairo's pattern matrix maps user space to pattern space, so the tiles turn the opposite way
    // to a context rotated by this angle.
    cairo_matrix_init_rotate(&matrix, 0.5235987755982988);
    cairo_pattern_set_matrix(pattern, &matrix);
    for (auto _ : state) {
        cairo_set_source(cr, pattern);
        cairo_paint(cr);
        cairo_surface_flush(target);
    }
    cairo_pattern_destroy(pattern);
    cairo_destroy(cr);
    cairo_surface_destroy(target);
    cairo_surface_destroy(tile);
}

}  // namespace

BENCHMARK(BM_PatternFillRotated)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepeatFillFloor)->Unit(benchmark::kMillisecond);
