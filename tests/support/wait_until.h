#pragma once
// Waiting in a test for what another thread or process is expected to do:
// polled with a time-out, never a fixed sleep.
#include <chrono>
#include <functional>
#include <thread>

namespace testing_support {

// Asks `done` every `poll` until it answers true (true) or `limit` has
// passed (false, after one last ask). `done` is not asked again once it has
// answered true, so it may consume what it found (a reaped child, say).
inline bool WaitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit,
                      std::chrono::milliseconds poll = std::chrono::milliseconds(1)) {
    const auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
        if (done()) return true;
        std::this_thread::sleep_for(poll);
    }
    return done();
}

}  // namespace testing_support
