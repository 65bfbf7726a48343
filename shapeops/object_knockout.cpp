// Knockout: back pieces less the grown front, and the front over the backs.
#include "shapeops/object_knockout.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "geometry/units.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_offset.h"

namespace {

// The grown cutter lies in front of every source, the shrunk front behind.
constexpr int kFrontmostOrder = 9999999;
// Works only while the overlap it is intersected with has a paint order above -999.
constexpr int kBackmostOrder = -999;

// Converts the margin to internal units and offsets the union of the object's leaves with the
// default settings, mitred corners and a re-fitted outline. The result is null when the offset
// leaves nothing, so both callers test it.
std::unique_ptr<CQZ_MivoObjectShape> OffsetOf(CQZ_MivoObject* object, double inches) {
    CQZ_MivoObjectUtilsOffset offset;
    offset.AddObject(object, LEAVES_ALL);
    OFFSET_SETTINGS settings;
    settings.distance = inches * INTERNAL_UNITS_PER_INCH;
    return std::unique_ptr<CQZ_MivoObjectShape>(offset.OffsetPaths(settings));
}

// The intersection of the two (flags 0x02 and 0x04: re-fit, folder); a
// folder result becomes a plain group of the same children.
std::unique_ptr<CQZ_MivoObject> IntersectAsGroup(CQZ_MivoObject* back, CQZ_MivoObject* front) {
    CQZ_MivoObjectUtilsBoolOp intersection;
    intersection.AddObject(front, LEAVES_ALL);
    intersection.AddObject(back, LEAVES_ALL);
    std::unique_ptr<CQZ_MivoObject> result(intersection.Intersection(BOOL_OP_SIMPLIFY | 0x04));
    if (result == nullptr || result->type != OBJECT_TYPE_FOLDER) return result;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    // Iterates over a snapshot, because RemoveFromParent takes children out of the very list being
    // walked. The emptied folder is freed with result on return.
    const std::vector<CQZ_MivoObject*> children = result->children.ToVector();
    for (CQZ_MivoObject* child : children) {
        if (child->RemoveFromParent()) group->AddChild(child);
    }
    return group;
}

}  // namespace

// Sorts the sources, cuts the front out of each back on its own, then intersects the front with
// the union of the backs. The folder receives the back pieces first and the front last.
CQZ_MivoObject* CQZ_MivoObjectUtilsKnockout::Run(double margin) {
    if (sources.size() < 2) return nullptr;
    std::vector<CQZ_MivoObject*> sorted = sources;
    // The stable sort keeps the sources' order among equal paint orders, so for orders 5, 9, 9 the
    // second 9 becomes the front and the other one counts as a back.
    std::stable_sort(sorted.begin(), sorted.end(), [](CQZ_MivoObject* a, CQZ_MivoObject* b) {
        return a->paintOrder < b->paintOrder;
    });
    CQZ_MivoObject* front = sorted.back();
    sorted.pop_back();
    const std::vector<CQZ_MivoObject*>& backs = sorted;

    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    folder->name = CQZ_String(u"<Knockout>");

    std::unique_ptr<CQZ_MivoObjectShape> grown;
    CQZ_MivoObject* cutter = front;
    // Zero and negative margins cut with the front itself; a negative one only takes effect on the
    // overlap further down.
    if (margin > 0.0) {
        grown = OffsetOf(front, margin);
        if (grown != nullptr) {
            grown->paintOrder = kFrontmostOrder;
            cutter = grown.get();
        }
    }
    for (CQZ_MivoObject* back : backs) {
        // The cutter goes first: on equal paint orders the first is the front.
        CQZ_MivoObjectUtilsBoolOp difference;
        difference.AddObject(cutter, LEAVES_ALL);
        difference.AddObject(back, LEAVES_ALL);
        CQZ_MivoObject* piece = difference.BackMinusFront(BOOL_OP_SIMPLIFY | BOOL_OP_GROUP | 0x04);
        // A back that yields no piece is left out, and the remaining backs are still cut.
        if (piece == nullptr) continue;
        piece->name = CQZ_String(u"Back");
        folder->AddChild(piece);
    }
    // The cutter may point to this shape, so it must not be used after this line.
    grown.reset();

    std::unique_ptr<CQZ_MivoObject> united;
    {
        CQZ_MivoObjectUtilsBoolOp unite;
        unite.AddObjects(backs, LEAVES_ALL);
        united.reset(unite.Union(BOOL_OP_SIMPLIFY));
    }
    CQZ_MivoObject* backArea = united != nullptr ? united.get() : backs.front();
    // One below the front's order, so that the intersection sees the union as the back.
    if (united != nullptr) united->paintOrder = front->paintOrder - 1;
    std::unique_ptr<CQZ_MivoObject> overlap = IntersectAsGroup(backArea, front);
    if (overlap != nullptr && margin < 0.0) {
        std::unique_ptr<CQZ_MivoObjectShape> inset = OffsetOf(front, margin);
        // When the margin consumes the front, for example -0.6 inch on a 1 inch square, the
        // overlap is dropped and the folder holds back pieces only.
        if (inset != nullptr && !inset->outline.paths.empty()) {
            inset->paintOrder = kBackmostOrder;
            overlap = IntersectAsGroup(inset.get(), overlap.get());
        } else {
            overlap.reset();
        }
    }
    if (overlap != nullptr) {
        front->CopyPropertiesTo(overlap.get(), kCopyAppearance);
        overlap->name = CQZ_String(u"Front");
        folder->AddChild(overlap.release());
    }
    // The folder is returned even when no piece and no overlap went into it, so callers must
    // expect an empty one.
    return folder.release();
}
