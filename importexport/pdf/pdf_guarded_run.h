#pragma once
// Runs a step of PDF reading in a forked child first. PoDoFo 0.9 crashes on
// some damaged files (null objects in its encryption set-up, stack overflows
// in its parser); such a file must fail its import, never the program. The
// step is deterministic on the same bytes, so a child that finishes shows that
// the parent can run the same step safely.

#include <chrono>
#include <cstddef>
#include <functional>
#include <vector>

enum class PdfGuardOutcome {
    Finished,  // the child returned; its result is given
    Crashed,   // the child died of a signal or ran out of memory
    TimedOut,  // the child was killed at the time-out
    NoChild,   // no child could be made; the caller decides
};

struct PdfGuardResult {
    PdfGuardOutcome outcome = PdfGuardOutcome::NoChild;
    int result = 0;  // the step's result, 0..255, when Finished
};

// How long a child may take, and how much memory it may add.
constexpr std::chrono::seconds kPdfGuardTimeOut{30};
constexpr unsigned long long kPdfGuardMemoryBytes = 3ull << 30;

// Runs `step` in a child that ends with its result; waits at most `timeOut`.
PdfGuardResult RunPdfStepInChild(const std::function<int()>& step,
                                 std::chrono::milliseconds timeOut = kPdfGuardTimeOut);

// The steps of one document in as few children as it takes: every child runs
// `prepare` first, then the steps from the first not yet done, each step's
// result sent back as it ends. A step that crashes or runs past `timeOut`
// (each step has its own) ends its child there with that outcome; the next
// child goes on after it. When `prepare` does not finish with 0 the run
// stops: `prepared` says how, and the steps not reached are NoChild.
struct PdfGuardSteps {
    PdfGuardResult prepared;
    std::vector<PdfGuardResult> steps;
};
PdfGuardSteps RunPdfStepsInChild(const std::function<int()>& prepare, std::size_t count,
                                 const std::function<int(std::size_t)>& step,
                                 std::chrono::milliseconds timeOut = kPdfGuardTimeOut);

// How many guard children this process has started (the tests count them).
std::size_t PdfGuardChildrenStarted();
