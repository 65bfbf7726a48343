// A window's menu bar on X worked with the real pointer: an item of a
// cascaded sub-menu is highlighted and chosen by the mouse, and a click
// outside the menus closes them. The menu's modal loop holds the thread, so
// a timer running inside it moves and presses the pointer step by step.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

enum : UINT { kGrid = 1, kInches = 10, kCentimetres = 11 };

// Item heights and the padding above the first item, as the pop-ups lay out
// plain text items.
constexpr int kItemHeight = 20;
constexpr int kPadding = 2;

UINT chosen = 0;

LRESULT BarWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND) {
        chosen = LOWORD(wParam);
        return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The menu pop-ups shown now, the innermost first.
std::vector<HWND> ShownPopups() {
    std::vector<HWND> popups;
    for (HWND w = GetWindow(GetDesktopWindow(), GW_CHILD); w != nullptr;
         w = GetWindow(w, GW_HWNDNEXT)) {
        char16_t name[16] = {};
        if (IsWindowVisible(w) && GetClassNameW(w, name, 16) > 0 &&
            std::u16string_view(name) == u"#32768")
            popups.push_back(w);
    }
    return popups;
}

// The screen point in the middle of a pop-up's item `index`.
POINT ItemPoint(HWND popup, int index) {
    POINT p{30, kPadding + kItemHeight * index + kItemHeight / 2};
    ClientToScreen(popup, &p);
    return p;
}

// Whether the screen shows the highlight colour at the point.
bool ScreenShowsHighlightAt(POINT p) {
    x_input::Sync();
    GdkPixbuf* shot = x_input::Screenshot(p.x, p.y, 1, 1);
    if (shot == nullptr) return false;
    const unsigned char* pixel = gdk_pixbuf_get_pixels(shot);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
    const bool same = pixel[0] == GetRValue(highlight) && pixel[1] == GetGValue(highlight) &&
                      pixel[2] == GetBValue(highlight);
    g_object_unref(shot);
    return same;
}

void Press(POINT p) {
    x_input::MovePointer(p.x, p.y);
    x_input::Button(1, true);
    x_input::Button(1, false);
}

// Steps run one per timer tick inside the menu's loop; each waits until
// `ready` holds. After a time-out the menu is ended, so a broken menu fails
// the test instead of hanging it.
struct Step {
    std::function<bool()> ready;
    std::function<void()> act;
};

std::vector<Step> steps;
std::size_t nextStep = 0;
int ticks = 0;
constexpr int kTickMs = 30;
constexpr int kMaxTicks = 5000 / kTickMs;

void RunSteps(HWND, UINT, UINT_PTR, DWORD) {
    if (++ticks > kMaxTicks) {
        EndMenu();
        return;
    }
    if (nextStep < steps.size() && steps[nextStep].ready()) steps[nextStep++].act();
}

class GtkMenuTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        started_ = x_input::StartDisplay();
        if (!started_) return;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = BarWindowProc;
        wc.lpszClassName = u"GtkMenuTest";
        wc.hbrBackground = GetSysColorBrush(COLOR_WINDOW);
        RegisterClassExW(&wc);
    }

    void SetUp() override {
        if (!started_) {
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
        chosen = 0;
        steps.clear();
        nextStep = 0;
        ticks = 0;
        window_ =
            CreateWindowExW(0, u"GtkMenuTest", u"Menus on X", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                            50, 360, 260, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        HMENU units = CreatePopupMenu();
        AppendMenuW(units, MF_STRING, kInches, u"&Inches");
        AppendMenuW(units, MF_STRING, kCentimetres, u"&Centimetres");
        HMENU view = CreatePopupMenu();
        AppendMenuW(view, MF_STRING, kGrid, u"&Grid");
        AppendMenuW(view, MF_POPUP, reinterpret_cast<UINT_PTR>(units), u"&Units");
        HMENU bar = CreateMenu();
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(view), u"&View");
        ASSERT_TRUE(SetMenu(window_, bar));
        SetForegroundWindow(window_);
        UpdateWindow(window_);
        ASSERT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(window_); }, 5000))
            << "the screen never showed the window";
    }

    void TearDown() override {
        if (window_ != nullptr) DestroyWindow(window_);
        headless::PumpMessages();
    }

    // Clicks View on the bar and runs `menuSteps` in the menu's loop; true
    // when the loop ended before its time-out.
    bool RunMenu(std::vector<Step> menuSteps) {
        steps = std::move(menuSteps);
        const UINT_PTR timer = SetTimer(nullptr, 0, kTickMs, RunSteps);
        POINT onView{12, -GetSystemMetrics(SM_CYMENU) / 2};
        ClientToScreen(window_, &onView);
        x_input::MovePointer(onView.x, onView.y);
        headless::PumpUntil([] { return false; }, 50);  // the pointer arrives first
        x_input::Button(1, true);
        x_input::Button(1, false);
        // The press opens the menu; its loop runs inside this pump.
        headless::PumpUntil([] { return nextStep == steps.size() && ShownPopups().empty(); }, 8000);
        KillTimer(nullptr, timer);
        headless::PumpMessages();
        return ticks <= kMaxTicks;
    }

    static inline bool started_ = false;
    HWND window_ = nullptr;
};

TEST_F(GtkMenuTest, MouseHighlightsAndChoosesAnItemOfACascadedSubMenu) {
    bool highlighted = false;
    const bool ended = RunMenu({
        // The drop-down shows: the pointer rests on Units, which opens its
        // sub-menu.
        {[] { return ShownPopups().size() == 1; },
         [] {
             const POINT p = ItemPoint(ShownPopups()[0], 1);
             x_input::MovePointer(p.x, p.y);
         }},
        // Into the sub-menu, onto Centimetres.
        {[] { return ShownPopups().size() == 2; },
         [] {
             const POINT p = ItemPoint(ShownPopups()[0], 1);
             x_input::MovePointer(p.x, p.y);
         }},
        // The item under the pointer lights up on the screen (beside its
        // text); then a click chooses it.
        {[&] {
             const std::vector<HWND> popups = ShownPopups();
             if (popups.size() == 2) {
                 POINT margin{4, kPadding + kItemHeight + kItemHeight / 2};
                 ClientToScreen(popups[0], &margin);
                 highlighted = ScreenShowsHighlightAt(margin);
             }
             return highlighted || ticks > kMaxTicks / 2;
         },
         [] { Press(ItemPoint(ShownPopups()[0], 1)); }},
    });
    EXPECT_TRUE(ended) << "the menu stayed open";
    EXPECT_TRUE(highlighted) << "the item under the pointer was not highlighted";
    EXPECT_EQ(chosen, static_cast<UINT>(kCentimetres));
    EXPECT_TRUE(ShownPopups().empty());
}

TEST_F(GtkMenuTest, ClickOutsideTheMenusClosesThem) {
    const bool ended = RunMenu({
        {[] { return ShownPopups().size() == 1; },
         [] {
             const POINT p = ItemPoint(ShownPopups()[0], 1);
             x_input::MovePointer(p.x, p.y);
         }},
        // Both levels open: a click on the window's client area, clear of
        // them, closes the menu without a command.
        {[] { return ShownPopups().size() == 2; },
         [this] {
             RECT client;
             GetClientRect(window_, &client);
             POINT p{client.right - 20, client.bottom - 20};
             ClientToScreen(window_, &p);
             Press(p);
         }},
    });
    EXPECT_TRUE(ended) << "the menu stayed open";
    EXPECT_EQ(chosen, 0u);
    EXPECT_TRUE(ShownPopups().empty());
}

}  // namespace
