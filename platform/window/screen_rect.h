#pragma once
// The one rectangle of window and screen positions: left, top, right and
// bottom, in pixels.
#include <cstdint>

namespace platform {

struct SCREEN_RECT {
    std::int32_t left = 0;
    std::int32_t top = 0;
    std::int32_t right = 0;
    std::int32_t bottom = 0;
};

}  // namespace platform
