#include "library/index/library_open_later.h"

#include <thread>
#include <utility>

namespace {

std::function<void()> g_waiting;
std::thread::id g_owner;

}  // namespace

void PutOffLibraryOpen(std::function<void()> open) {
    g_waiting = std::move(open);
    g_owner = std::this_thread::get_id();
}

void OpenPutOffLibraries() {
    if (!g_waiting || std::this_thread::get_id() != g_owner) return;
    // Cleared first: the opening looks the indexes up itself.
    std::exchange(g_waiting, nullptr)();
}
