// Helpers that reach a dialog's items by id.
#include <charconv>
#include <string>

#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"

namespace platform {

// A missing item leaves an empty string, so the caller does not read old buffer contents.
UINT GetDlgItemTextW(HWND dialog, int id, char16_t* buffer, int bufferCount) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) {
        if (buffer != nullptr && bufferCount > 0) buffer[0] = 0;
        return 0;
    }
    return static_cast<UINT>(GetWindowTextW(item, buffer, bufferCount));
}

BOOL SetDlgItemTextW(HWND dialog, int id, const char16_t* text) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr && SetWindowTextW(item, text);
}

UINT GetDlgItemInt(HWND dialog, int id, BOOL* translated, BOOL isSigned) {
    // Cleared first, so each early return below reports failure; the returned 0 alone could also
    // be a real value.
    if (translated != nullptr) *translated = false;
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return 0;
    const int length = GetWindowTextLengthW(item);
    // One extra place holds the terminating null that GetWindowTextW writes.
    std::u16string wide(static_cast<std::size_t>(length) + 1, u'\0');
    GetWindowTextW(item, wide.data(), length + 1);
    std::string text;
    for (int i = 0; i < length; ++i) {
        const char16_t c = wide[static_cast<std::size_t>(i)];
        // The parser works on plain chars, so one character beyond ASCII rejects the whole text.
        if (c > 0x7F) return 0;
        text.push_back(static_cast<char>(c));
    }
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    if (first == std::string::npos) return 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    // from_chars accepts a leading minus but no plus.
    if (*begin == '+') ++begin;
    long long value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    // Parsing must reach the end: "12a" stops at the "a" and fails, as does a lone "+".
    if (error != std::errc() || stop != end) return 0;
    // The wider type lets both ranges be tested before narrowing: -1 passes as signed and returns
    // 0xFFFFFFFF, but fails as unsigned.
    const bool fits = isSigned ? value >= INT32_MIN && value <= INT32_MAX
                               : value >= 0 && value <= static_cast<long long>(UINT32_MAX);
    if (!fits) return 0;
    if (translated != nullptr) *translated = true;
    return static_cast<UINT>(value);
}

BOOL SetDlgItemInt(HWND dialog, int id, UINT value, BOOL isSigned) {
    // The same bits print differently: 0xFFFFFFFF becomes "-1" when signed and "4294967295"
    // otherwise.
    const std::string digits =
        isSigned ? std::to_string(static_cast<int>(value)) : std::to_string(value);
    const std::u16string text(digits.begin(), digits.end());
    return SetDlgItemTextW(dialog, id, text.c_str());
}

// True means only that the item exists; the button's answer to the message is not looked at.
BOOL CheckDlgButton(HWND dialog, int id, UINT check) {
    HWND item = GetDlgItem(dialog, id);
    if (item == nullptr) return false;
    SendMessageW(item, BM_SETCHECK, check, 0);
    return true;
}

// A missing item gives 0, the same as BST_UNCHECKED.
UINT IsDlgButtonChecked(HWND dialog, int id) {
    return static_cast<UINT>(SendDlgItemMessageW(dialog, id, BM_GETCHECK, 0, 0));
}

// Both ends are included and gaps in the ids are skipped. A `checkId` outside the range clears
// every button found, and the result is still true if at least one exists.
BOOL CheckRadioButton(HWND dialog, int firstId, int lastId, int checkId) {
    bool found = false;
    for (int id = firstId; id <= lastId; ++id) {
        HWND item = GetDlgItem(dialog, id);
        if (item == nullptr) continue;
        found = true;
        SendMessageW(item, BM_SETCHECK, id == checkId ? BST_CHECKED : BST_UNCHECKED, 0);
    }
    return found;
}

// A 0 may be the item's own answer or mean that there is no such item.
LRESULT SendDlgItemMessageW(HWND dialog, int id, UINT message, WPARAM wParam, LPARAM lParam) {
    HWND item = GetDlgItem(dialog, id);
    return item != nullptr ? SendMessageW(item, message, wParam, lParam) : 0;
}

}  // namespace platform
