#pragma once
// The desktop's keyring (the Secret Service on the session's D-Bus), where
// the program keeps the secrets of its settings when the desktop offers one.
// Nothing here starts a bus or a keyring: without a session bus, or when no
// keyring answers, every call fails at once and callers keep the secret in
// the settings file instead.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An item is named by the settings store it belongs to (the store file's
// path, so separate stores never share items) and the value's name there.
struct KEYRING_ITEM_NAME {
    std::string store;
    std::string value;
};

// Stores (or replaces) the secret text; false when no keyring took it.
bool StoreInDesktopKeyring(const KEYRING_ITEM_NAME& name, std::string_view secret);
// The secret text; nothing when the item or the keyring is missing.
std::optional<std::string> LookupInDesktopKeyring(const KEYRING_ITEM_NAME& name);
// Removes the item; true when the keyring answered (whether or not it held it).
bool RemoveFromDesktopKeyring(const KEYRING_ITEM_NAME& name);

}  // namespace platform
