#include "foundation/prefs/prefs_secret_values.h"

#include <algorithm>
#include <optional>
#include <string>

#include "foundation/codecs/base64.h"
#include "platform/keyring/desktop_keyring.h"
#include "platform/registry/registry.h"
#include "platform/text/utf.h"

namespace {

platform::KEYRING_ITEM_NAME ItemName(const char16_t* name) {
    return platform::KEYRING_ITEM_NAME{platform::RegistryStoreFile().string(),
                                       platform::Utf16ToUtf8(name)};
}

}  // namespace

std::unique_ptr<std::uint8_t[]> ReadSecretValue(CQZ_PrefsManager& manager, const char16_t* name,
                                                std::uint32_t* size) {
    // The file holds a secret only when it was saved while no keyring
    // answered, so its copy is the newer one.
    if (manager.ValueExists(name)) return manager.ReadBinaryAlloc(name, size);
    if (const std::optional<std::string> text = platform::LookupInDesktopKeyring(ItemName(name))) {
        CQZ_ByteVector bytes;
        if (Base64DecodeCounted(text->data(), text->size(), bytes) && !bytes.empty()) {
            auto block = std::make_unique<std::uint8_t[]>(bytes.size());
            std::copy(bytes.begin(), bytes.end(), block.get());
            if (size != nullptr) *size = static_cast<std::uint32_t>(bytes.size());
            return block;
        }
    }
    return nullptr;
}

void WriteSecretValue(CQZ_PrefsManager& manager, const char16_t* name, const void* bytes,
                      std::uint32_t size) {
    CQZ_ByteVector text;
    Base64Encode(bytes, size, text);
    const std::string secret(text.begin(), text.end());
    if (platform::StoreInDesktopKeyring(ItemName(name), secret)) {
        manager.DeleteValue(name);
        return;
    }
    manager.WriteBinary(name, bytes, size);
}

bool WriteSecretValueToKeyring(CQZ_PrefsManager& manager, const char16_t* name, const void* bytes,
                               std::uint32_t size) {
    manager.DeleteValue(name);
    CQZ_ByteVector text;
    Base64Encode(bytes, size, text);
    return platform::StoreInDesktopKeyring(ItemName(name), std::string(text.begin(), text.end()));
}

void DeleteSecretValue(CQZ_PrefsManager& manager, const char16_t* name) {
    platform::RemoveFromDesktopKeyring(ItemName(name));
    manager.DeleteValue(name);
}
