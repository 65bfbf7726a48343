#pragma once
// Handing things to the desktop: web and mail addresses open in the
// desktop's own handler, never through a shell.
#include <string>

namespace platform {

// True when the desktop took the address; false without a display or when
// the display refuses it.
bool OpenAddressOnDesktop(const std::string& utf8Address);

}  // namespace platform
