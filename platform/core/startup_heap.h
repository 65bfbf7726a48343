#pragma once
// Fresh memory is dear on some machines (a page's first touch costs
// microseconds), and start-up touches several megabytes of heap before the
// main window shows. The heap is reserved once at its start-up size and its
// pages are faulted in on a thread of its own, in one call, while the main
// thread starts the display; the main thread then finds them present.

#include <cstddef>

namespace platform {

// The part of the heap whose pages are being faulted in.
struct StartupHeap {
    void* begin = nullptr;
    std::size_t bytes = 0;
};

// Call first thing in main(), once. Allocations up to a few megabytes are
// then kept in the heap (the biggest surfaces still get pages of their own)
// and freed memory stays for reuse up to a bound.
StartupHeap PrefaultStartupHeap();

}  // namespace platform
