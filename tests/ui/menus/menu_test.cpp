/*
 * Exercises the menu wrapper, its owner-drawn item records and the recent-projects sub-menu on the
 * headless window system. Menus come from XML resources built in memory or from calls that append
 * items, and what they hold is read back both through the wrapper and through the plain menu
 * functions on its handle. A pop-up runs a modal loop, so the keys that end it are registered as a
 * modal handler before it opens. The language module is global state, and the test that sets it
 * clears it again.
 */
#include "ui/menus/menu.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "foundation/files/app_folders.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/text/language_module.h"
#include "platform/resources/resource_file.h"
#include "platform/winsys/headless/headless.h"
#include "tests/platform/winsys/gdi/gdi_test_support.h"
#include "platform/winsys/winsys.h"

using namespace platform;

namespace {

// The items sit inside a popup, so a caller reading them by position must first take sub-menu 0.
// The text goes into the XML unescaped and must hold no quotes or ampersands.
std::unique_ptr<ResourceModule> ModuleWithMenu(std::uint32_t id, const char* firstItem) {
    const std::string xml = "<resources><menu id=\"" + std::to_string(id) +
                            "\"><popup text=\"Context\"><item id=\"41\" text=\"" + firstItem +
                            "\"/><item id=\"42\" text=\"Second\"/></popup></menu></resources>";
    auto module = std::make_unique<ResourceModule>();
    EXPECT_TRUE(LoadResourceData(xml.data(), xml.size(), *module));
    return module;
}

// The marker keeps a failed read apart from an item whose text is empty, as a separator's is.
std::u16string ItemText(CQZ_Menu& menu, int position) {
    CQZ_String text;
    if (!menu.GetItemText(text, position)) return u"<none>";
    return text.text;
}

// A window that answers the pop-up's modal loop with keys.
class Owner {
public:
    Owner() {
        WNDCLASSEXW windowClass;
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.lpszClassName = u"MenuTestOwner";
        RegisterClassExW(&windowClass);
        window = CreateWindowExW(0, u"MenuTestOwner", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0,
                                 200, 200, nullptr, nullptr, nullptr, nullptr);
        SetForegroundWindow(window);
        headless::PumpMessages();
    }
    // Clears a handler that no modal loop used up, so that it cannot answer a later test's loop.
    ~Owner() {
        headless::SetModalHandler(nullptr);
        DestroyWindow(window);
    }
    // The keys are captured by value, so the caller's vector need not outlive the call. One call
    // answers one modal loop, so it is repeated before each pop-up.
    void AnswerWith(std::vector<UINT> keys) {
        headless::SetModalHandler([keys](HWND) {
            headless::SetModalHandler(nullptr);
            for (UINT key : keys) headless::PressKey(key);
        });
    }
    HWND window = nullptr;
};

// Both modules hold a menu 700 with a different first item, so the text read back tells which
// module was used.
TEST(Menu, LoadsFromTheLanguageModuleThenTheHolders) {
    auto holderModule = ModuleWithMenu(700, "From the holder");
    MODULE_HOLDER holder;
    holder.module = holderModule.get();
    SetLanguageModule(ModuleWithMenu(700, "Translated"));
    CQZ_Menu translated;
    ASSERT_TRUE(translated.LoadFromResource(holder, 700));
    EXPECT_TRUE(translated.hasMenu);
    // This wraps a handle that belongs to the loaded menu. It is not destroyed here because
    // destroying the parent destroys it too.
    CQZ_Menu context(GetSubMenu(translated.Handle(), 0));
    EXPECT_EQ(ItemText(context, 0), u"Translated");
    SetLanguageModule(nullptr);

    CQZ_Menu fallback;
    ASSERT_TRUE(fallback.LoadFromResource(holder, 700));
    CQZ_Menu fallbackContext(GetSubMenu(fallback.Handle(), 0));
    EXPECT_EQ(ItemText(fallbackContext, 0), u"From the holder");
    // Neither module holds 701, so the load fails and there is no menu to destroy.
    CQZ_Menu missing;
    EXPECT_FALSE(missing.LoadFromResource(holder, 701));
    EXPECT_FALSE(missing.hasMenu);
    translated.DestroyMenu();
    fallback.DestroyMenu();
}

// The start value is neither 0 nor 42, so a handler that was never called cannot pass for one
// called with either expected answer.
unsigned long g_lastCommand = 12345;
void RememberCommand(unsigned long id) {
    g_lastCommand = id;
}

TEST(Menu, TrackPopupDeliversTheChoiceAndDropsTheHandler) {
    auto module = ModuleWithMenu(800, "First");
    CQZ_Menu menu;
    MODULE_HOLDER holder;
    holder.module = module.get();
    ASSERT_TRUE(menu.LoadFromResource(holder, 800));
    Owner owner;
    struct Case {
        const char* name;
        std::vector<UINT> keys;
        unsigned long expected;
    };
    // The first Down lights item 41 and the second lights item 42, which Return then chooses.
    // Escape chooses nothing and gives 0.
    const Case cases[] = {{"escape", {VK_ESCAPE}, 0},
                          {"second", {VK_DOWN, VK_DOWN, VK_RETURN}, 42}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_lastCommand = 12345;
        owner.AnswerWith(c.keys);
        // Each round needs a new handler, since tracking the pop-up drops the one it was given.
        auto* handler = new EVENT_HANDLER;
        auto function = &RememberCommand;
        // The bytes of the function pointer itself are stored, which is why it first goes into a
        // variable whose address can be taken.
        std::memcpy(handler->callable, &function, sizeof function);
        EXPECT_EQ(menu.TrackPopup(20, 20, owner.window, handler), c.expected);
        EXPECT_EQ(g_lastCommand, c.expected);  // also called with 0
        EXPECT_EQ(menu.commandEvent.HandlerCount(), 0u);
    }
    menu.DestroyMenu();
}

TEST(Menu, ItemsChecksTextsAndRecords) {
    CQZ_Menu menu;
    ASSERT_TRUE(menu.CreateEmpty());
    EXPECT_EQ(std::u16string(menu.text), u"tt");
    MENUINFO info;
    info.fMask = MIM_MENUDATA;
    GetMenuInfo(menu.Handle(), &info);
    EXPECT_EQ(info.dwMenuData, 3000u);
    menu.AppendItem(1, u"Cut\tCtrl+X", false);
    menu.AppendSeparator();
    menu.AppendItemString(2, CQZ_String(u"Paste"));
    // Inserting at position 0 moves the rest down, so the order becomes First, Cut, separator,
    // Paste, Drawn. The separator is then at position 2 and Paste at 3.
    menu.InsertItemAt(0, 3, u"First");
    menu.AppendItem(4, u"Drawn", true);
    EXPECT_EQ(menu.ItemCount(), 5);
    EXPECT_EQ(ItemText(menu, 0), u"First");
    EXPECT_EQ(ItemText(menu, 2), u"");  // the separator
    EXPECT_EQ(ItemText(menu, 9), u"<none>");
    // With false the number is a command, not a position: command 2 is the item at position 3.
    EXPECT_TRUE(menu.SetItemText(u"Renamed", 2, false));
    EXPECT_EQ(ItemText(menu, 3), u"Renamed");

    // Checking keeps the default mark.
    SetMenuDefaultItem(menu.Handle(), 1, false);
    EXPECT_TRUE(menu.SetItemChecked(1, false, true));
    EXPECT_EQ(GetMenuState(menu.Handle(), 1, MF_BYCOMMAND),
              static_cast<UINT>(MF_DEFAULT | MF_CHECKED));
    EXPECT_TRUE(menu.UncheckAllItems());
    EXPECT_EQ(GetMenuState(menu.Handle(), 1, MF_BYCOMMAND), static_cast<UINT>(MF_DEFAULT));
    EXPECT_FALSE(menu.SetItemChecked(99, false, true));
    EXPECT_TRUE(menu.EnableAllItems(false));
    EXPECT_EQ(GetMenuState(menu.Handle(), 3, MF_BYCOMMAND) & MF_GRAYED,
              static_cast<UINT>(MF_GRAYED));

    // Owner-drawn: every item with a text gets a record as its data.
    menu.MakeItemsOwnerDrawn();
    // Five items less the separator give four records.
    EXPECT_EQ(menu.OwnerDrawRecordCount(), 4u);
    MENUITEMINFOW read;
    read.fMask = MIIM_FTYPE | MIIM_DATA;
    ASSERT_TRUE(GetMenuItemInfoW(menu.Handle(), 1, false, &read));
    EXPECT_TRUE(read.fType & MFT_OWNERDRAW);
    // The item's data points at a record the menu keeps. Removing the items drops the records, so
    // the pointer must not be used after that.
    auto* record = reinterpret_cast<CQZ_Menu::MENU_ITEM_DRAW*>(read.dwItemData);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(std::u16string(record->text.text), u"Cut\tCtrl+X");
    EXPECT_TRUE(menu.RemoveAllItems());
    EXPECT_EQ(menu.ItemCount(), 0);
    EXPECT_EQ(menu.OwnerDrawRecordCount(), 0u);

    // A wrapper without a menu must answer false, whether the item is named by command or by
    // position.
    CQZ_Menu none;
    EXPECT_FALSE(none.SetItemText(u"x", 0, true));
    EXPECT_FALSE(none.SetItemChecked(0, true, true));
    menu.DestroyMenu();
}

TEST(Menu, RecentProjectsHangTheirSubMenu) {
    CQZ_Menu file;
    ASSERT_TRUE(file.CreateEmpty());
    file.AppendItem(1, u"Open", false);
    file.AppendItem(2, u"Recent", false);
    CQZ_Menu recent;
    CQZ_RecentProjectMenu projects(&recent);
    // The 1 is a position, the place of Recent, and not the command of Open.
    ASSERT_TRUE(projects.AttachToMenu(file, 1));
    EXPECT_EQ(GetSubMenu(file.Handle(), 1), recent.Handle());
    EXPECT_EQ(GetMenuState(file.Handle(), 3000, MF_BYCOMMAND) & MF_POPUP,
              static_cast<UINT>(MF_POPUP));
    recent.AppendItem(5000, u"a.zvd", false);
    EXPECT_EQ(ItemText(recent, 0), u"a.zvd");
    EXPECT_TRUE(recent.RemoveItemAt(0));
    EXPECT_EQ(recent.ItemCount(), 0);
    // Destroying a menu destroys the sub-menus hung in it, so the handle in the recent menu is
    // stale afterwards and must not be destroyed again.
    file.DestroyMenu();  // and the sub-menu with it
    EXPECT_FALSE(IsMenu(recent.Handle()));
}

// A 32-bit top-down canvas to draw items on, in the menu's colour.
struct Canvas : winsys_test::Canvas {
    Canvas(int width, int height) : winsys_test::Canvas(width, height) {
        // Starting from a plain menu-coloured canvas means that a pixel of another colour was put
        // there by the drawing under test.
        Fill(GetSysColor(COLOR_MENU));
    }
    // Leftmost and rightmost columns whose pixels `is` picks.
    template <class Pick>
    std::pair<int, int> Columns(Pick is) const {
        // When no pixel is picked the answer is {width, -1}, so the first is greater than the
        // second. The check that the background's first column is below its last also fails in
        // that case.
        int left = width(), right = -1;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (!is(Pixel(x, y))) continue;
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
        return {left, right};
    }
};

TEST(MenuItemDraw, LabelLeftKeyRightAndTheRightColours) {
    Canvas canvas(300, 24);
    CQZ_Menu::MENU_ITEM_DRAW record(u"Label\tCtrl+K");
    DRAWITEMSTRUCT draw;
    draw.hDC = canvas.dc();
    draw.rcItem = RECT{0, 0, 300, 24};
    draw.itemState = ODS_SELECTED | ODS_DISABLED;
    SelectObject(canvas.dc(), GetStockObject(DEFAULT_GUI_FONT));
    record.Draw(draw);
    // Disabled and selected: grey text on the highlight colour.
    const COLORREF menu = GetSysColor(COLOR_MENU), highlight = GetSysColor(COLOR_HIGHLIGHT);
    const auto [left, right] =
        canvas.Columns([&](COLORREF c) { return c != menu && c != highlight; });
    // The label must start in columns 40 to 43 and the key text must end in columns 285 to 290 of
    // the 300, so the key is set against the right side.
    EXPECT_GE(left, 40);
    EXPECT_LT(left, 44);
    EXPECT_LE(right, 290);
    EXPECT_GT(right, 284);
    const auto grey = canvas.Columns([](COLORREF c) { return c == GetSysColor(COLOR_GRAYTEXT); });
    EXPECT_GE(grey.first, 40);  // the text is drawn grey
    const auto back = canvas.Columns([&](COLORREF c) { return c == highlight; });
    EXPECT_GE(back.first, 40);  // the text's own background
    EXPECT_LT(back.first, back.second);
    // Setting a text colour returns the one before it, which is how the colour left by the drawing
    // is read.
    EXPECT_EQ(SetTextColor(canvas.dc(), 0), GetSysColor(COLOR_MENUTEXT));  // colours restored

    // The measure: text width + 32 by 24.
    Owner owner;
    CQZ_Menu::MENU_ITEM_DRAW measured(u"Measure me");
    MEASUREITEMSTRUCT measure;
    measured.Measure(owner.window, measure);
    HDC dc = GetDC(owner.window);
    SelectObject(dc, GetStockObject(DEFAULT_GUI_FONT));
    SIZE size;
    // The 10 is the number of characters in the text. The same font has to be selected here as the
    // measuring uses, or the widths would differ.
    GetTextExtentPoint32W(dc, u"Measure me", 10, &size);
    ReleaseDC(owner.window, dc);
    EXPECT_EQ(measure.itemWidth, static_cast<UINT>(size.cx + 32));
    EXPECT_EQ(measure.itemHeight, 24u);
}

}  // namespace
