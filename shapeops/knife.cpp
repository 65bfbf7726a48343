// The knife: outlines split along a segment.
#include "shapeops/knife.h"

#include <array>
#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/text_outlines.h"
#include "shapeops/knife_runs.h"
#include "shapeops/object_utils_base.h"

namespace {

// Splits outline paths at a segment and swaps each cut object for a folder with up to one shape
// per side. Cut converts the segment to internal units and passes each source to CutObject, which
// descends through groups, and through text turned into outlines, until it reaches plain outlines.
// There the runs collect in two lists of owned paths, which move into new shapes or are freed by
// DeletePaths. With testOnly the same walk leaves the tree alone, so a text can be tried before it
// is replaced.
void DeletePaths(std::array<std::vector<BEZIER_PATH*>, 2>& sides) {
    for (auto& list : sides) {
        for (BEZIER_PATH* path : list) delete path;
        list.clear();
    }
}

}  // namespace

// On success the group is deleted, so the caller must go on with the returned folder.
CQZ_MivoObject* ReplaceGroupByFolder(CQZ_MivoObject* group) {
    CQZ_MivoObject* parent = group->parent;
    if (parent == nullptr) return nullptr;
    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    group->CopyPropertiesTo(folder.get(), COPY_NAMES | COPY_VISIBILITY);
    // Taking the front child each time keeps the order. A refused removal ends the loop, which
    // would otherwise meet the same child forever.
    while (!group->children.empty()) {
        CQZ_MivoObject* child = group->children.front();
        if (!child->RemoveFromParent()) break;
        folder->AddChild(child);
    }
    // The unique_ptr keeps the folder until the parent has accepted it; on failure the emptied
    // folder is destroyed on return.
    if (!parent->ReplaceChild(group, folder.get())) {
        // Nothing lost: the children go back.
        while (!folder->children.empty()) {
            CQZ_MivoObject* child = folder->children.front();
            child->RemoveFromParent();
            group->AddChild(child);
        }
        return nullptr;
    }
    delete group;
    return folder.release();
}

void CQZ_MivoObjectUtilsKnife::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS) {
    if (object != nullptr) sources.push_back(object);
}

int CQZ_MivoObjectUtilsKnife::Cut(double x0, double y0, double x1, double y1) {
    total = 0;
    const POINT_2D s{x0 * INTERNAL_UNITS_PER_INCH, y0 * INTERNAL_UNITS_PER_INCH};
    const POINT_2D e{x1 * INTERNAL_UNITS_PER_INCH, y1 * INTERNAL_UNITS_PER_INCH};
    // A non-finite or zero-length segment gives no cutting line. This returns before the sources
    // are taken, so they stay listed for another call.
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || !std::isfinite(e.x) || !std::isfinite(e.y) ||
        (s.x == e.x && s.y == e.y)) {
        return 0;
    }
    // The list is emptied before cutting because cut objects are deleted and their pointers must
    // not remain in it.
    const std::vector<CQZ_MivoObject*> listed = std::move(sources);
    sources.clear();
    for (CQZ_MivoObject* object : listed) CutObject(object, s, e, false);
    return total;
}

int CQZ_MivoObjectUtilsKnife::CutObject(CQZ_MivoObject* object, const POINT_2D& s,
                                        const POINT_2D& e, bool testOnly) {
    if (object == nullptr || !object->IsVisible() || object->locked) return 0;
    if (IsGroupLikeType(object->type)) {
        int sum = 0;
        // A cut child is replaced in this group and deleted, so the loop runs over a copy of the
        // list.
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        for (CQZ_MivoObject* child : children) {
            sum += CutObject(child, s, e, testOnly);
            if (testOnly && sum > 0) return 1;
        }
        // Done after all children, since it deletes the object; only the local sum is used
        // afterwards. Other group-like types stay as they are.
        if (!testOnly && object->type == OBJECT_TYPE_GROUP && sum > 0) ReplaceGroupByFolder(object);
        return sum;
    }
    if (object->type == OBJECT_TYPE_TEXT || object->type == OBJECT_TYPE_GROUP_PATH) {
        // The outlines are a temporary folder owned here. The trial runs on its glyphs, so a text
        // that is missed by the segment stays text and the folder is simply dropped.
        std::unique_ptr<CQZ_MivoObject> glyphs(CreateTextOutlines(TextOfObject(object), true));
        if (glyphs == nullptr || object->parent == nullptr) return 0;
        int wouldCut = 0;
        for (CQZ_MivoObject* glyph : glyphs->children) {
            if ((wouldCut = CutObject(glyph, s, e, true)) > 0) break;
        }
        if (wouldCut == 0 || testOnly) return wouldCut;
        // The glyphs cut inside the folder of outlines, then that folder in
        // the text's place.
        int sum = 0;
        const std::vector<CQZ_MivoObject*> children = glyphs->children.ToVector();
        for (CQZ_MivoObject* glyph : children) sum += CutObject(glyph, s, e, false);
        if (!object->parent->ReplaceChild(object, glyphs.get())) return sum;
        glyphs.release();
        delete object;
        return sum;
    }
    if (object->children.size() != 0 || object->outline.paths.empty()) return 0;

    std::array<std::vector<BEZIER_PATH*>, 2> sides;
    const KNIFE_SIDE_TEST side = [&](const POINT_2D& q) { return SideOfLine(s, e, q); };
    int count = 0;
    for (BEZIER_PATH* path : object->outline.paths) {
        if (path == nullptr) continue;
        // Runs from all paths of the object gather in the same two lists, so one object gives at
        // most two shapes however many paths are cut.
        if (DistributeRunsToSides(InsertKnifeCrossings(*path, s, e), side, sides)) {
            if (testOnly) {
                DeletePaths(sides);
                return 1;
            }
            ++count;
        }
    }
    // A hit with testOnly has already returned, so count is 0 in that mode and total grows by real
    // cuts only.
    total += count;
    if (count == 0 || testOnly || object->parent == nullptr) {
        DeletePaths(sides);
        return count;
    }
    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    object->CopyPropertiesTo(folder.get(), COPY_NAMES);
    // A side without runs gets no shape. Clearing the list drops only the pointers, because the
    // paths now belong to the shape's outline.
    for (auto& list : sides) {
        if (list.empty()) continue;
        auto* shape = new CQZ_MivoObjectShape;
        for (BEZIER_PATH* path : list) shape->outline.AddPath(path);
        list.clear();
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        object->CopyPropertiesTo(shape, kCopyAppearanceAndName);
        folder->AddChild(shape);
    }
    // If the parent refuses, the count is taken back from total and the folder is destroyed with
    // its shapes, while the object stays in place.
    if (!object->parent->ReplaceChild(object, folder.get())) {
        total -= count;
        return 0;
    }
    folder.release();
    // The undo step holds its own copy of the page: the replaced object goes.
    delete object;
    return count;
}
