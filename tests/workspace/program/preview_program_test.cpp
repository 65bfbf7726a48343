// The running program's preview, as a user meets it: Ctrl+Shift+P shows the
// Preview Options window, its "Show Cut Lines" switch changes the mat at
// once, Done (Return) ends the preview, and the switch and the window's
// place are still there after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/prefs/preferences.h"
#include "foundation/prefs/prefs_load_save.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "platform/registry/registry.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

#include "program_driver.h"
#include "program_test.h"
#include "window_manager.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;
using testing_support::PathOf;

const char* const kOptionsTitle = "^Preview Options$";

// A project whose page holds three large cut rectangles.
bool WriteProject(const fs::path& file) {
    constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
    PROJECT_DOCUMENT document;
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages[0].get();
    for (int i = 0; i < 3; ++i) {
        auto* shape = new CQZ_MivoObjectShape;
        const double x = 0.5 + 3.5 * i;
        shape->outline.AddRectangle(BOX_2D{x * kUnits, 0.5 * kUnits, (x + 3) * kUnits, 6 * kUnits});
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        document.pages[0]->AddObject(shape, ADD_OBJECT_NONE, nullptr);
    }
    CQZ_MivoMeskV5 writer;
    return writer.Write(PathOf(file), &document, MESK_WRITE_NO_PREVIEW);
}

// A window's place on the screen.
struct PLACE {
    int x = 0, y = 0, width = 0, height = 0;
    bool Contains(int px, int py) const {
        return px >= x && py >= y && px < x + width && py < y + height;
    }
};

// How many pixels of the two screens differ outside the place.
int DifferingPixels(const Screenshot& a, const Screenshot& b, const PLACE& outside) {
    if (a.width != b.width || a.height != b.height) return a.width * a.height;
    int differing = 0;
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x)
            differing += !outside.Contains(x, y) && a.At(x, y) != b.At(x, y);
    return differing;
}

// A screen of the picture's size in the colour of its first pixel.
Screenshot Blank(const Screenshot& like) {
    Screenshot blank = like;
    std::fill(blank.pixels.begin(), blank.pixels.end(), like.pixels.empty() ? 0 : like.pixels[0]);
    return blank;
}

class PreviewProgramTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        project_ = temp_.path() / "work" / "lines.mesk5";
        fs::create_directories(project_.parent_path());
        ASSERT_TRUE(WriteProject(project_));
    }

    // Starts the program on the project (on a new one without it); its
    // main window, focused.
    Window Start(bool onTheProject = true) {
        program_ = std::make_unique<ProgramProcess>();
        std::vector<std::string> arguments;
        if (onTheProject) arguments.push_back(project_.string());
        if (!program_->Start(ZV_PROGRAM_FILE, arguments, temp_.path() / "home",
                             temp_.path() / "work", server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // Ctrl+Shift+P: the Preview Options window, focused; 0 when none came.
    Window StartPreview(Window main) {
        input_->Focus(main);
        input_->Key("ctrl+shift+p");
        const Window options =
            input_->WaitForWindow(program_->pid(), kOptionsTitle, kEffectSeconds);
        if (options != 0) input_->Focus(options);
        return options;
    }

    // What the program stored of the preview, read as the program reads it.
    struct STORED_PREVIEW {
        bool showCut;
        std::int32_t x, y;
    };
    STORED_PREVIEW StoredPreferences() {
        const fs::path saved = platform::RegistryStoreFile();
        platform::RegistrySetStoreFile(temp_.path() / "home" / "config" / "zevadezode" /
                                       "registry.dat");
        CQZ_Preferences prefs;
        ResetPreferences(prefs);
        EXPECT_TRUE(LoadPreferences(prefs));
        platform::RegistrySetStoreFile(saved);
        return {prefs.show_preview_cut, prefs.preview_window_x, prefs.preview_window_y};
    }

    // Where the window lies, as xdotool reports it.
    PLACE PlaceOf(Window window) const {
        std::string report;
        PLACE place;
        if (!input_->Run("getwindowgeometry --shell " + std::to_string(window), &report))
            return place;
        for (const char* key : {"X=", "Y=", "WIDTH=", "HEIGHT="}) {
            const std::size_t at = report.find(std::string("\n") + key);
            const std::size_t start = at == std::string::npos ? report.find(key) : at + 1;
            if (start == std::string::npos) continue;
            const int value = std::atoi(report.c_str() + start + std::string(key).size());
            if (key[0] == 'X') place.x = value;
            if (key[0] == 'Y') place.y = value;
            if (key[0] == 'W') place.width = value;
            if (key[0] == 'H') place.height = value;
        }
        return place;
    }

    testing_support::TempDir temp_;
    fs::path project_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(PreviewProgramTest, OptionsChangeTheMatAtOnceAndDoneEndsThePreviewForGood) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    const Window options = StartPreview(main);
    ASSERT_NE(options, 0u) << "the preview showed no Preview Options window";

    // Space on the first box ("Show Cut Lines") takes the cut lines off the
    // mat at once: the screen changes outside the options window.
    const PLACE window = PlaceOf(options);
    EXPECT_GT(window.width, 0);
    const Screenshot before = StillScreen();
    DumpScreenshot(before, "-cut-lines-on");
    input_->Key("space");
    Screenshot after;
    const bool changed = WaitUntil(
        [&] {
            after = Screen();
            return DifferingPixels(before, after, window) > 500;
        },
        kEffectSeconds);
    DumpScreenshot(after, "-cut-lines-off");
    EXPECT_TRUE(changed) << "the mat did not change with the switch";

    // Return is Done: the window goes and the preview ends.
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), kOptionsTitle, kEffectSeconds))
        << "Done left the Preview Options window up";
    QuitProgram(*program_, main);

    const STORED_PREVIEW stored = StoredPreferences();
    EXPECT_FALSE(stored.showCut);
    EXPECT_NE(stored.x, -1);
    EXPECT_NE(stored.y, -1);

    // Started again, the preview comes back with the switch as it was left:
    // Space turns the cut lines on again.
    const Window again = Start();
    ASSERT_NE(again, 0u) << "no main window after the restart";
    const Window second = StartPreview(again);
    ASSERT_NE(second, 0u) << "no Preview Options window after the restart";
    // The window drawn, and so its first box focused, before the key comes:
    // pressed at once, it could reach the main window.
    StillScreen();
    input_->Key("space");
    input_->Key("Return");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), kOptionsTitle, kEffectSeconds));
    QuitProgram(*program_, again);
    const STORED_PREVIEW last = StoredPreferences();
    EXPECT_TRUE(last.showCut);
    EXPECT_EQ(last.x, stored.x);
    EXPECT_EQ(last.y, stored.y);
}

// Escape and the window manager's close end the preview as Done does: the
// window goes, the mat and its panels come back as they were before the
// preview, and the program goes on (a stuck preview once ended the program
// at the next click on a tool).
TEST_F(PreviewProgramTest, EscapeAndTheWindowManagersCloseEndThePreviewAsDoneDoes) {
    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    // The main window drawn first: the black screen before its first
    // picture is still too, and nothing after the preview matches it.
    Screenshot normal;
    const bool drawn = WaitUntil(
        [&] {
            normal = StillScreen();
            return DifferingPixels(normal, Blank(normal), PLACE{}) > normal.width * normal.height / 2;
        },
        kStartSeconds);
    DumpScreenshot(normal, "-before");
    ASSERT_TRUE(drawn) << "the main window was not drawn";
    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Escape" : "the window manager's close");
        const Window options = StartPreview(main);
        ASSERT_NE(options, 0u) << "the preview showed no Preview Options window";
        const PLACE place = PlaceOf(options);
        StillScreen();
        if (escape) {
            input_->Key("Escape");
        } else {
            SendCloseMessage(server_.display(), options);
        }
        EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), kOptionsTitle, kEffectSeconds))
            << "the Preview Options window stayed up";
        Screenshot after;
        const bool back = WaitUntil(
            [&] {
                after = Screen();
                return DifferingPixels(normal, after, place) < 100;
            },
            kEffectSeconds);
        DumpScreenshot(after, escape ? "-after-escape" : "-after-close");
        EXPECT_TRUE(back) << "the main window did not come back from the preview: "
                          << DifferingPixels(normal, after, place) << " pixels differ";
        ASSERT_TRUE(program_->Running());
    }
    QuitProgram(*program_, main);
}

// Alt+F4, which the window manager takes, closes the Preview Options as
// Done does, and the clicks on the palette that follow choose the tools they
// point at: Alt's release, the only key of the chord the program saw, opens
// no menu that would take them (they once ran Print and Save As).
TEST_F(PreviewProgramTest, AltF4ThroughTheWindowManagerLeavesTheToolsToTheirClicks) {
    WindowManager manager;
    if (!manager.Start(server_, 30)) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
            FAIL() << "no window manager (openbox is needed)";
        GTEST_SKIP() << "no openbox";
    }
    const Window main = Start(false);
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    PALETTE_ON_SCREEN palette;
    ASSERT_TRUE(WaitForMatAndPalette(mat, palette)) << "no mat and palette";
    const Window options = StartPreview(main);
    ASSERT_NE(options, 0u) << "the preview showed no Preview Options window";
    StillScreen();
    ASSERT_TRUE(input_->Run("windowactivate --sync " + std::to_string(options)));
    input_->Key("alt+F4");
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), kOptionsTitle, kEffectSeconds))
        << "Alt+F4 left the Preview Options window up";
    // The lasso, the node tool and the draw tool: buttons below the File
    // menu's place.
    for (const int button : {1, 2, 4}) {
        SCOPED_TRACE(button);
        const int y = palette.buttons[button];
        const PLACE around{palette.x - 12, y - 12, 24, 24};
        const Screenshot before = SettledScreen();
        input_->Click(palette.x, y);
        const Screenshot after = SettledScreen();
        DumpScreenshot(after, "-tool-" + std::to_string(button));
        // The button shows itself chosen: its pixels changed.
        int changed = 0;
        for (int py = around.y; py < around.y + around.height; ++py)
            for (int px = around.x; px < around.x + around.width; ++px)
                changed += after.Contains(px, py) && before.At(px, py) != after.At(px, py);
        EXPECT_GT(changed, 20) << "the click did not choose the tool";
        const std::vector<Window> shown = input_->Windows(program_->pid(), ".");
        EXPECT_EQ(shown, std::vector<Window>{main}) << "the click opened a window";
        for (Window w : shown)
            if (w != main) {
                input_->Focus(w);
                input_->Key("Escape");
            }
    }
    ASSERT_TRUE(program_->Running());
    QuitProgram(*program_, main);
}

}  // namespace
