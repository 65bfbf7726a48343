// The page bar and the project bar in a host window of the headless display,
// over documents of their own: the insertion gaps between tabs, the click,
// close-zone, drag and double-click rules with the requests they make, and
// pictures of both bars.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/document/data_list.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "panels/bars/page_bar.h"
#include "panels/bars/project_bar.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "support/image_compare.h"
#include "support/plain_window.h"
#include "tests/panels/sidebar/section_pictures.h"

namespace {

using namespace platform;

TEST(TabInsertPositionTest, HalvesOfEachTabAndBeyondTheLast) {
    // Right edges only: the tabs span 0 to 100, 100 to 180 and 180 to 300, so their middles are
    // 50, 140 and 240.
    const std::vector<int> edges = {100, 180, 300};
    struct CASE {
        int x;
        int index;
        int lineX;
        bool onTab;
    };
    // The middle pixel still counts as the left half: (0 + 100) / 2 = 50 gives gap 0, and 51 gives
    // gap 1. A right edge belongs to the next tab, so 100 is on the second one and 300 is on none.
    // The line stands at the gap's left neighbour's right edge, or at 0 for gap 0.
    const CASE cases[] = {
        {0, 0, 0, true},      {50, 0, 0, true},       // left half of the first tab
        {51, 1, 100, true},   {99, 1, 100, true},     // its right half
        {100, 1, 100, true},  {140, 1, 100, true},    // left half of the second
        {141, 2, 180, true},  {299, 3, 300, true},    // right halves
        {300, 3, 300, false}, {5000, 3, 300, false},  // beyond every tab
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.x);
        // Neither value is expected by a case, so an output left unwritten fails the test.
        int index = -1, lineX = -1;
        EXPECT_EQ(FindTabInsertPosition(edges, c.x, index, lineX), c.onTab);
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(lineX, c.lineX);
    }
    int index = -1, lineX = -1;
    // With no tabs both outputs are still written: the only gap is 0, at the left end.
    EXPECT_FALSE(FindTabInsertPosition({}, 10, index, lineX));
    EXPECT_EQ(index, 0);
    EXPECT_EQ(lineX, 0);
}

// A name's c_str() may be null, and building a string from a null pointer is undefined, so such a
// name becomes an empty string.
std::u16string Name(const PAGE_DATA& page) {
    return page.name.c_str() != nullptr ? page.name.c_str() : u"";
}

// The bar over the fixture's document; requests are recorded, and moves go
// to the document as the main window's MovePage takes them.
class RecordingPageBar : public CQZ_MivoControlPageBar {
public:
    explicit RecordingPageBar(PROJECT_DOCUMENT* d) : CQZ_MivoControlPageBar(nullptr), document(d) {}
    PROJECT_DOCUMENT* Document() override { return document; }
    // The call is recorded before the range check, so a bad index would show up in the list
    // without touching the document. Changing the current page matters because the delete and edit
    // requests carry no index.
    void RequestSelectPage(int index) override {
        calls.push_back("select " + std::to_string(index));
        if (index >= 0 && index < static_cast<int>(document->pages.size()))
            document->currentPage = document->pages[static_cast<std::size_t>(index)].get();
    }
    // Delete, edit and add are recorded without being carried out, so the page count and the tab
    // edges hold from one click to the next.
    void RequestDeleteCurrentPage() override { calls.push_back("delete"); }
    void RequestEditCurrentPage() override { calls.push_back("edit"); }
    void RequestAddPage() override { calls.push_back("add"); }
    // The target is a gap counted while the page is still in its old place. With three pages,
    // "move 0 3" puts the first one last, and both "move 1 1" and "move 1 2" leave the second
    // where it is.
    void RequestMovePage(int from, int to) override {
        calls.push_back("move " + std::to_string(from) + " " + std::to_string(to));
        document->MovePage(from, to);
    }
    PROJECT_DOCUMENT* document;
    std::vector<std::string> calls;
};

// Every request is only recorded here, selecting included, so the list and its current document
// stay as the fixture set them.
class RecordingProjectBar : public CQZ_MivoControlProjectBar {
public:
    explicit RecordingProjectBar(CQZ_MivoDataList* l) : CQZ_MivoControlProjectBar(nullptr), list(l) {}
    CQZ_MivoDataList* Documents() override { return list; }
    void RequestSelectDocument(int index) override {
        calls.push_back("select " + std::to_string(index));
    }
    void RequestCloseCurrentProject() override { calls.push_back("close"); }
    void RequestNewProject() override { calls.push_back("new"); }
    CQZ_MivoDataList* list;
    std::vector<std::string> calls;
};

class TabBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = testing_support::CreatePlainWindow(u"TabBarsHost", 0, 0, 700, 60);
        ASSERT_NE(host, nullptr);
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        for (int i = 0; i < 3; ++i)
            document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages[0].get();
        document->name.Assign(std::u16string_view(u"Cards"));
        // The raw pointer is taken before the document is moved into the list. Moving a unique_ptr
        // leaves the object at its address, so the pointer stays valid until the list is
        // destroyed.
        pages = document.get();
        auto second = std::make_unique<PROJECT_DOCUMENT>();
        second->name.Assign(std::u16string_view(u"Labels for the shelf"));
        DestroyDataLists();
        list = CQZ_MivoDataList::Create();
        ASSERT_NE(list, nullptr);
        list->documents.push_back(std::move(document));
        list->documents.push_back(std::move(second));
        list->currentDocument = pages;
        pageBar = std::make_unique<RecordingPageBar>(pages);
        ASSERT_TRUE(pageBar->CreateIn(host, 1106, RECT{0, 40, 700, 60}));
        projectBar = std::make_unique<RecordingProjectBar>(list);
        ASSERT_TRUE(projectBar->CreateIn(host, 2244, RECT{0, 0, 700, 22}));
        // Tests read the tab edges as soon as set-up ends, so both bars are brought up to date and
        // painted first.
        pageBar->OnUpdate();
        projectBar->Redraw();
        Pump();
    }
    // Runs even when an assertion in SetUp failed, hence the check for a null host. The bars go
    // first, since they hold plain pointers to the document and the list that DestroyDataLists
    // ends.
    void TearDown() override {
        pageBar.reset();
        projectBar.reset();
        if (host != nullptr) DestroyWindow(host);
        DestroyDataLists();
    }
    void Pump() {
        // RDW_UPDATENOW paints the host and its children before the call returns; messages still
        // queued are handled after it.
        RedrawWindow(host, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
        headless::PumpMessages();
    }
    static void Send(HWND window, UINT message, int x, int y) {
        // As in real mouse messages, the button flag is set while the button is held, moves
        // included, and is gone on release. Without it a move would not look like part of a drag.
        const WPARAM buttons = message == WM_LBUTTONUP ? WPARAM(0) : WPARAM(MK_LBUTTON);
        SendMessageW(window, message, buttons, MAKELPARAM(x, y));
    }
    void Click(HWND window, int x) {
        Send(window, WM_LBUTTONDOWN, x, 5);
        Send(window, WM_LBUTTONUP, x, 5);
    }
    // The move to the halfway point comes before the one to the end, so the bar sees the pointer
    // travel: from 50 to 200 it passes 125.
    void Drag(int fromX, int toX) {
        HWND bar = pageBar->window;
        Send(bar, WM_LBUTTONDOWN, fromX, 5);
        Send(bar, WM_MOUSEMOVE, (fromX + toX) / 2, 5);
        Send(bar, WM_MOUSEMOVE, toX, 5);
        Send(bar, WM_LBUTTONUP, toX, 5);
    }
    int Edge(int i) { return pageBar->tabRightEdges[static_cast<std::size_t>(i)]; }
    int Left(int i) { return i == 0 ? 0 : Edge(i - 1); }
    // Rounds down. With edges 100 and 180, Middle(1) is 140, which still falls in the tab's left
    // half.
    int Middle(int i) { return (Left(i) + Edge(i)) / 2; }
    // Read from the document and not from the bar, so it shows what a move request really did to
    // the pages.
    std::vector<std::u16string> Order() {
        std::vector<std::u16string> names;
        for (const auto& page : pages->pages) names.push_back(Name(*page));
        return names;
    }

    HWND host = nullptr;
    CQZ_MivoDataList* list = nullptr;
    // Not owned: this is the first document in the list.
    PROJECT_DOCUMENT* pages = nullptr;
    std::unique_ptr<RecordingPageBar> pageBar;
    std::unique_ptr<RecordingProjectBar> projectBar;
};

TEST_F(TabBarsTest, PageTabsAreMeasuredFromTheirNames) {
    ASSERT_EQ(pageBar->tabRightEdges.size(), 3u);
    // Name width plus 44 each; the names are equally long.
    EXPECT_GT(Edge(0), 44);
    // Equal names make equal tabs, so the edges are multiples of the first: if it were 84, the
    // others would be 168 and 252.
    EXPECT_EQ(Edge(1) - Edge(0), Edge(0));
    EXPECT_EQ(Edge(2) - Edge(1), Edge(0));
    EXPECT_GT(pageBar->addTabWidth, 28);
}

TEST_F(TabBarsTest, PageBarClicksSelectDeleteAddOrNothing) {
    struct CASE {
        const char* what;
        int x;
        std::vector<std::string> calls;
    };
    const int last = 2;
    // A press in the close zone must select before it deletes, because the delete request acts on
    // the current page. The zone's left end lies between 18 and 5 pixels from the tab's right
    // edge.
    const CASE cases[] = {
        {"tab body", 8, {"select 0"}},
        {"close zone", Edge(1) - 5, {"select 1", "delete"}},
        {"just before the close zone", Edge(1) - 18, {"select 1"}},
        {"add tab", Edge(last) + 5, {"add"}},
        {"right of the add tab", Edge(last) + pageBar->addTabWidth + 5, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        pageBar->calls.clear();
        Click(pageBar->window, c.x);
        EXPECT_EQ(pageBar->calls, c.calls);
    }
}

// The pointer goes from (10, 5) to (11, 6), one pixel on each axis. That is too little to start a
// drag, so the selection is the only request.
TEST_F(TabBarsTest, APressThatMovesOnePixelNeverMovesAPage) {
    HWND bar = pageBar->window;
    Send(bar, WM_LBUTTONDOWN, 10, 5);
    Send(bar, WM_MOUSEMOVE, 11, 6);
    Send(bar, WM_LBUTTONUP, 11, 6);
    EXPECT_EQ(pageBar->calls, (std::vector<std::string>{"select 0"}));
    EXPECT_FALSE(pageBar->dragging);
    EXPECT_EQ(pageBar->pressed, 0);
}

TEST_F(TabBarsTest, DragsMovePagesByTheGapTheyEndIn) {
    const std::vector<std::u16string> before = Order();
    // Dropped anywhere from the middle of the tab before to the middle of
    // the tab after: the order stays.
    for (int x : {Middle(0) + 1, Left(1) + 3, Middle(1) + 2, Edge(1) - 20, Middle(2) - 1}) {
        SCOPED_TRACE(x);
        pageBar->calls.clear();
        // The first two drops end in gap 1 and the others in gap 2, the gaps on either side of the
        // dragged tab. Middle(1) + 2 also shows that two pixels of travel are enough for a drag.
        Drag(Middle(1), x);
        ASSERT_FALSE(pageBar->calls.empty());
        EXPECT_TRUE(pageBar->calls.back() == "move 1 1" || pageBar->calls.back() == "move 1 2")
            << pageBar->calls.back();
        EXPECT_EQ(Order(), before);
    }
    // Beyond the last tab: to the end.
    pageBar->calls.clear();
    // The gap after the last tab equals the page count, 3, although the page ends up at index 2.
    Drag(Middle(0), Edge(2) + 30);
    EXPECT_EQ(pageBar->calls.back(), "move 0 3");
    EXPECT_EQ(Order(), (std::vector<std::u16string>{before[1], before[2], before[0]}));
    // The third before the first.
    pageBar->Redraw();
    Pump();
    // The page now third is the one that was first, so moving it to gap 0 restores the starting
    // order.
    Drag(Middle(2), Left(0) + 2);
    EXPECT_EQ(pageBar->calls.back(), "move 2 0");
    EXPECT_EQ(Order(), (std::vector<std::u16string>{before[0], before[1], before[2]}));
}

TEST_F(TabBarsTest, DoubleClickOnATabOpensItsProperties) {
    // Sent alone, without the press and release that precede it in real use, so both requests come
    // from the double click itself.
    SendMessageW(pageBar->window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Middle(2), 5));
    EXPECT_EQ(pageBar->calls, (std::vector<std::string>{"select 2", "edit"}));
    pageBar->calls.clear();
    // This point is on the add tab, which a double click must leave alone: no page is added and no
    // properties open.
    SendMessageW(pageBar->window, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(Edge(2) + 3, 5));
    EXPECT_TRUE(pageBar->calls.empty());
}

TEST_F(TabBarsTest, ProjectBarClicksSelectCloseOrOpenTheNewProjectDialog) {
    const std::vector<int>& edges = projectBar->tabRightEdges;
    ASSERT_EQ(edges.size(), 2u);
    struct CASE {
        const char* what;
        int x;
        std::vector<std::string> calls;
    };
    // Closing takes no index either, so the tab is selected first. The dead zone case, 680, lies
    // in the last 50 pixels of the 700 wide bar.
    const CASE cases[] = {
        {"second tab", edges[0] + 5, {"select 1"}},
        {"close zone", edges[0] - 4, {"select 0", "close"}},
        {"new project", edges[1] + 10, {"new"}},
        {"right of the new project tab", edges[1] + projectBar->addTabWidth + 2, {}},
        {"dead zone", 700 - 20, {}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        projectBar->calls.clear();
        Click(projectBar->window, c.x);
        EXPECT_EQ(projectBar->calls, c.calls);
    }
}

TEST_F(TabBarsTest, TheDeadZoneCoversTabsThatReachIntoIt) {
    // A bar narrower than its tabs: the last 50 pixels still do nothing.
    MoveWindow(projectBar->window, 0, 0, 140, 22, true);
    projectBar->Redraw();
    // Unless the tabs reach past the bar's right end, a click at 120 might miss them and prove
    // nothing. At this width the dead zone starts at 140 - 50 = 90, so 120 is inside it and 80 is
    // not.
    ASSERT_GT(projectBar->tabRightEdges.back(), 140);
    Click(projectBar->window, 120);
    EXPECT_TRUE(projectBar->calls.empty());
    Click(projectBar->window, 80);
    EXPECT_FALSE(projectBar->calls.empty());
}

// Neighbouring pixels of the picture's rows that differ, from an even
// column to the next and from an odd one: a picture drawn at one pixel a
// point and stretched to two only changes between pairs of pixels.
struct COLUMN_STEPS {
    int even = 0, odd = 0;
};
// The bottom row is exclusive. Six pixels A A B B C C, a stretched row, give even 0 and odd 2, as
// the pairs starting at columns 0, 2 and 4 are equal.
COLUMN_STEPS ColumnSteps(cairo_surface_t* picture, int top, int bottom) {
    COLUMN_STEPS steps;
    const int width = cairo_image_surface_get_width(picture);
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x + 1 < width; ++x)
            if (testing_support::PixelAt(picture, x, y) != testing_support::PixelAt(picture, x + 1, y))
                ++(x % 2 == 0 ? steps.even : steps.odd);
    return steps;
}

// On a window shown at two display pixels a point both bars remake their
// bitmaps at that density: the tabs' names show detail between the two
// pixels of a point. Back at one, the bars look as they did.
TEST_F(TabBarsTest, AtADisplayScaleTheBarsDrawAtItsPixels) {
    cairo_surface_t* before = headless::CaptureWindow(host);
    ASSERT_NE(before, nullptr);
    headless::SetWindowScale(host, 2);
    Pump();
    EXPECT_EQ(projectBar->mainBitmap.scale, 2);
    EXPECT_EQ(pageBar->mainBitmap.scale, 2);
    cairo_surface_t* scaled = headless::CaptureWindow(host);
    ASSERT_NE(scaled, nullptr);
    // Rows double with the scale: the project bar's 0 to 22 becomes 0 to 44, and the page bar's 40
    // to 60 becomes 80 to 120.
    for (const auto& [top, bottom] : {std::pair{0, 44}, std::pair{80, 120}}) {
        SCOPED_TRACE(top);
        const COLUMN_STEPS steps = ColumnSteps(scaled, top, bottom);
        // The smaller count decides: a stretched picture would have no even steps at all, however
        // many odd ones it had.
        EXPECT_GT(std::min(steps.even, steps.odd), 50)
            << steps.even << " steps from even columns, " << steps.odd << " from odd ones";
    }
    headless::SetWindowScale(host, 1);
    Pump();
    EXPECT_EQ(projectBar->mainBitmap.scale, 1);
    cairo_surface_t* after = headless::CaptureWindow(host);
    ASSERT_NE(after, nullptr);
    // The bars' own rows (the host paints nothing between them).
    int differing = 0;
    for (const auto& [top, bottom] : {std::pair{0, 22}, std::pair{40, 60}})
        differing += testing_support::CountDifferingPixels(
            after, before, {0, top, cairo_image_surface_get_width(before), bottom - top});
    EXPECT_EQ(differing, 0);
    cairo_surface_destroy(before);
    cairo_surface_destroy(scaled);
    cairo_surface_destroy(after);
}

TEST_F(TabBarsTest, Pictures) {
    // Set directly on the document, without a request through the bar, so the bars have to be
    // redrawn before the picture is taken.
    pages->currentPage = pages->pages[1].get();
    pageBar->Redraw();
    projectBar->Redraw();
    section_pictures::ExpectPictures(host, "tab_bars");
}

}  // namespace
