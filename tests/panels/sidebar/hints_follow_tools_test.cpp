// The main window with its side bar: choosing a tool shows that tool's
// hint page in the Hints section (a recording browser in its place).
#include <gtest/gtest.h>

#include "model/document/tool_data.h"
#include "panels/install/workspace_panels.h"
#include "panels/sidebar/hints_section.h"
#include "panels/sidebar/prop_groups.h"
#include "panels/sidebar/prop_sections.h"
#include "support/fake_web_browser.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/page_commands_fixture.h"

namespace {

class HintsFollowToolsTest : public PageCommandsTest {
protected:
    // The panels must be installed before the base SetUp runs, because the window's panels are
    // read right after it. The casts are checked, as the tests use the section and the browser
    // directly.
    void SetUp() override {
        InstallWorkspacePanels();
        PageCommandsTest::SetUp();
        auto* panels = dynamic_cast<CQZ_MivoWorkspacePanels*>(window_->panels.get());
        ASSERT_NE(panels, nullptr);
        hints = dynamic_cast<CQZ_MivoPropertiesSectionUI4Hints*>(
            panels->sections->SectionOfType(PROP_ENTRY_HINTS));
        ASSERT_NE(hints, nullptr);
        for (const char* name : {"select_objects.html", "add_text.html", "index.html"})
            pages.write(name, "<p>hint</p>");
        // The section is pointed at the temporary folder only after it exists, and before a test
        // chooses a tool.
        hints->hintsFolder.SetPathUtf8(pages.path().string());
        browser = dynamic_cast<FakeWebBrowser*>(hints->browser.get());
        ASSERT_NE(browser, nullptr);
    }
    // The window goes first, then the factory is cleared so that later tests do not get these
    // panels.
    void TearDown() override {
        PageCommandsTest::TearDown();
        SetWorkspacePanelsFactory(nullptr);
    }

    // Constructed before SetUp runs, so the section's browser is already the recording one when
    // the window is built.
    FakeWebBrowserScope browsers;
    testing_support::TempDir pages;
    // Borrowed from the window's panels; neither may be used after the base TearDown.
    CQZ_MivoPropertiesSectionUI4Hints* hints = nullptr;
    FakeWebBrowser* browser = nullptr;
};

TEST_F(HintsFollowToolsTest, ChoosingAToolShowsItsHintPage) {
    window_->SetCurrentTool(TOOL_TYPE_TEXT, false);
    EXPECT_EQ(browser->ShownFileName(), u"add_text.html");
    window_->SetCurrentTool(TOOL_TYPE_ARROW, false);
    EXPECT_EQ(browser->ShownFileName(), u"select_objects.html");
    // Vertical Type after Type: the page stays the text page.
    window_->SetCurrentTool(TOOL_TYPE_TEXT, false);
    // The page number is checked as well as the file, since both type tools share one page.
    window_->SetCurrentTool(TOOL_TYPE_TEXT_VERT, false);
    EXPECT_EQ(browser->ShownFileName(), u"add_text.html");
    EXPECT_EQ(hints->currentPage, HINT_PAGE_ADD_TEXT);
}

}  // namespace
