#include "platform/keyring/desktop_keyring.h"

#include <libsecret/secret.h>

#include <cstdlib>

namespace platform {

namespace {

const SecretSchema* ItemSchema() {
    static const SecretSchema schema = {
        "org.zevadezode.Setting",
        SECRET_SCHEMA_NONE,
        {
            {"store", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"value", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr};
    return &schema;
}

// GLib would start a bus of its own (dbus-launch) when the session has none:
// a program started without a desktop session must not leave one behind.
bool SessionBusPresent() {
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    return address != nullptr && address[0] != '\0';
}

bool Succeeded(GError* error) {
    if (error == nullptr) return true;
    g_error_free(error);
    return false;
}

}  // namespace

bool StoreInDesktopKeyring(const KEYRING_ITEM_NAME& name, std::string_view secret) {
    if (!SessionBusPresent()) return false;
    const std::string text(secret);
    const std::string label = "ZevadezOde setting " + name.value;
    GError* error = nullptr;
    const gboolean stored = secret_password_store_sync(
        ItemSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr, &error,
        "store", name.store.c_str(), "value", name.value.c_str(), nullptr);
    return Succeeded(error) && stored;
}

std::optional<std::string> LookupInDesktopKeyring(const KEYRING_ITEM_NAME& name) {
    if (!SessionBusPresent()) return std::nullopt;
    GError* error = nullptr;
    gchar* found = secret_password_lookup_sync(ItemSchema(), nullptr, &error, "store",
                                               name.store.c_str(), "value", name.value.c_str(),
                                               nullptr);
    if (!Succeeded(error) || found == nullptr) return std::nullopt;
    std::string secret(found);
    secret_password_free(found);
    return secret;
}

bool RemoveFromDesktopKeyring(const KEYRING_ITEM_NAME& name) {
    if (!SessionBusPresent()) return false;
    GError* error = nullptr;
    secret_password_clear_sync(ItemSchema(), nullptr, &error, "store", name.store.c_str(),
                               "value", name.value.c_str(), nullptr);
    return Succeeded(error);
}

}  // namespace platform
