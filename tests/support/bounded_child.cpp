/*
 * Forks, lets the child cap its own address space and run the step, and carries the answer back in
 * the exit code. The parent polls for that code until the time-out and turns it into an outcome.
 * Changes the step makes in memory stay in the child.
 */
#include "support/bounded_child.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "support/wait_until.h"

namespace testing_support {

std::ostream& operator<<(std::ostream& out, ChildOutcome outcome) {
    switch (outcome) {
    case ChildOutcome::Refused: return out << "refused";
    case ChildOutcome::Accepted: return out << "accepted";
    case ChildOutcome::Failed: return out << "failed (out of memory or crashed)";
    case ChildOutcome::TimedOut: return out << "killed at the time-out";
    }
    return out << "unknown";
}

ChildOutcome RunBoundedChild(std::uint64_t budget, const std::function<bool()>& step,
                             std::chrono::milliseconds timeOut) {
    if (kSanitizedBuild) timeOut *= 4;
    const pid_t child = fork();
    if (child == 0) {
        std::uint64_t pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const auto now = pages * static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
        // Both limits are set, counted from the size already mapped: 200 MiB in use and a budget
        // of 64 give 264.
        const rlimit limit{now + budget, now + budget};
        if (setrlimit(RLIMIT_AS, &limit) != 0) _exit(4);
        bool accepted = false;
        try {
            accepted = step();
        } catch (...) {
            _exit(3);
        }
        // Leaves without running the parent's exit handlers or flushing its copied buffers.
        _exit(accepted ? 1 : 0);
    }
    if (child < 0) return ChildOutcome::Failed;
    int status = 0;
    const bool ended = WaitUntil([&] { return waitpid(child, &status, WNOHANG) == child; }, timeOut,
                                 std::chrono::milliseconds(5));
    if (!ended) {
        kill(child, SIGKILL);
        // Collects the killed child, which would otherwise remain a zombie.
        waitpid(child, &status, 0);
        return ChildOutcome::TimedOut;
    }
    if (!WIFEXITED(status)) return ChildOutcome::Failed;
    return WEXITSTATUS(status) == 0   ? ChildOutcome::Refused
           : WEXITSTATUS(status) == 1 ? ChildOutcome::Accepted
                                      : ChildOutcome::Failed;
}

}  // namespace testing_support
