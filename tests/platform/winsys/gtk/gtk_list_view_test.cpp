// List views in a real window on X: rows with their pictures in the first
// column and rows the parent draws itself reach the screen as the headless
// rendering has them, and a click of the real pointer selects an owner-drawn
// row, which the parent then draws selected.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/gdi/gdi_test_support.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/winsys.h"
#include "screen_compare.h"
#include "x_input.h"

namespace {

using namespace platform;

constexpr int kPictureList = 1;
constexpr int kOwnerList = 2;
constexpr UINT kOwnerRowHeight = 22;

// Parent of both lists: it answers the owner-drawn list's questions about row height and draws its
// rows, while the other list paints its own.
LRESULT HostProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_MEASUREITEM) {
        reinterpret_cast<MEASUREITEMSTRUCT*>(lParam)->itemHeight = kOwnerRowHeight;
        return true;
    }
    if (message == WM_DRAWITEM) {
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        // The selected state changes both band and text colour, so a selection that fails to reach
        // the screen shows up in the comparison.
        const bool selected = (d->itemState & ODS_SELECTED) != 0;
        HBRUSH band = CreateSolidBrush(selected ? RGB(160, 30, 30) : RGB(235, 235, 200));
        FillRect(d->hDC, &d->rcItem, band);
        DeleteObject(band);
        SetTextColor(d->hDC, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        // Item ids count from 0 and the text from 1: id 2 gives "Owner row 3". Adding to a single
        // character works for up to nine rows; the lists here have four.
        const std::u16string text = u"Owner row " + std::u16string(1, u'1' + d->itemID);
        TextOutW(d->hDC, d->rcItem.left + 6, d->rcItem.top + 4, text.c_str(),
                 static_cast<int>(text.size()));
        return true;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
}

// Makes a report list with one column and four rows. Both lists get the same items, and the style
// passed in decides who draws them.
HWND AddList(HWND parent, int id, DWORD style, int left) {
    HWND list = CreateWindowExW(
        WS_EX_CLIENTEDGE, WC_LISTVIEWW, u"",
        WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS | style, left, 10, 190, 160, parent,
        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 0);
    // The first value is the mask of styles to change, the second their new state. With full row
    // selection a click anywhere along the row selects it, not only one on the text.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_IMAGE;
    column.pszText = const_cast<char16_t*>(u"Name");
    column.cx = 170;
    SendMessageW(list, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 4; ++i) {
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        // Alternates between the two pictures of the strip: rows 0 and 2 show picture 0, rows 1
        // and 3 picture 1.
        item.iImage = i % 2;
        // The field is not const because the same structure also serves to read text back;
        // inserting only reads it.
        item.pszText = const_cast<char16_t*>(u"Picture row");
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
    }
    return list;
}

TEST(GtkListView, PicturesAndOwnerDrawnRowsShownAsRenderedAndSelectedByAClick) {
    if (!x_input::StartDisplay()) {
        if (std::getenv("ZV_REQUIRE_DISPLAY") != nullptr) FAIL() << "no X display";
        GTEST_SKIP() << "no display";
    }
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = HostProc;
    wc.lpszClassName = u"GtkListViewTest";
    wc.hbrBackground = GetSysColorBrush(COLOR_3DFACE);
    RegisterClassExW(&wc);
    HWND window =
        CreateWindowExW(0, u"GtkListViewTest", u"Lists on X", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 60,
                        50, 420, 220, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    HIMAGELIST pictures = ImageList_Create(20, 20, ILC_COLOR32, 2, 2);
    // The strip is 40 x 20 pixels, which the image list cuts into two pictures of 20 x 20. The
    // list keeps its own copy, so the strip can be deleted right after.
    HBITMAP strip = winsys_test::ColourStrip({RGB(210, 50, 50), RGB(50, 90, 210)}, 20);
    ImageList_Add(pictures, strip, nullptr);
    DeleteObject(strip);
    HWND pictureList = AddList(window, kPictureList, 0, 10);
    SendMessageW(pictureList, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures));
    // The first list spans 10 to 200, so this one at 210 stands clear of it.
    HWND ownerList = AddList(window, kOwnerList, LVS_OWNERDRAWFIXED, 210);
    UpdateWindow(window);
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(window); }, 5000))
        << "the screen never showed the lists as rendered";

    // The real pointer clicks the third owner-drawn row.
    RECT row{};
    // LVM_GETITEMRECT takes the wanted part of the row from the left field of the rectangle it
    // then fills in.
    row.left = LVIR_BOUNDS;
    ASSERT_TRUE(SendMessageW(ownerList, LVM_GETITEMRECT, 2, reinterpret_cast<LPARAM>(&row)));
    // Shows that the height given in answer to WM_MEASUREITEM was used.
    EXPECT_EQ(row.bottom - row.top, static_cast<LONG>(kOwnerRowHeight));
    POINT p{(row.left + row.right) / 2, (row.top + row.bottom) / 2};
    // The row's rectangle is relative to the list's client area, but the pointer moves in screen
    // coordinates.
    ClientToScreen(ownerList, &p);
    x_input::MovePointer(p.x, p.y);
    // The condition is never met, so this just handles messages for 50 ms and lets the pointer's
    // arrival be noticed before the press.
    headless::PumpUntil([] { return false; }, 50);
    x_input::Button(1, true);
    x_input::Button(1, false);
    // A search from -1 starts at the first row and gives -1 while nothing is selected, so 2 means
    // the third row is the first selected one.
    EXPECT_TRUE(headless::PumpUntil(
        [&] { return SendMessageW(ownerList, LVM_GETNEXTITEM, -1, LVNI_SELECTED) == 2; }, 5000));
    EXPECT_TRUE(headless::PumpUntil([&] { return ScreenShowsWindow(window); }, 5000))
        << "the selected row never reached the screen";

    DestroyWindow(window);
    ImageList_Destroy(pictures);
    headless::PumpMessages();
}

}  // namespace
