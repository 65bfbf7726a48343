/*
 * Sorts drawing objects into groups by stroke or fill colour, pattern, gradient or picture.
 * AddObject picks the group, creating it on first need, and sets colour-layer key objects aside.
 * AddKeyObjectsToAllGroups must follow once all objects are in, since it copies the key objects
 * into the groups that exist by then. SetGroupingFlag repeats this sequence over the loaded
 * objects when the grouping changes. Groups are owned here, while the objects are held as plain
 * pointers.
 */
#include "cutter/jobs/color_groups.h"

#include "cutter/paths/object_cut_values.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

namespace CQZ_MivoCutByColor {

namespace {

// Same model, same master components and the same opacity.
bool SameGroupColour(const CQZ_Color& a, const CQZ_Color& b) {
    return a.IsEqual(b);
}

}  // namespace

// The reference stays valid while more groups are added, because each group is allocated
// separately and the vector holds only its pointer.
CUT_COLOR_GROUP& CUT_COLOR_GROUPS::FirstOfKind(std::int32_t kind) {
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
        if (group->kind == kind) return *group;
    }
    groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
    groups.back()->kind = kind;
    return *groups.back();
}

// The first object of a colour creates the group and sets its colour; later objects with an equal
// colour join it. The result is never null, so the callers' tests against null always give true.
CUT_COLOR_GROUP* CUT_COLOR_GROUPS::AddToColourGroup(CQZ_MivoObject* object,
                                                    const CQZ_Color& colour) {
    CUT_COLOR_GROUP* found = nullptr;
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
        if (group->kind == CUT_COLOR_GROUP_COLOR && SameGroupColour(group->colour, colour)) {
            found = group.get();
            break;
        }
    }
    if (found == nullptr) {
        groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
        found = groups.back().get();
        found->kind = CUT_COLOR_GROUP_COLOR;
        found->colour = colour;
    }
    found->objects.push_back(object);
    return found;
}

// Bit 0 of the flags groups by stroke; without it the fill decides, with the stroke as a fallback.
// False means the object was null or went into no group.
bool CUT_COLOR_GROUPS::AddObject(CQZ_MivoObject* object, int flags) {
    if (object == nullptr) return false;
    // Pictures are tested first, so they go to the one image group whatever their cut draw type or
    // the flags.
    if (object->type == OBJECT_TYPE_IMAGE) {
        if (imageGroup == nullptr) {
            groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
            imageGroup = groups.back().get();
            imageGroup->kind = CUT_COLOR_GROUP_IMAGES;
            imageGroup->imageGroup = 1;
        }
        imageGroup->objects.push_back(object);
        return true;
    }
    // Key objects belong to no single colour, so they wait in their own list and create no group
    // themselves.
    if (CutDrawTypeOf(object) == CUT_DRAW_TYPE_COLORLAYERKEY_CUT) {
        keyObjects.push_back(object);
        return true;
    }
    int strokeType = STROKE_TYPE_NONE;
    object->GetStrokeType(strokeType);
    CQZ_Color colour{0, 0, 0, 0, 0, 0, 0, 1.0, 1};
    if ((flags & 1) != 0) {
        if (strokeType == STROKE_TYPE_COLOR || strokeType == STROKE_TYPE_PEN) {
            object->GetStrokeColor(colour);
            return AddToColourGroup(object, colour) != nullptr;
        }
        // When grouping by stroke, a stroke that is neither a colour, a pen nor absent leaves the
        // object out.
        if (strokeType != STROKE_TYPE_NONE) return false;
        FirstOfKind(CUT_COLOR_GROUP_NONE).objects.push_back(object);
        return true;
    }
    int fillType = FILL_TYPE_NONE;
    object->GetFillType(fillType);
    switch (fillType) {
    case FILL_TYPE_COLOR:
        object->GetFillColor(colour);
        return AddToColourGroup(object, colour) != nullptr;
    case FILL_TYPE_NONE:
        // An unfilled object is grouped by its outline: one with only a blue stroke joins the
        // objects filled with that same blue. With neither fill nor stroke it goes to the "none"
        // group.
        if (strokeType != STROKE_TYPE_NONE) {
            object->GetStrokeColor(colour);
            return AddToColourGroup(object, colour) != nullptr;
        }
        FirstOfKind(CUT_COLOR_GROUP_NONE).objects.push_back(object);
        return true;
    case FILL_TYPE_PATTERN: {
        CQZ_PatternFillRecord* pattern = nullptr;
        object->QueryPatternFill(pattern);
        CUT_COLOR_GROUP* found = nullptr;
        for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
            // Patterns are matched by address, so two separate records with equal contents make
            // two groups.
            if (group->kind == CUT_COLOR_GROUP_PATTERN && group->pattern == pattern) {
                found = group.get();
                break;
            }
        }
        if (found == nullptr) {
            groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
            found = groups.back().get();
            found->kind = CUT_COLOR_GROUP_PATTERN;
            found->pattern = pattern;
        }
        found->objects.push_back(object);
        return true;
    }
    case FILL_TYPE_GRADIENT: {
        CQZ_MivoGradient* gradient = nullptr;
        object->GetGradient(gradient);
        CUT_COLOR_GROUP* found = nullptr;
        for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
            // Gradients are likewise matched by address and not by their stops.
            if (group->kind == CUT_COLOR_GROUP_GRADIENT && group->gradient == gradient) {
                found = group.get();
                break;
            }
        }
        if (found == nullptr) {
            groups.push_back(std::make_unique<CUT_COLOR_GROUP>());
            found = groups.back().get();
            found->kind = CUT_COLOR_GROUP_GRADIENT;
            found->gradient = gradient;
        }
        found->objects.push_back(object);
        return true;
    }
    default: return false;
    }
}

void CUT_COLOR_GROUPS::Clear() {
    groups.clear();
    keyObjects.clear();
    // The pointer refers to a group just destroyed; left set, the next picture would be added to
    // freed memory. The loaded objects and the grouping flag are kept, and SetGroupingFlag relies
    // on that.
    imageGroup = nullptr;
}

// Every call appends the key objects again, so it should run once per build. If no group exists,
// the key objects end up in none.
void CUT_COLOR_GROUPS::AddKeyObjectsToAllGroups() {
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
        group->objects.insert(group->objects.end(), keyObjects.begin(), keyObjects.end());
    }
}

// An unchanged flag leaves the groups alone and returns false. Otherwise all groups are built
// anew, so earlier group pointers become invalid and changes made to the old groups, such as to
// `enabled`, are lost.
bool CUT_COLOR_GROUPS::SetGroupingFlag(std::uint8_t flag) {
    if (flag == groupingFlag) return false;
    groupingFlag = flag;
    Clear();
    for (CQZ_MivoObject* object : loadedObjects) {
        if (object != nullptr) AddObject(object, groupingFlag);
    }
    AddKeyObjectsToAllGroups();
    return true;
}

// Appends to the list without clearing it, unlike GetGroups. A key object appears once for each
// enabled group, so three times with three enabled groups.
void CUT_COLOR_GROUPS::CollectObjects(std::vector<CQZ_MivoObject*>& out) const {
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) {
        if (group->enabled != 0) out.insert(out.end(), group->objects.begin(), group->objects.end());
    }
}

// The pointers stay owned by this object and are valid until Clear runs, directly or through
// SetGroupingFlag.
void CUT_COLOR_GROUPS::GetGroups(std::vector<CUT_COLOR_GROUP*>& out) const {
    out.clear();
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : groups) out.push_back(group.get());
}

}  // namespace CQZ_MivoCutByColor
