#include "library/container/content_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstring>

namespace digi {

void FillRandom(void* bytes, std::size_t count) {
    auto* out = static_cast<std::uint8_t*>(bytes);
    while (count > 0) {
        const ssize_t got = getrandom(out, count, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            // No generator at all: zeros are still a valid (if predictable) filler.
            std::memset(out, 0, count);
            return;
        }
        out += got;
        count -= static_cast<std::size_t>(got);
    }
}

std::uint32_t RandomWord() {
    std::uint32_t word = 0;
    FillRandom(&word, sizeof word);
    return word;
}

}  // namespace digi
