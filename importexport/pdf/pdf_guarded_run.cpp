#include "importexport/pdf/pdf_guarded_run.h"

#include <poll.h>
#include <signal.h>
#include <sys/syscall.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>

namespace {

// The address space the process holds now, in bytes (0 when unknown).
unsigned long long PdfCurrentAddressSpace() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) return 0;
    unsigned long long pages = 0;
    const int read = std::fscanf(file, "%llu", &pages);
    std::fclose(file);
    return read == 1 ? pages * static_cast<unsigned long long>(sysconf(_SC_PAGESIZE)) : 0;
}

[[noreturn]] void PdfRunChild(const std::function<int()>& step) {
    // A crash kills the child quietly, whatever handlers the parent installed.
    for (int signal : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) ::signal(signal, SIG_DFL);
    if (const unsigned long long now = PdfCurrentAddressSpace(); now > 0) {
        const rlimit limit{now + kPdfGuardMemoryBytes, now + kPdfGuardMemoryBytes};
        setrlimit(RLIMIT_AS, &limit);
    }
    int result = 255;
    try {
        result = step() & 0xff;
    } catch (...) {
        result = 255;
    }
    _exit(result);
}

}  // namespace

PdfGuardResult RunPdfStepInChild(const std::function<int()>& step,
                                 std::chrono::milliseconds timeOut) {
    PdfGuardResult guard;
    const pid_t child = fork();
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
        if (done < 0) {
            if (childFd >= 0) close(childFd);
            return guard;
        }
        if (std::chrono::steady_clock::now() >= deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            if (childFd >= 0) close(childFd);
            guard.outcome = PdfGuardOutcome::TimedOut;
            return guard;
        }
        if (childFd >= 0) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                deadline - std::chrono::steady_clock::now());
            pollfd wait{childFd, POLLIN, 0};
            poll(&wait, 1, static_cast<int>(left.count()) + 1);
            continue;
        }
        // Without a process descriptor: short waits first, as most steps
        // take a few milliseconds.
        const timespec wait{0, static_cast<long>(pause.count()) * 1000};
        nanosleep(&wait, nullptr);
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
