#include <gtest/gtest.h>

#include "fake_dialog.h"
#include "platform/resources/resource_module.h"
#include "platform/winsys/headless/headless.h"
#include "ui/controls/active_dialog.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/control_tab.h"
#include "ui/controls/control_tree.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCaptionId = 61001;

class ListsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        WNDCLASSEXW wc;
        wc.lpfnWndProc = DefWindowProcW;
        wc.lpszClassName = u"ListsTestClass";
        RegisterClassExW(&wc);
        ProgramModule().AddString(kCaptionId, u"Layout");
    }
    void SetUp() override {
        dialog = CreateWindowExW(0, u"ListsTestClass", u"", WS_POPUP | WS_VISIBLE, 0, 0, 400, 300,
                                 nullptr, nullptr, nullptr, nullptr);
    }
    void TearDown() override { DestroyWindow(dialog); }

    // Binds the control to a new dialog item of the class.
    template <typename Control>
    void Bind(Control& control, const char16_t* className, DWORD style, int id,
              const RECT& r = {10, 10, 300, 200}) {
        CreateWindowExW(0, className, u"", WS_CHILD | WS_VISIBLE | style, r.left, r.top,
                        r.right - r.left, r.bottom - r.top, dialog,
                        reinterpret_cast<HMENU>(static_cast<std::intptr_t>(id)), nullptr, nullptr);
        ASSERT_TRUE(control.AttachToDlgItem(id, dialog, 1));
    }

    HWND dialog = nullptr;
};

TEST_F(ListsTest, DropListRowsSeparatorsAndSelection) {
    CQZ_ControlDropList list;
    Bind(list, WC_COMBOBOXW, CBS_DROPDOWNLIST, 20);
    EXPECT_TRUE(list.DeleteLast());  // nothing to delete
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_EQ(list.AddString(u"Inches"), 0);
    EXPECT_EQ(list.AddStringById(kCaptionId), 1);
    EXPECT_EQ(list.InsertStringById(60999, 0), 0);  // missing: an empty row
    EXPECT_EQ(list.lastError, 0u);
    EXPECT_EQ(list.AddSeparator(), 3);
    EXPECT_EQ(list.InsertString(u"x", 9), -1);
    EXPECT_EQ(list.lastError, static_cast<std::uint32_t>(-1));
    EXPECT_EQ(list.FindStringExact(u"layout"), 2);
    EXPECT_EQ(list.FindStringExact(std::u16string(54, u'-').c_str()), 3);

    CQZ_String text;
    text.Assign(u"untouched");
    EXPECT_EQ(list.GetCurSel(&text), -1);
    EXPECT_EQ(std::u16string(text.c_str()), u"untouched");
    list.SetCurSel(1);
    EXPECT_EQ(list.GetCurSel(&text), 1);
    EXPECT_EQ(std::u16string(text.c_str()), u"Inches");
    // A row too long for the holder leaves it as it was.
    const std::u16string longRow(300, u'w');
    list.SetCurSel(list.AddString(longRow.c_str()));
    EXPECT_EQ(list.GetCurSel(&text), 4);
    EXPECT_EQ(std::u16string(text.c_str()), u"Inches");

    EXPECT_EQ(list.DeleteString(0), 4);
    EXPECT_EQ(list.lastError, 4u);
    EXPECT_TRUE(list.DeleteLast());
    EXPECT_EQ(list.GetCount(), 3);
    EXPECT_TRUE(list.ResetContent());
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_TRUE(list.SetDropHeight(150));
    EXPECT_EQ(SendMessageW(list.window, CB_GETDROPPEDSTATE, 0, 0), 0);
}

struct DeleteKeys {
    void OnDelete(long index) { seen.push_back(index); }
    std::vector<long> seen;
};

TEST_F(ListsTest, ListViewChecksAndTheDeleteKey) {
    CQZ_ControlListView list;
    Bind(list, WC_LISTVIEWW, LVS_REPORT, 21);
    EXPECT_EQ(SendMessageW(list.window, LVM_GETEXTENDEDLISTVIEWSTYLE, 0, 0), LVS_EX_FULLROWSELECT);
    LVCOLUMNW column;
    column.mask = LVCF_WIDTH;
    column.cx = 200;
    SendMessageW(list.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    for (int i = 0; i < 20; ++i) {
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM | LVIF_APPLY_CHECK;
        item.item = i;
        item.text = const_cast<char16_t*>(u"row");
        item.userValue = 1000 + i;
        item.checked = i % 2 == 1;
        EXPECT_EQ(list.InsertItem(item), i);
    }
    struct Case {
        int index;
        bool checked;
    };
    for (const Case& c : {Case{0, false}, Case{1, true}}) {
        SCOPED_TRACE(c.index);
        EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMSTATE, c.index, LVIS_STATEIMAGEMASK),
                  INDEXTOSTATEIMAGEMASK(c.checked ? 2 : 1));
        LIST_VIEW_ITEM read;
        read.mask = LVIF_PARAM | LVIF_APPLY_CHECK;
        read.item = c.index;
        read.checked = !c.checked;
        ASSERT_TRUE(list.GetItem(read));
        EXPECT_EQ(read.checked, c.checked);
        EXPECT_EQ(read.userValue, 1000 + c.index);
    }
    LIST_VIEW_ITEM change;
    change.mask = LVIF_APPLY_CHECK | LVIF_REDRAW_ITEM;
    change.item = 0;
    change.checked = true;
    EXPECT_TRUE(list.SetItem(change));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMSTATE, 0, LVIS_STATEIMAGEMASK),
              INDEXTOSTATEIMAGEMASK(2));
    change.item = 99;
    EXPECT_FALSE(list.SetItem(change));

    DeleteKeys keys;
    list.deleteKeyEvent.AddHandler(&keys, &DeleteKeys::OnDelete);
    SetFocus(list.window);
    headless::PressKey(VK_DELETE);
    headless::PumpMessages();
    LVITEMW select;
    select.state = select.stateMask = LVIS_SELECTED;
    SendMessageW(list.window, LVM_SETITEMSTATE, 7, reinterpret_cast<LPARAM>(&select));
    SendMessageW(list.window, LVM_SETITEMSTATE, 4, reinterpret_cast<LPARAM>(&select));
    headless::PressKey(VK_BACK);
    headless::PressKey(u'A');
    headless::PumpMessages();
    EXPECT_EQ(keys.seen, (std::vector<long>{-1, 4}));
    EXPECT_EQ(list.GetSelectedIndex(), 4);

    EXPECT_TRUE(list.ScrollToTop(6));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETTOPINDEX, 0, 0), 6);
    EXPECT_TRUE(list.ScrollToTop(2));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETTOPINDEX, 0, 0), 2);
    // Near the end the last page is as far as it goes.
    const auto page = SendMessageW(list.window, LVM_GETCOUNTPERPAGE, 0, 0);
    EXPECT_TRUE(list.ScrollToTop(19));
    EXPECT_EQ(SendMessageW(list.window, LVM_GETTOPINDEX, 0, 0), 20 - page);
    list.rows.push_back(std::make_unique<LIST_VIEW_ROW>());
    EXPECT_TRUE(list.DeleteAllItems());
    EXPECT_TRUE(list.rows.empty());
    EXPECT_EQ(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0), 0);
    // Detaching gives the window its own procedure back.
    HWND window = list.window;
    list.DestroyWindow();
    EXPECT_NE(GetWindowLongPtrW(window, GWLP_WNDPROC), 0);
    headless::PressKey(VK_DELETE);
    headless::PumpMessages();
    EXPECT_EQ(keys.seen.size(), 2u);
}

class RecordingTree : public CQZ_ControlTree {
public:
    int CompareItems(LPARAM a, LPARAM b) override { return static_cast<int>(a - b); }
    void OnSelChanged(HTREEITEM item) override { calls.emplace_back("selchanged", item); }
    void OnExpanding(HTREEITEM item) override { calls.emplace_back("expanding", item); }
    void OnExpandedNotify(NMTREEVIEWW* nm) override {
        calls.emplace_back("expanded", nm->itemNew.hItem);
    }
    void OnBeginDrag(NMTREEVIEWW* nm) override { calls.emplace_back("drag", nm->itemNew.hItem); }
    void OnItemDoubleClick(HTREEITEM item) override { calls.emplace_back("double", item); }
    void OnContextMenu(HTREEITEM item, int, int, unsigned int) override {
        calls.emplace_back("menu", item);
    }
    std::vector<std::pair<std::string, HTREEITEM>> calls;
};

HTREEITEM AddItem(HWND tree, HTREEITEM parent, LPARAM value) {
    TVINSERTSTRUCTW in;
    in.hParent = parent;
    in.hInsertAfter = TVI_LAST;
    in.item.mask = TVIF_PARAM;
    in.item.lParam = value;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&in)));
}

std::vector<LPARAM> ChildValues(HWND tree, HTREEITEM parent) {
    std::vector<LPARAM> values;
    for (auto child = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(parent)));
         child != nullptr;
         child = reinterpret_cast<HTREEITEM>(
             SendMessageW(tree, TVM_GETNEXTITEM, TVGN_NEXT, reinterpret_cast<LPARAM>(child)))) {
        TVITEMW item;
        item.mask = TVIF_PARAM;
        item.hItem = child;
        SendMessageW(tree, TVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
        values.push_back(item.lParam);
    }
    return values;
}

TEST_F(ListsTest, TreeNotificationsBecomeOperations) {
    RecordingTree tree;
    Bind(tree, WC_TREEVIEWW, 0, 22);
    HTREEITEM a = AddItem(tree.window, TVI_ROOT, 1);
    HTREEITEM b = AddItem(tree.window, TVI_ROOT, 2);
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(a));

    NMTREEVIEWW nm;
    nm.hdr.hwndFrom = tree.window;
    nm.itemNew.hItem = b;
    struct Case {
        UINT code;
        std::string call;
        HTREEITEM item;
    };
    const Case cases[] = {
        {TVN_ITEMEXPANDINGW, "expanding", b},
        {TVN_ITEMEXPANDEDW, "expanded", b},
        {TVN_BEGINDRAGW, "drag", b},
        {TVN_SELCHANGEDW, "selchanged", b},
        {TVN_SELCHANGEDA, "selchanged", b},
        {NM_DBLCLK, "double", a},
        {NM_RCLICK, "menu", a},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        tree.calls.clear();
        nm.hdr.code = c.code;
        EXPECT_FALSE(tree.OnNotify(22, &nm.hdr));
        ASSERT_EQ(tree.calls.size(), 1u);
        EXPECT_EQ(tree.calls[0], std::make_pair(c.call, c.item));
    }
    // A right click names the drop-highlighted item when there is one.
    SendMessageW(tree.window, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(b));
    tree.calls.clear();
    nm.hdr.code = NM_RCLICK;
    tree.OnNotify(22, &nm.hdr);
    EXPECT_EQ(tree.calls.at(0), std::make_pair(std::string("menu"), b));
    // Another id, another sender or no record: nothing.
    tree.calls.clear();
    EXPECT_FALSE(tree.OnNotify(23, &nm.hdr));
    EXPECT_FALSE(tree.OnNotify(22, nullptr));
    nm.hdr.hwndFrom = dialog;
    tree.OnNotify(22, &nm.hdr);
    EXPECT_TRUE(tree.calls.empty());
}

TEST_F(ListsTest, TreeSortsEveryLevelAndDeletesChildren) {
    RecordingTree tree;
    Bind(tree, WC_TREEVIEWW, 0, 24);
    HTREEITEM root = AddItem(tree.window, TVI_ROOT, 0);
    for (LPARAM v : {30, 10, 20}) {
        HTREEITEM child = AddItem(tree.window, root, v);
        for (LPARAM w : {3, 1, 2}) AddItem(tree.window, child, v + w);
    }
    EXPECT_TRUE(tree.SortChildren(root));
    EXPECT_EQ(ChildValues(tree.window, root), (std::vector<LPARAM>{10, 20, 30}));
    auto first = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(root)));
    EXPECT_EQ(ChildValues(tree.window, first), (std::vector<LPARAM>{11, 12, 13}));
    // A leaf sorts nothing and succeeds.
    auto leaf = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CHILD, reinterpret_cast<LPARAM>(first)));
    EXPECT_TRUE(tree.SortChildren(leaf));
    // The base comparison keeps the order it finds.
    CQZ_ControlTree plain;
    Bind(plain, WC_TREEVIEWW, 0, 25);
    for (LPARAM v : {3, 1, 2}) AddItem(plain.window, TVI_ROOT, v);
    EXPECT_TRUE(plain.SortChildren(TVI_ROOT));
    EXPECT_EQ(ChildValues(plain.window, TVI_ROOT), (std::vector<LPARAM>{3, 1, 2}));

    EXPECT_TRUE(tree.DeleteChildren(root));
    EXPECT_TRUE(ChildValues(tree.window, root).empty());
    EXPECT_EQ(SendMessageW(tree.window, TVM_GETCOUNT, 0, 0), 1);
}

struct PageEvents {
    void OnPage(CQZ_ControlTab& tab) {
        selected.push_back(static_cast<int>(SendMessageW(tab.window, TCM_GETCURSEL, 0, 0)));
    }
    std::vector<int> selected;
};

TEST_F(ListsTest, TabPagesShowOneAtATime) {
    CQZ_ControlTab tab;
    Bind(tab, WC_TABCONTROLW, 0, 26);
    PageEvents events;
    tab.pageEvent.AddHandler(&events, &PageEvents::OnPage);
    auto page = [this] {
        return CreateWindowExW(0, u"ListsTestClass", u"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 80,
                               dialog, nullptr, nullptr, nullptr);
    };
    HWND first = page(), second = page();
    EXPECT_EQ(tab.AddPage(first, u"General"), 0);
    EXPECT_EQ(tab.AddPageWindowById(second, kCaptionId), 1);
    EXPECT_EQ(tab.AddPageWindowById(page(), 60998), -1);  // no caption
    EXPECT_EQ(SendMessageW(tab.window, TCM_GETITEMCOUNT, 0, 0), 2);
    EXPECT_EQ(GetParent(second), tab.window);
    EXPECT_TRUE(IsWindowVisible(first));
    EXPECT_FALSE(IsWindowVisible(second));
    RECT firstTab{}, placed{};
    SendMessageW(tab.window, TCM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&firstTab));
    GetWindowRect(second, &placed);
    MapWindowPoints(nullptr, tab.window, reinterpret_cast<POINT*>(&placed), 2);
    EXPECT_EQ(placed.left, firstTab.left);
    EXPECT_EQ(placed.top, firstTab.bottom + 1);
    EXPECT_EQ(placed.right - placed.left, 100);  // not resized

    EXPECT_TRUE(tab.ShowPage(1));
    EXPECT_FALSE(IsWindowVisible(first));
    EXPECT_TRUE(IsWindowVisible(second));
    EXPECT_EQ(SendMessageW(tab.window, TCM_GETCURSEL, 0, 0), 1);
    EXPECT_EQ(ActiveDialog().window, second);
    EXPECT_EQ(ActiveDialog().parent, tab.window);
    EXPECT_EQ(events.selected, (std::vector<int>{0, 0, 1}));
    CQZ_ControlTab unbound;
    EXPECT_FALSE(unbound.ShowPage(0));
}

TEST_F(ListsTest, DialogPagesTakeTheirCaptionFromTheStrings) {
    CQZ_ControlTab tab;
    Bind(tab, WC_TABCONTROLW, 0, 27);
    controls_test::FakeDialog pane(true, 100, 80), orphan(true, 100, 80);
    EXPECT_EQ(tab.AddPageById(pane.dialog(), kCaptionId), 0);
    EXPECT_EQ(GetParent(pane.window), tab.window);
    char16_t caption[32] = {};
    TCITEMW item;
    item.mask = TCIF_TEXT;
    item.pszText = caption;
    item.cchTextMax = 32;
    SendMessageW(tab.window, TCM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item));
    EXPECT_EQ(std::u16string(caption), u"Layout");
    EXPECT_EQ(tab.AddPageById(orphan.dialog(), 60998), -1);  // no caption
    EXPECT_NE(GetParent(orphan.window), tab.window);
    SetParent(pane.window, nullptr);  // the fake dialog destroys its own window
}

}  // namespace
