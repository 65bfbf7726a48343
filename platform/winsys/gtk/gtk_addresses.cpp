/*
 * Tests an address for an allowed scheme and for unwanted characters before GIO gets it;
 * LaunchAddress runs the test itself, so its callers need not.
 */
#include "platform/winsys/gtk/gtk_addresses.h"

#include <gio/gio.h>

#include <algorithm>
#include <array>

#include "platform/text/utf.h"

namespace platform::gtk {

namespace {

bool StartsWithScheme(std::string_view address, std::string_view scheme) {
    // A bare scheme is refused: "mailto:" has 7 characters, so an address needs at least 8.
    if (address.size() <= scheme.size()) return false;
    // ASCII letters only: no other character may stand for one of a scheme.
    for (size_t i = 0; i < scheme.size(); ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        if (c >= 0x80 || WideToLower(c) != static_cast<unsigned char>(scheme[i])) return false;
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
        // Compared unsigned, because UTF-8 bytes from 0x80 up would be negative as signed chars
        // and count as control characters.
        return u <= 0x20 || u == 0x7F;
    });
}

bool LaunchAddress(const std::string& utf8Address) {
    if (!IsOpenableAddress(utf8Address)) return false;
    GError* error = nullptr;
    const bool launched = g_app_info_launch_default_for_uri(utf8Address.c_str(), nullptr, &error);
    // GIO allocates the error when a launch fails, and it is ours to free.
    if (error != nullptr) g_error_free(error);
    return launched;
}

}  // namespace platform::gtk
