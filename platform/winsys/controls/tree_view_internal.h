#pragma once
// The tree view's state and the parts its files share (internal): data
// messages in tree_view.cpp, drawing in tree_view_paint.cpp, mouse and keys
// in tree_view_input.cpp.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/winsys/controls/tree_view_messages.h"

namespace platform {
// An item of a tree; its handle is its address.
struct TREEITEM_ {
    TREEITEM_* parent = nullptr;  // null for the top level
    std::vector<TREEITEM_*> children;
    std::u16string text;
    int image = 0;
    int selectedImage = 0;
    int childrenFlag = 0;  // cChildren as set: 1 shows a button without children
    LPARAM data = 0;
    UINT state = 0;
};
}  // namespace platform

namespace platform::winsys {

using TreeNode = TREEITEM_;

struct TreeState {
    TreeState(HWND window, const CREATESTRUCTW&) : window(window) {}
    void Paint(HDC dc);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);

    HWND window;
    std::unordered_map<TreeNode*, std::unique_ptr<TreeNode>> nodes;  // owns every item
    std::vector<TreeNode*> roots;
    TreeNode* selected = nullptr;
    TreeNode* dropTarget = nullptr;
    HIMAGELIST images = nullptr;
    HIMAGELIST stateImages = nullptr;
    HFONT font = nullptr;
    int indent = 19;
    int itemHeight = 0;  // 0: from the font and the images
    int top = 0;         // first visible row shown
    // A press that may become a drag.
    TreeNode* pressed = nullptr;
    POINT pressedAt{};
};

TreeState* TreeOf(HWND tree);
// The handle when it names an item of this tree, else null.
TreeNode* Valid(const TreeState& s, HTREEITEM item);
HFONT TreeFont(const TreeState& s);
std::vector<TreeNode*>& SiblingsOf(TreeState& s, TreeNode* node);
int Depth(const TreeNode* node);
bool IsExpanded(const TreeNode* node);
bool HasButton(const TreeNode* node);

// The rows as shown: every item whose ancestors are all expanded.
std::vector<TreeNode*> VisibleRows(const TreeState& s);
int TreeRowHeight(HWND tree, const TreeState& s);
int TreeRowsPerPage(HWND tree, const TreeState& s);
// The row's rectangle, or only its label's (client coordinates).
RECT TreeItemRect(HWND tree, const TreeState& s, int row, const TreeNode* node, bool labelOnly);
// Left of the level's button column (the lines and buttons of its depth).
int LevelLeft(HWND tree, const TreeState& s, const TreeNode* node);
TreeNode* TreeHitTest(HWND tree, const TreeState& s, TVHITTESTINFO& info);

void UpdateTreeScrollBar(HWND tree, TreeState& s);
void ScrollTreeTo(HWND tree, TreeState& s, int top);
void EnsureTreeVisible(HWND tree, TreeState& s, TreeNode* node);

// Changes made by the user or by messages, with the notifications each sends.
bool SelectTreeItem(HWND tree, TreeNode* node, UINT action);
bool ExpandTreeItem(HWND tree, TreeNode* node, WPARAM how, bool notify);
LRESULT NotifyTree(HWND tree, UINT code, NMHDR& header);
void FillItem(const TreeNode* node, TVITEMW& item);

void PaintTree(HWND tree, TreeState& s, HDC dc);
LRESULT TreeInput(HWND tree, TreeState& s, UINT message, WPARAM wParam, LPARAM lParam,
                  bool& handled);

}  // namespace platform::winsys
