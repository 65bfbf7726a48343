#pragma once
// Points the registry store at a private folder for one test.
#include <gtest/gtest.h>

#include "platform/registry/registry.h"
#include "support/temp_dir.h"

class PrefsStoreTest : public ::testing::Test {
protected:
    void SetUp() override { platform::RegistrySetStoreFile(storeFile()); }
    void TearDown() override {
        platform::RegistrySetStoreFile(platform::RegistryDefaultStoreFile());
    }
    std::filesystem::path storeFile() const { return dir.path() / "config" / "registry.dat"; }
    // Drops what this process holds and re-reads the file, as the next run would.
    void Restart() { platform::RegistrySetStoreFile(storeFile()); }

    testing_support::TempDir dir;
};
