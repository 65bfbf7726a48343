/*
 * Checks the lookup of a window's monitor work area and the enabling of child windows, using real
 * windows on the headless window system. The monitor layout is shared state: one test replaces it
 * and must put the default back for the others.
 */
#include "foundation/system/window_services.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"

namespace {

using namespace platform;

HWND MakeWindow(HWND parent, DWORD style, RECT rect) {
    // The static initializer registers the class on the first call only, since registering the
    // same name twice fails.
    static const ATOM registered = [] {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"WindowServicesTest";
        return RegisterClassExW(&wc);
    }();
    EXPECT_NE(registered, 0);
    return CreateWindowExW(0, u"WindowServicesTest", u"", style, rect.left, rect.top,
                           RectWidth(rect), RectHeight(rect), parent, nullptr, nullptr, nullptr);
}

// A vector lets gtest compare all four sides at once and print them on failure.
std::vector<int> Sides(const SCREEN_RECT& rect) {
    return {rect.left, rect.top, rect.right, rect.bottom};
}

TEST(MonitorWorkArea, ComesFromTheMonitorHoldingMostOfTheWindow) {
    headless::SetMonitors({{RECT{0, 0, 1920, 1080}, RECT{0, 0, 1920, 1040}},
                           {RECT{1920, 0, 3200, 1024}, RECT{1920, 30, 3200, 1024}}});
    struct Case {
        const char* name;
        RECT place;
        std::vector<int> workArea;
    };
    // The second window spans x 1500 to 2200: 420 pixels lie left of 1920 and 280 right of it, so
    // the primary monitor wins. A window that touches no monitor also gets the primary one.
    const Case cases[] = {
        {"on the second monitor", RECT{2000, 100, 2600, 500}, {1920, 30, 3200, 1024}},
        {"mostly on the primary", RECT{1500, 100, 2200, 500}, {0, 0, 1920, 1040}},
        {"off every monitor", RECT{-900, -900, -500, -600}, {0, 0, 1920, 1040}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HWND window = MakeWindow(nullptr, WS_POPUP, c.place);
        ASSERT_NE(window, nullptr);
        SCREEN_RECT rect;
        EXPECT_TRUE(GetMonitorWorkArea(rect, window));
        EXPECT_EQ(Sides(rect), c.workArea);
        DestroyWindow(window);
    }
    // An empty list brings back the default monitor, which the next test relies on.
    headless::SetMonitors({});
}

TEST(MonitorWorkArea, WithoutAWindowIsThePrimaryMonitors) {
    SCREEN_RECT rect;
    EXPECT_TRUE(GetMonitorWorkArea(rect, nullptr));
    EXPECT_EQ(Sides(rect), (std::vector<int>{0, 0, 1920, 1040}));
}

TEST(WindowServices, EnablesAndDisablesChildren) {
    HWND parent = MakeWindow(nullptr, WS_POPUP, RECT{0, 0, 100, 100});
    HWND child = MakeWindow(parent, WS_CHILD | WS_VISIBLE, RECT{0, 0, 10, 10});
    ASSERT_NE(child, nullptr);
    EXPECT_TRUE(EnableChildWindowProc(child, false));
    EXPECT_FALSE(IsWindowEnabled(child));
    EXPECT_TRUE(IsWindowEnabled(parent));
    EXPECT_TRUE(EnableChildWindowProc(child, true));
    EXPECT_TRUE(IsWindowEnabled(child));
    // Destroying the parent destroys the child with it.
    DestroyWindow(parent);
}

}  // namespace
