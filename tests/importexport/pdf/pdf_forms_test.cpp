// Forms, their resources and matrices, ExtGState dictionaries and soft masks.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using Lines = std::vector<std::string>;
using pdf_test::PdfFileWriter;
using pdf_test::TraceContent;

// The entries go in after the fixed keys, so a case can repeat one of them: with "/Subtype /PS"
// following "/Subtype /Form" the object is expected not to run as a form.
std::string Form(const std::string& entries, const std::string& content) {
    return PdfFileWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 100 100] " + entries,
                                 content);
}

// One page to interpret and the calls it must record. The position in objects fixes the number, so
// the first is 5 0 R and the fourth 8 0 R; inserting one in the middle shifts every later
// reference in the case.
struct FormCase {
    const char* name;
    const char* content;
    const char* resources;
    std::vector<std::string> objects;  // numbered from 5
    Lines expected;
};

TEST(PdfForms, ResourcesAreFoundWhereTheyAreInForce) {
    // Object 5 is what Do runs and object 6 is the page's G1, so a form's rival G1 has to be
    // another object, 7. G2 exists only here, which lets a form show that it falls back to the
    // page's names.
    const char* pageResources =
        "<< /XObject << /Fm1 5 0 R >> /ExtGState << /G1 6 0 R /G2 << /ca 0.75 >> >> >>";
    // In the first case G1 is object 7 inside the form, giving 0.25, and object 6 again after it,
    // giving 0.5. A form without a /Matrix records no save and restore of its own. In the q and Q
    // case both leading Qs of the form are ignored, as the open q belongs to the page, and the q
    // that the form leaves open gets a RestoreState before the page's 3 w.
    const FormCase cases[] = {
        {"direct form resources win inside the form only",
         "/Fm1 Do /G1 gs",
         pageResources,
         {Form("/Resources << /ExtGState << /G1 7 0 R >> >>", "/G1 gs"), "<< /CA 0.5 >>",
          "<< /CA 0.25 >>"},
         {"SetStrokeAlpha 0.25", "SetStrokeAlpha 0.5"}},
        {"indirect form resources go after the form",
         "/Fm1 Do /Fm1 Do /G1 gs",
         pageResources,
         {Form("/Resources 8 0 R", "/G1 gs"), "<< /CA 0.5 >>", "<< /CA 0.25 >>",
          "<< /ExtGState << /G1 7 0 R >> >>"},
         {"SetStrokeAlpha 0.25", "SetStrokeAlpha 0.25", "SetStrokeAlpha 0.5"}},
        {"page names stay visible in a form",
         "/Fm1 Do",
         pageResources,
         {Form("/Resources << /ExtGState << /G1 7 0 R >> >>", "/G1 gs /G2 gs"), "<< /CA 0.5 >>",
          "<< /CA 0.25 >>"},
         {"SetStrokeAlpha 0.25", "SetFillAlpha 0.75"}},
        {"two names of one form dictionary",
         "/Fm1 Do",
         pageResources,
         {Form("/Resources << /ExtGState << /A 6 0 R /B 7 0 R >> >>", "/A gs /B gs"),
          "<< /CA 0.5 >>", "<< /CA 0.25 >>"},
         {"SetStrokeAlpha 0.5", "SetStrokeAlpha 0.25"}},
        {"a form's matrix is applied around it",
         "/Fm1 Do",
         pageResources,
         {Form("/Matrix [2 0 0 2 100 100]", "0 0 m"), "<< >>"},
         {"SaveState", "ConcatMatrix 2 0 0 2 100 100", "MoveTo 0 0", "RestoreState"}},
        {"a form without a box is not run",
         "/Fm1 Do 1 w",
         pageResources,
         {PdfFileWriter::Stream("/Type /XObject /Subtype /Form", "0 0 m"), "<< >>"},
         {"SetLineWidth 1"}},
        {"neither image nor form",
         "/Fm1 Do 1 w",
         pageResources,
         {Form("/Subtype /PS", "0 0 m"), "<< >>"},
         {"SetLineWidth 1"}},
        {"unknown name",
         "q /Nope Do Q",
         pageResources,
         {Form("", "0 0 m"), "<< >>"},
         {"SaveState", "RestoreState"}},
        {"a Q in a form cannot restore the page's q",
         "q /Fm1 Do 3 w Q",
         pageResources,
         {Form("", "Q Q 1 w q 2 w"), "<< >>"},
         {"SaveState", "SetLineWidth 1", "SaveState", "SetLineWidth 2", "RestoreState",
          "SetLineWidth 3", "RestoreState"}},
        {"XObject category given by reference",
         "/Fm1 Do",
         "<< /XObject 6 0 R >>",
         {Form("", "4 4 m"), "<< /Fm1 5 0 R >>"},
         {"MoveTo 4 4"}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, c.resources, c.objects), c.expected);
    }
}

// Forms that draw themselves, directly or through others, end; forms that
// each draw the next many times are bounded too.
TEST(PdfForms, SelfInvokingFormsEnd) {
    const char* resources = "<< /XObject << /A 5 0 R /B 6 0 R >> >>";
    // A Do of a form that is already running adds nothing, so each form in the cycle leaves its
    // MoveTo once: A moves to 1 1, B to 2 2, and the Do of A inside B is skipped.
    const FormCase cases[] = {
        {"itself",
         "/A Do",
         resources,
         {Form("/Resources << /XObject << /A 5 0 R >> >>", "1 1 m /A Do"), "<< >>"},
         {"MoveTo 1 1"}},
        {"through another",
         "/A Do",
         resources,
         {Form("/Resources 7 0 R", "1 1 m /B Do"), Form("/Resources 7 0 R", "2 2 m /A Do"),
          "<< /XObject << /A 5 0 R /B 6 0 R >> >>"},
         {"MoveTo 1 1", "MoveTo 2 2"}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, c.resources, c.objects), c.expected);
    }

    // A form of 100,000 nested arrays is not run; the page goes on.
    EXPECT_EQ(
        TraceContent(
            "/A Do 1 w", resources,
            {Form("", std::string(100000, '[') + std::string(100000, ']') + " 0 0 m"), "<< >>"}),
        (Lines{"SetLineWidth 1"}));

    // Forty forms, each drawing the next ten times: 10^40 runs without bounds.
    std::vector<std::string> objects;
    // F0 to F39 name objects 5 to 44, the numbers the forms get by being pushed in that order.
    std::string all = "<< /XObject <<";
    for (int i = 0; i < 40; ++i)
        all += " /F" + std::to_string(i) + " " + std::to_string(5 + i) + " 0 R";
    all += " >> >>";
    for (int i = 0; i < 40; ++i) {
        std::string content = "0 0 m";
        // The last form has no next one and only moves, so the chain itself is finite; it is the
        // tenfold branching at each level that makes it explode.
        for (int k = 0; k < 10 && i + 1 < 40; ++k) content += " /F" + std::to_string(i + 1) + " Do";
        objects.push_back(Form("/Resources 45 0 R", content));
    }
    // This must be pushed after the forty forms: it then becomes object 45, which each form names
    // as its /Resources.
    objects.push_back(all);
    const Lines lines = TraceContent("/F0 Do", all, objects);
    EXPECT_FALSE(lines.empty());
    // Each run of a form records a single MoveTo, so the number of lines is the number of runs.
    // The check for an empty list keeps a reader that refuses F0 outright from passing.
    EXPECT_LE(lines.size(), kMaxPdfNestedRuns + 1);
}

TEST(PdfExtGState, BlendModesAndSoftMasks) {
    // Object 8 has no name here because it is the mask's form, reached through /G of object 7.
    const char* resources = "<< /ExtGState << /M 5 0 R /L 6 0 R /S 7 0 R /N 9 0 R >> >>";
    const std::vector<std::string> objects = {
        "<< /Type /ExtGState /BM /Multiply /CA 0.5 /ca 0.25 >>",
        "<< /BM /Luminosity >>",
        "<< /SMask << /S /Luminosity /G 8 0 R /BC [0] >> >>",
        Form("/Group << /S /Transparency /CS /DeviceGray >>", "0 0 5 5 re f"),
        "<< /SMask /None >>",
    };
    // The gs that sets a mask runs the mask's form at once, so Rectangle and Fill follow
    // BeginSoftMask. The mask ends when a Q returns to a state without it, just before that
    // RestoreState. In the None case /N gs sits inside an inner q and records nothing; the inner Q
    // brings the masked state back, so the mask ends only at the outer Q.
    const FormCase cases[] = {
        {"blend mode and alphas",
         "/M gs",
         resources,
         objects,
         {"SetBlendMode 1", "SetStrokeAlpha 0.5", "SetFillAlpha 0.25"}},
        {"a non-blend name keeps the mode",
         "/M gs /L gs",
         resources,
         objects,
         {"SetBlendMode 1", "SetStrokeAlpha 0.5", "SetFillAlpha 0.25", "SetBlendMode 1"}},
        {"a fresh state starts Normal", "/L gs", resources, objects, {"SetBlendMode 0"}},
        {"soft mask ends with the Q of its state",
         "q /S gs 1 1 m Q 2 2 m",
         resources,
         objects,
         {"SaveState", "BeginSoftMask", "Rectangle 0 0 5 5", "Fill 0", "MoveTo 1 1",
          "EndSoftMask state true", "RestoreState", "MoveTo 2 2"}},
        {"a Q that keeps the mask ends nothing",
         "/S gs q Q",
         resources,
         objects,
         {"BeginSoftMask", "Rectangle 0 0 5 5", "Fill 0", "SaveState", "RestoreState"}},
        {"None clears the mask",
         "q /S gs q /N gs Q Q",
         resources,
         objects,
         {"SaveState", "BeginSoftMask", "Rectangle 0 0 5 5", "Fill 0", "SaveState", "RestoreState",
          "EndSoftMask state true", "RestoreState"}},
        {"unknown ExtGState", "/Nope gs 1 w", resources, objects, {"SetLineWidth 1"}},
    };
    for (const FormCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(TraceContent(c.content, c.resources, c.objects), c.expected);
    }
}

// The mask form applies its own ExtGState: the inner mask begins, its form is
// not run again, and the inner mask ends with the mask form's state.
TEST(PdfExtGState, SoftMaskThatAppliesItselfEnds) {
    const std::vector<std::string> objects = {
        "<< /SMask << /S /Alpha /G 6 0 R >> >>",
        Form("/Resources << /ExtGState << /S 5 0 R >> >>", "/S gs 0 0 m"),
    };
    // One EndSoftMask answers two BeginSoftMask lines: the page sets its own mask outside any q,
    // so no Q takes it away and the end of the page records nothing for it.
    EXPECT_EQ(TraceContent("/S gs", "<< /ExtGState << /S 5 0 R >> >>", objects),
              (Lines{"BeginSoftMask", "BeginSoftMask", "MoveTo 0 0", "EndSoftMask state true"}));
}

}  // namespace
