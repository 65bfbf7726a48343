// A real window on an X display (Xvfb in CI): painted content reaches the
// screen exactly as the headless rendering has it, and synthetic X input
// (clicks, typing, held keys, a dragged file, the close button of the
// desktop) arrives as the layer's messages.
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "platform/winsys/drag_drop.h"
#include "platform/winsys/gdi/gdi_icons.h"
#include "platform/winsys/gtk/gtk_keymap_history.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

struct Seen {
    std::vector<POINT> clicks;
    std::u16string typed;
    std::vector<LPARAM> keyDowns;  // of VK_F2, with their repeat bit
    int keyUps = 0;                // of VK_F2
    std::vector<std::u16string> dropped;
    int closes = 0;
    int captionOrBorderPresses = 0;
    struct Wheel {
        UINT message;
        int delta;
        WPARAM keys;
    };
    std::vector<Wheel> wheels;
};

Seen seen;

LRESULT TestProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(hwnd, &ps);
        RECT client;
        GetClientRect(hwnd, &client);
        HBRUSH sky = CreateSolidBrush(RGB(40, 120, 200));
        FillRect(dc, &client, sky);
        DeleteObject(sky);
        RECT patch{20, 30, 90, 70};
        HBRUSH orange = CreateSolidBrush(RGB(255, 128, 0));
        FillRect(dc, &patch, orange);
        DeleteObject(orange);
        TextOutW(dc, 100, 40, u"Cut", 3);
        EndPaint(hwnd, &ps);
        return 0;
    }
    case WM_LBUTTONDOWN:
        seen.clicks.push_back(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
        return 0;
    case WM_CHAR: seen.typed.push_back(static_cast<char16_t>(wParam)); return 0;
    case WM_KEYDOWN:
        if (wParam == VK_F2) seen.keyDowns.push_back(lParam);
        return 0;
    case WM_KEYUP:
        if (wParam == VK_F2) ++seen.keyUps;
        return 0;
    case WM_DROPFILES: {
        const HDROP drop = reinterpret_cast<HDROP>(wParam);
        const UINT count = DragQueryFileW(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            char16_t buffer[512];
            DragQueryFileW(drop, i, buffer, 512);
            seen.dropped.emplace_back(buffer);
        }
        DragFinish(drop);
        return 0;
    }
    case WM_MOUSEWHEEL:
    case WM_MOUSEHWHEEL:
        seen.wheels.push_back(
            {message, GET_WHEEL_DELTA_WPARAM(wParam), GET_KEYSTATE_WPARAM(wParam)});
        return 0;
    case WM_CLOSE: ++seen.closes; return 0;
    case WM_NCLBUTTONDOWN:
        ++seen.captionOrBorderPresses;
        return DefWindowProcW(hwnd, message, wParam, lParam);
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
    }
}

class GtkWindowTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        started_ = x_input::StartDisplay();
        if (!started_) return;
        WNDCLASSEXW wc{};
        wc.cbSize = sizeof(wc);
        wc.lpfnWndProc = TestProc;
        wc.lpszClassName = u"GtkDisplayTest";
        wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW));
        RegisterClassExW(&wc);
    }

    void SetUp() override {
        if (!started_) {
            // CI runs these under Xvfb and asks for them; elsewhere a missing
            // display is no fault of the code.
            if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
            GTEST_SKIP() << "no display";
        }
        seen = Seen{};
        window_ = CreateWindowExW(WS_EX_ACCEPTFILES, u"GtkDisplayTest", u"Window on X",
                                  WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60, 50, 320, 200, nullptr,
                                  nullptr, nullptr, nullptr);
        ASSERT_NE(window_, nullptr);
        UpdateWindow(window_);
        ASSERT_TRUE(headless::PumpUntil([&] { return ScreenMatches(); }, 5000))
            << "the screen never showed the window as its backing store has it";
    }

    void TearDown() override {
        if (window_ != nullptr) DestroyWindow(window_);
        headless::PumpMessages();
    }

    bool ScreenMatches() { return ScreenShowsWindow(window_); }

    POINT ClientToScreenPoint(int x, int y) {
        POINT p{x, y};
        ClientToScreen(window_, &p);
        return p;
    }

    static void MovePointer(POINT p) { x_input::MovePointer(p.x, p.y); }

    // The GTK window showing the test's window (the only visible one).
    static GtkWidget* ShownGtkWindow() {
        GtkWidget* shown = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l != nullptr; l = l->next) {
            if (gtk_widget_get_visible(GTK_WIDGET(l->data))) shown = GTK_WIDGET(l->data);
        }
        g_list_free(all);
        return shown;
    }

    static void Key(const std::string& symbol, bool down) { x_input::Key(symbol, down); }

    static void Tap(const std::string& symbol) {
        Key(symbol, true);
        Key(symbol, false);
    }

    static inline bool started_ = false;
    HWND window_ = nullptr;
};

TEST_F(GtkWindowTest, RepaintsReachTheScreen) {
    // A later paint replaces the content; the screen follows.
    HDC dc = GetDC(window_);
    RECT band{0, 0, 200, 20};
    HBRUSH green = CreateSolidBrush(RGB(0, 160, 60));
    FillRect(dc, &band, green);
    DeleteObject(green);
    ReleaseDC(window_, dc);
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenMatches(); }, 5000));
}

TEST_F(GtkWindowTest, ClickArrivesAtTheClientPoint) {
    const POINT p = ClientToScreenPoint(33, 44);
    MovePointer(p);
    headless::PumpUntil([] { return false; }, 50);  // the pointer arrives first
    x_input::Button(1, true);
    x_input::Button(1, false);
    ASSERT_TRUE(headless::PumpUntil([] { return !seen.clicks.empty(); }));
    EXPECT_EQ(seen.clicks.front().x, 33);
    EXPECT_EQ(seen.clicks.front().y, 44);
}

// X11's wheel buttons: 4 and 5 turn the wheel, 6 and 7 tilt it left and
// right; a held Shift comes with the notch.
TEST_F(GtkWindowTest, WheelNotchesArriveWithTheirDirectionAndModifiers) {
    MovePointer(ClientToScreenPoint(50, 50));
    headless::PumpUntil([] { return false; }, 50);  // the pointer arrives first
    struct Case {
        int button;
        bool shift;
        UINT message;
        int delta;
    };
    const Case cases[] = {
        {4, false, WM_MOUSEWHEEL, 120},   {5, false, WM_MOUSEWHEEL, -120},
        {6, false, WM_MOUSEHWHEEL, -120}, {7, false, WM_MOUSEHWHEEL, 120},
        {5, true, WM_MOUSEWHEEL, -120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.button << (c.shift ? " with Shift" : ""));
        seen.wheels.clear();
        if (c.shift) Key("Shift_L", true);
        x_input::Button(c.button, true);
        x_input::Button(c.button, false);
        ASSERT_TRUE(headless::PumpUntil([] { return !seen.wheels.empty(); }));
        if (c.shift) Key("Shift_L", false);
        EXPECT_EQ(seen.wheels[0].message, c.message);
        EXPECT_EQ(seen.wheels[0].delta, c.delta);
        EXPECT_EQ((seen.wheels[0].keys & MK_SHIFT) != 0, c.shift);
    }
}

TEST_F(GtkWindowTest, TypedKeysBecomeCharacters) {
    MovePointer(ClientToScreenPoint(50, 50));
    SetForegroundWindow(window_);
    Tap("h");
    Tap("i");
    Key("Shift_L", true);
    Tap("1");
    Key("Shift_L", false);
    EXPECT_TRUE(headless::PumpUntil([] { return seen.typed.size() >= 3; }));
    EXPECT_EQ(seen.typed, u"hi!");
}

TEST_F(GtkWindowTest, DeadKeysAndComposeTypeWhatTheyCompose) {
    // The desktop's input method composes; its text arrives as characters,
    // and the keys of a sequence type nothing of their own.
    MovePointer(ClientToScreenPoint(50, 50));
    SetForegroundWindow(window_);
    Tap("dead_acute");
    Tap("e");
    Tap("dead_diaeresis");
    Key("Shift_L", true);
    Tap("a");
    Key("Shift_L", false);
    Tap("x");
    EXPECT_TRUE(headless::PumpUntil([] { return seen.typed.size() >= 3; }));
    EXPECT_EQ(seen.typed, u"\u00e9\u00c4x");
}

TEST_F(GtkWindowTest, CharacterBoundToAKeyForAMomentIsTyped) {
    // As on-screen keyboards and typing tools type what the layout lacks: the
    // binding is undone before the busy program reads the press.
    MovePointer(ClientToScreenPoint(50, 50));
    SetForegroundWindow(window_);
    headless::PumpMessages();
    // The watch listens to the map's changes from here on.
    gtk::KeymapHistory();
    for (const char* symbol : {"udiaeresis", "ssharp"}) {
        x_input::PressBoundForAMoment(
            gtk_widget_get_window(ShownGtkWindow()), symbol,
            [&](unsigned code, unsigned long time) {
                // The program's watch of the key map saw the binding.
                const guint expected = gdk_keyval_from_name(symbol);
                const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
                while (gtk::KeymapHistory().SymbolAt(static_cast<std::uint16_t>(code),
                                                     static_cast<std::uint32_t>(time),
                                                     false) != expected &&
                       std::chrono::steady_clock::now() < deadline)
                    std::this_thread::yield();
            });
    }
    EXPECT_TRUE(headless::PumpUntil([] { return seen.typed.size() >= 2; }));
    EXPECT_EQ(seen.typed, u"\u00fc\u00df");
}

TEST_F(GtkWindowTest, DraggingTheCaptionOrACornerMovesOrSizesTheWindow) {
    // The desktop runs the drag (here GTK's own, as Xvfb has no window
    // manager); the window's placement follows it.
    RECT before;
    GetWindowRect(window_, &before);
    const auto drag = [](POINT from, POINT by) {
        x_input::MovePointer(from.x, from.y);
        const int presses = seen.captionOrBorderPresses;
        x_input::Button(1, true);
        // The window has the press, and the drag has begun, before the pointer moves.
        ASSERT_TRUE(headless::PumpUntil([&] { return seen.captionOrBorderPresses > presses; }));
        for (int step = 1; step <= 4; ++step) {
            x_input::MovePointer(from.x + by.x * step / 4, from.y + by.y * step / 4);
            x_input::Sync();
            headless::PumpMessages();
        }
    };
    POINT client{0, 0};
    ClientToScreen(window_, &client);
    drag(POINT{before.left + 120, client.y - 6}, POINT{50, 30});
    const bool moved = headless::PumpUntil([&] {
        RECT now;
        GetWindowRect(window_, &now);
        return now.left == before.left + 50 && now.top == before.top + 30;
    });
    x_input::Button(1, false);
    x_input::Sync();  // the release has ended the drag
    headless::PumpMessages();
    ASSERT_TRUE(moved);
    RECT now;
    GetWindowRect(window_, &now);
    EXPECT_EQ(RectWidth(now), RectWidth(before));

    drag(POINT{now.right - 2, now.bottom - 2}, POINT{40, -20});
    const bool sized = headless::PumpUntil([&] {
        RECT sizedRect;
        GetWindowRect(window_, &sizedRect);
        return RectWidth(sizedRect) == RectWidth(before) + 40 &&
               RectHeight(sizedRect) == RectHeight(before) - 20;
    });
    x_input::Button(1, false);
    x_input::Sync();
    headless::PumpMessages();
    ASSERT_TRUE(sized);
    // The layer's button is up again, and the screen shows the new size.
    EXPECT_EQ(GetKeyState(VK_LBUTTON) & 0x8000, 0);
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenMatches(); }, 5000));
}

// Under a window manager the server reports a window's place inside the
// manager's frame, and before the manager has put the frame where the
// window is to go GTK's translation of it tells of the screen's corner: the
// layer keeps the place it gave the window, and takes the new size.
TEST_F(GtkWindowTest, AReportFromInsideAWindowManagersFrameKeepsTheWindowsPlace) {
    GtkWidget* shown = ShownGtkWindow();
    ASSERT_NE(shown, nullptr);
    GdkWindow* gdkWindow = gtk_widget_get_window(shown);
    RECT before;
    GetWindowRect(window_, &before);
    const unsigned long frame = x_input::PutInFrame(gdkWindow);
    x_input::SizeInFrame(gdkWindow, 330, 210);
    RECT after{};
    EXPECT_TRUE(headless::PumpUntil(
        [&] {
            GetWindowRect(window_, &after);
            return after.right - after.left == 330;
        },
        5000))
        << "the layer never heard of the new size";
    x_input::MoveFrame(frame, before.left, before.top);
    headless::PumpMessages();
    GetWindowRect(window_, &after);
    EXPECT_EQ(after.left, before.left);
    EXPECT_EQ(after.top, before.top);
    EXPECT_EQ(after.bottom - after.top, 210);
    x_input::RemoveFrame(gdkWindow, frame);
    headless::PumpMessages();
}

TEST_F(GtkWindowTest, HeldKeyRepeatsWithoutReleases) {
    MovePointer(ClientToScreenPoint(50, 50));
    SetForegroundWindow(window_);
    // Held past the server's repeat delay: repeated presses, no releases
    // between them.
    Key("F2", true);
    const bool repeated = headless::PumpUntil([] { return seen.keyDowns.size() >= 3; }, 4000);
    Key("F2", false);
    ASSERT_TRUE(repeated);
    EXPECT_EQ(seen.keyUps, 0);
    EXPECT_EQ(seen.keyDowns[0] & (LPARAM{1} << 30), 0);
    EXPECT_NE(seen.keyDowns[1] & (LPARAM{1} << 30), 0);
    EXPECT_TRUE(headless::PumpUntil([] { return seen.keyUps == 1; }));
}

// A window made hidden gets its display window only when it first shows
// (start-up makes many that show later or never), then with the text and
// place it has by then, over its owner, showing what it paints.
TEST_F(GtkWindowTest, HiddenWindowReachesTheDisplayWhenFirstShown) {
    const auto titled = [](const char* title) -> GtkWindow* {
        GtkWindow* found = nullptr;
        GList* all = gtk_window_list_toplevels();
        for (GList* l = all; l != nullptr; l = l->next) {
            const gchar* text = gtk_window_get_title(GTK_WINDOW(l->data));
            if (text != nullptr && std::string(text) == title) found = GTK_WINDOW(l->data);
        }
        g_list_free(all);
        return found;
    };
    HWND later = CreateWindowExW(0, u"GtkDisplayTest", u"Made hidden", WS_POPUP | WS_CAPTION, 90,
                                 80, 200, 150, window_, nullptr, nullptr, nullptr);
    ASSERT_NE(later, nullptr);
    headless::PumpMessages();
    EXPECT_EQ(titled("Made hidden"), nullptr);
    SetWindowTextW(later, u"Shown later");
    SetWindowPos(later, nullptr, 140, 120, 220, 160, SWP_NOZORDER | SWP_NOACTIVATE);
    EXPECT_EQ(titled("Shown later"), nullptr);
    ShowWindow(later, SW_SHOWNOACTIVATE);
    UpdateWindow(later);
    GtkWindow* shown = titled("Shown later");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(gtk_widget_get_visible(GTK_WIDGET(shown)));
    EXPECT_EQ(gtk_window_get_transient_for(shown), titled("Window on X"));
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(later); }, 5000))
        << "the screen never showed the window where the layer has it";
    DestroyWindow(later);
    headless::PumpMessages();
    EXPECT_EQ(titled("Shown later"), nullptr);
}

TEST_F(GtkWindowTest, ACursorSetBeforeAnyWindowShowsIsTheNextWindowsAndFollowsChanges) {
    // No window of the layer shows, and the pointer is off where one will.
    DestroyWindow(window_);
    window_ = nullptr;
    headless::PumpMessages();
    MovePointer(POINT{5, 5});
    const std::vector<std::uint32_t> pixels(16 * 16, 0xFF000000);
    HCURSOR first = CreateIconFromPixels(16, 16, pixels.data(), FALSE, 2, 3);
    HCURSOR second = CreateIconFromPixels(16, 16, pixels.data(), FALSE, 5, 6);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    HCURSOR previous = SetCursor(first);
    window_ = CreateWindowExW(0, u"GtkDisplayTest", u"Cursor later", WS_POPUP | WS_VISIBLE, 300,
                              300, 120, 90, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window_, nullptr);
    UpdateWindow(window_);
    GtkWidget* shown = ShownGtkWindow();
    ASSERT_NE(shown, nullptr);
    GdkWindow* area = gtk_widget_get_window(gtk_bin_get_child(GTK_BIN(shown)));
    ASSERT_NE(area, nullptr);
    GdkCursor* shownFirst = gdk_window_get_cursor(area);
    ASSERT_NE(shownFirst, nullptr);
    // Kept, so that the next cursor cannot take its place in memory.
    g_object_ref(shownFirst);
    SetCursor(second);
    EXPECT_NE(gdk_window_get_cursor(area), nullptr);
    EXPECT_NE(gdk_window_get_cursor(area), shownFirst);
    SetCursor(nullptr);
    EXPECT_EQ(gdk_window_get_cursor(area), nullptr);
    g_object_unref(shownFirst);
    SetCursor(previous);
    DestroyCursor(first);
    DestroyCursor(second);
}

TEST_F(GtkWindowTest, FlushDisplaySendsTheMapWithoutTheLoop) {
    HWND later = CreateWindowExW(0, u"GtkDisplayTest", u"Flushed", WS_POPUP | WS_CAPTION, 90, 80,
                                 200, 150, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(later, nullptr);
    headless::PumpMessages();
    ShowWindow(later, SW_SHOWNOACTIVATE);
    GtkWidget* shown = nullptr;
    GList* all = gtk_window_list_toplevels();
    for (GList* l = all; l != nullptr; l = l->next) {
        const char* title = gtk_window_get_title(GTK_WINDOW(l->data));
        if (title != nullptr && std::string(title) == "Flushed") shown = GTK_WIDGET(l->data);
    }
    g_list_free(all);
    ASSERT_NE(shown, nullptr);
    // Nothing runs the loop here: only the flush sends the map request.
    FlushDisplay();
    bool viewable = false;
    for (int i = 0; i < 100 && !viewable; ++i) {
        viewable = x_input::ViewableToOtherClients(gtk_widget_get_window(shown));
        if (!viewable) g_usleep(50000);
    }
    EXPECT_TRUE(viewable) << "the map request stayed in the program's buffer";
    DestroyWindow(later);
    headless::PumpMessages();
}

TEST_F(GtkWindowTest, CloseButtonOfTheDesktopSendsClose) {
    // What a window manager sends when the user closes the window.
    GtkWidget* shown = ShownGtkWindow();
    ASSERT_NE(shown, nullptr);
    x_input::SendDeleteRequest(gtk_widget_get_window(shown));
    ASSERT_TRUE(headless::PumpUntil([] { return seen.closes == 1; }));
    EXPECT_TRUE(IsWindow(window_));  // the procedure kept it
}

TEST_F(GtkWindowTest, DesktopKnowsTheProgramAndTheWindowTitle) {
    // The class and icon name are what the launcher entry names; the title
    // is the window's text and follows it.
    GtkWidget* shown = ShownGtkWindow();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(x_input::WindowClass(gtk_widget_get_window(shown)), "zevadezode.zevadezode");
    // The icon, which loads the icon theme, comes once the program is idle.
    EXPECT_TRUE(headless::PumpUntil([] {
        const gchar* name = gtk_window_get_default_icon_name();
        return name != nullptr && std::string(name) == "zevadezode";
    }));
    EXPECT_STREQ(gtk_window_get_title(GTK_WINDOW(shown)), "Window on X");
    SetWindowTextW(window_, u"Caf\u00e9 design");
    EXPECT_TRUE(headless::PumpUntil([&] {
        const gchar* title = gtk_window_get_title(GTK_WINDOW(shown));
        return title != nullptr && std::string(title) == "Caf\xc3\xa9 design";
    }));
}

void OfferFile(GtkWidget*, GdkDragContext*, GtkSelectionData* data, guint, guint, gpointer) {
    static const gchar* uris[] = {"file:///tmp/dropped%20design.svg", nullptr};
    gtk_selection_data_set_uris(data, const_cast<gchar**>(uris));
}

TEST_F(GtkWindowTest, DraggedFileArrivesAsDrop) {
    // Another window of the desktop offers a file; the pointer drags it over.
    GtkWidget* source = gtk_window_new(GTK_WINDOW_POPUP);
    gtk_window_move(GTK_WINDOW(source), 600, 400);
    gtk_widget_set_size_request(source, 60, 60);
    GtkTargetEntry uriList{const_cast<gchar*>("text/uri-list"), 0, 0};
    gtk_drag_source_set(source, GDK_BUTTON1_MASK, &uriList, 1, GDK_ACTION_COPY);
    g_signal_connect(source, "drag-data-get", G_CALLBACK(OfferFile), nullptr);
    gtk_widget_show_all(source);
    headless::PumpUntil([&] { return gtk_widget_get_mapped(source); });

    const POINT target = ClientToScreenPoint(150, 100);
    MovePointer(POINT{630, 430});
    headless::PumpUntil([] { return false; }, 50);
    x_input::Button(1, true);
    for (int step = 1; step <= 20; ++step) {
        MovePointer(POINT{630 + (target.x - 630) * step / 20, 430 + (target.y - 430) * step / 20});
        headless::PumpUntil([] { return false; }, 20);
    }
    x_input::Button(1, false);
    const bool dropped = headless::PumpUntil([] { return !seen.dropped.empty(); });
    gtk_widget_destroy(source);
    ASSERT_TRUE(dropped);
    EXPECT_EQ(seen.dropped, std::vector<std::u16string>{u"/tmp/dropped design.svg"});
}

TEST_F(GtkWindowTest, MonitorsAndWorkAreasComeFromTheDisplay) {
    GdkMonitor* primary = gdk_display_get_primary_monitor(gdk_display_get_default());
    if (primary == nullptr) primary = gdk_display_get_monitor(gdk_display_get_default(), 0);
    GdkRectangle bounds, work;
    gdk_monitor_get_geometry(primary, &bounds);
    gdk_monitor_get_workarea(primary, &work);
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY), &info));
    EXPECT_EQ(info.rcMonitor.left, bounds.x);
    EXPECT_EQ(info.rcMonitor.right, bounds.x + bounds.width);
    EXPECT_EQ(info.rcMonitor.bottom, bounds.y + bounds.height);
    EXPECT_EQ(info.rcWork.bottom, work.y + work.height);
    EXPECT_EQ(info.rcWork.right, work.x + work.width);
}

}  // namespace
