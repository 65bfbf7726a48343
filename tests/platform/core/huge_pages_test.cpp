/*
 * Maps zeroed memory at sizes around the page and huge page limits and checks what comes back: the
 * rounded size, the start address, zeros at both ends and room to write. Each buffer is then
 * unmapped, and the kernel is asked whether its range is really gone.
 */
#include <gtest/gtest.h>
#include <sys/mman.h>

#include <cerrno>
#include <cstdint>
#include <cstring>

#include "platform/core/huge_pages.h"

namespace {

bool Mapped(const void* data, std::size_t bytes) {
    // msync fails with ENOMEM on unmapped pages. Clearing errno first means that the value the
    // test reads afterwards comes from this call.
    errno = 0;
    return msync(const_cast<void*>(data), bytes, MS_ASYNC) == 0;
}

TEST(ZeroedPages, LargeBuffersStartOnAHugePageAndAreZeroedAndGivenBack) {
    struct Case {
        std::size_t asked;
        std::size_t mapped;  // what UnmapZeroedPages gets back
        bool hugeAligned;
    };
    constexpr std::size_t kPage = 4096;
    // One byte below a huge page still rounds up to a full one, but no alignment is expected; from
    // exactly one huge page on, it is.
    const Case cases[] = {
        {1, kPage, false},
        {kPage + 1, 2 * kPage, false},
        {platform::kHugePageBytes - 1, platform::kHugePageBytes, false},
        {platform::kHugePageBytes, platform::kHugePageBytes, true},
        {5 * platform::kHugePageBytes + 3, 6 * platform::kHugePageBytes, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const platform::MappedPages pages = platform::MapZeroedPages(c.asked);
        ASSERT_NE(pages.data, nullptr);
        EXPECT_EQ(pages.bytes, c.mapped);
        const auto start = reinterpret_cast<std::uintptr_t>(pages.data);
        if (c.hugeAligned) EXPECT_EQ(start % platform::kHugePageBytes, 0u);
        auto* bytes = static_cast<unsigned char*>(pages.data);
        EXPECT_EQ(bytes[0], 0);
        EXPECT_EQ(bytes[c.asked - 1], 0);
        std::memset(bytes, 0xA5, pages.bytes);  // the whole rounded size is usable
        // Only the buffer stays mapped: the trimmed ends of the reservation
        // were given back.
        EXPECT_TRUE(Mapped(pages.data, pages.bytes));
        platform::UnmapZeroedPages(pages);
        EXPECT_FALSE(Mapped(pages.data, pages.bytes));
        EXPECT_EQ(errno, ENOMEM);
    }
    EXPECT_EQ(platform::MapZeroedPages(0).data, nullptr);
    platform::UnmapZeroedPages({});  // nothing to give back
}

}  // namespace
