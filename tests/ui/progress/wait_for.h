#pragma once
// Waiting in the progress tests for what another thread is expected to do,
// with a time-out rather than a fixed sleep.
#include <chrono>
#include <functional>

#include "support/wait_until.h"

namespace progress_test {

// Waits until `done` answers true or two seconds pass; answers `done`.
inline bool WaitFor(const std::function<bool()>& done) {
    return testing_support::WaitUntil(done, std::chrono::seconds(2));
}

}  // namespace progress_test
