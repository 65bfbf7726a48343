#include "platform/core/huge_pages.h"

namespace platform {

MappedPages MapZeroedPages(std::size_t bytes) {
    if (bytes == 0) return {};
    constexpr std::size_t kPageBytes = 4096;
    if (bytes < kHugePageBytes) {
        const std::size_t rounded = (bytes + kPageBytes - 1) / kPageBytes * kPageBytes;
        void* p = mmap(nullptr, rounded, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) return {};
        return {p, rounded};
    }
    const std::size_t rounded = (bytes + kHugePageBytes - 1) / kHugePageBytes * kHugePageBytes;
    if (rounded < bytes || rounded + kHugePageBytes < rounded) return {};
    // One huge page more than needed, then the ends trimmed so that the
    // buffer starts on a huge page.
    const std::size_t reserved = rounded + kHugePageBytes;
    void* p = mmap(nullptr, reserved, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (p == MAP_FAILED) return {};
    const auto start = reinterpret_cast<std::uintptr_t>(p);
    const std::uintptr_t aligned = (start + kHugePageBytes - 1) & ~(kHugePageBytes - 1);
    const std::size_t head = aligned - start;
    if (head > 0) munmap(p, head);
    const std::size_t tail = reserved - head - rounded;
    if (tail > 0) munmap(reinterpret_cast<void*>(aligned + rounded), tail);
    // Advice only: a kernel without huge pages refuses it and nothing changes.
    // The partly used last huge page stays in small pages, which are taken
    // only as far as the buffer reaches.
    const std::size_t whole = bytes / kHugePageBytes * kHugePageBytes;
    madvise(reinterpret_cast<void*>(aligned), whole, MADV_HUGEPAGE);
    return {reinterpret_cast<void*>(aligned), rounded};
}

void UnmapZeroedPages(const MappedPages& pages) {
    if (pages.data != nullptr && pages.bytes > 0) munmap(pages.data, pages.bytes);
}

}  // namespace platform
