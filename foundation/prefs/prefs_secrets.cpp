#include "foundation/prefs/prefs_secrets.h"

PREFS_SECRET_SETTINGS DefaultPrefsSecretSettings() {
    return {"7C41E0B95A2D3", "E59A0C7F"};
}

PREFS_SECRET_SETTINGS& PrefsSecretSettings() {
    static PREFS_SECRET_SETTINGS settings = DefaultPrefsSecretSettings();
    return settings;
}

CQZ_Bytes DerivePasswordKey() {
    const PREFS_SECRET_SETTINGS& settings = PrefsSecretSettings();
    return DeriveKeyPbkdf2(settings.passwordPassPhrase.c_str(), settings.passwordSalt.c_str(),
                           PREFS_PASSWORD_KEY_ITERATIONS);
}

CQZ_Bytes DeriveTokenKey(const CQZ_String& userName) {
    // Pass phrase: the name and a number from its UTF-8 length; salt: a
    // second number from that length. Fixed forever: stored tokens depend on it.
    const std::string name = userName.ToUtf8String();
    const std::size_t length = name.size();
    const std::string phrase = name + std::to_string(length * 7 + 3);
    const std::string salt = std::to_string(length * 13 + 1000);
    return DeriveKeyPbkdf2(phrase.c_str(), salt.c_str(), PREFS_TOKEN_KEY_ITERATIONS);
}
