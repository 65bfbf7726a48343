#pragma once
// A window manager on the test's private X server, as a user's desktop has
// one: it decorates the program's windows with its own title bars and
// places them itself, so the program cannot rely on where it asked them to go.
#include <gtest/gtest.h>
#include <sys/types.h>

#include "program_driver.h"

namespace program_driver {

class WindowManager {
public:
    WindowManager() = default;
    WindowManager(const WindowManager&) = delete;
    WindowManager& operator=(const WindowManager&) = delete;
    ~WindowManager();
    // Starts openbox on the server and waits until it manages the screen;
    // false when it is not installed or did not take the screen in time.
    bool Start(const PrivateXServer& server, int seconds);

private:
    pid_t pid_ = -1;
};

// Starts the manager for a test; where it does not run the test fails (a
// display is required: ZV_REQUIRE_DISPLAY) or is skipped, and the caller
// returns when IsSkipped() or HasFatalFailure() says so.
void StartWindowManagerForTest(WindowManager& manager, const PrivateXServer& server);

// The window manager's frame around the window (the window itself where it
// has none), on the screen.
WINDOW_BOX FrameOf(Display* display, Window window);

}  // namespace program_driver
