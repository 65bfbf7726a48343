/*
 * Forks children that try out steps and turns the way they end into an outcome for the parent. A
 * single step reports through the child's exit status, which the parent waits for with a deadline.
 * A series of steps reports through a pipe, one byte for the preparation and one for each finished
 * step, so the parent can tell from the number of bytes where a child stopped and start the next
 * child after that step. Both kinds of child reset their signal handlers and limit their memory
 * before running anything.
 */
#include "importexport/pdf/pdf_guarded_run.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdint>

namespace {

// The address space the process holds now, in bytes (0 when unknown).
unsigned long long PdfCurrentAddressSpace() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long pages = 0;
    const int read = std::fscanf(file, "%llu", &pages);
    std::fclose(file);
    // The first field counts pages: 25600 pages of 4096 bytes are 104857600 bytes.
    return read == 1 ? pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) : 0;
}

// Atomic, so that several threads may start children at once. Only the parent's side of the fork
// adds to it.
std::atomic<std::size_t> g_childrenStarted{0};

pid_t PdfFork() {
    const pid_t child = fork();
    if (child > 0) ++g_childrenStarted;
    return child;
}

void PdfPrepareChild() {
    // A crash kills the child quietly, whatever handlers the parent installed.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(signal, SIG_DFL);
    // The child starts with the parent's whole address space, so the limit is set on top of what
    // is already in use. When the size is unknown, no limit is set.
    if (const unsigned long long now = PdfCurrentAddressSpace(); now > 0) {
        const rlimit limit{now + kPdfGuardMemoryBytes, now + kPdfGuardMemoryBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
}

int PdfRunStep(const std::function<int()>& step) {
    try {
        // An exit status holds one byte, so a step should return 0 to 255: 256 would arrive as 0.
        // An exception arrives as 255, the same as a step returning 255.
        return step() & 0xff;
    } catch (...) {
        return 255;
    }
}

[[noreturn]] void PdfRunChild(const std::function<int()>& step) {
    PdfPrepareChild();
    // _exit skips the exit handlers and the flushing of stdio buffers inherited from the parent,
    // which would otherwise be written twice.
    _exit(PdfRunStep(step));
}

bool PdfWriteByte(int fd, int value) {
    const auto byte = static_cast<std::uint8_t>(value);
    for (;;) {
        const ssize_t written = write(fd, &byte, 1);
        if (written == 1) return true;
        if (written < 0 && errno == EINTR) continue;
        return false;
    }
}

// Runs `prepare` and then the steps from `first`, one byte per result.
[[noreturn]] void PdfRunStepsChild(int fd, const std::function<int()>& prepare, std::size_t first,
                                   std::size_t count, const std::function<int(std::size_t)>& step) {
    PdfPrepareChild();
    const int prepared = PdfRunStep(prepare);
    // A preparation other than 0 is still reported, but no step runs after it. The exit status
    // carries nothing here; the parent goes by the bytes.
    if (!PdfWriteByte(fd, prepared) || prepared != 0) _exit(0);
    for (std::size_t index = first; index < count; ++index)
        if (!PdfWriteByte(fd, PdfRunStep([&step, index] { return step(index); }))) _exit(0);
    _exit(0);
}

// Reads the child's results until its pipe closes, each byte within
// `timeOut`; false when one took longer (the child is then killed).
bool PdfReadChildBytes(pid_t child, int fd, std::chrono::milliseconds timeOut,
                       std::vector<std::uint8_t>& bytes) {
    auto deadline = std::chrono::steady_clock::now() + timeOut;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        // The caller reaps the killed child, so there is no waitpid here.
        if (left.count() < 0) {
            kill(child, SIGKILL);
            return false;
        }
        pollfd wait{fd, POLLIN, 0};
        // The added millisecond makes up for the rounding down and keeps the wait from being 0,
        // which would spin.
        const int ready = poll(&wait, 1, static_cast<int>(left.count()) + 1);
        if (ready < 0 && errno != EINTR) return true;
        if (ready <= 0) continue;
        std::uint8_t chunk[256];
        const ssize_t got = read(fd, chunk, sizeof chunk);
        if (got < 0 && errno == EINTR) continue;
        // A read of 0 means the write end is closed: the child has ended, whether normally or by a
        // crash.
        if (got <= 0) return true;
        bytes.insert(bytes.end(), chunk, chunk + got);
        // The time starts afresh whenever results arrive, which gives each step its own time-out.
        deadline = std::chrono::steady_clock::now() + timeOut;
    }
}

}  // namespace

PdfGuardResult RunPdfStepInChild(const std::function<int()>& step,
                                 std::chrono::milliseconds timeOut) {
    PdfGuardResult guard;
    const pid_t child = PdfFork();
    if (child < 0) return guard;
    if (child == 0) PdfRunChild(step);

    const auto deadline = std::chrono::steady_clock::now() + timeOut;
    // The child's process descriptor wakes the wait the moment it ends.
    const int childFd = static_cast<int>(syscall(SYS_pidfd_open, child, 0));
    auto pause = std::chrono::microseconds(200);
    int status = 0;
    for (;;) {
        const pid_t done = waitpid(child, &status, WNOHANG);
        if (done == child) break;
        // waitpid fails, for instance, when the process ignores SIGCHLD and the ended child leaves
        // no status. The outcome then stays NoChild.
        if (done < 0) {
            if (childFd >= 0) close(childFd);
            return guard;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            // Reaps the killed child, which would otherwise stay behind as a zombie.
            waitpid(child, &status, 0);
            if (childFd >= 0) close(childFd);
            guard.outcome = PdfGuardOutcome::TimedOut;
            return guard;
        }
        if (childFd >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{childFd, POLLIN, 0};
            // The result is not looked at: after a wake-up, an interruption or the end of the
            // time, waitpid and the deadline decide at the top of the loop.
            poll(&wait, 1, static_cast<int>(left.count()) + 1);
            continue;
        }
        // Without a process descriptor: short waits first, as most steps
        // take a few milliseconds.
        const timespec wait{0, static_cast<long>(pause.count()) * 1000};
        nanosleep(&wait, nullptr);
        // The waits run 0.2, 0.4, 0.8 and so on up to 25.6 milliseconds, where the doubling stops.
        if (pause < std::chrono::milliseconds(20)) pause *= 2;
    }
    if (childFd >= 0) close(childFd);
    if (WIFEXITED(status)) {
        guard.outcome = PdfGuardOutcome::Finished;
        guard.result = WEXITSTATUS(status);
    } else {
        guard.outcome = PdfGuardOutcome::Crashed;
    }
    return guard;
}

PdfGuardSteps RunPdfStepsInChild(const std::function<int()>& prepare, std::size_t count,
                                 const std::function<int(std::size_t)>& step,
                                 std::chrono::milliseconds timeOut) {
    PdfGuardSteps run;
    run.steps.resize(count);
    std::size_t next = 0;
    bool first = true;
    // The first round runs even for a count of 0, so that the preparation's outcome is known. Each
    // further round starts past at least one more step, so the loop ends.
    while (first || next < count) {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC) != 0) return run;
        const pid_t child = PdfFork();
        if (child < 0) {
            close(fds[0]);
            close(fds[1]);
            return run;
        }
        if (child == 0) {
            close(fds[0]);
            PdfRunStepsChild(fds[1], prepare, next, count, step);
        }
        // The parent must give up its own write end, or the read would never see the pipe close.
        close(fds[1]);
        std::vector<std::uint8_t> bytes;
        const bool inTime = PdfReadChildBytes(child, fds[0], timeOut, bytes);
        close(fds[0]);
        int status = 0;
        while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
        }
        PdfGuardResult failed;
        // Worked out for every child, but used only if the child stopped before its last step.
        failed.outcome = inTime ? PdfGuardOutcome::Crashed : PdfGuardOutcome::TimedOut;
        if (bytes.empty()) {
            // The preparation itself failed: nothing after it is known.
            if (first) run.prepared = failed;
            else if (next < count) run.steps[next] = failed;
            return run;
        }
        const PdfGuardResult prepared{PdfGuardOutcome::Finished, bytes[0]};
        if (first) run.prepared = prepared;
        first = false;
        // A later child that prepares otherwise than the first is not trusted.
        if (prepared.result != 0 || prepared.result != run.prepared.result) {
            // When a later child's preparation returns something other than 0, the step it was to
            // start with is marked as failed and the rest stay NoChild.
            if (next < count && run.steps[next].outcome == PdfGuardOutcome::NoChild &&
                run.prepared.result == 0)
                run.steps[next] = failed;
            return run;
        }
        // Byte 0 is the preparation, so steps start at byte 1. With three steps of which the
        // second crashes, the first child sends two bytes, step 1 is marked as crashed, and the
        // second child sends the preparation and step 2.
        for (std::size_t i = 1; i < bytes.size() && next < count; ++i, ++next)
            run.steps[next] = PdfGuardResult{PdfGuardOutcome::Finished, bytes[i]};
        if (next >= count) break;
        // The child ended within a step: that step failed, the next child goes on.
        run.steps[next++] = failed;
    }
    return run;
}

std::size_t PdfGuardChildrenStarted() {
    return g_childrenStarted.load();
}
