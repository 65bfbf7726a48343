// The bitmap tracer: nesting of outlines, holes and islands, speck removal,
// scaling, regions, masks, bad input, and the model's tracer over it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "model/kinds/shape.h"
#include "model/services/model_services.h"
#include "raster/trace/double_line_remover.h"
#include "raster/trace/potrace_bitmap_tracer.h"
#include "raster/trace/trace_bitmap4.h"
#include "tests/raster/trace/trace_test_support.h"

namespace {

using trace_test::GREY_PICTURE;

// Defaults with the region set to the whole picture. Right and bottom are exclusive: a width of 30
// covers columns 0 to 29, and 31 would be refused.
TRACE_PARAMS ParamsFor(int width, int height) {
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = 0;
    params.regionTop = 0;
    params.regionRight = width;
    params.regionBottom = height;
    params.previewOnly = 0;
    return params;
}

// Traces an 8-bit picture; the result is owned by the returned pointer.
struct TRACED {
    int status = 0;
    std::unique_ptr<CQZ_MivoObject> shape;
};

// The row step passed on is picture.width, one byte per pixel, even when bitsPerPixel is 24. In
// these tests the depth therefore changes how a byte is read as ink, not how the buffer is laid
// out.
TRACED Trace(const GREY_PICTURE& picture, TRACE_PARAMS params, int bitsPerPixel = 8) {
    CQZ_TraceBitmap4 tracer;
    TRACED out;
    out.status = tracer.TraceToShapes(picture.data(), picture.width, picture.height, bitsPerPixel,
                                      picture.width, params);
    // The tracer hands its result over as a raw pointer; from here the unique_ptr frees it.
    out.shape.reset(tracer.result);
    return out;
}

TRACED Trace(const GREY_PICTURE& picture) {
    return Trace(picture, ParamsFor(picture.width, picture.height));
}

// Disks are painted over one another, so the order matters: radius 40 in black, radius 25 cleared
// to white, then the dot of radius 8. This gives an outline, a hole and, with the dot, an island.
GREY_PICTURE Ring(bool withDot) {
    GREY_PICTURE picture(100, 100);
    picture.FillDisk(50, 50, 40);
    picture.FillDisk(50, 50, 25, 255);
    if (withDot) picture.FillDisk(50, 50, 8);
    return picture;
}

TEST(BitmapTrace, DefaultsAreTheDocumentedOnes) {
    TRACE_PARAMS params;
    InitTraceParams(params);
    EXPECT_EQ(params.turnPolicy, 4);
    // The speck cases further down rely on this value, because ParamsFor leaves it alone.
    EXPECT_EQ(params.turdSize, 2);
    EXPECT_DOUBLE_EQ(params.alphaMax, 1.0);
    EXPECT_DOUBLE_EQ(params.optTolerance, 0.2);
    EXPECT_EQ(params.optiCurve, 1);
    // At 72 one pixel becomes one unit in the shape; other factors scale by factor / 72.
    EXPECT_DOUBLE_EQ(params.outputFactor, 72.0);
    EXPECT_DOUBLE_EQ(params.blackLevel, 241.0 / 255.0);
    EXPECT_DOUBLE_EQ(params.colorTolerance, 5.0);
    EXPECT_EQ(params.maxColors, 5);
    EXPECT_EQ(params.cumulativeColors, 1);
    EXPECT_EQ(params.dropLastColor, 1);
    EXPECT_EQ(params.binaryInput, 0);
    EXPECT_EQ(params.doubleLineTolerance, 0);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(params.colorEnabled[i], 1) << i;
}

TEST(BitmapTrace, PathsFollowOutlinesHolesAndIslands) {
    struct CASE {
        const char* name;
        GREY_PICTURE picture;
        int paths;
    };
    GREY_PICTURE speck(20, 20);
    // FillRect excludes its right and bottom edge: columns 5 and 6 of row 5. An area of 2 does not
    // exceed turdSize 2 and is dropped, while the three pixels of the next picture stay.
    speck.FillRect(5, 5, 7, 6);  // 2 pixels
    GREY_PICTURE threePixels(20, 20);
    threePixels.FillRect(5, 5, 8, 6);
    GREY_PICTURE twoBlobs(60, 30);
    twoBlobs.FillRect(5, 5, 25, 25);
    twoBlobs.FillRect(35, 5, 55, 25);
    const CASE cases[] = {
        {"all white", GREY_PICTURE(40, 30), 0},    {"ring", Ring(false), 2},
        {"ring with a dot inside", Ring(true), 3}, {"speck of 2 pixels", speck, 0},
        {"3 pixels stay", threePixels, 1},         {"two blobs", twoBlobs, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TRACED traced = Trace(c.picture);
        ASSERT_EQ(traced.status, TRACE_DONE);
        // An all-white picture still gets a shape, one with zero paths, so callers cannot take a
        // null pointer as the sign for nothing found.
        ASSERT_NE(traced.shape, nullptr);
        EXPECT_EQ(traced.shape->type, OBJECT_TYPE_SHAPE);
        ASSERT_EQ(int(traced.shape->outline.paths.size()), c.paths);
        for (const BEZIER_PATH* path : traced.shape->outline.paths) EXPECT_TRUE(path->closed);
    }
}

TEST(BitmapTrace, HolesRunAgainstTheirOutlineAndIslandsWithIt) {
    TRACED traced = Trace(Ring(true));
    ASSERT_EQ(traced.shape->outline.paths.size(), 3u);
    // The expected areas are about 5027, 1963 and 201 square pixels. The small disk gets 6 percent
    // instead of 3, since the pixel steps weigh more on a short edge.
    const double outer = trace_test::PathSignedArea(*traced.shape->outline.paths[0]);
    const double hole = trace_test::PathSignedArea(*traced.shape->outline.paths[1]);
    const double island = trace_test::PathSignedArea(*traced.shape->outline.paths[2]);
    // Order: outline, its hole, then the island inside the hole.
    EXPECT_NEAR(std::fabs(outer), M_PI * 40 * 40, 0.03 * M_PI * 40 * 40);
    EXPECT_NEAR(std::fabs(hole), M_PI * 25 * 25, 0.03 * M_PI * 25 * 25);
    EXPECT_NEAR(std::fabs(island), M_PI * 8 * 8, 0.06 * M_PI * 8 * 8);
    // Only the relative direction is fixed: a negative product means opposite signs. Which way the
    // outer path runs is left open.
    EXPECT_LT(outer * hole, 0.0);
    EXPECT_GT(outer * island, 0.0);
    // Even-odd filling: the ring plus the dot.
    EXPECT_NEAR(trace_test::FilledArea(*traced.shape), M_PI * (40 * 40 - 25 * 25 + 8 * 8),
                0.03 * M_PI * (40 * 40 - 25 * 25 + 8 * 8));
}

TEST(BitmapTrace, OutputFactorScalesFromPixels) {
    GREY_PICTURE square(30, 30);
    // The square covers pixels 10 to 19, so its edges lie at 10 and 20. Factor 144 doubles them to
    // 20 and 40, and factor 36 halves them to 5 and 10.
    square.FillRect(10, 10, 20, 20);
    for (double factor : {72.0, 144.0, 36.0}) {
        SCOPED_TRACE(factor);
        TRACE_PARAMS params = ParamsFor(30, 30);
        params.outputFactor = factor;
        TRACED traced = Trace(square, params);
        ASSERT_EQ(traced.status, TRACE_DONE);
        ASSERT_EQ(traced.shape->outline.paths.size(), 1u);
        const trace_test::BOUNDS box = trace_test::NodeBounds(*traced.shape);
        const double scale = factor / 72.0;
        EXPECT_NEAR(box.x0, 10 * scale, 1e-9);
        EXPECT_NEAR(box.y0, 10 * scale, 1e-9);
        EXPECT_NEAR(box.x1 - box.x0, 10 * scale, 1e-9);
        EXPECT_NEAR(box.y1 - box.y0, 10 * scale, 1e-9);
    }
}

TEST(BitmapTrace, RegionTracesPartOfThePictureFromItsCorner) {
    GREY_PICTURE picture(100, 80);
    picture.FillRect(0, 0, 100, 80);  // all black: the region's edges are the outline
    TRACE_PARAMS params = ParamsFor(100, 80);
    // The region is 50 x 30 pixels, and the expected box starts at 0, 0 and not at 10, 10:
    // coordinates count from the region's corner.
    params.regionLeft = 10;
    params.regionTop = 10;
    params.regionRight = 60;
    params.regionBottom = 40;
    TRACED traced = Trace(picture, params);
    ASSERT_EQ(traced.status, TRACE_DONE);
    ASSERT_EQ(traced.shape->outline.paths.size(), 1u);
    trace_test::BOUNDS box = trace_test::NodeBounds(*traced.shape);
    EXPECT_DOUBLE_EQ(box.x0, 0.0);
    EXPECT_DOUBLE_EQ(box.y0, 0.0);
    EXPECT_DOUBLE_EQ(box.x1, 50.0);
    EXPECT_DOUBLE_EQ(box.y1, 30.0);

    // A mark inside the region lands at its offset from the region's corner.
    GREY_PICTURE marked(100, 80);
    // Left 25 - 10 = 15 and top 15 - 10 = 5; the far corner 35, 25 becomes 25, 15.
    marked.FillRect(25, 15, 35, 25);
    marked.FillRect(70, 50, 90, 70);  // outside the region: not traced
    traced = Trace(marked, params);
    ASSERT_EQ(traced.shape->outline.paths.size(), 1u);
    box = trace_test::NodeBounds(*traced.shape);
    EXPECT_DOUBLE_EQ(box.x0, 15.0);
    EXPECT_DOUBLE_EQ(box.y0, 5.0);
    EXPECT_DOUBLE_EQ(box.x1, 25.0);
    EXPECT_DOUBLE_EQ(box.y1, 15.0);

    // An all-zero region is an empty bitmap: nothing traced.
    params.regionLeft = params.regionTop = params.regionRight = params.regionBottom = 0;
    traced = Trace(picture, params);
    EXPECT_EQ(traced.status, TRACE_DONE);
    ASSERT_NE(traced.shape, nullptr);
    EXPECT_TRUE(traced.shape->outline.paths.empty());
}

TEST(BitmapTrace, ThresholdAndMaskInput) {
    struct CASE {
        const char* name;
        uint8_t value;
        int bitsPerPixel;
        bool binary;
        bool ink;
    };
    // By threshold, ink is a value below 128. As a mask, the meaning depends on the depth: at 8
    // bits any non-zero byte is ink, at 24 bits 255 is background and both 0 and 254 are ink.
    const CASE cases[] = {
        {"127 is ink", 127, 8, false, true},
        {"128 is background", 128, 8, false, false},
        {"mask of 1s traces like black", 1, 8, true, true},
        {"1 without the mask flag is ink by threshold", 1, 8, false, true},
        {"200 in a mask is ink", 200, 8, true, true},
        {"200 by threshold is background", 200, 8, false, false},
        {"254 in a 24-bit mask is ink", 254, 24, true, true},
        {"0 in a 24-bit mask is ink", 0, 24, true, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The square in the value, the rest in the background of the mode.
        const uint8_t background = c.binary ? (c.bitsPerPixel == 8 ? 0 : 255) : 255;
        GREY_PICTURE picture(30, 30, background);
        picture.FillRect(10, 10, 20, 20, c.value);
        TRACE_PARAMS params = ParamsFor(30, 30);
        params.binaryInput = c.binary ? 1 : 0;
        TRACED traced = Trace(picture, params, c.bitsPerPixel);
        ASSERT_EQ(traced.status, TRACE_DONE);
        // Ink gives the one outline of the square; background gives a shape without paths.
        EXPECT_EQ(traced.shape->outline.paths.size(), c.ink ? 1u : 0u);
    }
    // In an 8-bit mask 255 is ink too: only 0 is background.
    GREY_PICTURE white(30, 30, 255);
    TRACE_PARAMS params = ParamsFor(30, 30);
    params.binaryInput = 1;
    // The whole picture is ink here, so the single path is its border. The temporary TRACED keeps
    // the shape alive until the end of this statement.
    EXPECT_EQ(Trace(white, params).shape->outline.paths.size(), 1u);
}

TEST(BitmapTrace, BadInputIsRefusedAndKeepsThePreviousResult) {
    GREY_PICTURE picture(30, 30);
    picture.FillRect(10, 10, 20, 20);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct CASE {
        const char* name;
        // A plain function pointer, so the cases can only use lambdas that capture nothing.
        void (*change)(TRACE_PARAMS&, int& width, int& height, int& stride);
        int status;
    };
    // Lambdas without captures can still read static variables, which is how NaN and infinity get
    // into the cases.
    static double s_nan, s_inf;
    s_nan = nan;
    s_inf = inf;
    // Each case spoils the valid 30 x 30 setup in one respect. The region from 1 to 31 is still 30
    // wide, so it tests the position against the picture's edge and not the size.
    const CASE cases[] = {
        {"stride shorter than a row", [](TRACE_PARAMS&, int&, int&, int& s) { s = 29; }, 2},
        {"negative width", [](TRACE_PARAMS&, int& w, int&, int&) { w = -5; }, 2},
        {"region past the right edge",
         [](TRACE_PARAMS& p, int&, int&, int&) { p.regionLeft = 1, p.regionRight = 31; }, 2},
        {"region of negative width",
         [](TRACE_PARAMS& p, int&, int&, int&) { p.regionLeft = 20, p.regionRight = 10; }, 2},
        {"region above the top",
         [](TRACE_PARAMS& p, int&, int&, int&) { p.regionTop = -1, p.regionBottom = 5; }, 2},
        {"corner threshold NaN", [](TRACE_PARAMS& p, int&, int&, int&) { p.alphaMax = s_nan; }, 2},
        {"tolerance infinite", [](TRACE_PARAMS& p, int&, int&, int&) { p.optTolerance = s_inf; },
         2},
        {"output factor NaN", [](TRACE_PARAMS& p, int&, int&, int&) { p.outputFactor = s_nan; }, 2},
        {"output factor 0", [](TRACE_PARAMS& p, int&, int&, int&) { p.outputFactor = 0; }, 2},
        {"turn policy 7", [](TRACE_PARAMS& p, int&, int&, int&) { p.turnPolicy = 7; }, 2},
        {"turn policy -1", [](TRACE_PARAMS& p, int&, int&, int&) { p.turnPolicy = -1; }, 2},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TRACE_PARAMS params = ParamsFor(30, 30);
        int width = 30, height = 30, stride = 30;
        c.change(params, width, height, stride);
        CQZ_TraceBitmap4 tracer;
        // This object lives on the stack and is destroyed before the tracer. Neither a refusal nor
        // the tracer's destructor may delete what result points to.
        CQZ_MivoObjectShape previous;
        tracer.result = &previous;
        EXPECT_EQ(tracer.TraceToShapes(picture.data(), width, height, 8, stride, params), c.status);
        EXPECT_EQ(tracer.result, &previous);
    }
    // No pixels: done at once, nothing traced, the result untouched.
    CQZ_TraceBitmap4 tracer;
    CQZ_MivoObjectShape previous;
    tracer.result = &previous;
    TRACE_PARAMS params = ParamsFor(30, 30);
    // The status is TRACE_DONE although no shape was made. Code that needs a new shape must look
    // at result as well as the status.
    EXPECT_EQ(tracer.TraceToShapes(nullptr, 30, 30, 8, 30, params), TRACE_DONE);
    EXPECT_EQ(tracer.result, &previous);
}

TEST(BitmapTrace, OddSizesTraceWithoutTrouble) {
    {
        SCOPED_TRACE("empty picture");
        GREY_PICTURE empty(0, 0);
        // The pointer must be non-null, because null pixels take the early way out that leaves
        // result untouched. A 0 x 0 picture with a real pointer gets a new, empty shape.
        uint8_t byte = 0;
        CQZ_TraceBitmap4 tracer;
        TRACE_PARAMS params = ParamsFor(0, 0);
        ASSERT_EQ(tracer.TraceToShapes(&byte, 0, 0, 8, 0, params), TRACE_DONE);
        std::unique_ptr<CQZ_MivoObject> shape(tracer.result);
        ASSERT_NE(shape, nullptr);
        EXPECT_TRUE(shape->outline.paths.empty());
    }
    {
        SCOPED_TRACE("1 x 100000 black column");
        // The curve fitting makes a thin lens of a one-pixel bar (the
        // comparison with the tool covers its shape); it stays in the picture.
        GREY_PICTURE column(1, 100000, 0);
        TRACED traced = Trace(column);
        ASSERT_EQ(traced.status, TRACE_DONE);
        ASSERT_EQ(traced.shape->outline.paths.size(), 1u);
        const trace_test::BOUNDS box = trace_test::NodeBounds(*traced.shape);
        // The bounds are limits and not exact edges, since the fitted curve may lie inside the
        // bar. The area check below makes sure it has not collapsed to nothing.
        EXPECT_GE(box.x0, 0.0);
        EXPECT_LE(box.x1, 1.0);
        EXPECT_GE(box.y0, 0.0);
        EXPECT_LE(box.y1, 100000.0);
        EXPECT_GT(trace_test::FilledArea(*traced.shape), 0.0);
    }
    {
        SCOPED_TRACE("all-black 10000 x 10000");
        GREY_PICTURE black(10000, 10000, 0);
        TRACED traced = Trace(black);
        ASSERT_EQ(traced.status, TRACE_DONE);
        ASSERT_EQ(traced.shape->outline.paths.size(), 1u);
        // 10000 x 10000 is 1e8 square pixels, and an error of 1 is allowed, so the corners must
        // stay sharp and precision must hold at large coordinates.
        EXPECT_NEAR(trace_test::FilledArea(*traced.shape), 1e8, 1.0);
    }
}

// A recording stand-in for the shape operations' double-line removal.
class RecordingRemover : public CQZ_DoubleLineRemover {
public:
    // Installing returns the remover that was active before. The destructor puts it back, also
    // when a failed ASSERT leaves the test early, so the recorder is not left installed after its
    // life ends.
    RecordingRemover() : previous_(InstallDoubleLineRemover(this)) {}
    ~RecordingRemover() override { InstallDoubleLineRemover(previous_); }
    // It records and leaves the outline unchanged. The path count is taken during the call, which
    // shows what the tracer had already built by then.
    void RemoveDoubleLines(CQZ_MivoObject* object, double tolerance) override {
        ++calls;
        lastObject = object;
        lastTolerance = tolerance;
        pathsSeen = int(object->outline.paths.size());
    }
    int calls = 0;
    // Not owned, and valid only as long as the traced shape; the test compares the address.
    CQZ_MivoObject* lastObject = nullptr;
    double lastTolerance = 0.0;
    int pathsSeen = 0;

private:
    CQZ_DoubleLineRemover* previous_;
};

TEST(BitmapTrace, DoubleLinesAreRemovedOnlyWithATolerance) {
    RecordingRemover remover;
    GREY_PICTURE ring = Ring(false);
    TRACED traced = Trace(ring);
    // ParamsFor keeps the default tolerance of 0, and with that the remover is not called at all.
    EXPECT_EQ(remover.calls, 0);

    TRACE_PARAMS params = ParamsFor(100, 100);
    params.doubleLineTolerance = 3;
    traced = Trace(ring, params);
    ASSERT_EQ(remover.calls, 1);
    // The remover gets the very object the caller receives later, so a real one can edit it in
    // place.
    EXPECT_EQ(remover.lastObject, traced.shape.get());
    EXPECT_DOUBLE_EQ(remover.lastTolerance, 3.0);
    // The outline and the hole are both there already, so removal runs after the paths are filled
    // in.
    EXPECT_EQ(remover.pathsSeen, 2);
}

TEST(BitmapTrace, ModelTracerGivesTheShapeOrNull) {
    CQZ_PotraceBitmapTracer tracer;
    // A painted mask: every non-zero byte is ink.
    GREY_PICTURE mask(40, 40, 0);
    mask.FillRect(10, 10, 30, 20, 1);
    TRACE_BITMAP_SETTINGS settings;
    settings.anyByteIsInk = true;
    // 144 / 72 = 2 units per pixel: columns 10 to 30 become 20 to 60, and the 10 rows become 20
    // units high.
    settings.resolution = 144.0;
    std::unique_ptr<CQZ_MivoObjectShape> shape(
        tracer.TraceToShapes(mask.data(), 40, 40, 8, 40, CQZ_FilePath(), settings));
    ASSERT_NE(shape, nullptr);
    ASSERT_EQ(shape->outline.paths.size(), 1u);
    const trace_test::BOUNDS box = trace_test::NodeBounds(*shape);
    EXPECT_DOUBLE_EQ(box.x0, 20.0);
    EXPECT_DOUBLE_EQ(box.x1, 60.0);
    EXPECT_DOUBLE_EQ(box.y1 - box.y0, 20.0);

    // The same mask read by threshold is all ink below 128: one square of 40.
    settings.anyByteIsInk = false;
    settings.resolution = 72.0;
    shape.reset(tracer.TraceToShapes(mask.data(), 40, 40, 8, 40, CQZ_FilePath(), settings));
    ASSERT_NE(shape, nullptr);
    // The mask's bytes are 0 and 1, both below 128, so the full 40 x 40 pixels are filled: 1600
    // square units at 72.
    EXPECT_NEAR(trace_test::FilledArea(*shape), 1600.0, 1e-6);

    GREY_PICTURE blank(40, 40, 0);
    settings.anyByteIsInk = true;
    // Unlike CQZ_TraceBitmap4, which gives an empty shape for a picture without ink, this tracer
    // answers null. Callers must check before they use it.
    EXPECT_EQ(tracer.TraceToShapes(blank.data(), 40, 40, 8, 40, CQZ_FilePath(), settings), nullptr);
    EXPECT_EQ(tracer.TraceToShapes(blank.data(), 40, 40, 8, 10, CQZ_FilePath(), settings), nullptr);

    InstallPotraceBitmapTracer();
    // The cast gives null for a missing service and for a tracer of another type, so this one
    // check covers both.
    EXPECT_NE(dynamic_cast<CQZ_PotraceBitmapTracer*>(ModelServices().bitmapTracer), nullptr);
    // The services are shared by the whole process, so the test does not leave its tracer
    // installed for those that run after it.
    InstallModelService(&MODEL_SERVICES::bitmapTracer, nullptr);
}

}  // namespace
