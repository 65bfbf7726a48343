#pragma once
// Test helper: a named mat size appended to a store as the callers add one.
#include <cstdint>
#include <memory>

#include "matview/matsizes/custom_mat_sizes.h"

namespace matsizes_test {

inline CUSTOM_MAT_SIZE* AddEntry(CUSTOM_MAT_SIZE_STORE* store, const char16_t* name,
                                 std::int32_t unit, std::int32_t width, std::int32_t height) {
    auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
    InitCustomMatSize(*entry);
    entry->name.Assign(name);
    entry->unit = unit;
    entry->width = width;
    entry->height = height;
    store->entries.push_back(std::move(entry));
    return store->entries.back().get();
}

}  // namespace matsizes_test
