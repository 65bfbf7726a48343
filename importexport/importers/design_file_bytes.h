#pragma once
// The whole of a design file of another cutting program, read through the
// outside-file guard: a folder, pipe or device is refused and a file past the
// cap is not read at all.
#include <cstdint>
#include <vector>

class CQZ_FilePath;

// Far beyond any design these formats hold, well within memory.
inline constexpr std::uint64_t kMaxDesignFileBytes = 256u << 20;

// False when the file cannot be read whole within the cap.
bool ReadDesignFileBytes(const CQZ_FilePath& path, std::vector<std::uint8_t>& bytes);
