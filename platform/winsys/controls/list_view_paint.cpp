// Drawing the list view: the column header band, then the visible rows, each
// offered to the parent through NM_CUSTOMDRAW first, or drawn by the parent
// altogether (WM_DRAWITEM) in an owner-drawn list.
#include <algorithm>

#include "platform/winsys/controls/control_paint.h"
#include "platform/winsys/controls/list_view_internal.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// Both sides together; DrawCellText takes half, 3 pixels, from each.
constexpr int kTextMargin = 6;

UINT Alignment(int format) {
    return format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
}

void DrawCellText(HDC dc, const std::u16string& text, RECT r, int format) {
    r.left += kTextMargin / 2;
    r.right -= kTextMargin / 2;
    // A cell of 6 pixels or less has no room left between the margins.
    if (r.right <= r.left) return;
    // DT_NOPREFIX keeps an ampersand in the text as it is instead of underlining the next letter.
    DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &r,
              Alignment(format) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
}

void PaintHeader(HWND list, HDC dc, const ListState& s, const RECT& client) {
    const int height = HeaderHeight(list, s);
    if (height == 0) return;
    int left = -s.scrollX;
    for (const ListColumn& column : s.columns) {
        RECT r{left, 0, left + column.width, height};
        // Moves on before the visibility test, so columns skipped at the left still push the later
        // ones to their place.
        left = r.right;
        if (r.right <= 0 || r.left >= client.right) continue;
        FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
        // BF_ADJUST shrinks r to the inside of the edge, which keeps the title off the border.
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT | BF_SOFT | BF_ADJUST);
        SetTextColor(dc, GetSysColor(COLOR_BTNTEXT));
        DrawCellText(dc, column.text, r, column.format);
    }
    // The rest of the band is an empty header.
    if (left < client.right) {
        RECT rest{left, 0, client.right, height};
        FillRect(dc, &rest, GetSysColorBrush(COLOR_3DFACE));
        DrawEdge(dc, &rest, EDGE_RAISED, BF_RECT | BF_SOFT);
    }
}

// Filled once per painting from the parent's answer to CDDS_PREPAINT, then passed to each row.
struct CustomDraw {
    bool items = false;     // the parent wants each item
    bool subItems = false;  // ...and each sub-item
    bool post = false;      // ...and the end of the painting
};

// The parent gets the structure itself, not a copy, so callers read its colours back from cd after
// the call. The result holds the CDRF_ bits.
LRESULT Offer(HWND list, NMLVCUSTOMDRAW& cd, DWORD stage) {
    cd.nmcd.dwDrawStage = stage;
    return NotifyList(list, NM_CUSTOMDRAW, cd.nmcd.hdr);
}

void PaintCell(HWND list, HDC dc, const ListState& s, int index, int column, COLORREF text) {
    const ListItem& item = s.items[index];
    const ListColumn& c = s.columns[column];
    RECT cell = SubItemRect(list, s, index, column);
    if (column == 0) {
        const RECT icon = ItemRect(list, s, index, LVIR_ICON);
        const UINT stateImage = (item.state & LVIS_STATEIMAGEMASK) >> 12;
        const int stateWidth = StateImageWidth(s);
        if (stateImage > 0 && stateWidth > 0) {
            // The state image lies directly left of the icon: with the icon at 20 and a width of
            // 16 it covers 4 to 20.
            const RECT stateCell{icon.left - stateWidth, cell.top, icon.left, cell.bottom};
            if (s.stateImages != nullptr) {
                int h = 0;
                ImageList_GetIconSize(s.stateImages, nullptr, &h);
                // State images count from 1 because 0 means none, while the image list counts from
                // 0: state image 2 draws picture 1.
                ImageList_Draw(s.stateImages, static_cast<int>(stateImage) - 1, dc, stateCell.left,
                               (cell.top + cell.bottom - h) / 2, ILD_TRANSPARENT);
            } else {
                // The box of a check box, centred in the state image's room.
                const int left = (stateCell.left + stateCell.right - kCheckMarkSize) / 2;
                const int top = (stateCell.top + stateCell.bottom - kCheckMarkSize) / 2;
                DrawCheckBoxMark(dc, RECT{left, top, left + kCheckMarkSize, top + kCheckMarkSize},
                                 stateImage == 2 ? CheckMark::Checked : CheckMark::Unchecked, false,
                                 false);
            }
        }
        if (s.smallImages != nullptr && item.image >= 0) {
            int h = 0;
            ImageList_GetIconSize(s.smallImages, nullptr, &h);
            ImageList_Draw(s.smallImages, item.image, dc, icon.left,
                           (cell.top + cell.bottom - h) / 2,
                           (item.state & LVIS_SELECTED) ? ILD_SELECTED : ILD_TRANSPARENT);
        }
        // In the first column the text begins where the icon's room ends, whether or not an image
        // was drawn.
        cell.left = icon.right;
    }
    // A column shows the text its subItem names, which need not be its own position. An item with
    // fewer texts leaves the cell blank, and a negative subItem turns into a huge number that
    // fails the same test.
    const auto sub = static_cast<std::size_t>(c.subItem);
    if (sub >= item.texts.size()) return;
    SetTextColor(dc, text);
    DrawCellText(dc, item.texts[sub], cell, c.format);
}

void PaintRow(HWND list, HDC dc, const ListState& s, int index, const CustomDraw& wants) {
    const ListItem& item = s.items[index];
    const bool focused = GetFocus() == list;
    // Without the focus a selection shows only under LVS_SHOWSELALWAYS. The parent is still told
    // CDIS_SELECTED below, whatever is shown.
    const bool showSelection = (item.state & LVIS_SELECTED) &&
                               (focused || (GetWindowLongW(list, GWL_STYLE) & LVS_SHOWSELALWAYS));
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = ItemRect(list, s, index, LVIR_BOUNDS);
    cd.nmcd.dwItemSpec = static_cast<ULONG_PTR>(index);
    cd.nmcd.uItemState = ((item.state & LVIS_SELECTED) ? UINT{CDIS_SELECTED} : 0u) |
                         ((item.state & LVIS_FOCUSED) ? UINT{CDIS_FOCUS} : 0u);
    cd.nmcd.lItemlParam = item.data;
    LRESULT answer = CDRF_DODEFAULT;
    if (wants.items) answer = Offer(list, cd, CDDS_ITEMPREPAINT);
    // The parent has drawn the row itself, so cells, focus rectangle and the post-paint offer are
    // all left out.
    if (answer & CDRF_SKIPDEFAULT) return;
    const ListState* now = ListOf(list);
    // The parent's handler may have destroyed the list or deleted rows. The address has to be
    // compared before s.items is read, as s may no longer exist.
    if (now == nullptr || now != &s || index >= static_cast<int>(s.items.size())) return;

    const bool fullRow = (s.exStyle & LVS_EX_FULLROWSELECT) != 0;
    RECT band =
        fullRow ? ItemRect(list, s, index, LVIR_BOUNDS) : ItemRect(list, s, index, LVIR_LABEL);
    COLORREF background = cd.clrTextBk != CLR_DEFAULT ? cd.clrTextBk : s.background;
    COLORREF text = cd.clrText != CLR_DEFAULT ? cd.clrText : GetSysColor(COLOR_WINDOWTEXT);
    // The selection comes last and so overrides colours the parent chose: highlight with the
    // focus, the grey of a button face without it.
    if (showSelection) {
        background = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_3DFACE);
        text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
    }
    SetDCBrushColor(dc, background);
    FillRect(dc, &band, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    for (int column = 0; column < static_cast<int>(s.columns.size()); ++column) {
        // Without full-row selection only the first column shows the selection.
        COLORREF cellText = text;
        if (column > 0 && !fullRow)
            cellText = cd.clrText != CLR_DEFAULT ? cd.clrText : GetSysColor(COLOR_WINDOWTEXT);
        if (wants.subItems && (answer & CDRF_NOTIFYSUBITEMDRAW)) {
            cd.iSubItem = column;
            // Cleared first, so anything other than CLR_DEFAULT after the offer is a colour the
            // parent set for this cell.
            cd.clrText = CLR_DEFAULT;
            cd.nmcd.rc = SubItemRect(list, s, index, column);
            const LRESULT sub = Offer(list, cd, CDDS_ITEMPREPAINT | CDDS_SUBITEM);
            if (ListOf(list) != &s || index >= static_cast<int>(s.items.size())) return;
            // Skips this cell only; the remaining columns are still offered and drawn.
            if (sub & CDRF_SKIPDEFAULT) continue;
            // Where the selection shows, across the row with full-row selection or else in the
            // first column, its text colour wins over the cell's own.
            if (cd.clrText != CLR_DEFAULT && !(showSelection && (fullRow || column == 0)))
                cellText = cd.clrText;
        }
        PaintCell(list, dc, s, index, column, cellText);
    }
    // Drawn after the cells so that their images and text do not cover it.
    if ((item.state & LVIS_FOCUSED) && focused) {
        RECT focus = band;
        DrawFocusRect(dc, &focus);
    }
    if (answer & CDRF_NOTIFYPOSTPAINT) {
        // The offers for single cells left a cell's rectangle here, so the whole row is put back.
        cd.nmcd.rc = ItemRect(list, s, index, LVIR_BOUNDS);
        Offer(list, cd, CDDS_ITEMPOSTPAINT);
    }
}

// The parent draws the whole row; the list draws nothing of it.
void PaintOwnerDrawnRow(HWND list, HDC dc, const ListState& s, int index) {
    const ListItem& item = s.items[index];
    DRAWITEMSTRUCT draw;
    draw.CtlType = ODT_LISTVIEW;
    draw.CtlID = static_cast<UINT>(GetDlgCtrlID(list));
    draw.itemID = static_cast<UINT>(index);
    draw.itemAction = ODA_DRAWENTIRE;
    // Selection is reported whether or not the list has the focus, unlike in PaintRow, so the
    // parent decides how to show it; ODS_FOCUS needs the list itself focused.
    draw.itemState = ((item.state & LVIS_SELECTED) ? UINT{ODS_SELECTED} : 0u) |
                     ((item.state & LVIS_FOCUSED) && GetFocus() == list ? UINT{ODS_FOCUS} : 0u);
    draw.hwndItem = list;
    draw.hDC = dc;
    draw.rcItem = ItemRect(list, s, index, LVIR_BOUNDS);
    draw.itemData = static_cast<ULONG_PTR>(item.data);
    // Each row starts from the list's font and colours whatever the last one left.
    SelectObject(dc, ListFont(s));
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    // SendMessageW returns only after the parent has handled the message, so a structure on the
    // stack is enough.
    SendMessageW(GetParent(list), WM_DRAWITEM, draw.CtlID, reinterpret_cast<LPARAM>(&draw));
}

void PaintGrid(HWND list, HDC dc, const ListState& s, const RECT& client) {
    HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_3DLIGHT));
    const int header = HeaderHeight(list, s), row = RowHeight(list, s);
    // Lines lie on the last pixel of each row and go on below the last item: header 20 and row
    // height 18 give 37, 55 and so on. The row height must be positive for the loop to advance.
    for (int y = header + row - 1; y < client.bottom; y += row) {
        MoveToEx(dc, 0, y, nullptr);
        LineTo(dc, client.right, y);
    }
    int x = -s.scrollX;
    for (const ListColumn& c : s.columns) {
        x += c.width;
        MoveToEx(dc, x - 1, header, nullptr);
        LineTo(dc, x - 1, client.bottom);
    }
    // The DC belongs to the caller, so its pen is put back. The stock pen needs no deleting.
    SelectObject(dc, old);
}

}  // namespace

void PaintList(HWND list, ListState& s, HDC dc) {
    RECT client;
    GetClientRect(list, &client);
    SetDCBrushColor(dc, s.background);
    FillRect(dc, &client, static_cast<HBRUSH>(GetStockObject(DC_BRUSH)));
    HGDIOBJ oldFont = SelectObject(dc, ListFont(s));
    SetBkMode(dc, TRANSPARENT);
    NMLVCUSTOMDRAW cd;
    cd.nmcd.hdc = dc;
    cd.nmcd.rc = client;
    const LRESULT first = Offer(list, cd, CDDS_PREPAINT);
    if (ListOf(list) == &s && !(first & CDRF_SKIPDEFAULT)) {
        CustomDraw wants;
        wants.items = (first & CDRF_NOTIFYITEMDRAW) != 0;
        // Only allows cell offers; each row's own answer to CDDS_ITEMPREPAINT decides whether they
        // are made.
        wants.subItems = wants.items;
        wants.post = (first & CDRF_NOTIFYPOSTPAINT) != 0;
        const bool ownerDrawn = (GetWindowLongW(list, GWL_STYLE) & LVS_OWNERDRAWFIXED) != 0;
        // One more row than fits, for the one cut off at the bottom: top 10 with 8 rows per page
        // draws 10 to 18.
        const int last =
            std::min(static_cast<int>(s.items.size()), s.top + RowsPerPage(list, s) + 1);
        // Painting a row calls the parent, so the list and the row count are checked again before
        // each one.
        for (int i = s.top; i < last && ListOf(list) == &s && i < static_cast<int>(s.items.size());
             ++i) {
            if (ownerDrawn)
                PaintOwnerDrawnRow(list, dc, s, i);
            else
                PaintRow(list, dc, s, i, wants);
        }
        if (ListOf(list) == &s) {
            if (s.exStyle & LVS_EX_GRIDLINES) PaintGrid(list, dc, s, client);
            // The header follows rows and grid, so it covers whatever was drawn into its band.
            PaintHeader(list, dc, s, client);
            if (wants.post) Offer(list, cd, CDDS_POSTPAINT);
        }
    }
    // Runs even when the list is gone, as it needs only the DC and the saved font, not s.
    SelectObject(dc, oldFont);
}

}  // namespace platform::winsys
