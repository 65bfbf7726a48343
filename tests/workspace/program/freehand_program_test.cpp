// The pencil in the running program, with real input: clicks on the mat
// without a drag leave nothing (no invisible one-point lines in the layers
// list and the undo history), and a stroke drawn after them is the page's
// only object, one Ctrl+Z away from an empty page.
#include <gtest/gtest.h>

#include <cstddef>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "side_bar_session.h"

namespace {

using namespace program_driver;

std::size_t TopObjects(PROJECT_DOCUMENT& document) {
    PAGE_DATA* page = document.currentPage;
    return page != nullptr && page->root != nullptr ? page->root->children.size() : 0;
}

using FreehandProgramTest = SideBarSessionTest;

TEST_F(FreehandProgramTest, ClicksLeaveNothingAndAStrokeIsTheOnlyObject) {
    ASSERT_TRUE(StartProgram()) << "no main window with its mat";
    input_->Click(palette_.x, palette_.buttons[kFreehandButton]);
    for (double x : {0.5, 1.0, 1.5, 2.0}) input_->Click(mat_.X(x), mat_.Y(1.0));
    // A stroke across the mat, shown once the program has taken it.
    input_->Drag(mat_.X(0.5), mat_.Y(2.5), mat_.X(2.5), mat_.Y(3.0), 16);
    ASSERT_TRUE(
        WaitUntil([&] { return DarkNear(Screen(), mat_.X(1.5), mat_.Y(2.75)); }, kEffectSeconds))
        << "the stroke is not shown";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    ASSERT_FALSE(Save("pencil").empty()) << "not saved";
    std::size_t objects = 0;
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) { return (objects = TopObjects(d)) == 1; }))
        << objects << " objects saved: the clicks left objects of their own";
    // The stroke was the last undo step; the clicks left none before it.
    ASSERT_TRUE(UndoAndSave()) << "not saved";
    EXPECT_TRUE(WaitForSaved([&](PROJECT_DOCUMENT& d) { return (objects = TopObjects(d)) == 0; }))
        << objects << " objects left after one Ctrl+Z";
    QuitProgram(program_, main_);
}

}  // namespace
