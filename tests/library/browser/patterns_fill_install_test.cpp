// The Fill and stroke section reaches Pattern Fill through the dialog
// factory: once installed, ChoosePatternFill runs the window over the main
// window's current selection, whose step it asks of the main window.
#include <gtest/gtest.h>

#include <cairo.h>

#include <memory>

#include "dialogs/install/dialog_factory.h"
#include "foundation/files/program_folders.h"
#include "library/browser/patterns_content_panes.h"
#include "library/browser/patterns_fill_install.h"
#include "library/browser/patterns_fill_window.h"
#include "library/patterns/pattern_fill.h"
#include "model/object/style_record.h"
#include "raster/media/media_importer_registry.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/recording_workspace.h"
#include "workspace/window/workspace_dialogs.h"

namespace {

using namespace platform;

// Fixture that gives the test importers, a temporary folder, a default style, a pattern cache and
// a small picture to load. The chooser and the dialog factory are installed by the test itself, so
// that it can check the state before them too.
class PatternFillInstallTest : public workspace_test::WorkspaceTest {
protected:
    void SetUp() override {
        WorkspaceTest::SetUp();
        // The registry outlives a single test, so it is installed just when no earlier test has
        // done so.
        if (FindMediaImporterRegistry() == nullptr) {
            ASSERT_TRUE(InstallMediaImporters());
        }
        ASSERT_TRUE(CreateProgramTempFolder());
        InitDefaultStyle();
        std::filesystem::create_directories(temp_ / "cache");
        const std::string cache = (temp_ / "cache").string();
        SetPatternCacheFolder(CQZ_FilePath(std::u16string(cache.begin(), cache.end())));
        picture = temp_ / "tile.png";
        cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 8, 8);
        cairo_surface_write_to_png(surface, picture.string().c_str());
        cairo_surface_destroy(surface);
    }
    void TearDown() override {
        // Both hooks are taken back here. The test expects ChoosePatternFill to fail before
        // installation, which a chooser left over from an earlier run would spoil.
        SetPatternFillChooser(nullptr);
        InstallWorkspaceDialogFactory(nullptr);
        FreePatternImagesFolder();
        FreeDefaultStyle();
        WorkspaceTest::TearDown();
    }
    std::filesystem::path picture;
};

TEST_F(PatternFillInstallTest, ChoosePatternFillRunsTheWindowOverTheSelection) {
    CQZ_MivoObject* shape = undo_test::Rect(1, 1, 2, 2);
    SELECTION_SET* selection = NewDocument(1, {shape}, {shape});
    ASSERT_NE(selection, nullptr);
    InstallWorkspaceDialogs();
    CQZ_WorkspaceDialogFactory* factory = WorkspaceDialogFactory();
    ASSERT_NE(factory, nullptr);
    std::unique_ptr<CQZ_UndoAction_Mivo> none;
    // Not installed: nothing opens.
    EXPECT_FALSE(factory->ChoosePatternFill(*window, nullptr, none));
    InstallPatternFillWindow();
    bool chosen = false;
    // The first callable opens the window and blocks until it closes; the second drives it
    // meanwhile. So chosen gets its value after the click on OK below.
    const dialog_harness::DIALOG_RUN run = dialog_harness::RunDialog(
        [&] { chosen = factory->ChoosePatternFill(*window, nullptr, none); },
        [&](dialog_harness::DialogDriver& dialog) {
            // The window's user data holds a CQZ_Dialog pointer, so it is cast back to exactly
            // that type first. The dynamic_cast then checks which dialog really opened and gives
            // null for another one.
            auto* opened = dynamic_cast<CQZ_MivoMyPatternsDialog*>(
                reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(dialog.window, GWLP_USERDATA)));
            ASSERT_NE(opened, nullptr);
            EXPECT_EQ(opened->selection, selection);
            const std::string path = picture.string();
            // A pattern has to be chosen before OK, since OK without one leaves the window open.
            ASSERT_NE(opened->loadImagePane->LoadImageFile(
                          CQZ_FilePath(std::u16string(path.begin(), path.end()))),
                      nullptr);
            dialog.Click(res::IDC_PATTERN_OK);
        });
    // One caption means one dialog: the call made before installation opened nothing, and the
    // later one opened nothing besides this window.
    ASSERT_EQ(run.captions.size(), 1U);
    EXPECT_EQ(run.captions[0], u"Pattern Fill");
    EXPECT_TRUE(chosen);
    CQZ_PatternFillRecord* applied = nullptr;
    shape->QueryPatternFill(applied);
    EXPECT_NE(applied, nullptr);
    // The step is asked of the main window by its name, then redrawn.
    const std::string calls = window->Take();
    // Each name is searched for on its own, so the order of the calls is not checked. On failure
    // the whole recording is printed.
    EXPECT_NE(calls.find("CreateUndoAction"), std::string::npos) << calls;
    EXPECT_NE(calls.find("Fill Pattern"), std::string::npos) << calls;
    EXPECT_NE(calls.find("RedrawMat"), std::string::npos) << calls;
}

}  // namespace
