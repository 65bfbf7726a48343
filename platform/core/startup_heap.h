#pragma once
// Fresh memory is dear on some machines (a page's first touch costs
// microseconds), and start-up touches several megabytes of heap before the
// main window shows. The heap is reserved once at its start-up size and its
// pages are faulted in on a thread of its own, in one call, while the main
// thread starts the display; the main thread then finds them present.

#include <cstddef>
#include <functional>
#include <thread>

namespace platform {

// The part of the heap whose pages are being faulted in, and the thread
// doing it, which is joined when this goes (keep it in main()'s scope, so
// that nothing of the program is torn down under the thread's feet).
struct StartupHeap {
    void* begin = nullptr;
    std::size_t bytes = 0;
    std::jthread helper;
};

// Call first thing in main(), once, and keep what it returns there.
// Allocations up to a few megabytes are then kept in the heap (the biggest
// surfaces still get pages of their own) and freed memory stays for reuse
// up to a bound. `then` runs on the same thread once the pages are in: more
// start-up work that needs no display, done while the main thread starts
// it, one helper thread at a time.
StartupHeap PrefaultStartupHeap(std::function<void()> then = {});

}  // namespace platform
