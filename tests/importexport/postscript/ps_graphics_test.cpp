// Graphics state, colours, matrices, paths and painting, and the Illustrator
// names: each program runs on a fresh graphics state and what reaches the
// receiver (colour and device-space path of every fill, stroke and clip) is
// compared with what the program means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importexport/postscript/ps_array.h"
#include "importexport/postscript/ps_gstate.h"
#include "importexport/postscript/ps_graphics_states.h"
#include "importexport/postscript/ps_standard_dicts.h"
#include "importexport/postscript/ps_values.h"
#include "ps_graphics_recorder.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"

namespace {

using ps_graphics_test::GraphicsRecorder;
using ps_graphics_test::ShowNumber;

// The operand stack as text, numbers as ShowNumber writes them.
std::string ShowGraphicsValue(CQZ_PostscriptVM_Object* object) {
    switch (object->typeCode) {
    case PS_TYPE_INTEGER:
    case PS_TYPE_REAL: return ShowNumber(object->GetReal());
    case PS_TYPE_BOOLEAN: return object->GetInt() ? "true" : "false";
    case PS_TYPE_NAME: return "/" + object->GetText();
    case PS_TYPE_NULL: return "null";
    case PS_TYPE_GSTATE: return "gstate";
    case PS_TYPE_ARRAY: {
        auto* array = static_cast<CQZ_PostscriptVM_Object_Array*>(object);
        std::string text = array->executable ? "{" : "[";
        for (int32_t i = 0; i < array->GetLength(); ++i) {
            if (i) text += " ";
            text += ShowGraphicsValue(array->ElementAt(i));
        }
        return text + (array->executable ? "}" : "]");
    }
    default: return ps_test::Describe(object);
    }
}

struct GraphicsRun {
    bool ok;
    int32_t code;
    std::string stack;
    std::string events;
};

struct GraphicsCase {
    const char* program;
    bool ok;
    int32_t code;
    const char* stack;
    const char* events;
};

class PsGraphicsTest : public ps_test::ContextTest {
protected:
    void SetUp() override {
        ContextTest::SetUp();
        recorder.Attach(context);
    }

    // Runs a bare program on a fresh graphics state.
    GraphicsRun RunProgram(const std::string& text) {
        CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context.graphicsStates);
        state->InitGraphicsState();
        ClearPath(state->path);
        state->currentPoint[0] = state->currentPoint[1] = 0.0;
        ps_reader_test::MemoryStream stream(text);
        const bool ok = RunPostscriptFile(&context, stream.get(), 1);
        std::string stack;
        for (int32_t i = 0; i < context.operandStack.Size(); ++i) {
            if (i) stack += " ";
            stack += ShowGraphicsValue(context.operandStack.At(i));
        }
        context.operandStack.ReleaseAll();
        return {ok, context.errorCode, stack, recorder.Take()};
    }

    void ExpectPrograms(const std::vector<GraphicsCase>& cases) {
        for (const GraphicsCase& c : cases) {
            SCOPED_TRACE(c.program);
            const GraphicsRun run = RunProgram(c.program);
            EXPECT_EQ(run.ok, c.ok);
            EXPECT_EQ(run.code, c.code);
            EXPECT_EQ(run.stack, c.stack);
            EXPECT_EQ(run.events, c.events);
        }
    }

    GraphicsRecorder recorder;
};

TEST_F(PsGraphicsTest, PathConstructionReachesTheReceiverInDeviceSpace) {
    ExpectPrograms({
        // A line before any moveto moves the current point only.
        {"10 10 lineto fill currentpoint", true, 0, "10 10", "fill 0 0 0 {}"},
        // A move after a move replaces the empty subpath, so a loop of
        // moves does not grow the path; a move after a drawn subpath starts
        // another one.
        {"10 10 moveto 20 20 moveto 30 30 lineto stroke", true, 0, "",
         "stroke 0 0 0 {M 20 20 L 30 30}"},
        {"0 0 moveto 5 0 lineto 10 10 moveto 20 20 moveto 30 30 lineto stroke", true, 0, "",
         "stroke 0 0 0 {M 0 0 L 5 0 M 20 20 L 30 30}"},
        {"0 0 moveto closepath 9 9 moveto 1 0 rlineto stroke", true, 0, "",
         "stroke 0 0 0 {M 0 0 L 0 0 Z M 9 9 L 10 9}"},
        {"0 0 moveto 10 0 lineto 10 10 lineto closepath closepath fill", true, 0, "",
         "fill 0 0 0 {M 0 0 L 10 0 L 10 10 L 0 0 L 0 0 Z}"},
        // The close goes to the device-space start, not through the new matrix.
        {"1 1 moveto 2 1 scale 3 3 lineto closepath stroke", true, 0, "",
         "stroke 0 0 0 {M 1 1 L 6 3 L 1 1 Z}"},
        {"1 2 moveto 3 4 rlineto stroke", true, 0, "", "stroke 0 0 0 {M 1 2 L 4 6}"},
        {"0 0 moveto 1 2 3 4 5 6 rcurveto currentpoint stroke", true, 0, "5 6",
         "stroke 0 0 0 {M 0 0 C 1 2 3 4 5 6}"},
        {"5 5 moveto 1 1 rmoveto 2 0 rlineto stroke", true, 0, "", "stroke 0 0 0 {M 6 6 L 8 6}"},
        // After painting the current point stays but no subpath is current.
        {"1 1 moveto 4 4 lineto fill 2 2 rlineto currentpoint fill", true, 0, "6 6",
         "fill 0 0 0 {M 1 1 L 4 4}\nfill 0 0 0 {}"},
        // Arcs as cubic quarters; a subpath in progress gets a line to the start.
        {"0 0 10 0 90 arc stroke", true, 0, "",
         "stroke 0 0 0 {M 10 0 C 10 5.52285 5.52285 10 0 10}"},
        {"0 0 moveto 0 0 10 0 -90 arcn stroke", true, 0, "",
         "stroke 0 0 0 {M 0 0 L 10 0 C 10 -5.52285 5.52285 -10 0 -10}"},
        // An end angle below the start goes round by whole turns.
        {"0 0 10 90 0 arc currentpoint", true, 0, "10 0", ""},
        {"0 0 moveto 10 0 10 10 2 arcto stroke", true, 0, "8 0 10 2",
         "stroke 0 0 0 {M 0 0 L 8 0 C 9.10457 0 10 0.895431 10 2}"},
        {"0 0 moveto 10 0 10 10 2 arct currentpoint", true, 0, "10 2", ""},
        // Lines in one direction meet in no arc: a line to the corner.
        {"0 0 moveto 5 0 10 0 1 arcto stroke", true, 0, "5 0 5 0", "stroke 0 0 0 {M 0 0 L 5 0}"},
        {"1 1 moveto newpath 2 2 lineto stroke", true, 0, "", "stroke 0 0 0 {}"},
        {"0 0 moveto 5 0 lineto clip newpath fill", true, 0, "",
         "clip {M 0 0 L 5 0}\nfill 0 0 0 {}"},
        {"0 0 moveto 5 0 lineto eoclip fill", true, 0, "", "clip {M 0 0 L 5 0}\nfill 0 0 0 {}"},
        {"1 2 infill (x) ineofill", true, 0, "false false", ""},
        {"pathbbox", true, 0, "0 0 0 0", ""},
        // The box of the points in today's user space.
        {"0 0 moveto 10 20 lineto 5 -3 lineto pathbbox", true, 0, "0 -3 10 20", ""},
        {"0 0 moveto 10 20 lineto 2 2 scale pathbbox", true, 0, "0 0 5 10", ""},
        {"0 0 moveto 10 20 4 6 1 2 curveto pathbbox", true, 0, "0 0 10 20", ""},
        {"1 1 moveto 2 2 lineto eofill", true, 0, "", "fill 0 0 0 {M 1 1 L 2 2}"},
        // Operands are read as numbers without a type check.
        {"(3) 4 moveto 1 1 rlineto stroke", true, 0, "", "stroke 0 0 0 {M 3 4 L 4 5}"},
    });
}

// The box of the path in user space: curves by their control points, a
// trailing move left out, the device box mapped back through a turned
// matrix. Programs centre and align text by it.
TEST_F(PsGraphicsTest, PathBboxEnclosesTheCurrentPathInUserSpace) {
    ExpectPrograms({
        {"0 0 moveto 0 100 100 100 100 0 curveto pathbbox", true, 0, "0 0 100 100", ""},
        {"10 10 moveto 50 50 lineto 200 300 moveto pathbbox", true, 0, "10 10 50 50", ""},
        {"5 6 moveto pathbbox", true, 0, "5 6 5 6", ""},
        {"0 0 moveto 10 0 lineto 2 2 scale pathbbox", true, 0, "0 0 5 0", ""},
        {"2 3 scale 45 rotate 0 0 moveto 10 0 lineto 10 10 lineto pathbbox", true, 0,
         "0 -5 15 10", ""},
        {"-4 2 moveto 8 -3 lineto closepath pathbbox", true, 0, "-4 -3 8 2", ""},
    });
}

// The current point stays where it is on the page when the matrix changes:
// "currentpoint" and the relative operators read it in the new user space
// (dvips moves to a figure's place, then scales to points and translates
// to the current point).
TEST_F(PsGraphicsTest, TheCurrentPointKeepsItsPlaceWhenTheMatrixChanges) {
    ExpectPrograms({
        {"10 10 moveto 2 2 scale currentpoint", true, 0, "5 5", ""},
        {"10 10 moveto 5 0 translate currentpoint", true, 0, "5 10", ""},
        {"10 0 moveto 90 rotate currentpoint", true, 0, "0 -10", ""},
        {"10 10 moveto [2 0 0 2 0 0] concat currentpoint", true, 0, "5 5", ""},
        {"10 10 moveto [2 0 0 2 0 0] setmatrix currentpoint", true, 0, "5 5", ""},
        {"10 10 moveto 2 2 scale initmatrix currentpoint", true, 0, "10 10", ""},
        {"10 10 moveto 2 2 scale 1 1 rlineto stroke", true, 0, "", "stroke 0 0 0 {M 10 10 L 12 12}"},
        {"10 20 moveto 0.1 0.1 scale currentpoint translate 0 0 moveto 10 0 lineto stroke", true,
         0, "", "stroke 0 0 0 {M 10 20 L 11 20}"},
        // Under a matrix without an inverse the point has no place in user
        // space: "currentpoint" fails (programs test matrices so), and the
        // point comes back with the matrix.
        {"10 10 moveto 0 0 scale currentpoint", false, 6, "", ""},
        {"10 10 moveto gsave [1 1 1 1 0 0] concat {currentpoint} stopped grestore currentpoint",
         true, 6, "true 10 10", ""},
    });
}

// A missing operand ends the run with code 3 and paints nothing of the
// rest; before, the run ended as if it were complete.
TEST_F(PsGraphicsTest, PathOperatorsWithTooFewOperandsFailWithCode3) {
    ExpectPrograms({
        {"5 moveto 1 1 moveto 2 2 lineto stroke", false, 3, "", ""},
        {"0 0 moveto 5 lineto stroke", false, 3, "", ""},
        {"0 0 moveto 1 2 3 4 5 curveto stroke", false, 3, "", ""},
        {"0 0 moveto 1 rlineto", false, 3, "", ""},
        {"1 2 3 4 arc", false, 3, "", ""},
        {"0 0 1 0 div 0 90 arc", false, 6, "", ""},
        {"0 0 moveto 1 2 3 v", false, 3, "", ""},
        {"infill", false, 3, "", ""},
        {"1 infill", false, 3, "", ""},
    });
}

// Infinite or undefined coordinates never reach the receiver.
TEST_F(PsGraphicsTest, PaintingANonFinitePathFailsWithCode6) {
    ExpectPrograms({
        {"0 0 moveto 1 0 div 1 lineto fill", false, 6, "", ""},
        {"0 0 moveto 1e300 1e300 scale 1e300 1e300 lineto stroke", false, 6, "", ""},
        {"-1 sqrt 0 moveto clip", false, 6, "", ""},
        {"0 0 moveto 1 0 div 1 lineto newpath 0 0 moveto 1 1 lineto fill", true, 0, "",
         "fill 0 0 0 {M 0 0 L 1 1}"},
    });
}

TEST_F(PsGraphicsTest, MatrixOperatorsPutTheirMatrixBeforeTheCurrentOne) {
    ExpectPrograms({
        {"initmatrix 10 0 translate 2 2 scale 1 0 transform", true, 0, "12 0", ""},
        {"initmatrix 10 0 translate [2 0 0 2 0 0] concat 1 0 transform", true, 0, "12 0", ""},
        {"initmatrix 90 rotate 1 0 transform", true, 0, "0 1", ""},
        {"initmatrix 90 rotate 0 1 transform", true, 0, "-1 0", ""},
        // Operand order: rotate then translate differs from translate then rotate.
        {"90 rotate 10 0 translate 0 0 transform", true, 0, "0 10", ""},
        {"10 0 translate 90 rotate 0 0 transform", true, 0, "10 0", ""},
        {"5 6 matrix translate", true, 0, "[1 0 0 1 5 6]", ""},
        {"5 6 [2 0 0 2 1 1] translate", true, 0, "[1 0 0 1 5 6]", ""},
        {"2 3 matrix scale 30 matrix rotate", true, 0,
         "[2 0 0 3 0 0] [0.866025 0.5 -0.5 0.866025 0 0]", ""},
        {"[1 2 3 4 5 6] [1 0 0 1 10 20] matrix concatmatrix", true, 0, "[1 2 3 4 15 26]", ""},
        {"[2 0 0 2 0 0] matrix invertmatrix", true, 0, "[0.5 0 0 0.5 0 0]", ""},
        {"[0.05 0 0 0.05 1 2] matrix invertmatrix", true, 0, "[20 0 0 20 -20 -40]", ""},
        {"[0 0 0 0 0 0] matrix invertmatrix", false, 6, "", ""},
        {"1 2 [1 0 0] transform", false, 6, "1 2", ""},
        {"1 (x) transform", true, 0, "1 0", ""},
        {"3 (x) [1 0 0 1 0 0] setmatrix", true, 0, "3 (x)", ""},
        {"[1 2] setmatrix", false, 6, "", ""},
        {"[1 0 0 1 0 0] 7 setmatrix 1 1 transform", true, 0, "1 1", ""},
        {"7 setmatrix", false, 2, "", ""},
        {"[9 9 9 9 9 9] defaultmatrix", true, 0, "[9 9 9 9 9 9]", ""},
        {"3 4 scale matrix currentmatrix initmatrix matrix currentmatrix", true, 0,
         "[3 0 0 4 0 0] [1 0 0 1 0 0]", ""},
        {"[5 5 5 5 5 5] identmatrix", true, 0, "[1 0 0 1 0 0]", ""},
        {"1 2 3 dtransform", true, 0, "1 2 3", ""},
        {"10 10 translate 2 2 scale 1 1 dtransform", true, 0, "2 2", ""},
        {"matrix matrix concatmatrix", false, 3, "", ""},
        {"(a) matrix invertmatrix", false, 2, "", ""},
    });
}

// Inverting works at any scale a drawing uses: a matrix with a small
// determinant is inverted exactly instead of being used as it stands.
TEST_F(PsGraphicsTest, InverseMappingsWorkUnderSmallScales) {
    ExpectPrograms({
        {"0.05 0.05 scale 1 2 itransform", true, 0, "20 40", ""},
        {"0.05 0.05 scale 3 3 translate 1 2 itransform", true, 0, "17 37", ""},
        {"0.001 0.002 scale 1 1 idtransform", true, 0, "1000 500", ""},
        {"1 2 [0.01 0 0 0.01 0 0] itransform", true, 0, "100 200", ""},
        {"0 0 scale 1 1 itransform", false, 6, "", ""},
        {"1 1 [1 2 2 4 0 0] idtransform", false, 6, "", ""},
        // Mapping there and back is the identity.
        {"30 rotate 0.02 0.03 scale 7 -3 translate 5 6 transform itransform", true, 0, "5 6", ""},
    });
}

TEST_F(PsGraphicsTest, GraphicsStateAndColourOperators) {
    ExpectPrograms({
        {"gsave 1 0 0 setrgbcolor grestore 0 0 moveto 1 1 lineto fill", true, 0, "",
         "fill 0 0 0 {M 0 0 L 1 1}"},
        // The copy keeps the subpath current; the state below keeps its own path.
        {"0 0 moveto gsave 10 0 lineto stroke grestore stroke", true, 0, "",
         "stroke 0 0 0 {M 0 0 L 10 0}\nstroke 0 0 0 {M 0 0}"},
        {"0 0 moveto gsave 5 5 moveto grestore 1 1 lineto fill", true, 0, "",
         "fill 0 0 0 {M 0 0 L 1 1}"},
        {"gsave 2 2 scale gsave 3 3 scale grestoreall 1 1 transform grestore", true, 0, "1 1", ""},
        {"grestore grestore 1 1 transform", true, 0, "1 1", ""},
        {"0.5 setgray 0 0 moveto fill", true, 0, "", "fill 0.5 0.5 0.5 {M 0 0}"},
        {"0 1 1 sethsbcolor currentrgbcolor 1 1 1 sethsbcolor currentrgbcolor", true, 0,
         "1 0 0 1 0 0", ""},
        {"0.5 1 1 sethsbcolor currentrgbcolor", true, 0, "0 1 1", ""},
        {"1 0 0 setrgbcolor currenthsbcolor", true, 0, "0 1 1", ""},
        {"1 1 1 setrgbcolor currentcmykcolor 0 0 0 setrgbcolor currentcmykcolor", true, 0,
         "0 0 0 0 0 0 0 1", ""},
        {"1 0.5 0.25 setrgbcolor currentcmykcolor", true, 0, "0 0.5 0.75 0", ""},
        // A CMYK colour reads back as set; another colour replaces it.
        {"0.2 0.4 0.6 0.5 setcmykcolor currentcmykcolor", true, 0, "0.2 0.4 0.6 0.5", ""},
        {"0.2 0.4 0.6 0.5 setcmykcolor 0.5 setgray currentcmykcolor", true, 0, "0 0 0 0.5", ""},
        {"0.2 0.4 0.6 0.5 setcmykcolor currentrgbcolor", true, 0, "0.44725 0.32153 0.208565", ""},
        {"0.3 0.6 0.9 setrgbcolor currentgray", true, 0, "0.6", ""},
        {"/DeviceRGB setcolorspace currentcolorspace", true, 0, "[/DeviceRGB 0 0 0]", ""},
        {"[/DeviceRGB] setcolorspace currentcolorspace", true, 0, "[/DeviceRGB]", ""},
        {"/DeviceRGB setcolorspace 0 1 0 setcolor currentcolor 0 0 moveto fill", true, 0, "[0 1 0]",
         "fill 0 1 0 {M 0 0}"},
        {"/DeviceCMYK setcolorspace 0 0 0 1 setcolor currentcolor", true, 0, "[0 0 0 1]", ""},
        {"/DeviceGray setcolorspace 0.25 setcolor currentcolor currentgray", true, 0, "[0.25] 0.25",
         ""},
        {"/Indexed setcolorspace 7 setcolor currentcolorspace", true, 0, "[/Indexed 0 255 0]", ""},
        {"/Pattern setcolorspace 1 2 setcolor", true, 0, "", ""},
        // The colour array keeps its space after a plain colour operator.
        {"/DeviceRGB setcolorspace 0.5 setgray currentcolorspace", true, 0, "[/DeviceRGB 0 0 0]",
         ""},
        {"2 setlinecap currentlinecap 3 setlinewidth currentlinewidth", true, 0, "2 3", ""},
        {"2 setlinejoin currentlinejoin 4 setmiterlimit currentmiterlimit", true, 0, "2 4", ""},
        {"0.5 setflat currentflat", true, 0, "0.5", ""},
        {"[3 2] 1 setdash currentdash", true, 0, "[3 2] 1", ""},
        {"[3 2] 1 setdash gsave [] 0 setdash grestore currentdash", true, 0, "[3 2] 1", ""},
        {"[0 0] 0 setdash currentdash", true, 0, "[] 0", ""},
        {"true setstrokeadjust currentstrokeadjust 0 setstrokeadjust currentstrokeadjust", true, 0,
         "true false", ""},
        {"3 setlinewidth initgraphics currentlinewidth", true, 0, "1", ""},
        {"currentscreen", true, 0, "60 0 null", ""},
        {"{} settransfer currenttransfer", true, 0, "{}", ""},
        {"gstate 0.5 setgray currentgstate setgstate currentgray", true, 0, "0.5", ""},
        {"gstate 0.5 setgray setgstate currentgray", true, 0, "0", ""},
        {"1 currentgstate", false, 2, "1", ""},
        {"(a) setgray", false, 2, "", ""},
        {"1 (a) 1 setrgbcolor", false, 2, "", ""},
        {"1 1 setrgbcolor", false, 3, "", ""},
        {"1 [1] setdash", false, 2, "", ""},
        {"[(a)] 0 setdash", false, 2, "", ""},
        {"[-1 2] 0 setdash", false, 6, "", ""},
        {"1 setoverprint", false, 2, "", ""},
        {"true setoverprint 1 settransfer", false, 2, "", ""},
        {"setlinewidth", false, 3, "", ""},
    });
}

TEST_F(PsGraphicsTest, IllustratorNamesPaintWithTheirOwnColours) {
    ExpectPrograms({
        {"0.5 g 0 0 m 1 0 l F", true, 0, "", "fill 0.5 0.5 0.5 {M 0 0 L 1 0}"},
        // "g" leaves the stroke colour alone, "G" the fill colour.
        {"0.5 g 0 0 m 1 0 l S", true, 0, "", "stroke 0 0 0 {M 0 0 L 1 0}"},
        {"0.25 G 0 0 m 1 0 l B", true, 0, "",
         "fill 0 0 0 {M 0 0 L 1 0}\nstroke 0.25 0.25 0.25 {M 0 0 L 1 0}"},
        {"0.2 0.4 0.6 0.5 k 0 0 0 1 K 0 0 m 1 0 l b", true, 0, "",
         "fill 0.44725 0.32153 0.208565 {M 0 0 L 1 0 L 0 0 Z}\nstroke 0.1373 0.1216 0.1255 {M 0 0 L 1 "
         "0 L 0 0 Z}"},
        {"1 0 0 Xa 0 0 1 XA 0 0 m 1 0 l f 0 0 m 2 0 l s", true, 0, "",
         "fill 1 0 0 {M 0 0 L 1 0 L 0 0 Z}\nstroke 0 0 1 {M 0 0 L 2 0 L 0 0 Z}"},
        {"0 0 m 5 5 10 0 v 5 5 10 0 y S", true, 0, "",
         "stroke 0 0 0 {M 0 0 C 0 0 5 5 10 0 C 5 5 10 0 10 0}"},
        {"0 0 m 1 1 2 2 3 3 c 4 4 5 5 6 6 C 7 7 L h S", true, 0, "",
         "stroke 0 0 0 {M 0 0 C 1 1 2 2 3 3 C 4 4 5 5 6 6 L 7 7 L 0 0 Z}"},
        {"0 0 m 1 1 L H n 0 0 m 1 1 l N", true, 0, "", ""},
        {"0 0 m 1 1 l F 0 0 m 1 1 l f", true, 0, "",
         "fill 0 0 0 {M 0 0 L 1 1}\nfill 0 0 0 {M 0 0 L 1 1 L 0 0 Z}"},
        {"1 A 1 Ap 1 Ar 0 XR 1 D 1 O 0 R Np LB", true, 0, "", ""},
        {"A", false, 3, "", ""},
        {"1 2 3 4 5 6 7 8 9 Lb", true, 0, "", ""},
        {"1 2 3 4 5 6 7 8 Lb", false, 3, "", ""},
        {"(Layer 1) Ln 1 Ln", false, 2, "", ""},
        {"2 w 1 j 1 J 4 M [] 0 d 1 i currentlinewidth currentlinejoin currentlinecap "
         "currentmiterlimit currentflat",
         true, 0, "2 1 1 4 1", ""},
        // A name the program defines goes into the Illustrator dictionary.
        {"/moveto {pop pop} def 1 1 moveto currentpoint", true, 0, "0 0", ""},
        {"(k) 1 2 3 k", false, 2, "", ""},
    });
}

// The Illustrator colour classes choose the colour by their registered name;
// a copy made by Clone has none: it checks its operands and sets nothing.
TEST_F(PsGraphicsTest, AnUnnamedIllustratorColourOperatorSetsNoColour) {
    auto* dict = new CQZ_PostscriptVM_Object_DictAi("systemai_dict");
    ASSERT_TRUE(dict->InstallEntries());
    EXPECT_EQ(dict->GetLength(), 45);
    CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context.graphicsStates);
    for (const char* name : {"g", "G"}) {
        SCOPED_TRACE(name);
        CQZ_PostscriptVM_Object* copy = dict->Lookup(name)->Clone();
        EXPECT_EQ(copy->text, "");
        context.operandStack.Push(new CQZ_PostscriptVM_Object_Real(0.5));
        EXPECT_TRUE(copy->Execute(&context));
        EXPECT_EQ(context.operandStack.Size(), 0);
        EXPECT_EQ(state->fillColor[0], 0.0);
        EXPECT_EQ(state->strokeColor[0], 0.0);
        ReleaseObject(copy);
    }
    ReleaseObject(dict);
}

TEST_F(PsGraphicsTest, CompoundPathMarkTravelsWithThePath) {
    std::vector<int32_t> counts;
    context.OnFillPath = [](POSTSCRIPT_PATH* path, void* user) {
        auto* seen = static_cast<std::vector<int32_t>*>(user);
        seen->push_back(path->compoundCount);
        // The receiver may advance the count while it holds the path.
        ++path->compoundCount;
    };
    context.OnStrokePath = context.OnFillPath;
    // The user data is no recorder now: no other callback may see it.
    context.OnSetColor = nullptr;
    context.OnClipPath = nullptr;
    context.userData = &counts;
    const GraphicsRun run =
        RunProgram("*u 0 0 m 10 0 l 10 10 l f 2 2 m 4 2 l 4 4 l B *U 0 0 m 1 1 l F");
    EXPECT_TRUE(run.ok);
    // "B" hands one path to fill and stroke; the count survives clearing.
    EXPECT_EQ(counts, (std::vector<int32_t>{1, 2, 3, 0}));
}

TEST_F(PsGraphicsTest, PathsAreCopiedWithTheirStateAndKeepTheirIds) {
    std::vector<uint32_t> ids;
    context.OnFillPath = [](POSTSCRIPT_PATH* path, void* user) {
        static_cast<std::vector<uint32_t>*>(user)->push_back(path->pathId);
    };
    context.OnStrokePath = context.OnFillPath;
    // The user data is no recorder now: no other callback may see it.
    context.OnSetColor = nullptr;
    context.OnClipPath = nullptr;
    context.userData = &ids;
    const GraphicsRun run =
        RunProgram("0 0 moveto 1 1 lineto gsave fill grestore stroke 0 0 moveto fill");
    EXPECT_TRUE(run.ok);
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], ids[1]);  // the copy carries the id of its source
    EXPECT_NE(ids[2], ids[1]);  // painting cleared the path: a new id
}

TEST_F(PsGraphicsTest, ReceiverSlotsFollowSaveAndRestore) {
    CQZ_PostscriptVM_Object_GState* state = CurrentGraphicsState(context.graphicsStates);
    int a = 0, b = 0;
    state->receiverSlots[0] = &a;
    PushGraphicsStateCopy(context.graphicsStates);
    CQZ_PostscriptVM_Object_GState* copy = CurrentGraphicsState(context.graphicsStates);
    ASSERT_NE(copy, state);
    EXPECT_EQ(copy->receiverSlots[0], &a);
    copy->receiverSlots[0] = &b;
    EXPECT_TRUE(PopGraphicsState(context.graphicsStates));
    EXPECT_EQ(CurrentGraphicsState(context.graphicsStates)->receiverSlots[0], &a);
}

// A program that builds or copies huge paths ends at the object budget
// instead of exhausting memory.
TEST(PsGraphicsBudgetTest, HugePathsEndAtTheBudget) {
    for (const char* program :
         {"0 0 moveto {1 1 rlineto} loop", "0 0 moveto 5000 {1 1 rlineto} repeat {gsave} loop",
          "0 0 moveto 5000 {1 1 rlineto} repeat {gstate} loop"}) {
        SCOPED_TRACE(program);
        POSTSCRIPT_INTERPRETER small;
        small.limits.liveObjects = 20000;
        InitPostscriptInterpreter(&small);
        ps_reader_test::MemoryStream stream(program);
        EXPECT_FALSE(RunPostscriptFile(&small, stream.get(), 1));
        EXPECT_EQ(small.errorCode, PS_ERROR_LIMIT_CHECK);
        FreePostscriptInterpreter(&small);
    }
}

TEST_F(PsGraphicsTest, SavedStatesStopAtTheirLimit) {
    context.limits.graphicsStateDepth = 50;
    ExpectPrograms({
        {"48 {gsave} repeat 49 {grestore} repeat 1 1 transform", true, 0, "1 1", ""},
        {"{gsave} loop", false, PS_ERROR_LIMIT_CHECK, "", ""},
    });
}

// "clippath" makes the clip the current path again (fig2dev cuts arrow
// heads out of the clip with it); before any clip it is the page.
TEST_F(PsGraphicsTest, ClipPathGivesTheClipBack) {
    const char* triangle = "0 0 moveto 10 0 lineto 10 10 lineto closepath";
    const std::string clipped = std::string(triangle) + " clip ";
    const char* triangleText = "{M 0 0 L 10 0 L 10 10 L 0 0 Z}";
    ExpectPrograms({
        {"clippath fill", true, 0, "", "fill 0 0 0 {M 0 0 L 612 0 L 612 792 L 0 792 L 0 0 Z}"},
        {(clipped + "clippath 1 0 0 setrgbcolor fill").c_str(), true, 0, "",
         (std::string("clip ") + triangleText + "\nfill 1 0 0 " + triangleText).c_str()},
        // The saved state had no clip.
        {(std::string("gsave ") + clipped + "grestore clippath stroke").c_str(), true, 0, "",
         (std::string("clip ") + triangleText +
          "\nstroke 0 0 0 {M 0 0 L 612 0 L 612 792 L 0 792 L 0 0 Z}")
             .c_str()},
        // An arrow head taken out of the clip.
        {(clipped + "gsave clippath 2 1 moveto 3 1 lineto 3 2 lineto closepath eoclip grestore")
             .c_str(),
         true, 0, "",
         (std::string("clip ") + triangleText + "\nclip {M 0 0 L 10 0 L 10 10 L 0 0 Z " +
          "M 2 1 L 3 1 L 3 2 L 2 1 Z}")
             .c_str()},
        // An empty clip leaves the one before it.
        {(clipped + "newpath clip clippath fill").c_str(), true, 0, "",
         (std::string("clip ") + triangleText + "\nclip {}\nfill 0 0 0 " + triangleText).c_str()},
    });
}

// A tiling pattern cannot be tiled by the receiver: its fill comes as a
// light grey instead of the black of the colour below it. An uncoloured
// pattern takes its colour components with it, so "restore" finds its save
// object on top.
TEST_F(PsGraphicsTest, PatternFillsAreNeutralAndTheirOperandsGo) {
    const std::string coloured =
        "<< /PatternType 1 /PaintType 1 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 "
        "/PaintProc {pop 0 0 2 2 rectfill} >> matrix makepattern ";
    const std::string uncoloured =
        "<< /PatternType 1 /PaintType 2 /TilingType 1 /BBox [0 0 4 4] /XStep 4 /YStep 4 "
        "/PaintProc {pop} >> matrix makepattern ";
    const std::string square = "0 0 moveto 4 0 lineto 4 4 lineto ";
    ExpectPrograms({
        {(coloured + "setpattern " + square + "fill").c_str(), true, 0, "",
         "fill 0.8 0.8 0.8 {M 0 0 L 4 0 L 4 4}"},
        {(coloured + "setpattern " + square + "eofill").c_str(), true, 0, "",
         "fill 0.8 0.8 0.8 {M 0 0 L 4 0 L 4 4}"},
        // A colour set afterwards is painted again.
        {(coloured + "setpattern 0 0 1 setrgbcolor " + square + "fill").c_str(), true, 0, "",
         "fill 0 0 1 {M 0 0 L 4 0 L 4 4}"},
        {("[/Pattern /DeviceRGB] setcolorspace 7 1 0 0 " + uncoloured + "setpattern").c_str(), true,
         0, "7", ""},
        {("/DeviceCMYK setcolorspace 7 0 0 0 1 " + uncoloured + "setpattern").c_str(), true, 0, "7",
         ""},
        {("7 0.5 " + uncoloured + "setpattern").c_str(), true, 0, "7", ""},
        {("/P " + uncoloured + "def [/Pattern /DeviceRGB] setcolorspace save 1 0 0 P setpattern " +
          "restore 8")
             .c_str(),
         true, 0, "8", ""},
        // A coloured pattern takes nothing more.
        {("7 " + coloured + "setpattern").c_str(), true, 0, "7", ""},
    });
}

// The printing operators drop what they print; nothing reaches the
// program's own output.
TEST_F(PsGraphicsTest, PrintingOperatorsDropTheirOperand) {
    ExpectPrograms({
        {"7 (text) print", true, 0, "7", ""},
        {"7 (text) =", true, 0, "7", ""},
        {"7 [1 2] ==", true, 0, "7", ""},
        {"7 8 pstack stack flush", true, 0, "7 8", ""},
        {"=", false, 3, "", ""},
    });
}

}  // namespace
