// A shape drawn on a page too wide for the cutter, in the running program
// under a window manager, with real input events: New Project makes a page
// 5 inches across, the rectangle tool draws on it, the warning that cutting
// needs a page of 4.25 inches or less comes once, and its OK, clicked, leaves
// the program running with the rectangle on the page; on a page 4.25 inches
// across nothing is said. Killed as a crash would end it, the program offers
// the drawings back at the next start, and the question's Yes takes a click.
#include <gtest/gtest.h>
#include <signal.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_types.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"
#include "window_manager.h"

namespace tall_page_warning_test {

namespace fs = std::filesystem;
using namespace program_driver;

// The rectangle, in inches on the mat.
constexpr INCHES kFrom{0.5, 0.5}, kTo{1.5, 1.25};

// The shapes of the project files in the folder, as this process reads them.
int ShapesInProjects(const fs::path& folder) {
    int shapes = 0;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.path().extension() != ".mesk5") continue;
        PROJECT_DOCUMENT read;
        CQZ_MivoMeskReader reader;
        if (!reader.Read(testing_support::PathOf(entry.path()), &read, MESK_READ_NONE)) continue;
        for (const auto& page : read.pages)
            for (CQZ_MivoObject* object : page->root->children.ToVector())
                shapes += object->type == OBJECT_TYPE_SHAPE;
    }
    return shapes;
}

class TallPageWarningTest : public ProgramTest {
protected:
    void SetUp() override {
        ProgramTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (!manager_.Start(server_, 30)) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr)
                FAIL() << "no window manager (openbox is needed)";
            GTEST_SKIP() << "no openbox";
        }
        // The recovered projects this process reads name their pictures in
        // a folder of the test's own.
        savedAssets_ = GetAppFolders().folders[APP_FOLDER_ASSETS];
        fs::create_directories(temp_.path() / "assets");
        GetAppFolders().folders[APP_FOLDER_ASSETS] =
            testing_support::PathOf(temp_.path() / "assets");
        InstallMeskV456Factory();
    }
    void TearDown() override {
        SetMeskVersionFactory(nullptr);
        GetAppFolders().folders[APP_FOLDER_ASSETS] = savedAssets_;
    }

    bool Start() {
        program_ = std::make_unique<ProgramProcess>();
        return program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                               server_.Name());
    }

    // New Project with the page `width` inches across (the dialog's W), the
    // keys only: Tab from the name to W, then on to OK.
    bool NewProject(Window main, const std::string& width) {
        input_->Focus(main);
        input_->Key("ctrl+n");
        const Window dialog =
            input_->WaitForWindow(program_->pid(), "^New Project$", kEffectSeconds);
        if (dialog == 0) return false;
        input_->Focus(dialog);
        input_->Key("Tab");
        input_->Key("Tab");
        input_->Key("ctrl+a");
        input_->Type(width);
        for (int i = 0; i < 4; ++i) input_->Key("Tab");
        input_->Key("Return");
        return input_->WaitForNoWindow(program_->pid(), "^New Project$", kEffectSeconds);
    }

    // The new page's mat and the palette, once the screen shows a mat of
    // that many inches across.
    bool WaitForMatOf(double inchesAcross) {
        return WaitUntil(
            [&] {
                const Screenshot shot = Screen();
                return FindMat(shot, mat_) && FindPalette(shot, mat_, palette_) &&
                       std::abs(mat_.width / mat_.inch - inchesAcross) < 0.1;
            },
            kEffectSeconds);
    }

    // The rectangle tool's drag from kFrom to kTo.
    void DrawRectangle() {
        input_->Click(palette_.x, palette_.buttons[kShapesButton]);
        input_->Drag(mat_.X(kFrom.x), mat_.Y(kFrom.y), mat_.X(kTo.x), mat_.Y(kTo.y));
    }

    // Whether the screen shows the rectangle's four sides.
    bool RectangleShown(const std::string& step) {
        Screenshot shot;
        const double middleX = (kFrom.x + kTo.x) / 2, middleY = (kFrom.y + kTo.y) / 2;
        const bool shown = WaitUntil(
            [&] {
                shot = Screen();
                return DarkNear(shot, mat_.X(middleX), mat_.Y(kFrom.y)) &&
                       DarkNear(shot, mat_.X(middleX), mat_.Y(kTo.y)) &&
                       DarkNear(shot, mat_.X(kFrom.x), mat_.Y(middleY)) &&
                       DarkNear(shot, mat_.X(kTo.x), mat_.Y(middleY));
            },
            kEffectSeconds);
        DumpScreenshot(shot, "-" + step);
        return shown;
    }

    // A click on the button `fromRight` pixels left of the box's right edge
    // and 27 above its bottom: the row of a message box's buttons.
    void ClickButtonRow(Window box, int fromRight) {
        const WINDOW_BOX place = input_->Geometry(box);
        input_->Click(place.x + place.width - fromRight, place.y + place.height - 27);
    }

    WindowManager manager_;
    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
    MAT_ON_SCREEN mat_;
    PALETTE_ON_SCREEN palette_;
    CQZ_FilePath savedAssets_;
};

TEST_F(TallPageWarningTest, AShapeOnAPageTooWideToCutIsWarnedOfOnceAndKept) {
    ASSERT_TRUE(Start());
    const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(main, 0u) << "no main window";
    ASSERT_TRUE(WaitUntil([&] { return FindMat(Screen(), mat_); }, kStartSeconds)) << "no mat";

    struct CASE {
        const char* name;
        std::string width;  // typed into the dialog's W
        double across;      // inches, as the mat shows them
        bool warned;
    };
    const CASE cases[] = {
        {"a page 5 inches across", "5", 5.0, true},
        {"a page 4.25 inches across, the limit", "4.25", 4.25, false},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(NewProject(main, c.width)) << "New Project did not close";
        ASSERT_TRUE(WaitForMatOf(c.across)) << "no mat of " << c.width << " inches";
        input_->Focus(main);
        DrawRectangle();
        int warnings = 0;
        if (c.warned) {
            const Window warning =
                input_->WaitForWindow(program_->pid(), "^Warning$", kEffectSeconds);
            DumpScreenshot(Screen(), "-warning");
            ASSERT_NE(warning, 0u) << "no warning about the page's size";
            // OK, clicked as the user clicks it: the button's press and
            // release reach the box, and nothing else.
            ++warnings;
            ClickButtonRow(warning, 54);
            EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Warning$", kEffectSeconds))
                << "OK left the warning up";
        }
        // Nothing more comes; a warning that does is answered as the first
        // (the program once ended at that OK).
        SettledScreen();
        for (Window again : input_->Windows(program_->pid(), "^Warning$")) {
            ++warnings;
            ClickButtonRow(again, 54);
            SettledScreen();
        }
        EXPECT_EQ(warnings, c.warned ? 1 : 0);
        ASSERT_TRUE(program_->Running()) << "the program ended";
        EXPECT_TRUE(RectangleShown(c.warned ? "kept" : "drawn")) << "the rectangle is not shown";
    }

    // Ended as a crash ends it: the next start offers both drawings back, and
    // its question's Yes takes a click (the start-up picture once lay over it).
    ::kill(program_->pid(), SIGSEGV);
    ASSERT_EQ(program_->WaitForExit(kStartSeconds), 128 + SIGSEGV);
    ASSERT_TRUE(Start());
    const Window question =
        input_->WaitForWindow(program_->pid(), "^Recover Last Project$", kStartSeconds);
    ASSERT_NE(question, 0u) << "the start after the crash offered nothing back";
    StillScreen();
    DumpScreenshot(Screen(), "-recover");
    // Yes sits left of No at the foot of the box.
    ClickButtonRow(question, 134);
    const Window shown =
        input_->WaitForWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds);
    DumpScreenshot(Screen(), "-recovered");
    ASSERT_NE(shown, 0u) << "the click on Yes recovered nothing";
    std::vector<fs::path> folders;
    for (const auto& entry : fs::recursive_directory_iterator(temp_.path() / "home"))
        if (entry.is_directory() && entry.path().filename() == "Recovery")
            folders.push_back(entry.path());
    ASSERT_EQ(folders.size(), 1u);
    EXPECT_EQ(ShapesInProjects(folders[0]), 2) << "the recovered projects lack a drawing";
    input_->Focus(shown);
    input_->Key("Escape");
    EXPECT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Recovered Projects$", kEffectSeconds));
    const Window again = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
    ASSERT_NE(again, 0u);
    QuitProgram(*program_, again);
}

}  // namespace tall_page_warning_test
