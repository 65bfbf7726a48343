#pragma once
// Loading the preferences record from the registry at start-up and saving it
// back; the stand-alone operations that open the preferences key themselves.
#include <cstdint>

#include "foundation/codecs/crypto.h"
#include "foundation/prefs/preferences.h"

// False when the key cannot be opened (the record keeps its defaults).
bool LoadPreferences(CQZ_Preferences& prefs);
// False when the key cannot be opened for writing (nothing is written).
bool SavePreferences(CQZ_Preferences& prefs);

// "lang_code" into the record's language code, when present.
bool LoadLanguageCode(CQZ_Preferences& prefs);
// "app_path" and "import_path" from the record's folders.
bool WriteProgramPaths(const CQZ_Preferences& prefs);

// Account slots are numbered 1 and 2. LoadAccountSlot answers the stored
// sign-in response (its size in `size`) when the slot also has a user name
// and a token; null otherwise.
CQZ_Bytes LoadAccountSlot(CQZ_Preferences& prefs, int slot, std::uint32_t* size);
// Stores a sign-in (response, user name, token), or, with any of them
// missing, forgets the slot's values.
bool SaveAccountSlot(CQZ_Preferences& prefs, int slot, const char16_t* userName,
                     const char16_t* token, const std::uint8_t* response, std::uint32_t size);
// Remembers a sign-in with its password and response in the desktop's
// keyring only; the user name goes to the settings file. Without a keyring
// only the name is remembered (older secrets of the slot are forgotten) and
// `secretsKept` is false; the slot's token in `prefs` is then left empty, so
// no later save writes the password anywhere. False when the settings could
// not be written or an argument is missing (the slot is then forgotten).
bool SaveAccountSlotInKeyring(CQZ_Preferences& prefs, int slot, const char16_t* userName,
                              const char16_t* password, const std::uint8_t* response,
                              std::uint32_t size, bool* secretsKept);
