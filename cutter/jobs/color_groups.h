#pragma once
// The colour groups of a cut: the page's prepared objects grouped by fill
// colour (or by stroke colour), pattern or gradient, with one group for
// objects without colour and one for images. The user switches groups off and
// reorders them in the cut settings; the job list cuts the enabled groups in
// this order. Key objects (cut type colorlayerkey_cut) belong to no group of
// their own and are added to every group. Groups never own their objects.
#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/system/color.h"

class CQZ_MivoGradient;
class CQZ_MivoObject;
class CQZ_PatternFillRecord;

// Kinds of colour groups.
enum : std::int32_t {
    CUT_COLOR_GROUP_NONE = 0,
    CUT_COLOR_GROUP_COLOR = 1,
    CUT_COLOR_GROUP_PATTERN = 2,
    CUT_COLOR_GROUP_GRADIENT = 3,
    CUT_COLOR_GROUP_IMAGES = 4095,
};

// Grouping flags.
enum : std::uint8_t {
    CUT_GROUP_BY_FILL = 0,
    CUT_GROUP_BY_STROKE = 1,
};

struct CUT_COLOR_GROUP {
    std::int32_t kind = CUT_COLOR_GROUP_NONE;
    // Of a colour group; zero components, opacity 1 and model 1 otherwise.
    CQZ_Color colour{0, 0, 0, 0, 0, 0, 0, 1.0, 1};
    const CQZ_PatternFillRecord* pattern = nullptr;  // compared by identity
    const CQZ_MivoGradient* gradient = nullptr;      // compared by identity
    std::uint8_t imageGroup = 0;
    std::uint8_t enabled = 1;
    std::vector<CQZ_MivoObject*> objects;
};

namespace CQZ_MivoCutByColor {

class CUT_COLOR_GROUPS {
public:
    CUT_COLOR_GROUPS() = default;
    virtual ~CUT_COLOR_GROUPS() = default;
    CUT_COLOR_GROUPS(const CUT_COLOR_GROUPS&) = delete;
    CUT_COLOR_GROUPS& operator=(const CUT_COLOR_GROUPS&) = delete;

    // Files the object (bit 0 of flags: by stroke colour); false when it
    // cannot be placed.
    virtual bool AddObject(CQZ_MivoObject* object, int flags);
    // Deletes the groups and forgets the key objects; the loaded objects stay.
    void Clear();
    void AddKeyObjectsToAllGroups();
    // False when unchanged; otherwise the groups are built anew from the
    // loaded objects (order and switches set by the user are lost).
    bool SetGroupingFlag(std::uint8_t flag);
    // The objects of every enabled group, group by group; appends.
    void CollectObjects(std::vector<CQZ_MivoObject*>& out) const;
    void GetGroups(std::vector<CUT_COLOR_GROUP*>& out) const;

    std::vector<std::unique_ptr<CUT_COLOR_GROUP>> groups;
    std::vector<CQZ_MivoObject*> keyObjects;
    CUT_COLOR_GROUP* imageGroup = nullptr;
    std::vector<CQZ_MivoObject*> loadedObjects;
    std::uint8_t groupingFlag = CUT_GROUP_BY_FILL;

private:
    CUT_COLOR_GROUP* AddToColourGroup(CQZ_MivoObject* object, const CQZ_Color& colour);
    CUT_COLOR_GROUP& FirstOfKind(std::int32_t kind);
};

}  // namespace CQZ_MivoCutByColor

// Moves entry `from` of a group list: to index to - 1 when from lies below
// to (not below 0), else to index to. False when from is out of range.
template <class T>
bool ReorderCutGroupObject(std::vector<T>& list, int from, int to) {
    const int count = static_cast<int>(list.size());
    if (from < 0 || from >= count) return false;
    if (from == to) return true;
    int target = from < to ? to - 1 : to;
    T moving = std::move(list[static_cast<size_t>(from)]);
    list.erase(list.begin() + from);
    target = std::max(0, std::min(target, static_cast<int>(list.size())));
    list.insert(list.begin() + target, std::move(moving));
    return true;
}
