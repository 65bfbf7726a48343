// The library windows' tab strips in a window on the headless desktop:
// the tab widths, what a press chooses, and the three strips' pictures.
#include "library/browser/library_tabs.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "foundation/system/measure_dc.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;

namespace {

// Stands in for the window that owns a strip. Titles and the current index are plain fields the
// tests set, and each selection is both logged and applied, so `current` moves as it would in a
// real window.
struct FakeWindow : CQZ_MivoLibraryTabsOwner {
    int GetPaneCount() override { return static_cast<int>(titles.size()); }
    std::u16string GetPaneTitle(int index) override { return titles[index]; }
    int GetCurrentPane() override { return current; }
    void SelectPane(int index) override {
        selected.push_back(index);
        current = index;
    }
    std::vector<std::u16string> titles;
    int current = 0;
    std::vector<int> selected;
};

// The width of a title in the strip's font, measured on a DC of our own.
int TitleWidth(const std::u16string& title) {
    CQZ_MeasureDC measure;
    measure.Init();
    // This size has to match the one the strip draws with, otherwise the expected edges would
    // differ from the real ones.
    measure.SetFontSize(11);
    SIZE extent{};
    GetTextExtentPoint32W(measure.dc, title.c_str(), static_cast<int>(title.size()), &extent);
    measure.Release();
    return static_cast<int>(extent.cx);
}

class LibraryTabsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"LibraryTabsTestClass";
        RegisterClassExW(&wc);
    }
    void TearDown() override {
        if (parent != nullptr) DestroyWindow(parent);
    }
    // The strip as item 40 of a popup window `width` pixels wide.
    void Place(CQZ_MivoControlLibraryTabBar& bar, int width, int height = 26) {
        parent = CreateWindowExW(0, u"LibraryTabsTestClass", u"", WS_POPUP | WS_VISIBLE, 10, 10,
                                 width, height, nullptr, nullptr, nullptr, nullptr);
        // The child takes its class name from the bar and 40 as its control id, because
        // AttachToDlgItem finds it under the parent by that id.
        CreateWindowExW(0, bar.ClassName(), u"", WS_CHILD | WS_VISIBLE, 0, 0, width, height,
                        parent, reinterpret_cast<HMENU>(static_cast<std::intptr_t>(40)), nullptr,
                        nullptr);
        ASSERT_TRUE(bar.AttachToDlgItem(40, parent, 1));
        // Paints the strip and drains the queue before returning, since the tests read the tab
        // edges or capture the picture straight after this.
        UpdateWindow(bar.window);
        headless::PumpMessages();
    }

    FakeWindow owner;
    HWND parent = nullptr;
};

TEST_F(LibraryTabsTest, TabsAreTheirTitlePlus44LaidFromTheLeft) {
    owner.titles = {u"Shapes", u"Fonts", u"Projects"};
    CQZ_MivoControlMyLibraryTabs bar(&owner);
    Place(bar, 600);
    std::vector<int> expected;
    int x = 0;
    for (const std::u16string& title : owner.titles) {
        // Each edge includes all the tabs before it: titles 30 and 25 pixels wide would give edges
        // at 74 and 143.
        x += TitleWidth(title) + 44;
        expected.push_back(x);
    }
    EXPECT_EQ(bar.TabRightEdges(), expected);
}

TEST_F(LibraryTabsTest, PressesChooseTheTabUnderThemExceptOnTheMenuReserve) {
    owner.titles = {u"Shapes", u"Fonts", u"Projects"};
    owner.current = 1;
    CQZ_MivoControlMyLibraryTabs bar(&owner);
    // Narrow enough that the last tab reaches under the menu reserve.
    const int width = TitleWidth(u"Shapes") + TitleWidth(u"Fonts") + 88 + 60;
    Place(bar, width);
    const std::vector<int> edges = bar.TabRightEdges();
    ASSERT_EQ(edges.size(), 3u);
    // The 88 in the width is 44 for each of two tabs, so edges[1] is width - 60. The third tab
    // runs from there to width - 16 plus its title's width, which puts the press at width - 10
    // over a tab and in the reserve at once.
    ASSERT_GT(edges[2], width - 50);
    struct Case {
        const char* name;
        int x;
        // What Click returns, while `selected` is what reaches the owner. They part on the menu
        // reserve, where the press is taken but no tab is chosen.
        bool taken;
        std::vector<int> selected;
    };
    const Case cases[] = {
        {"first tab", 2, true, {0}},
        {"the current tab again", edges[1] - 1, true, {1}},
        {"a right edge starts the next tab", edges[1], true, {2}},
        {"menu reserve over a tab", width - 10, true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FakeWindow moves `current` with each selection, so it is put back to 1 for every case;
        // otherwise "the current tab again" would depend on the case before it.
        owner.current = 1;
        owner.selected.clear();
        EXPECT_EQ(bar.Click(c.x, 10), c.taken);
        EXPECT_EQ(owner.selected, c.selected);
    }
    // A real press on the first tab selects it through the window.
    owner.selected.clear();
    headless::Click(bar.window, 3, 8);
    headless::PumpMessages();
    EXPECT_EQ(owner.selected, std::vector<int>{0});
}

TEST_F(LibraryTabsTest, PressesRightOfTheLastTabAndWithoutPanesAreNotTaken) {
    owner.titles = {u"Templates"};
    CQZ_MivoControlMyCanvasTabs bar(&owner);
    Place(bar, 500);
    EXPECT_FALSE(bar.Click(bar.TabRightEdges().back() + 5, 10));
    owner.titles.clear();
    // Draws again after the titles were cleared, so that the edges read next are those of a strip
    // with no tabs.
    bar.DrawStrip();
    EXPECT_TRUE(bar.TabRightEdges().empty());
    EXPECT_FALSE(bar.Click(1, 10));
    EXPECT_TRUE(owner.selected.empty());
}

TEST_F(LibraryTabsTest, TheThreeStripsMatchTheirPictures) {
    struct Case {
        const char* name;
        std::vector<std::u16string> titles;
        int current;
        // Builds the case's own kind of strip on the shared owner, which lets one loop cover three
        // classes.
        std::function<std::unique_ptr<CQZ_MivoControlLibraryTabBar>(FakeWindow*)> make;
    };
    const Case cases[] = {
        {"library", {u"Shapes", u"Fonts", u"Projects"}, 0,
         [](FakeWindow* o) { return std::make_unique<CQZ_MivoControlMyLibraryTabs>(o); }},
        {"canvas", {u"Templates"}, 0,
         [](FakeWindow* o) { return std::make_unique<CQZ_MivoControlMyCanvasTabs>(o); }},
        {"patterns", {u"My Patterns", u"Load Image"}, 1,
         [](FakeWindow* o) { return std::make_unique<CQZ_MivoControlMyPatternsTabs>(o); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        owner.titles = c.titles;
        owner.current = c.current;
        auto bar = c.make(&owner);
        Place(*bar, 360, 24);
        cairo_surface_t* shot = headless::CaptureWindow(parent);
        ASSERT_NE(shot, nullptr);
        EXPECT_TRUE(testing_support::MatchesExpectedImage(
            shot, std::string("expected/library/tabs_") + c.name + ".png"));
        // The captured surface belongs to the test and is freed before the next case captures its
        // own.
        cairo_surface_destroy(shot);
        DestroyWindow(parent);
        // Place makes a new parent for the next case. Null here also keeps TearDown from
        // destroying the same window a second time after the last one.
        parent = nullptr;
    }
}

}  // namespace
