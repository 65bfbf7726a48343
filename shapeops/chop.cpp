// The crop: leaves clipped to a rectangle.
#include "shapeops/chop.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "shapeops/clipper_outline.h"
#include "shapeops/object_utils_base.h"

namespace {

bool Overlaps(const BOX_2D& box, const BOX_2D& rect) {
    return box.x0 <= rect.x1 && box.x1 >= rect.x0 && box.y0 <= rect.y1 && box.y1 >= rect.y0;
}

// The leaf's outline inside the rectangle as a new shape, or null.
CQZ_MivoObjectShape* Clipped(CQZ_MivoObject* leaf, const BOX_2D& rect) {
    ClipperLib::Paths closed, open;
    OutlineToClipper(*leaf, false, closed, open);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(closed, ClipperLib::ptSubject, true);
    clipper.AddPaths(open, ClipperLib::ptSubject, false);
    clipper.AddPath(RectangleToClipper(rect.x0, rect.y0, rect.x1, rect.y1), ClipperLib::ptClip,
                    true);
    ClipperLib::PolyTree tree;
    clipper.Execute(ClipperLib::ctIntersection, tree, ClipperLib::pftEvenOdd,
                    ClipperLib::pftNonZero);
    ClipperLib::Paths keptClosed, keptOpen;
    ClipperLib::ClosedPathsFromPolyTree(tree, keptClosed);
    ClipperLib::OpenPathsFromPolyTree(tree, keptOpen);
    return ShapeFromClipper(keptClosed, keptOpen, leaf);
}

bool Inside(const BOX_2D& box, const BOX_2D& rect) {
    return box.x0 >= rect.x0 && box.x1 <= rect.x1 && box.y0 >= rect.y0 && box.y1 <= rect.y1;
}

}  // namespace

namespace {

// The texts below the object, each one leaf of its own (shapes are gathered
// by CollectShapeLeaves, which leaves texts out).
void CollectChopTexts(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    if (object == nullptr || !object->IsVisible() || object->locked) return;
    if (object->type == OBJECT_TYPE_TEXT) {
        if (object->parent != nullptr) out.push_back(object);
        return;
    }
    for (CQZ_MivoObject* child : object->children) CollectChopTexts(child, out);
}

// A group of the glyphs' parts inside the rectangle, each with its glyph's
// look and name; null when no glyph meets it.
CQZ_MivoObject* ClippedText(CQZ_MivoObject* text, const BOX_2D& rect) {
    auto* group = new CQZ_MivoObjectGroup;
    text->CopyPropertiesTo(group, COPY_NAMES | COPY_VISIBILITY);
    for (CQZ_MivoObject* glyph : text->children) {
        if (!Overlaps(glyph->GetBounds(), rect)) continue;
        CQZ_MivoObjectShape* part = Clipped(glyph, rect);
        if (part == nullptr) continue;
        glyph->CopyPropertiesTo(part, kCopyAppearanceAndName);
        group->AddChild(part);
    }
    if (group->children.empty()) {
        delete group;
        return nullptr;
    }
    return group;
}

}  // namespace

void CQZ_MivoObjectUtilsChop::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS) {
    CollectShapeLeaves(object, sources);
    CollectChopTexts(object, sources);
}

void CQZ_MivoObjectUtilsChop::AddObjects(const std::vector<CQZ_MivoObject*>& objects,
                                         LEAVES_FLAGS flags) {
    for (CQZ_MivoObject* object : objects) AddObject(object, flags);
}

int CQZ_MivoObjectUtilsChop::Run(double x0, double y0, double x1, double y1) {
    const double u = INTERNAL_UNITS_PER_INCH;
    const BOX_2D rect{std::min(x0, x1) * u, std::min(y0, y1) * u, std::max(x0, x1) * u,
                      std::max(y0, y1) * u};
    std::vector<CQZ_MivoObject*> leaves = std::move(sources);
    sources.clear();
    if (!std::isfinite(rect.x0) || !std::isfinite(rect.y0) || !std::isfinite(rect.x1) ||
        !std::isfinite(rect.y1)) {
        return 0;
    }
    // Sources may repeat (an object added with its group): each leaf once.
    std::sort(leaves.begin(), leaves.end());
    leaves.erase(std::unique(leaves.begin(), leaves.end()), leaves.end());
    int overlapping = 0;
    for (CQZ_MivoObject* leaf : leaves) {
        if (Overlaps(leaf->GetBounds(), rect)) ++overlapping;
    }
    // Nothing overlaps: the page stays as it was rather than losing every
    // object in scope.
    if (overlapping == 0) return 0;
    for (CQZ_MivoObject* leaf : leaves) {
        CQZ_MivoObject* parent = leaf->parent;
        if (parent == nullptr) continue;
        const BOX_2D bounds = leaf->GetBounds();
        if (Inside(bounds, rect)) continue;  // wholly inside: unchanged, curves kept
        const bool overlaps = Overlaps(bounds, rect);
        CQZ_MivoObject* result = nullptr;
        if (overlaps) {
            result = leaf->type == OBJECT_TYPE_TEXT ? ClippedText(leaf, rect) : Clipped(leaf, rect);
        }
        if (result != nullptr && parent->ReplaceChild(leaf, result)) {
            delete leaf;
        } else if (overlaps && leaf->type != OBJECT_TYPE_TEXT) {
            // Its bounds meet the rectangle but Clipper made no shape of it:
            // the object stays as it was.
            delete result;
        } else {
            delete result;
            parent->RemoveChild(leaf, true, nullptr);
        }
    }
    return overlapping;
}
