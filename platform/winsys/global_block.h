#pragma once
// What a memory block handle points at (internal to the window system).
#include <cstddef>
#include <vector>

namespace platform::winsys {

struct GlobalBlock {
    std::vector<std::byte> bytes;
};

}  // namespace platform::winsys
