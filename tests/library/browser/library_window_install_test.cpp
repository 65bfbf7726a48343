// The library window behind the main window's seam: made hidden at start-up
// when the library installed it, shown and hidden by the Library command,
// and kept when Enter hides it.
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

}  // namespace library_window_install_test
