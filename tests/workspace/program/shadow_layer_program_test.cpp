// The Shadow Layer and Path Details dialogs in the running program, on an X
// server of the test's own with real input events: a rectangle drawn and
// selected, right click > Appearance > "Shadow Layer (Contour Cut)" with the
// size 0.25 inch and OK; the saved project holds "Shadow Layer" behind the
// rectangle, Ctrl+Z takes it away, and right click > Path > "Path
// Details..." opens the command list.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "saved_design.h"

namespace {

using namespace program_driver;

constexpr INCHES kFrom{1.0, 1.0}, kTo{2.0, 1.5};

struct SAVED_OBJECT {
    std::string name;
    BOX_2D box;  // inches
};

// The top-level objects of the saved project's current page, back to
// front; false when the reader refuses the file.
bool ReadSaved(const std::filesystem::path& file, std::vector<SAVED_OBJECT>& objects) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    for (CQZ_MivoObject* object : document.currentPage->root->children) {
        const BOX_2D& box = object->GetBounds();
        objects.push_back({object->name.ToUtf8String(),
                           {box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                            box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH}});
    }
    return true;
}

class ShadowLayerProgramTest : public ProgramTest {
protected:
    // Right click at the point; true when the pop-up menu showed.
    bool OpenContextMenu(pid_t pid, int x, int y) {
        const std::size_t before = input_->Windows(pid, "^$").size();
        input_->MoveTo(x, y);
        input_->Run("click 3");
        return WaitUntil([&] { return input_->Windows(pid, "^$").size() > before; },
                         kEffectSeconds);
    }
    // Down `downs` times to a sub-menu, Right to open it (its first item
    // chosen), then the keys; the window titled `title` that opens.
    Window ChooseFromSubMenu(pid_t pid, int downs, const std::vector<std::string>& keys,
                             const std::string& title) {
        for (int i = 0; i < downs; ++i) input_->Key("Down");
        const std::size_t before = input_->Windows(pid, "^$").size();
        input_->Key("Right");
        if (!WaitUntil([&] { return input_->Windows(pid, "^$").size() > before; },
                       kEffectSeconds))
            return 0;
        for (const std::string& key : keys) input_->Key(key);
        return input_->WaitForWindow(pid, title, kEffectSeconds);
    }

    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

TEST_F(ShadowLayerProgramTest, TheShadowGoesBehindTheRectangleUndoTakesItAndPathDetailsOpens) {
    const std::filesystem::path documents = temp_.path() / "home" / "Documents";
    ProgramProcess program;
    ASSERT_TRUE(program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                              server_.Name()));
    const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    input_->Focus(main);
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
        },
        kStartSeconds))
        << "no mat and palette";
    input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));

    // A rectangle with the shapes button's first tool, then selected.
    input_->Click(palette_.x, palette_.buttons[kShapesButton]);
    input_->Drag(mat_.X(kFrom.x), mat_.Y(kFrom.y), mat_.X(kTo.x), mat_.Y(kTo.y));
    const int middleX = mat_.X((kFrom.x + kTo.x) / 2);
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(kFrom.y)); },
                          kEffectSeconds))
        << "no rectangle";
    input_->Click(palette_.x, palette_.buttons[kSelectButton]);
    input_->Key("ctrl+a");

    // Right click > Appearance (the third entry) > Shadow Layer (its only one).
    const int insideY = mat_.Y((kFrom.y + kTo.y) / 2);
    ASSERT_TRUE(OpenContextMenu(program.pid(), middleX, insideY)) << "no context menu";
    const Window dialog = ChooseFromSubMenu(program.pid(), 3, {"Return"}, "^Shadow Layer$");
    if (dialog == 0) DumpScreenshot(Screen(), "-no-shadow-dialog");
    ASSERT_NE(dialog, 0u) << "no Shadow Layer dialog";
    input_->Focus(dialog);
    // The focus starts on Type; the size box is two items on. Back from the
    // miter box over size, slider, Type and Cancel lies OK.
    input_->Key("Tab");
    input_->Key("Tab");
    input_->Key("ctrl+a");
    input_->Type("0.25");
    input_->Key("Tab");
    for (int i = 0; i < 5; ++i) input_->Key("shift+Tab");
    input_->Key("space");
    if (!input_->WaitForNoWindow(program.pid(), "^Shadow Layer$", kEffectSeconds))
        DumpScreenshot(Screen(), "-shadow-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Shadow Layer$", 1))
        << "OK did not close the Shadow Layer dialog";

    input_->Focus(main);
    input_->Key("ctrl+s");
    Window chooser = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (Window w : input_->Windows(program.pid(), "."))
                if (w != main) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds))
        << "no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("shadow");
    input_->Key("Return");
    const std::filesystem::path saved = documents / "shadow.mesk5";
    ASSERT_TRUE(WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds));
    ASSERT_NE(input_->WaitForWindow(program.pid(), "^shadow\\.mesk5$", kEffectSeconds), 0u);
    std::vector<SAVED_OBJECT> objects;
    ASSERT_TRUE(ReadSaved(saved, objects));
    ASSERT_EQ(objects.size(), 2u);
    // Behind the rectangle, a quarter inch around it.
    const double tolerance = 0.05;  // the drag lands on whole pixels
    EXPECT_EQ(objects[0].name, "Shadow Layer");
    EXPECT_NEAR(objects[0].box.x0, objects[1].box.x0 - 0.25, tolerance);
    EXPECT_NEAR(objects[0].box.y1, objects[1].box.y1 + 0.25, tolerance);

    // Ctrl+Z: the rectangle alone, in one step.
    input_->Focus(main);
    input_->Key("ctrl+z");
    input_->Key("ctrl+s");
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<SAVED_OBJECT> again;
            return ReadSaved(saved, again) && again.size() == 1 && again[0].name.empty();
        },
        kEffectSeconds))
        << "the saved project after Ctrl+Z still holds the shadow";

    // Right click > Path (the fourth entry) > Path Details... (its last).
    input_->Key("ctrl+a");
    ASSERT_TRUE(OpenContextMenu(program.pid(), middleX, insideY)) << "no context menu";
    const Window details = ChooseFromSubMenu(program.pid(), 4, {"Up", "Return"}, "^Path Details$");
    if (details == 0) DumpScreenshot(Screen(), "-no-path-details");
    ASSERT_NE(details, 0u) << "no Path Details dialog";
    input_->Focus(details);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program.pid(), "^Path Details$", kEffectSeconds));
    QuitProgram(program, main);
}

}  // namespace
