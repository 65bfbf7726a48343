// The tree view's data: inserting, deleting, reading and changing items,
// navigation, sorting, selection, expansion and scrolling.
#include <algorithm>
#include <cstring>

#include "platform/winsys/controls/control_state.h"
#include "platform/winsys/controls/fold_case.h"
#include "platform/winsys/controls/scroll_bar_messages.h"
#include "platform/winsys/controls/standard_controls.h"
#include "platform/winsys/controls/tree_view_internal.h"
#include "platform/winsys/controls/window_scroll_bars.h"
#include "platform/winsys/resource_access.h"
#include "platform/winsys/winsys.h"

namespace platform::winsys {

namespace {

// Copies into the node just the fields named in the mask, so the others keep their values. Insert
// uses it on a fresh node, TVM_SETITEMW on an existing one. A null text pointer leaves the old
// text even when TVIF_TEXT is set.
void WriteItem(TreeNode& node, const TVITEMW& in) {
    if ((in.mask & TVIF_TEXT) && in.pszText != nullptr) node.text = in.pszText;
    if (in.mask & TVIF_IMAGE) node.image = in.iImage;
    if (in.mask & TVIF_SELECTEDIMAGE) node.selectedImage = in.iSelectedImage;
    if (in.mask & TVIF_PARAM) node.data = in.lParam;
    if (in.mask & TVIF_CHILDREN) node.childrenFlag = in.cChildren;
    // Selection and drop highlight follow their own messages.
    if (in.mask & TVIF_STATE) {
        // Takes the two bits out of the caller's mask, then merges: bits outside the mask keep the
        // node's value, bits inside take the caller's. With stateMask TVIS_SELECTED |
        // TVIS_EXPANDED, only TVIS_EXPANDED can change here, so the bits cannot drift from
        // s.selected and s.dropTarget.
        const UINT mask = in.stateMask & ~(TVIS_SELECTED | TVIS_DROPHILITED);
        node.state = (node.state & ~mask) | (in.state & mask);
    }
}

// Finds the place by binary search, so the siblings must already be in folded text order.
// upper_bound puts a new item behind its equals: "b" among "a", "b", "b", "c" gets index 3.
int SortedIndex(const std::vector<TreeNode*>& siblings, const std::u16string& text) {
    const std::u16string key = FoldCase(text);
    auto at = std::upper_bound(
        siblings.begin(), siblings.end(), key,
        [](const std::u16string& k, const TreeNode* n) { return k < FoldCase(n->text); });
    return static_cast<int>(at - siblings.begin());
}

// The handle returned is the node's own address. A missing structure or a parent handle that is no
// longer known gives 0 and changes nothing.
LRESULT Insert(HWND tree, TreeState& s, const TVINSERTSTRUCTW* in) {
    if (in == nullptr) return 0;
    TreeNode* parent = nullptr;
    if (in->hParent != nullptr && in->hParent != TVI_ROOT) {
        parent = Valid(s, in->hParent);
        if (parent == nullptr) return 0;
    }
    auto owned = std::make_unique<TreeNode>();
    TreeNode* node = owned.get();
    // Must be set before SiblingsOf is called, which reads the parent to choose between its
    // children and the root list.
    node->parent = parent;
    WriteItem(*node, in->item);
    std::vector<TreeNode*>& siblings = SiblingsOf(s, node);
    // Appending is the default. It serves TVI_LAST, a null hInsertAfter and a handle that is not
    // among these siblings.
    int at = static_cast<int>(siblings.size());
    if (in->hInsertAfter == TVI_FIRST) {
        at = 0;
    } else if (in->hInsertAfter == TVI_SORT) {
        at = SortedIndex(siblings, node->text);
    } else if (in->hInsertAfter != TVI_LAST && in->hInsertAfter != nullptr) {
        TreeNode* after = Valid(s, in->hInsertAfter);
        auto found = std::find(siblings.begin(), siblings.end(), after);
        if (found != siblings.end()) at = static_cast<int>(found - siblings.begin()) + 1;
    }
    siblings.insert(siblings.begin() + at, node);
    // The map owns the node; the sibling lists, the selection and the other pointers in the state
    // only refer to it. The raw pointer was taken earlier because owned is empty after the move.
    s.nodes.emplace(node, std::move(owned));
    // New rows can only raise the highest allowed top row, so the bar is refreshed without
    // clamping the position again, unlike in Delete.
    UpdateTreeScrollBar(tree, s);
    InvalidateRect(tree, nullptr, false);
    return reinterpret_cast<LRESULT>(node);
}

// Removes the node and its descendants, children first, telling the parent
// of each.
void DeleteNode(HWND tree, TreeState& s, TreeNode* node) {
    while (!node->children.empty()) DeleteNode(tree, s, node->children.back());
    NMTREEVIEWW nm;
    FillItem(node, nm.itemOld);
    // Sent while the node is still registered and linked, so the parent can use the handle and the
    // item's lParam to release what it attached.
    NotifyTree(tree, TVN_DELETEITEMW, nm.hdr);
    auto& siblings = SiblingsOf(s, node);
    siblings.erase(std::remove(siblings.begin(), siblings.end(), node), siblings.end());
    // The state keeps three bare pointers to nodes. Each must be cleared before the node is freed,
    // or later input and painting would follow a dangling pointer.
    if (s.selected == node) s.selected = nullptr;
    if (s.dropTarget == node) s.dropTarget = nullptr;
    if (s.pressed == node) s.pressed = nullptr;
    // Destroys the node through its owning pointer; nothing may use node after this line.
    s.nodes.erase(node);
}

// A null handle means the same as TVI_ROOT: the whole tree is emptied, from the last top-level
// item back to the first.
LRESULT Delete(HWND tree, TreeState& s, HTREEITEM item) {
    if (item == TVI_ROOT || item == nullptr) {
        while (!s.roots.empty()) DeleteNode(tree, s, s.roots.back());
    } else {
        TreeNode* node = Valid(s, item);
        if (node == nullptr) return false;
        DeleteNode(tree, s, node);
    }
    // With fewer rows the old top may lie beyond the end. With 8 rows left and 5 to a page, a top
    // of 10 is pulled back to 3.
    ScrollTreeTo(tree, s, s.top);
    return true;
}

// Works in two stages: the first switch answers requests that need no item, the second those that
// start from one. A null result is the zero handle, meaning there is no such item.
LRESULT Next(TreeState& s, WPARAM how, HTREEITEM item) {
    TreeNode* node = Valid(s, item);
    auto result = [](TreeNode* n) { return reinterpret_cast<LRESULT>(n); };
    switch (how) {
    case TVGN_ROOT: return result(s.roots.empty() ? nullptr : s.roots.front());
    case TVGN_CHILD:
        // The children of the root are the top-level items.
        if (item == nullptr || item == TVI_ROOT)
            return result(s.roots.empty() ? nullptr : s.roots.front());
        // A real item goes on to the second switch, where its handle has been checked.
        break;
    case TVGN_CARET: return result(s.selected);
    case TVGN_DROPHILITE: return result(s.dropTarget);
    case TVGN_FIRSTVISIBLE: {
        const auto rows = VisibleRows(s);
        // In an empty tree top is 0 and there are no rows, so the test keeps the index in range.
        return result(s.top < static_cast<int>(rows.size()) ? rows[s.top] : nullptr);
    }
    case TVGN_LASTVISIBLE: {
        const auto rows = VisibleRows(s);
        // The last row of the whole expanded tree, even if it is scrolled out of the window.
        return result(rows.empty() ? nullptr : rows.back());
    }
    default: break;
    }
    if (node == nullptr) return 0;
    switch (how) {
    case TVGN_PARENT: return result(node->parent);
    case TVGN_CHILD: return result(node->children.empty() ? nullptr : node->children.front());
    case TVGN_NEXT:
    case TVGN_PREVIOUS: {
        const auto& siblings = SiblingsOf(s, node);
        auto at = std::find(siblings.begin(), siblings.end(), node) - siblings.begin();
        at += how == TVGN_NEXT ? 1 : -1;
        // Stepping back from the first sibling gives -1 and stepping on from the last gives
        // size(); both answer 0.
        return result(at >= 0 && at < static_cast<long>(siblings.size()) ? siblings[at] : nullptr);
    }
    case TVGN_NEXTVISIBLE:
    case TVGN_PREVIOUSVISIBLE: {
        const auto rows = VisibleRows(s);
        auto at = std::find(rows.begin(), rows.end(), node) - rows.begin();
        // An item inside a collapsed branch has no row and therefore no visible neighbour.
        if (at == static_cast<long>(rows.size())) return 0;
        at += how == TVGN_NEXTVISIBLE ? 1 : -1;
        return result(at >= 0 && at < static_cast<long>(rows.size()) ? rows[at] : nullptr);
    }
    default: return 0;
    }
}

// A null item is a valid request that clears the selection or the drop highlight, while a handle
// that is not null but unknown is refused before anything changes.
LRESULT Select(HWND tree, TreeState& s, WPARAM how, HTREEITEM item) {
    TreeNode* node = Valid(s, item);
    if (item != nullptr && node == nullptr) return false;
    // The low byte holds the request; flags above it are ignored.
    switch (how & 0xFF) {
    case TVGN_CARET: return SelectTreeItem(tree, node, TVC_UNKNOWN);
    case TVGN_DROPHILITE:
        // At most one item is highlighted, so the old one loses its bit before dropTarget moves
        // on.
        if (s.dropTarget != nullptr) s.dropTarget->state &= ~TVIS_DROPHILITED;
        s.dropTarget = node;
        if (node != nullptr) node->state |= TVIS_DROPHILITED;
        InvalidateRect(tree, nullptr, false);
        return true;
    case TVGN_FIRSTVISIBLE: {
        if (node == nullptr) return false;
        // Opens the ancestors first, which gives the node a row for the search below to find.
        EnsureTreeVisible(tree, s, node);
        const auto rows = VisibleRows(s);
        // Asks for the node as the top row, but the clamp wins near the end: for row 18 of 20 with
        // 5 to a page, top becomes 15.
        ScrollTreeTo(tree, s,
                     static_cast<int>(std::find(rows.begin(), rows.end(), node) - rows.begin()));
        return true;
    }
    default: return false;
    }
}

// A null compare means order by folded text; data is handed back to the caller's comparison
// unchanged.
struct SortOrder {
    PFNTVCOMPARE compare = nullptr;
    LPARAM data = 0;
};

// A bottom-up merge sort: stable, and safe whatever the caller's
// comparison answers (an inconsistent one only gives some order).
template <typename Less>
void MergeSort(std::vector<TreeNode*>& items, Less less) {
    const std::size_t n = items.size();
    std::vector<TreeNode*> buffer(n);
    // Each pass merges neighbouring runs of width items into runs twice as long. Five items take
    // passes of width 1, 2 and 4; none or one take no pass.
    for (std::size_t width = 1; width < n; width *= 2) {
        for (std::size_t low = 0; low < n; low += 2 * width) {
            // Cuts the last pair at the end of the list. With n = 5, width = 1 and low = 4, both
            // bounds are 5, so the second run is empty and the merge just copies the odd item
            // across.
            const std::size_t middle = std::min(low + width, n),
                              high = std::min(low + 2 * width, n);
            std::merge(items.begin() + low, items.begin() + middle, items.begin() + middle,
                       items.begin() + high, buffer.begin() + low, less);
        }
        // After the swap the merged runs are back in items, so the result ends there whatever the
        // number of passes.
        items.swap(buffer);
    }
}

// Reorders only the pointers within each sibling list. Nodes, parents and handles stay as they
// are, so selection and expansion survive a sort.
void SortLevel(std::vector<TreeNode*>& level, const SortOrder& order, bool recurse) {
    MergeSort(level, [&](const TreeNode* a, const TreeNode* b) {
        // The caller compares the items' lParam values, not their text; only a negative answer
        // puts a first.
        if (order.compare != nullptr) return order.compare(a->data, b->data, order.data) < 0;
        return FoldCase(a->text) < FoldCase(b->text);
    });
    if (!recurse) return;
    for (TreeNode* n : level) SortLevel(n->children, order, true);
}

// Sorts the children of the item, or the top level for null and TVI_ROOT.
LRESULT Sort(HWND tree, TreeState& s, HTREEITEM item, const SortOrder& order, bool recurse) {
    std::vector<TreeNode*>* level = &s.roots;
    if (item != nullptr && item != TVI_ROOT) {
        TreeNode* node = Valid(s, item);
        if (node == nullptr) return false;
        level = &node->children;
    }
    SortLevel(*level, order, recurse);
    // Repainting is enough: a sort does not change the number of rows, so the scroll range still
    // fits.
    InvalidateRect(tree, nullptr, false);
    return true;
}

LRESULT ItemRect(HWND tree, TreeState& s, bool labelOnly, RECT* r) {
    if (r == nullptr) return false;
    HTREEITEM item;
    // The caller passes the item's handle in the first bytes of the rectangle that receives the
    // answer. It must be read before *r is written, and memcpy does so without treating the RECT
    // as another type.
    std::memcpy(&item, r, sizeof item);
    TreeNode* node = Valid(s, item);
    const auto rows = VisibleRows(s);
    const auto at = std::find(rows.begin(), rows.end(), node) - rows.begin();
    // An item hidden in a collapsed branch has no rectangle; the caller's memory is then left as
    // it was.
    if (node == nullptr || at == static_cast<long>(rows.size())) return false;
    *r = TreeItemRect(tree, s, static_cast<int>(at), node, labelOnly);
    return true;
}

// Handles the messages about single items. Handles from the caller pass through Valid before a
// node is touched, either here or in the function called.
LRESULT ItemMessage(HWND tree, TreeState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case TVM_INSERTITEMW: return Insert(tree, s, reinterpret_cast<const TVINSERTSTRUCTW*>(lParam));
    case TVM_DELETEITEM: return Delete(tree, s, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_GETITEMW: {
        auto* item = reinterpret_cast<TVITEMW*>(lParam);
        TreeNode* node = item != nullptr ? Valid(s, item->hItem) : nullptr;
        if (node == nullptr) return false;
        FillItem(node, *item);
        return true;
    }
    case TVM_SETITEMW: {
        auto* item = reinterpret_cast<const TVITEMW*>(lParam);
        TreeNode* node = item != nullptr ? Valid(s, item->hItem) : nullptr;
        if (node == nullptr) return false;
        WriteItem(*node, *item);
        InvalidateRect(tree, nullptr, false);
        return true;
    }
    case TVM_GETITEMSTATE: {
        TreeNode* node = Valid(s, reinterpret_cast<HTREEITEM>(wParam));
        // An unknown handle gives 0, the same answer as an item with none of the asked bits set.
        return node != nullptr ? node->state & static_cast<UINT>(lParam) : 0;
    }
    case TVM_GETNEXTITEM: return Next(s, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_SELECTITEM: return Select(tree, s, wParam, reinterpret_cast<HTREEITEM>(lParam));
    case TVM_EXPAND:
        // An expansion asked for by message is not announced to the parent, unlike one made by
        // mouse or key. An unknown handle arrives as null and is refused there.
        return ExpandTreeItem(tree, Valid(s, reinterpret_cast<HTREEITEM>(lParam)), wParam, false);
    case TVM_ENSUREVISIBLE: {
        TreeNode* node = Valid(s, reinterpret_cast<HTREEITEM>(lParam));
        if (node == nullptr) return false;
        EnsureTreeVisible(tree, s, node);
        return true;
    }
    case TVM_SORTCHILDREN:
        return Sort(tree, s, reinterpret_cast<HTREEITEM>(lParam), SortOrder{}, wParam != 0);
    case TVM_SORTCHILDRENCB: {
        const auto* cb = reinterpret_cast<const TVSORTCB*>(lParam);
        if (cb == nullptr) return false;
        return Sort(tree, s, cb->hParent, SortOrder{cb->lpfnCompare, cb->lParam}, wParam != 0);
    }
    case TVM_GETITEMRECT: return ItemRect(tree, s, wParam != 0, reinterpret_cast<RECT*>(lParam));
    case TVM_HITTEST: {
        auto* info = reinterpret_cast<TVHITTESTINFO*>(lParam);
        return info != nullptr ? reinterpret_cast<LRESULT>(TreeHitTest(tree, s, *info)) : 0;
    }
    default: return DefWindowProcW(tree, message, wParam, lParam);
    }
}

// Second stage after Handle: settings of the whole control are answered here, and what is left
// goes to ItemMessage, which passes unknown messages to DefWindowProcW.
LRESULT Message(HWND tree, TreeState& s, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    // Counts every item, including those inside collapsed branches.
    case TVM_GETCOUNT: return static_cast<LRESULT>(s.nodes.size());
    case TVM_GETVISIBLECOUNT: return TreeRowsPerPage(tree, s);
    case TVM_GETINDENT: return s.indent;
    case TVM_SETINDENT:
        s.indent = std::max(static_cast<int>(wParam), 8);
        InvalidateRect(tree, nullptr, false);
        return 0;
    case TVM_GETITEMHEIGHT: return TreeRowHeight(tree, s);
    case TVM_SETITEMHEIGHT: {
        const int old = TreeRowHeight(tree, s);
        // -1 is stored as 0, which no explicit height can produce because those are raised to at
        // least 1.
        s.itemHeight = static_cast<int>(wParam) == -1 ? 0 : std::max(1, static_cast<int>(wParam));
        // Another row height changes the rows per page, so the top row and the bar must be worked
        // out again.
        ScrollTreeTo(tree, s, s.top);
        return old;
    }
    case TVM_SETIMAGELIST: {
        // Any kind other than TVSIL_STATE means the normal list. The previous handle is returned
        // to the caller.
        HIMAGELIST& slot = wParam == TVSIL_STATE ? s.stateImages : s.images;
        HIMAGELIST old = slot;
        slot = reinterpret_cast<HIMAGELIST>(lParam);
        InvalidateRect(tree, nullptr, false);
        return reinterpret_cast<LRESULT>(old);
    }
    case TVM_GETIMAGELIST:
        return reinterpret_cast<LRESULT>(wParam == TVSIL_STATE ? s.stateImages : s.images);
    default: return ItemMessage(tree, s, message, wParam, lParam);
    }
}

// A line is one row and a page is at least one row; ScrollTreeTo clamps the position.
LRESULT Scroll(HWND tree, TreeState& s, WPARAM request) {
    ScrollTreeTo(tree, s,
                 RequestedScrollPosition(tree, true, request, s.top, 1,
                                         std::max(1, TreeRowsPerPage(tree, s))));
    return 0;
}

}  // namespace

void TreeState::Paint(HDC dc) {
    PaintTree(window, *this, dc);
}

// Input comes first, then window messages, then the tree's own. Once TreeInput reports the message
// as handled, only locals may be used, because a notification may have ended this state.
LRESULT TreeState::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    HWND tree = window;  // on the stack: a notification may free this state
    bool handled = false;
    const LRESULT answer = TreeInput(tree, *this, message, wParam, lParam, handled);
    if (handled) return answer;
    switch (message) {
    // A new size changes how many rows fit, and with it whether a bar is needed.
    case WM_SIZE: UpdateTreeScrollBar(tree, *this); return 0;
    case WM_SETFONT:
        font = reinterpret_cast<HFONT>(wParam);
        UpdateTreeScrollBar(tree, *this);
        if (lParam) InvalidateRect(tree, nullptr, false);
        return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font);
    case WM_VSCROLL: return Scroll(tree, *this, wParam);
    case WM_MOUSEWHEEL:
        // The high word is signed, positive when the wheel turns away from the user. 120 moves
        // three rows up, from top 10 to 7; -240 moves six down, to 16.
        ScrollTreeTo(tree, *this, top - static_cast<SHORT>(HIWORD(wParam)) / 120 * 3);
        return 0;
    default: return Message(tree, *this, message, wParam, lParam);
    }
}

// Ask again after a notification instead of keeping a TreeState pointer across it; null means the
// state is gone.
TreeState* TreeOf(HWND tree) {
    return ControlStateOf<TreeState>(tree);
}

// Looks the handle up as a key without following it, so a handle of a deleted item can be tested.
// Null and TVI_ROOT give null as well.
TreeNode* Valid(const TreeState& s, HTREEITEM item) {
    return item != nullptr && s.nodes.count(item) ? item : nullptr;
}

HFONT TreeFont(const TreeState& s) {
    return s.font != nullptr ? s.font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

// Returns the live list, not a copy: Insert and DeleteNode change the tree through it.
std::vector<TreeNode*>& SiblingsOf(TreeState& s, TreeNode* node) {
    return node->parent != nullptr ? node->parent->children : s.roots;
}

// Counts the ancestors, so a top-level item has depth 0.
int Depth(const TreeNode* node) {
    int depth = 0;
    for (const TreeNode* p = node->parent; p != nullptr; p = p->parent) ++depth;
    return depth;
}

bool IsExpanded(const TreeNode* node) {
    return (node->state & TVIS_EXPANDED) != 0;
}

// A positive childrenFlag gives an item a button before it has children, so that the parent can
// add them when it is first opened.
bool HasButton(const TreeNode* node) {
    return !node->children.empty() || node->childrenFlag > 0;
}

// Lists the items whose ancestors are all expanded, top to bottom, whether or not they are
// scrolled into view. The index in this list is the row number that top and the scrolling
// functions use. It is rebuilt on each call, so a copy is stale after a change to the tree.
std::vector<TreeNode*> VisibleRows(const TreeState& s) {
    std::vector<TreeNode*> rows;
    // A stack filled in reverse, so the first item is popped first. With A expanded over A1 and
    // A2, and then B, it holds B, A; popping A pushes A2, A1, and the rows become A, A1, A2, B.
    std::vector<TreeNode*> pending(s.roots.rbegin(), s.roots.rend());
    while (!pending.empty()) {
        TreeNode* node = pending.back();
        pending.pop_back();
        rows.push_back(node);
        if (IsExpanded(node))
            pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
    return rows;
}

// For a null node only the null handle is written. Otherwise the mask governs just the text; the
// remaining fields are filled regardless of it.
void FillItem(const TreeNode* node, TVITEMW& item) {
    item.hItem = const_cast<TreeNode*>(node);
    if (node == nullptr) return;
    if ((item.mask & TVIF_TEXT) && item.pszText != nullptr && item.cchTextMax > 0) {
        // Leaves room for the terminator: with cchTextMax 4, "Folder" is cut to "Fol" and a zero.
        const std::size_t n =
            std::min(node->text.size(), static_cast<std::size_t>(item.cchTextMax - 1));
        std::copy_n(node->text.begin(), n, item.pszText);
        item.pszText[n] = u'\0';
    }
    item.iImage = node->image;
    item.iSelectedImage = node->selectedImage;
    item.cChildren = HasButton(node) ? 1 : 0;
    item.lParam = node->data;
    // A zero stateMask asks for all state bits.
    item.state = node->state & (item.stateMask != 0 ? item.stateMask : 0xFFFFFFFF);
}

// Sends synchronously and returns the parent's answer. The header is the first member of the
// larger notification structures, so its address serves for the whole. During the call the parent
// may delete items or destroy the tree, so callers must look up state and nodes again.
LRESULT NotifyTree(HWND tree, UINT code, NMHDR& header) {
    header.hwndFrom = tree;
    header.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID(tree));
    header.code = code;
    return SendMessageW(GetParent(tree), WM_NOTIFY, header.idFrom,
                        reinterpret_cast<LPARAM>(&header));
}

// The common way to change the selection, for mouse, keys and TVM_SELECTITEM. A null node clears
// it. The result is false when the parent refuses or the node is gone.
bool SelectTreeItem(HWND tree, TreeNode* node, UINT action) {
    TreeState* s = TreeOf(tree);
    if (s == nullptr) return false;
    // Choosing the current item again succeeds without any notification.
    if (node == s->selected) return true;
    NMTREEVIEWW nm;
    nm.action = action;
    nm.itemOld.mask = nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillItem(s->selected, nm.itemOld);
    FillItem(node, nm.itemNew);
    if (NotifyTree(tree, TVN_SELCHANGINGW, nm.hdr) != 0) return false;
    // The parent may have deleted the node or the whole tree while answering, so both are checked
    // before the change.
    if ((s = TreeOf(tree)) == nullptr || (node != nullptr && Valid(*s, node) == nullptr))
        return false;
    // Read again from the state, since the selection may also have changed during the
    // notification.
    if (s->selected != nullptr) s->selected->state &= ~TVIS_SELECTED;
    s->selected = node;
    if (node != nullptr) {
        node->state |= TVIS_SELECTED;
        // Opens any collapsed ancestors, so the new selection has a row on screen.
        EnsureTreeVisible(tree, *s, node);
    }
    InvalidateRect(tree, nullptr, false);
    NotifyTree(tree, TVN_SELCHANGEDW, nm.hdr);
    return true;
}

bool ExpandTreeItem(HWND tree, TreeNode* node, WPARAM how, bool notify) {
    TreeState* s = TreeOf(tree);
    if (s == nullptr || node == nullptr) return false;
    // The action sits in the low four bits. Toggle is turned into a plain expand or collapse here,
    // and that is what the parent is told.
    const bool expand = (how & 0xF) == TVE_TOGGLE ? !IsExpanded(node) : (how & 0xF) == TVE_EXPAND;
    if ((how & 0xF) != TVE_COLLAPSE && (how & 0xF) != TVE_EXPAND && (how & 0xF) != TVE_TOGGLE)
        return false;
    // Nothing to change counts as success, and the parent hears nothing.
    if (expand == IsExpanded(node)) return true;
    if (expand && !HasButton(node)) return false;
    NMTREEVIEWW nm;
    nm.action = expand ? TVE_EXPAND : TVE_COLLAPSE;
    nm.itemNew.mask = TVIF_HANDLE | TVIF_STATE | TVIF_PARAM;
    FillItem(node, nm.itemNew);
    // A nonzero answer refuses the change. When expanding, this is also the parent's chance to
    // insert the children.
    if (notify && NotifyTree(tree, TVN_ITEMEXPANDINGW, nm.hdr) != 0) return false;
    if ((s = TreeOf(tree)) == nullptr || Valid(*s, node) == nullptr) return false;
    // Collapsing clears only TVIS_EXPANDED; TVIS_EXPANDEDONCE stays as the mark that the item has
    // been open before.
    if (expand)
        node->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    else
        node->state &= ~TVIS_EXPANDED;
    // A collapsed branch cannot keep the selection hidden inside it.
    if (!expand && s->selected != nullptr) {
        // Starts at the selection's parent, so a selection on the collapsing item itself stays
        // where it is.
        for (TreeNode* p = s->selected->parent; p != nullptr; p = p->parent) {
            if (p == node) {
                SelectTreeItem(tree, node, TVC_UNKNOWN);
                break;
            }
        }
    }
    // Moving the selection sends notifications, hence the new lookup. The row count has changed,
    // so top is clamped again.
    if ((s = TreeOf(tree)) != nullptr) ScrollTreeTo(tree, *s, s->top);
    FillItem(node, nm.itemNew);
    if (notify) NotifyTree(tree, TVN_ITEMEXPANDEDW, nm.hdr);
    return true;
}

// Shows the bar only when the rows do not fit on a page, then gives it the current range and
// position.
void UpdateTreeScrollBar(HWND tree, TreeState& s) {
    const int rows = static_cast<int>(VisibleRows(s).size());
    const DWORD style = static_cast<DWORD>(GetWindowLongW(tree, GWL_STYLE));
    const bool needed = rows > TreeRowsPerPage(tree, s);
    const DWORD wanted = needed ? style | WS_VSCROLL : style & ~WS_VSCROLL;
    if (wanted != style) {
        SetWindowLongW(tree, GWL_STYLE, static_cast<LONG>(wanted));
        // The frame must be recalculated for the style change to show. If that brings a WM_SIZE
        // back here, the style already matches and the recursion ends.
        SetWindowPos(tree, nullptr, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    }
    SCROLLINFO info;
    info.fMask = SIF_ALL;
    // nMax is inclusive. With 20 rows and a page of 5, the range ends at 19 and the last position
    // is 19 - 5 + 1 = 15, the same limit as in ScrollTreeTo.
    info.nMax = rows - 1;
    info.nPage = static_cast<UINT>(std::max(1, TreeRowsPerPage(tree, s)));
    info.nPos = s.top;
    SetScrollInfo(tree, SB_VERT, &info, true);
}

// Every change of top goes through here. Called with the current top, it brings the position back
// into range after the rows or the page size changed.
void ScrollTreeTo(HWND tree, TreeState& s, int top) {
    const int rows = static_cast<int>(VisibleRows(s).size());
    // 20 rows with 5 to a page allow 0 to 15; if all rows fit, only 0 is left.
    s.top = std::clamp(top, 0, std::max(0, rows - std::max(1, TreeRowsPerPage(tree, s))));
    UpdateTreeScrollBar(tree, s);
    InvalidateRect(tree, nullptr, false);
}

// Opens the ancestors without notifying the parent, then scrolls by the least amount that shows
// the row.
void EnsureTreeVisible(HWND tree, TreeState& s, TreeNode* node) {
    for (TreeNode* p = node->parent; p != nullptr; p = p->parent) {
        if (!IsExpanded(p)) p->state |= TVIS_EXPANDED | TVIS_EXPANDEDONCE;
    }
    const auto rows = VisibleRows(s);
    const int at = static_cast<int>(std::find(rows.begin(), rows.end(), node) - rows.begin());
    const int page = std::max(1, TreeRowsPerPage(tree, s));
    // With top 4 and a page of 5, rows 4 to 8 show: row 2 makes top 2, and row 10 makes it 10 - 5
    // + 1 = 6. A row already in view still needs the last call, because opening ancestors may have
    // added rows.
    if (at < s.top)
        ScrollTreeTo(tree, s, at);
    else if (at >= s.top + page)
        ScrollTreeTo(tree, s, at - page + 1);
    else
        ScrollTreeTo(tree, s, s.top);
}

void RegisterTreeViewClass() {
    // Without CS_DBLCLKS the window would get no WM_LBUTTONDBLCLK, and DoubleClick would never
    // run.
    RegisterControlClass<TreeState>(WC_TREEVIEWW, CS_DBLCLKS,
                                    LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
}

}  // namespace platform::winsys
