#pragma once
// Web and mail addresses handed to the desktop's handler by the GTK display.
#include <string>
#include <string_view>

namespace platform::gtk {

// Only http, https and mailto addresses may leave the program, and only
// without control characters or spaces that a handler could misread.
bool IsOpenableAddress(std::string_view utf8Address);

// Hands an openable address to the desktop's handler through GIO (never a
// shell); false when the address is refused or nothing took it.
bool LaunchAddress(const std::string& utf8Address);

}  // namespace platform::gtk
