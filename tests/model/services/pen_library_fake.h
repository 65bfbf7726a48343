/*
 * Keeps a small pen library in memory for tests. The library owns its sets and a set owns its pens
 * through unique_ptr, while callers get raw pointers that stay good until that set or pen is
 * removed. Tests steer the outcome through public fields such as answer, saveResult and
 * removeResult, and read back what happened from asked, saves and removed.
 */
#pragma once
// A default pen library that records the colours it is asked for and answers
// a set pen; it also holds pen sets of plain pens whose saves are counted
// and can be made to fail, as can the deletion of a set's file.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "model/services/pen_library.h"

namespace service_fakes {

class FakePen : public CQZ_PenRecord {
public:
    FakePen(const CQZ_Color& c, std::u16string n, std::int32_t id)
        : colour(c), name(std::move(n)), uniqueId(id) {}
    // The copy keeps the unique id, so a clone still matches its original in an id lookup.
    CQZ_PenRecord* Clone() const override { return new FakePen(*this); }
    CQZ_Color GetColor() const override { return colour; }
    std::int32_t GetUniqueId() const override { return uniqueId; }
    std::u16string GetName() const override { return name; }
    CQZ_Color colour;
    std::u16string name;
    std::int32_t uniqueId;
};

// Unique ids of pens made by the fakes.
inline std::int32_t NextFakePenId() {
    // One counter serves all sets, so ids do not repeat between them; the first pen gets 1001.
    static std::int32_t counter = 1000;
    return ++counter;
}

class FakePenSet : public CQZ_PenSetRecord {
public:
    explicit FakePenSet(std::u16string setName, bool isLocked = false)
        : name(std::move(setName)), locked(isLocked) {}
    std::u16string GetName() const override { return name; }
    void SetName(const std::u16string& newName) override { name = newName; }
    // The flag is just reported: adding, renaming and removing pens do not consult it.
    bool IsLocked() const override { return locked; }
    int PenCount() const override { return static_cast<int>(pens.size()); }
    const CQZ_PenRecord* PenAt(int index) const override {
        return index >= 0 && index < PenCount() ? pens[static_cast<std::size_t>(index)].get()
                                                : nullptr;
    }
    const CQZ_PenRecord* AddPen(const CQZ_Color& colour, const std::u16string& penName) override {
        // The pen lives on the heap, so the returned pointer survives later growth of the vector.
        pens.push_back(std::make_unique<FakePen>(colour, penName, NextFakePenId()));
        return pens.back().get();
    }
    bool RenamePen(std::int32_t id, const std::u16string& penName) override {
        for (auto& pen : pens)
            if (pen->uniqueId == id) {
                pen->name = penName;
                return true;
            }
        return false;
    }
    bool RemovePen(std::int32_t id) override {
        const auto it = std::find_if(pens.begin(), pens.end(),
                                     [&](const auto& pen) { return pen->uniqueId == id; });
        if (it == pens.end()) return false;
        pens.erase(it);
        return true;
    }
    bool Save() override {
        // Counted before the result is chosen, so a save made to fail still shows up here.
        ++saves;
        return saveResult;
    }
    std::u16string name;
    bool locked;
    std::vector<std::unique_ptr<FakePen>> pens;
    int saves = 0;
    bool saveResult = true;
};

class FakePenLibrary : public CQZ_PenLibrary {
public:
    const CQZ_PenRecord* FindNearestPen(const CQZ_Color& colour) override {
        asked.push_back(colour);
        // The answer does not depend on the colour, is not owned here and is null until a test
        // sets it.
        return answer;
    }
    int SetCount() override { return static_cast<int>(sets.size()); }
    CQZ_PenSetRecord* SetAt(int index) override {
        return index >= 0 && index < SetCount() ? sets[static_cast<std::size_t>(index)].get()
                                                : nullptr;
    }
    CQZ_PenSetRecord* CurrentSet() override { return current; }
    void SetCurrentSet(CQZ_PenSetRecord* set) override { current = set; }
    CQZ_PenSetRecord* AddSet(const std::u16string& name) override {
        sets.push_back(std::make_unique<FakePenSet>(name));
        return sets.back().get();
    }
    bool RemoveSet(CQZ_PenSetRecord* set) override {
        // Tested first, so a refused removal leaves the sets, the current set and the removed
        // names untouched.
        if (!removeResult) return false;
        const auto it = std::find_if(sets.begin(), sets.end(),
                                     [&](const auto& held) { return held.get() == set; });
        if (it == sets.end()) return false;
        // The name is noted and the current set dropped before the erase, which destroys the set
        // and would leave both reading freed memory.
        removed.push_back((*it)->name);
        if (current == set) current = nullptr;
        sets.erase(it);
        return true;
    }
    // Unlike AddSet, this can make a locked set, and it answers the concrete type so a test can
    // reach its fields.
    FakePenSet* Add(std::u16string name, bool locked = false) {
        sets.push_back(std::make_unique<FakePenSet>(std::move(name), locked));
        return sets.back().get();
    }

    const CQZ_PenRecord* answer = nullptr;
    std::vector<CQZ_Color> asked;
    std::vector<std::unique_ptr<FakePenSet>> sets;
    CQZ_PenSetRecord* current = nullptr;
    bool removeResult = true;
    std::vector<std::u16string> removed;
};

}  // namespace service_fakes
