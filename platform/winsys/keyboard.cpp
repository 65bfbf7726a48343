// Key state of each thread and the translation of key presses into
// characters (a US keyboard layout; the display back end delivers characters
// of other layouts directly).
#include <algorithm>

#include "platform/winsys/input.h"
#include "platform/winsys/internal/input_state.h"
#include "platform/winsys/internal/thread_queue.h"
#include "platform/winsys/message_queue.h"

namespace platform {

using namespace winsys;

namespace {

// Sets or clears the down bit (0x80) and flips the toggle bit (0x01) on a press. The mask keeps
// the index inside the 256-entry table.
void SetKey(BYTE* keys, UINT virtualKey, bool down) {
    BYTE& key = keys[virtualKey & 0xFF];
    // Runs before the down bit is written, because it needs the old one: only a change from up to
    // down flips the toggle, so auto-repeat leaves it alone. From 0x00, a press gives 0x81, a
    // repeat 0x81, the release 0x01, the next press 0x80.
    if (down && !(key & 0x80)) key ^= 0x01;
    key = down ? (key | 0x80) : (key & ~0x80);
}

// The generic key of a left or right modifier.
UINT GenericKey(UINT virtualKey) {
    switch (virtualKey) {
    case VK_LSHIFT:
    case VK_RSHIFT: return VK_SHIFT;
    case VK_LCONTROL:
    case VK_RCONTROL: return VK_CONTROL;
    case VK_LMENU:
    case VK_RMENU: return VK_MENU;
    default: return virtualKey;
    }
}

// Last resort of CharacterFor; 0 means the key has no character here.
char16_t ShiftedPunctuation(UINT virtualKey, bool shift) {
    struct Pair {
        UINT key;
        char16_t plain, shifted;
    };
    static constexpr Pair pairs[] = {
        {VK_OEM_1, u';', u':'},     {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'},
        {VK_OEM_MINUS, u'-', u'_'}, {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},
        {VK_OEM_3, u'`', u'~'},     {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},
        {VK_OEM_6, u']', u'}'},     {VK_OEM_7, u'\'', u'"'},
    };
    for (const Pair& pair : pairs) {
        if (pair.key == virtualKey) return shift ? pair.shifted : pair.plain;
    }
    return 0;
}

// Looks only at the generic modifier entries, so it relies on UpdateKeyStateLocked copying left
// and right modifiers into them. Caps Lock is read from its toggle bit, the others from their down
// bits. 0 means no character.
char16_t CharacterFor(UINT virtualKey, const BYTE* keys) {
    const bool shift = keys[VK_SHIFT] & 0x80;
    const bool control = keys[VK_CONTROL] & 0x80;
    const bool alt = keys[VK_MENU] & 0x80;
    const bool caps = keys[VK_CAPITAL] & 0x01;
    // Control alone yields control codes: Control+C gives 3, and keys not listed, digits included,
    // give 0. With Alt also down this block is skipped and the key translates as if neither were
    // held.
    if (control && !alt) {
        if (virtualKey >= 'A' && virtualKey <= 'Z')
            return static_cast<char16_t>(virtualKey - 'A' + 1);
        switch (virtualKey) {
        case VK_OEM_4: return 27;
        case VK_OEM_5: return 28;
        case VK_OEM_6: return 29;
        case VK_BACK: return 127;
        case VK_RETURN: return 10;
        case VK_SPACE: return u' ';
        default: return 0;
        }
    }
    if (virtualKey >= 'A' && virtualKey <= 'Z') {
        // Shift and Caps Lock cancel out: with both on, the A key gives 'a'. Caps Lock affects
        // letters only.
        return static_cast<char16_t>((shift != caps ? u'A' : u'a') + (virtualKey - 'A'));
    }
    if (virtualKey >= '0' && virtualKey <= '9') {
        // Indexed by digit, so ')' comes first for 0; Shift+2 picks '@'.
        static constexpr char16_t shifted[] = u")!@#$%^&*(";
        return shift ? shifted[virtualKey - '0'] : static_cast<char16_t>(virtualKey);
    }
    if (virtualKey >= VK_NUMPAD0 && virtualKey <= VK_NUMPAD9) {
        return static_cast<char16_t>(u'0' + (virtualKey - VK_NUMPAD0));
    }
    switch (virtualKey) {
    case VK_SPACE: return u' ';
    case VK_RETURN: return u'\r';
    case VK_BACK: return 8;
    case VK_TAB: return 9;
    case VK_ESCAPE: return 27;
    case VK_MULTIPLY: return u'*';
    case VK_ADD: return u'+';
    case VK_SUBTRACT: return u'-';
    case VK_DECIMAL: return u'.';
    case VK_DIVIDE: return u'/';
    default: return ShiftedPunctuation(virtualKey, shift);
    }
}

}  // namespace

namespace winsys {

// `keys` must point to a 256-entry table. Messages other than keys and these buttons leave it
// unchanged.
void UpdateKeyStateLocked(BYTE* keys, const MSG& message) {
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP: {
        const bool down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
        const UINT key = static_cast<UINT>(message.wParam) & 0xFF;
        SetKey(keys, key, down);
        // A left or right modifier is recorded twice, under its own code and the generic one;
        // CharacterFor would miss the modifier otherwise.
        if (GenericKey(key) != key) SetKey(keys, GenericKey(key), down);
        break;
    }
    case WM_LBUTTONDOWN:
    // The second press of a double click arrives as this message in place of a button-down, so it
    // has to count as a press too.
    case WM_LBUTTONDBLCLK: SetKey(keys, VK_LBUTTON, true); break;
    case WM_LBUTTONUP: SetKey(keys, VK_LBUTTON, false); break;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK: SetKey(keys, VK_RBUTTON, true); break;
    case WM_RBUTTONUP: SetKey(keys, VK_RBUTTON, false); break;
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK: SetKey(keys, VK_MBUTTON, true); break;
    case WM_MBUTTONUP: SetKey(keys, VK_MBUTTON, false); break;
    default: break;
    }
}

}  // namespace winsys

SHORT GetKeyState(int virtualKey) {
    WindowGuard guard(WindowLock());
    const BYTE key = CurrentQueueLocked().keys[virtualKey & 0xFF];
    // The down bit moves to the sign bit, so a held key reads as negative: 0x81 becomes 0x8001.
    return static_cast<SHORT>(((key & 0x80) ? 0x8000 : 0) | (key & 0x01));
}

// The caller's buffer must hold 256 bytes; it receives a snapshot taken under the lock.
BOOL GetKeyboardState(BYTE* keys) {
    if (keys == nullptr) return false;
    WindowGuard guard(WindowLock());
    std::copy_n(CurrentQueueLocked().keys, 256, keys);
    return true;
}

// Uses the calling thread's key table as it stands now, so call it before taking further input,
// which could change the modifiers. The character goes to that same thread's queue, and true means
// one was queued.
BOOL TranslateMessage(const MSG* message) {
    if (message == nullptr ||
        (message->message != WM_KEYDOWN && message->message != WM_SYSKEYDOWN)) {
        return false;
    }
    WindowGuard guard(WindowLock());
    ThreadQueue& queue = CurrentQueueLocked();
    const char16_t character = CharacterFor(static_cast<UINT>(message->wParam) & 0xFF, queue.keys);
    if (character == 0) return false;
    const UINT charMessage = message->message == WM_SYSKEYDOWN ? WM_SYSCHAR : WM_CHAR;
    // Ahead of the posted messages, as the character belongs to this key.
    queue.posted.push_front(
        MSG{message->hwnd, charMessage, character, message->lParam, message->time, message->pt});
    return true;
}

}  // namespace platform
