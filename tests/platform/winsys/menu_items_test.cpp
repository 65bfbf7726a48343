/*
 * Checks menus as data and the keys that stand for their commands. The first tests build menus
 * through the API, edit them and read them back; since the edits share one menu, an item's
 * position depends on the steps before it. The resource tests parse XML into a ResourceModule and
 * then create menu and accelerator handles from it by id. The last test needs a real window,
 * because a translated key reaches it as WM_COMMAND and its menu bar can hold the command back.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/resources/resource_file.h"
#include "platform/winsys/accelerators.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "window_test_support.h"

using namespace platform;
using namespace winsys_test;

namespace {

// The returned length, not the terminator, sets the size of the result. The buffer has room for 63
// characters and a terminator, enough for the labels used here.
std::u16string TextOf(HMENU menu, UINT item, UINT flags) {
    char16_t buffer[64];
    const int length = GetMenuStringW(menu, item, buffer, 64, flags);
    return std::u16string(buffer, length);
}

TEST(MenuItems, AddressedByIdThroughSubMenusOrByPosition) {
    HMENU bar = CreateMenu();
    HMENU file = CreatePopupMenu();
    HMENU recent = CreatePopupMenu();
    ASSERT_TRUE(AppendMenuW(recent, MF_STRING, 501, u"one.zvd"));
    ASSERT_TRUE(AppendMenuW(file, MF_STRING, 100, u"&Open\tCtrl+O"));
    ASSERT_TRUE(AppendMenuW(file, MF_SEPARATOR, 0, nullptr));
    ASSERT_TRUE(AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"Recent"));
    ASSERT_TRUE(AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"&File"));
    ASSERT_TRUE(InsertMenuW(file, 100, MF_BYCOMMAND | MF_STRING, 99, u"&New"));   // before 100
    ASSERT_TRUE(InsertMenuW(file, 99, MF_BYPOSITION | MF_STRING, 200, u"Last"));  // past the end

    // The items are now 99, 100, separator, Recent, 200. Position 99 lay past the four items
    // present at that moment, so 200 was appended instead of being refused.
    EXPECT_EQ(GetMenuItemCount(file), 5);
    EXPECT_EQ(GetMenuItemID(file, 0), 99u);
    EXPECT_EQ(GetMenuItemID(file, 3), static_cast<UINT>(-1));  // the sub-menu item
    EXPECT_EQ(GetMenuItemID(file, 4), 200u);
    EXPECT_EQ(GetSubMenu(file, 3), recent);
    EXPECT_EQ(GetSubMenu(bar, 0), file);
    EXPECT_EQ(TextOf(bar, 501, MF_BYCOMMAND), u"one.zvd");  // found two levels down
    EXPECT_EQ(TextOf(file, 1, MF_BYPOSITION), u"&Open\tCtrl+O");
    // For a sub-menu item the low byte holds the flags and the next byte the number of items in
    // the sub-menu, here the single "one.zvd", hence 1 << 8.
    EXPECT_EQ(GetMenuState(file, 3, MF_BYPOSITION), MF_POPUP | (1u << 8));
    EXPECT_EQ(GetMenuState(file, 2, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(bar, 12345, MF_BYCOMMAND), static_cast<UINT>(-1));

    // The search starts at the bar and finds id 100 inside File. The item is replaced where it
    // stands, so positions in File do not move, but it now answers to 101.
    EXPECT_TRUE(ModifyMenuW(bar, 100, MF_BYCOMMAND | MF_STRING | MF_GRAYED, 101, u"Open..."));
    EXPECT_EQ(GetMenuState(bar, 101, MF_BYCOMMAND), static_cast<UINT>(MF_GRAYED));
    // A menu inside itself would form a loop that a walk through the sub-menus could not finish.
    // The refusal also leaves Recent at position 3 for the next step.
    EXPECT_FALSE(
        InsertMenuW(file, 0, MF_BYPOSITION | MF_POPUP, reinterpret_cast<UINT_PTR>(file), u"self"));

    // Removing keeps the sub-menu alive; deleting destroys it.
    EXPECT_TRUE(RemoveMenu(file, 3, MF_BYPOSITION));
    EXPECT_TRUE(IsMenu(recent));
    // The removal left 99, 101, separator and 200, so Recent comes back at position 4, the one
    // deleted next.
    ASSERT_TRUE(AppendMenuW(file, MF_POPUP, reinterpret_cast<UINT_PTR>(recent), u"Recent"));
    EXPECT_TRUE(DeleteMenu(file, 4, MF_BYPOSITION));
    EXPECT_FALSE(IsMenu(recent));
    EXPECT_TRUE(DestroyMenu(bar));
    EXPECT_FALSE(IsMenu(file));
    EXPECT_EQ(GetMenuItemCount(file), -1);
    EXPECT_FALSE(AppendMenuW(file, MF_STRING, 1, u"x"));
}

TEST(MenuItems, StatesKeepTheirOtherBits) {
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING | MF_DEFAULT, 1, u"Default");
    AppendMenuW(menu, MF_STRING | MF_CHECKED | MF_GRAYED, 2, u"Checked");
    // The return value is the earlier check state, not success: MF_UNCHECKED here, although the
    // item is checked afterwards. EnableMenuItem below answers in the same way with the old grey
    // state.
    EXPECT_EQ(CheckMenuItem(menu, 1, MF_BYCOMMAND | MF_CHECKED), static_cast<DWORD>(MF_UNCHECKED));
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND), static_cast<UINT>(MF_DEFAULT | MF_CHECKED));
    EXPECT_EQ(CheckMenuItem(menu, 0, MF_BYPOSITION | MF_UNCHECKED), static_cast<DWORD>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menu, 2, MF_BYCOMMAND | MF_ENABLED), static_cast<BOOL>(MF_GRAYED));
    EXPECT_EQ(GetMenuState(menu, 2, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(EnableMenuItem(menu, 9, MF_BYCOMMAND), -1);
    EXPECT_EQ(GetMenuDefaultItem(menu, false, 0), 1u);
    // The last argument switches from ids to positions, so this 1 is the second item, whose id is
    // 2. A menu has one default item, so id 1 loses its MF_DEFAULT bit.
    EXPECT_TRUE(SetMenuDefaultItem(menu, 1, true));
    EXPECT_EQ(GetMenuDefaultItem(menu, true, 0), 1u);
    EXPECT_EQ(GetMenuState(menu, 1, MF_BYCOMMAND) & MF_DEFAULT, 0u);

    MENUITEMINFOW info;
    info.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING | MIIM_ID | MIIM_STATE;
    info.fType = MFT_OWNERDRAW;
    info.dwItemData = 0xFEED;
    info.wID = 7;
    std::u16string text = u"Drawn";
    info.dwTypeData = text.data();
    ASSERT_TRUE(InsertMenuItemW(menu, 0, true, &info));
    MENUITEMINFOW read;
    read.fMask = MIIM_FTYPE | MIIM_DATA | MIIM_STRING | MIIM_ID;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 7, false, &read));  // no buffer: the length
    EXPECT_EQ(read.cch, 5u);
    EXPECT_EQ(read.fType, static_cast<UINT>(MFT_OWNERDRAW));
    EXPECT_EQ(read.dwItemData, 0xFEEDu);
    char16_t small[4];
    read.dwTypeData = small;
    // The length query left 5 in cch, more than this buffer holds. It has to be set again to the
    // buffer's size with the terminator: four units take "Dra" and a zero.
    read.cch = 4;
    ASSERT_TRUE(GetMenuItemInfoW(menu, 0, true, &read));
    EXPECT_EQ(std::u16string(small), u"Dra");  // cut to fit, terminated

    MENUINFO data;
    data.fMask = MIM_MENUDATA;
    data.dwMenuData = 3000;
    ASSERT_TRUE(SetMenuInfo(menu, &data));
    MENUINFO back;
    back.fMask = MIM_MENUDATA;
    ASSERT_TRUE(GetMenuInfo(menu, &back));
    EXPECT_EQ(back.dwMenuData, 3000u);
    DestroyMenu(menu);
}

// In a raw string \t stays a backslash and a t; the loader turns the pair into the tab that the
// menu text is expected to contain. The pop-ups and the separator have no id, so the test reaches
// them by position.
constexpr char kResources[] = R"(<?xml version="1.0" encoding="UTF-8"?>
<resources>
  <menu id="657">
    <popup text="&amp;File">
      <item id="32778" text="&amp;New\tCtrl+N"/>
      <separator/>
      <popup text="&amp;Recent">
        <item id="5000" text="a.zvd" state="checked"/>
      </popup>
      <item id="32779" text="Drawn" type="ownerdraw" state="grayed default"/>
    </popup>
    <item id="32800" text="&amp;Help"/>
  </menu>
  <accelerators id="128">
    <accel key="N" modifiers="ctrl" id="32778"/>
    <accel key="F10" modifiers="shift" id="32801"/>
    <accel char="+" id="32802"/>
  </accelerators>
</resources>)";

TEST(MenuResources, MenusAndAcceleratorsLoad) {
    ResourceModule module;
    std::string error;
    ASSERT_TRUE(LoadResourceData(kResources, sizeof kResources - 1, module, &error)) << error;
    HMENU bar = LoadMenuFromModule(module, 657);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(GetMenuItemCount(bar), 2);
    HMENU file = GetSubMenu(bar, 0);
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(GetMenuItemCount(file), 4);
    EXPECT_EQ(TextOf(file, 32778, MF_BYCOMMAND), u"&New\tCtrl+N");
    EXPECT_EQ(GetMenuState(file, 1, MF_BYPOSITION), static_cast<UINT>(MF_SEPARATOR));
    EXPECT_EQ(GetMenuState(bar, 5000, MF_BYCOMMAND), static_cast<UINT>(MF_CHECKED));
    EXPECT_EQ(GetMenuState(bar, 32779, MF_BYCOMMAND),
              static_cast<UINT>(MF_OWNERDRAW | MF_GRAYED | MF_DEFAULT));
    EXPECT_EQ(GetMenuItemID(bar, 1), 32800u);
    EXPECT_EQ(LoadMenuFromModule(module, 658), nullptr);
    DestroyMenu(bar);

    HACCEL table = LoadAcceleratorsFromModule(module, 128);
    ASSERT_NE(table, nullptr);
    ACCEL entries[3];
    ASSERT_EQ(CopyAcceleratorTableW(table, nullptr, 0), 3);
    ASSERT_EQ(CopyAcceleratorTableW(table, entries, 3), 3);
    // A named key loads as a virtual key with FVIRTKEY set, while char="+" gets no flags and keeps
    // the character itself. 0x79 is the virtual-key code of F10.
    EXPECT_EQ(entries[0].fVirt, FVIRTKEY | FCONTROL);
    EXPECT_EQ(entries[0].key, 'N');
    EXPECT_EQ(entries[1].key, 0x79);
    EXPECT_EQ(entries[2].fVirt, 0);
    EXPECT_EQ(entries[2].key, u'+');
    DestroyAcceleratorTable(table);
}

std::string Wrap(const std::string& body) {
    return "<resources>" + body + "</resources>";
}

TEST(MenuResources, MalformedOrHostileResourcesAddNothing) {
    std::string deep = "<menu id=\"1\">";
    // This runs kMaxMenuNesting + 2 times, so the pop-ups alone exceed the limit.
    for (int i = 0; i <= kMaxMenuNesting + 1; ++i) deep += "<popup text=\"x\">";
    for (int i = 0; i <= kMaxMenuNesting + 1; ++i) deep += "</popup>";
    deep += "</menu>";
    std::string many = "<menu id=\"1\">";
    for (std::size_t i = 0; i <= kMaxMenuItems; ++i) many += "<separator/>";
    many += "</menu>";
    // Apart from its fault a body is well formed, so the failure comes from the rule named beside
    // it. In "menu id twice" the first menu is valid by itself and must still be dropped; 70000
    // does not fit in 16 bits.
    const std::pair<const char*, std::string> cases[] = {
        {"nesting too deep", deep},
        {"too many items", many},
        {"item without id", "<menu id=\"1\"><item text=\"x\"/></menu>"},
        {"unknown element", "<menu id=\"1\"><button id=\"2\"/></menu>"},
        {"unknown state", "<menu id=\"1\"><item id=\"2\" state=\"blinking\"/></menu>"},
        {"text too long",
         "<menu id=\"1\"><item id=\"2\" text=\"" + std::string(2000, 'x') + "\"/></menu>"},
        {"menu id twice", "<menu id=\"1\"/><menu id=\"1\"/>"},
        {"id out of range", "<menu id=\"70000\"/>"},
        {"unknown key", "<accelerators id=\"1\"><accel key=\"Hyper\" id=\"2\"/></accelerators>"},
        {"key and char",
         "<accelerators id=\"1\"><accel key=\"A\" char=\"a\" id=\"2\"/></accelerators>"},
        {"char with modifiers",
         "<accelerators id=\"1\"><accel char=\"a\" modifiers=\"ctrl\" id=\"2\"/></accelerators>"},
        {"bad modifier",
         "<accelerators id=\"1\"><accel key=\"A\" modifiers=\"meta\" id=\"2\"/></accelerators>"},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        ResourceModule module;
        // A valid string table comes before the faulty part. Storing entries while parsing would
        // leave that string behind, so a count of 0 shows that a load succeeds as a whole or adds
        // nothing.
        const std::string xml =
            Wrap("<stringtable><string id=\"5\">kept?</string></stringtable>" + body);
        std::string error;
        EXPECT_FALSE(LoadResourceData(xml.data(), xml.size(), module, &error));
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(module.StringCount(), 0u);
        EXPECT_EQ(module.FindMenu(1), nullptr);
    }
}

TEST(Accelerators, ChordsBecomeCommands) {
    Recorder rec;
    HWND window = rec.Create(WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 200, 100);
    SetForegroundWindow(window);
    // Modifiers must match exactly: with Ctrl and Shift held, N gives 11 and not 10, and
    // Shift+Delete finds nothing because entry 12 lacks FSHIFT. The '+' entry has no FVIRTKEY, so
    // it is compared with the character of a WM_CHAR, whatever key produced it.
    const ACCEL entries[] = {{FVIRTKEY | FCONTROL, 'N', 10},
                             {FVIRTKEY | FCONTROL | FSHIFT, 'N', 11},
                             {FVIRTKEY, VK_DELETE, 12},
                             {0, u'+', 13}};
    HACCEL table = CreateAcceleratorTableW(entries, 4);
    struct Case {
        const char* name;
        std::vector<UINT> held;
        UINT message;
        WPARAM key;
        int command;  // 0: not translated
    };
    // With Alt held, a key arrives as WM_SYSKEYDOWN, and no entry has FALT. The key-up case has a
    // matching chord but the wrong kind of message.
    const Case cases[] = {
        {"ctrl+N", {VK_CONTROL}, WM_KEYDOWN, 'N', 10},
        {"ctrl+shift+N", {VK_CONTROL, VK_SHIFT}, WM_KEYDOWN, 'N', 11},
        {"N alone", {}, WM_KEYDOWN, 'N', 0},
        {"alt+N", {VK_MENU}, WM_SYSKEYDOWN, 'N', 0},
        {"delete", {}, WM_KEYDOWN, VK_DELETE, 12},
        {"shift+delete", {VK_SHIFT}, WM_KEYDOWN, VK_DELETE, 0},
        {"typed plus", {}, WM_CHAR, u'+', 13},
        {"key up", {VK_CONTROL}, WM_KEYUP, 'N', 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The message carries just the key, so the modifiers have to be down in the keyboard state
        // while it is translated. They are released after the case, or the next one would start
        // with them held.
        for (UINT key : c.held) headless::KeyDown(key);
        headless::PumpMessages();
        rec.Clear();
        MSG message{window, c.message, c.key, 0, 0, {}};
        EXPECT_EQ(TranslateAcceleratorW(window, table, &message) != 0, c.command != 0);
        int seen = 0;
        for (const Recorded& r : rec.Messages()) {
            if (r.message != WM_COMMAND) continue;
            seen = static_cast<int>(LOWORD(r.wParam));
            // A high word of 1 marks a command from an accelerator; a menu choice has 0 there.
            EXPECT_EQ(HIWORD(r.wParam), 1);
        }
        EXPECT_EQ(seen, c.command);
        for (UINT key : c.held) headless::KeyUp(key);
        headless::PumpMessages();
    }
    // A greyed command of the window's menu bar is not sent.
    HMENU bar = CreateMenu();
    // Id 12 is the command of the Delete entry, which was translated above while the window had no
    // menu. The greyed item with the same id is what makes the result 0.
    AppendMenuW(bar, MF_STRING | MF_GRAYED, 12, u"Delete");
    SetMenu(window, bar);
    rec.Clear();
    MSG del{window, WM_KEYDOWN, VK_DELETE, 0, 0, {}};
    EXPECT_EQ(TranslateAcceleratorW(window, table, &del), 0);
    EXPECT_EQ(rec.Count(window, WM_COMMAND), 0);
    EXPECT_TRUE(DestroyAcceleratorTable(table));
    EXPECT_EQ(TranslateAcceleratorW(window, table, &del), 0);
    DestroyWindow(window);
    DestroyMenu(bar);
}

}  // namespace
