/*
 * Drives the menu button through a headless window system and checks what a press, a menu choice
 * and the mouse do to it. The host dialog creates the real button window, the menu button attaches
 * to it by control id, and the host passes draw requests on to it. Two events of the menu button
 * feed a listener, so a test presses first and then reads what was recorded. An open menu holds up
 * the click that opened it, so the keys that answer it are arranged before the press.
 */
#include "appcontrols/menu_button/menu_button.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

constexpr std::uint32_t kButtonId = 1084;
constexpr int kButtonX = 20, kButtonY = 10, kButtonSize = 24;

// A host dialog made in memory holding one owner-drawn button; it forwards
// the owner-draw request to the menu button and records its commands.
class Host : public CQZ_Dialog {
public:
    Host() {
        DialogTemplate empty;
        empty.style = WS_POPUP | WS_VISIBLE;
        empty.width = 120;
        empty.height = 60;
        CreateDialogIndirectParamW(nullptr, &empty, nullptr, DialogProc,
                                   reinterpret_cast<LPARAM>(this));
        CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_OWNERDRAW, kButtonX, kButtonY,
                        kButtonSize, kButtonSize, GetHwnd(),
                        reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kButtonId)), nullptr, nullptr);
    }
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE&) override {
        commands.push_back(id);
        return true;
    }
    bool OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) override {
        // The button window is created visible in the constructor, so a draw request can come
        // before the fixture has set the pointer; that one, or one for another control, is left
        // unhandled.
        if (controlId != kButtonId || button == nullptr) return false;
        button->DrawButton(*item);
        return true;
    }
    CQZ_MivoMenuButton* button = nullptr;
    std::vector<std::uint32_t> commands;
};

struct Listener {
    void Clicked(CQZ_MivoMenuButton* which) { clicked.push_back(which); }
    void Command(unsigned long id) { chosen.push_back(id); }
    std::vector<CQZ_MivoMenuButton*> clicked;
    std::vector<unsigned long> chosen;
};

class MenuButtonTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Set before the messages are pumped below, so the first paint already reaches the menu
        // button.
        host.button = &button;
        ASSERT_TRUE(button.AttachToDlgItem(kButtonId, host.GetHwnd(), 0));
        button.clickedEvent.AddHandler(&listener, &Listener::Clicked);
        button.commandEvent.AddHandler(&listener, &Listener::Command);
        popup = CreatePopupMenu();
        AppendMenuW(popup, MF_STRING, 501, u"&First");
        AppendMenuW(popup, MF_STRING, 502, u"&Second");
        bar = CreateMenu();
        // Appending makes popup a sub-menu that bar owns, so TearDown destroys bar alone;
        // destroying popup as well would free it twice.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), u"Layers");
        headless::PumpMessages();
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        DestroyMenu(bar);
    }
    // Presses the button; `keys` answer a menu if one opens.
    void Press(std::vector<UINT> keys) {
        menusShown = 0;
        // The handler removes itself before it sends keys, so it answers one menu per press. The
        // keys are captured by value and stay valid however late the handler runs.
        headless::SetModalHandler([this, keys](HWND) {
            headless::SetModalHandler(nullptr);
            ++menusShown;
            for (UINT key : keys) headless::PressKey(key);
        });
        headless::Click(button.window, 5, 5);
        headless::PumpMessages();
        // When no menu opened the handler is still installed, and it must not answer a menu of a
        // later press.
        headless::SetModalHandler(nullptr);
    }
    // The colour of a pixel of the host, as captured.
    std::uint32_t PixelAt(int x, int y) {
        headless::PumpMessages();
        cairo_surface_t* picture = headless::CaptureWindow(host.GetHwnd());
        EXPECT_NE(picture, nullptr);
        if (picture == nullptr) return 0;
        cairo_surface_flush(picture);
        // Rows are stride bytes apart, which may be more than four times the width, so the row is
        // found in bytes and only then read as 32-bit pixels.
        const auto* row = cairo_image_surface_get_data(picture) +
                          static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(picture);
        // The mask drops the top byte, so results compare directly with 0xRRGGBB values.
        const std::uint32_t pixel = reinterpret_cast<const std::uint32_t*>(row)[x] & 0xFFFFFF;
        cairo_surface_destroy(picture);
        return pixel;
    }

    // Members are destroyed in reverse order: the menu button goes while the host and its window
    // still exist.
    Host host;
    CQZ_MivoMenuButton button;
    Listener listener;
    HMENU popup = nullptr;
    HMENU bar = nullptr;
    int menusShown = 0;
};

// The user pointer is the test's int counter; returning true ends the handling of the press, with
// neither a menu nor an event.
bool TakeOverPress(CQZ_MivoMenuButton*, void* user) {
    ++*static_cast<int*>(user);
    return true;
}

bool LetPressGoOn(CQZ_MivoMenuButton*, void* user) {
    ++*static_cast<int*>(user);
    return false;
}

TEST_F(MenuButtonTest, PressShowsTheMenuAndReportsTheChoiceOrZero) {
    struct Case {
        const char* what;
        bool firstSubmenu;
        std::vector<UINT> keys;
        unsigned long expected;
    };
    // The first Down selects the first item, so two of them and Return choose 502. With the bar,
    // the menu shown is its first sub-menu, where one Down gives 501. Escape still raises the
    // command event once, with id 0.
    const Case cases[] = {
        {"second item", false, {VK_DOWN, VK_DOWN, VK_RETURN}, 502},
        {"first sub-menu of a bar", true, {VK_DOWN, VK_RETURN}, 501},
        {"dismissed", false, {VK_ESCAPE}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        button.popupMenu = c.firstSubmenu ? bar : popup;
        button.firstSubmenu = c.firstSubmenu;
        listener.chosen.clear();
        Press(c.keys);
        EXPECT_EQ(menusShown, 1);
        ASSERT_EQ(listener.chosen.size(), 1u);
        EXPECT_EQ(listener.chosen[0], c.expected);
    }
    // The clicked list is not cleared between the cases, so this covers all three presses: a
    // button with a menu reports commands and no click.
    EXPECT_TRUE(listener.clicked.empty());
    EXPECT_TRUE(host.commands.empty());  // the press never becomes a button click
    EXPECT_TRUE(button.pressed);
}

TEST_F(MenuButtonTest, WithoutMenuOnlyTheClickedEventFires) {
    // No menu has been set, so the Escape is never sent; it would only close a menu opened by
    // mistake instead of leaving the test waiting.
    Press({VK_ESCAPE});
    EXPECT_EQ(menusShown, 0);
    ASSERT_EQ(listener.clicked.size(), 1u);
    EXPECT_EQ(listener.clicked[0], &button);
    EXPECT_TRUE(listener.chosen.empty());
}

TEST_F(MenuButtonTest, PrepareCallbackRunsFirstAndMayTakeThePressOver) {
    int calls = 0;
    button.popupMenu = popup;
    button.prepareUser = &calls;

    button.prepareCallback = &TakeOverPress;
    Press({VK_ESCAPE});
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(menusShown, 0);
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_TRUE(listener.clicked.empty());

    button.prepareCallback = &LetPressGoOn;
    Press({VK_DOWN, VK_RETURN});
    // The counter runs on from the first press, so 2 means one call for each press.
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(menusShown, 1);
    EXPECT_EQ(listener.chosen, std::vector<unsigned long>{501});
}

TEST_F(MenuButtonTest, InactiveButtonShowsTwoGreyHalvesAndIgnoresTheMouse) {
    button.popupMenu = popup;
    // Active: a frame and the arrow icon over the grey halves.
    InvalidateRect(button.window, nullptr, 1);
    EXPECT_EQ(PixelAt(kButtonX + kButtonSize - 1, kButtonY + 2), 0x646464u);  // the frame
    EXPECT_EQ(PixelAt(kButtonX + 12, kButtonY + 2), 0x969696u);               // top half
    EXPECT_EQ(PixelAt(kButtonX + 12, kButtonY + kButtonSize - 3), 0x878787u);  // bottom half
    // The point is x 20 + 12 - 8 + 4 = 28, y 10 + 4 + 4 = 18. That lies in the upper half, so
    // without the arrow it would read 0x969696, as it does below once the button is inactive.
    const std::uint32_t arrowLine = PixelAt(kButtonX + kButtonSize / 2 - 8 + 4, kButtonY + 4 + 4);
    EXPECT_NE(arrowLine, 0x969696u);

    button.inactive = true;
    // Setting the field does not repaint by itself; the invalidation queues the paint and PixelAt
    // pumps it before capturing.
    InvalidateRect(button.window, nullptr, 1);
    EXPECT_EQ(PixelAt(kButtonX + kButtonSize - 1, kButtonY + 2), 0x969696u);
    EXPECT_EQ(PixelAt(kButtonX + kButtonSize / 2 - 8 + 4, kButtonY + 4 + 4), 0x969696u);
    EXPECT_EQ(PixelAt(kButtonX + 12, kButtonY + kButtonSize - 3), 0x878787u);
    Press({VK_ESCAPE});
    EXPECT_EQ(menusShown, 0);
    EXPECT_TRUE(listener.chosen.empty());
    EXPECT_TRUE(listener.clicked.empty());
    // Moving over an inactive button starts no hover face.
    RECT screen{};
    ::platform::GetWindowRect(button.window, &screen);
    // MouseMove takes screen coordinates, unlike Click, which takes a window and a point inside
    // it.
    headless::MouseMove(POINT{screen.left + 5, screen.top + 5});
    headless::PumpMessages();
    EXPECT_FALSE(button.hover);
}

TEST_F(MenuButtonTest, HoverStartsOnMoveAndEndsWhenTheMouseLeaves) {
    RECT screen{};
    ::platform::GetWindowRect(button.window, &screen);
    headless::MouseMove(POINT{screen.left + 5, screen.top + 5});
    headless::PumpMessages();
    EXPECT_TRUE(button.hover);
    // A point right of and below the button, so the mouse has left it on both axes.
    headless::MouseMove(POINT{screen.right + 30, screen.bottom + 10});
    headless::PumpMessages();
    EXPECT_FALSE(button.hover);
}

}  // namespace
