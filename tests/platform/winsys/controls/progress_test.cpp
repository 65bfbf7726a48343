/*
 * Drives progress bar controls purely through window messages and checks both the answers and the
 * drawn pixels. The fixture puts bars on a host window, and each test sends PBM_ messages and then
 * reads the state back or captures the host as a cairo surface. Captured pictures use host
 * coordinates, so a bar's own offset must be added when a pixel is looked up, and the test that
 * captures a surface destroys it.
 */
#include <gtest/gtest.h>

#include "control_host.h"
#include "platform/winsys/controls/progress_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/image_compare.h"

using namespace platform;
using namespace controls_test;

namespace {

class ProgressTest : public ::testing::Test {
protected:
    // The default rectangle gives a bar 200 pixels wide at (10, 10), so one percent is about two
    // pixels; the pixel tests below count on this placement.
    HWND Make(DWORD style = 0, RECT rect = RECT{10, 10, 210, 30}) {
        return host.Add(u"msctls_progress32", style, rect);
    }
    static int Pos(HWND bar) { return static_cast<int>(SendMessageW(bar, PBM_GETPOS, 0, 0)); }
    ControlHost host;
};

TEST_F(ProgressTest, PositionMessagesAnswerThePreviousPosition) {
    HWND bar = Make();
    struct Case {
        const char* name;
        UINT message;
        WPARAM wParam;
        LRESULT answer;
        int after;
    };
    // The rows run in order on one bar, so each answer is the position the row before left behind.
    // The delta row goes from 100 to 70, and the last step would reach 110 and so wraps to 10
    // instead of clamping.
    const Case cases[] = {
        {"set", PBM_SETPOS, 40, 0, 40},
        {"set beyond the end clamps", PBM_SETPOS, 400, 40, 100},
        {"delta", PBM_DELTAPOS, static_cast<WPARAM>(-30), 100, 70},
        {"step by the default 10", PBM_STEPIT, 0, 70, 80},
        {"step", PBM_STEPIT, 0, 80, 90},
        {"step", PBM_STEPIT, 0, 90, 100},
        {"a step past the end starts over", PBM_STEPIT, 0, 100, 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SendMessageW(bar, c.message, c.wParam, 0), c.answer);
        EXPECT_EQ(Pos(bar), c.after);
    }
    EXPECT_EQ(SendMessageW(bar, PBM_SETSTEP, 25, 0), 10);
    EXPECT_EQ(SendMessageW(bar, PBM_GETSTEP, 0, 0), 25);
}

TEST_F(ProgressTest, RangesOldAndWide) {
    HWND bar = Make();
    SendMessageW(bar, PBM_SETPOS, 50, 0);
    // The old message packs both limits into 16-bit halves and answers the previous pair.
    // Shrinking the range to 0..20 also pulls the position from 50 down to 20.
    EXPECT_EQ(SendMessageW(bar, PBM_SETRANGE, 0, MAKELPARAM(0, 20)), MAKELRESULT(0, 100));
    EXPECT_EQ(Pos(bar), 20);
    SendMessageW(bar, PBM_SETRANGE32, static_cast<WPARAM>(-1000), 100000);
    PBRANGE range;
    // A true wParam asks for the low limit as the answer and false for the high one; the structure
    // is filled only when a pointer is passed.
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, true, reinterpret_cast<LPARAM>(&range)), -1000);
    EXPECT_EQ(range.iLow, -1000);
    EXPECT_EQ(range.iHigh, 100000);
    EXPECT_EQ(SendMessageW(bar, PBM_GETRANGE, false, 0), 100000);
    SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(-5000), 0);
    EXPECT_EQ(Pos(bar), -1000);
}

TEST_F(ProgressTest, FillGrowsWithThePosition) {
    HWND bar = Make(PBS_SMOOTH);
    const COLORREF fill = GetSysColor(COLOR_HIGHLIGHT);
    // COLORREF keeps red in the lowest byte while the picture keeps it in the third, so the
    // channels are swapped before comparing.
    const std::uint32_t expected =
        (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
    const auto filledAt = [&](int x) {
        cairo_surface_t* picture = host.Capture();
        const bool filled = PixelOf(picture, 10 + x, 20) == expected;
        cairo_surface_destroy(picture);
        return filled;
    };
    struct Case {
        int pos, x;
        bool filled;
    };
    // Half of 200 pixels ends near x 100, so 90 and 110 sit on either side of the edge with room
    // for a border.
    const Case cases[] = {{0, 5, false}, {50, 90, true}, {50, 110, false}, {100, 195, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.pos << "% at " << c.x);
        SendMessageW(bar, PBM_SETPOS, static_cast<WPARAM>(c.pos), 0);
        EXPECT_EQ(filledAt(c.x), c.filled);
    }
}

TEST_F(ProgressTest, MarqueeMovesWhileOn) {
    HWND bar = Make(PBS_MARQUEE);
    const auto picture = [&] {
        cairo_surface_t* surface = host.Capture();
        std::vector<std::uint32_t> row;
        for (int x = 10; x < 210; ++x) row.push_back(PixelOf(surface, x, 20));
        cairo_surface_destroy(surface);
        return row;
    };
    EXPECT_EQ(SendMessageW(bar, PBM_SETMARQUEE, true, 20), 1);
    const auto first = picture();
    EXPECT_TRUE(headless::PumpUntil([&] { return picture() != first; }, 2000));
    SendMessageW(bar, PBM_SETMARQUEE, false, 0);
    // Handles repaints still queued from the running marquee; otherwise one of them could change
    // the picture after the still one is taken.
    headless::PumpMessages();
    const auto stopped = picture();
    EXPECT_FALSE(headless::PumpUntil([&] { return picture() != stopped; }, 200));
}

TEST_F(ProgressTest, LooksRight) {
    HWND blocks = Make(0, RECT{10, 10, 210, 28});
    SendMessageW(blocks, PBM_SETPOS, 45, 0);
    HWND smooth = Make(PBS_SMOOTH, RECT{10, 40, 210, 58});
    SendMessageW(smooth, PBM_SETPOS, 70, 0);
    SendMessageW(smooth, PBM_SETBARCOLOR, 0, RGB(0, 160, 60));
    HWND vertical = Make(PBS_VERTICAL | PBS_SMOOTH, RECT{230, 10, 248, 110});
    SendMessageW(vertical, PBM_SETPOS, 60, 0);
    SendMessageW(vertical, PBM_SETBKCOLOR, 0, RGB(255, 255, 255));
    cairo_surface_t* picture = host.Capture();
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "expected/controls/progress.png"));
    cairo_surface_destroy(picture);
}

}  // namespace
