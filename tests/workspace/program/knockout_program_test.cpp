// Effects > Knockout in the running program, on an X server of the test's
// own with real input events: two overlapping rectangles, a gap of 0.1 inch
// typed and Return; the saved project holds one group in their place, and
// Ctrl+Z gives the two rectangles back.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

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

// The child counts of the top-level objects of the saved project's current
// page; false when the reader refuses the file.
bool ReadSaved(const std::filesystem::path& file, std::vector<std::size_t>& objects) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    objects.clear();
    for (CQZ_MivoObject* object : document.currentPage->root->children)
        objects.push_back(object->children.size());
    return true;
}

class KnockoutProgramTest : public ProgramTest {
protected:
    Window Start(ProgramProcess& program) {
        if (!program.Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                           server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program.pid(), kMainWindowTitle, kStartSeconds);
        if (main == 0) return 0;
        input_->Focus(main);
        Screenshot shot;
        if (!WaitUntil(
                [&] {
                    shot = Screen();
                    return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_);
                },
                kStartSeconds))
            return 0;
        input_->MoveTo(mat_.X(4.5), mat_.Y(4.5));
        return main;
    }
    // Rectangles drawn with the shapes button's first tool, then all selected.
    bool DrawRectangles(const std::vector<BOX_2D>& boxes) {
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        for (const BOX_2D& box : boxes) {
            input_->Drag(mat_.X(box.x0), mat_.Y(box.y0), mat_.X(box.x1), mat_.Y(box.y1));
            const int middleX = mat_.X((box.x0 + box.x1) / 2);
            if (!WaitUntil([&] { return DarkNear(Screen(), middleX, mat_.Y(box.y0)); },
                           kEffectSeconds))
                return false;
        }
        input_->Click(palette_.x, palette_.buttons[kSelectButton]);
        input_->Key("ctrl+a");
        return true;
    }
    // Effects menu item number `index` (from 0) by the keyboard: the menu
    // opens on its first item.
    Window OpenEffect(ProgramProcess& program, int index, const std::string& title) {
        const std::size_t menusBefore = input_->Windows(program.pid(), "^$").size();
        if (!input_->Key("alt+c")) return 0;
        if (!WaitUntil([&] { return input_->Windows(program.pid(), "^$").size() > menusBefore; },
                       kEffectSeconds))
            return 0;
        for (int i = 0; i < index; ++i) input_->Key("Down");
        const Window dialog =
            input_->ChooseMenuItem(program.pid(), {"Return"}, title, kEffectSeconds);
        if (dialog == 0) DumpScreenshot(Screen(), "-no-effect-dialog");
        return dialog;
    }
    // Ctrl+S; the first time through the file chooser.
    std::filesystem::path Save(ProgramProcess& program, Window main, const std::string& name,
                               bool first) {
        input_->Focus(main);
        input_->Key("ctrl+s");
        const std::filesystem::path saved = temp_.path() / "home" / "Documents" / (name + ".mesk5");
        if (first) {
            Window chooser = 0;
            if (!WaitUntil(
                    [&] {
                        for (Window w : input_->Windows(program.pid(), "."))
                            if (w != main) chooser = w;
                        return chooser != 0;
                    },
                    kEffectSeconds))
                return {};
            input_->Focus(chooser);
            input_->Key("ctrl+a");
            input_->Type(name);
            input_->Key("Return");
            if (!WaitUntil([&] { return std::filesystem::exists(saved); }, kEffectSeconds))
                return {};
            input_->WaitForWindow(program.pid(), "^" + name + "\\.mesk5$", kEffectSeconds);
        }
        return saved;
    }

    testing_support::TempDir temp_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
};

// The Effects menu's row of Knockout, from 0.
constexpr int kKnockoutItem = 8;

TEST_F(KnockoutProgramTest, KnockoutReplacesTwoOverlappingShapesByOneGroupThatUndoSplits) {
    ProgramProcess program;
    const Window main = Start(program);
    ASSERT_NE(main, 0u) << "no main window with its mat";
    ASSERT_TRUE(DrawRectangles({{1.0, 1.0, 2.5, 2.5}, {2.0, 2.0, 3.5, 3.5}})) << "no rectangles";
    const Window dialog = OpenEffect(program, kKnockoutItem, "^Knockout$");
    ASSERT_NE(dialog, 0u) << "Effects > Knockout opened no dialog";
    input_->Focus(dialog);
    // The gap box has the focus; Return in it runs OK.
    input_->Key("ctrl+a");
    input_->Type("0.1");
    input_->Key("Return");
    if (!input_->WaitForNoWindow(program.pid(), "^Knockout$", kEffectSeconds))
        DumpScreenshot(Screen(), "-knockout-open");
    ASSERT_TRUE(input_->WaitForNoWindow(program.pid(), "^Knockout$", 1))
        << "OK did not close the Knockout dialog";

    const std::filesystem::path saved = Save(program, main, "knockout", true);
    ASSERT_FALSE(saved.empty()) << "not saved";
    std::vector<std::size_t> objects;
    ASSERT_TRUE(ReadSaved(saved, objects));
    EXPECT_EQ(objects, std::vector<std::size_t>{2u});

    input_->Focus(main);
    input_->Key("ctrl+z");
    Save(program, main, "knockout", false);
    EXPECT_TRUE(WaitUntil(
        [&] {
            std::vector<std::size_t> again;
            return ReadSaved(saved, again) && again == std::vector<std::size_t>{0u, 0u};
        },
        kEffectSeconds))
        << "the saved project after Ctrl+Z is not the two rectangles";
    QuitProgram(program, main);
}

}  // namespace
