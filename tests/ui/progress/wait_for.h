#pragma once
// Waiting in the progress tests for what another thread is expected to do,
// with a time-out rather than a fixed sleep.
#include <chrono>
#include <functional>
#include <thread>

namespace progress_test {

// Waits until `done` answers true or two seconds pass; answers `done`.
inline bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return done();
}

}  // namespace progress_test
