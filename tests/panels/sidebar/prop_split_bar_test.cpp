// The properties split bar in a host window of the headless display: drags
// move it inside its limits and report the distance actually moved.
#include <gtest/gtest.h>

#include <vector>

#include "panels/sidebar/prop_split_bar.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_class.h"
#include "platform/winsys/winsys.h"
#include "support/plain_window.h"

namespace {

using namespace platform;

class RecordingBar : public CQZ_MivoControlPropertiesSplitBar {
public:
    RecordingBar() : CQZ_MivoControlPropertiesSplitBar(nullptr) {}
    void ReportMove(int distance) override { moves.push_back(distance); }
    std::vector<int> moves;
};

class PropSplitBarTest : public ::testing::Test {
protected:
    void SetUp() override {
        host = testing_support::CreatePlainWindow(u"PropSplitBarHost", 0, 0, 800, 400);
        ASSERT_NE(host, nullptr);
        ASSERT_TRUE(bar.CreateBar(RECT{500, 0, 508, 400}, host));
        bar.minimum = 200;
        bar.rightReserve = 200;
    }
    void TearDown() override {
        bar.DestroyWindow();
        if (host != nullptr) DestroyWindow(host);
    }
    int Left() {
        RECT r{};
        GetWindowRect(bar.window, &r);
        MapWindowPoints(nullptr, host, reinterpret_cast<POINT*>(&r), 2);
        return r.left;
    }
    // A press at x = 3 in the bar, then the pointer at `x` in the bar.
    void Drag(int x) {
        SendMessageW(bar.window, WM_LBUTTONDOWN, 0, MAKELPARAM(3, 10));
        SendMessageW(bar.window, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(x, 10));
        SendMessageW(bar.window, WM_LBUTTONUP, 0, MAKELPARAM(x, 10));
    }

    HWND host = nullptr;
    RecordingBar bar;
};

TEST_F(PropSplitBarTest, DraggingLeftWidensTheSideBarByTheDistanceMoved) {
    Drag(3 - 100);
    EXPECT_EQ(Left(), 400);
    EXPECT_EQ(bar.moves, (std::vector<int>{100}));
    Drag(3 + 40);
    EXPECT_EQ(Left(), 440);
    EXPECT_EQ(bar.moves, (std::vector<int>{100, -40}));
}

TEST_F(PropSplitBarTest, LimitsStopTheBarAndOnlyTheRealMoveIsReported) {
    Drag(3 - 1000);
    EXPECT_EQ(Left(), 200);
    EXPECT_EQ(bar.moves, (std::vector<int>{300}));
    // The right edge stops the reserve short of the parent's right edge.
    Drag(3 + 1000);
    EXPECT_EQ(Left(), 800 - 200 - 8);
    EXPECT_EQ(bar.moves, (std::vector<int>{300, -392}));
    // Against a limit nothing moves and nothing is reported.
    Drag(3 + 50);
    EXPECT_EQ(bar.moves.size(), 2u);
}

}  // namespace
