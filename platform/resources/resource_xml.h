#pragma once
// What the readers of the resource kinds share (internal to platform/resources).
#include <cstdint>

namespace platform {

// Decimal or "0x" hexadecimal, 0 to 65535, nothing else.
bool ParseResourceId(const char* text, std::uint32_t& id);

}  // namespace platform
