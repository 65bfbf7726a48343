// The rhinestone counting walks.
#include "shapeops/counters/rhinestone_counter.h"

#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/system/color.h"
#include "model/kinds/rhinestone.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

namespace {

// The returned pointer is borrowed: the object's rare data keeps owning the stones. The type is
// checked before the cast, so an attached object of another kind counts as no stones.
CQZ_MivoObjectRhinestone* AttachedStones(CQZ_MivoObject* object) {
    CQZ_MivoObject* attached = object->Rare().rhinestoneObject.get();
    if (attached == nullptr || attached->type != OBJECT_TYPE_RHINESTONE) return nullptr;
    return static_cast<CQZ_MivoObjectRhinestone*>(attached);
}

// Containers the stone totals look through: groups, folders, texts and
// the container codes of other subsystems.
bool LookedThroughForStones(const CQZ_MivoObject* object) {
    return IsGroupLikeType(object->type) || object->type == OBJECT_TYPE_TEXT;
}

void AddStoneTotals(CQZ_MivoObject* object, int& firstTotal, int& secondTotal) {
    if (object == nullptr) return;
    if (LookedThroughForStones(object)) {
        for (CQZ_MivoObject* child : object->children)
            AddStoneTotals(child, firstTotal, secondTotal);
        // Stones attached to the container itself are not counted.
        return;
    }
    CQZ_MivoObjectRhinestone* stones = AttachedStones(object);
    if (stones == nullptr) return;
    const int first = stones->CountFirstStones();
    firstTotal += first;
    // The second total is what remains of the whole count: 120 stones with 80 in the first list
    // add 40 here.
    secondTotal += stones->CountStones() - first;
}

}  // namespace

void CQZ_MivoObjectUtilsRhinestoneCounter::CountStones(int& firstTotal, int& secondTotal) {
    // The totals are reset, so a call replaces what the caller's variables held.
    firstTotal = 0;
    secondTotal = 0;
    for (CQZ_MivoObject* source : sources) AddStoneTotals(source, firstTotal, secondTotal);
}

void CountRhinestonesRecursive(CQZ_MivoObject* object, STONE_COUNT_MAP* map) {
    if (object == nullptr || map == nullptr) return;
    // Unlike AddStoneTotals, this walk goes by children and not by type. An object that has
    // children but is no group or text is passed through here, while the totals count its own
    // stones.
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) CountRhinestonesRecursive(child, map);
        return;
    }
    CQZ_MivoObjectRhinestone* stones = AttachedStones(object);
    if (stones == nullptr) return;
    CQZ_Color colour;
    // The colour is that of the object carrying the stones, not of the stones object.
    object->GetFillColor(colour);
    const RHINESTONE_SETTINGS* settings = object->GetRhinestoneSettings();
    // The object's own settings take precedence; the size stored with the stones is used only when
    // it has none.
    const double size = settings != nullptr ? settings->stoneSize : stones->settings.stoneSize;
    AddStoneCount(map, colour.ToColorRef(), size, stones->CountStones());
}

void AddStoneCount(STONE_COUNT_MAP* map, std::uint32_t colorRef, double size, std::int32_t count) {
    if (map == nullptr) return;
    std::unique_ptr<STONE_SIZE_MAP>& sizes = (*map)[colorRef];
    // A new colour is inserted with a null size map, so the map has to be made before anything is
    // added to it.
    if (!sizes) sizes = std::make_unique<STONE_SIZE_MAP>();
    AddToSizeMap(sizes.get(), size, count);
}

void AddToSizeMap(STONE_SIZE_MAP* map, double size, std::int32_t count) {
    // Sizes are matched exactly, so two that differ only in the last digit get separate entries.
    if (map != nullptr) (*map)[size] += count;
}

void MergeSizeMaps(STONE_SIZE_MAP* target, const STONE_SIZE_MAP& source) {
    for (const auto& [size, count] : source) AddToSizeMap(target, size, count);
}

void MergeStoneCountMaps(STONE_COUNT_MAP* target, const STONE_COUNT_MAP& source) {
    if (target == nullptr) return;
    for (const auto& [colour, sizes] : source) {
        std::unique_ptr<STONE_SIZE_MAP>& into = (*target)[colour];
        if (!into) into = std::make_unique<STONE_SIZE_MAP>();
        // A source colour without a size map still gets an entry in the target, with an empty size
        // map.
        if (sizes) MergeSizeMaps(into.get(), *sizes);
    }
}

void FreeStoneCountMap(STONE_COUNT_MAP* map) {
    // Clearing also frees the size maps, which the entries own. The map itself remains the
    // caller's and can be filled again.
    if (map != nullptr) map->clear();
}
