#pragma once
// The display services answered by the window layer on a real desktop:
// work areas of the monitors GTK reports, enabling windows, and web
// addresses handed to the desktop's handler through GIO (never a shell).
#include <string_view>

#include "platform/window/display_services.h"

namespace platform::gtk {

// Only http, https and mailto addresses may leave the program, and only
// without control characters or spaces that a handler could misread.
bool IsOpenableAddress(std::string_view utf8Address);

class GtkDisplayServices : public DisplayServices {
public:
    SCREEN_RECT MonitorWorkArea(WindowHandle window) override;
    void EnableWindow(WindowHandle window, bool enable) override;
    // True when the desktop took the address.
    bool OpenAddress(const std::string& utf8Address) override;
};

}  // namespace platform::gtk
