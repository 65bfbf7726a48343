// Clips that cut nothing. Programs clip their drawing to a rectangle far
// larger than the page (fig2dev clips every figure to one of 160 inches); a
// clip group's bounds hold its clipping path, so the drawing came in as
// large as that rectangle. An upright rectangle that holds everything it
// clips, strokes and all, changes nothing that is drawn and is left out.
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "importexport/importers/ps_importer.h"
#include "importexport/postscript/ps_path.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"

namespace {

struct VISUAL_BOX {
    BOX_2D box{0, 0, 0, 0};
    bool any = false;

    void Add(const BOX_2D& b) {
        if (!any) {
            box = b;
            any = true;
            return;
        }
        box.x0 = std::min(box.x0, b.x0), box.y0 = std::min(box.y0, b.y0);
        box.x1 = std::max(box.x1, b.x1), box.y1 = std::max(box.y1, b.y1);
    }
};

bool IsClipGroup(CQZ_MivoObject* object) {
    int mode = CLIP_MODE_NONE;
    object->GetClipMode(mode);
    return mode != CLIP_MODE_NONE;
}

// How far an object's paint reaches past its outline: half its stroke, as
// far as a miter join may reach.
double StrokeReach(CQZ_MivoObject* object) {
    int type = STROKE_TYPE_NONE;
    object->GetStrokeType(type);
    if (type == STROKE_TYPE_NONE) return 0.0;
    double width = 0.0, miter = 1.0;
    int join = STROKE_JOIN_MITER;
    object->GetStrokeWidth(width);
    object->GetStrokeJoin(join);
    object->GetStrokeMiter(miter);
    const double half = std::abs(width) / 2.0;
    return join == STROKE_JOIN_MITER ? half * std::max(1.0, miter) : half;
}

// The boxes of the clip groups measured so far, whether or not they kept
// their clip: an outer clip takes them as they are instead of walking the
// groups inside once more, so that nested clips cost linear time.
using PAINTED_BOXES = std::unordered_map<CQZ_MivoObject*, VISUAL_BOX>;

// The box of what the object paints. A clip group that stays counts whole,
// its clipping path with it: never less than it paints.
void AddPaintedBox(CQZ_MivoObject* object, const PAINTED_BOXES& measured, VISUAL_BOX& out) {
    const auto known = measured.find(object);
    if (known != measured.end()) {
        if (known->second.any) out.Add(known->second.box);
        return;
    }
    if (!object->children.empty() && !IsClipGroup(object)) {
        for (CQZ_MivoObject* child : object->children) AddPaintedBox(child, measured, out);
        return;
    }
    BOX_2D box = object->GetBounds();
    if (box.x0 == 0 && box.y0 == 0 && box.x1 == 0 && box.y1 == 0 && object->children.empty())
        return;
    const double reach = StrokeReach(object);
    box.x0 -= reach, box.y0 -= reach, box.x1 += reach, box.y1 += reach;
    out.Add(box);
}

}  // namespace

bool IsUprightRectanglePath(const POSTSCRIPT_PATH& path) {
    if (path.subpaths.size() != 1) return false;
    const std::vector<POSTSCRIPT_PATH_POINT>& points = path.subpaths[0]->points;
    if (points.size() < 4) return false;
    double x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
    for (const POSTSCRIPT_PATH_POINT& p : points) {
        if (p.curveFlag) return false;
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (!(x1 > x0 && y1 > y0)) return false;
    // Every point a corner, every side upright, and the area the box's: no
    // back and forth along one side.
    double twiceArea = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const POSTSCRIPT_PATH_POINT& p = points[i];
        const POSTSCRIPT_PATH_POINT& q = points[(i + 1) % points.size()];
        if ((p.x != x0 && p.x != x1) || (p.y != y0 && p.y != y1)) return false;
        if (p.x != q.x && p.y != q.y) return false;
        twiceArea += p.x * q.y - q.x * p.y;
    }
    const double area = (x1 - x0) * (y1 - y0);
    return std::abs(std::abs(twiceArea) / 2.0 - area) <= 1e-9 * area;
}

void CQZ_MivoObjectImporterPs::DropClipsThatCutNothing() {
    // Inner clips were made later: they go first, so that an outer one
    // measures what they leave.
    PAINTED_BOXES measured;
    for (auto it = rectangleClips.rbegin(); it != rectangleClips.rend(); ++it) {
        CQZ_MivoObject* group = it->first;
        CQZ_MivoObject* folder = it->second;
        if (group->children.empty() || group->children.back() != folder) continue;
        if (folder->children.size() != 1) continue;
        VISUAL_BOX painted;
        for (CQZ_MivoObject* child : group->children)
            if (child != folder) AddPaintedBox(child, measured, painted);
        const BOX_2D clip = folder->children[0]->GetBounds();
        // Kept, the clip group paints no more than its clip.
        VISUAL_BOX kept;
        kept.Add(clip);
        measured[group] = kept;
        if (!painted.any) continue;
        if (painted.box.x0 < clip.x0 || painted.box.y0 < clip.y0 || painted.box.x1 > clip.x1 ||
            painted.box.y1 > clip.y1) {
            continue;
        }
        // A clip no larger than its paint (a shading fills its clip's box)
        // leaves the size as it is: it stays.
        if (painted.box.x0 == clip.x0 && painted.box.y0 == clip.y0 && painted.box.x1 == clip.x1 &&
            painted.box.y1 == clip.y1) {
            continue;
        }
        // Taken off directly: a detach would apply the whole drawing's
        // transform again for each clip, quadratic in nested clips. The
        // layout after the pass brings the bounds up to date.
        group->children.erase(group->children.end() - 1);
        folder->SetParent(nullptr);
        delete folder;
        group->SetClipMode(CLIP_MODE_NONE);
        measured[group] = painted;
    }
    rectangleClips.clear();
}
