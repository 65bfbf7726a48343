#include "platform/keyring/desktop_keyring.h"

#include <libsecret/secret.h>

#include <cstdio>
#include <cstdlib>

#include "platform/core/library_symbol.h"

namespace platform {

namespace {

// The keyring client's functions, bound when a secret is first asked for:
// most starts never ask, and the library is then never loaded.
struct SECRET_LIBRARY {
    decltype(&::secret_password_store_sync) storeSync = nullptr;
    decltype(&::secret_password_lookup_sync) lookupSync = nullptr;
    decltype(&::secret_password_free) free = nullptr;
    decltype(&::secret_password_clear_sync) clearSync = nullptr;
};

// Null when the library cannot be loaded or lacks a function; the first
// failure says so on the standard error, and every call then fails as it
// does without a keyring.
const SECRET_LIBRARY* SecretLibrary() {
    static const SECRET_LIBRARY* bound = [] () -> const SECRET_LIBRARY* {
        static SECRET_LIBRARY library;
        // Kept loaded: the types the library registers cannot go away.
        void* handle = dlopen(ZV_SECRET_LIBRARY_FILE, RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            const char* why = dlerror();
            std::fprintf(stderr, "The keyring library could not be loaded: %s\n",
                         why != nullptr ? why : ZV_SECRET_LIBRARY_FILE);
            return nullptr;
        }
        if (!BindLibrarySymbol(handle, "secret_password_store_sync", library.storeSync) ||
            !BindLibrarySymbol(handle, "secret_password_lookup_sync", library.lookupSync) ||
            !BindLibrarySymbol(handle, "secret_password_free", library.free) ||
            !BindLibrarySymbol(handle, "secret_password_clear_sync", library.clearSync)) {
            std::fprintf(stderr, "The keyring library %s lacks a function\n",
                         ZV_SECRET_LIBRARY_FILE);
            return nullptr;
        }
        return &library;
    }();
    return bound;
}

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
    const SECRET_LIBRARY* library = SecretLibrary();
    if (library == nullptr) return false;
    const std::string text(secret);
    const std::string label = "ZevadezOde setting " + name.value;
    GError* error = nullptr;
    const gboolean stored = library->storeSync(
        ItemSchema(), SECRET_COLLECTION_DEFAULT, label.c_str(), text.c_str(), nullptr, &error,
        "store", name.store.c_str(), "value", name.value.c_str(), nullptr);
    return Succeeded(error) && stored;
}

std::optional<std::string> LookupInDesktopKeyring(const KEYRING_ITEM_NAME& name) {
    if (!SessionBusPresent()) return std::nullopt;
    const SECRET_LIBRARY* library = SecretLibrary();
    if (library == nullptr) return std::nullopt;
    GError* error = nullptr;
    gchar* found = library->lookupSync(ItemSchema(), nullptr, &error, "store", name.store.c_str(),
                                       "value", name.value.c_str(), nullptr);
    if (!Succeeded(error) || found == nullptr) return std::nullopt;
    std::string secret(found);
    library->free(found);
    return secret;
}

bool RemoveFromDesktopKeyring(const KEYRING_ITEM_NAME& name) {
    if (!SessionBusPresent()) return false;
    const SECRET_LIBRARY* library = SecretLibrary();
    if (library == nullptr) return false;
    GError* error = nullptr;
    library->clearSync(ItemSchema(), nullptr, &error, "store", name.store.c_str(), "value",
                       name.value.c_str(), nullptr);
    return Succeeded(error);
}

}  // namespace platform
