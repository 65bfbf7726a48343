#pragma once
// A home of the test's own for the main window's start-up.
#include <filesystem>

#include "matview/view/mat_view.h"
#include "support/env_guard.h"
#include "support/temp_dir.h"

namespace workspace_test {

// Points the home and the user folders into `home`, with a desktop folder,
// and registers the mat view's window class: what the main window's
// start-up needs.
inline void PrepareStartUpHome(testing_support::EnvGuard& env,
                               const testing_support::TempDir& home) {
    env.Set("HOME", home.path().string());
    env.Set("XDG_CONFIG_HOME", (home / "config").string());
    env.Set("XDG_DATA_HOME", (home / "data").string());
    env.Set("XDG_CACHE_HOME", (home / "cache").string());
    std::filesystem::create_directories(home / "Desktop");
    RegisterMatViewClass();
}

}  // namespace workspace_test
