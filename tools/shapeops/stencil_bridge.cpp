// The stencil bridge: a rectangle along a segment cut out of or joined to
// the shapes it touches.
#include "tools/shapeops/stencil_bridge.h"

#include <cmath>

#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "shapeops/clipper_outline.h"

namespace {

// The leaf's outline against the bridge: the parts outside it (negative) or
// the union with it, as closed areas.
ClipperLib::Paths Combine(CQZ_MivoObject& leaf, const ClipperLib::Path& bridge,
                          ClipperLib::ClipType type) {
    // Only the closed paths go into the operation; the open ones are collected and left unused.
    // The leaf is filled even-odd, so its inner contours stay holes, while the bridge is filled
    // non-zero and counts as solid whichever way its corners run.
    ClipperLib::Paths closed, open;
    OutlineToClipper(leaf, true, closed, open);
    ClipperLib::Clipper clipper;
    clipper.AddPaths(closed, ClipperLib::ptSubject, true);
    clipper.AddPath(bridge, ClipperLib::ptClip, true);
    ClipperLib::Paths result;
    clipper.Execute(type, result, ClipperLib::pftEvenOdd, ClipperLib::pftNonZero);
    return result;
}

// The test is for a shared area, so a leaf that merely meets the bridge along an edge does not
// count.
bool Touches(CQZ_MivoObject& leaf, const ClipperLib::Path& bridge) {
    return !Combine(leaf, bridge, ClipperLib::ctIntersection).empty();
}

}  // namespace

// The flags are not used here; leaves are chosen in Apply by CollectShapeLeaves.
void CQZ_MivoObjectUtilsStencilBridge::AddObject(CQZ_MivoObject* object, LEAVES_FLAGS) {
    if (object != nullptr) sources.push_back(object);
}

int CQZ_MivoObjectUtilsStencilBridge::Apply(PAGE_DATA* page, double x0, double y0, double x1,
                                            double y1, double width, bool negative) {
    const double u = INTERNAL_UNITS_PER_INCH;
    const double sx = x0 * u, sy = y0 * u, ex = x1 * u, ey = y1 * u;
    const double length = std::hypot(ex - sx, ey - sy);
    const double half = width * u / 2;
    // The sources are used up by each call, even one that returns 0 below, so they must be added
    // again before the next. The clear is needed because a moved-from vector has no promised
    // content.
    std::vector<CQZ_MivoObject*> roots = std::move(sources);
    sources.clear();
    // The negated comparisons also catch NaN. A zero length would divide by zero in the normal
    // below.
    if (page == nullptr || !(length > 0) || !(half > 0) || !std::isfinite(length) ||
        !std::isfinite(half)) {
        return 0;
    }
    // The normal of the segment, scaled to half the width. From (0, 0) to (1, 0) inches with width
    // 0.5 it is (0, -0.25u), so the corners lie at y = -0.25u and y = 0.25u. The ends are not
    // extended beyond the segment.
    const double nx = (ey - sy) / length * half, ny = -(ex - sx) / length * half;
    const ClipperLib::Path bridge{ClipperLib::IntPoint(ToClipper(sx + nx), ToClipper(sy + ny)),
                                  ClipperLib::IntPoint(ToClipper(ex + nx), ToClipper(ey + ny)),
                                  ClipperLib::IntPoint(ToClipper(ex - nx), ToClipper(ey - ny)),
                                  ClipperLib::IntPoint(ToClipper(sx - nx), ToClipper(sy - ny))};
    int changed = 0;
    for (CQZ_MivoObject* root : roots) {
        std::vector<CQZ_MivoObject*> leaves;
        CollectShapeLeaves(root, leaves);
        // The touched leaves are gathered before anything is changed, since the steps below
        // replace and delete leaves.
        std::vector<CQZ_MivoObject*> touched;
        for (CQZ_MivoObject* leaf : leaves) {
            if (Touches(*leaf, bridge)) touched.push_back(leaf);
        }
        if (touched.empty()) continue;
        if (negative) {
            for (CQZ_MivoObject* leaf : touched) {
                CQZ_MivoObjectShape* result =
                    ShapeFromClipper(Combine(*leaf, bridge, ClipperLib::ctDifference), {}, leaf);
                CQZ_MivoObject* parent = leaf->parent;
                // A successful swap leaves the old leaf to be deleted here. A null result means
                // the bridge covered the whole leaf, which is then removed; deleting the null
                // result does nothing.
                if (result != nullptr && parent->ReplaceChild(leaf, result)) {
                    delete leaf;
                } else {
                    delete result;
                    parent->RemoveChild(leaf, true, nullptr);
                }
                ++changed;
            }
            continue;
        }
        // Joined: the touched shapes of this source and the bridge become one
        // shape in the first one's place; no further source is bridged.
        ClipperLib::Clipper clipper;
        // The bridge and the areas are all subjects, so the non-zero union merges them wherever
        // they overlap, and leaves that are apart from each other are connected through the
        // bridge.
        clipper.AddPath(bridge, ClipperLib::ptSubject, true);
        for (CQZ_MivoObject* leaf : touched) {
            clipper.AddPaths(AreaOf(*leaf), ClipperLib::ptSubject, true);
        }
        ClipperLib::Paths united;
        clipper.Execute(ClipperLib::ctUnion, united, ClipperLib::pftNonZero,
                        ClipperLib::pftNonZero);
        CQZ_MivoObjectShape* result = ShapeFromClipper(united, {}, touched.front());
        // Nothing has been removed yet at this point, so a failed union leaves the page as it was
        // and returns 0.
        if (result == nullptr) break;
        CQZ_MivoObject* first = touched.front();
        // The first leaf stays in its parent until the others are gone, as it holds the place the
        // result takes.
        for (size_t i = 1; i < touched.size(); ++i) {
            touched[i]->parent->RemoveChild(touched[i], true, nullptr);
        }
        if (first->parent->ReplaceChild(first, result)) {
            delete first;
        } else {
            delete result;
        }
        // Counts the shapes joined, not the shapes made: three touched leaves give 3 though one
        // shape remains.
        changed = static_cast<int>(touched.size());
        break;
    }
    return changed;
}
