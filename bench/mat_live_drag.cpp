// Dragging a selection of 1,000 paths across the mat view of a 1920 x 1080
// window: every mouse move restores the paths' saved transforms, moves (or
// resizes, or rotates) them, snaps against the lines of 1,000 other paths,
// and draws the selection over the page image. One iteration is a drag of
// 100 moves; prints the time per frame (one move) of each kind.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/snap/snap_lines.h"
#include "matview/view/mat_view.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "mat_bench_host.h"
#include "random_shapes.h"
#include "real_time_reporter.h"

namespace {

// Times three kinds of live drag on identically built scenes and turns the totals into per-move
// figures. Each benchmark function builds its own DragScene ahead of its timed loop, so filling
// the page, the first redraw and the start of the drag are not measured. The loops then call the
// view directly, with targets worked out from the move number. Once all runs are over, main reads
// the times back from the reporter by name.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr double kMatInches = 12.0;
constexpr int kSelected = 1000;
constexpr int kOthers = 1000;
constexpr int kMoves = 100;

class ObjectSnap : public CQZ_SnapSettingsService {
public:
    SNAP_SETTINGS GetSnapSettings() override {
        SNAP_SETTINGS settings;
        settings.snapToObjects = true;
        return settings;
    }
};

// Paths in the left half (selected) and the right half (snap targets).
struct DragScene {
    DragScene() {
        document.matWidth = document.matHeight = static_cast<int32_t>(kMatInches * 1000);
        document.orientation = MAT_HORIZONTAL;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        PAGE_DATA& page = *document.currentPage;
        page.selection = std::make_unique<SELECTION_SET>(&page);
        BenchRandom random;
        const double half = kMatInches * 96 / 2;
        for (int i = 0; i < kSelected + kOthers; ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            // Half the mat is 576 units. Selected shapes start within the first 516 and the others
            // get 576 added; the 60 held back exceeds the largest size, 8 + 50 = 58, so a selected
            // rectangle ends by 574, short of the other half.
            const double x = random.Next(half - 60.0) + (i < kSelected ? 0.0 : half);
            const double y = random.Next(kMatInches * 96 - 60.0);
            const double size = 8.0 + random.Next(50.0);
            if (i % 2 == 0) {
                shape->outline.AddRectangle(BOX_2D{x, y, x + size, y + size * 0.6});
            } else {
                AddStarOutline(shape->outline, x, y, size);
            }
            shape->EditFillColor()->SetRgb(random.Next(1.0), random.Next(1.0), random.Next(1.0));
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            page.AddObject(shape, ADD_OBJECT_NONE, nullptr);
            if (i < kSelected) page.selection->Add(shape, false, false);
        }
        // Both pointers are set before the first call on the view, so whatever it asks of its host
        // is not answered with null.
        host.document = &document;
        host.view = &view;
        view.OnSize(kWidth, kHeight);
        view.SetCutArea(kMatInches, kMatInches, MAT_SIZE_NONE);
        view.SetMatSize(kMatInches, kMatInches, MAT_SIZE_LANDSCAPE | MAT_SIZE_REDRAW);
        SetSnapSettingsService(&snap);
        view.RedrawView(MAT_REDRAW_NONE);
        // What the tool does when the drag begins.
        Selection().BeginTransform();
        SNAP_LINES lines = SnapLinesOf(page);
        lines.Clear();
        lines.Build(&page);
        Selection().GetSize(view.scaleRefX, view.scaleRefY);
        Selection().GetPosition(startX, startY);
    }
    // The registered service is a member of this scene, so it is withdrawn before that member is
    // destroyed.
    ~DragScene() { SetSnapSettingsService(nullptr); }
    SELECTION_SET& Selection() {
        return *static_cast<SELECTION_SET*>(document.currentPage->selection.get());
    }

    PROJECT_DOCUMENT document;
    MatBenchHost host;
    ObjectSnap snap;
    // Must stay below host: it is built with host's address and, as members are destroyed in
    // reverse order, goes first.
    CQZ_MivoControlMatUI view{&host};
    double startX = 0, startY = 0;
};

void BM_DragMove(benchmark::State& state) {
    DragScene scene;
    for (auto _ : state) {
        for (int i = 1; i <= kMoves; ++i) {
            // Targets count from the position saved at the start, not from the previous move: move
            // 1 adds 0.03 and 0.005, move 100 adds 3.0 and 0.5. Each iteration therefore repeats
            // the same path without drifting.
            scene.view.MoveSelectionLive(scene.startX + 3.0 * i / kMoves,
                                         scene.startY + 0.5 * i / kMoves, MAT_MOVE_X | MAT_MOVE_Y);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
// UseRealTime also appends "/real_time" to the reported name, which main's lookup depends on.
BENCHMARK(BM_DragMove)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragResize(benchmark::State& state) {
    DragScene scene;
    for (auto _ : state) {
        for (int i = 1; i <= kMoves; ++i) {
            scene.view.ResizeSelectionLive(0, 0, 2.0 * i / kMoves, 1.0 * i / kMoves, false,
                                           MAT_HANDLE_BOTTOM_RIGHT);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_DragResize)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DragRotate(benchmark::State& state) {
    DragScene scene;
    for (auto _ : state) {
        for (int i = 1; i <= kMoves; ++i) {
            // Runs from 0.015 to 1.5 radians, about 86 degrees, and is handed over as a cosine and
            // sine pair.
            const double angle = 1.5 * i / kMoves;
            scene.view.RotateSelectionLive(std::cos(angle), std::sin(angle), MAT_ROTATE);
        }
    }
    state.SetItemsProcessed(state.iterations() * kMoves);
}
BENCHMARK(BM_DragRotate)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RealTimeReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const char* kind : {"Move", "Resize", "Rotate"}) {
        const double drag = reporter.TimeOf(std::string("BM_Drag") + kind + "/real_time");
        // A negative time counts as no result, so a kind left out by a benchmark filter prints no
        // line.
        if (drag < 0) continue;
        std::printf("%s of %d paths (snapping to %d others) at %dx%d: %.3f ms per frame "
                    "(%d moves in %.2f ms)\n",
                    kind, kSelected, kOthers, kWidth, kHeight, drag / kMoves, kMoves, drag);
    }
    return 0;
}
