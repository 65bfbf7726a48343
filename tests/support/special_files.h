#pragma once
// Files that are not regular files, against which every reader of outside
// files is tried: a named pipe that no one writes to (a plain open() of it
// waits for a writer for ever), a device that never ends, an empty device and
// a folder.
#include <functional>
#include <string>

namespace testing_support {

// Runs `read`, which opens the named pipe `fifo`. A reader still waiting on
// the pipe after a few seconds is released by a writer that connects and
// leaves. True when `read` returned by itself.
bool ReturnsWithoutAWriter(const std::string& fifo, const std::function<void()>& read);

// Runs `open` on each of those files; it must return false, and return by
// itself from the pipe.
void ExpectRefusesSpecialFiles(const std::function<bool(const std::string& path)>& open);

}  // namespace testing_support
