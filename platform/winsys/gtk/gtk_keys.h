#pragma once
// Keys as GTK reports them, turned into the layer's virtual keys. A printable
// key whose character the layer's own (US) key translation would not give
// back becomes VK_PACKET with the character, so any keyboard layout types
// what its keys say.
#include <gdk/gdk.h>

#include "platform/winsys/gdi/win_types.h"

namespace platform::gtk {

constexpr UINT VK_PACKET = 0xE7;

struct KEY_TRANSLATION {
    UINT virtualKey = 0;     // 0: no key the layer knows
    char16_t character = 0;  // with VK_PACKET: the character typed
};

// `keyval` as resolved by the keyboard layout; `shift` whether Shift is held.
KEY_TRANSLATION TranslateGdkKey(guint keyval, bool shift);

}  // namespace platform::gtk
