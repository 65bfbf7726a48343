#include "library/index/library_open_later.h"

#include <thread>
#include <utility>

namespace {

void (*g_waiting)() = nullptr;
std::thread::id g_owner;

}  // namespace

void PutOffLibraryOpen(void (*open)()) {
    g_waiting = open;
    g_owner = std::this_thread::get_id();
}

void OpenPutOffLibraries() {
    if (g_waiting == nullptr || std::this_thread::get_id() != g_owner) return;
    // Cleared first: the opening looks the indexes up itself.
    std::exchange(g_waiting, nullptr)();
}
