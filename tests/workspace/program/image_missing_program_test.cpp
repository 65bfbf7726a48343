// A project whose picture was moved, opened in the running program: File >
// Open Project... asks with Image Missing, Relocate takes the picture's new
// place through the file chooser, and the picture shows on the mat.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "projectfile/choice/mesk_choice.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "workspace/startup/program_services.h"
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include "mat_on_screen.h"
#include "program_driver.h"
#include "program_test.h"

namespace {

namespace fs = std::filesystem;
using namespace program_driver;

// Strongly red pixels of the mat's area.
int RedOnMat(const Screenshot& shot, const MAT_ON_SCREEN& mat) {
    int count = 0;
    for (int y = std::max(0, mat.top); y < std::min(shot.height, mat.top + mat.height); ++y)
        for (int x = std::max(0, mat.left); x < std::min(shot.width, mat.left + mat.width); ++x) {
            const unsigned long p = shot.At(x, y);
            if (Screenshot::Red(p) > 200 && Screenshot::Green(p) < 80 && Screenshot::Blue(p) < 80)
                ++count;
        }
    return count;
}

class ImageMissingProgramTest : public ProgramTest {
protected:
    Window Start() {
        program_ = std::make_unique<ProgramProcess>();
        if (!program_->Start(ZV_PROGRAM_FILE, {}, temp_.path() / "home", temp_.path() / "work",
                             server_.Name()))
            return 0;
        const Window main = input_->WaitForWindow(program_->pid(), kMainWindowTitle, kStartSeconds);
        if (main != 0) input_->Focus(main);
        return main;
    }

    // The window of the process that was not there before; 0 when none came.
    Window WaitForNewWindow(const std::vector<Window>& before) {
        Window found = 0;
        WaitUntil(
            [&] {
                for (Window w : input_->Windows(program_->pid(), "."))
                    if (std::find(before.begin(), before.end(), w) == before.end()) found = w;
                return found != 0;
            },
            kEffectSeconds);
        return found;
    }

    // Types the file into the chooser's location field and accepts it.
    bool TypeIntoChooser(Window chooser, const fs::path& file) {
        auto gone = [&] {
            const std::vector<Window> shown = input_->Windows(program_->pid(), ".");
            return std::find(shown.begin(), shown.end(), chooser) == shown.end();
        };
        for (int attempt = 0; attempt < 4; ++attempt) {
            input_->Focus(chooser);
            input_->Key(attempt == 0 ? "ctrl+l" : "ctrl+a");
            input_->Type(file.string());
            StillScreen(5);
            input_->Key("Return");
            if (WaitUntil(gone, 5)) return true;
        }
        return false;
    }

    testing_support::TempDir temp_;
    std::unique_ptr<ProgramProcess> program_;
};

TEST_F(ImageMissingProgramTest, OpenProjectAsksForAMovedPictureAndShowsItAfterRelocate) {
    // A red picture, a project that names it (not embedded), then the
    // picture moved elsewhere.
    const fs::path picture = temp_.path() / "pictures" / "red.png";
    const fs::path moved = temp_.path() / "moved" / "red.png";
    fs::create_directories(picture.parent_path());
    fs::create_directories(moved.parent_path());
    {
        cairo_surface_t* red = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 192, 96);
        cairo_t* cr = cairo_create(red);
        cairo_set_source_rgb(cr, 1, 0, 0);
        cairo_paint(cr);
        cairo_destroy(cr);
        ASSERT_EQ(cairo_surface_write_to_png(red, picture.string().c_str()), CAIRO_STATUS_SUCCESS);
        cairo_surface_destroy(red);
    }
    const fs::path project = temp_.path() / "linked.mesk5";
    {
        InstallProgramServices();
        // The picture's working copy goes to an asset folder of the test's own.
        fs::create_directories(temp_.path() / "assets");
        GetAppFolders().folders[APP_FOLDER_ASSETS] = testing_support::PathOf(temp_.path() / "assets");
        PROJECT_DOCUMENT document;
        document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
        document.currentPage = document.pages.back().get();
        auto* image = new CQZ_MivoObjectImage;
        ASSERT_TRUE(image->LoadFromFile(testing_support::PathOf(picture), nullptr));
        image->SetPosition(1.0, 1.0);
        ASSERT_TRUE(document.currentPage->AddObject(image, ADD_OBJECT_NONE, nullptr));
        ASSERT_EQ(SaveProjectFile(testing_support::PathOf(project), &document,
                                  MESK_WRITE_PROJECT_PICTURE | MESK_WRITE_IMAGE_REL_PATHS),
                  MESK_ERROR_NONE);
    }
    fs::rename(picture, moved);

    const Window main = Start();
    ASSERT_NE(main, 0u) << "no main window";
    MAT_ON_SCREEN mat;
    Screenshot shot;
    ASSERT_TRUE(WaitUntil([&] { return FindMat(shot = Screen(), mat); }, kStartSeconds))
        << "no mat";
    input_->MoveTo(mat.left + 2, mat.top + 2);
    ASSERT_LT(RedOnMat(StillScreen(), mat), 50);

    // File > Open Project...: the chooser, then the question.
    std::vector<Window> before = input_->Windows(program_->pid(), ".");
    input_->Focus(main);
    input_->Key("ctrl+o");
    const Window chooser = WaitForNewWindow(before);
    ASSERT_NE(chooser, 0u) << "no open chooser";
    ASSERT_TRUE(TypeIntoChooser(chooser, project)) << "the chooser did not take the project";
    const Window question =
        input_->WaitForWindow(program_->pid(), "^Image Missing$", kEffectSeconds);
    DumpScreenshot(Screen(), "-image-missing");
    ASSERT_NE(question, 0u) << "Image Missing did not ask";

    // Relocate... (after Ignore in the tab order): the picture chooser.
    before = input_->Windows(program_->pid(), ".");
    input_->Focus(question);
    input_->Key("Tab");
    input_->Key("space");
    const Window pictures = WaitForNewWindow(before);
    ASSERT_NE(pictures, 0u) << "Relocate showed no chooser";
    ASSERT_TRUE(TypeIntoChooser(pictures, moved)) << "the chooser did not take the picture";
    ASSERT_TRUE(input_->WaitForNoWindow(program_->pid(), "^Image Missing$", kEffectSeconds));

    // The picture shows on the mat.
    const bool shown =
        WaitUntil([&] { return RedOnMat(shot = Screen(), mat) > 2000; }, kEffectSeconds);
    DumpScreenshot(shot, "-relocated");
    EXPECT_TRUE(shown) << "the relocated picture is not on the mat";
}

}  // namespace
