// The guard child: what a step gives back, and a step that crashes, hangs or
// throws never reaches the test process.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>

#include "importexport/pdf/pdf_guarded_run.h"

namespace {

TEST(PdfGuardedRun, OutcomesOfSteps) {
    using namespace std::chrono_literals;
    struct GuardCase {
        const char* name;
        std::function<int()> step;
        PdfGuardOutcome outcome;
        int result;
    } cases[] = {
        {"result", [] { return 7; }, PdfGuardOutcome::Finished, 7},
        {"zero", [] { return 0; }, PdfGuardOutcome::Finished, 0},
        {"throws", []() -> int { throw std::runtime_error("no"); }, PdfGuardOutcome::Finished, 255},
        {"crashes",
         [] {
             raise(SIGSEGV);
             return 0;
         },
         PdfGuardOutcome::Crashed, 0},
        {"aborts",
         [] {
             abort();
             return 0;
         },
         PdfGuardOutcome::Crashed, 0},
        {"hangs",
         [] {
             for (;;) pause();
             return 0;
         },
         PdfGuardOutcome::TimedOut, 0},
    };
    for (const GuardCase& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfGuardResult guard = RunPdfStepInChild(c.step, 300ms);
        EXPECT_EQ(guard.outcome, c.outcome);
        if (c.outcome == PdfGuardOutcome::Finished) {
            EXPECT_EQ(guard.result, c.result);
        }
    }
}

}  // namespace
