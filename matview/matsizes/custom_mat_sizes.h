#pragma once
// The mat sizes the user defined by name, kept in a process-wide list of
// stores (the one of kind 0 is the one everybody uses) and saved with the
// preferences.
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/text/wide_string.h"

class CQZ_PrefsManager;

// Units a custom size was entered in.
enum CUSTOM_MAT_UNIT : std::int32_t {
    CUSTOM_MAT_INCHES = 0,
    CUSTOM_MAT_CENTIMETRES = 1,
    CUSTOM_MAT_MILLIMETRES = 2,
};

struct CUSTOM_MAT_SIZE {
    std::int32_t unit = CUSTOM_MAT_INCHES;
    std::int32_t width = 12000;  // thousandths of an inch
    std::int32_t height = 12000;
    CQZ_String name;  // unique in its store, ignoring case
};

struct CUSTOM_MAT_SIZE_STORE {
    std::vector<std::unique_ptr<CUSTOM_MAT_SIZE>> entries;  // in the order added
    std::int32_t kind = 0;
};

// A new store of kind 0 when the list has none; otherwise null.
CUSTOM_MAT_SIZE_STORE* AddMatSizeEntry();
// The first store of kind 0, or null.
CUSTOM_MAT_SIZE_STORE* FindFreeMatSizeEntry();
// Deletes every store and its entries.
void ClearMatSizeList();

CUSTOM_MAT_SIZE& InitCustomMatSize(CUSTOM_MAT_SIZE& record);
// Null for an empty name; otherwise the first entry of that name, any case.
CUSTOM_MAT_SIZE* FindMatSizeByName(CUSTOM_MAT_SIZE_STORE* store, const char16_t* name);
// Removes and deletes the entry; false when it is not in the store.
bool RemoveCustomMatSize(CUSTOM_MAT_SIZE_STORE* store, const CUSTOM_MAT_SIZE* entry);
bool ClearCustomMatSizes(CUSTOM_MAT_SIZE_STORE* store);

// "custom_mat_sz" and per entry "custom_mat_name_%d", "custom_mat_u_%d",
// "custom_mat_w_%d", "custom_mat_h_%d". Saving fewer entries than before
// leaves the values of the rest behind (the count hides them). Loading
// appends to what the store holds and skips indices without a name.
void SaveCustomMatSizes(const CUSTOM_MAT_SIZE_STORE* store, CQZ_PrefsManager& manager);
void LoadCustomMatSizes(CUSTOM_MAT_SIZE_STORE* store, CQZ_PrefsManager& manager);
