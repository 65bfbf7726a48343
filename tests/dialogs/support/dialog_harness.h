#pragma once
// Driving the main window's dialogs on the headless display: a command runs,
// its modal dialog is handed to a script that works its items by their
// resource names, as the user would; message boxes the dialog raises are
// recorded and answered with OK. DialogChecks runs the checks every dialog
// must pass: its pictures in a light and a dark theme and at scale 2, its
// place inside a small monitor's work area, Tab in template order, Enter
// for the default button (after moving on from a box, where the dialog's
// boxes take Enter that way), Escape cancelling without a trace, and typed
// characters landing in a box.
#include <gtest/gtest.h>

#include <cairo.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/sys_colors.h"
#include "platform/winsys/gtk/gtk_theme.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/input.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "platform/winsys/window_styles.h"
#include "support/image_compare.h"

namespace dialog_harness {

using platform::HWND;

// Delivers the posted input as the dialog's own loop would: keys go
// through the dialog's keyboard navigation first.
inline void PumpDialog(HWND dialog) {
    platform::MSG message{};
    while (platform::PeekMessageW(&message, nullptr, 0, 0, platform::PM_REMOVE)) {
        if (!platform::IsWindow(dialog) || !platform::IsDialogMessageW(dialog, &message)) {
            platform::TranslateMessage(&message);
            platform::DispatchMessageW(&message);
        }
    }
}

// The modal dialog the script works on.
class DialogDriver {
public:
    explicit DialogDriver(HWND dialog) : window(dialog) {}
    HWND Item(std::uint32_t id) const { return platform::GetDlgItem(window, static_cast<int>(id)); }
    std::u16string Text(std::uint32_t id) const {
        char16_t text[256] = {};
        platform::GetDlgItemTextW(window, static_cast<int>(id), text, 256);
        return text;
    }
    std::u16string Caption() const {
        char16_t text[256] = {};
        platform::GetWindowTextW(window, text, 256);
        return text;
    }
    // Replaces the box's text as a program would (no notification of focus).
    void SetText(std::uint32_t id, const std::u16string& text) const {
        platform::SetDlgItemTextW(window, static_cast<int>(id), text.c_str());
    }
    // Focuses the box, selects its text and types over it; the focus then
    // moves on, as a user's Tab would, so the box hears of the change.
    void Type(std::uint32_t id, const std::u16string& text) const {
        platform::SetFocus(Item(id));
        platform::SendMessageW(Item(id), platform::EM_SETSEL, 0, -1);
        platform::headless::TypeText(text);
        PumpDialog(window);
        platform::SetFocus(Item(1));
    }
    // Picks a list entry as the user would (the dialog hears the change).
    void Select(std::uint32_t id, int index) const {
        platform::SendMessageW(Item(id), platform::CB_SETCURSEL,
                               static_cast<platform::WPARAM>(index), 0);
        platform::SendMessageW(
            window, platform::WM_COMMAND,
            platform::MAKEWPARAM(static_cast<platform::WORD>(id), platform::CBN_SELCHANGE),
            reinterpret_cast<platform::LPARAM>(Item(id)));
    }
    void Check(std::uint32_t id, bool on) const {
        if ((platform::IsDlgButtonChecked(window, static_cast<int>(id)) == platform::BST_CHECKED) !=
            on)
            platform::SendMessageW(Item(id), platform::BM_CLICK, 0, 0);
    }
    void Click(std::uint32_t id) const {
        platform::SendMessageW(Item(id), platform::BM_CLICK, 0, 0);
    }
    bool Visible(std::uint32_t id) const { return platform::IsWindowVisible(Item(id)) != 0; }
    bool Enabled(std::uint32_t id) const { return platform::IsWindowEnabled(Item(id)) != 0; }

    HWND window;
};

// What a run showed.
struct DIALOG_RUN {
    int dialogs = 0;                       // modal dialogs of the command
    std::vector<std::u16string> captions;  // theirs, in order
    std::vector<std::u16string> messages;  // the texts of message boxes
    HWND window = nullptr;                 // the first dialog's window
    std::vector<HWND> messageOwners;       // the owner of each message box
};

// Runs `open`; the first modal window goes to `script`, every later one is
// taken as a message box (its text kept) and answered with OK. A script
// that leaves the dialog open gets Cancel after it (IDCANCEL without the
// button). A modal window is handed over when its loop first falls idle: a
// dialog whose worker can answer before that (and so open a message box
// first) names its own window with `isDialog`.
inline DIALOG_RUN RunDialog(const std::function<void()>& open,
                            const std::function<void(DialogDriver&)>& script,
                            const std::function<bool(HWND)>& isDialog = nullptr) {
    DIALOG_RUN run;
    HWND first = nullptr;
    platform::headless::SetModalHandler([&](HWND modal) {
        char16_t caption[256] = {};
        platform::GetWindowTextW(modal, caption, 256);
        if (first == nullptr && (!isDialog || isDialog(modal))) {
            first = modal;
            run.window = modal;
            ++run.dialogs;
            run.captions.push_back(caption);
            DialogDriver driver(modal);
            script(driver);
            // Cancel, or for a dialog without the button what closing it does.
            if (platform::IsWindow(modal) && platform::IsWindowVisible(modal)) {
                if (driver.Item(2) != nullptr)
                    platform::SendMessageW(driver.Item(2), platform::BM_CLICK, 0, 0);
                else
                    platform::SendMessageW(modal, platform::WM_COMMAND, platform::IDCANCEL, 0);
            }
            return;
        }
        char16_t text[512] = {};
        platform::GetWindowTextW(platform::GetDlgItem(modal, 0xFFFF), text, 512);
        run.messages.push_back(text);
        run.messageOwners.push_back(platform::GetWindow(modal, platform::GW_OWNER));
        platform::SendMessageW(platform::GetDlgItem(modal, platform::IDOK), platform::BM_CLICK, 0,
                               0);
    });
    open();
    platform::headless::SetModalHandler(nullptr);
    return run;
}

// The light and dark colours of a common desktop theme.
inline platform::gtk::ThemeColors LightTheme() {
    return {{0.96, 0.96, 0.95, 1}, {0.18, 0.20, 0.21, 1}, {1, 1, 1, 1},
            {0, 0, 0, 1},          {0.21, 0.52, 0.89, 1}, {1, 1, 1, 1},
            {0.57, 0.58, 0.58, 1}, {0.80, 0.78, 0.77, 1}};
}
inline platform::gtk::ThemeColors DarkTheme() {
    return {{0.21, 0.21, 0.21, 1}, {0.93, 0.93, 0.93, 1}, {0.18, 0.18, 0.18, 1},
            {1, 1, 1, 1},          {0.08, 0.33, 0.60, 1}, {1, 1, 1, 1},
            {0.57, 0.57, 0.56, 1}, {0.11, 0.11, 0.11, 1}};
}

// The dialog's items that Tab stops at, in template order.
inline std::vector<int> TabStops(HWND dialog) {
    std::vector<int> ids;
    for (HWND child = platform::GetWindow(dialog, platform::GW_CHILD); child != nullptr;
         child = platform::GetWindow(child, platform::GW_HWNDNEXT)) {
        const auto style =
            static_cast<std::uint32_t>(platform::GetWindowLongW(child, platform::GWL_STYLE));
        if ((style & platform::WS_TABSTOP) != 0 && platform::IsWindowVisible(child) &&
            platform::IsWindowEnabled(child))
            ids.push_back(platform::GetDlgCtrlID(child));
    }
    return ids;
}

// The item that has the focus, or its parent item (a list's edit part).
inline int FocusedItem(HWND dialog) {
    for (HWND focus = platform::GetFocus(); focus != nullptr; focus = platform::GetParent(focus)) {
        if (platform::GetParent(focus) == dialog) return platform::GetDlgCtrlID(focus);
    }
    return 0;
}

// Tab walks the dialog's items in template order, round to the first again.
inline void ExpectTabWalksTheItems(HWND dialog) {
    const std::vector<int> stops = TabStops(dialog);
    ASSERT_FALSE(stops.empty());
    platform::SetFocus(platform::GetDlgItem(dialog, stops.front()));
    std::vector<int> walked{FocusedItem(dialog)};
    for (size_t i = 0; i < stops.size(); ++i) {
        platform::headless::PressKey(platform::VK_TAB);
        PumpDialog(dialog);
        walked.push_back(FocusedItem(dialog));
    }
    std::vector<int> expected = stops;
    expected.push_back(stops.front());
    EXPECT_EQ(walked, expected);
}

// The checks of a child pane (a dialog inside a window, with no caption,
// default button or Escape of its own), laid out at its size in the parent:
// it lies inside its parent's client area, every shown item of it inside
// its own client area, and Tab walks its items.
inline void ChildPaneChecks(HWND pane) {
    using namespace platform;
    const HWND parent = GetParent(pane);
    ASSERT_NE(parent, nullptr);
    auto screenClient = [](HWND window) {
        RECT client{};
        GetClientRect(window, &client);
        POINT corners[2] = {{client.left, client.top}, {client.right, client.bottom}};
        ClientToScreen(window, &corners[0]);
        ClientToScreen(window, &corners[1]);
        return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
    };
    auto expectInside = [](const RECT& inner, const RECT& outer, const std::string& what) {
        EXPECT_GE(inner.left, outer.left) << what;
        EXPECT_GE(inner.top, outer.top) << what;
        EXPECT_LE(inner.right, outer.right) << what;
        EXPECT_LE(inner.bottom, outer.bottom) << what;
    };
    RECT box{};
    GetWindowRect(pane, &box);
    expectInside(box, screenClient(parent), "the pane in its parent");
    const RECT area = screenClient(pane);
    for (HWND child = GetWindow(pane, GW_CHILD); child != nullptr;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (!IsWindowVisible(child)) continue;
        RECT item{};
        GetWindowRect(child, &item);
        expectInside(item, area, "item " + std::to_string(GetDlgCtrlID(child)));
    }
    ExpectTabWalksTheItems(pane);
}

// How one dialog is opened and what it must keep when cancelled.
struct DIALOG_CHECKS {
    std::string name;                    // of the expected pictures
    std::function<void()> open;          // shows the dialog modally, once
    std::function<std::string()> state;  // the document and its history, described
    std::uint32_t typedBox = 0;          // a box that takes typed characters
    std::u16string typed;                // and what to type into it
    // Enter in the typed box moves on to the next item (the effect
    // dialogs' settings); Enter on the default button then closes.
    bool enterMovesOn = false;
    // OK has nothing to do yet when the dialog opens (a generator before
    // its first preview): Enter leaves the dialog open.
    bool enterKeepsOpen = false;
    // The template itself is larger than half the small monitor and its
    // items only grow with the dialog, so at scale 2 it cannot fit without
    // losing its layout: its fit is checked at scale 1 only.
    bool fitsAtScaleOneOnly = false;
    // Runs first on every opened dialog: a dialog whose look depends on the
    // machine (a page from beside the program) is given the same look here.
    std::function<void(DialogDriver&)> prepare = {};
};

// The checks every dialog passes (see the top of this file).
inline void DialogChecks(const DIALOG_CHECKS& checks) {
    using namespace platform;
    SCOPED_TRACE(checks.name);
    struct LOOK {
        const char* suffix;
        gtk::ThemeColors theme;
        int scale;
    };
    const LOOK looks[] = {
        {"light", LightTheme(), 1}, {"dark", DarkTheme(), 1}, {"light_x2", LightTheme(), 2}};
    // A small monitor: the dialog must fit its work area at both scales.
    headless::SetMonitors({{{0, 0, 1024, 600}, {0, 0, 1024, 560}}});
    for (const LOOK& look : looks) {
        SCOPED_TRACE(look.suffix);
        const std::vector<winsys::SystemColor> colours = gtk::SystemColorsOf(look.theme);
        winsys::SetSystemColors(colours);
        const std::string before = checks.state();
        const DIALOG_RUN run = RunDialog(checks.open, [&](DialogDriver& dialog) {
            if (checks.prepare) checks.prepare(dialog);
            headless::SetWindowScale(dialog.window, look.scale);
            InvalidateRect(dialog.window, nullptr, TRUE);
            UpdateWindow(dialog.window);
            RECT box{};
            GetWindowRect(dialog.window, &box);
            EXPECT_GE(box.left, 0);
            EXPECT_GE(box.top, 0);
            if (look.scale == 1 || !checks.fitsAtScaleOneOnly) {
                EXPECT_LE((box.right - box.left) * look.scale, 1024);
                EXPECT_LE((box.bottom - box.top) * look.scale, 560);
            }
            cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
            ASSERT_NE(picture, nullptr);
            EXPECT_TRUE(testing_support::MatchesExpectedImage(
                picture, "dialogs/" + checks.name + "_" + look.suffix + ".png"));
            cairo_surface_destroy(picture);
            // Escape cancels.
            headless::PressKey(VK_ESCAPE);
            PumpDialog(dialog.window);
        });
        EXPECT_EQ(run.dialogs, 1);
        EXPECT_EQ(checks.state(), before);
    }
    winsys::ResetSystemColors();
    headless::SetMonitors({});
    // Tab walks the items in template order, round to the first again.
    RunDialog(checks.open, [&](DialogDriver& dialog) { ExpectTabWalksTheItems(dialog.window); });
    // Typed characters land in the box.
    if (checks.typedBox != 0) {
        RunDialog(checks.open, [&](DialogDriver& dialog) {
            SetFocus(dialog.Item(checks.typedBox));
            SendMessageW(dialog.Item(checks.typedBox), EM_SETSEL, 0, -1);
            headless::TypeText(checks.typed);
            PumpDialog(dialog.window);
            EXPECT_EQ(dialog.Text(checks.typedBox), checks.typed);
        });
    }
    // Enter in a box runs the default button: the dialog closes by itself.
    bool closed = false;
    RunDialog(checks.open, [&](DialogDriver& dialog) {
        const std::vector<int> stops = TabStops(dialog.window);
        ASSERT_FALSE(stops.empty());
        const HWND owner = GetWindow(dialog.window, GW_OWNER);
        ASSERT_NE(owner, nullptr);
        ASSERT_FALSE(IsWindowEnabled(owner));
        SetFocus(checks.typedBox != 0 ? dialog.Item(checks.typedBox)
                                      : GetDlgItem(dialog.window, stops.front()));
        if (checks.enterMovesOn) {
            headless::PressKey(VK_RETURN);
            PumpDialog(dialog.window);
            EXPECT_FALSE(IsWindowEnabled(owner)) << "Enter in a box closed the dialog";
            const auto typed = std::find(stops.begin(), stops.end(),
                                         static_cast<int>(checks.typedBox));
            ASSERT_NE(typed, stops.end());
            const int next = typed + 1 != stops.end() ? *(typed + 1) : stops.front();
            EXPECT_EQ(FocusedItem(dialog.window), next) << "Enter did not move on";
            SetFocus(dialog.Item(IDOK));
        }
        headless::PressKey(VK_RETURN);
        PumpDialog(dialog.window);
        // An ended run gives its owner back the input.
        closed = IsWindowEnabled(owner) != 0;
    });
    if (checks.enterKeepsOpen)
        EXPECT_FALSE(closed) << "Enter closed the dialog";
    else
        EXPECT_TRUE(closed) << "Enter did not close the dialog";
}

}  // namespace dialog_harness
