// The colour tracer: one named, coloured shape per enabled palette colour,
// cumulative colours, the dropped last colour and pictures it refuses.
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "model/group/group.h"
#include "model/kinds/picture.h"
#include "raster/trace/trace_bitmap4_color.h"
#include "tests/raster/trace/trace_test_support.h"

namespace {

using RGB = std::array<uint8_t, 3>;
// ThreeColourPicture paints with the first three; kUnused is painted nowhere, so a palette holding
// it has an entry that matches no pixel.
constexpr RGB kBlack{0, 0, 0}, kWhite{255, 255, 255}, kRed{200, 10, 20}, kUnused{1, 2, 3};

// A 60 x 30 white picture with a 10 x 10 black square and a 20 x 10 red
// rectangle, with the given palette.
CQZ_Image ThreeColourPicture(const std::vector<RGB>& palette, int bitsPerPixel = 24) {
    // Rows are packed without padding, 60 * bytes apart. The buffer starts as all 255, so whatever
    // the two fills leave is white, and at 32 bits the fourth byte of a pixel stays 255 because
    // fill writes three channels.
    CQZ_Image image;
    image.width = 60;
    image.height = 30;
    image.bitsPerPixel = uint16_t(bitsPerPixel);
    const int bytes = bitsPerPixel / 8;
    image.pixels.assign(std::size_t(60) * 30 * bytes, 255);
    auto fill = [&](int x0, int y0, int x1, int y1, RGB colour) {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                for (int c = 0; c < 3; ++c)
                    image.pixels[(std::size_t(y) * 60 + x) * bytes + c] = colour[c];
    };
    // Bounds are half-open, so the shapes cover 10 * 10 = 100 and 20 * 10 = 200 pixels. They do
    // not overlap, which leaves 1800 - 300 = 1500 white pixels; the expected areas in the tests
    // come from these numbers.
    fill(5, 5, 15, 15, kBlack);
    fill(30, 10, 50, 20, kRed);
    // The palette is present even for an empty list, just without entries; a picture with no
    // palette at all needs palette.reset() afterwards.
    image.palette.emplace();
    for (const RGB& entry : palette) image.palette->Add(entry[0], entry[1], entry[2]);
    return image;
}

// The defaults go in first so that the region, set to the whole 60 x 30 picture, is not
// overwritten. Tests adjust the returned copy.
TRACE_PARAMS WholePicture() {
    TRACE_PARAMS params;
    InitTraceParams(params);
    params.regionLeft = params.regionTop = 0;
    params.regionRight = 60;
    params.regionBottom = 30;
    params.previewOnly = 0;
    return params;
}

// Owns the traced shape; group stays null unless status is TRACE_DONE, so check status before
// using it.
struct TRACED_GROUP {
    int status = 0;
    std::unique_ptr<CQZ_MivoObject> group;
};

// On success the unique_ptr takes over the raw pointer in tracer.result, so the group outlives the
// local tracer. After a refusal the pointer is not touched.
TRACED_GROUP TraceColours(const CQZ_Image& image, TRACE_PARAMS params) {
    CQZ_TraceBitmap4Color tracer;
    TRACED_GROUP out;
    out.status = tracer.TraceColors(image, params);
    if (out.status == TRACE_DONE) out.group.reset(tracer.result);
    return out;
}

// What one child of the group must look like. The area is in square pixels with holes taken out,
// as the 1500 for white around the other two colours shows.
struct CHILD {
    std::string name;
    RGB colour;
    double area;
};

TEST(ColorTrace, OneNamedColouredShapePerColour) {
    struct CASE {
        const char* name;
        std::vector<RGB> palette;
        std::vector<int> disabled;
        bool cumulative;
        bool dropLast;
        int bitsPerPixel;
        std::vector<CHILD> children;  // in group order: the last traced colour first
    };
    // Names count from the front of the group over the shapes made, so the last traced colour is
    // "1" and skipped colours leave no gap. In the cumulative case red covers 200 + 100 = 300 and
    // white the whole 1800. Where white is not in the palette its pixels join no other colour: red
    // stays at 200.
    const CASE cases[] = {
        {"black on white, last dropped",
         {kBlack, kWhite},
         {},
         false,
         true,
         24,
         {{"1", kBlack, 100}}},
        {"three colours, each its own",
         {kBlack, kRed, kWhite},
         {},
         false,
         false,
         24,
         {{"1", kWhite, 1800 - 300}, {"2", kRed, 200}, {"3", kBlack, 100}}},
        {"cumulative: later colours cover the earlier",
         {kBlack, kRed, kWhite},
         {},
         true,
         false,
         24,
         {{"1", kWhite, 1800}, {"2", kRed, 300}, {"3", kBlack, 100}}},
        {"disabled colour gets no layer",
         {kBlack, kRed, kWhite},
         {1},
         false,
         false,
         24,
         {{"1", kWhite, 1800 - 300}, {"2", kBlack, 100}}},
        {"a colour with no pixels is left out",
         {kBlack, kUnused, kRed},
         {},
         false,
         false,
         24,
         {{"1", kRed, 200}, {"2", kBlack, 100}}},
        {"one colour left is kept despite the drop",
         {kRed},
         {},
         false,
         true,
         24,
         {{"1", kRed, 200}}},
        {"32-bit pixels",
         {kBlack, kRed, kWhite},
         {},
         false,
         true,
         32,
         {{"1", kRed, 200}, {"2", kBlack, 100}}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TRACE_PARAMS params = WholePicture();
        params.cumulativeColors = c.cumulative ? 1 : 0;
        params.dropLastColor = c.dropLast ? 1 : 0;
        // The disabled list holds palette indexes, so {1} switches off red in a black, red, white
        // palette.
        for (int index : c.disabled) params.colorEnabled[index] = 0;
        TRACED_GROUP traced = TraceColours(ThreeColourPicture(c.palette, c.bitsPerPixel), params);
        ASSERT_EQ(traced.status, TRACE_DONE);
        ASSERT_NE(traced.group, nullptr);
        EXPECT_EQ(traced.group->type, OBJECT_TYPE_GROUP);
        // The loop below indexes the group by the expected list, so a different size has to end
        // the test here.
        ASSERT_EQ(traced.group->children.size(), c.children.size());
        for (std::size_t i = 0; i < c.children.size(); ++i) {
            SCOPED_TRACE(i);
            const CQZ_MivoObject& child = *traced.group->children[i];
            const CHILD& want = c.children[i];
            EXPECT_EQ(child.name.ToUtf8String(), want.name);
            EXPECT_EQ(child.fillType, 1);
            EXPECT_EQ(child.strokeType, 1);
            // Palette bytes become fractions of 255, for example red 200 / 255 = 0.784.
            EXPECT_DOUBLE_EQ(child.FillColor().red, want.colour[0] / 255.0);
            EXPECT_DOUBLE_EQ(child.FillColor().green, want.colour[1] / 255.0);
            EXPECT_DOUBLE_EQ(child.FillColor().blue, want.colour[2] / 255.0);
            EXPECT_DOUBLE_EQ(child.FillColor().alpha, 1.0);
            EXPECT_DOUBLE_EQ(child.StrokeColor().red, child.FillColor().red);
            EXPECT_NEAR(trace_test::FilledArea(child), want.area, 1e-6);
        }
    }
}

TEST(ColorTrace, RegionAndRefusedPictures) {
    // A region holding only the black square and white around it.
    TRACE_PARAMS params = WholePicture();
    // The 20 x 20 region ends before the red rectangle, which starts at x = 30. Red therefore gets
    // no shape although the palette lists it, and white, traced last, comes first with 400 - 100 =
    // 300.
    params.regionLeft = 0;
    params.regionTop = 0;
    params.regionRight = 20;
    params.regionBottom = 20;
    params.dropLastColor = 0;
    params.cumulativeColors = 0;
    TRACED_GROUP traced = TraceColours(ThreeColourPicture({kBlack, kRed, kWhite}), params);
    ASSERT_EQ(traced.status, TRACE_DONE);
    ASSERT_EQ(traced.group->children.size(), 2u);
    EXPECT_NEAR(trace_test::FilledArea(*traced.group->children[0]), 400 - 100, 1e-6);
    EXPECT_NEAR(trace_test::FilledArea(*traced.group->children[1]), 100, 1e-6);

    // Each case pairs a picture with a change to valid parameters, so one thing at a time is
    // wrong. The lambdas capture nothing, which lets them convert to a plain function pointer.
    struct CASE {
        const char* name;
        CQZ_Image image;
        void (*change)(TRACE_PARAMS&);
        int status;
    };
    CQZ_Image noPalette = ThreeColourPicture({});
    noPalette.palette.reset();
    CQZ_Image eightBit = ThreeColourPicture({kBlack});
    // The buffer keeps its 5400 bytes, more than the 1800 that 8-bit pixels need, so the depth
    // itself is what gets refused.
    eightBit.bitsPerPixel = 8;
    CQZ_Image truncated = ThreeColourPicture({kBlack});
    // A 24-bit picture of this size needs 60 * 30 * 3 = 5400 bytes; 100 do not even fill the first
    // row of 180.
    truncated.pixels.resize(100);
    // The region from 1 to 61 is still 60 wide, so comparing its width with the picture's would
    // not catch it; the right edge has to be checked. NaN compares false with every number, so a
    // plain range test can let it through.
    const CASE cases[] = {
        {"no palette", noPalette, [](TRACE_PARAMS&) {}, TRACE_NO_PALETTE},
        {"8-bit pixels", eightBit, [](TRACE_PARAMS&) {}, TRACE_NO_BITMAP},
        {"pixels cut short", truncated, [](TRACE_PARAMS&) {}, TRACE_NO_BITMAP},
        {"region past the edge", ThreeColourPicture({kBlack}),
         [](TRACE_PARAMS& p) { p.regionRight = 61, p.regionLeft = 1; }, TRACE_NO_BITMAP},
        {"NaN corner threshold", ThreeColourPicture({kBlack}),
         [](TRACE_PARAMS& p) { p.alphaMax = std::numeric_limits<double>::quiet_NaN(); },
         TRACE_NO_BITMAP},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        TRACE_PARAMS bad = WholePicture();
        c.change(bad);
        CQZ_TraceBitmap4Color tracer;
        // A refusal must leave result as it was. The object lives on the stack, so the tracer may
        // neither replace the pointer nor delete what it points to.
        CQZ_MivoObjectGroup previous;
        tracer.result = &previous;
        EXPECT_EQ(tracer.TraceColors(c.image, bad), c.status);
        EXPECT_EQ(tracer.result, &previous);
    }
}

}  // namespace
