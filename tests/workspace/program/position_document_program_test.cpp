// The Position and size section of the running program, on an X server of
// the test's own with real input: 2 typed as a rectangle's width makes the
// saved rectangle 2 in wide and Undo gives its inch back.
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

    ASSERT_TRUE(UndoAndSave()) << "no Edit > Undo";
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) {
        CQZ_MivoObject* object = OnlyObject(d);
        return object != nullptr && std::abs(WidthInches(object) - width) < 1e-6;
    })) << "Undo did not give the rectangle its width back";
    QuitProgram(program_, main_);
}

}  // namespace
