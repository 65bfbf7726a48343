#pragma once
// Keys of the values the preferences keep enciphered.
//
// The password key (Wi-Fi server password, stored account responses) comes
// from a pass phrase and salt that are settings: the defaults are the values
// the program always used, so stored values still decrypt, and an
// installation can set its own before the preferences are loaded.
//
// The token key of an account slot is derived from the slot's user name.
#include <string>

#include "foundation/codecs/crypto.h"
#include "foundation/text/wide_string.h"

struct PREFS_SECRET_SETTINGS {
    std::string passwordPassPhrase;  // 13 upper-case hexadecimal characters by default
    std::string passwordSalt;        // 8 upper-case hexadecimal characters by default
};

// The process-wide settings, with their defaults until replaced.
PREFS_SECRET_SETTINGS& PrefsSecretSettings();
PREFS_SECRET_SETTINGS DefaultPrefsSecretSettings();

constexpr unsigned PREFS_PASSWORD_KEY_ITERATIONS = 100;
constexpr unsigned PREFS_TOKEN_KEY_ITERATIONS = 550;

// 33 bytes (key and a zero byte), or null when the derivation fails.
CQZ_Bytes DerivePasswordKey();
CQZ_Bytes DeriveTokenKey(const CQZ_String& userName);
