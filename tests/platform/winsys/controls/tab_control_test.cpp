/*
 * Checks tab controls through their messages: the order and data of tabs, their geometry, and the
 * way a selection made by the user differs from one made by code. A helper inserts tabs and
 * another reads their rectangles, which the tests use to find points to click instead of fixed
 * pixels. The host's handler stands in for a parent window that can refuse a change of tab.
 */
#include <gtest/gtest.h>

#include "list_host.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;
using namespace lists_test;

namespace {

// Answers the index the tab really got, which differs from the one asked for when that lies past
// the end. The cast is needed because the same structure also serves for reading text back;
// inserting only reads it.
LRESULT AddTab(HWND tab, int at, const char16_t* text, LPARAM data) {
    TCITEMW item;
    item.mask = TCIF_TEXT | TCIF_PARAM;
    item.pszText = const_cast<char16_t*>(text);
    item.lParam = data;
    return SendMessageW(tab, TCM_INSERTITEMW, at, reinterpret_cast<LPARAM>(&item));
}

RECT ItemRect(HWND tab, int index) {
    RECT r{};
    EXPECT_TRUE(SendMessageW(tab, TCM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r)));
    return r;
}

TEST(TabControl, TabsKeepTheirDataAndLieSideBySide) {
    ListHost host;
    HWND tab = host.Add(WC_TABCONTROLW, 0, {10, 10, 300, 200});
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), -1);
    EXPECT_EQ(AddTab(tab, 0, u"General", 100), 0);
    EXPECT_EQ(AddTab(tab, 5, u"Cut", 200), 1);  // past the end: appended
    EXPECT_EQ(AddTab(tab, 1, u"Advanced", 300), 1);
    EXPECT_EQ(SendMessageW(tab, TCM_GETITEMCOUNT, 0, 0), 3);
    // The first tab inserted into an empty control becomes the selected one, and the later
    // insertions behind it leave the index at 0.
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 0);

    // The tab with 300 was inserted at index 1 and pushed the one with 200 to index 2.
    const int expected[] = {100, 300, 200};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        TCITEMW item;
        item.mask = TCIF_PARAM;
        ASSERT_TRUE(SendMessageW(tab, TCM_GETITEMW, i, reinterpret_cast<LPARAM>(&item)));
        EXPECT_EQ(item.lParam, expected[i]);
    }
    char16_t buffer[4];
    TCITEMW text;
    text.mask = TCIF_TEXT;
    text.pszText = buffer;
    // The size counts the terminating null, so four characters leave room for three letters.
    text.cchTextMax = 4;
    SendMessageW(tab, TCM_GETITEMW, 1, reinterpret_cast<LPARAM>(&text));
    EXPECT_EQ(std::u16string(buffer), u"Adv");  // cut to the buffer

    const RECT first = ItemRect(tab, 0), second = ItemRect(tab, 1);
    EXPECT_EQ(first.right, second.left);
    EXPECT_EQ(first.top, second.top);
    EXPECT_GT(second.right - second.left, first.right - first.left);  // a longer caption
    RECT none;
    EXPECT_FALSE(SendMessageW(tab, TCM_GETITEMRECT, 3, reinterpret_cast<LPARAM>(&none)));

    TCHITTESTINFO hit;
    hit.pt = POINT{second.left + 3, second.top + 3};
    EXPECT_EQ(SendMessageW(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    // This point is inside the control but in the page area, where there is no tab to hit.
    hit.pt = POINT{280, 150};
    EXPECT_EQ(SendMessageW(tab, TCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), -1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TCHT_NOWHERE));

    // The page area lies under the tabs.
    RECT page{0, 0, 290, 190};
    SendMessageW(tab, TCM_ADJUSTRECT, false, reinterpret_cast<LPARAM>(&page));
    EXPECT_GE(page.top, first.bottom);
    // Deleting the selected tab leaves none selected.
    EXPECT_TRUE(SendMessageW(tab, TCM_DELETEITEM, 0, 0));
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), -1);
}

TEST(TabControl, ClicksAndKeysChangeTheTabUnlessTheParentRefuses) {
    ListHost host;
    HWND tab = host.Add(WC_TABCONTROLW, 0, {10, 10, 300, 200}, 9);
    for (const char16_t* t : {u"One", u"Two", u"Three"}) AddTab(tab, 99, t, 0);
    bool refuse = false;
    // Starts at a value the control cannot answer, since no selection is -1, so a notification
    // that never came would show.
    int selectedDuringChanging = -2;
    host.handler = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message != WM_NOTIFY) return 0;
        const auto* header = reinterpret_cast<const NMHDR*>(lParam);
        EXPECT_EQ(header->hwndFrom, tab);
        EXPECT_EQ(header->idFrom, 9u);
        if (header->code == TCN_SELCHANGING) {
            // The question comes before the change is made, so the control must still answer the
            // old tab here.
            selectedDuringChanging = static_cast<int>(SendMessageW(tab, TCM_GETCURSEL, 0, 0));
            // A refusal needs both parts: the message marked as handled and a true result.
            // Otherwise the change goes ahead.
            handled = refuse;
            return refuse ? true : false;
        }
        return 0;
    };
    const RECT third = ItemRect(tab, 2);
    // The click also gives the control the focus, which the arrow keys below depend on.
    headless::Click(tab, third.left + 4, third.top + 4);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 2);
    EXPECT_EQ(selectedDuringChanging, 0);
    std::vector<UINT> codes;
    for (const Sent& s : host.Received(WM_NOTIFY)) codes.push_back(s.code);
    EXPECT_EQ(codes, (std::vector<UINT>{TCN_SELCHANGING, TCN_SELCHANGE}));

    headless::PressKey(VK_LEFT);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
    refuse = true;
    // The same key that just moved from tab 2 to tab 1 now leaves the selection at 1, because the
    // parent refuses.
    headless::PressKey(VK_LEFT);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(tab, TCM_GETCURSEL, 0, 0), 1);
    // Selecting by message notifies nobody.
    host.Clear();
    // The answer is the tab selected before. The refusal is still switched on, yet the change
    // succeeds, because the parent is not asked.
    EXPECT_EQ(SendMessageW(tab, TCM_SETCURSEL, 0, 0), 1);
    EXPECT_TRUE(host.Received(WM_NOTIFY).empty());
    EXPECT_TRUE(LooksLike(host.window(), "tab_control.png"));
}

}  // namespace
