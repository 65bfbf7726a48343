/*
 * Turns a GDK keyval into a virtual key by trying the cases in a fixed order: the named keys, the
 * function keys, the keypad digits and last the Unicode character. A character that the US tables
 * give under the same shift state becomes its key; one they don't give becomes VK_PACKET carrying
 * the character. The tables are constant and nothing is kept between calls.
 */
#include "platform/winsys/gtk/gtk_keys.h"

#include <array>

#include "platform/winsys/virtual_keys.h"

namespace platform::gtk {

namespace {

struct NamedKey {
    guint keyval;
    UINT virtualKey;
};

// Keys that type no character (or whose character the layer makes itself).
constexpr std::array kNamedKeys{
    NamedKey{GDK_KEY_BackSpace, VK_BACK},
    NamedKey{GDK_KEY_Tab, VK_TAB},
    NamedKey{GDK_KEY_ISO_Left_Tab, VK_TAB},
    NamedKey{GDK_KEY_Return, VK_RETURN},
    NamedKey{GDK_KEY_KP_Enter, VK_RETURN},
    NamedKey{GDK_KEY_Escape, VK_ESCAPE},
    NamedKey{GDK_KEY_space, VK_SPACE},
    NamedKey{GDK_KEY_Page_Up, VK_PRIOR},
    NamedKey{GDK_KEY_Page_Down, VK_NEXT},
    NamedKey{GDK_KEY_End, VK_END},
    NamedKey{GDK_KEY_Home, VK_HOME},
    NamedKey{GDK_KEY_Left, VK_LEFT},
    NamedKey{GDK_KEY_Up, VK_UP},
    NamedKey{GDK_KEY_Right, VK_RIGHT},
    NamedKey{GDK_KEY_Down, VK_DOWN},
    NamedKey{GDK_KEY_Insert, VK_INSERT},
    NamedKey{GDK_KEY_Delete, VK_DELETE},
    NamedKey{GDK_KEY_KP_Delete, VK_DELETE},
    NamedKey{GDK_KEY_Help, VK_HELP},
    NamedKey{GDK_KEY_Pause, VK_PAUSE},
    NamedKey{GDK_KEY_Print, VK_SNAPSHOT},
    NamedKey{GDK_KEY_Caps_Lock, VK_CAPITAL},
    NamedKey{GDK_KEY_Num_Lock, VK_NUMLOCK},
    NamedKey{GDK_KEY_Scroll_Lock, VK_SCROLL},
    NamedKey{GDK_KEY_Shift_L, VK_SHIFT},
    NamedKey{GDK_KEY_Shift_R, VK_SHIFT},
    NamedKey{GDK_KEY_Control_L, VK_CONTROL},
    NamedKey{GDK_KEY_Control_R, VK_CONTROL},
    NamedKey{GDK_KEY_Alt_L, VK_MENU},
    NamedKey{GDK_KEY_Alt_R, VK_MENU},
    NamedKey{GDK_KEY_Meta_L, VK_MENU},
    NamedKey{GDK_KEY_Super_L, VK_LWIN},
    NamedKey{GDK_KEY_Super_R, VK_RWIN},
    NamedKey{GDK_KEY_Menu, VK_APPS},
    NamedKey{GDK_KEY_KP_Multiply, VK_MULTIPLY},
    NamedKey{GDK_KEY_KP_Add, VK_ADD},
    NamedKey{GDK_KEY_KP_Subtract, VK_SUBTRACT},
    NamedKey{GDK_KEY_KP_Decimal, VK_DECIMAL},
    NamedKey{GDK_KEY_KP_Divide, VK_DIVIDE},
};

struct Punctuation {
    char plain;
    char shifted;
    UINT virtualKey;
};

// The US layout the layer's key translation assumes.
constexpr std::array kPunctuation{
    Punctuation{';', ':', VK_OEM_1},      Punctuation{'=', '+', VK_OEM_PLUS},
    Punctuation{',', '<', VK_OEM_COMMA},  Punctuation{'-', '_', VK_OEM_MINUS},
    Punctuation{'.', '>', VK_OEM_PERIOD}, Punctuation{'/', '?', VK_OEM_2},
    Punctuation{'`', '~', VK_OEM_3},      Punctuation{'[', '{', VK_OEM_4},
    Punctuation{'\\', '|', VK_OEM_5},     Punctuation{']', '}', VK_OEM_6},
    Punctuation{'\'', '"', VK_OEM_7},
};

// Indexed by digit: the character at place n is what Shift with n types, so ')' belongs to 0 and
// '!' to 1.
constexpr char kShiftedDigits[] = ")!@#$%^&*(";

// The key of the US layout that types `c` with this shift state; 0 when the
// layer would type something else.
UINT UsKeyFor(char32_t c, bool shift) {
    // Letters ignore the shift state, since Caps Lock gives capitals without Shift: 'q' and 'Q'
    // both yield 'Q'.
    if (c >= 'a' && c <= 'z') return 'A' + (c - 'a');
    if (c >= 'A' && c <= 'Z') return 'A' + (c - 'A');
    // A digit that arrives with Shift held comes from another layout; the US key would type a
    // symbol, so '1' with Shift yields 0.
    if (c >= '0' && c <= '9') return shift ? 0 : c;
    for (int digit = 0; digit < 10; ++digit) {
        // The cast keeps only the low byte, so the range test is needed: U+0121 would otherwise
        // pass for '!' (0x21).
        if (kShiftedDigits[digit] == static_cast<char>(c) && c < 0x80)
            return shift ? '0' + digit : 0;
    }
    for (const Punctuation& p : kPunctuation) {
        // The shift state has to agree as well: ';' without Shift gives VK_OEM_1, but with Shift
        // that key would type ':', so the answer is 0.
        if (c == static_cast<char32_t>(p.plain)) return shift ? 0 : p.virtualKey;
        if (c == static_cast<char32_t>(p.shifted)) return shift ? p.virtualKey : 0;
    }
    return 0;
}

}  // namespace

KEY_TRANSLATION TranslateGdkKey(guint keyval, bool shift) {
    // Comes before the character lookup because some of these keys also have a character: the
    // keypad's multiply key would otherwise be handled as '*'.
    for (const NamedKey& key : kNamedKeys) {
        if (key.keyval == keyval) return {key.virtualKey, 0};
    }
    // Both ranges are contiguous, so the offset carries over: F5 lies 4 past F1 and gives VK_F1 +
    // 4.
    if (keyval >= GDK_KEY_F1 && keyval <= GDK_KEY_F12) return {VK_F1 + (keyval - GDK_KEY_F1), 0};
    if (keyval >= GDK_KEY_KP_0 && keyval <= GDK_KEY_KP_9)
        return {VK_NUMPAD0 + (keyval - GDK_KEY_KP_0), 0};
    const char32_t c = gdk_keyval_to_unicode(keyval);
    if (c == 0) return {};
    if (const UINT key = UsKeyFor(c, shift)) return {key, 0};
    if (c > 0xFFFF) return {};  // outside the basic plane: no single unit to type
    // For example U+00E9, found in no US table, is passed on as VK_PACKET with 0x00E9.
    return {VK_PACKET, static_cast<char16_t>(c)};
}

}  // namespace platform::gtk
