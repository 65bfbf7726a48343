#include "ui/controls/control_text.h"

#include <cstdarg>

#include "platform/text/wide_format.h"
#include "platform/winsys/winsys.h"

using namespace platform;

std::u16string ReadWindowText(HWND window, int limit) {
    std::u16string text(static_cast<std::size_t>(limit) + 1, u'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), limit + 1)));
    return text;
}

std::u16string ReadWholeWindowText(HWND window) {
    return ReadWindowText(window, GetWindowTextLengthW(window));
}

int GetControlText(HWND window, CQZ_String& holder) {
    const std::u16string text = ReadWindowText(window, 512);
    holder.Assign(std::u16string_view(text));
    return static_cast<int>(text.size());
}

void GetControlTextString(HWND window, std::u16string& text) {
    text = ReadWholeWindowText(window);
}

bool GetControlTextFull(HWND window, CQZ_String& holder) {
    const std::u16string text = ReadWholeWindowText(window);
    holder.Assign(std::u16string_view(text));
    return !text.empty();
}

void ClearControlText(HWND window) {
    SetWindowTextW(window, u"");
    UpdateWindow(window);
}

bool SetFormattedText(HWND window, bool redraw, const char16_t* format, ...) {
    if (window == nullptr || format == nullptr) return false;
    va_list args;
    va_start(args, format);
    const std::u16string text = VFormatWide(format, args);
    va_end(args);
    if (!SetWindowTextW(window, text.c_str())) return false;
    if (redraw) UpdateWindow(window);
    return true;
}
