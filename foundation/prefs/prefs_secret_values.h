#pragma once
// Where the preferences keep their enciphered values (the network pass code,
// sign-in tokens and stored account responses): in the desktop's keyring when
// one answers, else in the settings file as before. The blocks are enciphered
// with the program's own keys either way; in the file that is obfuscation, the
// keyring is what protects them.
#include <cstdint>
#include <memory>

#include "foundation/prefs/prefs_manager.h"

// The block; null (size untouched) when neither place holds it.
std::unique_ptr<std::uint8_t[]> ReadSecretValue(CQZ_PrefsManager& manager, const char16_t* name,
                                                std::uint32_t* size);
// Into the keyring, removing the file's copy; into the file when no keyring
// takes it (a copy the keyring may still hold is older, and the file's wins).
void WriteSecretValue(CQZ_PrefsManager& manager, const char16_t* name, const void* bytes,
                      std::uint32_t size);
// Into the keyring only, removing the file's copy either way; false when no
// keyring takes it (the secret is then kept nowhere).
bool WriteSecretValueToKeyring(CQZ_PrefsManager& manager, const char16_t* name, const void* bytes,
                               std::uint32_t size);
// From both places.
void DeleteSecretValue(CQZ_PrefsManager& manager, const char16_t* name);
