#pragma once
// Runs a step of PDF reading in a forked child first. PoDoFo 0.9 crashes on
// some damaged files (null objects in its encryption set-up, stack overflows
// in its parser); such a file must fail its import, never the program. The
// step is deterministic on the same bytes, so a child that finishes shows that
// the parent can run the same step safely.

#include <chrono>
#include <functional>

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
