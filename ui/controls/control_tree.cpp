#include "ui/controls/control_tree.h"

using namespace platform;

namespace {

HTREEITEM Next(HWND tree, WPARAM how, HTREEITEM item = nullptr) {
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
}

}  // namespace

int CQZ_ControlTree::CompareItems(LPARAM, LPARAM) {
    return 1;
}

void CQZ_ControlTree::OnSelChangedNotify(NMTREEVIEWW* notification) {
    OnSelChanged(notification->itemNew.hItem);
}

void CQZ_ControlTree::OnExpandingNotify(NMTREEVIEWW* notification) {
    if (notification != nullptr) OnExpanding(notification->itemNew.hItem);
}

void CQZ_ControlTree::OnExpandedNotify(NMTREEVIEWW*) {}

void CQZ_ControlTree::OnDoubleClickNotify(HTREEITEM item) {
    OnItemDoubleClick(item);
}

void CQZ_ControlTree::OnBeginDrag(NMTREEVIEWW*) {}

void CQZ_ControlTree::OnRightClickNotify(HTREEITEM item) {
    POINT cursor{};
    platform::GetCursorPos(&cursor);
    OnContextMenu(item, cursor.x, cursor.y, 0);
}

void CQZ_ControlTree::OnContextMenu(HTREEITEM, int, int, unsigned int) {}

void CQZ_ControlTree::OnSelChanged(HTREEITEM) {}

void CQZ_ControlTree::OnExpanding(HTREEITEM) {}

void CQZ_ControlTree::OnItemDoubleClick(HTREEITEM) {}

bool CQZ_ControlTree::ReservedTreeQuery() {
    return true;
}

bool CQZ_ControlTree::OnNotify(std::uint32_t id, NMHDR* header) {
    if (header == nullptr || id != itemId) return false;
    auto* tree = reinterpret_cast<NMTREEVIEWW*>(header);
    switch (header->code) {
    case TVN_ITEMEXPANDINGW: OnExpandingNotify(tree); break;
    case TVN_ITEMEXPANDEDW: OnExpandedNotify(tree); break;
    case TVN_BEGINDRAGW: OnBeginDrag(tree); break;
    case TVN_SELCHANGEDW:
    case TVN_SELCHANGEDA: OnSelChangedNotify(tree); break;
    case NM_RCLICK:
        if (header->hwndFrom == window) {
            HTREEITEM item = Next(window, TVGN_DROPHILITE);
            OnRightClickNotify(item != nullptr ? item : Next(window, TVGN_CARET));
        }
        break;
    case NM_DBLCLK: OnDoubleClickNotify(Next(window, TVGN_CARET)); break;
    default: break;
    }
    return false;
}

bool CQZ_ControlTree::DeleteChildren(HTREEITEM item) {
    for (HTREEITEM child = Next(window, TVGN_CHILD, item); child != nullptr;
         child = Next(window, TVGN_CHILD, item)) {
        if (!SendMessageW(window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child))) break;
    }
    return true;
}

int CQZ_ControlTree::Compare(LPARAM a, LPARAM b, LPARAM tree) {
    return reinterpret_cast<CQZ_ControlTree*>(tree)->CompareItems(a, b);
}

bool CQZ_ControlTree::SortChildren(HTREEITEM item) {
    TVSORTCB sort;
    sort.hParent = item;
    sort.lpfnCompare = &Compare;
    sort.lParam = reinterpret_cast<LPARAM>(this);
    if (!SendMessageW(window, TVM_SORTCHILDRENCB, false, reinterpret_cast<LPARAM>(&sort)))
        return false;
    for (HTREEITEM child = Next(window, TVGN_CHILD, item); child != nullptr;
         child = Next(window, TVGN_NEXT, child))
        SortChildren(child);
    return true;
}
