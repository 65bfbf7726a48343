#include "platform/core/startup_heap.h"

#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <utility>

#include "platform/core/huge_pages.h"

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
// The advice holds the process's map lock while it faults pages in, and any
// mapping the main thread makes meanwhile (a library, a locale's file) waits
// for it: a small piece at a time, the main thread waits a fraction of a
// millisecond at most instead of the whole heap's time.
constexpr std::uintptr_t kPopulatePieceBytes = 256 << 10;

// A page the kernel has made present can still cost the thread that touches
// it first several microseconds (a virtual machine's hypervisor maps it then,
// unseen by the kernel): one read of each page here takes that cost off the
// main thread. The bytes may be handed out and written by the main thread
// meanwhile; their value is never used, so the sanitizers are kept out.
__attribute__((no_sanitize("address", "thread", "memory"))) void TouchPages(
    std::uintptr_t begin, std::uintptr_t end) {
    for (std::uintptr_t page = begin; page < end; page += kPageBytes)
        static_cast<void>(*reinterpret_cast<const volatile unsigned char*>(page));
}

// Waits until the gate opens (true) or the thread is asked to stop (false).
bool PassGate(StartupGate& gate, const std::stop_token& stop) {
    std::unique_lock<std::mutex> guard(gate.lock);
    return gate.opened.wait(guard, stop, [&gate] { return gate.open; });
}

}  // namespace

StartupHeap PrefaultStartupHeap(std::function<void()> then) {
    mallopt(M_TRIM_THRESHOLD, kKeepFreeUpTo);
    // The block is taken from the heap itself, then handed back to its end.
    mallopt(M_MMAP_THRESHOLD, static_cast<int>(2 * kStartupHeapBytes));
    void* block = std::malloc(kStartupHeapBytes);
    mallopt(M_MMAP_THRESHOLD, kMapApartFrom);
    StartupHeap heap;
    const std::shared_ptr<StartupGate> gate = heap.gate;
    // Waits for the gate, or for the heap's owner going away first.
    auto goOn = [gate, then = std::move(then)](const std::stop_token& stop) {
        if (!then || !PassGate(*gate, stop)) return;
        then();
    };
    if (block == nullptr) {
        heap.helper = std::jthread(std::move(goOn));
        return heap;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kPageBytes - 1) & ~(kPageBytes - 1);
    const std::uintptr_t last = (start + kStartupHeapBytes) & ~(kPageBytes - 1);
    std::free(block);
    // The heap's whole huge pages come in with one fault each, not 512 (the
    // stretch below the first one keeps small pages: earlier memory shares
    // it). That leaves the pager so little to do that it need not wait for
    // the display's start.
    AdviseHugePages(reinterpret_cast<void*>(first), last - first);
    // Faulting a page in only makes it present, and reading it changes
    // nothing: whatever the main thread has written there meanwhile stays.
    // The heap must not shrink under the reads, so nothing is handed back
    // to the system until they are done.
    heap.begin = reinterpret_cast<void*>(first);
    heap.bytes = last - first;
    heap.helper = std::jthread(std::move(goOn));
    mallopt(M_TRIM_THRESHOLD, std::numeric_limits<int>::max());
    heap.pager = std::jthread([first, last](const std::stop_token& stop) {
        for (std::uintptr_t piece = first; piece < last && !stop.stop_requested();
             piece += kPopulatePieceBytes) {
            const std::uintptr_t end = std::min(last, piece + kPopulatePieceBytes);
            if (madvise(reinterpret_cast<void*>(piece), end - piece, kPopulateWrite) != 0) break;
            TouchPages(piece, end);
            // A thread woken on this processor (the display's server
            // answering the main thread) goes first.
            std::this_thread::yield();
        }
        mallopt(M_TRIM_THRESHOLD, kKeepFreeUpTo);
    });
    return heap;
}

void StartupHeap::LetHelperGoOn() const {
    {
        const std::lock_guard<std::mutex> guard(gate->lock);
        gate->open = true;
    }
    gate->opened.notify_all();
}

}  // namespace platform
