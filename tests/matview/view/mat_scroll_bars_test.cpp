// The mat's scroll bars on the headless display: the page makes the thumb,
// and the positions stay within the view's scroll range.
#include <gtest/gtest.h>

#include <cstdint>

#include "matview/view/mat_scroll_bars.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

class MatScrollBarsTest : public ::testing::Test {
protected:
    void SetUp() override {
        frame = CreateWindowExW(0, u"STATIC", u"", WS_POPUP | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                                nullptr, nullptr, nullptr);
        bar = CreateWindowExW(0, WC_SCROLLBARW, u"", WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 380, 600,
                              17, frame, nullptr, nullptr, nullptr);
        ASSERT_NE(bar, nullptr);
        // As the main window's template leaves it.
        SetScrollRange(bar, SB_CTL, 0, 100, 1);
    }
    void TearDown() override { DestroyWindow(frame); }

    SCROLLINFO Info() const {
        SCROLLINFO info;
        info.fMask = SIF_ALL;
        GetScrollInfo(bar, SB_CTL, &info);
        return info;
    }

    HWND frame = nullptr, bar = nullptr;
};

TEST_F(MatScrollBarsTest, ThePageIsTheShownPartAndThePositionsEndAtTheRange) {
    struct Case {
        const char* name;
        std::int32_t range, page;
        std::int32_t moveTo, expected;  // a position asked for, the one taken
        std::int32_t limit;
    };
    const Case cases[] = {
        {"content twice the view", 500, 500, 200, 200, 500},
        {"past the end", 500, 500, 800, 500, 500},
        {"before the start", 500, 500, -30, 0, 500},
        {"content that fits", 0, 500, 40, 0, 0},
        {"a view of no size", 300, 0, 250, 250, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetMatScrollBar(bar, c.range, c.page);
        const SCROLLINFO info = Info();
        EXPECT_EQ(info.nMin, 0);
        EXPECT_EQ(static_cast<std::int32_t>(info.nPage), c.page);
        // The thumb's share of the bar is the page's share of the content.
        EXPECT_EQ(info.nMax - info.nMin + 1, c.range + (c.page > 0 ? c.page : 1));
        EXPECT_EQ(MatScrollBarLimit(bar), c.limit);
        EXPECT_EQ(MoveMatScrollBar(bar, c.moveTo), c.expected);
        EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected);
    }
}

TEST_F(MatScrollBarsTest, AShorterRangePullsThePositionBackAndNoBarKeepsOnlyTheStart) {
    SetMatScrollBar(bar, 900, 300);
    ASSERT_EQ(MoveMatScrollBar(bar, 800), 800);
    // A zoom out: less to scroll.
    SetMatScrollBar(bar, 200, 300);
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 200);
    EXPECT_EQ(MoveMatScrollBar(nullptr, 1234), 1234);
    EXPECT_EQ(MoveMatScrollBar(nullptr, -5), 0);
    EXPECT_EQ(MatScrollBarLimit(nullptr), 0);
}

}  // namespace
