/*
 * Starts the prefaulting of the heap and watches its effects from outside, through mincore and the
 * smaps listing, without touching the pages. The work handed to PrefaultStartupHeap runs on a
 * helper thread, but not before LetHelperGoOn is called. Tests that depend on a kernel ability
 * probe for it first and skip themselves where it is missing.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/core/huge_pages.h"
#include "platform/core/startup_heap.h"

namespace {

constexpr std::size_t kPage = 4096;

// mincore fills one byte per page, whose lowest bit says whether the page is in memory. The byte
// count is rounded up, so 4097 bytes need two entries. A failed call counts as no pages, which
// makes a waiting caller run into its time limit.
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
    // Headers without the name say nothing about the running kernel, so the number is passed
    // directly and the probe below decides.
    const int advice = 23;
#endif
    void* probe = mmap(nullptr, kPage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    const bool taken = probe != MAP_FAILED && madvise(probe, kPage, advice) == 0;
    if (probe != MAP_FAILED) munmap(probe, kPage);
    return taken;
}

TEST(StartupHeap, ItsPagesBecomePresentWithoutBeingTouched) {
    if (!KernelPopulates()) GTEST_SKIP() << "this kernel does not fault pages in on request";
    // Atomic because the helper thread writes it while the test thread reads it.
    std::atomic<bool> thenRan{false};
    platform::StartupHeap heap = platform::PrefaultStartupHeap([&thenRan] { thenRan = true; });
    ASSERT_NE(heap.begin, nullptr);
    ASSERT_GE(heap.bytes, std::size_t{4} << 20);
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(heap.begin) % kPage, 0u);
    const std::size_t pages = heap.bytes / kPage;
    // The pages come in at once; the further work waits for its go.
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The pages arrive in the background, so this polls every 5 ms and gives up after 20 seconds
    // instead of hanging.
    while (ResidentPages(heap) < pages && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    EXPECT_EQ(ResidentPages(heap), pages);
    EXPECT_FALSE(thenRan);
    // The go has to come before the join, since the helper holds its further work back until then.
    heap.LetHelperGoOn();
    heap.helper.join();
    EXPECT_TRUE(thenRan);
    // The memory is the heap's: what is allocated next is usable as ever.
    std::vector<unsigned char> block(std::size_t{1} << 20, 0x5A);
    EXPECT_EQ(block.front(), 0x5A);
    EXPECT_EQ(block.back(), 0x5A);
}

// Whether the kernel hands out huge pages to memory advised so.
bool KernelOffersHugePages() {
    std::ifstream mode("/sys/kernel/mm/transparent_hugepage/enabled");
    std::string text;
    std::getline(mode, text);
    // The file lists all modes with the active one in brackets, so "always madvise [never]" gives
    // false. An unreadable file leaves the text empty and gives false too.
    return text.find("[always]") != std::string::npos ||
           text.find("[madvise]") != std::string::npos;
}

// The "THPeligible" flag of the mapping holding `address`, from smaps.
bool HugePagesEligible(std::uintptr_t address) {
    std::ifstream maps("/proc/self/smaps");
    std::string line;
    bool inside = false;
    while (std::getline(maps, line)) {
        std::uintptr_t begin = 0, end = 0;
        // Only a mapping's header line starts with two hexadecimal addresses; the lines after it
        // describe that mapping until the next header. The end address is exclusive.
        if (std::sscanf(line.c_str(), "%lx-%lx ", &begin, &end) == 2) {
            inside = begin <= address && address < end;
        } else if (inside && line.starts_with("THPeligible:")) {
            return line.find('1') != std::string::npos;
        }
    }
    return false;
}

TEST(StartupHeap, ItsWholeHugePagesMayComeInAsHugePages) {
    if (!KernelOffersHugePages()) GTEST_SKIP() << "this kernel offers no huge pages";
    const platform::StartupHeap heap = platform::PrefaultStartupHeap();
    ASSERT_NE(heap.begin, nullptr);
    constexpr std::uintptr_t kHuge = platform::kHugePageBytes;
    const auto begin = reinterpret_cast<std::uintptr_t>(heap.begin);
    // Rounds up to a huge page boundary: a start half a huge page past one moves to the next, an
    // aligned start stays. The check below makes sure a whole huge page fits from there.
    const std::uintptr_t firstHuge = (begin + kHuge - 1) & ~(kHuge - 1);
    ASSERT_LE(firstHuge + kHuge, begin + heap.bytes);
    EXPECT_TRUE(HugePagesEligible(firstHuge));
}

TEST(StartupHeap, WithoutItsGoTheFurtherWorkIsLeftAndTheThreadStillEnds) {
    std::atomic<bool> thenRan{false};
    {
        // The heap is destroyed at the end of this block without a go. The flag is declared
        // outside because the work refers to it and it is read after the destruction.
        const platform::StartupHeap heap =
            platform::PrefaultStartupHeap([&thenRan] { thenRan = true; });
    }
    EXPECT_FALSE(thenRan);
}

}  // namespace
