// Drawing the tree view: lines joining the levels, +/- buttons, images and
// labels; the selection and the drop highlight fill the label.
#include <algorithm>

#include "platform/winsys/controls/tree_view_internal.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// Odd, so the box has a true centre pixel with four pixels on each side.
constexpr int kButton = 9;

// Space the image takes before the label, with a gap of 2: a 16 pixel image gives 18. Without a
// usable list it is 0 and the label moves left.
int ImageWidth(const TreeState& s) {
    int width = 0;
    return ImageList_GetIconSize(s.images, &width, nullptr) ? width + 2 : 0;
}

bool RootButtons(HWND tree) {
    return (GetWindowLongW(tree, GWL_STYLE) & TVS_LINESATROOT) != 0;
}

// LineTo leaves out the end point, so callers pass an end one pixel past the last one they want
// drawn.
void Line(HDC dc, int x1, int y1, int x2, int y2) {
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
}

bool IsLastSibling(TreeState& s, TreeNode* node) {
    const auto& siblings = SiblingsOf(s, node);
    return !siblings.empty() && siblings.back() == node;
}

// Draws the row's own elbow first, then walks up the parents to continue the vertical lines that
// merely pass through this row.
void PaintLines(HWND tree, HDC dc, TreeState& s, TreeNode* node, const RECT& row) {
    const int mid = (row.top + row.bottom) / 2;
    const int x = LevelLeft(tree, s, node) + s.indent / 2;
    if (node->parent == nullptr && !RootButtons(tree)) return;
    Line(dc, x, mid, x + s.indent / 2, mid);
    const bool first = s.roots.front() == node;
    // The first root has nothing above it, so its line starts at the middle. A last sibling stops
    // at mid + 1, which still includes the pixel where the horizontal line meets it.
    Line(dc, x, first ? mid : row.top, x, IsLastSibling(s, node) ? mid + 1 : row.bottom);
    // The lines of the ancestors that still have siblings below.
    for (TreeNode* p = node->parent; p != nullptr; p = p->parent) {
        if (p->parent == nullptr && !RootButtons(tree)) break;
        // This ancestor's line ended at its own row; drawing it here would lead to nothing below.
        if (IsLastSibling(s, p)) continue;
        const int px = LevelLeft(tree, s, p) + s.indent / 2;
        Line(dc, px, row.top, px, row.bottom);
    }
}

void PaintButton(HWND tree, HDC dc, const TreeState& s, const TreeNode* node, const RECT& row) {
    const int cx = LevelLeft(tree, s, node) + s.indent / 2;
    const int cy = (row.top + row.bottom) / 2;
    RECT box{cx - kButton / 2, cy - kButton / 2, cx - kButton / 2 + kButton,
             cy - kButton / 2 + kButton};
    // Filling the box hides the tree lines already drawn through its centre, so the button has to
    // be painted after them.
    FillRect(dc, &box, GetSysColorBrush(COLOR_WINDOW));
    FrameRect(dc, &box, GetSysColorBrush(COLOR_3DSHADOW));
    HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
    SetDCPenColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    Line(dc, cx - 2, cy, cx + 3, cy);
    // The horizontal bar alone is a minus; the second bar makes it a plus for a collapsed item.
    if (!IsExpanded(node)) Line(dc, cx, cy - 2, cx, cy + 3);
    SelectObject(dc, old);
}

// Works from back to front: lines, button, image, highlight, then text. Expects PaintTree to have
// selected the font and a transparent background.
void PaintRow(HWND tree, HDC dc, TreeState& s, int index, TreeNode* node) {
    const DWORD style = static_cast<DWORD>(GetWindowLongW(tree, GWL_STYLE));
    const RECT row = TreeItemRect(tree, s, index, node, false);
    RECT label = TreeItemRect(tree, s, index, node, true);
    if (style & TVS_HASLINES) {
        HGDIOBJ old = SelectObject(dc, GetStockObject(DC_PEN));
        SetDCPenColor(dc, GetSysColor(COLOR_3DSHADOW));
        PaintLines(tree, dc, s, node, row);
        SelectObject(dc, old);
    }
    const bool rootButton = node->parent != nullptr || RootButtons(tree);
    if ((style & TVS_HASBUTTONS) && HasButton(node) && rootButton)
        PaintButton(tree, dc, s, node, row);
    const bool selected = node == s.selected;
    if (s.images != nullptr) {
        int h = 0;
        ImageList_GetIconSize(s.images, nullptr, &h);
        ImageList_Draw(s.images, selected ? node->selectedImage : node->image, dc,
                       label.left - ImageWidth(s), (row.top + row.bottom - h) / 2, ILD_TRANSPARENT);
    }
    const bool focused = GetFocus() == tree;
    // While a drop target exists the selection gives up its highlight, so just one row is filled.
    // Without focus the selection shows only under TVS_SHOWSELALWAYS, and then in grey.
    const bool highlight =
        (selected && s.dropTarget == nullptr && (focused || (style & TVS_SHOWSELALWAYS))) ||
        node == s.dropTarget;
    if (style & TVS_FULLROWSELECT) label.right = row.right;
    if (highlight) {
        const bool active = focused || node == s.dropTarget;
        FillRect(dc, &label, GetSysColorBrush(active ? COLOR_HIGHLIGHT : COLOR_3DFACE));
        SetTextColor(dc, GetSysColor(active ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    } else {
        SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
    }
    RECT text = label;
    // Half of the 4 extra pixels that TreeItemRect adds to the text's width.
    text.left += 2;
    DrawTextW(dc, node->text.c_str(), static_cast<int>(node->text.size()), &text,
              DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    if (selected && focused) DrawFocusRect(dc, &label);
}

}  // namespace

// A set itemHeight wins. Otherwise the taller of font and image decides: a font height of 13 gives
// 16, and a 16 pixel image raises that to 17.
int TreeRowHeight(HWND tree, const TreeState& s) {
    if (s.itemHeight > 0) return s.itemHeight;
    HDC dc = GetDC(tree);
    HGDIOBJ old = SelectObject(dc, TreeFont(s));
    TEXTMETRICW tm;
    GetTextMetricsW(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(tree, dc);
    int height = tm.tmHeight + 3;
    int image = 0;
    if (ImageList_GetIconSize(s.images, nullptr, &image)) height = std::max(height, image + 1);
    return height;
}

// Counts whole rows only: 100 pixels at 17 a row gives 5.
int TreeRowsPerPage(HWND tree, const TreeState& s) {
    RECT c;
    GetClientRect(tree, &c);
    return c.bottom / TreeRowHeight(tree, s);
}

// With an indent of 19, a Depth of 2 gives 38 under TVS_LINESATROOT and 19 without it, as the
// roots then get no button column.
int LevelLeft(HWND tree, const TreeState& s, const TreeNode* node) {
    const int level = Depth(node) + (RootButtons(tree) ? 1 : 0) - 1;
    return level * s.indent;
}

RECT TreeItemRect(HWND tree, const TreeState& s, int index, const TreeNode* node, bool labelOnly) {
    RECT c;
    GetClientRect(tree, &c);
    const int height = TreeRowHeight(tree, s);
    // Relative to the scroll position, so a row scrolled off the top gets a negative value: row 3
    // with s.top at 5 and height 17 starts at -34.
    const int top = (index - s.top) * height;
    if (!labelOnly) return RECT{0, top, c.right, top + height};
    const int left = LevelLeft(tree, s, node) + s.indent + ImageWidth(s);
    HDC dc = GetDC(tree);
    HGDIOBJ old = SelectObject(dc, TreeFont(s));
    SIZE size{};
    GetTextExtentPoint32W(dc, node->text.c_str(), static_cast<int>(node->text.size()), &size);
    SelectObject(dc, old);
    ReleaseDC(tree, dc);
    return RECT{left, top, left + size.cx + 4, top + height};
}

TreeNode* TreeHitTest(HWND tree, const TreeState& s, TVHITTESTINFO& info) {
    info.flags = TVHT_NOWHERE;
    info.hItem = nullptr;
    RECT c;
    GetClientRect(tree, &c);
    if (!PtInRect(&c, info.pt)) return nullptr;
    const auto rows = VisibleRows(s);
    // The PtInRect test above guarantees y is not negative; division truncates towards zero, so a
    // point just above the client area would otherwise count as the first row.
    const int index = s.top + info.pt.y / TreeRowHeight(tree, s);
    if (index < 0 || index >= static_cast<int>(rows.size())) return nullptr;
    TreeNode* node = rows[index];
    const RECT label = TreeItemRect(tree, s, index, node, true);
    const int buttonLeft = LevelLeft(tree, s, node);
    // Tested from the label outwards. With buttonLeft 19, indent 19 and image width 18, the label
    // starts at 56, the icon covers 38 to 55 and the button 19 to 37. An item without a button
    // reports that last span as indent.
    if (info.pt.x >= label.left && info.pt.x < label.right)
        info.flags = TVHT_ONITEMLABEL;
    else if (info.pt.x >= label.left - ImageWidth(s) && info.pt.x < label.left)
        info.flags = TVHT_ONITEMICON;
    else if (info.pt.x >= buttonLeft && info.pt.x < buttonLeft + s.indent && HasButton(node))
        info.flags = TVHT_ONITEMBUTTON;
    else if (info.pt.x < label.left)
        info.flags = TVHT_ONITEMINDENT;
    else
        info.flags = TVHT_ONITEMRIGHT;
    info.hItem = node;
    return node;
}

void PaintTree(HWND tree, TreeState& s, HDC dc) {
    RECT c;
    GetClientRect(tree, &c);
    FillRect(dc, &c, GetSysColorBrush(COLOR_WINDOW));
    HGDIOBJ old = SelectObject(dc, TreeFont(s));
    SetBkMode(dc, TRANSPARENT);
    const auto rows = VisibleRows(s);
    // One row more than a full page covers the partly visible row at the bottom: from s.top 10
    // with 5 rows a page, rows 10 to 15 are drawn, or fewer if the list ends sooner.
    const int last = std::min(static_cast<int>(rows.size()), s.top + TreeRowsPerPage(tree, s) + 1);
    for (int i = s.top; i < last; ++i) PaintRow(tree, dc, s, i, rows[i]);
    SelectObject(dc, old);
}

}  // namespace platform::winsys
