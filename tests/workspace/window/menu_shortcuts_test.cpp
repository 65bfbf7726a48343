// Every shortcut the main window's menus show works: the accelerator table
// holds the shown key chord, and it runs the item's own command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/resources/menu_resources.h"
#include "platform/text/utf.h"
#include "platform/winsys/accelerators.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/resource_access.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// CollectShortcuts fills this by position, so the order of the fields must match its braces.
struct SHOWN_SHORTCUT {
    std::string item;      // the item's text before the shortcut
    std::string shortcut;  // as the menu shows it: "Ctrl+Shift+W"
    UINT command;
};

// Walks the menu depth first and appends to out without clearing it. An entry that opens a submenu
// adds only what lies inside it, never a row of its own.
void CollectShortcuts(HMENU menu, std::vector<SHOWN_SHORTCUT>& out) {
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        if (HMENU sub = GetSubMenu(menu, i)) {
            CollectShortcuts(sub, out);
            continue;
        }
        // Zeroed for each item, so an entry without text reads as an empty string, has no tab and
        // is skipped.
        char16_t text[256] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 256, MF_BYPOSITION);
        const std::string shown = Utf16ToUtf8(text);
        const std::size_t tab = shown.find('\t');
        if (tab == std::string::npos) continue;
        out.push_back({shown.substr(0, tab), shown.substr(tab + 1), GetMenuItemID(menu, i)});
    }
}

// The chord of a shown shortcut as an accelerator entry's flags and key;
// false for a word the menus do not use.
bool ChordOf(const std::string& shortcut, std::uint8_t& flags, std::uint16_t& key) {
    // Set before any modifier, because the caller compares whole flag sets and an entry for a
    // plain character must not match.
    flags = FVIRTKEY;
    std::string rest = shortcut;
    // Each word is cut out wherever it stands: "Ctrl+Shift+W" leaves "W" with FCONTROL and FSHIFT
    // added.
    for (const auto& [word, flag] : {std::pair<const char*, std::uint8_t>{"Ctrl+", FCONTROL},
                                     {"Alt+", FALT},
                                     {"Shift+", FSHIFT}}) {
        const std::size_t at = rest.find(word);
        if (at == std::string::npos) continue;
        rest.erase(at, std::string(word).size());
        flags |= flag;
    }
    // The plus and minus keys are shown as signs but looked up by name: "Ctrl++" loses "Ctrl+",
    // and the "+" left over becomes "Plus".
    const std::string name = rest == "+" ? "Plus" : rest == "-" ? "Minus" : rest;
    key = VirtualKeyFromName(name);
    return key != 0;
}

TEST(MenuShortcuts, EveryShortcutAMenuShowsRunsItsItem) {
    HMENU menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(res::IDR_WORKSPACE_MENU));
    ASSERT_NE(menu, nullptr);
    HACCEL table = LoadAcceleratorsW(nullptr, MAKEINTRESOURCEW(res::IDR_WORKSPACE_ACCELERATORS));
    ASSERT_NE(table, nullptr);
    // The call with a null buffer only returns the number of entries, which sizes the vector for
    // the real copy.
    std::vector<ACCEL> entries(static_cast<std::size_t>(CopyAcceleratorTableW(table, nullptr, 0)));
    CopyAcceleratorTableW(table, entries.data(), static_cast<int>(entries.size()));
    std::vector<SHOWN_SHORTCUT> shown;
    CollectShortcuts(menu, shown);
    // Without a lower bound, a menu that yielded no shortcuts would pass the loop below unchecked.
    ASSERT_GT(shown.size(), 30u);
    for (const SHOWN_SHORTCUT& s : shown) {
        SCOPED_TRACE(s.item + " " + s.shortcut);
        std::uint8_t flags = 0;
        std::uint16_t key = 0;
        ASSERT_TRUE(ChordOf(s.shortcut, flags, key));
        bool found = false;
        for (const ACCEL& entry : entries) {
            // Bits outside the chord, such as FNOINVERT, are dropped so they cannot spoil the
            // comparison.
            const std::uint8_t mask = FVIRTKEY | FCONTROL | FALT | FSHIFT;
            if ((entry.fVirt & mask) == flags && entry.key == key) {
                found = true;
                // The search goes on after a match, so a second entry with the same chord but
                // another command fails too.
                EXPECT_EQ(entry.cmd, s.command) << "the chord runs another command";
            }
        }
        EXPECT_TRUE(found) << "no accelerator holds the chord";
    }
    DestroyAcceleratorTable(table);
    DestroyMenu(menu);
}

}  // namespace
