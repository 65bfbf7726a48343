#include "foundation/system/fork_held_lock.h"

#include <pthread.h>

#include <array>
#include <atomic>
#include <cstddef>
#include <stdexcept>

namespace {

// A handful of process-wide tables use one; the room is fixed so that the
// fork handlers read it without a lock of their own.
constexpr std::size_t kMaxLocks = 16;
std::array<std::mutex*, kMaxLocks> g_locks{};
std::atomic<std::size_t> g_lockCount{0};

std::mutex& RegistryLock() {
    static auto* lock = new std::mutex;
    return *lock;
}

void TakeAll() {
    RegistryLock().lock();
    const std::size_t count = g_lockCount.load(std::memory_order_acquire);
    for (std::size_t i = 0; i < count; ++i) g_locks[i]->lock();
}

void LetGoOfAll() {
    const std::size_t count = g_lockCount.load(std::memory_order_acquire);
    for (std::size_t i = count; i-- > 0;) g_locks[i]->unlock();
    RegistryLock().unlock();
}

}  // namespace

std::mutex& NewForkHeldLock() {
    static const bool installed = pthread_atfork(TakeAll, LetGoOfAll, LetGoOfAll) == 0;
    (void)installed;
    auto* lock = new std::mutex;
    const std::lock_guard<std::mutex> registry(RegistryLock());
    const std::size_t count = g_lockCount.load(std::memory_order_relaxed);
    if (count == kMaxLocks) throw std::length_error("too many fork-held locks");
    g_locks[count] = lock;
    g_lockCount.store(count + 1, std::memory_order_release);
    return *lock;
}
