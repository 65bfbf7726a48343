#pragma once
// Points the registry store at a private folder for one test, and hides the
// desktop's keyring so secrets land in that store (the keyring tests bring it
// back).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/registry/registry.h"
#include "support/temp_dir.h"

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        SessionBusAtStart();
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
        platform::RegistrySetStoreFile(storeFile());
    }
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
        if (!SessionBusAtStart().empty())
            setenv("DBUS_SESSION_BUS_ADDRESS", SessionBusAtStart().c_str(), 1);
    }
    // The session bus (and so the keyring) the test program was started with.
    static const std::string& SessionBusAtStart() {
        static const std::string address = [] {
            const char* found = std::getenv("DBUS_SESSION_BUS_ADDRESS");
            return std::string(found != nullptr ? found : "");
        }();
        return address;
    }
    std::filesystem::path storeFile() const { return dir.path() / "config" / "registry.dat"; }
    // Drops what this process holds and re-reads the file, as the next run would.
    void Restart() { platform::RegistrySetStoreFile(storeFile()); }

    testing_support::TempDir dir;
};
