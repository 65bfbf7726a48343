/*
 * Answers the display services by passing them to the window layer's monitor and window functions,
 * and hands addresses to GIO. An address reaches the desktop only after a check of its scheme and
 * of each byte.
 */
#include "platform/winsys/gtk/gtk_display_services.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/winsys/monitors.h"
#include "platform/winsys/window_position.h"

namespace platform::gtk {

namespace {

bool StartsWithScheme(std::string_view address, std::string_view scheme) {
    if (address.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(address[i])) != scheme[i]) return false;
    }
    return true;
}

}  // namespace

bool IsOpenableAddress(std::string_view address) {
    static constexpr std::array<std::string_view, 3> kSchemes{"http://", "https://", "mailto:"};
    const bool allowed = std::any_of(kSchemes.begin(), kSchemes.end(), [&](std::string_view s) {
        return StartsWithScheme(address, s);
    });
    if (!allowed) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Bytes from 0x80 up pass, so UTF-8 letters are accepted.
        return u <= 0x20 || u == 0x7F;
    });
}

SCREEN_RECT GtkDisplayServices::MonitorWorkArea(WindowHandle window) {
    MONITORINFO info{};
    info.cbSize = sizeof(info);
    const HMONITOR monitor = MonitorFromWindow(static_cast<HWND>(window), MONITOR_DEFAULTTOPRIMARY);
    // An empty rectangle tells the caller that no monitor information was found.
    if (!GetMonitorInfoW(monitor, &info)) return SCREEN_RECT{};
    return SCREEN_RECT{info.rcWork.left, info.rcWork.top, info.rcWork.right, info.rcWork.bottom};
}

void GtkDisplayServices::EnableWindow(WindowHandle window, bool enable) {
    // Unqualified, the name would find this member instead of the layer's function.
    platform::EnableWindow(static_cast<HWND>(window), enable);
}

bool GtkDisplayServices::OpenAddress(const std::string& utf8Address) {
    if (!IsOpenableAddress(utf8Address)) return false;
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(utf8Address.c_str(), nullptr, &error);
    if (error != nullptr) g_error_free(error);
    return launched;
}

}  // namespace platform::gtk
