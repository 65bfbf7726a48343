#include "foundation/system/fork_held_lock.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "support/bounded_child.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

// A child forked while another thread keeps taking the lock can take it
// too: the fork never leaves it the lock held by a thread it does not have.
TEST(ForkHeldLock, ForkedChildTakesTheLockWhileAnotherThreadHoldsItOften) {
    std::mutex& lock = NewForkHeldLock();
    std::mutex& other = NewForkHeldLock();
    std::atomic<bool> stop{false};
    std::thread worker([&] {
        while (!stop) {
            { const std::lock_guard<std::mutex> hold(lock); }
            { const std::lock_guard<std::mutex> hold(other); }
        }
    });
    for (int attempt = 0; attempt < 50; ++attempt) {
        const ChildOutcome outcome = RunBoundedChild(
            MiB(256),
            [&] {
                const std::lock_guard<std::mutex> first(lock);
                const std::lock_guard<std::mutex> second(other);
                return true;
            },
            std::chrono::seconds(20));
        ASSERT_EQ(outcome, ChildOutcome::Accepted) << "attempt " << attempt;
    }
    stop = true;
    worker.join();
    // The parent still takes both after all those forks.
    EXPECT_TRUE(lock.try_lock());
    lock.unlock();
    EXPECT_TRUE(other.try_lock());
    other.unlock();
}

}  // namespace
