// The library window behind the main window's seam: made hidden once the
// main window is shown whole (on the headless display, at the first messages)
// when the library installed it, shown and hidden by the Library command,
// and kept when Enter hides it; what it is given before it is made is kept
// for it, and a use before that makes it at once.
#include <gtest/gtest.h>

#include "library/browser/library_window.h"
#include "model/text/font_cache.h"
#include "platform/winsys/input.h"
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
    // Not made with the main window: its message makes it.
    EXPECT_EQ(window->libraryWindow, nullptr);
    EXPECT_TRUE(window->LibraryWindowPending());
    platform::headless::PumpMessages();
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

// What the layout and the font choice give the window before it is made.
TEST_F(LibraryWindowInstallTest, BeforeItIsMadeTheWindowKeepsWhatItWasGiven) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->LibraryWindowPending());
    const platform::SCREEN_RECT place{40, 60, 340, 560};
    window->PlaceLibraryWindow(place, true);
    EXPECT_EQ(window->libraryWindow, nullptr);
    EXPECT_TRUE(window->LibraryWindowShown());
    // A saved workspace and the end of the program take the place given.
    WORKSPACE_LAYOUT layout;
    window->CaptureWorkspace(layout);
    EXPECT_EQ(layout.shapesWindow.x, 40);
    EXPECT_EQ(layout.shapesWindow.width, 300);
    EXPECT_TRUE(layout.shapesVisible);
    FONT_CACHE& fonts = window->FontCache();
    const bool twoFonts = fonts.allFonts.size() >= 2;
    if (twoFonts) window->SelectFont(fonts.allFonts[1].get(), 1, 0);

    platform::headless::PumpMessages();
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

// The Library command before the main window is drawn makes the window at
// once; the later message keeps it.
TEST_F(LibraryWindowInstallTest, AUseBeforeTheMainWindowIsDrawnMakesTheWindow) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->libraryWindow, nullptr);
    // Hidden by the layout while not made: it stays unmade and hidden.
    window->ShowLibraryWindow(false);
    EXPECT_EQ(window->libraryWindow, nullptr);
    EXPECT_FALSE(window->LibraryWindowShown());
    window->ToggleLibraryWindow();
    auto* library = dynamic_cast<CQZ_MivoMyLibraryDialog*>(window->libraryWindow);
    ASSERT_NE(library, nullptr);
    EXPECT_TRUE(library->IsShown());
    platform::headless::PumpMessages();
    EXPECT_EQ(window->libraryWindow, library);
}

TEST_F(LibraryWindowInstallTest, ADownloadBeforeTheMainWindowIsDrawnMakesTheWindow) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    ASSERT_EQ(window->libraryWindow, nullptr);
    window->OnFileDownloaded(CQZ_FilePath(u"/d/a.mesk5"), 0);
    EXPECT_NE(window->libraryWindow, nullptr);
    EXPECT_FALSE(window->LibraryWindowShown());
}

// Made while the main window is in use, the window leaves the keyboard where
// it was: a key typed at once still reaches the main window.
TEST_F(LibraryWindowInstallTest, MakingTheWindowLeavesTheKeyboardWhereItWas) {
    auto* window = dynamic_cast<CQZ_MivoWorkspaceDialog*>(window_.get());
    ASSERT_NE(window, nullptr);
    platform::SetFocus(window->GetHwnd());
    const platform::HWND focus = platform::GetFocus();
    ASSERT_NE(focus, nullptr);
    platform::headless::PumpMessages();
    ASSERT_NE(window->libraryWindow, nullptr);
    EXPECT_EQ(platform::GetFocus(), focus);
    EXPECT_EQ(platform::GetActiveWindow(), window->GetHwnd());
}

}  // namespace library_window_install_test
