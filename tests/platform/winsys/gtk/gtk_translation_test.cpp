// Key, drop and address translation of the GTK display (no display needed).
#include <gtest/gtest.h>

#include <initializer_list>
#include <utility>
#include <vector>

#include "platform/winsys/gtk/gtk_addresses.h"
#include "platform/winsys/gtk/gtk_keymap_history.h"
#include "platform/winsys/gtk/gtk_keys.h"
#include "platform/winsys/gtk/gtk_modifiers.h"
#include "platform/winsys/gtk/gtk_uri_list.h"
#include "platform/winsys/virtual_keys.h"
#include "support/user_locale.h"

namespace {

using namespace platform;
using namespace platform::gtk;

// A key pressed while a typing tool had its code bound to a symbol for the
// moment types that symbol, whenever the program gets to the press; a tool
// typing fast binds and undoes within one millisecond, and each binding goes
// to one press, in order.
TEST(GtkKeymapHistory, PressTakesTheSymbolItsKeyHadAtItsTime) {
    KEYMAP_HISTORY history;
    history.Record(1000, 8, GDK_KEY_udiaeresis, GDK_KEY_Udiaeresis);
    history.Record(1006, 8, 0, 0);  // undone
    history.Record(1010, 8, GDK_KEY_ssharp, 0);
    history.Record(1010, 8, 0, 0);
    history.Record(1010, 8, GDK_KEY_eacute, GDK_KEY_Eacute);
    history.Record(1012, 8, 0, 0);
    history.Record(0xFFFFFFF0u, 9, GDK_KEY_aring, GDK_KEY_Aring);  // before the clock wraps
    struct Press {
        const char* name;
        std::uint16_t keycode;
        std::uint32_t time;
        bool shift;
        guint expected;
    };
    const Press presses[] = {
        {"before any binding", 8, 999, false, 0},
        {"while bound, with Shift", 8, 1003, true, GDK_KEY_Udiaeresis},
        {"the binding served its press", 8, 1004, false, 0},
        {"after the binding was undone", 8, 1007, false, 0},
        {"the first of one millisecond", 8, 1010, true, GDK_KEY_ssharp},
        {"the second of one millisecond", 8, 1010, false, GDK_KEY_eacute},
        {"all served", 8, 1010, false, 0},
        {"a code never bound", 10, 1010, false, 0},
        {"the clock wrapped since the binding", 9, 5, true, GDK_KEY_Aring},
    };
    for (const Press& press : presses) {
        SCOPED_TRACE(press.name);
        EXPECT_EQ(history.TakeSymbolAt(press.keycode, press.time, press.shift), press.expected);
    }
}

// The layer learns of modifiers released or pressed while another window
// had the keyboard from the next event's state; the event's own modifier
// key is left to that event.
TEST(GtkModifiers, EventStateBringsMissedModifierChanges) {
    using Changes = std::vector<std::pair<UINT, bool>>;
    struct Case {
        const char* name;
        std::vector<std::pair<UINT, bool>> delivered;  // what the layer was told before
        guint state;
        UINT eventKey;
        Changes expected;
    };
    const Case cases[] = {
        {"Ctrl and Shift released in another window", {{VK_CONTROL, true}, {VK_SHIFT, true}}, 0,
         'Q', {{VK_SHIFT, false}, {VK_CONTROL, false}}},
        {"still held", {{VK_CONTROL, true}}, GDK_CONTROL_MASK, 'Q', {}},
        {"Alt pressed in another window", {}, GDK_MOD1_MASK, VK_LBUTTON, {{VK_MENU, true}}},
        {"the event's own modifier is its own business", {{VK_SHIFT, true}}, 0, VK_SHIFT, {}},
        {"a release of Ctrl reports Ctrl held before it", {}, GDK_CONTROL_MASK, VK_CONTROL, {}},
        {"released and told", {{VK_CONTROL, true}, {VK_CONTROL, false}}, 0, 'A', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ModifierTracker tracker;
        for (const auto& key : c.delivered) tracker.Delivered(key.first, key.second);
        EXPECT_EQ(tracker.Reconcile(c.state, c.eventKey), c.expected);
        // Once reconciled, the same state asks for nothing more.
        EXPECT_EQ(tracker.Reconcile(c.state, c.eventKey), Changes{});
    }
}

TEST(GtkKeys, TranslatesKeysOfAnyLayout) {
    struct Case {
        guint keyval;
        bool shift;
        UINT key;
        char16_t character;
    };
    const Case cases[] = {
        {GDK_KEY_a, false, 'A', 0},
        {GDK_KEY_A, true, 'A', 0},
        {GDK_KEY_7, false, '7', 0},
        {GDK_KEY_exclam, true, '1', 0},
        {GDK_KEY_question, true, VK_OEM_2, 0},
        {GDK_KEY_F5, false, VK_F5, 0},
        {GDK_KEY_KP_3, false, VK_NUMPAD0 + 3, 0},
        {GDK_KEY_Return, false, VK_RETURN, 0},
        {GDK_KEY_Control_L, false, VK_CONTROL, 0},
        {GDK_KEY_Left, false, VK_LEFT, 0},
        // Shift+7 types "/" on some layouts: the US key would type "?" then.
        {GDK_KEY_slash, true, VK_PACKET, u'/'},
        {GDK_KEY_udiaeresis, false, VK_PACKET, u'\u00FC'},
        {GDK_KEY_EuroSign, true, VK_PACKET, u'\u20AC'},
        {GDK_KEY_VoidSymbol, false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyval);
        const KEY_TRANSLATION t = TranslateGdkKey(c.keyval, c.shift);
        EXPECT_EQ(t.virtualKey, c.key);
        EXPECT_EQ(t.character, c.character);
    }
}

TEST(GtkUriList, KeepsLocalFilesOnly) {
    const auto paths = LocalPathsFromUriList(
        "# dropped\r\nfile:///tmp/a%20b.svg\r\nhttp://example.com/x.svg\r\n"
        "file://otherhost/c.svg\r\nfile://localhost/tmp/d.png\r\nnot a uri\r\n"
        "file:///tmp/%C3%A9t%C3%A9.pdf");
    const std::vector<std::u16string> expected{u"/tmp/a b.svg", u"/tmp/d.png",
                                               u"/tmp/\u00E9t\u00E9.pdf"};
    EXPECT_EQ(paths, expected);
    EXPECT_TRUE(LocalPathsFromUriList("").empty());
}

struct AddressCase {
    const char* address;
    bool allowed;
};

void ExpectOpenable(std::initializer_list<AddressCase> cases) {
    for (const AddressCase& c : cases) {
        SCOPED_TRACE(c.address);
        EXPECT_EQ(IsOpenableAddress(c.address), c.allowed);
        // Refused addresses never reach the desktop.
        if (!c.allowed) {
            EXPECT_FALSE(LaunchAddress(c.address));
        }
    }
}

TEST(GtkAddresses, OpensOnlyWebAndMailAddresses) {
    ExpectOpenable({
        {"https://example.com/help?a=1", true},
        {"HTTP://example.com", true},
        {"mailto:someone@example.com", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--help", false},
        {"--help https://example.com", false},
        {"", false},
    });
}

// Schemes compare in ASCII whatever the user's locale: a Turkish one folds
// 'I' to U+0131, and a dotted capital I is no 'i'.
TEST(GtkAddresses, SchemesIgnoreTheUsersLocale) {
    const testing_support::UserLocale turkish(testing_support::kDottedCapitalILocaleName);
    ExpectOpenable({
        {"MAILTO:someone@example.com", true},
        {"Mailto:someone@example.com", true},
        {"HTTPS://EXAMPLE.COM", true},
        {"MA\u0130LTO:someone@example.com", false},
        {"ma\u0131lto:someone@example.com", false},
    });
}

}  // namespace
