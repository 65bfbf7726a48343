#pragma once
// The combo box's state and the parts its field and its drop-down share
// (internal).
#include <string>
#include <vector>

#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/win_messages.h"

namespace platform::winsys {

struct ComboItem {
    std::u16string text;
    ULONG_PTR data = 0;
    int height = 0;  // owner-drawn variable items
};

// The state of a combo box window (combo_box.cpp), which its drop-down reads
// and changes.
struct ComboState {
    ComboState(HWND window, const CREATESTRUCTW& create);
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    std::vector<ComboItem> items;
    int selected = -1;
    int itemHeight = 0;   // the rows of the list
    int fieldHeight = 0;  // the closed control
    int dropHeight = 0;   // the height asked for at creation: the open list's room
    int droppedWidth = 0;
    HWND list = nullptr;  // the drop-down while it is shown
    int hot = -1;         // the row under the mouse or the keys in the drop-down
    int top = 0;          // the first row the drop-down shows
    HFONT font = nullptr;
};

ComboState* ComboOf(HWND combo);
DWORD ComboStyle(HWND combo);
bool IsOwnerDrawn(DWORD style);
// WM_COMMAND with the code to the combo's parent.
void NotifyCombo(HWND combo, UINT code);
// Draws one row: through the parent for owner-drawn boxes, else as text.
void DrawComboItem(HWND combo, HDC dc, int index, RECT rect, UINT state);
int RowHeight(const ComboState& state, int index);

// The drop-down (combo_box_list.cpp).
void RegisterComboListClass();
void OpenComboList(HWND combo);
// Scrolls the open drop-down so that the row shows.
void ShowComboRow(HWND combo, int index);
// Closes it; `chosen` keeps the hot row as the selection.
void CloseComboList(HWND combo, bool chosen);

}  // namespace platform::winsys
