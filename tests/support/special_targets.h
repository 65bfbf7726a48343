#pragma once
// Targets of a save or export that are not regular files: a character device
// (a pty the test opens, as a cutter's printer port is written), a FIFO with
// a reader and one without, a socket, and a symbolic link to each of them,
// to a regular file and to nothing. A write to one must leave the node what
// it was, and either deliver the bytes or fail by itself (without waiting
// for a reader).
#include <functional>
#include <string>

namespace testing_support {

// Runs `write` (the bytes to the path; true when it reports success) on each
// target and checks the node and where the bytes went.
void ExpectWritesKeepSpecialTargets(
    const std::function<bool(const std::string& path, const std::string& bytes)>& write);

}  // namespace testing_support
