// Building and blade-compensating one long closed outline of 100,000 and
// 1,000,000 segments, lines and cubics in turn, through the device's command
// builder (offset 28, overcut 56, "normal" curve resolution). The floor is
// cairo_copy_path_flat flattening the same curves in the same process at the
// largest deviation the builder's chords show from their curves:
// - ours: the builder takes every segment, flattens it, compensates the
//   blade and keeps the output points;
// - cairo: the same segments built as a cairo path and copied flat.
// Each benchmark iteration is one round running both sides once, each from
// nothing (a fresh builder, a fresh path), so that every round touches its
// memory afresh alike. The first round, which also pays for the process's
// first touch of those pages, is the cold one, reported apart (*_cold_ms);
// the counters give the medians of the warm rounds and the ratio of ours to
// cairo's.
#include <benchmark/benchmark.h>
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/tool_data.h"
#include "device/commands/hpgl_device_command_builder.h"
#include "geometry/math/cubic_segment.h"
#include "warm_timing.h"

namespace {

constexpr double kLine = 100;
constexpr double kCurve = 300;
constexpr double kBulge = 30;  // gentle joins: no corner arcs between pieces

// Segment i of the outline: even ones are lines, odd ones cubics, along x.
template <typename Line, typename Curve>
void ForEachSegment(std::int64_t segments, Line line, Curve curve) {
    double x = 0;
    for (std::int64_t i = 0; i < segments; ++i) {
        if (i % 2 == 0) {
            line(x, 0.0, x + kLine, 0.0);
            x += kLine;
        } else {
            curve(x, 0.0, x + kCurve / 3, kBulge, x + 2 * kCurve / 3, kBulge, x + kCurve, 0.0);
            x += kCurve;
        }
    }
}

// The largest distance of a chord midpoint of the builder's flattening from
// the curve: the tolerance the floor flattens at.
double ChordTolerance(CQZ_MivoCutterSettings& settings) {
    CQZ_MivoHpglDeviceCommandBuilder builder(&settings);
    CQZ_MivoHpglCommandCutPath path;
    path.owner = &builder.GetCommandList();
    path.AddCurve(0, 0, kCurve / 3, kBulge, 2 * kCurve / 3, kBulge, kCurve, 0);
    CUBIC_SEGMENT curve{{0, 0}, {kCurve / 3, kBulge}, {2 * kCurve / 3, kBulge}, {kCurve, 0}, 0};
    double worst = 0;
    for (std::size_t i = 1; i < path.inputPoints.size(); ++i) {
        const double mx = (path.inputPoints[i - 1].x + path.inputPoints[i].x) / 2;
        const double my = (path.inputPoints[i - 1].y + path.inputPoints[i].y) / 2;
        double nearest = 1e300;
        for (int k = 0; k <= 2000; ++k) {
            POINT_2D p;
            EvaluateCubicAt(curve, static_cast<float>(k / 2000.0), p);
            nearest = std::fmin(nearest, std::hypot(p.x - mx, p.y - my));
        }
        worst = std::fmax(worst, nearest);
    }
    return worst;
}

struct BUILT {
    std::size_t points = 0;
    std::size_t bytes = 0;
};

BUILT BuildAndCompensate(CQZ_MivoCutterSettings& settings, CQZ_MivoCutterSettingsToolData& toolData,
                         std::int64_t segments) {
    CQZ_MivoHpglDeviceCommandBuilder builder(&settings);
    builder.Reset();
    builder.SetToolData(&toolData);
    builder.MoveTo(0, 0);
    double endX = 0;
    ForEachSegment(
        segments,
        [&](double x0, double y0, double x1, double y1) {
            builder.LineTo(x0, y0, x1, y1);
            endX = x1;
        },
        [&](double x0, double y0, double x1, double y1, double x2, double y2, double x3,
            double y3) {
            builder.CurveTo(x0, y0, x1, y1, x2, y2, x3, y3);
            endX = x3;
        });
    builder.LineTo(endX, 0, endX, -500);
    builder.LineTo(endX, -500, 0, -500);
    builder.LineTo(0, -500, 0, 0);
    builder.EndPath(true);
    const auto* path =
        static_cast<const CQZ_MivoHpglCommandCutPath*>(builder.GetCommandList().commands.back());
    benchmark::DoNotOptimize(path);
    return {path->outputPoints.size(),
            (path->outputPoints.capacity() + path->inputPoints.capacity()) * sizeof(CUT_POINT)};
}

std::int64_t CairoFlatten(double tolerance, std::int64_t segments) {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_tolerance(cr, tolerance);
    cairo_move_to(cr, 0, 0);
    ForEachSegment(
        segments, [&](double, double, double x1, double y1) { cairo_line_to(cr, x1, y1); },
        [&](double, double, double x1, double y1, double x2, double y2, double x3, double y3) {
            cairo_curve_to(cr, x1, y1, x2, y2, x3, y3);
        });
    cairo_close_path(cr);
    cairo_path_t* flat = cairo_copy_path_flat(cr);
    const std::int64_t points = flat->num_data / 2;
    cairo_path_destroy(flat);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
    return points;
}

void BM_BuildAndCompensateBesideCairo(benchmark::State& state) {
    const std::int64_t segments = state.range(0);
    CQZ_MivoCutterSettings settings(nullptr, u"Bench");
    settings.curveResolution = 1;
    CQZ_MivoCutterSettingsToolData toolData(0, TOOL_HOLDER_BLADE, &settings);
    toolData.bladeOffset = 28;
    toolData.overcut = 56;
    const double tolerance = ChordTolerance(settings);
    BUILT built;
    std::int64_t cairoPoints = 0;
    std::vector<double> ours, cairo;
    for (auto _ : state) {
        ours.push_back(Seconds([&] { built = BuildAndCompensate(settings, toolData, segments); }));
        cairo.push_back(Seconds([&] { cairoPoints = CairoFlatten(tolerance, segments); }));
    }
    state.counters["points"] = static_cast<double>(built.points);
    state.counters["cairo_points"] = static_cast<double>(cairoPoints);
    state.counters["bytes/point"] =
        static_cast<double>(built.bytes) / static_cast<double>(built.points);
    state.counters["tolerance"] = tolerance;
    ReportBeside(state, "cairo", ours, cairo);
    state.SetItemsProcessed(state.iterations() * segments);
}
BENCHMARK(BM_BuildAndCompensateBesideCairo)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(7);

}  // namespace
