// The message of each cut error code, and the file name of each job of a
// cut to files.
#include <gtest/gtest.h>

#include "cutui/cut/cut_errors.h"
#include "cutui/cut/job_output_name.h"
#include "foundation/text/wide_string.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "resources/resource_ids.h"

namespace cut_errors_test {

// A textId of 0 means the message brings its own text; another id is loaded from the string
// resources. Putting both through here lets the table below compare plain strings. The result is a
// copy, because the view belongs to a local string that is gone on return.
std::u16string CutErrorTextOf(const CUT_ERROR_MESSAGE& message) {
    if (message.textId == 0) return message.text;
    CQZ_String text;
    text.LoadResource(message.textId);
    return std::u16string(text.view());
}

// Runs CutErrorMessage over a table of codes. The rows with 4, 21, 28, 999 and -1 expect one and
// the same text with 1100 in it, so that number does not follow the code passed in, and unknown or
// negative codes still get a box.
TEST(CutErrorMessageTest, EachCodeShowsItsMessage) {
    struct CASE {
        std::int32_t code;
        CUT_ERROR_SHOW show;
        std::u16string text;
    };
    const CASE cases[] = {
        {0, CUT_ERROR_SHOW_NOTHING, u""},
        {6, CUT_ERROR_SHOW_INFORMATION, u"Cutting session was cancelled"},
        {18, CUT_ERROR_SHOW_NOT_FOUND_DEFAULT, u""},
        {19, CUT_ERROR_SHOW_NOT_FOUND, u""},
        {1, CUT_ERROR_SHOW_ERROR_BOX, u"An error occurred while trying to cut"},
        {5, CUT_ERROR_SHOW_ERROR_BOX, u"An error occurred while trying to cut"},
        {12, CUT_ERROR_SHOW_ERROR_BOX, u"An error occurred while trying to cut"},
        {3, CUT_ERROR_SHOW_ERROR_BOX, u"Please load the mat into the Cutting machine"},
        {10, CUT_ERROR_SHOW_ERROR_BOX, u"Could not communicate to the cutter."},
        {11, CUT_ERROR_SHOW_ERROR_BOX,
         u"Failed to load the USB driver. Please see the Help file for installing the USB driver"},
        {13, CUT_ERROR_SHOW_ERROR_BOX, u"Communication error occurred."},
        {14, CUT_ERROR_SHOW_ERROR_BOX, u"Paper is jammed"},
        {15, CUT_ERROR_SHOW_ERROR_BOX, u"There is no paper in the tray"},
        {16, CUT_ERROR_SHOW_ERROR_BOX, u"Paper is used up"},
        {17, CUT_ERROR_SHOW_ERROR_BOX, u"Trolley hit the left wall"},
        {20, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to detect Registration Marks"},
        {22, CUT_ERROR_SHOW_ERROR_BOX, u"There are no shapes to Cut"},
        {23, CUT_ERROR_SHOW_ERROR_BOX, u"There are no shapes to Draw"},
        {24, CUT_ERROR_SHOW_ERROR_BOX, u"There are no shapes to Cut or Draw"},
        {25, CUT_ERROR_SHOW_ERROR_BOX,
         u"Too large size for current material. Decrease size or change material size."},
        {26, CUT_ERROR_SHOW_ERROR_BOX, u"The driver for the Yeska is not installed"},
        {30, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to start cut"},
        {4, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to cut (Error: 1100)"},
        {21, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to cut (Error: 1100)"},
        {28, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to cut (Error: 1100)"},
        {999, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to cut (Error: 1100)"},
        {-1, CUT_ERROR_SHOW_ERROR_BOX, u"Failed to cut (Error: 1100)"},
        // Codes the string table left to option names say what failed.
        {2, CUT_ERROR_SHOW_ERROR_BOX, u"The cut paths could not be offset."},
        {8, CUT_ERROR_SHOW_ERROR_BOX, u"The corners of the cut paths could not be made."},
        {31, CUT_ERROR_SHOW_ERROR_BOX,
         u"The connection to the cutter was lost: the cut was not sent completely."},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.code);
        const CUT_ERROR_MESSAGE message = CutErrorMessage(c.code);
        EXPECT_EQ(message.show, c.show);
        // The text is compared just for the error box and the information box. For the other kinds
        // of show, the empty text in the table only fills the column and is not checked.
        if (c.show == CUT_ERROR_SHOW_ERROR_BOX || c.show == CUT_ERROR_SHOW_INFORMATION) {
            EXPECT_EQ(CutErrorTextOf(message), c.text);
        }
    }
    // The caption is a resource id of its own, apart from the text, and is checked for one code,
    // 14.
    CQZ_String caption;
    caption.LoadResource(CutErrorMessage(14).captionId);
    EXPECT_EQ(caption.view(), u"Error");
}

// Builds a page from each row and asks NoShapesTextId which message fits it. The print-only
// message needs at least one visible shape, and none of another cut type: an empty page gets the
// plain message, and so does a page with one print shape and one cut shape.
TEST(CutErrorMessageTest, NoShapesSaysWhenTheShapesArePrintOnly) {
    struct CASE {
        const char* name;
        std::vector<std::int32_t> cutTypes;  // one shape each
        bool hiddenCut;                      // one more, hidden, to be cut
        std::uint32_t textId;
    };
    const CASE cases[] = {
        {"an empty page", {}, false, res::IDS_CUT_NO_SHAPES},
        {"all print only", {CUT_DRAW_TYPE_PRINTCUT_PRINT, CUT_DRAW_TYPE_PRINTCUT_PRINT}, false,
         res::IDS_CUT_NO_SHAPES_PRINT_ONLY},
        {"a hidden shape does not count", {CUT_DRAW_TYPE_PRINTCUT_PRINT}, true,
         res::IDS_CUT_NO_SHAPES_PRINT_ONLY},
        {"another kind beside them", {CUT_DRAW_TYPE_PRINTCUT_PRINT, CUT_DRAW_TYPE_CUT}, false,
         res::IDS_CUT_NO_SHAPES},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        PAGE_DATA* page = document.pages.back().get();
        std::vector<std::int32_t> types = c.cutTypes;
        // The hidden shape has to go in last, because the loop below hides the shape at the last
        // index. For the row with one print shape, types becomes print, cut, and index 1 is the
        // one made invisible.
        if (c.hiddenCut) types.push_back(CUT_DRAW_TYPE_CUT);
        for (std::size_t i = 0; i < types.size(); ++i) {
            auto* shape = new CQZ_MivoObjectShape;
            // At 96 units an inch this is a one-inch square. The shapes of a page all lie on the
            // same spot, since only their cut type and visibility matter here.
            shape->outline.AddRectangle(BOX_2D{0, 0, 96, 96});
            shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
            shape->cutDrawType = types[i];
            shape->visible = !(c.hiddenCut && i + 1 == types.size());
            ASSERT_TRUE(page->AddObject(shape, ADD_OBJECT_NONE, nullptr));
        }
        EXPECT_EQ(NoShapesTextId(page), c.textId);
    }
    // A null page is valid input and gets the same message as an empty one.
    EXPECT_EQ(NoShapesTextId(nullptr), res::IDS_CUT_NO_SHAPES);
    CQZ_String hint;
    hint.LoadResource(res::IDS_CUT_NO_SHAPES_PRINT_ONLY);
    // Only the quoted words are looked for, quotation marks included, so the rest of the hint can
    // be reworded without breaking the test.
    EXPECT_NE(hint.view().find(u"\"Print only\""), std::u16string_view::npos);
}

// JobOutputFile puts "_J" and the number before the extension, or at the end of the name when
// there is none. With 12, design.hpgl becomes design_J12.hpgl; the number is not padded.
TEST(JobOutputFileTest, TheNumberGoesIntoTheNameAndTheFolderStays) {
    struct CASE {
        const char16_t* chosen;
        std::uint32_t number;
        const char16_t* expected;
    };
    const CASE cases[] = {
        {u"/home/u/cuts/design.plt", 1, u"/home/u/cuts/design_J1.plt"},
        {u"/home/u/cuts/design.hpgl", 12, u"/home/u/cuts/design_J12.hpgl"},
        // A dot in the folder's name is not the extension's.
        {u"/home/u/v1.2/design", 3, u"/home/u/v1.2/design_J3"},
    };
    for (const CASE& c : cases) {
        // Builds a narrow string by converting the UTF-16 units one by one, which keeps the text
        // intact only while the paths in the table are plain ASCII.
        SCOPED_TRACE(
            std::string(c.chosen, c.chosen + std::char_traits<char16_t>::length(c.chosen)));
        const CQZ_FilePath file = JobOutputFile(CQZ_FilePath(c.chosen), c.number);
        EXPECT_EQ(file.GetPath(), std::u16string(c.expected));
    }
}

}  // namespace cut_errors_test
