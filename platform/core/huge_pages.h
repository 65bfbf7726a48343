#pragma once
// Asks the kernel to back a large, freshly reserved buffer with huge pages, so
// that filling it takes one fault per 2 MiB instead of one per 4 KiB (faults
// dominate filling a new buffer of tens of megabytes). Only the whole huge
// pages inside the range are advised; smaller buffers are left alone.
#include <sys/mman.h>

#include <cstddef>
#include <cstdint>

namespace platform {

constexpr std::size_t kHugePageBytes = std::size_t{2} << 20;

// Zeroed pages of a buffer's own: `bytes` is what to give back to
// UnmapZeroedPages (the size rounded up), `data` null when none were mapped.
struct MappedPages {
    void* data = nullptr;
    std::size_t bytes = 0;
};

// Pages for a buffer that is filled soon after it is made (a picture
// surface): from one huge page on, the buffer starts on a huge page and is
// advised as huge pages, so that filling it takes one fault per 2 MiB, not
// one per 4 KiB; smaller buffers get plain pages.
MappedPages MapZeroedPages(std::size_t bytes);
void UnmapZeroedPages(const MappedPages& pages);

}  // namespace platform

inline void AdviseHugePages(const void* begin, std::size_t bytes) {
    constexpr std::uintptr_t kHugePage = platform::kHugePageBytes;
    if (bytes < 2 * kHugePage) {
        return;
    }
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (start + bytes) & ~(kHugePage - 1);
    if (last > first) {
        // Advice only: a kernel without huge pages refuses it and nothing changes.
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
    }
}
