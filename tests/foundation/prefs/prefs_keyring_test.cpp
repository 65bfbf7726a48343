// Secrets of the settings in the desktop's keyring. These run in a private
// session bus with a keyring daemon of their own (the keyring test entry of
// the suite); elsewhere they are skipped.
#include <cstdlib>
#include <string>

#include "foundation/prefs/prefs_load_save.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/prefs/prefs_structured.h"
#include "platform/keyring/desktop_keyring.h"
#include "platform/registry/registry.h"
#include "prefs_store_fixture.h"

namespace {

// Adds a real keyring to the store fixture and lets a test ask separately whether a value lies in
// the settings file or in the keyring. Both helpers report only that a value is present, not what
// it is.
class PrefsKeyringTest : public PrefsStoreTest {
protected:
    void SetUp() override {
        PrefsStoreTest::SetUp();
        if (SessionBusAtStart().empty()) {
            // With ZV_REQUIRE_KEYRING set, a missing bus is a failure rather than a skip, so a run
            // meant to cover the keyring cannot pass without testing it.
            if (std::getenv("ZV_REQUIRE_KEYRING") != nullptr) FAIL() << "no session bus";
            GTEST_SKIP() << "no desktop keyring (the keyring entry of the suite runs these)";
        }
        UseKeyring(true);
    }

    // The keyring is switched through the session bus address in the environment.
    // SessionBusAtStart supplies the address again after it was unset, so a test can go back and
    // forth.
    static void UseKeyring(bool use) {
        if (use) {
            setenv("DBUS_SESSION_BUS_ADDRESS", SessionBusAtStart().c_str(), 1);
        } else {
            unsetenv("DBUS_SESSION_BUS_ADDRESS");
        }
    }
    static bool InFile(const char16_t* name) {
        CQZ_PrefsManager m;
        m.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ);
        return m.ValueExists(name);
    }
    // An item is identified by the path of the settings store plus the value's name, so the lookup
    // has to use the same store file as the save.
    bool InKeyring(const char* name) const {
        return platform::LookupInDesktopKeyring({platform::RegistryStoreFile().string(), name})
            .has_value();
    }
};

TEST_F(PrefsKeyringTest, SecretsLiveInTheKeyringAndNotInTheFile) {
    CQZ_Preferences prefs;
    prefs.wifiPassword.Assign(u"wlan secret");
    prefs.accounts[0].userName.Assign(u"anna");
    prefs.accounts[0].token.Assign(u"session-token");
    ASSERT_TRUE(SavePreferences(prefs));
    const std::uint8_t response[] = {7, 8, 9};
    // Slots count from 1: slot 2 is accounts[1]. Its token and response bytes go under stoken2 and
    // user_ds2, while the token of accounts[0] is stoken.
    ASSERT_TRUE(SaveAccountSlot(prefs, 2, u"bob", u"bob-token", response, sizeof response));

    for (const char16_t* name : {u"wi_val", u"stoken", u"stoken2", u"user_ds2"})
        EXPECT_FALSE(InFile(name)) << "the settings file still holds a secret";
    for (const char* name : {"wi_val", "stoken", "stoken2", "user_ds2"})
        EXPECT_TRUE(InKeyring(name)) << name;
    EXPECT_TRUE(InFile(u"share_username"));  // names are no secrets

    Restart();
    CQZ_Preferences back;
    ASSERT_TRUE(LoadPreferences(back));
    EXPECT_EQ(back.wifiPassword.view(), u"wlan secret");
    EXPECT_EQ(back.accounts[0].token.view(), u"session-token");
    std::uint32_t size = 0;
    CQZ_Bytes slot = LoadAccountSlot(back, 2, &size);
    ASSERT_TRUE(slot);
    EXPECT_EQ(size, sizeof response);
    EXPECT_EQ(back.accounts[1].token.view(), u"bob-token");

    // Signing out forgets the slot's secrets in the keyring too.
    ASSERT_TRUE(SaveAccountSlot(prefs, 2, u"bob", u"", response, sizeof response));
    // The empty token is what makes the call a sign-out. The response bytes passed with it are not
    // kept, so both items are gone.
    EXPECT_FALSE(InKeyring("stoken2"));
    EXPECT_FALSE(InKeyring("user_ds2"));
}

TEST_F(PrefsKeyringTest, SecretsSavedWithoutAKeyringMoveThereAtTheNextSave) {
    // Saved while no keyring answered: the file holds it, and the older copy
    // in a keyring that answers again does not shadow it.
    CQZ_Preferences prefs;
    prefs.wifiPassword.Assign(u"first");
    ASSERT_TRUE(SavePreferences(prefs));
    ASSERT_TRUE(InKeyring("wi_val"));
    // Without the bus the next save cannot reach the keyring, so "second" goes to the file while
    // "first" stays behind in the keyring.
    UseKeyring(false);
    prefs.wifiPassword.Assign(u"second");
    ASSERT_TRUE(SavePreferences(prefs));
    EXPECT_TRUE(InFile(u"wi_val"));
    UseKeyring(true);
    CQZ_Preferences back;
    ASSERT_TRUE(LoadPreferences(back));
    // Two copies exist at this point, and loading prefers the one in the file, which is the newer.
    EXPECT_EQ(back.wifiPassword.view(), u"second");

    ASSERT_TRUE(SavePreferences(back));
    // The file's copy has to go once the keyring is back in use, because it would otherwise keep
    // overriding the keyring's value on later loads.
    EXPECT_FALSE(InFile(u"wi_val"));
    EXPECT_TRUE(InKeyring("wi_val"));
}

// Both items share the name wi_val and differ only in the store path. That must be enough to keep
// their values apart, and removing one must leave the other in place.
TEST_F(PrefsKeyringTest, SeparateSettingsStoresKeepSeparateItems) {
    ASSERT_TRUE(platform::StoreInDesktopKeyring({"/one/registry.dat", "wi_val"}, "one"));
    ASSERT_TRUE(platform::StoreInDesktopKeyring({"/two/registry.dat", "wi_val"}, "two"));
    EXPECT_EQ(platform::LookupInDesktopKeyring({"/one/registry.dat", "wi_val"}), "one");
    EXPECT_EQ(platform::LookupInDesktopKeyring({"/two/registry.dat", "wi_val"}), "two");
    EXPECT_TRUE(platform::RemoveFromDesktopKeyring({"/one/registry.dat", "wi_val"}));
    EXPECT_FALSE(platform::LookupInDesktopKeyring({"/one/registry.dat", "wi_val"}).has_value());
    EXPECT_EQ(platform::LookupInDesktopKeyring({"/two/registry.dat", "wi_val"}), "two");
}

}  // namespace
