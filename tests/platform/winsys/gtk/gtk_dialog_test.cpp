// A dialog made from a template, shown in a real window on X: the screen
// shows it as the headless rendering does, and synthetic clicks work its
// buttons.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/resources/dialog_template.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

int commands = 0;
WPARAM lastCommand = 0;

// Records the commands but never closes the dialog, so the window outlives the click on OK until
// the test destroys it.
INT_PTR TestDialogProc(HWND, UINT message, WPARAM wParam, LPARAM) {
    if (message == WM_INITDIALOG) return TRUE;
    if (message == WM_COMMAND) {
        ++commands;
        // The low word is the control's id; the high word carries the notification code.
        lastCommand = LOWORD(wParam);
        return TRUE;
    }
    return FALSE;
}

// Positions and sizes are in dialog units, which scale with the dialog's font, so they are not
// pixels on the screen.
DialogTemplate CutSettingsTemplate() {
    DialogTemplate t;
    t.caption = u"Cut Settings";
    t.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | WS_VISIBLE;
    t.x = 40;
    t.y = 30;
    t.width = 180;
    t.height = 90;
    t.items = {
        {u"STATIC", 100, u"Blade depth and pressure:", WS_CHILD | WS_VISIBLE, 0, 8, 8, 160, 10},
        {u"BUTTON", 101, u"Cut twice", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_AUTOCHECKBOX, 0, 8,
         24, 100, 12},
        {u"BUTTON", IDOK, u"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 66, 68,
         50, 14},
        {u"BUTTON", IDCANCEL, u"Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 0, 122, 68, 50, 14},
    };
    return t;
}

// Clicks the middle of a control with the real pointer. The rectangle is in screen coordinates,
// which is what the pointer needs, so the dialog may stand anywhere.
void ClickItem(HWND dialog, int id) {
    RECT r;
    GetWindowRect(GetDlgItem(dialog, id), &r);
    x_input::MovePointer((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    // Let the pointer arrive before the press, as a hand would.
    headless::PumpUntil([] { return false; }, 50);
    x_input::Button(1, true);
    x_input::Button(1, false);
}

TEST(GtkDialog, ShownAsRenderedAndWorkedByClicks) {
    if (!x_input::StartDisplay()) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
        GTEST_SKIP() << "no display";
    }
    const DialogTemplate t = CutSettingsTemplate();
    HWND dialog = CreateDialogIndirectParamW(nullptr, &t, nullptr, TestDialogProc, 0);
    ASSERT_NE(dialog, nullptr);
    // Wait for the dialog to be on the screen before clicking, since a press sent earlier could
    // miss it.
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(dialog); }))
        << "the screen never showed the dialog as rendered";

    // BS_AUTOCHECKBOX makes the button toggle itself; the dialog procedure only notes the command.
    ClickItem(dialog, 101);
    EXPECT_TRUE(
        headless::PumpUntil([&] { return IsDlgButtonChecked(dialog, 101) == BST_CHECKED; }));
    // The check mark reaches the screen too.
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(dialog); }));

    commands = 0;
    ClickItem(dialog, IDOK);
    // The check box's command left 101 in lastCommand at most, so IDOK can only come from this
    // second click.
    EXPECT_TRUE(headless::PumpUntil([] { return lastCommand == IDOK; }));
    DestroyWindow(dialog);
    // Handles what the destruction left in the queue, so that nothing runs over into a later test.
    headless::PumpMessages();
}

}  // namespace
