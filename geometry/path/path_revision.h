#pragma once
// Revisions of paths: each is a fresh value of one process-wide counter, so a
// path rebuilt, or freed and made again at the same address, never carries an
// earlier path's revision.
#include <atomic>
#include <cstdint>

// Paths are also made on worker threads (an image loaded in the background),
// hence atomic; only distinct values are needed, no ordering.
inline std::atomic<std::uint64_t> pathRevisionCounter{0};

inline std::uint64_t NextPathRevision() {
    return pathRevisionCounter.fetch_add(1, std::memory_order_relaxed) + 1;
}
