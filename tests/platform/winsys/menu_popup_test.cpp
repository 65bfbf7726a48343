/*
 * Drives pop-up menus through their modal loop with simulated keys and mouse clicks, and checks
 * the returned command, the messages to the owner and the painted result. Tracking blocks until
 * the menu closes, so input has to come from inside: a modal handler runs once the pop-up waits,
 * and a timer on the owner does what must wait for painting. A script therefore has to end with a
 * choice or a dismissal, or the call would not return. The fixture supplies the owner window, the
 * sample menu and the recorder of messages.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/winsys/headless/headless.h"
#include "platform/winsys/internal/menu_popup_window.h"
#include "platform/winsys/menu.h"
#include "support/image_compare.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;
using winsys::kMenuCheckColumn;
using winsys::kMenuItemHeight;
using winsys::kMenuPadding;
using winsys::kMenuSeparatorHeight;

namespace {

enum : UINT { kNew = 10, kOpen = 11, kGreyed = 12, kFirstRecent = 20, kSecondRecent = 21 };

// New, Open, separator, Greyed, Recent > (a, b)
HMENU SampleMenu() {
    // The sub-menu is built first because its handle goes into the parent's last item. From then
    // on it belongs to the parent, and destroying that destroys both.
    HMENU recent = CreatePopupMenu();
    AppendMenuW(recent, MF_STRING, kFirstRecent, u"&a.zvd");
    AppendMenuW(recent, MF_STRING, kSecondRecent, u"&b.zvd");
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kNew, u"&New\tCtrl+N");
    AppendMenuW(menu, MF_STRING | MF_CHECKED, kOpen, u"&Open...\tCtrl+O");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | MF_GRAYED, kGreyed, u"&Greyed");
    AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"&Recent");
    return menu;
}

// Centre of item `index` of a pop-up made by SampleMenu, in its client area.
POINT ItemCentre(int index) {
    // Adds up the rows above the item, with index 2 as the low separator. Item 3 thus lies at
    // padding + 2 item heights + 1 separator height + half an item height. The half height added
    // last suits ordinary items, not the separator itself.
    int y = kMenuPadding;
    for (int i = 0; i < index; ++i) y += i == 2 ? kMenuSeparatorHeight : kMenuItemHeight;
    return POINT{30, y + kMenuItemHeight / 2};
}

class PopupMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner = rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 400, 300);
        SetForegroundWindow(owner);
        headless::PumpMessages();
        menu = SampleMenu();
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        DestroyMenu(menu);
        DestroyWindow(owner);
    }
    // Tracks the menu with `input` run once the pop-up waits for the user.
    BOOL Track(const std::function<void(HWND)>& input, UINT flags = TPM_RETURNCMD) {
        // The handler removes itself before it runs the input, so it serves a single modal loop.
        // Capturing `input` by reference works because TrackPopupMenuEx does not return until the
        // menu has closed.
        headless::SetModalHandler([&](HWND popup) {
            headless::SetModalHandler(nullptr);
            input(popup);
        });
        rec.Clear();
        return TrackPopupMenuEx(menu, flags, 150, 150, owner, nullptr);
    }
    // Tracks the menu and captures the pop-up once it has painted, with the
    // first item selected when `selectFirst`; `shown` gets the pop-up.
    cairo_surface_t* Capture(HWND& shown, bool selectFirst) {
        // The handler below stores the pop-up, may select an item and starts a timer; the picture
        // is taken in the timer's message, after the loop has had a chance to paint. Escape then
        // ends the loop, which lets Track return. The picture stays null if the timer does not
        // fire, and otherwise the caller must destroy the surface.
        cairo_surface_t* picture = nullptr;
        rec.On(owner, WM_TIMER, [&](HWND, WPARAM, LPARAM) -> LRESULT {
            // The timer would repeat otherwise, and a second capture would overwrite the first
            // surface without freeing it.
            KillTimer(owner, 1);
            picture = headless::CaptureWindow(shown);
            Keys({VK_ESCAPE});
            return 0;
        });
        Track([&](HWND popup) {
            shown = popup;
            if (selectFirst) Keys({VK_DOWN});
            SetTimer(owner, 1, 1, nullptr);
        });
        rec.On(owner, WM_TIMER, [](HWND, WPARAM, LPARAM) -> LRESULT { return 0; });  // no dangling
        return picture;
    }
    static void Keys(std::initializer_list<UINT> keys) {
        for (UINT key : keys) headless::PressKey(key);
    }

    Recorder rec;
    HWND owner = nullptr;
    HMENU menu = nullptr;
};

TEST_F(PopupMenuTest, KeyboardChoosesDismissesAndFollowsMnemonics) {
    struct Case {
        const char* name;
        std::function<void(HWND)> input;
        UINT expected;
    };
    const Case cases[] = {
        {"first item",
         [](HWND) {
             Keys({VK_DOWN, VK_RETURN});
         },
         kNew},
        {"up wraps to the last",
         [](HWND) {
             // The first Up selects Recent, the second Greyed, and the third passes over the
             // separator to Open.
             Keys({VK_UP, VK_UP, VK_UP, VK_RETURN});
         },
         kOpen},
        {"separator skipped, greyed not chosen",
         [](HWND) {
             // The third Down lands on Greyed, so greyed items can be selected. Enter on it leaves
             // the menu open, and Escape is needed to finish with 0.
             Keys({VK_DOWN, VK_DOWN, VK_DOWN, VK_RETURN, VK_ESCAPE});
         },
         0},
        {"escape", [](HWND) { Keys({VK_ESCAPE}); }, 0},
        {"mnemonic", [](HWND) { headless::TypeText(u"o"); }, kOpen},
        {"mnemonic opens the sub-menu",
         [](HWND) {
             headless::TypeText(u"r");
             // The capital letter checks that mnemonics ignore case.
             headless::TypeText(u"B");
         },
         kSecondRecent},
        {"right and left",
         [](HWND) {
             // Right opens Recent with its first item already selected, which is why one Down is
             // enough to reach the second.
             Keys({VK_UP, VK_RIGHT, VK_LEFT, VK_RIGHT, VK_DOWN, VK_RETURN});
         },
         kSecondRecent},
        {"escape closes one level",
         [](HWND) {
             // Escape closes just the sub-menu and leaves Recent selected, so two more steps up
             // pass Greyed and reach Open.
             Keys({VK_UP, VK_RIGHT, VK_ESCAPE, VK_UP, VK_UP, VK_RETURN});
         },
         kOpen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<UINT>(Track(c.input)), c.expected);
        EXPECT_EQ(FindWindowW(u"#32768", nullptr), nullptr);  // every pop-up is gone
    }
}

TEST_F(PopupMenuTest, MouseChoosesAndAClickElsewhereDismisses) {
    EXPECT_EQ(static_cast<UINT>(Track([](HWND popup) {
                  const POINT p = ItemCentre(1);
                  headless::Click(popup, p.x, p.y);
              })),
              static_cast<UINT>(kOpen));
    // The point is near the owner's left edge, beside the pop-up that opens at x 150. The click
    // ends the loop without a command.
    EXPECT_EQ(Track([this](HWND) { headless::Click(owner, 5, 250); }), 0);
    // A click on the greyed item leaves the menu open.
    EXPECT_EQ(Track([](HWND popup) {
                  const POINT p = ItemCentre(3);
                  headless::Click(popup, p.x, p.y);
                  Keys({VK_ESCAPE});
              }),
              0);
}

TEST_F(PopupMenuTest, OwnerIsToldAndGetsTheCommandWithoutReturnCmd) {
    // Without TPM_RETURNCMD the result says whether something was chosen, and the command itself
    // goes to the owner as a message.
    EXPECT_TRUE(Track([](HWND) { Keys({VK_DOWN, VK_RETURN}); }, 0));
    std::vector<UINT> order;
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_ENTERMENULOOP || r.message == WM_INITMENUPOPUP ||
            r.message == WM_EXITMENULOOP)
            order.push_back(r.message);
        // Two of these are expected: one for selecting New, and one when the menu closes. The
        // closing one is told by its high word and names no item, so the item checks leave it out.
        if (r.message == WM_MENUSELECT) {
            order.push_back(r.message);
            if (HIWORD(r.wParam) != kMenuSelectClosed) {
                EXPECT_EQ(LOWORD(r.wParam), kNew);
                EXPECT_EQ(reinterpret_cast<HMENU>(r.lParam), menu);
            }
        }
        if (r.message == WM_INITMENUPOPUP) {
            EXPECT_EQ(reinterpret_cast<HMENU>(r.wParam), menu);
        }
    }
    const std::vector<UINT> expected = {WM_ENTERMENULOOP, WM_INITMENUPOPUP, WM_MENUSELECT,
                                        WM_MENUSELECT, WM_EXITMENULOOP};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(rec.Count(owner, WM_COMMAND), 0);  // posted, not yet dispatched
    headless::PumpMessages();
    ASSERT_EQ(rec.Count(owner, WM_COMMAND), 1);
    for (const Recorded& r : rec.Messages()) {
        if (r.message == WM_COMMAND) {
            // Comparing the whole wParam also checks that the high word is 0, which marks a menu
            // choice as opposed to an accelerator.
            EXPECT_EQ(r.wParam, WPARAM{kNew});
        }
    }
    EXPECT_FALSE(Track([](HWND) { Keys({VK_ESCAPE}); }, 0));
    EXPECT_FALSE(TrackPopupMenuEx(menu, TPM_RETURNCMD, 0, 0, nullptr, nullptr));
}

TEST_F(PopupMenuTest, OwnerDrawnItemsAreMeasuredAndDrawnByTheOwner) {
    HMENU drawn = CreatePopupMenu();
    // With MF_OWNERDRAW the text argument is a value kept for the owner, not a string, so these
    // numbers are not read as pointers. They come back as itemData.
    AppendMenuW(drawn, MF_OWNERDRAW, 30, reinterpret_cast<const char16_t*>(0xA1));
    AppendMenuW(drawn, MF_OWNERDRAW | MF_GRAYED, 31, reinterpret_cast<const char16_t*>(0xA2));
    std::vector<MEASUREITEMSTRUCT> measured;
    std::vector<DRAWITEMSTRUCT> drawnItems;
    rec.On(owner, WM_MEASUREITEM, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        auto* measure = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        // The copy is taken before the size is filled in, so it keeps what the menu asked with.
        measured.push_back(*measure);
        measure->itemWidth = 92;
        measure->itemHeight = 24;
        return 1;
    });
    rec.On(owner, WM_DRAWITEM, [&](HWND, WPARAM, LPARAM lParam) -> LRESULT {
        drawnItems.push_back(*reinterpret_cast<DRAWITEMSTRUCT*>(lParam));
        return 1;
    });
    // Escape once the selection has been painted.
    rec.On(owner, WM_TIMER, [&](HWND, WPARAM, LPARAM) -> LRESULT {
        KillTimer(owner, 1);
        Keys({VK_ESCAPE});
        return 0;
    });
    headless::SetModalHandler([this](HWND) {
        headless::SetModalHandler(nullptr);
        Keys({VK_DOWN});
        SetTimer(owner, 1, 1, nullptr);
    });
    EXPECT_EQ(TrackPopupMenuEx(drawn, TPM_RETURNCMD, 10, 10, owner, nullptr), 0);
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(measured[0].itemID, 30u);
    EXPECT_EQ(measured[1].itemData, 0xA2u);
    // Moving the selection may paint items again, so there can be more than two entries. The first
    // two are the initial pass from top to bottom.
    ASSERT_GE(drawnItems.size(), 2u);
    const DRAWITEMSTRUCT& first = drawnItems[0];
    EXPECT_EQ(first.CtlType, static_cast<UINT>(ODT_MENU));
    EXPECT_EQ(first.itemData, 0xA1u);
    EXPECT_EQ(reinterpret_cast<HMENU>(first.hwndItem), drawn);
    EXPECT_EQ(first.rcItem.right - first.rcItem.left, 92);
    EXPECT_EQ(first.rcItem.bottom - first.rcItem.top, 24);
    EXPECT_EQ(drawnItems[1].itemState & (ODS_GRAYED | ODS_DISABLED),
              static_cast<UINT>(ODS_GRAYED | ODS_DISABLED));
    EXPECT_EQ(drawnItems[1].rcItem.top, first.rcItem.bottom);
    bool selectedDrawn = false;
    // The repaint that shows the selection can be at any place in the list, so the whole list is
    // searched.
    for (const DRAWITEMSTRUCT& d : drawnItems)
        selectedDrawn |= d.itemID == 30 && (d.itemState & ODS_SELECTED);
    EXPECT_TRUE(selectedDrawn);
    DestroyMenu(drawn);
}

TEST_F(PopupMenuTest, TheDefaultItemIsBold) {
    // Dark pixels of the first item's label as the pop-up shows it.
    auto labelInk = [this] {
        HWND shown = nullptr;
        cairo_surface_t* picture = Capture(shown, false);
        int ink = 0;
        if (picture == nullptr) return ink;
        const int width = cairo_image_surface_get_width(picture);
        POINT client{0, 0};
        ClientToScreen(shown, &client);
        RECT frame;
        GetWindowRect(shown, &frame);
        const int dx = client.x - frame.left, dy = client.y - frame.top;
        const testing_support::PixelArea label{kMenuCheckColumn + dx, kMenuPadding + dy,
                                               width - dx - kMenuCheckColumn, kMenuItemHeight};
        ink = testing_support::CountPixels(picture, label, [](std::uint32_t pixel) {
            const testing_support::Rgb c = testing_support::RgbOf(pixel);
            // A pixel counts as ink when its channels average below 96, that is, when their sum is
            // under 288.
            return c.red + c.green + c.blue < 3 * 96;
        });
        cairo_surface_destroy(picture);
        return ink;
    };
    const int plain = labelInk();
    ASSERT_TRUE(SetMenuDefaultItem(menu, kNew, false));
    const int bold = labelInk();
    EXPECT_GT(plain, 0);
    // Bold must add more than a fifth: with 500 dark pixels before, over 600 are needed, so a
    // small change in rendering is not enough.
    EXPECT_GT(bold, plain + plain / 5);
}

TEST_F(PopupMenuTest, LooksAsExpected) {
    HWND shown = nullptr;
    cairo_surface_t* picture = Capture(shown, true);
    ASSERT_NE(picture, nullptr);
    const testing_support::PngComparison result =
        testing_support::CompareWithExpectedPng(picture, "winsys/expected/menu_popup.png", 8);
    cairo_surface_destroy(picture);
    EXPECT_TRUE(result.loaded);
    EXPECT_EQ(result.differing, 0);
}

}  // namespace
