// Menus, Alt chords and typed characters in the running program, on an X
// server of the test's own with real input events: an item of a cascaded
// sub-menu chosen with the mouse runs and closes the menus; Alt released
// after a chord that ran a command opens no menu, while Alt alone still
// does; characters the keyboard layout lacks, typed as key symbols the way
// typing tools send them, reach a text.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"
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

namespace fs = std::filesystem;
using namespace program_driver;

// The menu bar's row and its first item (File), from the main window's
// corner: the frame's border and caption lie above the bar.
constexpr int kBarRow = 36;
constexpr int kFileItem = 20;
// Menu pop-ups have no title; the program's other windows all have one.
const char* const kPopupTitle = "^$";

// A saved project of one page with a rectangle on it.
bool WriteProject(const fs::path& file) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle(BOX_2D{kUnits, kUnits, 2 * kUnits, 2 * kUnits});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    document.pages[0]->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    CQZ_MivoMeskV5 writer;
    return writer.Write(testing_support::PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// The texts of a saved project's current page, as the program's reader gives
// them back; false when it refuses the file.
bool ReadTexts(const fs::path& file, std::vector<std::u16string>& texts) {
    PROJECT_DOCUMENT document;
    if (!ReadSavedProject(file, document)) return false;
    std::vector<CQZ_MivoObject*> pending(document.currentPage->root->children.begin(),
                                         document.currentPage->root->children.end());
    for (std::size_t i = 0; i < pending.size(); ++i) {
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(pending[i])) {
            std::u16string content;
            text->GetText(content, 0, false);
            texts.push_back(content);
            continue;
        }
        pending.insert(pending.end(), pending[i]->children.begin(), pending[i]->children.end());
    }
    return true;
}

class MenuMouseKeysTest : public ProgramTest {
protected:
    // Starts the program with `arguments`; its main window, focused, once
    // its title matches `title`; 0 when none showed.
    Window Start(const std::vector<std::string>& arguments,
                 const std::string& title = kMainWindowTitle) {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), title, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // The menu pop-ups shown, bigger than the toolkit's 1 x 1 helpers.
    std::set<Window> Popups() const {
        std::set<Window> popups;
        for (Window w : input_->Windows(program_->pid(), kPopupTitle)) {
            const WINDOW_BOX box = input_->Geometry(w);
            if (box.width > 8 && box.height > 8) popups.insert(w);
        }
        return popups;
    }

    // Waits for a pop-up that is not among `before`; 0 when none showed.
    Window WaitForNewPopup(const std::set<Window>& before) const {
        Window found = 0;
        WaitUntil(
            [&] {
                for (Window w : Popups())
                    if (before.count(w) == 0) found = w;
                return found != 0;
            },
            kEffectSeconds);
        return found;
    }

    // Whether no pop-up is left once the screen is still.
    bool NoPopupLeft(const char* step) {
        DumpScreenshot(StillScreen(), std::string("-") + step);
        return WaitUntil([&] { return Popups().empty(); }, kEffectSeconds);
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(MenuMouseKeysTest, RecentProjectChosenWithTheMouseFromTheSubMenu) {
    const fs::path project = temp_.path() / "work" / "shown.mesk5";
    fs::create_directories(project.parent_path());
    ASSERT_TRUE(WriteProject(project));
    // Opened once, the project is offered under File > Recent Projects.
    Window main = Start({project.string()}, "shown\\.mesk5$");
    ASSERT_NE(main, 0u) << "the project was not shown";
    input_->Key("ctrl+w");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "\\.mesk5$", kEffectSeconds));
    main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kEffectSeconds);
    ASSERT_NE(main, 0u);

    // A click on File opens its menu.
    const WINDOW_BOX mainBox = input_->Geometry(main);
    input_->Click(mainBox.x + kFileItem, mainBox.y + kBarRow);
    const Window file = WaitForNewPopup({});
    ASSERT_NE(file, 0u) << "a click on File opened no menu";
    const WINDOW_BOX fileBox = input_->Geometry(file);

    // The pointer climbs the menu from its foot, by less than an item or a
    // separator: the first item that opens a sub-menu on its own is Recent
    // Projects, just above Exit.
    const std::set<Window> justFile = Popups();
    Window recent = 0;
    for (int y = fileBox.y + fileBox.height - 4; y > fileBox.y && recent == 0; y -= 7) {
        input_->MoveTo(fileBox.x + 40, y);
        WaitUntil(
            [&] {
                for (Window w : Popups())
                    if (justFile.count(w) == 0) recent = w;
                return recent != 0;
            },
            1);
    }
    ASSERT_NE(recent, 0u) << "resting on Recent Projects opened no sub-menu";
    const WINDOW_BOX recentBox = input_->Geometry(recent);
    EXPECT_GE(recentBox.x, fileBox.x + fileBox.width - 8) << "the sub-menu is not beside File";

    // Into the sub-menu, onto its first entry, and a click.
    const Screenshot before = StillScreen();
    input_->MoveTo(recentBox.x + 40, recentBox.y + 13);
    const bool lit = WaitUntil([&] { return Screen().pixels != before.pixels; }, kEffectSeconds);
    DumpScreenshot(StillScreen(), "-hovered");
    EXPECT_TRUE(lit) << "the entry under the pointer did not light up";
    input_->Click(recentBox.x + 40, recentBox.y + 13);
    EXPECT_NE(input_->WaitForWindow(program_->pid(), "^shown\\.mesk5$", kEffectSeconds), 0u)
        << "the entry did not open its project";
    EXPECT_TRUE(NoPopupLeft("chosen")) << "a menu stayed open";
    QuitProgram(*program_,
                input_->WaitForWindow(program_->pid(), "^shown\\.mesk5$", kEffectSeconds));
}

TEST_F(MenuMouseKeysTest, AltReleasedAfterAChordOpensNoMenu) {
    const Window main = Start({});
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat) && FindPalette(shot, mat, palette);
        },
        kStartSeconds))
        << "no mat and tool palette";
    // Two overlapping rectangles, both selected.
    input_->Click(palette.x, palette.buttons[kShapesButton]);
    input_->Drag(mat.X(0.5), mat.Y(0.5), mat.X(1.5), mat.Y(1.25));
    input_->Drag(mat.X(1.0), mat.Y(0.75), mat.X(2.0), mat.Y(1.5));
    // The first one's right edge, inside the second.
    const int insideX = mat.X(1.5), insideY = mat.Y(1.0);
    ASSERT_TRUE(WaitUntil([&] { return DarkNear(Screen(), insideX, insideY); }, kEffectSeconds))
        << "no rectangles";
    input_->Click(palette.x, palette.buttons[kSelectButton]);
    input_->Key("ctrl+a");
    input_->MoveTo(mat.X(4.5), mat.Y(4.5));

    // Alt+U (Union): the edge inside goes; no menu follows Alt's release.
    input_->Key("alt+u");
    EXPECT_TRUE(WaitUntil([&] { return !DarkNear(Screen(), insideX, insideY); }, kEffectSeconds))
        << "Alt+U did not unite the rectangles";
    EXPECT_TRUE(NoPopupLeft("alt-u")) << "Alt+U opened a menu";

    // Alt+Backspace (Undo): the edge is back; no menu.
    input_->Key("alt+BackSpace");
    EXPECT_TRUE(WaitUntil([&] { return DarkNear(Screen(), insideX, insideY); }, kEffectSeconds))
        << "Alt+Backspace did not undo";
    EXPECT_TRUE(NoPopupLeft("alt-backspace")) << "Alt+Backspace opened a menu";

    // Alt with the wheel on the mat zooms; no menu.
    const Screenshot unzoomed = StillScreen();
    input_->Run("keydown alt click 4 keyup alt");
    EXPECT_TRUE(WaitUntil([&] { return Screen().pixels != unzoomed.pixels; }, kEffectSeconds))
        << "Alt+wheel did not zoom";
    EXPECT_TRUE(NoPopupLeft("alt-wheel")) << "Alt+wheel opened a menu";

    // Alt alone still opens the menu bar's first menu.
    input_->Key("alt");
    EXPECT_NE(WaitForNewPopup({}), 0u) << "Alt alone opened no menu";
    input_->Key("Escape");
    EXPECT_TRUE(NoPopupLeft("alt-alone")) << "Escape left the menu open";
}

TEST_F(MenuMouseKeysTest, TextToolTakesCharactersTheLayoutLacks) {
    const Window main = Start({});
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil(
        [&] {
            shot = Screen();
            return FindMat(shot, mat) && FindPalette(shot, mat, palette);
        },
        kStartSeconds))
        << "no mat and tool palette";
    input_->Click(palette.x, palette.buttons[kTextButton]);
    input_->Click(mat.X(0.5), mat.Y(3.25));
    // Under Xvfb's US layout xdotool types ü, ß, ä and ö by binding each to a
    // spare key for the moment of its press. Paced so that a loaded machine
    // still notes each binding: the press read after the unbinding is what
    // GtkWindowTest.CharacterBoundToAKeyForAMomentIsTyped pins down.
    input_->Run("type --delay 150 'Grüße äöü'");
    input_->Click(palette.x, palette.buttons[kSelectButton]);

    input_->Key("ctrl+s");
    Window chooser = 0;
    WaitUntil(
        [&] {
            for (Window w : input_->Windows(program_->pid(), "."))
                if (w != main) chooser = w;
            return chooser != 0;
        },
        kEffectSeconds);
    ASSERT_NE(chooser, 0u) << "Ctrl+S showed no file chooser";
    input_->Focus(chooser);
    input_->Key("ctrl+a");
    input_->Type("typed");
    input_->Key("Return");
    const fs::path saved =
        temp_.path() / "home" / "Documents" / "typed.mesk5";  // a bare name saves there
    ASSERT_NE(input_->WaitForWindow(program_->pid(), "^typed\\.mesk5$", kEffectSeconds), 0u)
        << "the project was not saved";
    QuitProgram(*program_, main);

    std::vector<std::u16string> texts;
    ASSERT_TRUE(ReadTexts(saved, texts)) << "the program's reader refused the saved file";
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0], u"Grüße äöü");
}

}  // namespace
