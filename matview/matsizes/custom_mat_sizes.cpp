// The custom mat size stores and their preference values.
#include "matview/matsizes/custom_mat_sizes.h"

#include <algorithm>
#include <string>

#include "foundation/prefs/prefs_manager.h"
#include "platform/text/utf.h"

namespace {

// Keeps the named sizes in one process-wide list of stores and copies them to and from numbered
// preference values. AddMatSizeEntry makes the store of kind 0, FindFreeMatSizeEntry finds it, and
// the remaining functions work on the store passed to them. Stores and entries are held through
// unique_ptr, so pointers handed out survive growth of the lists but not removal or
// ClearMatSizeList. There is no locking around the list.
std::vector<std::unique_ptr<CUSTOM_MAT_SIZE_STORE>>& StoreList() {
    static std::vector<std::unique_ptr<CUSTOM_MAT_SIZE_STORE>> stores;
    return stores;
}

// A damaged count must not keep the load busy for billions of indices.
constexpr std::int32_t kMaxCustomMatSizes = 4096;

// Indices count from 0, so the fourth width is stored as "custom_mat_w_3".
std::u16string ValueName(const char* prefix, std::int32_t index) {
    return platform::Utf8ToUtf16(prefix + std::to_string(index));
}

// Null for an unknown unit, in which case saving writes no unit value for that entry. Loading
// passes only the three known units, so it never compares with null.
const char16_t* UnitText(std::int32_t unit) {
    switch (unit) {
        case CUSTOM_MAT_INCHES: return u"in";
        case CUSTOM_MAT_CENTIMETRES: return u"cm";
        case CUSTOM_MAT_MILLIMETRES: return u"mm";
        default: return nullptr;
    }
}

}  // namespace

// Refusing a second store of kind 0 keeps the search unambiguous. Null therefore means that one
// exists, and the caller should look it up.
CUSTOM_MAT_SIZE_STORE* AddMatSizeEntry() {
    if (FindFreeMatSizeEntry() != nullptr) return nullptr;
    auto& stores = StoreList();
    stores.push_back(std::make_unique<CUSTOM_MAT_SIZE_STORE>());
    return stores.back().get();
}

CUSTOM_MAT_SIZE_STORE* FindFreeMatSizeEntry() {
    for (const auto& store : StoreList()) {
        if (store->kind == 0) return store.get();
    }
    return nullptr;
}

void ClearMatSizeList() {
    StoreList().clear();
}

CUSTOM_MAT_SIZE& InitCustomMatSize(CUSTOM_MAT_SIZE& record) {
    record.unit = CUSTOM_MAT_INCHES;
    record.width = 12000;
    record.height = 12000;
    record.name.Assign(u"");
    return record;
}

CUSTOM_MAT_SIZE* FindMatSizeByName(CUSTOM_MAT_SIZE_STORE* store, const char16_t* name) {
    if (store == nullptr || name == nullptr || name[0] == 0) return nullptr;
    for (const auto& entry : store->entries) {
        if (platform::WideCompareNoCase(entry->name.c_str(), name) == 0) return entry.get();
    }
    return nullptr;
}

// Matches by address, not by name or size. A successful call deletes the entry, so the caller's
// pointer must not be used afterwards.
bool RemoveCustomMatSize(CUSTOM_MAT_SIZE_STORE* store, const CUSTOM_MAT_SIZE* entry) {
    if (store == nullptr) return false;
    auto& entries = store->entries;
    auto it = std::find_if(entries.begin(), entries.end(),
                           [entry](const auto& held) { return held.get() == entry; });
    if (it == entries.end()) return false;
    entries.erase(it);
    return true;
}

bool ClearCustomMatSizes(CUSTOM_MAT_SIZE_STORE* store) {
    if (store != nullptr) store->entries.clear();
    return true;
}

void SaveCustomMatSizes(const CUSTOM_MAT_SIZE_STORE* store, CQZ_PrefsManager& manager) {
    if (store == nullptr) return;
    manager.WriteInt(u"custom_mat_sz", static_cast<std::int32_t>(store->entries.size()));
    std::int32_t index = 0;
    for (const auto& entry : store->entries) {
        manager.WriteString(ValueName("custom_mat_name_", index).c_str(), entry->name.c_str());
        if (const char16_t* unit = UnitText(entry->unit)) {
            manager.WriteString(ValueName("custom_mat_u_", index).c_str(), unit);
        }
        manager.WriteInt(ValueName("custom_mat_w_", index).c_str(), entry->width);
        manager.WriteInt(ValueName("custom_mat_h_", index).c_str(), entry->height);
        ++index;
    }
}

void LoadCustomMatSizes(CUSTOM_MAT_SIZE_STORE* store, CQZ_PrefsManager& manager) {
    if (store == nullptr) return;
    // Starts at 0 so that a count left unread loads nothing. A negative count passes through the
    // min and simply gives no loop turns.
    std::int32_t count = 0;
    manager.ReadInt(u"custom_mat_sz", count);
    count = std::min(count, kMaxCustomMatSizes);
    for (std::int32_t i = 0; i < count; ++i) {
        CQZ_String name;
        if (!manager.ReadString(ValueName("custom_mat_name_", i).c_str(), name)) continue;
        auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
        // The defaults go in before the reads, so a value that a read leaves untouched stays at
        // inches or 12000.
        InitCustomMatSize(*entry);
        entry->name.AssignString(name);
        CQZ_String unit;
        if (manager.ReadString(ValueName("custom_mat_u_", i).c_str(), unit)) {
            // The text is compared ignoring case; one that matches none of "in", "cm" and "mm"
            // leaves the unit at inches.
            for (std::int32_t u = CUSTOM_MAT_INCHES; u <= CUSTOM_MAT_MILLIMETRES; ++u) {
                if (platform::WideCompareNoCase(unit.c_str(), UnitText(u)) == 0) entry->unit = u;
            }
        }
        manager.ReadInt(ValueName("custom_mat_w_", i).c_str(), entry->width);
        manager.ReadInt(ValueName("custom_mat_h_", i).c_str(), entry->height);
        store->entries.push_back(std::move(entry));
    }
}
