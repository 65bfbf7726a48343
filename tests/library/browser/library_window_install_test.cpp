// The library window behind the main window's seam: made hidden once the
// main window is up when the library installed it, shown and hidden by the
// Library command, and kept when Enter hides it.
#include <gtest/gtest.h>

#include "library/browser/library_window.h"
#include "model/text/font_cache.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace library_window_install_test {

class LibraryWindowInstallTest : public PageCommandsTest {
protected:
    void SetUp() override {
        InstallLibraryWindow();
        PageCommandsTest::SetUp();
    }
    void TearDown() override {
        PageCommandsTest::TearDown();
        SetLibraryWindowFactory(nullptr);
    }
};

TEST_F(LibraryWindowInstallTest, TheLibraryCommandShowsTheWindowAgainAfterEnter) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    // Start-up leaves it to the main loop's first idle.
    EXPECT_EQ(window->libraryWindow, nullptr);
    EXPECT_TRUE(window->LibraryWindowPending());
    window->CreateLibraryWindow();
    EXPECT_FALSE(window->LibraryWindowPending());
    auto* library = dynamic_cast<CQZ_MivoMyLibraryDialog*>(window->libraryWindow);
    ASSERT_NE(library, nullptr);
    ASSERT_NE(library->window, nullptr);
    EXPECT_FALSE(library->IsShown());
    EXPECT_EQ(platform::GetWindow(library->window, platform::GW_OWNER), window->GetHwnd());
    EXPECT_EQ(library->GetPanes().size(), 3u);

    window->ToggleLibraryWindow();
    EXPECT_TRUE(library->IsShown());
    platform::SendMessageW(library->window, platform::WM_COMMAND, platform::IDOK, 0);
    EXPECT_FALSE(library->IsShown());
    EXPECT_EQ(window->libraryWindow, library);
    window->ToggleLibraryWindow();
    EXPECT_TRUE(library->IsShown());
    window->ToggleLibraryWindow();
    EXPECT_FALSE(library->IsShown());

    // Downloads of kinds no pane takes, and a reveal of nothing listed.
    EXPECT_FALSE(window->OnFileDownloaded(CQZ_FilePath(u"/d/a.mesk"), 0));
    EXPECT_FALSE(window->OnFileDownloaded(CQZ_FilePath(u"/d/a.mivo"), 0));
    window->RevealInLibrary(CQZ_FilePath(u"/nowhere/a.svg"), 0);
    EXPECT_EQ(library->GetCurrentPane(), library->GetShapesPane());

    // A font chosen in the main window shows as chosen in the fonts pane.
    FONT_CACHE& fonts = window->FontCache();
    if (fonts.allFonts.size() < 2) GTEST_SKIP() << "no fonts installed";
    window->SelectFont(fonts.allFonts[1].get(), 1, 0);
    CQZ_MivoMyLibraryViewUI_Fonts* pane = library->GetFontsPane();
    EXPECT_EQ(pane->treePane.fontList.GetSelectedIndex(), 1);
    EXPECT_NE(pane->CurrentFolder(), nullptr);
}

// What happens to the library window before the main loop makes it: the
// layout's place and visibility, the font chosen, and a use that makes it at
// once.
TEST_F(LibraryWindowInstallTest, BeforeItIsMadeTheWindowKeepsWhatItWasGiven) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->libraryWindow, nullptr);
    const platform::SCREEN_RECT place{40, 60, 340, 560};
    window->PlaceLibraryWindow(place, true);
    EXPECT_EQ(window->libraryWindow, nullptr);
    FONT_CACHE& fonts = window->FontCache();
    const bool twoFonts = fonts.allFonts.size() >= 2;
    if (twoFonts) window->SelectFont(fonts.allFonts[1].get(), 1, 0);

    window->CreateLibraryWindow();
    auto* library = dynamic_cast<CQZ_MivoMyLibraryDialog*>(window->libraryWindow);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsShown());
    WINDOW_PLACEMENT_RECORD record;
    library->SavePlacement(record);
    EXPECT_EQ(record.right - record.left, place.right - place.left);
    EXPECT_EQ(record.bottom - record.top, place.bottom - place.top);
    if (twoFonts) {
        EXPECT_EQ(library->GetFontsPane()->treePane.fontList.GetSelectedIndex(), 1);
    }
}

TEST_F(LibraryWindowInstallTest, ALibraryCommandBeforeTheFirstIdleMakesTheWindow) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->libraryWindow, nullptr);
    // Hidden by the layout while not made: it stays unmade and hidden.
    window->ShowLibraryWindow(false);
    EXPECT_EQ(window->libraryWindow, nullptr);
    window->ToggleLibraryWindow();
    auto* library = dynamic_cast<CQZ_MivoMyLibraryDialog*>(window->libraryWindow);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsShown());
    // The main loop's later call keeps the window it has.
    window->CreateLibraryWindow();
    EXPECT_EQ(window->libraryWindow, library);
}

}  // namespace library_window_install_test
