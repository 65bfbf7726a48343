#pragma once
// Every blade and material preset gets an id of its own when it is made.
// Tool data refer to presets by these ids and look them up in their
// settings' managers, so a deleted preset can no longer be reached.
#include <cstdint>

using PRESET_ID = std::uint64_t;
constexpr PRESET_ID kNoPresetId = 0;

// A new id, never 0 and never handed out before in this process.
PRESET_ID NewPresetId();
