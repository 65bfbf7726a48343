// The side bar's Hints section with a recording browser: pages in the
// user interface's language first, then in English; Home, Back and Forward;
// pages the table does not know and files that are missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/prefs/preferences.h"
#include "panels/sidebar/hints_section.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "support/fake_web_browser.h"
#include "support/temp_dir.h"

namespace {

using namespace platform;

class HintsSectionTest : public ::testing::Test {
protected:
    // The files are chosen for the cases: two pages exist in both languages, add_text only in
    // English, and the Draw tool's page in neither.
    void SetUp() override {
        savedCode = CQZ_Preferences::Global().lang_code;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.lpszClassName = u"HintsSectionHost";
        RegisterClassExW(&wc);
        host = CreateWindowExW(0, u"HintsSectionHost", u"", WS_POPUP | WS_VISIBLE, 0, 0, 300, 300,
                               nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
        ASSERT_NE(host, nullptr);
        hostDialog.SetHwnd(host, true);
        for (const char* name : {"index.html", "select_objects.html", "select_objects_DE.html",
                                 "add_text.html", "index_DE.html"})
            folder.write(name, "<html><body><p>page</p></body></html>");
    }
    // The section is destroyed before its parent dialog lets go of the window. The language code
    // is global to the process and goes back last.
    void TearDown() override {
        section.reset();
        hostDialog.SetHwnd(nullptr, true);
        if (host != nullptr) DestroyWindow(host);
        CQZ_Preferences::Global().lang_code = savedCode;
    }
    // A section for the language code, its pages in the temporary folder.
    void Open(const char16_t* code) {
        // The code is set before the section is constructed, so it holds whether the section reads
        // it then or when a page is asked for.
        CQZ_Preferences::Global().lang_code = CQZ_String(code);
        // On a repeated call the new section is built before the assignment destroys the old one.
        // The browser pointer from the earlier call is then stale, which is why it is fetched
        // again below.
        section = std::make_unique<CQZ_MivoPropertiesSectionUI4Hints>(nullptr);
        ASSERT_TRUE(section->CreateChild(MAKEINTRESOURCEW(section->TemplateId()), nullptr,
                                         &hostDialog, section->DialogNumber(), false));
        headless::PumpMessages();
        section->hintsFolder.SetPathUtf8(folder.path().string());
        browser = dynamic_cast<FakeWebBrowser*>(section->browser.get());
        ASSERT_NE(browser, nullptr);
    }
    // BM_CLICK makes the button act as if pressed and notify its parent, so the section's command
    // handling is tested and not just the method behind the button.
    void Click(std::uint32_t id) {
        SendMessageW(GetDlgItem(section->GetHwnd(), static_cast<int>(id)), BM_CLICK, 0, 0);
    }

    // Declared ahead of the section, so it is in place before a section creates its browser and is
    // still there when the last one is destroyed.
    FakeWebBrowserScope browsers;
    testing_support::TempDir folder;
    CQZ_String savedCode;
    HWND host = nullptr;
    CQZ_Dialog hostDialog;
    std::unique_ptr<CQZ_MivoPropertiesSectionUI4Hints> section;
    // Belongs to the current section; valid only until the next Open or TearDown.
    FakeWebBrowser* browser = nullptr;
};

TEST_F(HintsSectionTest, PagesInTheLanguageComeFirstThenInEnglish) {
    struct CASE {
        const char16_t* code;
        std::int32_t page;
        const char16_t* shown;
    };
    const CASE cases[] = {
        {u"DE", HINT_PAGE_SELECT_OBJECTS, u"select_objects_DE.html"},
        {u"DE", HINT_PAGE_ADD_TEXT, u"add_text.html"},  // no German page
        {u"EN", HINT_PAGE_SELECT_OBJECTS, u"select_objects.html"},
        {u"", HINT_PAGE_SELECT_OBJECTS, u"select_objects.html"},
    };
    for (const CASE& c : cases) {
        // Copying char by char narrows the code for the trace, which is enough for plain ASCII
        // letters such as DE.
        SCOPED_TRACE(std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)));
        // A new section for each case, so no page or history is carried over from the one before.
        Open(c.code);
        EXPECT_TRUE(section->ShowHintPage(c.page, false));
        EXPECT_EQ(browser->ShownFileName(), c.shown);
        EXPECT_EQ(section->currentPage, c.page);
    }
}

TEST_F(HintsSectionTest, MissingPagesLeaveTheBrowserWhereItWas) {
    Open(u"");
    // Gives the browser a known page, so that the failed requests have something to leave in
    // place.
    ASSERT_TRUE(section->ShowHintPage(HINT_PAGE_ADD_TEXT, false));
    // No file for the Draw tool's page, and no page 12 at all.
    EXPECT_FALSE(section->ShowHintPage(HINT_PAGE_DRAWING, false));
    EXPECT_FALSE(section->ShowHintPage(12, false));
    // The known page is remembered although its file is missing, while the unknown number 12
    // leaves the value alone. So currentPage tells what was last asked for, not what the browser
    // shows.
    EXPECT_EQ(section->currentPage, HINT_PAGE_DRAWING);
    EXPECT_EQ(browser->ShownFileName(), u"add_text.html");
    // Only the first page was opened: both failures are found before the browser is called.
    EXPECT_EQ(browser->opened.size(), 1u);
}

TEST_F(HintsSectionTest, HomeBackAndForwardMoveThroughThePages) {
    Open(u"DE");
    section->ShowHintPage(HINT_PAGE_SELECT_OBJECTS, false);
    section->ShowHintPage(HINT_PAGE_ADD_TEXT, false);
    // Home is itself a step in the history, which now reads select_objects_DE, add_text, index_DE.
    // Back therefore returns to add_text first.
    Click(res::IDC_HINTS_HOME);
    EXPECT_EQ(browser->ShownFileName(), u"index_DE.html");
    Click(res::IDC_HINTS_BACK);
    EXPECT_EQ(browser->ShownFileName(), u"add_text.html");
    Click(res::IDC_HINTS_BACK);
    EXPECT_EQ(browser->ShownFileName(), u"select_objects_DE.html");
    Click(res::IDC_HINTS_FORWARD);
    EXPECT_EQ(browser->ShownFileName(), u"add_text.html");
    // A new page drops the pages ahead.
    section->ShowHintPage(HINT_PAGE_SELECT_OBJECTS, false);
    // index_DE was still ahead until the new page replaced it, so Forward has nowhere to go and
    // the page stays.
    Click(res::IDC_HINTS_FORWARD);
    EXPECT_EQ(browser->ShownFileName(), u"select_objects_DE.html");
}

}  // namespace
