/*
 * Hands out increasing ids from an atomic counter that starts at 1.
 */
#include "cutter/presets/preset_id.h"

#include <atomic>

PRESET_ID NewPresetId() {
    static std::atomic<PRESET_ID> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}
