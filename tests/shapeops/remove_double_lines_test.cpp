// Removing double lines: of two paths whose bounds agree within the
// tolerance the narrower goes; the indexed search gives the pairwise walk's
// answer; the tracer runs it once the shape operations are installed.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "raster/trace/double_line_remover.h"
#include "raster/trace/trace_bitmap4.h"
#include "shapeops/remove_double_lines.h"
#include "shapeops/shape_operation_services.h"
#include "tests/shapeops/shapeops_test_support.h"

using namespace shapeops_test;

namespace {

std::vector<BOX_2D> DoubleLineBoxesOf(const CQZ_MivoObject& shape) {
    std::vector<BOX_2D> boxes;
    for (const BEZIER_PATH* path : shape.outline.paths) boxes.push_back(path->bounds);
    return boxes;
}

// Runs the operation on a shape of the rectangles; the boxes left.
std::vector<BOX_2D> DoubleLinesRemaining(std::vector<BOX_2D> rectangles, double tolerance) {
    std::vector<BEZIER_PATH*> paths;
    for (const BOX_2D& r : rectangles) paths.push_back(RectanglePath(r.x0, r.y0, r.x1, r.y1));
    std::unique_ptr<CQZ_MivoObjectShape> shape(NewShape(paths));
    CQZ_MivoObjectUtilsRemoveDoubleLines operation;
    operation.AddObject(shape.get(), LEAVES_ALL);
    EXPECT_TRUE(operation.Run(tolerance));
    EXPECT_EQ(operation.tolerance, tolerance);
    return DoubleLineBoxesOf(*shape);
}

bool SameDoubleLineBox(const BOX_2D& a, const BOX_2D& b) {
    return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1;
}

}  // namespace

TEST(RemoveDoubleLines, TheNarrowerOfTwoNearPathsGoes) {
    const BOX_2D a{0, 0, 10, 10};
    const BOX_2D wider{-0.25, -0.25, 10.25, 10.25};
    const BOX_2D taller{0, 0, 10, 10.5};
    const BOX_2D far{50, 50, 60, 60};
    const struct {
        const char* name;
        std::vector<BOX_2D> input;
        double tolerance;
        std::vector<BOX_2D> left;
    } cases[] = {
        {"one path is left alone", {a}, 1, {a}},
        {"the same rectangle twice keeps one", {a, a}, 0, {a}},
        {"concentric 10 and 10.5 wide, tolerance 1: the 10 goes", {a, wider}, 1, {wider}},
        {"the same pair in the other order", {wider, a}, 1, {wider}},
        {"tolerance 0 keeps bounds that differ", {a, taller, wider}, 0, {a, taller, wider}},
        {"tolerance 0 removes only the equal one", {a, far, taller, a}, 0, {far, taller, a}},
        // Equal widths: the walking path itself goes, the taller is kept.
        {"equal widths delete the path walked", {a, taller}, 1, {taller}},
        {"differences past the tolerance stay", {a, wider}, 0.2, {a, wider}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<BOX_2D> left = DoubleLinesRemaining(c.input, c.tolerance);
        ASSERT_EQ(left.size(), c.left.size());
        for (size_t i = 0; i < left.size(); ++i) EXPECT_TRUE(SameDoubleLineBox(left[i], c.left[i])) << i;
    }
}

TEST(RemoveDoubleLines, TheShortestCandidateIsTheOneCompared) {
    // Three paths 10 wide within 1 of each other; the second zig-zags, so
    // it is far longer than the third.
    auto* zigzag = new BEZIER_PATH;
    zigzag->MoveTo(0.5, 0);
    for (int i = 0; i < 20; ++i) zigzag->LineTo(i % 2 ? 0.5 : 10.5, i * 0.5);
    zigzag->LineTo(10.5, 10);
    std::unique_ptr<CQZ_MivoObjectShape> shape(
        NewShape({RectanglePath(0, 0, 10, 10), zigzag, RectanglePath(-0.5, 0, 9.5, 10)}));
    for (BEZIER_PATH* path : shape->outline.paths) path->RecomputeBounds();
    const std::vector<bool> deleted = FindDoubleLines(shape->outline.paths, 1.0);
    // Walking the first: the third is its shortest candidate and no
    // narrower, so the first goes; walking the second: the same.
    EXPECT_EQ(deleted, (std::vector<bool>{true, true, false}));
    EXPECT_EQ(FindDoubleLinesPairwise(shape->outline.paths, 1.0), deleted);
}

TEST(RemoveDoubleLines, TheIndexedSearchAgreesWithThePairwiseWalk) {
    std::mt19937 random(1234);
    std::uniform_real_distribution<double> position(0, 400), size(1, 30), jitter(-1.5, 1.5);
    std::uniform_int_distribution<int> copies(0, 2);
    for (int round = 0; round < 20; ++round) {
        std::vector<BEZIER_PATH*> paths;
        for (int i = 0; i < 300; ++i) {
            const double x = position(random), y = position(random);
            const double w = size(random), h = size(random);
            paths.push_back(RectanglePath(x, y, x + w, y + h));
            // Near copies, and now and then an exact one (whole numbers).
            for (int k = copies(random); k > 0; --k) {
                paths.push_back(RectanglePath(x + jitter(random), y + jitter(random),
                                              x + w + jitter(random), y + h + jitter(random)));
            }
            if (i % 7 == 0) paths.push_back(RectanglePath(x, y, x + w, y + h));
        }
        std::unique_ptr<CQZ_MivoObjectShape> shape(NewShape(paths));
        for (double tolerance : {0.0, 1.0, 2.5}) {
            SCOPED_TRACE(tolerance);
            const std::vector<bool> indexed = FindDoubleLines(shape->outline.paths, tolerance);
            EXPECT_EQ(indexed, FindDoubleLinesPairwise(shape->outline.paths, tolerance));
            if (tolerance > 0) {
                EXPECT_NE(std::count(indexed.begin(), indexed.end(), true), 0);
            }
        }
    }
}

TEST(RemoveDoubleLines, TheTracerRemovesTheInnerContourOfAThinRing) {
    // A square ring one pixel wide traces as an outer and an inner contour
    // a pixel apart on every side.
    const int side = 40;
    std::vector<uint8_t> pixels(side * side, 255);
    for (int i = 10; i < 30; ++i) {
        for (int j : {10, 29}) {
            pixels[size_t(i) * side + j] = 0;
            pixels[size_t(j) * side + i] = 0;
        }
    }
    CQZ_DoubleLineRemover* previous = GetDoubleLineRemover();
    InstallShapeOperationServices();
    for (int tolerance : {0, 2}) {
        SCOPED_TRACE(tolerance);
        TRACE_PARAMS params{};
        InitTraceParams(params);
        params.regionRight = side;
        params.regionBottom = side;
        params.doubleLineTolerance = tolerance;
        CQZ_TraceBitmap4 tracer;
        ASSERT_EQ(tracer.TraceToShapes(pixels.data(), side, side, 8, side, params), TRACE_DONE);
        std::unique_ptr<CQZ_MivoObject> shape(tracer.result);
        ASSERT_NE(shape, nullptr);
        ASSERT_EQ(shape->outline.paths.size(), tolerance == 0 ? 2u : 1u);
        // The wider outer contour is the one kept.
        EXPECT_LT(shape->outline.paths[0]->bounds.x0, 10.5);
        EXPECT_GT(shape->outline.paths[0]->bounds.x1, 29.5);
    }
    InstallDoubleLineRemover(previous);
}
