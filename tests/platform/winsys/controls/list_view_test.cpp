/*
 * Drives a report-mode list view through its messages and through simulated mouse and keyboard
 * input, then checks its answers, the notifications its parent gets and, for some tests, a
 * rendered picture. The fixture's handler sits in the ListHost and sorts notifications into
 * changes and clicks; it can also refuse a state change or pass custom drawing on to the test.
 * MakeList builds the list with three columns, and the static helpers wrap single messages. Input
 * is queued, so tests pump messages before they look at the results.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "list_host.h"
#include "platform/winsys/gdi/gdi_test_support.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;
using namespace lists_test;

namespace {

// A copy of the fields of NMLISTVIEW, since the structure behind lParam belongs to the sender and
// need not outlive the call.
struct Change {
    UINT code;
    int item;
    UINT oldState;
    UINT newState;
};

class ListViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Unless a branch sets handled, the host records the notification as well and the list
        // gets the default answer.
        host.handler = [this](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            if (message != WM_NOTIFY) return 0;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            if (header->code == LVN_ITEMCHANGING || header->code == LVN_ITEMCHANGED) {
                const auto* nm = reinterpret_cast<const NMLISTVIEW*>(lParam);
                changes.push_back({header->code, nm->iItem, nm->uOldState, nm->uNewState});
                // Returning true to LVN_ITEMCHANGING forbids the change. The attempt has been
                // stored in changes before that, so a test can see that the list did ask.
                if (header->code == LVN_ITEMCHANGING && nm->iItem == refused) {
                    handled = true;
                    return true;
                }
            }
            if (header->code == NM_CLICK || header->code == NM_DBLCLK) {
                const auto* nm = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
                clicks.emplace_back(header->code, nm->iItem);
            }
            // Without a customDraw function the notification goes on to the default procedure, so
            // the list paints in its own way.
            if (header->code == NM_CUSTOMDRAW && customDraw) {
                handled = true;
                return customDraw(*reinterpret_cast<NMLVCUSTOMDRAW*>(lParam));
            }
            return 0;
        };
    }

    // The control id is 3, which the owner-draw test checks. The columns take 120 + 60 + 80 = 260
    // pixels, so the second spans x = 120 to 180 and the third 180 to 260; tests choose their
    // click positions by this.
    HWND MakeList(DWORD style = 0, const RECT& r = {10, 10, 290, 190}) {
        HWND list =
            host.Add(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS | style, r, 3, WS_EX_CLIENTEDGE);
        const char16_t* names[] = {u"Name", u"Size", u"Kind"};
        const int widths[] = {120, 60, 80};
        for (int i = 0; i < 3; ++i) {
            LVCOLUMNW c;
            c.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT;
            c.pszText = const_cast<char16_t*>(names[i]);
            c.cx = widths[i];
            c.fmt = i == 1 ? LVCFMT_RIGHT : LVCFMT_LEFT;
            SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&c));
        }
        return list;
    }

    static int Insert(HWND list, int at, const char16_t* text, LPARAM data,
                      const char16_t* size = nullptr) {
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.iItem = at;
        item.pszText = const_cast<char16_t*>(text);
        item.lParam = data;
        // The list answers with the index the row really got, which can differ from the one asked
        // for, so the sub-item text is set by the answer.
        const int index = static_cast<int>(
            SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
        if (size != nullptr) {
            LVITEMW sub;
            sub.iSubItem = 1;
            sub.pszText = const_cast<char16_t*>(size);
            SendMessageW(list, LVM_SETITEMTEXTW, index, reinterpret_cast<LPARAM>(&sub));
        }
        return index;
    }

    static std::u16string Text(HWND list, int index, int subItem) {
        // Zeroed, so that a request the list does not fill reads as an empty text. It holds 63
        // characters and the terminator.
        char16_t buffer[64] = {};
        LVITEMW item;
        item.iSubItem = subItem;
        item.pszText = buffer;
        item.cchTextMax = 64;
        SendMessageW(list, LVM_GETITEMTEXTW, index, reinterpret_cast<LPARAM>(&item));
        return buffer;
    }

    static void SetState(HWND list, int index, UINT state, UINT mask) {
        LVITEMW item;
        item.state = state;
        // Only the bits in the mask change. A state of 0 with a bit in the mask clears that bit,
        // and bits outside the mask keep their value.
        item.stateMask = mask;
        SendMessageW(list, LVM_SETITEMSTATE, index, reinterpret_cast<LPARAM>(&item));
    }

    static RECT Rect(HWND list, int index, int part) {
        RECT r{};
        // LVM_GETITEMRECT reads the wanted part (LVIR_...) from left before it overwrites the
        // rectangle with the result.
        r.left = part;
        SendMessageW(list, LVM_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
        return r;
    }

    // Destroyed after the members below, which its handler uses. That works because the host
    // detaches itself from its window before destroying it, so the handler is not called by then.
    ListHost host{300, 200};
    std::vector<Change> changes;
    std::vector<std::pair<UINT, int>> clicks;
    // The row whose state changes are refused; -1 matches no row.
    int refused = -1;
    std::function<LRESULT(NMLVCUSTOMDRAW&)> customDraw;
};

TEST_F(ListViewTest, ItemsAndSubItemsKeepTheirTextsAndData) {
    HWND list = MakeList();
    EXPECT_EQ(Insert(list, 0, u"beta", 2, u"20 KB"), 0);
    // Inserting at 0 again pushes beta down to row 1, together with its size text and its data.
    EXPECT_EQ(Insert(list, 0, u"alpha", 1, u"10 KB"), 0);
    // A position past the end is cut to the end, so 99 becomes 2.
    EXPECT_EQ(Insert(list, 99, u"gamma", 3), 2);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(Text(list, 0, 0), u"alpha");
    EXPECT_EQ(Text(list, 1, 1), u"20 KB");
    EXPECT_EQ(Text(list, 2, 1), u"");
    LVITEMW item;
    item.mask = LVIF_PARAM;
    item.iItem = 1;
    ASSERT_TRUE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    EXPECT_EQ(item.lParam, 2);
    // The structure is used again with a row that does not exist; the call must report failure and
    // not leave the old data looking like an answer.
    item.iItem = 7;
    EXPECT_FALSE(SendMessageW(list, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item)));

    EXPECT_TRUE(SendMessageW(list, LVM_DELETEITEM, 0, 0));
    // Deleting row 0 moves the later rows up by one.
    EXPECT_EQ(Text(list, 0, 0), u"beta");
    EXPECT_FALSE(SendMessageW(list, LVM_DELETEITEM, 5, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETCOLUMNWIDTH, 1, 0), 60);
    EXPECT_TRUE(SendMessageW(list, LVM_DELETEALLITEMS, 0, 0));
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(ListViewTest, StatesChangeThroughTheParentAndAreFoundAgain) {
    HWND list = MakeList();
    for (int i = 0; i < 5; ++i) Insert(list, i, u"row", i);
    // The list lacks LVS_SINGLESEL, so selecting row 3 next leaves row 1 selected.
    SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    SetState(list, 3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Only one item holds the focus.
    SetState(list, 4, LVIS_FOCUSED, LVIS_FOCUSED);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 3, LVIS_FOCUSED), 0);
    // Row 2 is refused from here on, so its selection attempt must leave the state as it was.
    refused = 2;
    SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 2, LVIS_SELECTED), 0);
    ASSERT_FALSE(changes.empty());
    // The last entry is the question without a following LVN_ITEMCHANGED: a refused change is not
    // reported as done.
    EXPECT_EQ(changes.back().code, LVN_ITEMCHANGING);

    struct Case {
        int start;
        UINT flags;
        LRESULT found;
    };
    // The start row itself is not examined: from 1 the next selected row is 3, and from 3 there is
    // none. A start of -1 begins before row 0. LVNI_ABOVE searches upwards, so from 4 it meets the
    // selected row 3.
    const Case cases[] = {
        {-1, LVNI_SELECTED, 1},
        {1, LVNI_SELECTED, 3},
        {3, LVNI_SELECTED, -1},
        {-1, LVNI_FOCUSED, 4},
        {-1, LVNI_ALL, 0},
        {2, LVNI_ALL, 3},
        {4, LVNI_ABOVE | LVNI_SELECTED, 3},
        {0, LVNI_BELOW, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.flags);
        EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, c.start, c.flags), c.found);
    }
    // Rows 1 and 3. Row 2 was refused and row 4 has only the focus.
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 2);
}

TEST_F(ListViewTest, ClicksSelectRowsAndReportThem) {
    HWND list = MakeList();
    for (int i = 0; i < 4; ++i) Insert(list, i, u"row", i, u"1");
    const RECT second = Rect(list, 1, LVIR_BOUNDS);
    // Without full-row selection the second column is beside the item.
    headless::Click(list, 150, second.top + 3, headless::Button::Left, 1000);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    ASSERT_FALSE(clicks.empty());
    // The click is reported even though it hit no item, with -1 as the row.
    EXPECT_EQ(clicks.back(), (std::pair<UINT, int>{NM_CLICK, -1}));
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The same point as before, now part of the row. The times 1000 and 5000 lie far enough apart
    // for two single clicks.
    headless::Click(list, 150, second.top + 3, headless::Button::Left, 5000);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 1);
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_FOCUSED), 1);
    EXPECT_EQ(clicks.back(), (std::pair<UINT, int>{NM_CLICK, 1}));
    // Selecting another row drops the first: every change comes as a pair.
    changes.clear();
    // PressKey names no window, so the list must have taken the keyboard focus with the click.
    // Down moves the selection and focus from row 1 to row 2.
    headless::PressKey(VK_DOWN);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessageW(list, LVM_GETSELECTEDCOUNT, 0, 0), 1);
    ASSERT_EQ(changes.size() % 2, 0u);
    // The even count is asserted first, so reading entry i + 1 stays within the vector.
    for (std::size_t i = 0; i < changes.size(); i += 2) {
        EXPECT_EQ(changes[i].code, LVN_ITEMCHANGING);
        EXPECT_EQ(changes[i + 1].code, LVN_ITEMCHANGED);
        EXPECT_EQ(changes[i + 1].newState, changes[i].newState);
    }
    const RECT third = Rect(list, 2, LVIR_BOUNDS);
    // The times 9000 and 9100 are close enough to make a double click, the last thing reported.
    headless::Click(list, 20, third.top + 3, headless::Button::Left, 9000);
    headless::Click(list, 20, third.top + 3, headless::Button::Left, 9100);
    headless::PumpMessages();
    EXPECT_EQ(clicks.back(), (std::pair<UINT, int>{NM_DBLCLK, 2}));
}

TEST_F(ListViewTest, CheckBoxesLiveInTheStateImage) {
    HWND list = MakeList();
    // Set before the rows are inserted; each new row then starts with state image 1, the empty
    // box. Image 2 is the checked one.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_CHECKBOXES, LVS_EX_CHECKBOXES);
    Insert(list, 0, u"unchecked", 0);
    Insert(list, 1, u"checked", 0);
    // The image number is kept in bits 12 to 15 of the state, so 2 becomes 0x2000 and the mask
    // leaves selection and focus alone.
    SetState(list, 1, INDEXTOSTATEIMAGEMASK(2), LVIS_STATEIMAGEMASK);
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(1));
    LVHITTESTINFO hit;
    const RECT first = Rect(list, 0, LVIR_BOUNDS);
    // Eight pixels in and five down lies within the box at the start of the row. The click below
    // uses the same point, so it goes where the hit test found the box.
    hit.pt = POINT{first.left + 8, first.top + 5};
    EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 0);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMSTATEICON));
    headless::Click(list, hit.pt.x, hit.pt.y);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(2));
    // Space toggles the focused item.
    SetState(list, 1, LVIS_FOCUSED, LVIS_FOCUSED);
    // Row 1 had image 2, so the key clears its box. The item needs the focus within the list, and
    // the list the keyboard focus it got from the click.
    headless::PressKey(VK_SPACE);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETITEMSTATE, 1, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(1));
    // Takes the keyboard focus off the list, so the picture shows it unfocused. By now the boxes
    // are the reverse of the texts: the row named unchecked is checked, and the other one is not.
    SetFocus(host.window());
    EXPECT_TRUE(LooksLike(host.window(), "list_view_check_boxes.png"));
}

TEST_F(ListViewTest, ScrollingKeepsWholeRowsAndEnsuresVisibility) {
    // Only 110 pixels tall, so that 30 rows cannot fit and the list needs its scroll bar.
    HWND list = MakeList(0, {10, 10, 290, 120});
    for (int i = 0; i < 30; ++i) Insert(list, i, u"row", i);
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(page, 2);
    EXPECT_TRUE(GetWindowLongW(list, GWL_STYLE) & WS_VSCROLL);
    // The height is measured as the distance between two tops, so the test does not depend on the
    // font's size.
    const int row = Rect(list, 1, LVIR_BOUNDS).top - Rect(list, 0, LVIR_BOUNDS).top;
    struct Case {
        int dy;
        int top;
    };
    // From the top: whole rows, part of a row counts as one, never past the ends.
    const Case cases[] = {{row * 3, 3}, {row / 2, 4}, {-row * 10, 0}, {row * 100, 30 - page}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dy);
        SendMessageW(list, LVM_SCROLL, 0, c.dy);
        EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), c.top);
    }
    SendMessageW(list, LVM_ENSUREVISIBLE, 2, false);
    // Row 2 lies above the view and the list scrolls just far enough, so it becomes the top row.
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 2);
    SendMessageW(list, LVM_ENSUREVISIBLE, 20, false);
    // Row 20 lies below the view and becomes the last whole row. With a page of 5 the rows 16 to
    // 20 would show, and 20 - 5 + 1 = 16.
    EXPECT_EQ(SendMessageW(list, LVM_GETTOPINDEX, 0, 0), 20 - page + 1);
    // The scroll bar counts in rows, not in pixels.
    EXPECT_EQ(GetScrollPos(list, SB_VERT), 20 - page + 1);
    // An item above the top has its rectangle above the client area.
    EXPECT_LT(Rect(list, 0, LVIR_BOUNDS).top, 0);
}

TEST_F(ListViewTest, CustomDrawColoursItemsAndSubItems) {
    HWND list = MakeList();
    for (int i = 0; i < 3; ++i) Insert(list, i, u"coloured", i, u"42");
    std::vector<std::pair<DWORD, int>> stages;
    // Each answer asks for the next level: without CDRF_NOTIFYITEMDRAW there would be no item
    // stages, and without CDRF_NOTIFYSUBITEMDRAW no stages for the cells.
    customDraw = [&](NMLVCUSTOMDRAW& cd) -> LRESULT {
        stages.emplace_back(cd.nmcd.dwDrawStage, static_cast<int>(cd.nmcd.dwItemSpec));
        if (cd.nmcd.dwDrawStage == CDDS_PREPAINT) return CDRF_NOTIFYITEMDRAW;
        if (cd.nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // Set at the item stage, the background applies to the whole of row 1; the text colour
            // below is set for single cells of column 1.
            if (cd.nmcd.dwItemSpec == 1) cd.clrTextBk = RGB(255, 230, 200);
            return CDRF_NOTIFYSUBITEMDRAW;
        }
        if (cd.nmcd.dwDrawStage == (CDDS_ITEMPREPAINT | CDDS_SUBITEM) && cd.iSubItem == 1)
            cd.clrText = RGB(200, 0, 0);
        return CDRF_DODEFAULT;
    };
    // UpdateWindow paints at once without waiting for the queue, so stages is filled when the
    // checks begin.
    InvalidateRect(list, nullptr, true);
    UpdateWindow(list);
    ASSERT_FALSE(stages.empty());
    EXPECT_EQ(stages.front().first, static_cast<DWORD>(CDDS_PREPAINT));
    // Exactly one item stage for the last row, so the update painted it once.
    EXPECT_EQ(std::count(stages.begin(), stages.end(), std::pair<DWORD, int>{CDDS_ITEMPREPAINT, 2}),
              1);
    EXPECT_EQ(
        std::count_if(stages.begin(), stages.end(),
                      [](const auto& s) { return s.first == (CDDS_ITEMPREPAINT | CDDS_SUBITEM); }),
        9);
    EXPECT_TRUE(LooksLike(host.window(), "list_view_custom_draw.png"));
}

TEST_F(ListViewTest, TheFirstColumnShowsTheRowsPictures) {
    // Created directly, since MakeList would add its own three columns.
    HWND list = host.Add(WC_LISTVIEWW, LVS_REPORT | LVS_SHOWSELALWAYS, {10, 10, 290, 190}, 3,
                         WS_EX_CLIENTEDGE);
    HIMAGELIST pictures = ImageList_Create(24, 24, ILC_COLOR32, 4, 4);
    HBITMAP strip =
        winsys_test::ColourStrip({RGB(220, 40, 40), RGB(40, 160, 60), RGB(40, 80, 220)}, 24);
    ASSERT_EQ(ImageList_Add(pictures, strip, nullptr), 0);
    // Adding copies the pixels into the image list, so the strip can go at once.
    DeleteObject(strip);
    SendMessageW(list, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(pictures));
    const char16_t* names[] = {u"Title", u"Kind"};
    for (int i = 0; i < 2; ++i) {
        LVCOLUMNW c;
        // Both columns get iImage = 2 below, but only column 0 sets LVCF_IMAGE. Column 1 must
        // therefore read back -1, which shows that the list goes by the mask and not by the field.
        c.mask = LVCF_TEXT | LVCF_WIDTH | (i == 0 ? UINT{LVCF_IMAGE} : 0u);
        c.pszText = const_cast<char16_t*>(names[i]);
        c.cx = 130;
        c.iImage = 2;
        SendMessageW(list, LVM_INSERTCOLUMNW, i, reinterpret_cast<LPARAM>(&c));
    }
    // The image index of the column is kept only where the mask gives it.
    struct ColumnCase {
        int column;
        int image;
    };
    for (const ColumnCase& c : {ColumnCase{0, 2}, ColumnCase{1, -1}}) {
        SCOPED_TRACE(c.column);
        LVCOLUMNW read;
        read.mask = LVCF_IMAGE;
        ASSERT_TRUE(SendMessageW(list, LVM_GETCOLUMNW, c.column, reinterpret_cast<LPARAM>(&read)));
        EXPECT_EQ(read.iImage, c.image);
    }

    // Rows with pictures 0 to 2 and one without: all titles start after the
    // picture's room, the rows are as tall as the pictures.
    const int images[] = {0, 1, 2, -1};
    for (int i = 0; i < 4; ++i) {
        LVITEMW item;
        item.mask = LVIF_TEXT | LVIF_IMAGE;
        item.iItem = i;
        item.pszText = const_cast<char16_t*>(u"picture row");
        item.iImage = images[i];
        SendMessageW(list, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item));
        LVITEMW kind;
        kind.iSubItem = 1;
        kind.pszText = const_cast<char16_t*>(u"design");
        SendMessageW(list, LVM_SETITEMTEXTW, i, reinterpret_cast<LPARAM>(&kind));
    }
    // Row 3 has no picture, yet its icon rectangle keeps the full 24 pixels, so its title lines up
    // with the others.
    const RECT icon = Rect(list, 3, LVIR_ICON), label = Rect(list, 3, LVIR_LABEL);
    EXPECT_EQ(icon.right - icon.left, 24);
    EXPECT_EQ(label.left, icon.right);
    EXPECT_GE(Rect(list, 0, LVIR_BOUNDS).bottom - Rect(list, 0, LVIR_BOUNDS).top, 24);
    LVHITTESTINFO hit;
    // Takes x from row 3 and y from row 1, which works because the picture column starts at the
    // same x in every row.
    hit.pt = POINT{icon.left + 5, Rect(list, 1, LVIR_ICON).top + 5};
    EXPECT_EQ(SendMessageW(list, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)), 1);
    EXPECT_EQ(hit.flags, static_cast<UINT>(LVHT_ONITEMICON));
    // A selected row shows its picture blended with the highlight.
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    SetState(list, 1, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_TRUE(LooksLike(host.window(), "list_view_row_pictures.png"));
    DestroyWindow(list);
    ImageList_Destroy(pictures);
}

TEST_F(ListViewTest, OwnerDrawnRowsAreDrawnByTheParentAtItsHeight) {
    // Copied out of DRAWITEMSTRUCT during the call, so that the rows can be checked after
    // painting.
    struct Drawn {
        UINT type, control, item, state;
        RECT rect;
        ULONG_PTR data;
    };
    std::vector<Drawn> drawn;
    std::vector<UINT> measuredTypes;
    UINT rowHeight = 26;
    int itemStages = 0;
    // Replaces the fixture's handler, so changes, clicks and refused have no effect in this test.
    // It has to be in place before MakeList, because the list asks for its row height while it is
    // being created.
    host.handler = [&](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
        if (message == WM_MEASUREITEM) {
            auto* m = reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
            measuredTypes.push_back(m->CtlType);
            // rowHeight is captured by reference, so a later change takes effect the next time the
            // list measures.
            m->itemHeight = rowHeight;
            handled = true;
            return true;
        }
        if (message == WM_NOTIFY &&
            reinterpret_cast<const NMHDR*>(lParam)->code == static_cast<UINT>(NM_CUSTOMDRAW)) {
            const auto* cd = reinterpret_cast<const NMLVCUSTOMDRAW*>(lParam);
            // Answering CDRF_NOTIFYITEMDRAW below invites item stages; only because of that does a
            // count of zero prove that owner-drawn rows skip custom drawing.
            if (cd->nmcd.dwDrawStage & CDDS_ITEM) ++itemStages;
            handled = true;
            return CDRF_NOTIFYITEMDRAW;
        }
        if (message != WM_DRAWITEM) return 0;
        const auto* d = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        drawn.push_back({d->CtlType, d->CtlID, d->itemID, d->itemState, d->rcItem, d->itemData});
        // A band of the row's own colour, the selected one dark, and its number.
        const bool selected = (d->itemState & ODS_SELECTED) != 0;
        // Rows 0, 1 and 2 get the red values 200, 215 and 230, then the pattern repeats, so a row
        // drawn in the wrong place shows in the picture.
        HBRUSH band = CreateSolidBrush(selected ? RGB(30, 30, 90)
                                                : RGB(200 + 15 * (d->itemID % 3), 220, 240));
        FillRect(d->hDC, &d->rcItem, band);
        DeleteObject(band);
        SetTextColor(d->hDC, selected ? RGB(255, 255, 255) : RGB(0, 0, 0));
        // Adding to '0' gives a digit for rows 0 to 9 only. That is enough, since the list is not
        // scrolled and 140 pixels at 26 a row show far fewer.
        const std::u16string text = u"drawn by the owner " + std::u16string(1, u'0' + d->itemID);
        RECT r = d->rcItem;
        r.left += 8;
        DrawTextW(d->hDC, text.c_str(), static_cast<int>(text.size()), &r,
                  DT_SINGLELINE | DT_VCENTER);
        handled = true;
        return true;
    };
    HWND list = MakeList(LVS_OWNERDRAWFIXED, {10, 10, 290, 150});
    // Asked at creation and again for the font the host gives.
    ASSERT_GE(measuredTypes.size(), 1u);
    EXPECT_EQ(measuredTypes.back(), static_cast<UINT>(ODT_LISTVIEW));
    for (int i = 0; i < 12; ++i) Insert(list, i, u"not drawn by the list", 100 + i, u"nor this");
    SetState(list, 2, LVIS_SELECTED, LVIS_SELECTED);
    const RECT first = Rect(list, 0, LVIR_BOUNDS);
    EXPECT_EQ(first.bottom - first.top, 26);
    const int page = static_cast<int>(SendMessageW(list, LVM_GETCOUNTPERPAGE, 0, 0));
    ASSERT_GT(page, 1);
    // Some rows must stay out of view, or the check that only visible rows are drawn would prove
    // nothing.
    ASSERT_LT(page, 12);

    // Drops what earlier paints recorded; only the drawing done for the picture counts.
    drawn.clear();
    EXPECT_TRUE(LooksLike(host.window(), "list_view_owner_drawn.png"));
    // Only the rows in view (and the one partly in view) are asked for, each
    // with its rectangle, data and state; no row goes through custom drawing.
    ASSERT_FALSE(drawn.empty());
    EXPECT_LE(drawn.size(), static_cast<std::size_t>(page + 1));
    EXPECT_EQ(itemStages, 0);
    for (const Drawn& d : drawn) {
        SCOPED_TRACE(d.item);
        EXPECT_EQ(d.type, static_cast<UINT>(ODT_LISTVIEW));
        EXPECT_EQ(d.control, 3u);
        EXPECT_EQ(d.data, 100u + d.item);
        const RECT bounds = Rect(list, static_cast<int>(d.item), LVIR_BOUNDS);
        EXPECT_EQ(d.rect.top, bounds.top);
        EXPECT_EQ(d.rect.bottom, bounds.bottom);
        // The width of the three columns together, 120 + 60 + 80, and not the wider client area of
        // the list.
        EXPECT_EQ(d.rect.right - d.rect.left, 260);
        EXPECT_EQ((d.state & ODS_SELECTED) != 0, d.item == 2u);
    }

    // A new font measures the rows again; clicks find rows of the new height.
    rowHeight = 40;
    SendMessageW(list, WM_SETFONT, reinterpret_cast<WPARAM>(GetStockObject(DEFAULT_GUI_FONT)), 1);
    const RECT second = Rect(list, 1, LVIR_BOUNDS);
    EXPECT_EQ(second.bottom - second.top, 40);
    SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT, LVS_EX_FULLROWSELECT);
    // The point is 40 + 35 = 75 pixels below the top of row 0. Rows of 40 make that row 1, while
    // the old height of 26 would give row 2. At x = 200 it lies in the third column, hence the
    // full-row style.
    headless::Click(list, 200, second.top + 35);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(list, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 1);
}

}  // namespace
