#pragma once
// Random ids, stream parameters and filler bytes of content containers, from
// the kernel's generator (getrandom).
#include <cstddef>
#include <cstdint>

namespace digi {

void FillRandom(void* bytes, std::size_t count);
std::uint32_t RandomWord();

}  // namespace digi
