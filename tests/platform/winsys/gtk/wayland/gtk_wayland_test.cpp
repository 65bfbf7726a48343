// The GTK display on a Wayland compositor (a headless one in CI): windows
// show with their titles, pop-ups sit where the program put them relative to
// their owner (a Wayland client never learns where its windows are on the
// screen), and a compositor without keyboard or pointer is no fault.
#include <gtest/gtest.h>
#include <gdk/gdkwayland.h>
#include <gtk/gtk.h>

#include <cstdlib>
#include <cstring>

#include "platform/winsys/clipboard.h"
#include "platform/winsys/gtk/gtk_display.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"

namespace {

using namespace platform;

LRESULT PlainProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// The GTK window that shows the layer's window of this title.
GtkWidget* Shown(const char* title) {
    GtkWidget* found = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l != nullptr; l = l->next) {
        const gchar* shownTitle = gtk_window_get_title(GTK_WINDOW(l->data));
        if (shownTitle != nullptr && std::strcmp(shownTitle, title) == 0)
            found = GTK_WIDGET(l->data);
    }
    g_list_free(all);
    return found;
}

class GtkWaylandTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        if (std::getenv("WAYLAND_DISPLAY") == nullptr) return;
        setenv("GDK_BACKEND", "wayland", 1);
        setenv("NO_AT_BRIDGE", "1", 1);
        setenv("GSETTINGS_BACKEND", "memory", 1);
        started_ = gtk::StartGtkDisplay() && GDK_IS_WAYLAND_DISPLAY(gdk_display_get_default());
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = PlainProc;
        wc.lpszClassName = u"GtkWaylandTest";
        RegisterClassExW(&wc);
    }

    void SetUp() override {
        if (!started_) {
            if (std::getenv("ZV_REQUIRE_WAYLAND") != nullptr) FAIL() << "no Wayland compositor";
            GTEST_SKIP() << "no Wayland compositor (WAYLAND_DISPLAY)";
        }
    }

    static HWND MakeWindow(const char16_t* title, DWORD style, RECT rect, HWND owner = nullptr) {
        return CreateWindowExW(0, u"GtkWaylandTest", title, style, rect.left, rect.top,
                               RectWidth(rect), RectHeight(rect), owner, nullptr, nullptr,
                               nullptr);
    }

    static inline bool started_ = false;
};

TEST_F(GtkWaylandTest, WindowsShowWithTheirTitles) {
    HWND window = MakeWindow(u"Design", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{80, 60, 480, 360});
    ASSERT_NE(window, nullptr);
    UpdateWindow(window);
    EXPECT_TRUE(headless::PumpUntil([] {
        GtkWidget* shown = Shown("Design");
        return shown != nullptr && gtk_widget_get_mapped(shown);
    }));
    DestroyWindow(window);
    headless::PumpMessages();
}

TEST_F(GtkWaylandTest, PopUpsSitWhereTheProgramPutThemOverTheirOwner) {
    // A context menu asked for at client point (60, 60) of its owner.
    HWND owner = MakeWindow(u"Owner", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{300, 200, 700, 500});
    UpdateWindow(owner);
    ASSERT_TRUE(headless::PumpUntil([] {
        GtkWidget* shown = Shown("Owner");
        return shown != nullptr && gtk_widget_get_mapped(shown);
    }));
    POINT at{60, 60};
    ClientToScreen(owner, &at);
    HWND popup = MakeWindow(u"Menu", WS_POPUP | WS_BORDER | WS_VISIBLE,
                            RECT{at.x, at.y, at.x + 120, at.y + 90}, owner);
    UpdateWindow(popup);
    ASSERT_TRUE(headless::PumpUntil([] {
        GtkWidget* shown = Shown("Menu");
        return shown != nullptr && gtk_widget_get_mapped(shown);
    }));
    // Where the compositor put it, as offsets within the owner's surface
    // (its answer may come after the pop-up is mapped).
    RECT ownerRect, popupRect;
    GetWindowRect(owner, &ownerRect);
    GetWindowRect(popup, &popupRect);
    const POINT wanted{popupRect.left - ownerRect.left, popupRect.top - ownerRect.top};
    POINT offset{};
    const auto measure = [&] {
        int ownerX = 0, ownerY = 0, popupX = 0, popupY = 0;
        gdk_window_get_origin(gtk_widget_get_window(Shown("Owner")), &ownerX, &ownerY);
        gdk_window_get_origin(gtk_widget_get_window(Shown("Menu")), &popupX, &popupY);
        offset = POINT{popupX - ownerX, popupY - ownerY};
        return offset.x == wanted.x && offset.y == wanted.y;
    };
    headless::PumpUntil(measure, 2000);
    EXPECT_EQ(offset.x, wanted.x);
    EXPECT_EQ(offset.y, wanted.y);
    DestroyWindow(popup);
    DestroyWindow(owner);
    headless::PumpMessages();
}

TEST_F(GtkWaylandTest, ClipboardWithoutASeatIsNoFault) {
    // A compositor with neither keyboard nor pointer offers no clipboard; copying
    // still works inside the program.
    const std::u16string text = u"kept";
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * 2);
    std::memcpy(GlobalLock(block), text.c_str(), (text.size() + 1) * 2);
    GlobalUnlock(block);
    SetClipboardData(CF_UNICODETEXT, block);
    CloseClipboard();
    headless::PumpMessages();
    ASSERT_TRUE(OpenClipboard(nullptr));
    HANDLE pasted = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(pasted, nullptr);
    EXPECT_EQ(std::u16string(static_cast<const char16_t*>(GlobalLock(pasted))), text);
    GlobalUnlock(pasted);
    CloseClipboard();
}

}  // namespace
