#include "model/document/guideline_list.h"

#include <algorithm>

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
