/*
 * Finds the remote address behind an rfcomm device through a kernel ioctl, and device names and
 * services through BlueZ on the system bus. The address RfcommRemoteAddress returns is in the form
 * BluezDeviceName compares with, so the two can be chained to name a link. Both BlueZ functions
 * fetch the full object tree anew on each call and walk it for device entries. Failures come back
 * as empty results, without a reason.
 */
#include "platform/serial/bluetooth_link_names.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/rfcomm.h>
#include <gio/gio.h>
#include <strings.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>

namespace platform {

namespace {

// The service answers at once or not at all; a search must not hang on it.
constexpr int kBluezCallTimeoutMs = 2000;
// Names come from remote devices: anything longer is cut.
constexpr std::size_t kMaxDeviceNameLength = 248;

// "&s" lends a pointer into the variant, so the text is copied before the caller releases it. A
// missing property and one that is not a string both give an empty result.
std::string TextProperty(GVariant* properties, const char* name) {
    const gchar* text = nullptr;
    if (!g_variant_lookup(properties, name, "&s", &text) || !text) return {};
    return std::string(text, strnlen(text, kMaxDeviceNameLength));
}

}  // namespace

std::string RfcommRemoteAddress(int deviceId) {
    const int control = ::socket(AF_BLUETOOTH, SOCK_RAW | SOCK_CLOEXEC, BTPROTO_RFCOMM);
    if (control < 0) return {};
    rfcomm_dev_info info{};
    info.id = static_cast<std::int16_t>(deviceId);
    const bool known = ::ioctl(control, RFCOMMGETDEVINFO, &info) == 0;
    ::close(control);
    if (!known) return {};
    // Six pairs of digits and five colons make 17 characters, plus the terminating zero.
    char text[18];
    const std::uint8_t* b = info.dst.b;
    // The kernel stores the address lowest byte first, so it is printed from b[5] down: bytes CC
    // BB AA 22 11 00 become "00:11:22:AA:BB:CC".
    std::snprintf(text, sizeof text, "%02X:%02X:%02X:%02X:%02X:%02X", b[5], b[4], b[3], b[2], b[1],
                  b[0]);
    return text;
}

// The service's objects with their interfaces and properties; null when the
// service does not answer.
static GVariant* BluezManagedObjects() {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SYSTEM, nullptr, nullptr);
    if (!bus) return {};
    // The caller owns the reply and must unref it. The flag keeps the bus from starting the
    // service just for this question, and a reply of another type counts as a failure.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.bluez", "/", "org.freedesktop.DBus.ObjectManager", "GetManagedObjects", nullptr,
        G_VARIANT_TYPE("(a{oa{sa{sv}}})"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kBluezCallTimeoutMs,
        nullptr, nullptr);
    g_object_unref(bus);
    return reply;
}

std::string BluezDeviceName(const std::string& address) {
    // A device without an "Address" property reads as empty and would otherwise match an empty
    // address.
    if (address.empty()) return {};
    GVariant* reply = BluezManagedObjects();
    if (!reply) return {};
    std::string name;
    GVariant* objects = g_variant_get_child_value(reply, 0);
    GVariantIter objectIter;
    g_variant_iter_init(&objectIter, objects);
    GVariant* interfaces = nullptr;
    // The name is tested before the iterator moves: each step hands over a new reference in
    // `interfaces`, and one fetched after the match would never be released.
    while (name.empty() &&
           g_variant_iter_next(&objectIter, "{&o@a{sa{sv}}}", nullptr, &interfaces)) {
        GVariant* device =
            g_variant_lookup_value(interfaces, "org.bluez.Device1", G_VARIANT_TYPE("a{sv}"));
        // Null for objects that are not devices, such as the adapter itself.
        if (device) {
            if (strcasecmp(TextProperty(device, "Address").c_str(), address.c_str()) == 0) {
                name = TextProperty(device, "Alias");
                if (name.empty()) name = TextProperty(device, "Name");
            }
            g_variant_unref(device);
        }
        g_variant_unref(interfaces);
    }
    g_variant_unref(objects);
    g_variant_unref(reply);
    return name;
}

std::vector<BLUEZ_DEVICE> ListBluezDevices() {
    std::vector<BLUEZ_DEVICE> devices;
    GVariant* reply = BluezManagedObjects();
    if (!reply) return devices;
    GVariant* objects = g_variant_get_child_value(reply, 0);
    GVariantIter objectIter;
    g_variant_iter_init(&objectIter, objects);
    GVariant* interfaces = nullptr;
    while (g_variant_iter_next(&objectIter, "{&o@a{sa{sv}}}", nullptr, &interfaces)) {
        GVariant* device =
            g_variant_lookup_value(interfaces, "org.bluez.Device1", G_VARIANT_TYPE("a{sv}"));
        if (device) {
            BLUEZ_DEVICE entry;
            entry.name = TextProperty(device, "Alias");
            if (entry.name.empty()) entry.name = TextProperty(device, "Name");
            GVariant* uuids = g_variant_lookup_value(device, "UUIDs", G_VARIANT_TYPE("as"));
            if (uuids) {
                // Asking an empty array for child 0 is an error in GLib, so the count is checked
                // first.
                if (g_variant_n_children(uuids) > 0) {
                    const gchar* first = nullptr;
                    g_variant_get_child(uuids, 0, "&s", &first);
                    if (first) entry.serviceUuid.assign(first, strnlen(first, 64));
                }
                g_variant_unref(uuids);
            }
            // Added even when both name and service are empty.
            devices.push_back(entry);
            g_variant_unref(device);
        }
        g_variant_unref(interfaces);
    }
    g_variant_unref(objects);
    g_variant_unref(reply);
    return devices;
}

}  // namespace platform
