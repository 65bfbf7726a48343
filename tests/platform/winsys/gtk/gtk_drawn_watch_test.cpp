// A message posted for when a window is shown whole (PostMessageWhenDrawn)
// arrives only once the X screen shows everything the window and its many
// children painted: not while the window is hidden, not between the paints
// of its children, not before the display's frame has drawn the last of
// them; and once.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

constexpr UINT kDrawnMessage = WM_APP + 7;
constexpr int kColumns = 8, kRows = 6, kCell = 40;

struct Arrivals {
    int count = 0;
    bool screenWhole = false;  // as the first arrived
};
Arrivals arrivals;

// Each window fills its client area with a colour of its own.
LRESULT PaintProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        const int id = static_cast<int>(GetWindowLongPtrW(hwnd, GWLP_ID));
        HBRUSH brush = CreateSolidBrush(RGB(30 + 4 * id, 220 - 3 * id, 60 + (id * 37) % 190));
        FillRect(dc, &client, brush);
        DeleteObject(brush);
        EndPaint(hwnd, &ps);
        return 0;
    }
    if (message == kDrawnMessage) {
        if (arrivals.count++ == 0) arrivals.screenWhole = ScreenShowsWindow(hwnd);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

class GtkDrawnWatchTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        started_ = x_input::StartDisplay();
        if (!started_) return;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PaintProc;
        wc.lpszClassName = u"GtkDrawnWatchTest";
        RegisterClassExW(&wc);
    }

    void SetUp() override {
        if (!started_) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
        arrivals = Arrivals{};
        // Made hidden, with a grid of children that each paint apart.
        window_ = CreateWindowExW(0, u"GtkDrawnWatchTest", u"Drawn watch", WS_OVERLAPPEDWINDOW, 40,
                                  40, kColumns * kCell + 40, kRows * kCell + 60, nullptr, nullptr,
                                  nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        int id = 1;
        for (int row = 0; row < kRows; ++row)
            for (int column = 0; column < kColumns; ++column, ++id)
                CreateWindowExW(0, u"GtkDrawnWatchTest", u"", WS_CHILD | WS_VISIBLE, column * kCell,
                                row * kCell, kCell, kCell, window_,
                                reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr,
                                nullptr);
    }

    void TearDown() override {
        if (window_ != nullptr) DestroyWindow(window_);
        headless::PumpMessages();
    }

    static inline bool started_ = false;
    HWND window_ = nullptr;
};

TEST_F(GtkDrawnWatchTest, TheMessageArrivesOnceTheScreenShowsTheWindowWhole) {
    ASSERT_TRUE(PostMessageWhenDrawn(window_, kDrawnMessage, 0, 0));
    // Hidden, it is not drawn on the screen.
    headless::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(arrivals.count, 0);

    ShowWindow(window_, SW_SHOW);
    ASSERT_TRUE(headless::PumpUntil([] { return arrivals.count > 0; }, 5000));
    EXPECT_TRUE(arrivals.screenWhole) << "the message came before the screen showed every paint";
    // Later frames post nothing more.
    InvalidateRect(window_, nullptr, true);
    headless::PumpUntil([] { return false; }, 200);
    EXPECT_EQ(arrivals.count, 1);
}

TEST_F(GtkDrawnWatchTest, AChildWindowIsRefused) {
    HWND child = GetWindow(window_, GW_CHILD);
    ASSERT_NE(child, nullptr);
    EXPECT_FALSE(PostMessageWhenDrawn(child, kDrawnMessage, 0, 0));
}

}  // namespace
