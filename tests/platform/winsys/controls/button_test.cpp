/*
 * Drives push buttons, check boxes, radio buttons and group boxes in a dialog built from resource
 * text, with injected mouse and keyboard input instead of a real display. Input takes effect once
 * the dialog's messages are pumped, so the tests pump before they look at check states, focus or
 * pixels. The host dialog writes notifications and owner-draw requests into a log shared with the
 * fixture, and tests clear parts of it to separate one step from the next. Icons and bitmaps set
 * on a button remain the test's own and are freed after the dialog that shows them.
 */
#include <gtest/gtest.h>
#include <cairo.h>

#include <cstdint>
#include <vector>

#include "control_test_support.h"
#include "platform/winsys/controls/button_messages.h"
#include "support/image_compare.h"

using namespace platform;
using namespace winsys_test;

namespace {

class ButtonTest : public ::testing::Test {
protected:
    // Wraps the given items in one dialog resource and opens it with the fixture's log attached.
    // The image file is registered along with it, but no icon entry refers to it, so loading an
    // icon fails until a test adds such an entry.
    HWND Host(const std::string& items) {
        resources.Add(
            "<dialog id='1' caption='Buttons' width='240' height='160'"
            " style='WS_POPUP|WS_CAPTION|WS_VISIBLE'>" +
                items + "</dialog>",
            {{"i.png", DiamondPng(16, 0.1, 0.6, 0.2)}});
        return MakeHost(resources, log);
    }
    // Picks the BN_CLICKED entries of one control out of the log. Each entry found is the id
    // itself, so callers look at the number of entries.
    std::vector<int> Clicks(int id) const {
        std::vector<int> found;
        for (const auto& [item, code] : log.commands)
            if (item == id && code == BN_CLICKED) found.push_back(item);
        return found;
    }

    TestResources resources;
    // A member, so that it outlives the dialog that reports into it during a test.
    HostLog log;
};

}  // namespace

TEST_F(ButtonTest, ClicksChangeTheCheckStateByKindAndAlwaysNotify) {
    HWND dialog = Host(
        "<button id='10' x='5' y='5'/>"
        "<control id='11' class='BUTTON' style='BS_CHECKBOX' x='5' y='25' width='60'/>"
        "<check id='12' x='5' y='40' width='60'/>"
        "<control id='13' class='BUTTON' style='BS_3STATE' x='5' y='55' width='60'/>"
        "<control id='14' class='BUTTON' style='BS_AUTO3STATE' x='5' y='70' width='60'/>"
        "<control id='15' class='BUTTON' style='BS_RADIOBUTTON' x='5' y='85' width='60'/>"
        "<radio id='16' x='5' y='100' width='60'/>");
    struct Case {
        int id;
        std::vector<LRESULT> states;  // after each of three clicks
    };
    // Kinds without automatic behaviour (11, 13, 15) notify but leave their state at 0. The
    // automatic ones differ: 12 toggles, 14 goes round checked, mixed and unchecked, and radio 16
    // stays checked, because a click can set a radio but not clear it.
    const Case cases[] = {
        {10, {0, 0, 0}},
        {11, {0, 0, 0}},
        {12, {BST_CHECKED, BST_UNCHECKED, BST_CHECKED}},
        {13, {0, 0, 0}},
        {14, {BST_CHECKED, BST_INDETERMINATE, BST_UNCHECKED}},
        {15, {0, 0, 0}},
        {16, {BST_CHECKED, BST_CHECKED, BST_CHECKED}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        HWND button = GetDlgItem(dialog, c.id);
        std::vector<LRESULT> states;
        // The state is noted after each click, since the last one alone would hide the way there:
        // control 14 ends unchecked, just as it began.
        for (int i = 0; i < 3; ++i) {
            ClickCentre(button);
            PumpDialog(dialog);
            states.push_back(SendMessageW(button, BM_GETCHECK, 0, 0));
        }
        EXPECT_EQ(states, c.states);
        EXPECT_EQ(Clicks(c.id).size(), 3u);
    }
    // A check box that is not automatic still takes its state from the program.
    SendDlgItemMessageW(dialog, 13, BM_SETCHECK, BST_INDETERMINATE, 0);
    EXPECT_EQ(IsDlgButtonChecked(dialog, 13), BST_INDETERMINATE);
    SendDlgItemMessageW(dialog, 11, BM_SETCHECK, BST_INDETERMINATE, 0);  // two states only
    EXPECT_EQ(IsDlgButtonChecked(dialog, 11), BST_CHECKED);
    DestroyWindow(dialog);
}

TEST_F(ButtonTest, AutomaticRadiosClearTheirGroupAndCarryTheTabStop) {
    // WS_GROUP starts a new group, so 20, 21 and 22 form one and 30 begins the next.
    HWND dialog = Host(
        "<radio id='20' text='A' x='5' y='5' width='60' style='WS_GROUP'/>"
        "<radio id='21' text='B' x='5' y='20' width='60'/>"
        "<radio id='22' text='C' x='5' y='35' width='60'/>"
        "<radio id='30' text='Other group' x='5' y='50' width='60' style='WS_GROUP'/>");
    CheckDlgButton(dialog, 30, BST_CHECKED);
    // The choice moves back from 21 to 20 and then forward to 22, so clearing has to reach radios
    // on both sides of the clicked one.
    for (int chosen : {21, 20, 22}) {
        SCOPED_TRACE(chosen);
        ClickCentre(GetDlgItem(dialog, chosen));
        PumpDialog(dialog);
        for (int id : {20, 21, 22}) {
            const bool on = id == chosen;
            EXPECT_EQ(IsDlgButtonChecked(dialog, id), on ? BST_CHECKED : BST_UNCHECKED) << id;
            // The tab stop goes with the checked radio, so that Tab enters the group at the
            // current choice.
            EXPECT_EQ((GetWindowLongW(GetDlgItem(dialog, id), GWL_STYLE) & WS_TABSTOP) != 0, on)
                << id;
        }
        // Checked before the loop and still checked after each click, which shows that clearing
        // ends at the group's border.
        EXPECT_EQ(IsDlgButtonChecked(dialog, 30), BST_CHECKED);
    }
    DestroyWindow(dialog);
}

TEST_F(ButtonTest, PressTracksTheMouseAndTheSpaceBar) {
    HWND dialog = Host("<button id='10' text='Go' x='5' y='5'/><button id='11' x='80' y='5'/>");
    HWND button = GetDlgItem(dialog, 10);
    RECT rect;
    GetClientRect(button, &rect);
    POINT inside{rect.right / 2, rect.bottom / 2};
    POINT outside{rect.right + 30, rect.bottom / 2};
    // Injected mouse input takes screen points, so both are converted. The outer one lies 30
    // pixels past the button's right edge at the same height.
    ClientToScreen(button, &inside);
    ClientToScreen(button, &outside);
    headless::MouseMove(inside);
    headless::MouseButton(headless::Button::Left, true, inside);
    PumpDialog(dialog);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // Moving off with the mouse button still down takes the pushed state away, and the release out
    // there then ends the press without a click.
    headless::MouseMove(outside);
    PumpDialog(dialog);
    EXPECT_FALSE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    headless::MouseButton(headless::Button::Left, false, outside);
    PumpDialog(dialog);
    EXPECT_TRUE(Clicks(10).empty());  // released outside: no click
    // The press gave the button the focus, and the cancelled click did not take it back. The space
    // bar below relies on this, since keys go to the window with the focus.
    EXPECT_EQ(GetFocus(), button);

    headless::KeyDown(VK_SPACE);
    PumpDialog(dialog);
    EXPECT_TRUE(SendMessageW(button, BM_GETSTATE, 0, 0) & BST_PUSHED);
    // The space bar pushes on key down and clicks on key up, so the click is counted after the
    // release.
    headless::KeyUp(VK_SPACE);
    PumpDialog(dialog);
    EXPECT_EQ(Clicks(10).size(), 1u);

    EnableWindow(button, false);
    SendMessageW(button, BM_CLICK, 0, 0);
    EXPECT_EQ(Clicks(10).size(), 1u);  // a disabled button is not clicked
    DestroyWindow(dialog);
}

TEST_F(ButtonTest, ImagesOwnerDrawingAndFocusNotifications) {
    HWND dialog = Host(
        "<button id='10' x='5' y='5' style='BS_ICON'/>"
        "<control id='11' class='BUTTON' style='BS_OWNERDRAW|WS_TABSTOP' x='80' y='5'"
        " width='50' height='14'/>"
        "<button id='12' text='Notify' x='5' y='30' style='BS_NOTIFY'/>");
    HWND iconButton = GetDlgItem(dialog, 10);
    // The text "#1" names the same resource as the number 1.
    HICON first = LoadIconW(resources.instance(), u"#1");
    EXPECT_EQ(first, nullptr);  // no such icon
    resources.Add("<icon id='1' file='i.png'/>", {{"i.png", DiamondPng(16, 0.8, 0.1, 0.1)}});
    first = LoadIconW(resources.instance(), MAKEINTRESOURCEW(1));
    ASSERT_NE(first, nullptr);
    // A copy is a handle of its own, so the image returned as the previous one can be told from
    // the image just set.
    HICON second = CopyIcon(first);
    // BM_SETIMAGE answers with the image it replaces: none the first time, the first icon the
    // second time.
    EXPECT_EQ(SendMessageW(iconButton, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(first)),
              0);
    EXPECT_EQ(SendMessageW(iconButton, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(second)),
              reinterpret_cast<LRESULT>(first));
    EXPECT_EQ(SendMessageW(iconButton, BM_GETIMAGE, IMAGE_ICON, 0),
              reinterpret_cast<LRESULT>(second));
    // The image type must match: a button that holds an icon reports no bitmap.
    EXPECT_EQ(SendMessageW(iconButton, BM_GETIMAGE, IMAGE_BITMAP, 0), 0);

    HWND owned = GetDlgItem(dialog, 11);
    // Drops the requests from earlier painting, so the last entry comes from the state change.
    // UpdateWindow has the button painted at once, without pumping.
    log.drawn.clear();
    SendMessageW(owned, BM_SETSTATE, true, 0);
    UpdateWindow(owned);
    ASSERT_FALSE(log.drawn.empty());
    EXPECT_EQ(log.drawn.back().CtlType, UINT{ODT_BUTTON});
    EXPECT_EQ(log.drawn.back().CtlID, 11u);
    EXPECT_EQ(log.drawn.back().hwndItem, owned);
    EXPECT_TRUE(log.drawn.back().itemState & ODS_SELECTED);

    log.commands.clear();
    SetFocus(GetDlgItem(dialog, 12));
    SetFocus(owned);
    const std::vector<std::pair<int, int>> expected{{12, BN_SETFOCUS}, {12, BN_KILLFOCUS}};
    EXPECT_EQ(log.commands, expected);  // only the button with BS_NOTIFY reports focus
    DestroyWindow(dialog);
    DestroyIcon(first);
    DestroyIcon(second);
}

// A group box lies over the controls it frames (it comes first in the
// template): a click on one of them reaches it, focus never lands on the
// box, and a new caption repaints the box without covering them.
TEST_F(ButtonTest, AGroupBoxLetsItsControlsBeClickedAndStaysBehindThem) {
    HWND dialog = Host(
        "<group id='40' text='Cutter' x='5' y='5' width='120' height='60'/>"
        "<button id='41' text='Inside' x='20' y='25'/>");
    HWND group = GetDlgItem(dialog, 40);
    HWND inside = GetDlgItem(dialog, 41);
    ClickCentre(inside);
    PumpDialog(dialog);
    EXPECT_EQ(Clicks(41).size(), 1u);
    EXPECT_EQ(GetFocus(), inside);
    // HTTRANSPARENT passes the hit on to the window below in the same thread, which is how the
    // click above could reach the framed button.
    EXPECT_EQ(SendMessageW(group, WM_NCHITTEST, 0, 0), HTTRANSPARENT);

    RECT box;
    GetWindowRect(inside, &box);
    // The picture holds the whole window, frame and caption too.
    RECT frame;
    GetWindowRect(dialog, &frame);
    // Both rectangles are in screen coordinates, so the difference is the button's place in the
    // picture: a button at x 70 in a window at x 50 starts in column 20.
    const POINT corner{box.left - frame.left, box.top - frame.top};
    // Copies the button's pixels out, because the picture is destroyed before the lambda returns.
    // The surface is flushed before its memory is read directly. The stride counts bytes, so the
    // row offset is added to the byte pointer, and the column is applied after the cast to 32-bit
    // pixels.
    auto insidePixels = [&] {
        cairo_surface_t* picture = headless::CaptureWindow(dialog);
        cairo_surface_flush(picture);
        const int stride = cairo_image_surface_get_stride(picture);
        const unsigned char* data = cairo_image_surface_get_data(picture);
        std::vector<std::uint32_t> pixels;
        for (int y = 0; y < box.bottom - box.top; ++y)
            for (int x = 0; x < box.right - box.left; ++x)
                pixels.push_back(reinterpret_cast<const std::uint32_t*>(
                    data + (corner.y + y) * stride)[corner.x + x]);
        cairo_surface_destroy(picture);
        return pixels;
    };
    const std::vector<std::uint32_t> before = insidePixels();
    // Nothing but the box changes here, so a difference inside the button's rectangle would mean
    // that the box painted over it.
    SetWindowTextW(group, u"Another cutter");
    PumpDialog(dialog);
    EXPECT_EQ(insidePixels(), before) << "the group box painted over the button it frames";
    DestroyWindow(dialog);
}

TEST_F(ButtonTest, EveryKindRendersAsExpected) {
    HWND dialog = Host(
        "<button id='10' text='&amp;Push' x='5' y='5'/>"
        "<defbutton id='11' text='Default' x='60' y='5'/>"
        "<button id='12' text='Disabled' x='115' y='5' style='WS_DISABLED'/>"
        "<control id='13' class='BUTTON' text='Latched' style='BS_AUTOCHECKBOX|BS_PUSHLIKE'"
        " x='170' y='5' width='50' height='14'/>"
        "<check id='20' text='Unchecked' x='5' y='25' width='70'/>"
        "<check id='21' text='Checked' x='5' y='37' width='70'/>"
        "<control id='22' class='BUTTON' text='Mixed' style='BS_AUTO3STATE' x='5' y='49'"
        " width='70' height='10'/>"
        "<check id='23' text='Disabled' x='5' y='61' width='70' style='WS_DISABLED'/>"
        "<check id='24' text='Left text' x='5' y='73' width='70' style='BS_LEFTTEXT'/>"
        "<radio id='30' text='Radio off' x='80' y='25' width='70'/>"
        "<radio id='31' text='Radio on' x='80' y='37' width='70'/>"
        "<group id='40' text='Group' x='155' y='25' width='80' height='50'/>"
        "<control id='41' class='BUTTON' style='BS_OWNERDRAW' x='165' y='40' width='60'"
        " height='14'/>"
        "<button id='50' x='5' y='90' style='BS_BITMAP'/>"
        "<button id='51' x='60' y='90' style='BS_ICON'/>");
    resources.Add(
        "<picture id='2' file='p.png'/><icon id='3' file='i.png'/>",
        {{"p.png", DiamondPng(12, 0.9, 0.5, 0.0)}, {"i.png", DiamondPng(16, 0.1, 0.4, 0.9)}});
    CheckDlgButton(dialog, 13, BST_CHECKED);
    CheckDlgButton(dialog, 21, BST_CHECKED);
    CheckDlgButton(dialog, 22, BST_INDETERMINATE);
    CheckDlgButton(dialog, 31, BST_CHECKED);
    HBITMAP bitmap = LoadBitmapW(resources.instance(), MAKEINTRESOURCEW(2));
    HICON icon = LoadIconW(resources.instance(), MAKEINTRESOURCEW(3));
    ASSERT_NE(bitmap, nullptr);
    ASSERT_NE(icon, nullptr);
    SendDlgItemMessageW(dialog, 50, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    SendDlgItemMessageW(dialog, 51, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    // Puts the focus on a known control, so that a focus mark in the picture has a fixed place.
    SetFocus(GetDlgItem(dialog, 20));
    PumpDialog(dialog);
    cairo_surface_t* picture = headless::CaptureWindow(dialog);
    EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, "controls/buttons.png"));
    cairo_surface_destroy(picture);
    // The dialog goes first, since two of its buttons still refer to the bitmap and the icon.
    DestroyWindow(dialog);
    DeleteObject(bitmap);
    DestroyIcon(icon);
}
