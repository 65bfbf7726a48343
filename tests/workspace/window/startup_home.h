#pragma once
// A home folder of the test's own for the start-up of the main window: the
// user's and the shared folders, the private temporary and undo folders all
// below one temporary folder, with Documents and Desktop made.
#include <gtest/gtest.h>

#include <filesystem>

#include "support/env_guard.h"
#include "support/temp_dir.h"

class StartupHomeTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::permissions(temp_.path(), std::filesystem::perms::owner_all);
        env_.Set("HOME", temp_.path().string());
        env_.Set("XDG_CONFIG_HOME", (temp_ / "config").string());
        env_.Set("XDG_DATA_HOME", (temp_ / "data").string());
        env_.Set("XDG_CACHE_HOME", (temp_ / "cache").string());
        env_.Set("XDG_RUNTIME_DIR", temp_.path().string());
        std::filesystem::create_directories(temp_ / "Documents");
        std::filesystem::create_directories(temp_ / "Desktop");
    }

    // "Lumeza" in the documents, and the shared one in the data folder.
    std::filesystem::path UserFolder() const { return temp_ / "Documents" / "Lumeza"; }
    std::filesystem::path SharedFolder() const { return temp_ / "data" / "Lumeza"; }

    testing_support::EnvGuard env_;
    testing_support::TempDir temp_;
};
