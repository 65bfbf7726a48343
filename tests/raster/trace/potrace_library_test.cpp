// Tracing without Potrace, which the tracers load on first use: each fails
// through its own failure status and says why, making no shape and writing
// no file; with the library back the same traces succeed.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/files/file_path.h"
#include "model/kinds/picture.h"
#include "model/kinds/shape.h"
#include "raster/trace/potrace_bitmap_tracer.h"
#include "raster/trace/potrace_library.h"
#include "raster/trace/potrace_run.h"
#include "raster/trace/trace_bitmap4_color.h"
#include "raster/trace/trace_bitmap_svg.h"
#include "support/missing_library.h"
#include "support/temp_dir.h"
#include "tests/raster/trace/trace_test_support.h"

namespace {

using trace_test::GREY_PICTURE;

// Side of both test pictures. The grey one has one byte per pixel, so this is also its row stride.
constexpr int kSide = 40;

// The region covers the whole square picture, set after InitTraceParams so that the defaults do
// not replace it.
TRACE_PARAMS WholeSquare() {
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = params.regionTop = 0;
    params.regionRight = params.regionBottom = kSide;
    params.previewOnly = 0;
    return params;
}

// A black 20 x 20 square on white, as 24-bit pixels with a palette of both.
CQZ_Image SquarePicture() {
    CQZ_Image image;
    image.width = image.height = kSide;
    image.bitsPerPixel = 24;
    image.pixels.assign(std::size_t(kSide) * kSide * 3, 255);
    // The same 10 to 30 square that TraceEveryWay fills in its grey picture, so the tracers all
    // work on one shape.
    for (int y = 10; y < 30; ++y)
        for (int x = 10; x < 30; ++x)
            for (int c = 0; c < 3; ++c) image.pixels[(std::size_t(y) * kSide + x) * 3 + c] = 0;
    image.palette.emplace();
    image.palette->Add(0, 0, 0);
    image.palette->Add(255, 255, 255);
    return image;
}

CQZ_FilePath PathOf(const std::filesystem::path& path) {
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());
    return file;
}

// How each tracer ended over the square; each also says `why` (nothing when
// it ran).
struct OUTCOMES {
    // The starting values match neither outcome the test expects: not TRACE_DONE or
    // TRACE_DECOMPOSE_FAILED, and for svg not 0 or -1. A result that was never stored cannot pass
    // for a real one.
    int shapes = TRACE_NO_BITMAP;
    int colors = TRACE_NO_BITMAP;
    int svg = 1;
    bool modelShape = false;
    bool run = false;
};

// Runs four tracers and then RunPotrace directly. Error texts are compared whole with why, so a
// tracer that shortens or rewords the library's message fails here; an empty why demands that no
// error is left after success.
OUTCOMES TraceEveryWay(const std::filesystem::path& svgFile, const std::string& why) {
    OUTCOMES out;
    GREY_PICTURE grey(kSide, kSide);
    grey.FillRect(10, 10, 30, 30);
    TRACE_PARAMS params = WholeSquare();

    CQZ_TraceBitmap4 shapes;
    out.shapes = shapes.TraceToShapes(grey.data(), kSide, kSide, 8, kSide, params);
    // The unique_ptr takes over the raw result. It must be null exactly when the trace did not
    // finish, so a failure leaves no half-made shape behind.
    std::unique_ptr<CQZ_MivoObject> shape(shapes.result);
    EXPECT_EQ(shapes.error, why);
    EXPECT_EQ(shape != nullptr, out.shapes == TRACE_DONE);

    const CQZ_Image picture = SquarePicture();
    CQZ_TraceBitmap4Color colors;
    out.colors = colors.TraceColors(picture, params);
    std::unique_ptr<CQZ_MivoObject> group(colors.result);
    EXPECT_EQ(colors.error, why);
    EXPECT_EQ(group != nullptr, out.colors == TRACE_DONE);

    CQZ_TraceBitmap svg;
    // The SVG tracer makes no shape; its effect is the file, which the caller inspects afterwards.
    out.svg = svg.Trace(picture, PathOf(svgFile), params);
    EXPECT_EQ(svg.error, why);

    CQZ_PotraceBitmapTracer model;
    std::unique_ptr<CQZ_MivoObjectShape> traced(
        model.TraceToShapes(grey.data(), kSide, kSide, 8, kSide, CQZ_FilePath(), {}));
    out.modelShape = traced != nullptr;

    trace::BitmapPtr bitmap = trace::NewBitmap(kSide, kSide);
    // One set pixel gives the direct run something to trace.
    trace::SetPixel(*bitmap, 5, 5);
    std::string runError;
    out.run = trace::RunPotrace(*bitmap, params, &runError) != nullptr;
    EXPECT_EQ(runError, why);
    return out;
}

TEST(PotraceLibrary, WithoutItEveryTracerFailsAndSaysWhy) {
    testing_support::TempDir dir;
    // The old text is there to be kept by the failing traces and replaced by the last, successful
    // one.
    const auto svgFile = dir.write("old.svg", "previous trace");
    // The two ways loading can fail: no library can be opened, or one opens but lacks the
    // functions looked up in it. zlib serves for the second, being a real library without
    // Potrace's functions.
    const struct {
        const char* file;  // null: the missing one
        std::string why;
    } cases[] = {
        {nullptr, std::string("The Potrace library could not be loaded: ") +
                      testing_support::kMissingLibrary},
        {"libz.so.1", "The Potrace library libz.so.1 lacks a function"},
    };
    // Redirects the library name through the setter it is given. It starts with the missing name,
    // which is why the first case has no file to set.
    testing_support::MissingLibrary missing(SetPotraceLibraryName);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        if (c.file != nullptr) missing.Use(c.file);
        std::string why;
        EXPECT_EQ(GetPotraceLibrary(&why), nullptr);
        // rfind from position 0 is a prefix test, so system detail may follow the fixed part. The
        // full text then goes to TraceEveryWay as the exact message to expect.
        EXPECT_EQ(why.rfind(c.why, 0), 0u) << why;

        const OUTCOMES out = TraceEveryWay(svgFile, why);
        EXPECT_EQ(out.shapes, TRACE_DECOMPOSE_FAILED);
        EXPECT_EQ(out.colors, TRACE_DECOMPOSE_FAILED);
        // The value -1 sets a failed trace apart from the 1 returned for a refused picture or
        // path.
        EXPECT_EQ(out.svg, -1);
        EXPECT_FALSE(out.modelShape);
        EXPECT_FALSE(out.run);
        EXPECT_EQ(testing_support::readFile(svgFile), "previous trace");
    }

    // The successful run follows two failed loads in the same process, so a failure must not be
    // remembered once the name is restored.
    missing.Restore();
    const OUTCOMES out = TraceEveryWay(svgFile, "");
    EXPECT_EQ(out.shapes, TRACE_DONE);
    EXPECT_EQ(out.colors, TRACE_DONE);
    EXPECT_EQ(out.svg, 0);
    EXPECT_TRUE(out.modelShape);
    EXPECT_TRUE(out.run);
    EXPECT_NE(testing_support::readFile(svgFile).find("<path d=\"M"), std::string::npos);
}

}  // namespace
