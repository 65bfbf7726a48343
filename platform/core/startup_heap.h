#pragma once
// Fresh memory is dear on some machines (a page's first touch costs
// microseconds), and start-up touches several megabytes of heap before the
// main window shows. The heap is reserved once at its start-up size and its
// pages are faulted in (2 MB at a time where the kernel offers huge pages)
// and touched on a thread of its own, a piece at a time, while the main
// thread starts the toolkit; the main thread then finds them present.

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace platform {

// Where the helper thread waits before its further work.
struct StartupGate {
    std::mutex lock;
    std::condition_variable_any opened;
    bool open = false;
};

// The part of the heap whose pages are being faulted in, the thread doing it
// (the pager) and the helper thread for further work, which are joined when
// this goes (keep it in main()'s scope, so that nothing of the program is
// torn down under the threads' feet).
struct StartupHeap {
    void* begin = nullptr;
    std::size_t bytes = 0;
    std::shared_ptr<StartupGate> gate = std::make_shared<StartupGate>();
    std::jthread helper;
    std::jthread pager;

    // Lets the helper go on to its further work. Until then it waits, so that
    // it leaves the processor to the display's connection (the X server
    // answers more slowly while another thread of ours is busy); if this
    // never comes, the work is left undone.
    void LetHelperGoOn() const;
};

// Call first thing in main(), once, and keep what it returns there.
// Allocations up to a few megabytes are then kept in the heap (the biggest
// surfaces still get pages of their own) and freed memory stays for reuse
// up to a bound. `then` runs on the helper thread once LetHelperGoOn was
// called: more start-up work that needs no display, done while the main
// thread loads the toolkit's theme.
StartupHeap PrefaultStartupHeap(std::function<void()> then = {});

}  // namespace platform
