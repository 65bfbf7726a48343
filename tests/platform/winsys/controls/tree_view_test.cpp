/*
 * These tests exercise a tree view through its window messages and simulated input, and compare
 * the resulting tree with the notifications its parent got. The fixture's handler turns each tree
 * notification into a small event record, and it can refuse an expansion. Items are told apart by
 * the number stored with them as item data, so expected orders are written as lists of numbers.
 * Input needs pumping before its effects can be read, whereas sent messages act at once. Tests
 * clear the event list before the step whose notifications they check.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "list_host.h"
#include "platform/winsys/headless/headless.h"

using namespace platform;
using namespace lists_test;

namespace {

// A copy of the fields the tests need, since the notification structure is valid only while the
// handler runs. The data fields hold the item numbers given at insertion.
struct Event {
    UINT code;
    LPARAM oldData;
    LPARAM newData;
    UINT action;
    WORD key;  // TVN_KEYDOWN's only
};

class TreeViewTest : public ::testing::Test {
protected:
    void SetUp() override {
        host.handler = [this](UINT message, WPARAM, LPARAM lParam, bool& handled) -> LRESULT {
            if (message != WM_NOTIFY) return 0;
            const auto* header = reinterpret_cast<const NMHDR*>(lParam);
            // The highlight has to be read here, during the notification, because the tree removes
            // it again afterwards.
            if (header->code == NM_RCLICK) {
                rightClicked = reinterpret_cast<HTREEITEM>(
                    SendMessageW(header->hwndFrom, TVM_GETNEXTITEM, TVGN_DROPHILITE, 0));
            }
            if (header->code == TVN_KEYDOWN) {
                // A smaller notification than the others.
                const auto* nm = reinterpret_cast<const NMTVKEYDOWN*>(lParam);
                events.push_back({header->code, 0, 0, 0, nm->wVKey});
            } else if (header->code > static_cast<UINT>(-500) &&
                       header->code <= static_cast<UINT>(-400)) {
                // The tree's codes are small negative numbers stored unsigned, from -400 down to
                // -499. The range check keeps general codes such as NM_CLICK out, whose structures
                // are not NMTREEVIEWW. TVN_KEYDOWN lies in the same range and therefore has to be
                // tested for first.
                const auto* nm = reinterpret_cast<const NMTREEVIEWW*>(lParam);
                events.push_back(
                    {header->code, nm->itemOld.lParam, nm->itemNew.lParam, nm->action, 0});
                // The item is matched by its data, for collapsing as well as expanding, as both
                // send this code. Setting handled goes with returning true, which tells the tree
                // to leave the item as it is.
                if (header->code == TVN_ITEMEXPANDINGW && nm->itemNew.lParam == refuseExpand) {
                    handled = true;
                    return true;
                }
            }
            return 0;
        };
        tree = host.Add(WC_TREEVIEWW,
                        TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT | TVS_SHOWSELALWAYS,
                        {10, 10, 250, 190}, 6, WS_EX_CLIENTEDGE);
    }

    // Appends under the parent unless told otherwise, with TVI_ROOT as parent for the top level.
    // Returns null when the tree refuses the insertion. The data should be unique where a test
    // looks at orders or events.
    HTREEITEM Insert(HTREEITEM parent, const char16_t* text, LPARAM data,
                     HTREEITEM after = TVI_LAST) {
        TVINSERTSTRUCTW in;
        in.hParent = parent;
        in.hInsertAfter = after;
        in.item.mask = TVIF_TEXT | TVIF_PARAM;
        in.item.pszText = const_cast<char16_t*>(text);
        in.item.lParam = data;
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
    }

    // The item stays null for questions about the whole tree, such as the root, the caret or the
    // drop highlight.
    HTREEITEM Next(WPARAM how, HTREEITEM item = nullptr) {
        return reinterpret_cast<HTREEITEM>(
            SendMessageW(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
    }

    LPARAM Data(HTREEITEM item) {
        TVITEMW it;
        it.mask = TVIF_PARAM;
        it.hItem = item;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&it));
        return it.lParam;
    }

    // Lists the data of one level in sibling order, without going deeper; null stands for the top
    // level. It works on collapsed parents too, since it follows the structure and not what is
    // visible.
    std::vector<LPARAM> Children(HTREEITEM parent) {
        std::vector<LPARAM> out;
        HTREEITEM child = parent == nullptr ? Next(TVGN_ROOT) : Next(TVGN_CHILD, parent);
        for (; child != nullptr; child = Next(TVGN_NEXT, child)) out.push_back(Data(child));
        return out;
    }

    // TVM_GETITEMRECT takes the item handle in the first bytes of the very rectangle it fills in,
    // hence the copy before the call. The true asks for the text part only. The item must not be
    // hidden under a collapsed parent, or the expectation fails.
    RECT Label(HTREEITEM item) {
        RECT r{};
        std::memcpy(static_cast<void*>(&r), &item, sizeof item);
        EXPECT_TRUE(SendMessageW(tree, TVM_GETITEMRECT, true, reinterpret_cast<LPARAM>(&r)));
        return r;
    }

    std::vector<UINT> Codes() const {
        std::vector<UINT> codes;
        for (const Event& e : events) codes.push_back(e.code);
        return codes;
    }

    ListHost host{260, 200};
    HWND tree = nullptr;
    std::vector<Event> events;
    // The data of the item that may not expand or collapse; no test inserts an item with -1, so by
    // default nothing is refused.
    LPARAM refuseExpand = -1;
    HTREEITEM rightClicked = nullptr;
};

TEST_F(TreeViewTest, ItemsNestInsertInPlaceAndDeleteWithTheirChildren) {
    HTREEITEM a = Insert(TVI_ROOT, u"a", 1);
    HTREEITEM c = Insert(TVI_ROOT, u"c", 3);
    Insert(TVI_ROOT, u"b", 2, a);
    Insert(TVI_ROOT, u"first", 0, TVI_FIRST);
    HTREEITEM child = Insert(a, u"a1", 11);
    Insert(child, u"a1x", 111);
    // Inserted in the order 1, 3, 2, 0. The 2 goes in after a and the 0 to the front, which gives
    // 0, 1, 2, 3.
    EXPECT_EQ(Children(nullptr), (std::vector<LPARAM>{0, 1, 2, 3}));
    EXPECT_EQ(Next(TVGN_PARENT, child), a);
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 6);
    // A bad parent is refused.
    EXPECT_EQ(Insert(reinterpret_cast<HTREEITEM>(0x1234), u"x", 9), nullptr);
    events.clear();
    // Takes a, a1 and a1x away: three notifications, and 6 - 3 = 3 items left.
    EXPECT_TRUE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(a)));
    EXPECT_EQ(Codes(), (std::vector<UINT>(3, TVN_DELETEITEMW)));
    EXPECT_EQ(events.front().oldData, 111);  // children go first
    EXPECT_EQ(SendMessageW(tree, TVM_GETCOUNT, 0, 0), 3);
    // A deleted handle is no longer an item.
    EXPECT_FALSE(SendMessageW(tree, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(child)));
    EXPECT_EQ(Next(TVGN_NEXT, c), nullptr);
}

// Positive when the second is larger, which puts larger data first. It also checks that the sort's
// own lParam arrives unchanged; the difference fits an int because the test's numbers are small.
int ByDataDescending(LPARAM first, LPARAM second, LPARAM sortData) {
    EXPECT_EQ(sortData, 77);
    return static_cast<int>(second - first);
}

TEST_F(TreeViewTest, SortingWithACallbackOrdersOneLevelOrAll) {
    HTREEITEM root = Insert(TVI_ROOT, u"root", 0);
    for (LPARAM v : {3, 1, 2}) {
        HTREEITEM item = Insert(root, u"n", v);
        // Each item gets three children numbered after it, so item 3 has 310, 330 and 320,
        // unsorted on purpose.
        for (LPARAM w : {10, 30, 20}) Insert(item, u"m", v * 100 + w);
    }
    TVSORTCB sort;
    sort.hParent = root;
    sort.lpfnCompare = ByDataDescending;
    sort.lParam = 77;
    // False sorts only the direct children of the root item. The lists one level down keep their
    // insertion order until the same message is sent with true.
    EXPECT_TRUE(SendMessageW(tree, TVM_SORTCHILDRENCB, false, reinterpret_cast<LPARAM>(&sort)));
    EXPECT_EQ(Children(root), (std::vector<LPARAM>{3, 2, 1}));
    HTREEITEM first = Next(TVGN_CHILD, root);
    EXPECT_EQ(Children(first), (std::vector<LPARAM>{310, 330, 320}));
    EXPECT_TRUE(SendMessageW(tree, TVM_SORTCHILDRENCB, true, reinterpret_cast<LPARAM>(&sort)));
    EXPECT_EQ(Children(first), (std::vector<LPARAM>{330, 320, 310}));
    // No children: nothing to do, still a success.
    sort.hParent = Next(TVGN_CHILD, first);
    EXPECT_TRUE(SendMessageW(tree, TVM_SORTCHILDRENCB, false, reinterpret_cast<LPARAM>(&sort)));
}

TEST_F(TreeViewTest, ExpandingShowsChildrenAndTheParentMayRefuse) {
    HTREEITEM a = Insert(TVI_ROOT, u"Folder", 1);
    HTREEITEM leaf = Insert(TVI_ROOT, u"Leaf", 2);
    HTREEITEM inner = Insert(a, u"Inner", 11);
    RECT r{};
    std::memcpy(static_cast<void*>(&r), &inner, sizeof inner);
    // The item sits under a collapsed parent and has no rectangle. Label is not used because it
    // expects success.
    EXPECT_FALSE(SendMessageW(tree, TVM_GETITEMRECT, true, reinterpret_cast<LPARAM>(&r)));
    // By message: no notifications.
    EXPECT_TRUE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(a)));
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(Next(TVGN_NEXTVISIBLE, a), inner);
    // An item without children cannot be expanded.
    EXPECT_FALSE(SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(leaf)));
    // By the button: notified, and refusable.
    const RECT label = Label(a);
    TVHITTESTINFO hit;
    // Twelve pixels left of the text should be the button. The hit test confirms it first, so a
    // changed layout fails here and not in the clicks below.
    hit.pt = POINT{label.left - 12, (label.top + label.bottom) / 2};
    EXPECT_EQ(reinterpret_cast<HTREEITEM>(
                  SendMessageW(tree, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit))),
              a);
    EXPECT_EQ(hit.flags, static_cast<UINT>(TVHT_ONITEMBUTTON));
    // The item was expanded by message above, so this click collapses it, as the recorded action
    // shows.
    headless::Click(tree, hit.pt.x, hit.pt.y);
    headless::PumpMessages();
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED), 0);
    EXPECT_EQ(Codes(), (std::vector<UINT>{TVN_ITEMEXPANDINGW, TVN_ITEMEXPANDEDW}));
    EXPECT_EQ(events[0].action, static_cast<UINT>(TVE_COLLAPSE));
    refuseExpand = 1;
    headless::Click(tree, hit.pt.x, hit.pt.y, headless::Button::Left, 5000);
    headless::PumpMessages();
    // The click would have expanded the item again, but the handler refused, so it is still
    // collapsed.
    EXPECT_EQ(SendMessageW(tree, TVM_GETITEMSTATE, reinterpret_cast<WPARAM>(a), TVIS_EXPANDED), 0);
}

TEST_F(TreeViewTest, ClicksSelectKeysMoveAndDraggingBegins) {
    HTREEITEM a = Insert(TVI_ROOT, u"Alpha", 1);
    HTREEITEM b = Insert(TVI_ROOT, u"Beta", 2);
    HTREEITEM inner = Insert(b, u"Inner", 21);
    const RECT alpha = Label(a);
    headless::Click(tree, alpha.left + 5, alpha.top + 3);
    headless::PumpMessages();
    EXPECT_EQ(Next(TVGN_CARET), a);
    // An assertion and not an expectation, because the next lines index into the list.
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_SELCHANGINGW, TVN_SELCHANGEDW}));
    EXPECT_EQ(events[1].newData, 1);
    EXPECT_EQ(events[1].action, static_cast<UINT>(TVC_BYMOUSE));
    events.clear();
    // Down goes from Alpha to Beta; the two presses of Right then do different things because the
    // first one changes Beta's state.
    headless::PressKey(VK_DOWN);
    headless::PressKey(VK_RIGHT);  // expands Beta
    headless::PressKey(VK_RIGHT);  // goes into it
    headless::PumpMessages();
    EXPECT_EQ(Next(TVGN_CARET), inner);
    EXPECT_EQ(events.back().action, static_cast<UINT>(TVC_BYKEYBOARD));
    std::vector<WORD> keys;  // each key is told to the parent first
    for (const Event& e : events)
        if (e.code == TVN_KEYDOWN) keys.push_back(e.key);
    EXPECT_EQ(keys, (std::vector<WORD>{VK_DOWN, VK_RIGHT, VK_RIGHT}));
    // Selecting by message shows the item and reports an unknown cause.
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));
    EXPECT_EQ(events.back().action, static_cast<UINT>(TVC_UNKNOWN));

    // A right click names its item through the drop highlight, then leaves it.
    const RECT beta = Label(b);
    headless::Click(tree, beta.left + 5, beta.top + 3, headless::Button::Right);
    headless::PumpMessages();
    // The handler saw Beta highlighted during the notification, and the next check finds no
    // highlight, so it lasted only for the right click.
    EXPECT_EQ(rightClicked, b);
    EXPECT_EQ(Next(TVGN_DROPHILITE), nullptr);

    events.clear();
    headless::MouseButton(headless::Button::Left, true,
                          OnScreen(tree, beta.left + 5, beta.top + 3));
    // One pixel each way is within the tolerance for a click; only the following move is far
    // enough to start a drag.
    headless::MouseMove(OnScreen(tree, beta.left + 6, beta.top + 4));  // not yet
    headless::MouseMove(OnScreen(tree, beta.left + 25, beta.top + 40));
    headless::MouseButton(headless::Button::Left, false,
                          OnScreen(tree, beta.left + 25, beta.top + 40));
    headless::PumpMessages();
    ASSERT_EQ(Codes(), (std::vector<UINT>{TVN_BEGINDRAGW}));
    // The dragged item is Beta, where the button went down, although the pointer has since moved
    // on.
    EXPECT_EQ(events[0].newData, 2);
    EXPECT_EQ(Next(TVGN_CARET), a);  // a drag does not select
}

TEST_F(TreeViewTest, DrawsLinesButtonsSelectionAndDropHighlight) {
    HTREEITEM docs = Insert(TVI_ROOT, u"Documents", 1);
    Insert(docs, u"Letters", 2);
    HTREEITEM designs = Insert(docs, u"Designs", 3);
    Insert(designs, u"Cards", 4);
    Insert(TVI_ROOT, u"Pictures", 5);
    HTREEITEM music = Insert(TVI_ROOT, u"Music", 6);
    Insert(music, u"Hidden", 7);
    // Only Documents is opened. Designs and Music keep their children hidden and so show an expand
    // button, while Letters and Pictures have none to show.
    SendMessageW(tree, TVM_EXPAND, TVE_EXPAND, reinterpret_cast<LPARAM>(docs));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(designs));
    SendMessageW(tree, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(music));
    // The picture covers a selected item and a drop highlight on different rows, so both looks are
    // compared at once.
    EXPECT_TRUE(LooksLike(host.window(), "tree_view.png"));
}

}  // namespace
