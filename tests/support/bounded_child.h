#pragma once
// Runs a step of a test in a forked child whose address space may grow by at
// most a budget beyond what it already holds, and which is killed when it
// runs past a generous time-out: a reader that commits memory its input
// cannot fill, or that hangs, fails the test instead of slowing the run.
#include <chrono>
#include <cstdint>
#include <functional>
#include <ostream>

namespace testing_support {

enum class ChildOutcome {
    Refused,   // the step answered false
    Accepted,  // the step answered true
    Failed,    // out of memory, crashed or threw
    TimedOut,  // killed at the time-out
};

std::ostream& operator<<(std::ostream& out, ChildOutcome outcome);

// Megabytes of address space, for budgets.
constexpr std::uint64_t MiB(std::uint64_t megabytes) {
    return megabytes << 20;
}

// Whether the build runs under AddressSanitizer: it slows allocation-heavy
// steps many times over (and the guard grows with it), and the optimised
// build is where memory bounds of whole hostile files are measured. The
// tests themselves are compiled without the checks (tests/CMakeLists.txt).
#if defined(ZV_SANITIZER_RUNTIME)
constexpr bool kSanitizedBuild = true;
#else
constexpr bool kSanitizedBuild = false;
#endif

// The hang guard of a step that takes about a second in the optimised
// build: a picture at the size cap takes the sanitized build most of a
// minute on a busy machine.
constexpr std::chrono::seconds kChildTimeOut{kSanitizedBuild ? 240 : 60};

// Runs `step` in a child under RLIMIT_AS of its present size plus `budget`
// bytes; the child is killed after `timeOut`.
ChildOutcome RunBoundedChild(std::uint64_t budget, const std::function<bool()>& step,
                             std::chrono::milliseconds timeOut = kChildTimeOut);

}  // namespace testing_support
