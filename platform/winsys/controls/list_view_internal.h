#pragma once
// The list view's state and the parts its files share (internal): data
// messages in list_view.cpp, drawing in list_view_paint.cpp, mouse, keys and
// selection in list_view_input.cpp.
#include <string>
#include <vector>

#include "platform/winsys/controls/list_view_messages.h"

namespace platform::winsys {

struct ListColumn {
    std::u16string text;
    int width = 0;
    int format = LVCFMT_LEFT;
    int subItem = 0;
    int image = -1;  // LVCF_IMAGE
};

struct ListItem {
    std::vector<std::u16string> texts;  // by sub-item
    int image = -1;
    LPARAM data = 0;
    UINT state = 0;
    int indent = 0;
};

struct ListState {
    ListState(HWND window, const CREATESTRUCTW& create);
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    std::vector<ListColumn> columns;
    std::vector<ListItem> items;
    DWORD exStyle = 0;
    HIMAGELIST smallImages = nullptr;
    HIMAGELIST stateImages = nullptr;
    HIMAGELIST normalImages = nullptr;
    HFONT font = nullptr;
    COLORREF background = 0;
    int top = 0;      // first row shown
    int scrollX = 0;  // pixels
    int anchor = -1;  // where shift-selections start
    // LVS_OWNERDRAWFIXED: the row height, the parent's answer to WM_MEASUREITEM.
    int ownerRowHeight = 0;
};

ListState* ListOf(HWND list);
HFONT ListFont(const ListState& s);

// Geometry, in client coordinates.
int HeaderHeight(HWND list, const ListState& s);
int RowHeight(HWND list, const ListState& s);
// Asks the parent how tall owner-drawn rows are (at creation and when the
// font changes, as the rows' text may follow it).
void MeasureOwnerDrawnRows(HWND list, ListState& s);
int RowsPerPage(HWND list, const ListState& s);
int TotalWidth(const ListState& s);
// The row, one sub-item or part of the first column (LVIR_*).
RECT ItemRect(HWND list, const ListState& s, int index, int part);
RECT SubItemRect(HWND list, const ListState& s, int index, int subItem);
int StateImageWidth(const ListState& s);
int SmallImageWidth(const ListState& s);
LRESULT HitTest(HWND list, const ListState& s, LVHITTESTINFO& info);

// Scrolling: the bars follow the rows and columns.
void UpdateListScrollBars(HWND list, ListState& s);
void ScrollListTo(HWND list, ListState& s, int top, int scrollX);
bool EnsureVisible(HWND list, ListState& s, int index);

// Changes of state go through the parent (LVN_ITEMCHANGING may refuse them).
bool ChangeItemState(HWND list, int index, UINT state, UINT mask);
LRESULT NotifyList(HWND list, UINT code, NMHDR& header);
void NotifyListView(HWND list, UINT code, int item, int subItem, LPARAM data);

void PaintList(HWND list, ListState& s, HDC dc);
LRESULT ListInput(HWND list, ListState& s, UINT message, WPARAM wParam, LPARAM lParam,
                  bool& handled);

}  // namespace platform::winsys
