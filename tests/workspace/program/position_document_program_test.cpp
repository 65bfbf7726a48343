// The Position and size and the Document sections of the running program,
// on an X server of the test's own with real input: 2 typed as a
// rectangle's width makes the saved rectangle 2 in wide and Ctrl+Z gives
// its inch back; portrait chosen for a landscape page with an object,
// answered No to "Rotate Objects?", turns the page and leaves the object.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "side_bar_session.h"

namespace {

using namespace program_driver;

// The saved current page's only object.
CQZ_MivoObject* OnlyObject(PROJECT_DOCUMENT& document) {
    PAGE_DATA* page = document.currentPage;
    if (page == nullptr || page->root == nullptr || page->root->children.size() != 1)
        return nullptr;
    return page->root->children.front();
}

double WidthInches(CQZ_MivoObject* object) {
    const BOX_2D& box = object->GetBounds();
    return (box.x1 - box.x0) / INTERNAL_UNITS_PER_INCH;
}

using PositionDocumentProgramTest = SideBarSessionTest;

TEST_F(PositionDocumentProgramTest, WidthTypedIntoThePositionSectionIsSavedAndUndone) {
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    ASSERT_TRUE(DrawRectangles({{1.0, 1.0, 2.0, 1.5}})) << "no rectangle";
    input_->Focus(main_);
    input_->Key("ctrl+a");
    // Down the X, Y, W and H boxes (white while something is selected), left
    // of the buttons and the align list.
    ASSERT_TRUE(OpenSection(ICON_POSITION, 28, 4)) << "no X, Y, W and H boxes";
    ASSERT_FALSE(Save("position").empty()) << "not saved";
    double width = 0;
    ASSERT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        CQZ_MivoObject* object = OnlyObject(d);
        return object != nullptr && (width = WidthInches(object)) > 0;
    }));

    TypeInto(fields_[2], "2");
    Save("position");
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        CQZ_MivoObject* object = OnlyObject(d);
        return object != nullptr && std::abs(WidthInches(object) - 2.0) < 0.01;
    })) << "the saved rectangle is not 2 in wide";

    ASSERT_TRUE(UndoAndSave()) << "not saved";
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        CQZ_MivoObject* object = OnlyObject(d);
        return object != nullptr && std::abs(WidthInches(object) - width) < 1e-6;
    })) << "Ctrl+Z did not give the rectangle its width back";
    QuitProgram(program_, main_);
}

TEST_F(PositionDocumentProgramTest, PortraitAnsweredNoTurnsThePageAndLeavesTheObjects) {
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    // Down the page size, orientation and units lists.
    ASSERT_TRUE(OpenSection(ICON_DOCUMENT, 60, 3)) << "no Document section lists";
    // The empty page turns to landscape without a question.
    ASSERT_TRUE(ChooseInList(fields_[1], "Up", 1)) << "no landscape chosen";
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Rotate Objects\\?$", 1));
    // The turned mat (wider than tall) found again, and a rectangle on it.
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat_) && mat_.width > mat_.height; },
                          kEffectSeconds))
        << "the mat did not turn to landscape";
    const BOX_2D drawn{1.0, 1.0, 2.0, 1.5};
    ASSERT_TRUE(DrawRectangles({drawn})) << "no rectangle";

    // Portrait, the row below Landscape.
    ASSERT_TRUE(OpenSection(ICON_DOCUMENT, 60, 3));
    ASSERT_TRUE(ChooseInList(fields_[1], "Down", 1)) << "no portrait chosen";
    const Window question =
        input_->WaitForWindow(program_.pid(), "^Rotate Objects\\?$", kEffectSeconds);
    if (question == 0) DumpScreenshot(Screen(), "-no-question");
    ASSERT_NE(question, 0u) << "no question whether to rotate the objects";
    // No, by its letter: Cancel, the last button, would keep the mat as it was.
    input_->Focus(question);
    input_->Key("n");
    ASSERT_TRUE(input_->WaitForNoWindow(program_.pid(), "^Rotate Objects\\?$", kEffectSeconds));
    // A click on the turned mat's empty corner gives the main window the
    // keyboard back from the closed question.
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat_) && mat_.height > mat_.width; },
                          kEffectSeconds))
        << "the mat did not turn to portrait";
    input_->Click(mat_.X(2.8), mat_.Y(3.8));
    ASSERT_FALSE(Save("orientation").empty()) << "not saved";
    int orientation = -1;
    BOX_2D at{};
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        CQZ_MivoObject* object = OnlyObject(d);
        orientation = d.orientation;
        if (object == nullptr) return false;
        const BOX_2D& b = object->GetBounds();
        at = {b.x0 / INTERNAL_UNITS_PER_INCH, b.y0 / INTERNAL_UNITS_PER_INCH,
              b.x1 / INTERNAL_UNITS_PER_INCH, b.y1 / INTERNAL_UNITS_PER_INCH};
        // Where it was drawn, within the pointer's reach of a pixel or two.
        return orientation == MAT_VERTICAL && std::abs(at.x0 - drawn.x0) < 0.05 &&
               std::abs(at.y0 - drawn.y0) < 0.05 && std::abs(at.x1 - drawn.x1) < 0.05 &&
               std::abs(at.y1 - drawn.y1) < 0.05;
    })) << "the page is not portrait with its rectangle where it was drawn: orientation "
        << orientation << ", rectangle " << at.x0 << " " << at.y0 << " " << at.x1 << " " << at.y1;
    QuitProgram(program_, main_);
}

}  // namespace
