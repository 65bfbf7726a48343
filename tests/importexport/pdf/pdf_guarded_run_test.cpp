// The guard child: what a step gives back, and a step that crashes, hangs or
// throws never reaches the test process.

#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <stdexcept>
#include <vector>

#include "importexport/pdf/pdf_guarded_run.h"

namespace {

TEST(PdfGuardedRun, OutcomesOfSteps) {
    using namespace std::chrono_literals;
    // The result is compared for Finished steps alone; the 0 in the others just fills the field. A
    // thrown exception counts as Finished with the result 255, so a step that returns 255 itself
    // would look the same.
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
             // pause sleeps until a signal arrives and the loop sends it back to sleep, so the
             // step uses hardly any processor time: the limit has to count elapsed time.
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

// One child serves every step; a step that crashes or hangs fails alone and a
// new child (prepared again) goes on after it.
TEST(PdfGuardedRun, StepsShareOneChild) {
    using namespace std::chrono_literals;
    using Outcome = PdfGuardOutcome;
    const auto crash = [] { raise(SIGSEGV); };
    const auto hang = [] {
        for (;;) pause();
    };
    // The children field tells how many processes the run starts, and so when one is replaced.
    // With a crash in step 1, the first child does step 0 and dies, then a second is prepared and
    // does step 2: two children. The failed step is not tried again. After a crash in the last
    // step nothing is left to do, so one child is enough, and a throw costs no child.
    struct StepsCase {
        const char* name;
        // A nonzero result, here 4, refuses the steps: the preparation still counts as Finished,
        // but every step is NoChild.
        std::function<int()> prepare;
        std::function<int(std::size_t)> step;
        Outcome prepared;
        std::vector<Outcome> outcomes;
        std::vector<int> results;  // of the Finished steps
        std::size_t children;
    } cases[] = {
        {"all finish", [] { return 0; }, [](std::size_t i) { return int(i) + 10; },
         Outcome::Finished, {Outcome::Finished, Outcome::Finished, Outcome::Finished},
         {10, 11, 12}, 1},
        {"second crashes", [] { return 0; },
         [crash](std::size_t i) {
             if (i == 1) crash();
             return int(i);
         },
         Outcome::Finished, {Outcome::Finished, Outcome::Crashed, Outcome::Finished}, {0, 0, 2}, 2},
        {"second hangs", [] { return 0; },
         [hang](std::size_t i) {
             if (i == 1) hang();
             return int(i);
         },
         Outcome::Finished, {Outcome::Finished, Outcome::TimedOut, Outcome::Finished}, {0, 0, 2}, 2},
        {"last crashes", [] { return 0; },
         [crash](std::size_t i) {
             if (i == 2) crash();
             return 3;
         },
         Outcome::Finished, {Outcome::Finished, Outcome::Finished, Outcome::Crashed}, {3, 3, 0}, 1},
        {"step throws", [] { return 0; },
         [](std::size_t i) -> int {
             if (i == 0) throw std::runtime_error("no");
             return 1;
         },
         Outcome::Finished, {Outcome::Finished, Outcome::Finished, Outcome::Finished}, {255, 1, 1}, 1},
        {"preparation refuses", [] { return 4; }, [](std::size_t) { return 0; }, Outcome::Finished,
         {Outcome::NoChild, Outcome::NoChild, Outcome::NoChild}, {0, 0, 0}, 1},
        {"preparation crashes",
         [crash] {
             crash();
             return 0;
         },
         [](std::size_t) { return 0; }, Outcome::Crashed,
         {Outcome::NoChild, Outcome::NoChild, Outcome::NoChild}, {0, 0, 0}, 1},
    };
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The counter may already stand above 0 from earlier runs in this process, so the case
        // checks the difference.
        const std::size_t before = PdfGuardChildrenStarted();
        const PdfGuardSteps run = RunPdfStepsInChild(c.prepare, 3, c.step, 300ms);
        EXPECT_EQ(PdfGuardChildrenStarted() - before, c.children);
        EXPECT_EQ(run.prepared.outcome, c.prepared);
        // Steps that never ran still have an entry, so three are expected even when the
        // preparation fails. The ASSERT guards the indexing below.
        ASSERT_EQ(run.steps.size(), 3u);
        for (std::size_t i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(run.steps[i].outcome, c.outcomes[i]);
            if (c.outcomes[i] == Outcome::Finished) {
                EXPECT_EQ(run.steps[i].result, c.results[i]);
            }
        }
    }
}

}  // namespace
