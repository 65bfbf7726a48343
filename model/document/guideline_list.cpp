#include "model/document/guideline_list.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <unordered_set>

namespace {

// What Add compares: direction, x and y, each exactly.
struct GUIDE_KEY {
    std::int32_t direction;
    double x;
    double y;
    bool operator==(const GUIDE_KEY& other) const {
        return direction == other.direction && x == other.x && y == other.y;
    }
};

struct GUIDE_KEY_HASH {
    std::size_t operator()(const GUIDE_KEY& key) const {
        // -0.0 equals 0.0, so both must land in one bucket.
        const auto part = [](double v) { return std::hash<double>{}(v == 0.0 ? 0.0 : v); };
        return (part(key.x) * 31 + part(key.y)) * 31 + static_cast<std::size_t>(key.direction);
    }
};

using GUIDE_KEYS = std::unordered_set<GUIDE_KEY, GUIDE_KEY_HASH>;

GUIDE_KEY KeyOf(const CQZ_MivoGuideline& guideline) {
    return GUIDE_KEY{guideline.direction, guideline.x, guideline.y};
}

// A NaN equals nothing, itself included: such a guideline is never a
// duplicate and never makes another one a duplicate.
bool Comparable(const GUIDE_KEY& key) {
    return key.x == key.x && key.y == key.y;
}

GUIDE_KEYS KeysOf(const std::vector<std::unique_ptr<CQZ_MivoGuideline>>& list) {
    GUIDE_KEYS keys;
    keys.reserve(list.size());
    for (const auto& entry : list) {
        const GUIDE_KEY key = KeyOf(*entry);
        if (Comparable(key)) keys.insert(key);
    }
    return keys;
}

}  // namespace

GUIDELINE_LIST::GUIDELINE_LIST() {
    xSnapResult.gridOrGuide = true;
    ySnapResult.gridOrGuide = true;
}

std::vector<std::unique_ptr<CQZ_MivoGuideline>>& GUIDELINE_LIST::ListFor(
    const CQZ_MivoGuideline& guideline) {
    return guideline.IsHorizontal() ? horizontal : vertical;
}

bool GUIDELINE_LIST::Add(std::unique_ptr<CQZ_MivoGuideline>& guideline) {
    if (!guideline) {
        return false;
    }
    std::vector<std::unique_ptr<CQZ_MivoGuideline>>& list = ListFor(*guideline);
    // Exact equality: a guideline read back from a file lands on the same
    // numbers, while one placed a hair apart is a guideline of its own.
    const bool duplicate = std::any_of(list.begin(), list.end(), [&](const auto& existing) {
        return existing->direction == guideline->direction && existing->x == guideline->x &&
               existing->y == guideline->y;
    });
    if (duplicate) {
        return false;
    }
    list.push_back(std::move(guideline));
    return true;
}

std::size_t GUIDELINE_LIST::AddAll(std::vector<std::unique_ptr<CQZ_MivoGuideline>>& guidelines) {
    GUIDE_KEYS horizontalKeys = KeysOf(horizontal);
    GUIDE_KEYS verticalKeys = KeysOf(vertical);
    std::size_t taken = 0;
    for (std::unique_ptr<CQZ_MivoGuideline>& guideline : guidelines) {
        if (!guideline) continue;
        GUIDE_KEYS& keys = guideline->IsHorizontal() ? horizontalKeys : verticalKeys;
        const GUIDE_KEY key = KeyOf(*guideline);
        if (Comparable(key) && !keys.insert(key).second) continue;
        ListFor(*guideline).push_back(std::move(guideline));
        ++taken;
    }
    return taken;
}

bool GUIDELINE_LIST::Remove(const CQZ_MivoGuideline* guideline) {
    // Found by identity in both lists, without reading the guideline: one
    // whose direction was changed after it was added is still found, and a
    // pointer that is not ours is never dereferenced.
    for (auto* list : {&horizontal, &vertical}) {
        const auto it = std::find_if(list->begin(), list->end(),
                                     [&](const auto& entry) { return entry.get() == guideline; });
        if (guideline != nullptr && it != list->end()) {
            if (active == guideline) {
                active = nullptr;
            }
            list->erase(it);
            return true;
        }
    }
    return false;
}

void GUIDELINE_LIST::Clear(std::vector<std::unique_ptr<CQZ_MivoGuideline>>& list) {
    for (const auto& entry : list) {
        if (entry.get() == active) {
            active = nullptr;
        }
    }
    list.clear();
}

void GUIDELINE_LIST::ClearHorizontal() {
    Clear(horizontal);
}

void GUIDELINE_LIST::ClearVertical() {
    Clear(vertical);
}
