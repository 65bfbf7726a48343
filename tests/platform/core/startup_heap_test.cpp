#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include "platform/core/startup_heap.h"

namespace {

constexpr std::size_t kPage = 4096;

std::size_t ResidentPages(const platform::StartupHeap& heap) {
    std::vector<unsigned char> present((heap.bytes + kPage - 1) / kPage);
    if (mincore(heap.begin, heap.bytes, present.data()) != 0) return 0;
    std::size_t count = 0;
    for (unsigned char page : present) count += page & 1;
    return count;
}

bool KernelPopulates() {
#ifdef MADV_POPULATE_WRITE
    const int advice = MADV_POPULATE_WRITE;
#else
    const int advice = 23;
#endif
    void* probe = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool taken = probe != MAP_FAILED && madvise(probe, kPage, advice) == 0;
    if (probe != MAP_FAILED) munmap(probe, kPage);
    return taken;
}

TEST(StartupHeap, ItsPagesBecomePresentWithoutBeingTouched) {
    if (!KernelPopulates()) GTEST_SKIP() << "this kernel does not fault pages in on request";
    std::atomic<bool> thenRan{false};
    platform::StartupHeap heap = platform::PrefaultStartupHeap([&thenRan] { thenRan = true; });
    ASSERT_NE(heap.begin, nullptr);
    ASSERT_GE(heap.bytes, std::size_t{4} << 20);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(heap.begin) % kPage, 0u);
    const std::size_t pages = heap.bytes / kPage;
    // Both the paging and the further work wait for their go.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LT(ResidentPages(heap), pages / 2);
    EXPECT_FALSE(thenRan);
    heap.LetHelpersGoOn();
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (ResidentPages(heap) < pages && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ResidentPages(heap), pages);
    heap.helper.join();
    EXPECT_TRUE(thenRan);
    // The memory is the heap's: what is allocated next is usable as ever.
    std::vector<unsigned char> block(std::size_t{1} << 20, 0x5A);
    EXPECT_EQ(block.front(), 0x5A);
    EXPECT_EQ(block.back(), 0x5A);
}

TEST(StartupHeap, WithoutItsGoTheFurtherWorkIsLeftAndTheThreadStillEnds) {
    std::atomic<bool> thenRan{false};
    {
        const platform::StartupHeap heap =
            platform::PrefaultStartupHeap([&thenRan] { thenRan = true; });
    }
    EXPECT_FALSE(thenRan);
}

}  // namespace
