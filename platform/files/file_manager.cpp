/*
 * Tries a blocking D-Bus call with the file's URI first, then falls back to launching the parent
 * folder's URI; GLib's error details are dropped, so callers learn only true or false.
 */
#include "platform/files/file_manager.h"

#include <gio/gio.h>

namespace platform {

namespace {

// The file manager answers at once or not at all.
constexpr int kFileManagerCallTimeoutMs = 3000;

bool AskFileManager(const char* fileUri) {
    GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
    if (!bus) return false;
    // The "^as" format reads strings up to the terminating null.
    const gchar* uris[] = {fileUri, nullptr};
    // The call consumes the floating parameters; an error reply or a timeout returns null.
    GVariant* reply = g_dbus_connection_call_sync(
        bus, "org.freedesktop.FileManager1", "/org/freedesktop/FileManager1",
        "org.freedesktop.FileManager1", "ShowItems", g_variant_new("(^ass)", uris, ""), nullptr,
        G_DBUS_CALL_FLAGS_NONE, kFileManagerCallTimeoutMs, nullptr, nullptr);
    g_object_unref(bus);
    if (!reply) return false;
    g_variant_unref(reply);
    return true;
}

}  // namespace

bool ShowFileInFileManager(const std::string& path) {
    // g_filename_to_uri accepts absolute paths only.
    if (path.empty() || path[0] != '/') return false;
    gchar* fileUri = g_filename_to_uri(path.c_str(), nullptr, nullptr);
    if (!fileUri) return false;
    bool shown = AskFileManager(fileUri);
    g_free(fileUri);
    if (shown) return true;
    // For "/a/b.txt" this gives "/a".
    gchar* folder = g_path_get_dirname(path.c_str());
    gchar* folderUri = g_filename_to_uri(folder, nullptr, nullptr);
    if (folderUri) shown = g_app_info_launch_default_for_uri(folderUri, nullptr, nullptr);
    // g_free ignores null, so a failed conversion needs no branch.
    g_free(folderUri);
    g_free(folder);
    return shown;
}

}  // namespace platform
