// The mat template window over a real main window on the headless display,
// with a mat templates library made for the test: the boxes in millimetres,
// the angle, keep proportions and the Size list, what picking a template
// resets, OK (one undo step), Remove and Cancel, the preview's picture, the
// Templates pane's options menu and bundle folders, and the dialog checks.
#include "library/browser/mat_template_window.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <charconv>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "library/entries/bundle_folders.h"
#include "library/entries/canvas_entry.h"
#include "library/entries/entry_fixtures.h"
#include "library/entries/folder_entries.h"
#include "library/index/library_file_index.h"
#include "library/managers/library_managers.h"
#include "model/document/mats_database.h"
#include "model/group/canvas_group.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/workspace/window/page_commands_fixture.h"

using namespace platform;
using dialog_harness::DialogDriver;
using dialog_harness::RunDialog;
namespace fs = std::filesystem;

namespace {

// The main window with the test's own mat templates library.
struct TestTarget : CQZ_MivoWorkspaceMatTemplateTarget {
    TestTarget(CQZ_MivoWorkspaceUI* window, CQZ_MivoMyLibraryManager_Canvas* manager)
        : CQZ_MivoWorkspaceMatTemplateTarget(window), manager(manager) {}
    // Hands the window the fixture's manager, so the templates it lists are those the test wrote.
    // The target only borrows the pointer.
    CQZ_MivoMyLibraryManager_Canvas* GetManager() override { return manager; }
    CQZ_MivoMyLibraryManager_Canvas* manager;
};

// Loads the file into a new entry and lists its mats, which the window later offers as views. The
// caller has to put the entry into a folder; the tests never delete one themselves.
CQZ_MivoFileEntryMivoCanvas* LoadTemplate(const fs::path& file) {
    auto* entry = new CQZ_MivoFileEntryMivoCanvas;
    EXPECT_TRUE(entry->LoadFromFile(CQZ_FilePath(Utf8ToUtf16(file.string())), 1, nullptr));
    entry->ListMats();
    return entry;
}

class MatTemplateWindowTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        manager = std::make_unique<CQZ_MivoMyLibraryManager_Canvas>(nullptr);
        // The folders are made with new and handed to the root through AddChild. The manager's own
        // members point at the same objects, so they are a shortcut to them and not second copies.
        manager->favorites = new CQZ_MivoFileEntryFolderFavorites;
        manager->root->AddChild(manager->favorites, 0);
        manager->productLibrary = new CQZ_MivoFileEntryFolderMivoLibrary;
        manager->productLibrary->path = CQZ_FilePath(Utf8ToUtf16(files.path().string()));
        manager->root->AddChild(manager->productLibrary, 0);
        // Both files come from the same fixture writer and differ in file name and title only.
        // Tests rely on this when they expect the two templates to have the same size.
        cards = LoadTemplate(entry_test::WriteMatTemplate(files.path() / "cards.mivomat", "Cards", false));
        tags = LoadTemplate(entry_test::WriteMatTemplate(files.path() / "tags.mivomat", "Tags", false));
        manager->productLibrary->AddChild(cards, ENTRY_ADD_TITLE_ORDER);
        manager->productLibrary->AddChild(tags, ENTRY_ADD_TITLE_ORDER);
        target = std::make_unique<TestTarget>(window_.get(), manager.get());
    }
    void TearDown() override {
        // The target holds plain pointers to the manager and the main window, so it goes first,
        // then the manager, and the base fixture with its window last.
        target.reset();
        manager.reset();
        PageCommandsTest::TearDown();
    }
    // Opens the window on the current page and hands it to the script.
    INT_PTR Run(const std::function<void(CQZ_MivoMyCanvasDialog&, DialogDriver&)>& script) {
        CQZ_MivoMyCanvasDialog dialog(target.get());
        INT_PTR result = 0;
        // Run blocks until the window ends, so the script is called by the harness while the
        // window is open. The dialog object is made outside the call and stays valid for the
        // script and until Run returns.
        RunDialog([&] { result = dialog.Run(window_->GetHwnd()); },
                  [&](DialogDriver& driver) { script(dialog, driver); });
        return result;
    }
    // A pick in the Templates pane's thumbnails.
    static void Pick(CQZ_MivoMyCanvasDialog& dialog, CQZ_MivoFileEntry* entry) {
        // Goes through the pane's own activation, so the window learns of the choice the way it
        // does from the thumbnails, with the resets that a pick brings.
        dialog.templatesPane->thumbPane.ActivateEntry(entry);
    }
    // The number at the start of a box's text, read without the locale.
    static double Number(const std::u16string& text) {
        const std::string narrow = Utf16ToUtf8(text);
        // Parsing stops at the first character that is not part of a number, so a unit after it
        // does no harm: 25.4 followed by mm reads as 25.4. Text without a leading number leaves
        // the NaN, which fails any EXPECT_NEAR.
        double value = std::nan("");
        std::from_chars(narrow.data(), narrow.data() + narrow.size(), value);
        return value;
    }

    testing_support::TempDir files;
    std::unique_ptr<CQZ_MivoMyLibraryManager_Canvas> manager;
    std::unique_ptr<TestTarget> target;
    CQZ_MivoFileEntryMivoCanvas* cards = nullptr;
    CQZ_MivoFileEntryMivoCanvas* tags = nullptr;
};

TEST_F(MatTemplateWindowTest, MillimetreBoxesTakeInchesAndRefuseTooSmallSizes) {
    // Switches the document to millimetres before the window opens. The boxes then speak
    // millimetres while the settings stay in inches, so 25.4 typed is stored as 1.0.
    document_->displayUnits = 1;
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        ASSERT_NE(dialog.TemplateObject(), nullptr);
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"25.4");
        EXPECT_NEAR(dialog.Settings().width, 1.0, 1e-9);
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_W)), 25.4, 1e-9);
        // 2 mm is below a tenth of an inch: the box shows the width it had.
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"2");
        // 2 mm is about 0.079 inches. Neither the setting nor the box may keep it, since the two
        // would otherwise disagree.
        EXPECT_NEAR(dialog.Settings().width, 1.0, 1e-9);
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_W)), 25.4, 1e-9);
        EXPECT_NE(driver.Text(res::IDC_MAT_TEMPLATE_W).find(u"mm"), std::u16string::npos);
    });
}

TEST_F(MatTemplateWindowTest, AnAngleOf370StoresTenDegreesAndShowsWhatWasTyped) {
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        driver.Type(res::IDC_MAT_TEMPLATE_ANGLE, u"370");
        // The stored angle is reduced to one turn, 370 - 360 = 10, but the box is not rewritten
        // with it. The text check below covers the second half.
        EXPECT_NEAR(dialog.Settings().angle, 10.0, 1e-9);
        // The angle box has no unit to show after the number.
        EXPECT_EQ(driver.Text(res::IDC_MAT_TEMPLATE_ANGLE).substr(0, 7), u"370.000");
    });
}

TEST_F(MatTemplateWindowTest, KeepProportionsMakesTheHeightFollowAndTheSizeCustom) {
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        // With proportions kept, typing the width would move the height too. Switching them off
        // allows a free 2 by 1, and switching them on again fixes that ratio, so width 4 gives
        // height 2.
        driver.Check(res::IDC_MAT_TEMPLATE_KEEP_PROPORTIONS, false);
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"2");
        driver.Type(res::IDC_MAT_TEMPLATE_H, u"1");
        driver.Check(res::IDC_MAT_TEMPLATE_KEEP_PROPORTIONS, true);
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"4");
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_H)), 2.0, 1e-9);
        EXPECT_NEAR(dialog.Settings().height, 2.0, 1e-9);
        CQZ_String size;
        EXPECT_EQ(dialog.sizeList.GetCurSel(&size), 0);
        EXPECT_EQ(size.ToWString(), u"Custom");
        // The template on the preview has the new size.
        EXPECT_NEAR(dialog.TemplateObject()->GetWidth(), 4.0, 1e-6);
        EXPECT_NEAR(dialog.TemplateObject()->GetHeight(), 2.0, 1e-6);
    });
}

TEST_F(MatTemplateWindowTest, PickingATemplateResetsThePositionAndTakesItsSize) {
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        // Remembers the size cards came with. It is the expected size for tags as well, and
        // differs from the 7 typed below, so a width left over from the first template would show.
        const double ownWidth = dialog.Settings().width;
        const double ownHeight = dialog.Settings().height;
        EXPECT_GT(ownWidth, 0.1);
        driver.Type(res::IDC_MAT_TEMPLATE_X, u"3");
        driver.Type(res::IDC_MAT_TEMPLATE_Y, u"2");
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"7");
        EXPECT_NEAR(dialog.Settings().x, 3.0, 1e-9);
        Pick(dialog, tags);
        EXPECT_EQ(dialog.ChosenEntry(), tags);
        EXPECT_EQ(dialog.Settings().x, 0.0);
        EXPECT_EQ(dialog.Settings().y, 0.0);
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_X)), 0.0, 1e-9);
        EXPECT_NEAR(dialog.Settings().width, ownWidth, 1e-9);
        EXPECT_NEAR(dialog.Settings().height, ownHeight, 1e-9);
        EXPECT_EQ(driver.Text(res::IDC_MAT_TEMPLATE_NAME), u"Tags");
        // The views are the template's mats.
        EXPECT_EQ(SendMessageW(driver.Item(res::IDC_MAT_TEMPLATE_VIEW), CB_GETCOUNT, 0, 0), 2);
    });
}

TEST_F(MatTemplateWindowTest, TheSizeListOffersTheDatabasesSizesOfTheView) {
    const fs::path file = files.path() / "Mats.dat";
    sqlite3* handle = nullptr;
    // The test writes the sizes database itself. The last column of mat_sz names the views a size
    // is meant for, separated by commas, so A6 serves both mats, Square the left one only, and
    // Tiny belongs to the other template.
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &handle), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(handle,
                           "CREATE TABLE mats (mat_id INTEGER PRIMARY KEY, name TEXT);"
                           "CREATE TABLE mat_sz (mat_id INTEGER, sz TEXT, w REAL, h REAL, v TEXT);"
                           "INSERT INTO mats VALUES (1, 'Cards'), (2, 'Tags');"
                           "INSERT INTO mat_sz VALUES (1, 'A6', 4.1, 5.8, 'Left mat,Right mat'),"
                           " (1, 'Square', 3, 3, 'Left mat'), (2, 'Tiny', 1, 1, 'Left mat');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // The test's own connection is closed before the manager opens the same file.
    sqlite3_close(handle);
    ASSERT_TRUE(OpenMatsDatabaseAt(*manager->matDatabase, CQZ_FilePath(Utf8ToUtf16(file.string()))));
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        EXPECT_EQ(dialog.Settings().variantName.ToWString(), u"Left mat");
        ASSERT_EQ(dialog.sizeList.GetCount(), 3);  // "Custom", A6, Square
        // A fresh pick starts on Custom even though the database has sizes for the view; one is
        // taken only when the user selects it.
        EXPECT_EQ(dialog.sizeList.GetCurSel(), 0);
        driver.Select(res::IDC_MAT_TEMPLATE_SIZE, 1);
        EXPECT_EQ(dialog.Settings().sizeName.ToWString(), u"A6");
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_W)), 4.1, 1e-9);
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_H)), 5.8, 1e-9);
        EXPECT_NEAR(dialog.TemplateObject()->GetWidth(), 4.1, 1e-6);
        // The other view offers A6 alone, and keeps it chosen.
        driver.Select(res::IDC_MAT_TEMPLATE_VIEW, 1);
        EXPECT_EQ(dialog.Settings().variantName.ToWString(), u"Right mat");
        // Square is not meant for the right mat, so Custom and A6 remain. A6 sits at position 1 in
        // both lists, and the template rebuilt for the new view must still measure 4.1 by 5.8.
        EXPECT_EQ(dialog.sizeList.GetCount(), 2);
        EXPECT_EQ(dialog.sizeList.GetCurSel(), 1);
        ASSERT_NE(dialog.TemplateObject(), nullptr);
        EXPECT_NEAR(dialog.TemplateObject()->GetWidth(), 4.1, 1e-6);
        EXPECT_NEAR(dialog.TemplateObject()->GetHeight(), 5.8, 1e-6);
    });
}

TEST_F(MatTemplateWindowTest, OkIsOneUndoStepAndRemoveThenOkLeavesNoTemplate) {
    // Undo steps are compared with this count, so whatever the page fixture recorded earlier does
    // not matter.
    const int before = Actions();
    EXPECT_EQ(Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
                  Pick(dialog, cards);
                  driver.Type(res::IDC_MAT_TEMPLATE_X, u"1.5");
                  driver.Click(IDOK);
              }),
              IDOK);
    ASSERT_NE(Page().canvasObject, nullptr);
    EXPECT_EQ(Page().canvasObject->name.ToWString(), u"Cards");
    EXPECT_NEAR(Page().canvasObject->canvasSettings.x, 1.5, 1e-9);
    // The pick and the typed position together add one action, because the page changes once, on
    // OK.
    EXPECT_EQ(Actions(), before + 1);

    // Reopened on a page with a template: it is loaded, and Remove then OK
    // takes it off the page.
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_X)), 1.5, 1e-9);
        EXPECT_NEAR(dialog.Settings().x, 1.5, 1e-9);
        driver.Click(res::IDC_MAT_TEMPLATE_REMOVE);
        // Remove acts on the window's own template at once and disables its boxes. The page loses
        // its template only with the OK that follows, which is the second undo step.
        EXPECT_EQ(dialog.TemplateObject(), nullptr);
        EXPECT_FALSE(driver.Enabled(res::IDC_MAT_TEMPLATE_W));
        EXPECT_EQ(driver.Text(res::IDC_MAT_TEMPLATE_NAME), u"");
        driver.Click(IDOK);
    });
    EXPECT_EQ(Page().canvasObject, nullptr);
    EXPECT_EQ(Actions(), before + 2);
    // Undo brings the template back.
    Undo();
    ASSERT_NE(Page().canvasObject, nullptr);
    EXPECT_NEAR(Page().canvasObject->canvasSettings.x, 1.5, 1e-9);
}

TEST_F(MatTemplateWindowTest, ReopenedOnAPageWithATemplateItChoosesItKeepingItsSize) {
    // The index lives on this test's stack while the manager, which outlives the test body, gets a
    // plain pointer to it. That is why the pointer is set back to null at the end.
    LIBRARY_FILE_INDEX index(u"Mats");
    ASSERT_TRUE(index.OpenAt(CQZ_FilePath(Utf8ToUtf16((files.path() / "Mats.dat").string()))));
    ASSERT_TRUE(index.Insert(cards, 0));
    ASSERT_TRUE(index.Insert(tags, 0));
    manager->fileIndex = &index;
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, tags);
        // A typed width makes the difference visible: a pick takes the template's own size,
        // whereas choosing the page's template at opening must leave the 5 inches alone.
        driver.Type(res::IDC_MAT_TEMPLATE_W, u"5");
        driver.Click(IDOK);
    });
    ASSERT_NE(Page().canvasObject, nullptr);
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        // This script picks nothing. The entry, its folder and its name have to be found from what
        // the page kept of the first window.
        EXPECT_EQ(dialog.ChosenEntry(), tags);
        EXPECT_NEAR(dialog.Settings().width, 5.0, 1e-9);
        EXPECT_NEAR(Number(driver.Text(res::IDC_MAT_TEMPLATE_W)), 5.0, 1e-9);
        EXPECT_EQ(driver.Text(res::IDC_MAT_TEMPLATE_NAME), u"Tags");
        ASSERT_NE(dialog.TemplateObject(), nullptr);
        EXPECT_NEAR(dialog.TemplateObject()->GetWidth(), 5.0, 1e-6);
        // The tree shows the template's folder.
        EXPECT_EQ(dialog.templatesPane->thumbPane.ShownFolder(), manager->productLibrary);
    });
    manager->fileIndex = nullptr;
}

TEST_F(MatTemplateWindowTest, CancelLeavesThePageAsItWas) {
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        driver.Click(IDOK);
    });
    // Kept as a plain pointer so that the check after Cancel is about identity: the page must
    // still own this very object and not an equal one put in its place.
    CQZ_MivoObjectCanvas* placed = Page().canvasObject.get();
    ASSERT_NE(placed, nullptr);
    const double x = placed->canvasSettings.x, width = placed->canvasSettings.width;
    // Counted after the first OK, so its undo step is part of the baseline and Cancel has to add
    // nothing.
    const int actions = Actions();
    EXPECT_EQ(Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
                  // The script goes through typed values, another pick and Remove, so Cancel has
                  // to discard a changed setting, a changed template and a missing one.
                  driver.Type(res::IDC_MAT_TEMPLATE_X, u"4");
                  driver.Type(res::IDC_MAT_TEMPLATE_ANGLE, u"45");
                  Pick(dialog, tags);
                  driver.Click(res::IDC_MAT_TEMPLATE_REMOVE);
                  driver.Click(IDCANCEL);
              }),
              IDCANCEL);
    EXPECT_EQ(Page().canvasObject.get(), placed);
    EXPECT_EQ(placed->canvasSettings.x, x);
    EXPECT_EQ(placed->canvasSettings.width, width);
    EXPECT_EQ(placed->canvasSettings.angle, 0.0);
    EXPECT_EQ(Actions(), actions);
}

TEST_F(MatTemplateWindowTest, ThePreviewShowsTheTemplateOnTheMat) {
    // A mat of 12 by 12 inches, set before the window opens, as the expected pictures depend on
    // its size.
    document_->matWidth = 12000;
    document_->matHeight = 12000;
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        Pick(dialog, cards);
        driver.Type(res::IDC_MAT_TEMPLATE_X, u"2");
        driver.Type(res::IDC_MAT_TEMPLATE_Y, u"1");
        // Fits the zoom to the mat, so the picture does not depend on the zoom the window opened
        // with.
        driver.Click(res::IDC_MAT_TEMPLATE_FIT_MAT);
        // Lets the window handle its waiting messages, so that the preview has painted the latest
        // state before it is captured. The captured surface belongs to the test, which destroys
        // it.
        dialog_harness::PumpDialog(driver.window);
        cairo_surface_t* picture = headless::CaptureWindow(dialog.preview.window);
        ASSERT_NE(picture, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/mat_template_preview_cards.png"));
        cairo_surface_destroy(picture);
        // Without a template the mat is bare.
        driver.Click(res::IDC_MAT_TEMPLATE_REMOVE);
        dialog_harness::PumpDialog(driver.window);
        picture = headless::CaptureWindow(dialog.preview.window);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "library/mat_template_preview_bare.png"));
        cairo_surface_destroy(picture);
    });
}

TEST_F(MatTemplateWindowTest, TheThumbnailPaneSearchesAndSwitchesToTheList) {
    LIBRARY_FILE_INDEX index(u"Mats");
    ASSERT_TRUE(index.OpenAt(CQZ_FilePath(Utf8ToUtf16((files.path() / "Mats.dat").string()))));
    // Both templates are indexed so that the search has something to leave out: one result for
    // Tags means that it filtered.
    ASSERT_TRUE(index.Insert(cards, 0));
    ASSERT_TRUE(index.Insert(tags, 0));
    manager->fileIndex = &index;
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver&) {
        CQZ_MivoMyCanvasThumbView& thumbs = dialog.templatesPane->thumbPane;
        // Cells start at 50 pixels, as the slider's position 5 says.
        EXPECT_EQ(SendMessageW(thumbs.zoomSlider.window, TBM_GETPOS, 0, 0), 5);
        thumbs.searchBox.SetText(u"Tags", true);
        thumbs.Search();
        ASSERT_NE(manager->searchResults, nullptr);
        // Results are shown as a folder of their own that the manager holds. The entries in it are
        // the library's, as the next checks show by comparing pointers with tags.
        EXPECT_EQ(thumbs.ShownFolder(), manager->searchResults);
        ASSERT_EQ(manager->searchResults->Files().size(), 1u);
        EXPECT_EQ(manager->searchResults->Files().front(), tags);
        // An empty box searches nothing.
        thumbs.searchBox.SetText(u"", true);
        thumbs.Search();
        // The earlier results stay on show; an empty box does not lead back to the folder seen
        // before the search.
        EXPECT_EQ(thumbs.ShownFolder(), manager->searchResults);

        // List and grid are two windows of which one is visible. The switch has to pass on the
        // shown folder, so both directions are checked for the search results.
        SendMessageW(thumbs.listSwitch.window, BM_CLICK, 0, 0);
        EXPECT_EQ(thumbs.ViewMode(), THUMB_VIEW_LIST);
        EXPECT_TRUE(IsWindowVisible(thumbs.list.window));
        EXPECT_FALSE(IsWindowVisible(thumbs.grid.window));
        EXPECT_EQ(thumbs.list.Folder(), manager->searchResults);
        EXPECT_EQ(thumbs.list.GetEntry(0), tags);
        SendMessageW(thumbs.thumbnailsSwitch.window, BM_CLICK, 0, 0);
        EXPECT_EQ(thumbs.ViewMode(), THUMB_VIEW_THUMBNAILS);
        EXPECT_TRUE(IsWindowVisible(thumbs.grid.window));
        EXPECT_EQ(thumbs.grid.Folder(), manager->searchResults);
    });
    manager->fileIndex = nullptr;
}

TEST_F(MatTemplateWindowTest, TheFolderButtonsFollowTheSelectedFolder) {
    auto* mine = new CQZ_MivoFileEntryFolderMyCanvas;
    // The user's folder and its sub-folders must be in place before the window opens, because the
    // tree is checked right after opening, without a refresh.
    manager->userFolder = mine;
    manager->root->AddChild(mine, 0);
    auto* plain = new CQZ_MivoFileEntryFolder(u"Cards");
    mine->AddChild(plain, 0);
    auto* bundle = new CQZ_MivoFileEntryFolderMivoBundleCanvas;
    mine->AddChild(bundle, 0);
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver&) {
        CQZ_MivoMyCanvasTreeView& folders = dialog.templatesPane->treePane;
        // Gives one digit per button in the order add, delete, import, refresh, with 1 for
        // enabled. So 1011 is a folder that can be added to but not deleted, and 0001 allows a
        // refresh only.
        const auto buttons = [&] {
            std::string on;
            for (CQZ_ControlButton* button :
                 {&folders.addButton, &folders.deleteButton, &folders.importButton, &folders.refreshButton})
                on += IsWindowEnabled(button->window) ? '1' : '0';
            return on;
        };
        // The tree lists the three top folders and the user's sub-folders.
        EXPECT_EQ(folders.folders.size(), 5u);
        EXPECT_EQ(buttons(), "0001");  // the product library
        dialog.templatesPane->SelectFolderEntry(plain);
        EXPECT_EQ(buttons(), "1111");
        EXPECT_EQ(dialog.templatesPane->thumbPane.ShownFolder(), plain);
        // The user's top folder takes new folders and imports like its sub-folder does, but cannot
        // itself be deleted.
        dialog.templatesPane->SelectFolderEntry(mine);
        EXPECT_EQ(buttons(), "1011");
        // A bundle leaves the buttons as they were.
        dialog.templatesPane->SelectFolderEntry(bundle);
        EXPECT_EQ(buttons(), "1011");
        // After the bundle left the state alone, this shows that the buttons still react to the
        // next ordinary folder.
        dialog.templatesPane->SelectFolderEntry(manager->favorites);
        EXPECT_EQ(buttons(), "0001");
    });
}

TEST_F(MatTemplateWindowTest, TheTemplatesPaneOffersNoOptionsAndShowsBundlesAsTheyAre) {
    // A bundle folder over a disk folder that holds another template.
    const fs::path bundleFolder = files.path() / "bundle";
    fs::create_directories(bundleFolder);
    entry_test::WriteMatTemplate(bundleFolder / "other.mivomat", "Other", false);
    auto* bundle = new CQZ_MivoFileEntryFolderMivoBundleCanvas;
    bundle->path = CQZ_FilePath(Utf8ToUtf16(bundleFolder.string()));
    // The bundle's part lies outside the bundle's disk folder on purpose. If the pane listed the
    // bundle from disk, it would show Other in place of Part.
    CQZ_MivoFileEntry* part = LoadTemplate(entry_test::WriteMatTemplate(files.path() / "part.mivomat", "Part", false));
    bundle->AddChild(part, 0);
    manager->productLibrary->AddChild(bundle, 0);
    Run([&](CQZ_MivoMyCanvasDialog& dialog, DialogDriver& driver) {
        CQZ_MivoMyCanvasView_MyLibrary& pane = *dialog.templatesPane;
        EXPECT_EQ(dialog.GetCurrentPane(), &pane);
        EXPECT_EQ(pane.GetTitle(), u"Templates");
        // The product library is selected and shown at start.
        EXPECT_EQ(pane.thumbPane.ShownFolder(), manager->productLibrary);
        HMENU options = GetSubMenu(pane.optionsMenu.menu, 0);
        EXPECT_EQ(GetMenuItemCount(options), 4);
        // The menu comes with four entries and the pane empties it when it updates the menu, so
        // the count before is needed to show that something was removed.
        pane.UpdateOptionsMenu();
        EXPECT_EQ(GetMenuItemCount(options), 0);

        pane.ShowFolder(bundle);
        ASSERT_EQ(bundle->Files().size(), 1u);
        EXPECT_EQ(bundle->Files().front(), part);
        EXPECT_EQ(pane.thumbPane.grid.Folder(), bundle);
        // A plain folder over the same disk folder lists it.
        auto* plain = new CQZ_MivoFileEntryFolder(u"Plain");
        plain->path = bundle->path;
        manager->root->AddChild(plain, 0);
        pane.ShowFolder(plain);
        ASSERT_EQ(plain->Files().size(), 1u);
        EXPECT_EQ(plain->Files().front()->title.ToWString(), u"Other");
        // Leaving the bundle kept its parts.
        EXPECT_EQ(bundle->Files().size(), 1u);
        // A template chosen from a folder the pane then leaves (whose
        // entries it deletes) is let go; the window keeps what it built.
        Pick(dialog, plain->Files().front());
        ASSERT_NE(dialog.TemplateObject(), nullptr);
        // Leaving the plain folder deletes the entry just picked. The window must drop its pointer
        // to it, while the template object it built is its own and stays.
        pane.ShowFolder(manager->productLibrary);
        EXPECT_TRUE(plain->Files().empty());
        EXPECT_EQ(dialog.ChosenEntry(), nullptr);
        ASSERT_NE(dialog.TemplateObject(), nullptr);
        // With the entry gone, the view and size are changed from what the window itself holds,
        // and OK still has to place a template named Other.
        driver.Select(res::IDC_MAT_TEMPLATE_VIEW, 1);
        driver.Select(res::IDC_MAT_TEMPLATE_SIZE, 0);
        driver.Click(IDOK);
    });
    ASSERT_NE(Page().canvasObject, nullptr);
    EXPECT_EQ(Page().canvasObject->name.ToWString(), u"Other");
}

// The common checks of a dialog, where its Templates pane (a child dialog
// with items of its own) takes part in the Tab order: pictures in the light
// and dark looks and at scale 2 on a small monitor, Escape cancelling
// without a trace, Tab reaching the window's items and the pane's, and
// Enter running OK.
TEST_F(MatTemplateWindowTest, PassesTheDialogChecksWithItsTemplatesPane) {
    using namespace dialog_harness;
    // Makes a new window for each run, so no state is carried from one look to the next.
    const auto open = [&] {
        CQZ_MivoMyCanvasDialog dialog(target.get());
        dialog.Run(window_->GetHwnd());
    };
    // Sums up the page as text, for example none;0 with no template and no undo steps, so that one
    // comparison covers both after Escape.
    const auto state = [&] {
        return std::string(Page().canvasObject != nullptr ? "template" : "none") + ";" +
               std::to_string(Actions());
    };
    struct LOOK {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    };
    const LOOK looks[] = {
        {"light", LightTheme(), 1}, {"dark", DarkTheme(), 1}, {"light_x2", LightTheme(), 2}};
    // The monitor is 1024 by 600 with a work area 560 high, which is the limit the unscaled window
    // is measured against below.
    headless::SetMonitors({{{0, 0, 1024, 600}, {0, 0, 1024, 560}}});
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        // The colours are set before the window opens, so it is built with them.
        winsys::SetSystemColors(gtk::SystemColorsOf(look.theme));
        const std::string before = state();
        const DIALOG_RUN run = RunDialog(open, [&](DialogDriver& dialog) {
            // The scale changes on an open window, so it is invalidated and updated at once; the
            // picture would otherwise show the old painting.
            headless::SetWindowScale(dialog.window, look.scale);
            InvalidateRect(dialog.window, nullptr, 1);
            UpdateWindow(dialog.window);
            RECT box{};
            GetWindowRect(dialog.window, &box);
            EXPECT_GE(box.left, 0);
            EXPECT_GE(box.top, 0);
            // Too large for the small monitor at scale 2, as its items only grow.
            if (look.scale == 1) {
                EXPECT_LE(box.right - box.left, 1024);
                EXPECT_LE(box.bottom - box.top, 560);
            }
            cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(testing_support::MatchesExpectedImage(
                picture, std::string("dialogs/mat_template_") + look.suffix + ".png"));
            cairo_surface_destroy(picture);
            headless::PressKey(VK_ESCAPE);
            PumpDialog(dialog.window);
            EXPECT_FALSE(IsWindowVisible(dialog.window));
        });
        EXPECT_EQ(run.dialogs, 1);
        EXPECT_EQ(state(), before);
    }
    // Colours and monitors are set for the whole display and not for one window, so they are put
    // back before the checks that follow and for later tests.
    winsys::ResetSystemColors();
    headless::SetMonitors({});
    // Tab walks through the window's items and into the pane's, never
    // leaving the window.
    RunDialog(open, [&](DialogDriver& dialog) {
        SetFocus(dialog.Item(res::IDC_MAT_TEMPLATE_ZOOM_IN));
        bool reachedOk = false, reachedPane = false, cameBack = false;
        // Forty steps are an upper bound that has to cover a full round through the window and the
        // pane. Should the number of items grow past it, the checks below fail.
        for (int i = 0; i < 40; ++i) {
            headless::PressKey(VK_TAB);
            PumpDialog(dialog.window);
            const HWND focus = GetFocus();
            ASSERT_TRUE(focus != nullptr && IsChild(dialog.window, focus));
            if (focus == dialog.Item(IDOK)) reachedOk = true;
            // Items of the pane are children of the pane's own dialog, so their parent is not the
            // main window, whereas IsChild above accepts descendants at any depth.
            if (GetParent(focus) != dialog.window) reachedPane = true;
            // Counts only once the pane has been visited, so returning to the start means a round
            // that included it.
            if (focus == dialog.Item(res::IDC_MAT_TEMPLATE_ZOOM_IN) && reachedPane) cameBack = true;
        }
        EXPECT_TRUE(reachedOk);
        EXPECT_TRUE(reachedPane);
        EXPECT_TRUE(cameBack);
    });
    // Enter runs OK: the window ends; with no template before or after, the
    // page has nothing to undo.
    const int actions = Actions();
    bool closed = false;
    RunDialog(open, [&](DialogDriver& dialog) {
        // A modal window disables its owner and enables it again when it ends. The owner is
        // fetched first, because the dialog's handle may no longer be valid after Enter, and its
        // state then tells whether the window closed.
        const HWND owner = GetWindow(dialog.window, GW_OWNER);
        SetFocus(dialog.Item(IDOK));
        headless::PressKey(VK_RETURN);
        PumpDialog(dialog.window);
        closed = IsWindowEnabled(owner) != 0;
    });
    EXPECT_TRUE(closed);
    EXPECT_EQ(Page().canvasObject, nullptr);
    EXPECT_EQ(Actions(), actions);
}

}  // namespace
