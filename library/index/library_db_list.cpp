/*
 * Owns the sets of library indexes and passes work that is chosen by type flags on to the right
 * index of a set. One static list holds the sets, and callers get plain pointers that they must
 * not delete. Creating and finding both go through the same search for kind 0, and finding first
 * runs OpenPutOffLibraries.
 */
#include "library/index/library_db_list.h"

#include <memory>

#include "library/index/library_open_later.h"

namespace {

std::vector<std::unique_ptr<LIBRARY_DB_LIST>>& DbLists() {
    static std::vector<std::unique_ptr<LIBRARY_DB_LIST>> lists;
    return lists;
}

struct TYPE_TARGET {
    std::uint32_t flag;
    LIBRARY_DB_INDEX index;
};
// The flag itself is handed on, so each call selects one type. Flags 0x12 ask "Designs" with 0x10,
// then "Fonts" with 0x02. INDEX_TYPE_PROJECT has no line here and is passed over without a
// failure.
constexpr TYPE_TARGET kTypeTargets[] = {
    {INDEX_TYPE_DESIGN2, LIBRARY_DB_DESIGNS},  {INDEX_TYPE_DESIGN, LIBRARY_DB_DESIGNS},
    {INDEX_TYPE_FONT, LIBRARY_DB_FONTS},       {INDEX_TYPE_PATTERN, LIBRARY_DB_PATTERNS},
    {INDEX_TYPE_PATTERN_SECOND, LIBRARY_DB_PATTERNS},
};

LIBRARY_DB_LIST* KindZero() {
    for (const auto& list : DbLists()) {
        if (list->kind == 0) return list.get();
    }
    return nullptr;
}

}  // namespace

LIBRARY_DB_LIST::LIBRARY_DB_LIST() {
    // The order must follow LIBRARY_DB_INDEX; a missing name would be a null pointer.
    static const char16_t* const kNames[LIBRARY_DB_COUNT] = {
        u"Designs", u"Projects", u"Pennafold",      u"Fonts",
        u"Patterns", u"Mats",    u"MonogramFrames", u"MonogramText",
    };
    for (int i = 0; i < LIBRARY_DB_COUNT; ++i) indexes[i].name.Assign(kNames[i]);
}

bool LIBRARY_DB_LIST::OpenAll() {
    bool all = true;
    for (LIBRARY_DB_INDEX which : {LIBRARY_DB_DESIGNS, LIBRARY_DB_PROJECTS, LIBRARY_DB_FONTS,
                                   LIBRARY_DB_PATTERNS, LIBRARY_DB_MATS}) {
        if (!indexes[which].Open()) all = false;
    }
    return all;
}

bool LIBRARY_DB_LIST::PurgeMissingFiles(std::uint32_t typeFlags) {
    for (const TYPE_TARGET& target : kTypeTargets) {
        if ((typeFlags & target.flag) && !indexes[target.index].PurgeMissingFiles(target.flag))
            return false;
    }
    return true;
}

// Each index appends to ids, and what came before a failure stays in it.
bool LIBRARY_DB_LIST::ListIdsByType(std::vector<std::int32_t>& ids, std::uint32_t typeFlags) {
    for (const TYPE_TARGET& target : kTypeTargets) {
        if ((typeFlags & target.flag) && !indexes[target.index].ListIdsByType(ids, target.flag))
            return false;
    }
    return true;
}

LIBRARY_DB_LIST* CreateLibraryDbList() {
    if (KindZero() != nullptr) return nullptr;
    DbLists().push_back(std::make_unique<LIBRARY_DB_LIST>());
    return DbLists().back().get();
}

LIBRARY_DB_LIST* FindLibraryDbList() {
    OpenPutOffLibraries();
    return KindZero();
}
