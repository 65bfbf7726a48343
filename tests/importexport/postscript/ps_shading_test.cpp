// Patterns, shadings and their gradients: what "shfill" and "eofill" with a
// pattern hand to the receiver (type, device-space geometry, colour stops),
// for hand-written shadings and for the gradients cairo's PostScript surface
// writes.
#include <gtest/gtest.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <string>
#include <vector>

#include "importexport/postscript/ps_gradient.h"
#include "importexport/postscript/ps_graphics_states.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_path.h"
#include "ps_graphics_recorder.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"
#include "support/temp_dir.h"

namespace {

using ps_graphics_test::ShowNumber;

// "axial x0 y0 x1 y1", "radial x0 y0 r0 x1 y1 r1" or "none", then each stop
// as "position:r,g,b".
std::string ShowGradient(const CQZ_PostscriptParser_Gradient& gradient) {
    std::string text;
    if (gradient.gradientType == 2) {
        text = "axial";
        for (double v : {gradient.axialX0, gradient.axialY0, gradient.axialX1, gradient.axialY1}) {
            text += " " + ShowNumber(v);
        }
    } else if (gradient.gradientType == 3) {
        text = "radial";
        for (double v : {gradient.radialX0, gradient.radialY0, gradient.radialR0,
                         gradient.radialX1, gradient.radialY1, gradient.radialR1}) {
            text += " " + ShowNumber(v);
        }
    } else {
        text = "none";
    }
    for (const POSTSCRIPT_GRADIENT_STOP& stop : gradient.stops) {
        text += " " + ShowNumber(stop.position) + ":" + ShowNumber(stop.color.red) + "," +
                ShowNumber(stop.color.green) + "," + ShowNumber(stop.color.blue);
    }
    return text;
}

class PsShadingTest : public ps_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        Attach();
    }

    void Attach() {
        context.userData = this;
        context.OnShadingFill = [](CQZ_PostscriptParser_Gradient* gradient, void* self) {
            static_cast<PsShadingTest*>(self)->events.push_back("shfill " + ShowGradient(*gradient));
            delete gradient;
        };
        context.OnSetPaintGradient = [](CQZ_PostscriptParser_Gradient* gradient, void* self) {
            static_cast<PsShadingTest*>(self)->events.push_back("paint " + ShowGradient(*gradient));
            delete gradient;
        };
        context.OnSetColor = [](double r, double g, double b, void* self) {
            static_cast<PsShadingTest*>(self)->events.push_back(
                "color " + ShowNumber(r) + " " + ShowNumber(g) + " " + ShowNumber(b));
        };
        context.OnFillPath = [](POSTSCRIPT_PATH* path, void* self) {
            static_cast<PsShadingTest*>(self)->events.push_back("fill " +
                                                                ps_graphics_test::ShowPath(*path));
        };
    }

    // Runs a bare program on a fresh graphics state; the events, one a line.
    std::string Run(const std::string& text, bool expectOk = true, int32_t code = 0) {
        CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context.graphicsStates);
        state->InitGraphicsState();
        ClearPath(state->path);
        ReleaseObject(state->pattern);
        state->pattern = nullptr;
        events.clear();
        ps_reader_test::MemoryStream stream(text);
        EXPECT_EQ(RunPostscriptFile(&context, stream.get(), 1), expectOk);
        EXPECT_EQ(context.errorCode, code);
        stack = ps_test::Describe(context.operandStack);
        context.operandStack.ReleaseAll();
        std::string joined;
        for (const std::string& event : events) joined += (joined.empty() ? "" : "\n") + event;
        return joined;
    }

    std::vector<std::string> events;
    std::string stack;
};

// An axial shading of a stitching function over two exponential pieces:
// red to blue, then blue to green, in the given space with the given ends.
std::string Shading(const std::string& entries) {
    return "<< /ShadingType 2 " + entries + " >>";
}

const char* kTwoPieces =
    "/Function << /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] /Functions ["
    " << /FunctionType 2 /Domain [0 1] /C0 [1 0 0] /C1 [0 0 1] /N 1 >>"
    " << /FunctionType 2 /Domain [0 1] /C0 [0 0 1] /C1 [0 1 0] /N 1 >> ] >>";

TEST_F(PsShadingTest, ShfillDeliversGeometryAndStops) {
    struct Case {
        const char* name;
        std::string program;
        const char* events;
    };
    const std::string rgb = "/ColorSpace /DeviceRGB ";
    const Case cases[] = {
        {"stitching of two exponential pieces",
         Shading(rgb + "/Coords [0 0 100 0] " + kTwoPieces) + " shfill",
         "shfill axial 0 0 100 0 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0"},
        {"one exponential function gives its two ends",
         Shading(rgb + "/Coords [0 0 100 0] /Function << /FunctionType 2 /Domain [0 1] "
                       "/C0 [1 0 0] /C1 [0 0 1] /N 1 >>") +
             " shfill",
         "shfill axial 0 0 100 0 0:1,0,0 1:0,0,1"},
        {"one sampled function gives its first and last samples",
         Shading(rgb + "/Coords [0 0 100 0] /Function << /FunctionType 0 /Domain [0 1] "
                       "/Range [0 1 0 1 0 1] /Size [3] /BitsPerSample 8 "
                       "/DataSource <FF0000 00FF00 0000FF> >>") +
             " shfill",
         "shfill axial 0 0 100 0 0:1,0,0 1:0,0,1"},
        {"the current matrix maps the coordinates",
         "10 20 translate " + Shading(rgb + "/Coords [0 0 100 0] " + kTwoPieces) + " shfill",
         "shfill axial 10 20 110 20 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0"},
        {"coordinates are integers",
         Shading(rgb + "/Coords [0.5 0 100.9 0] /Function << /FunctionType 2 /Domain [0 1] "
                       "/C0 [1 0 0] /C1 [0 0 1] /N 1 >>") +
             " shfill",
         "shfill axial 0 0 100 0 0:1,0,0 1:0,0,1"},
        {"five coordinates are unusable",
         Shading(rgb + "/Coords [0 0 100 0 5] " + kTwoPieces) + " shfill", "shfill axial 0 0 0 0"},
        {"no colour space: type only",
         Shading("/Coords [0 0 100 0] " + std::string(kTwoPieces)) + " shfill",
         "shfill axial 0 0 0 0"},
        {"a CMYK piece from white to black",
         Shading("/ColorSpace /DeviceCMYK /Coords [0 0 10 0] /Function << /FunctionType 3 "
                 "/Domain [0 1] /Bounds [] /Encode [0 1] /Functions [ << /FunctionType 2 "
                 "/Domain [0 1] /C0 [0 0 0 0] /C1 [0 0 0 1] /N 1 >> ] >>") +
             " shfill",
         "shfill axial 0 0 10 0 0:1,1,1 1:0.1373,0.1216,0.1255"},
        {"a C1 shorter than C0 is never read past its end",
         Shading(rgb + "/Coords [0 0 10 0] /Function << /FunctionType 3 /Domain [0 1] "
                       "/Bounds [] /Encode [0 1] /Functions [ << /FunctionType 2 /Domain [0 1] "
                       "/C0 [0 0 0] /C1 [0.5] /N 1 >> ] >>") +
             " shfill",
         "shfill axial 0 0 10 0 0:0,0,0 1:0.5,1,1"},
        {"a sampled gray piece: first and last sample over 255",
         Shading("/ColorSpace /DeviceGray /Coords [0 0 10 0] /Function << /FunctionType 3 "
                 "/Domain [0 1] /Bounds [] /Encode [0 1] /Functions [ << /FunctionType 0 "
                 "/Domain [0 1] /Range [0 1] /BitsPerSample 8 /Size [3] "
                 "/DataSource <33 80 CC> >> ] >>") +
             " shfill",
         "shfill axial 0 0 10 0 0:0.2,0.2,0.2 1:0.8,0.8,0.8"},
        {"a radial shading under a scale of 2",
         "2 2 scale << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [1 2 5 1 2 50] " +
             std::string(kTwoPieces) + " >> shfill",
         "shfill radial 2 4 10 2 4 100 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0"},
        {"a radial shading under a quarter turn keeps its radii",
         "90 rotate << /ShadingType 3 /ColorSpace /DeviceRGB /Coords [10 0 5 10 0 50] " +
             std::string(kTwoPieces) + " >> shfill",
         "shfill radial 0 10 5 0 10 50 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0"},
        {"a shading that is no dictionary parses as nothing",
         "<< /ShadingType 4 >> shfill", "shfill none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Run(c.program), c.events);
        EXPECT_EQ(stack, "");
    }
}

TEST_F(PsShadingTest, EofillPaintsWithTheCurrentPattern) {
    const std::string shadingPattern =
        "<< /PatternType 2 /Shading << /ShadingType 2 /ColorSpace /DeviceRGB /Coords [0 0 100 0] " +
        std::string(kTwoPieces) + " >> >> ";
    // The operand matrix maps first, then the current one: (100, 0) goes to
    // (200, 0) and then to (210, 20). "fill" paints with it as "eofill" does.
    EXPECT_EQ(Run("10 20 translate " + shadingPattern +
                  "[2 0 0 2 0 0] makepattern setpattern 0 0 moveto 1 0 lineto eofill "
                  "0 0 moveto 1 1 lineto fill"),
              "paint axial 10 20 210 20 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0\n"
              "fill {M 10 20 L 11 20}\n"
              "paint axial 10 20 210 20 0:1,0,0 0.5:0,0,1 0.5:0,0,1 1:0,1,0\n"
              "fill {M 10 20 L 11 21}");
    // A tiling pattern, which the receiver cannot tile, paints a light
    // neutral grey; a colour ends it.
    EXPECT_EQ(Run("<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 8 8] /XStep 8 "
                  "/YStep 8 /PaintProc {pop} >> matrix makepattern setpattern "
                  "0 0 moveto 1 0 lineto eofill 1 0 0 setrgbcolor 0 0 moveto 1 0 lineto eofill"),
              "color 0.8 0.8 0.8\nfill {M 0 0 L 1 0}\ncolor 1 0 0\nfill {M 0 0 L 1 0}");
    // A plain dictionary given to setpattern paints the same grey; a name
    // is consumed and leaves the pattern alone.
    EXPECT_EQ(Run("<< >> setpattern /P setpattern 0 0 moveto eofill"),
              "color 0.8 0.8 0.8\nfill {M 0 0}");
    // The made pattern holds its values natively, not as entries.
    Run("<< /PatternType 1 /PaintType 2 >> matrix makepattern /PaintType known");
    EXPECT_EQ(stack, "false");
}

TEST_F(PsShadingTest, PatternOperatorsCheckTheirOperands) {
    struct Case {
        const char* program;
        int32_t code;
        const char* stack;
    };
    const Case cases[] = {
        {"makepattern", PS_ERROR_STACK_UNDERFLOW, ""},
        {"1 makepattern", PS_ERROR_TYPE_CHECK, ""},
        {"<< >> [1 0 0 1 0] makepattern", PS_ERROR_RANGE_CHECK, "<<D>>"},
        {"matrix makepattern", PS_ERROR_STACK_UNDERFLOW, ""},
        {"5 matrix makepattern", PS_ERROR_TYPE_CHECK, ""},
        {"setpattern", PS_ERROR_STACK_UNDERFLOW, ""},
        {"shfill", PS_ERROR_STACK_UNDERFLOW, ""},
        {"5 shfill", PS_ERROR_TYPE_CHECK, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        Run(c.program, false, c.code);
        EXPECT_EQ(stack, c.stack);
    }
}

TEST_F(PsShadingTest, HostileShadingsEndAtTheBudget) {
    // Stitching functions nested sixty deep, each listing the one below
    // twice (2^60 pieces in all): the parse stops at its nesting limit.
    EXPECT_EQ(Run("/f << /FunctionType 2 /Domain [0 1] /C0 [1] /C1 [0] /N 1 >> def "
                  "60 { /f << /FunctionType 3 /Domain [0 1] /Bounds [0.5] /Encode [0 1 0 1] "
                  "/Functions [f f] >> def } repeat "
                  "<< /ShadingType 2 /ColorSpace /DeviceGray /Coords [0 0 1 0] /Function f >> "
                  "shfill"),
              "shfill axial 0 0 1 0 0:0,0,0 0.5:0,0,0 0.5:0,0,0 1:0,0,0");
    // A matrix that maps past every finite number leaves nothing to place.
    EXPECT_EQ(Run("[1e308 0 0 1e308 0 0] concat 10 10 scale " +
                  Shading("/ColorSpace /DeviceRGB /Coords [0 0 100 0] " + std::string(kTwoPieces)) +
                  " shfill"),
              "shfill none");
}

// A drawing with cairo's PostScript surface: a rectangle filled with a
// linear gradient of three stops, and one with a radial gradient of three
// stops under a quarter turn.
void WriteCairoGradients(const std::string& path) {
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), 200, 160);
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_pattern_t* linear = cairo_pattern_create_linear(10, 20, 110, 20);
    cairo_pattern_add_color_stop_rgb(linear, 0, 1, 0, 0);
    cairo_pattern_add_color_stop_rgb(linear, 0.25, 0, 0, 1);
    cairo_pattern_add_color_stop_rgb(linear, 1, 0, 1, 0);
    cairo_rectangle(cr, 10, 10, 100, 50);
    cairo_set_source(cr, linear);
    cairo_fill(cr);
    cairo_pattern_destroy(linear);

    cairo_pattern_t* radial = cairo_pattern_create_radial(100, 100, 5, 100, 100, 50);
    cairo_pattern_add_color_stop_rgb(radial, 0, 1, 1, 0);
    cairo_pattern_add_color_stop_rgb(radial, 0.5, 1, 0, 1);
    cairo_pattern_add_color_stop_rgb(radial, 1, 0, 0, 1);
    cairo_translate(cr, 100, 100);
    cairo_rotate(cr, 1.5707963267948966);
    cairo_translate(cr, -100, -100);
    cairo_rectangle(cr, 50, 70, 100, 60);
    cairo_set_source(cr, radial);
    cairo_fill(cr);
    cairo_pattern_destroy(radial);
    cairo_destroy(cr);
    cairo_surface_destroy(surface);
}

TEST_F(PsShadingTest, CairoGradientsArriveWithTheirStopsAndGeometry) {
    testing_support::TempDir dir;
    const std::string path = (dir / "gradients.eps").string();
    WriteCairoGradients(path);
    FILE* stream = std::fopen(path.c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(RunPostscriptFile(&context, stream, 0));
    std::fclose(stream);
    EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
    // The page is 160 high and cairo's y runs down: (10, 20) is (10, 140).
    // The radial centre (100, 100) stays where the quarter turn about it
    // leaves it, and so do the radii.
    std::vector<std::string> shadings;
    for (const std::string& event : events) {
        if (event.rfind("shfill", 0) == 0) shadings.push_back(event);
    }
    EXPECT_EQ(shadings,
              (std::vector<std::string>{
                  "shfill axial 10 140 110 140 0:1,0,0 0.25:0,0,1 0.25:0,0,1 1:0,1,0",
                  "shfill radial 100 60 5 100 60 50 0:1,1,0 0.5:1,0,1 0.5:1,0,1 1:0,0,1"}));
}

}  // namespace
