#include "platform/core/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

namespace platform {

namespace {

// About what start-up allocates before the main window shows.
constexpr std::size_t kStartupHeapBytes = std::size_t{8} << 20;
// Larger blocks (the main window's and the mat's surfaces) are mapped apart,
// so that freeing them gives their memory back at once.
constexpr int kMapApartFrom = 4 << 20;
// Free memory at the heap's end kept for reuse before it goes back.
constexpr int kKeepFreeUpTo = 32 << 20;

// Linux 5.14 and later; an older kernel refuses the advice and nothing changes.
#ifdef MADV_POPULATE_WRITE
constexpr int kPopulateWrite = MADV_POPULATE_WRITE;
#else
constexpr int kPopulateWrite = 23;
#endif

constexpr std::uintptr_t kPageBytes = 4096;

}  // namespace

StartupHeap PrefaultStartupHeap(std::function<void()> then) {
    mallopt(M_TRIM_THRESHOLD, kKeepFreeUpTo);
    // The block is taken from the heap itself, then handed back to its end.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kStartupHeapBytes));
    void* block = std::malloc(kStartupHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kMapApartFrom);
    StartupHeap heap;
    if (block == nullptr) {
        if (then) heap.helper = std::jthread(std::move(then));
        return heap;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kPageBytes - 1) & ~(kPageBytes - 1);
    const std::uintptr_t last = (start + kStartupHeapBytes) & ~(kPageBytes - 1);
    std::free(block);
    // Faulting a page in only makes it present: whatever the main thread has
    // written there meanwhile stays. Should the heap shrink first, the call
    // fails on what is gone and nothing else happens.
    heap.begin = reinterpret_cast<void*>(first);
    heap.bytes = last - first;
    heap.helper = std::jthread([first, last, then = std::move(then)] {
        madvise(reinterpret_cast<void*>(first), last - first, kPopulateWrite);
        if (then) then();
    });
    return heap;
}

}  // namespace platform
