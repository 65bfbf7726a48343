#pragma once
// Text access shared by the text controls (edit boxes, static texts).
#include <cstdint>
#include <string>

#include "foundation/text/wide_string.h"
#include "platform/winsys/gdi/win_types.h"

// At most `limit` characters of the window text.
std::u16string ReadWindowText(platform::HWND window, int limit);
// The whole window text.
std::u16string ReadWholeWindowText(platform::HWND window);

// Into the holder, at most 512 characters; answers the length.
int GetControlText(platform::HWND window, CQZ_String& holder);
// The whole text into a wide string.
void GetControlTextString(platform::HWND window, std::u16string& text);
// The whole text into the holder; false when it is empty.
bool GetControlTextFull(platform::HWND window, CQZ_String& holder);
// Empty text, then the window is updated.
void ClearControlText(platform::HWND window);
// Formats into a text of any length; false without a window or when the
// text cannot be set; with redraw the window is updated.
bool SetFormattedText(platform::HWND window, bool redraw, const char16_t* format, ...);
