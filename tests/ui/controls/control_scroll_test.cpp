#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/winsys/headless/headless.h"
#include "ui/controls/control_scroll_view.h"

using namespace platform;

namespace {

class ScrollTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ScrollTestClass";
        RegisterClassExW(&wc);
    }
    void SetUp() override {
        frame = CreateWindowExW(0, u"ScrollTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400,
                                nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(frame); }

    // A bar bound to a window made for it, as dialogs bind their items.
    void Attach(CQZ_ControlScrollBar& bar, DWORD style, const RECT& r, int id) {
        CreateWindowExW(0, WC_SCROLLBARW, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, frame,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
        ASSERT_TRUE(bar.AttachToDlgItem(id, frame, 0));
    }

    HWND frame = nullptr;
};

struct Recorder {
    void OnPosition(long position) { positions.push_back(position); }
    std::vector<long> positions;
};

TEST_F(ScrollTest, DialogBarsTakeTheirOrientationFromTheFlags) {
    struct Case {
        std::uint32_t flags;
        bool vertical;
    };
    const Case cases[] = {{0, false},
                          {kScrollBarHorizontal, false},
                          {kScrollBarVertical, true},
                          {kScrollBarVertical | kScrollBarHorizontal, false},
                          {kScrollBarVertical | 0x4, true}};
    controls_test::FakeDialog dialog;
    std::uint32_t id = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        CQZ_ControlScrollBar bar;
        ASSERT_TRUE(bar.CreateWithTextId(dialog.dialog(), ++id, RECT{0, 0, 100, 100}, c.flags));
        EXPECT_EQ((GetWindowLongW(bar.window, GWL_STYLE) & SBS_VERT) != 0, c.vertical);
        EXPECT_EQ(GetParent(bar.window), dialog.window);
        EXPECT_EQ(GetDlgCtrlID(bar.window), static_cast<int>(id));
        EXPECT_EQ(GetWindowLongPtrW(bar.window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&bar));
        // The bar scrolls as one made any other way.
        bar.SetMaximum(10);
        EXPECT_TRUE(bar.HandleScroll(SB_LINEDOWN, bar.window));
        EXPECT_EQ(bar.GetPosition(), 1);
    }
}

TEST_F(ScrollTest, RequestsMoveTheBarWithinItsRange) {
    CQZ_ControlScrollBar bar;
    ASSERT_TRUE(bar.CreateVertical(frame, 4, RECT{10, 10, 27, 210}));
    EXPECT_EQ(GetWindowLongPtrW(bar.window, GWLP_USERDATA), reinterpret_cast<LONG_PTR>(&bar));
    Recorder recorder;
    bar.positionEvent.AddHandler(&recorder, &Recorder::OnPosition);
    bar.SetMaximum(1000);
    bar.lineStep = 5;
    struct Case {
        unsigned int request;
        int expected;
    };
    // The page is the bar's height (200) over the divisor (1).
    const Case cases[] = {{SB_LINEUP, 0},     {SB_LINEDOWN, 5}, {SB_PAGEDOWN, 205},
                          {SB_PAGEDOWN, 405}, {SB_PAGEUP, 205}, {SB_LINEUP, 200}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.request);
        EXPECT_TRUE(bar.HandleScroll(c.request, bar.window));
        EXPECT_EQ(bar.GetPosition(), c.expected);
    }
    // The line-up at 0 moved nothing and fired nothing.
    EXPECT_EQ(recorder.positions, (std::vector<long>{5, 205, 405, 205, 200}));
    EXPECT_FALSE(bar.HandleScroll(SB_LINEDOWN, frame));
    EXPECT_FALSE(bar.HandleScroll(SB_TOP, bar.window));
    bar.SetMaximum(300);
    EXPECT_TRUE(bar.HandleScroll(SB_PAGEDOWN, bar.window));
    EXPECT_EQ(bar.GetPosition(), 300);  // clamped
    bar.pageDivisor = 0;                // would divide by zero: the whole height
    EXPECT_TRUE(bar.HandleScroll(SB_PAGEUP, bar.window));
    EXPECT_EQ(bar.GetPosition(), 100);
}

TEST_F(ScrollTest, PositionsOutsideTheRangeAreRefusedOrClamped) {
    CQZ_ControlScrollBar2 bar;
    Attach(bar, SBS_HORZ, RECT{10, 10, 210, 27}, 5);
    bar.SetMaximum(50);
    EXPECT_TRUE(bar.SetPosition(20));
    EXPECT_FALSE(bar.SetPosition(51));
    EXPECT_FALSE(bar.SetPosition(-1));
    EXPECT_EQ(bar.GetPosition(), 20);
    EXPECT_EQ(bar.ScrollBy(100), 30);
    EXPECT_EQ(bar.ScrollBy(-100), -50);
    EXPECT_EQ(bar.ScrollBy(-1), 0);
    // Outside a drag the track position is the position: a thumb request moves nothing.
    SCROLLINFO info;
    info.fMask = SIF_POS;
    info.nPos = 35;
    SetScrollInfo(bar.window, SB_CTL, &info, true);
    EXPECT_TRUE(bar.HandleScroll(SB_THUMBPOSITION, bar.window));
    EXPECT_EQ(bar.GetPosition(), 35);
}

// Content of a fixed size that records what its host tells it.
class FakeContent : public CQZ_ControlScrollViewContent {
public:
    void GetContentSize(int& w, int& h) override {
        w = width;
        h = height;
    }
    void ScrollContentTo(int x, int y) override { scrolledTo.emplace_back(x, y); }
    void OnLayoutChanged(bool changed) override { layoutChanges += changed ? 1 : 0; }
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> scrolledTo;
    int layoutChanges = 0;
};

TEST_F(ScrollTest, TheRangeComesFromTheContentAndItsVisibleLines) {
    struct Case {
        const char* name;
        int lineHeight;
        bool pixelMode;
        int maxY;
    };
    // Content 1000 x 50 lines in a view of 300 x 210 pixels.
    const Case cases[] = {
        {"lines of 20: 10 whole, one cut off", 20, false, 41},
        {"pixel mode", 20, true, 0},
        {"pixels", 1, false, 0},
        {"no line height", 0, false, 0},
        {"lines of 21: exactly 10", 21, false, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeContent content;
        content.window = CreateWindowExW(0, u"ScrollTestClass", u"", WS_CHILD | WS_VISIBLE, 0, 0,
                                         300, 210, frame, nullptr, nullptr, nullptr);
        content.ownsWindow = true;
        content.width = 1000;
        content.height = 50;
        CQZ_ControlScrollView view;
        ASSERT_TRUE(content.SetHost(&view));
        EXPECT_EQ(view.content, &content);
        view.lineHeight = c.lineHeight;
        view.pixelMode = c.pixelMode;
        int maxX = -1, maxY = -1;
        view.GetScrollRange(maxX, maxY);
        EXPECT_EQ(maxX, 700);
        EXPECT_EQ(maxY, c.maxY);
    }
    CQZ_ControlScrollView empty;
    int maxX = -1, maxY = -1;
    empty.GetScrollRange(maxX, maxY);
    EXPECT_EQ(maxX, 0);
    EXPECT_EQ(maxY, 0);
}

TEST_F(ScrollTest, TheViewKeepsBarsAndContentInStep) {
    FakeContent content;
    content.window = CreateWindowExW(0, u"ScrollTestClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 300,
                                     200, frame, nullptr, nullptr, nullptr);
    content.ownsWindow = true;
    content.width = 800;
    content.height = 500;
    CQZ_ControlScrollBar horizontal, vertical;
    Attach(horizontal, SBS_HORZ, RECT{0, 200, 300, 217}, 7);
    Attach(vertical, SBS_VERT, RECT{300, 0, 317, 200}, 8);
    CQZ_ControlScrollView view;
    content.SetHost(&view);
    view.horizontalBar = &horizontal;
    view.verticalBar = &vertical;

    view.UpdateScrollBars(-40, 1000);  // clamped: 0 and 300
    EXPECT_EQ(horizontal.GetPosition(), 0);
    EXPECT_EQ(vertical.GetPosition(), 300);
    int minimum = 0, maximum = 0;
    GetScrollRange(horizontal.window, SB_CTL, &minimum, &maximum);
    EXPECT_EQ(maximum, 500);
    EXPECT_EQ(content.layoutChanges, 1);
    EXPECT_FALSE(view.updating);

    view.SetScrollPosition(120, 40);
    int x = 0, y = 0;
    content.GetScrollOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(120, 40));
    // The user moves a bar: the content scrolls there and its offset follows.
    vertical.ScrollBy(10);
    view.OnScrolled();
    ASSERT_FALSE(content.scrolledTo.empty());
    EXPECT_EQ(content.scrolledTo.back(), std::make_pair(120, 50));
    content.GetScrollOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(120, 50));

    // Hiding the view hides its parts.
    EXPECT_TRUE(view.Show(false));
    EXPECT_FALSE(IsWindowVisible(content.window));
    EXPECT_FALSE(IsWindowVisible(vertical.window));
    CQZ_ControlScrollViewContent alone;
    alone.GetScrollOffset(x, y);
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(0, 0));
}

}  // namespace
