#pragma once
// Questions about the program's windows asked over the test's own X
// connection: a walk of the window tree costs a few round trips, where a
// tool started for each question costs a process and a connection, and the
// waits for a window ask several times a second.
// After GoogleTest: Xlib's macros (None, Bool) would break its headers.
#include <X11/Xlib.h>
#include <sys/types.h>

#include <string>
#include <vector>

#include "program_driver.h"

namespace program_driver {

// The viewable windows that the process `pid` names as its own and whose
// title matches the extended regular expression `name` (ASCII case
// ignored; an untitled window has the empty title), in the window tree's
// order level by level, each level bottom to top: a top-level window
// stacked above another comes later. A window that goes away during the
// walk is left out.
std::vector<Window> FindWindows(Display* display, pid_t pid, const std::string& name);

// The window's place on the screen and its size; all 0 when it is gone.
WINDOW_BOX WindowBox(Display* display, Window window);

// Where the pointer is on the screen; false (and x, y untouched) when the
// server did not say.
bool PointerPlace(Display* display, int& x, int& y);

// Opens a connection to the display whose errors (a window that went away
// between two questions) fail the one request instead of ending the test
// program; nullptr when the server does not answer.
Display* OpenLenientDisplay(const std::string& displayName);

}  // namespace program_driver
