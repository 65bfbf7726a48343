// The tree view's mouse and keys: buttons expand, labels select, a press
// that moves far enough starts a drag, a right click names its item through
// the drop highlight while the parent hears of it.
#include <algorithm>
#include <cstdlib>

#include "platform/winsys/controls/tree_view_internal.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// In pixels on either axis: a move of 3 and 3 is still a click, 4 and 0 starts a drag.
constexpr int kDragDistance = 4;

// For notifications that carry only the header; returns the parent's answer.
LRESULT Plain(HWND tree, UINT code) {
    NMHDR header;
    return NotifyTree(tree, code, header);
}

// A button acts at once, but a label is only remembered. Selection waits for Release, so dragging
// an item does not select it first.
LRESULT Press(HWND tree, TreeState& s, LPARAM lParam) {
    SetFocus(tree);
    TVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TreeNode* node = TreeHitTest(tree, s, hit);
    if (node == nullptr) return 0;
    if (hit.flags == TVHT_ONITEMBUTTON) {
        ExpandTreeItem(tree, node, TVE_TOGGLE, true);
        return 0;
    }
    // With TVS_FULLROWSELECT a press beside the label counts as well, as long as the hit test
    // names an item.
    const bool onItem =
        (hit.flags & TVHT_ONITEM) || ((GetWindowLongW(tree, GWL_STYLE) & TVS_FULLROWSELECT) != 0);
    if (!onItem) return 0;
    s.pressed = node;
    s.pressedAt = hit.pt;
    // Keeps moves and the button release coming here when the pointer leaves the window.
    SetCapture(tree);
    return 0;
}

// The press ends without a drag: the item becomes the selection.
LRESULT Release(HWND tree, TreeState& s) {
    TreeNode* node = s.pressed;
    // Copied and cleared first, because ReleaseCapture sends WM_CAPTURECHANGED, which clears
    // s.pressed too.
    s.pressed = nullptr;
    if (GetCapture() == tree) ReleaseCapture();
    if (node != nullptr) SelectTreeItem(tree, node, TVC_BYMOUSE);
    // The selection's notifications may have ended the tree, so it is looked up before the click
    // is reported.
    if (TreeOf(tree) != nullptr) Plain(tree, NM_CLICK);
    return 0;
}

LRESULT Move(HWND tree, TreeState& s, WPARAM keys, LPARAM lParam) {
    if (s.pressed == nullptr || !(keys & MK_LBUTTON)) return 0;
    const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    if (std::abs(p.x - s.pressedAt.x) < kDragDistance &&
        std::abs(p.y - s.pressedAt.y) < kDragDistance)
        return 0;
    TreeNode* node = s.pressed;
    // With no pressed item, the coming WM_LBUTTONUP is no longer taken for a click and selects
    // nothing.
    s.pressed = nullptr;
    if (GetCapture() == tree) ReleaseCapture();
    if (GetWindowLongW(tree, GWL_STYLE) & TVS_DISABLEDRAGDROP) return 0;
    NMTREEVIEWW nm;
    nm.action = TVC_BYMOUSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillItem(node, nm.itemNew);
    // The drag is reported from where the press began, not from where the threshold was crossed.
    nm.ptDrag = s.pressedAt;
    NotifyTree(tree, TVN_BEGINDRAGW, nm.hdr);
    return 0;
}

LRESULT DoubleClick(HWND tree, TreeState& s, LPARAM lParam) {
    TVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TreeNode* node = TreeHitTest(tree, s, hit);
    // The second press of a quick pair arrives as a double click, so the button must toggle here
    // as it does in Press.
    if (node != nullptr && hit.flags == TVHT_ONITEMBUTTON) {
        ExpandTreeItem(tree, node, TVE_TOGGLE, true);
        return 0;
    }
    // The parent may take the double click; else it opens or closes the item.
    if (Plain(tree, NM_DBLCLK) == 0 && node != nullptr && (hit.flags & TVHT_ONITEM) &&
        TreeOf(tree) != nullptr && Valid(*TreeOf(tree), node) != nullptr)
        ExpandTreeItem(tree, node, TVE_TOGGLE, true);
    return 0;
}

LRESULT RightClick(HWND tree, TreeState& s, LPARAM lParam) {
    SetFocus(tree);
    TVHITTESTINFO hit;
    hit.pt = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    TreeNode* node = TreeHitTest(tree, s, hit);
    // The highlight is only borrowed for the click, so the earlier one is kept for putting back.
    TreeNode* previous = s.dropTarget;
    if (node != nullptr && (hit.flags & TVHT_ONITEM))
        SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(node));
    // The parent handles the click inside this call and can meanwhile ask for the clicked item
    // with TVGN_DROPHILITE.
    Plain(tree, NM_RCLICK);
    // The earlier target may have been deleted in the meantime; Valid then gives null, which just
    // clears the highlight.
    if (TreeState* now = TreeOf(tree)) {
        SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE,
                     reinterpret_cast<LPARAM>(Valid(*now, previous)));
    }
    return 0;
}

// The parent hears of the key first and may change or destroy the tree, so state and rows are
// fetched only afterwards.
LRESULT Key(HWND tree, WPARAM key) {
    NMTVKEYDOWN nm;
    nm.wVKey = static_cast<WORD>(key);
    NotifyTree(tree, TVN_KEYDOWN, nm.hdr);
    TreeState* now = TreeOf(tree);
    if (now == nullptr || now->roots.empty()) return 0;
    const auto rows = VisibleRows(*now);
    TreeNode* current = now->selected;
    // -1 stands for no selection: both Up and Down then lead to row 0.
    const int at =
        current == nullptr
            ? -1
            : static_cast<int>(std::find(rows.begin(), rows.end(), current) - rows.begin());
    const int last = static_cast<int>(rows.size()) - 1;
    // One row less than a page, so a row of the old view stays as context; 10 rows per page move
    // by 9.
    const int page = std::max(1, TreeRowsPerPage(tree, *now) - 1);
    TreeNode* target = nullptr;
    switch (key) {
    case VK_UP: target = rows[std::max(0, at - 1)]; break;
    case VK_DOWN: target = rows[std::min(last, at + 1)]; break;
    case VK_PRIOR: target = rows[std::max(0, at - page)]; break;
    case VK_NEXT: target = rows[std::min(last, std::max(0, at + page))]; break;
    case VK_HOME: target = rows.front(); break;
    case VK_END: target = rows.back(); break;
    case VK_LEFT:
        if (current == nullptr) return 0;
        // Left closes an open item first and moves to its parent on the next press. A top-level
        // item has no parent, so nothing happens.
        if (IsExpanded(current)) return ExpandTreeItem(tree, current, TVE_COLLAPSE, true), 0;
        target = current->parent;
        break;
    case VK_RIGHT:
        if (current == nullptr || !HasButton(current)) return 0;
        if (!IsExpanded(current)) return ExpandTreeItem(tree, current, TVE_EXPAND, true), 0;
        // An item may show a button through childrenFlag alone and have no child to move to.
        target = current->children.empty() ? nullptr : current->children.front();
        break;
    case VK_ADD:
    case VK_SUBTRACT:
        if (current != nullptr)
            ExpandTreeItem(tree, current, key == VK_ADD ? TVE_EXPAND : TVE_COLLAPSE, true);
        return 0;
    default: return 0;
    }
    if (target != nullptr) SelectTreeItem(tree, target, TVC_BYKEYBOARD);
    return 0;
}

}  // namespace

LRESULT TreeInput(HWND tree, TreeState& s, UINT message, WPARAM wParam, LPARAM lParam,
                  bool& handled) {
    // Assumed until the default case takes it back; only then does Handle go on with the message.
    handled = true;
    switch (message) {
    case WM_LBUTTONDOWN: return Press(tree, s, lParam);
    // After a drag or a lost capture nothing is pressed, so neither a selection nor NM_CLICK
    // follows.
    case WM_LBUTTONUP: return s.pressed != nullptr ? Release(tree, s) : 0;
    case WM_MOUSEMOVE: return Move(tree, s, wParam, lParam);
    case WM_LBUTTONDBLCLK: return DoubleClick(tree, s, lParam);
    case WM_RBUTTONDOWN: return RightClick(tree, s, lParam);
    case WM_CAPTURECHANGED: s.pressed = nullptr; return 0;
    case WM_KEYDOWN: return Key(tree, wParam);
    // Without this answer a dialog would use the arrow keys to move between its controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        Plain(tree, message == WM_SETFOCUS ? NM_SETFOCUS : NM_KILLFOCUS);
        InvalidateRect(tree, nullptr, false);
        return 0;
    default: handled = false; return 0;
    }
}

}  // namespace platform::winsys
