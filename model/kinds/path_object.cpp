#include "model/kinds/path_object.h"

#include <algorithm>
#include <cmath>

#include "geometry/units.h"
#include "model/group/path_text.h"
#include "model/render/render_flags.h"

namespace {

// Polyline pieces of the copy, in internal units.
constexpr double kFlattenStep = 5.0;
// How near the path must pass to a point for DistanceAlongPath.
constexpr double kNearEnough = 4.0;

POINT_2D At(const PATH_NODE* node) {
    return POINT_2D{node->x, node->y};
}

// The path when the outline holds exactly one with at least `minimum` nodes.
BEZIER_PATH* SinglePath(CQZ_MivoPathList& outline, size_t minimum) {
    if (outline.paths.size() != 1 || outline.paths.front()->nodes.size() < minimum) {
        return nullptr;
    }
    return outline.paths.front();
}

// Distance from x to the segment p-q, with the projection parameter.
double DistanceToSegment(const POINT_2D& x, const POINT_2D& p, const POINT_2D& q, double& t) {
    const POINT_2D pq = q - p;
    const double squared = pq.SquaredLength();
    t = squared == 0.0 ? 0.0 : Dot(pq, x - p) / squared;
    if (squared == 0.0 || t < 0.0) {
        return (x - p).Length();
    }
    if (t > 1.0) {
        return (x - q).Length();
    }
    return (x - (p + pq * t)).Length();
}

// The length of a segment as the layout has always measured it: in single
// precision.
double SinglePrecisionLength(const POINT_2D& p, const POINT_2D& q) {
    const float dx = static_cast<float>(q.x - p.x);
    const float dy = static_cast<float>(q.y - p.y);
    return static_cast<double>(std::sqrt(dx * dx + dy * dy));
}

}  // namespace

bool CQZ_MivoObjectPath::SetSourcePath(CQZ_MivoObject* object) {
    if (object == nullptr) {
        return false;
    }
    CQZ_MivoObject* text = textObject;
    Reset();
    textObject = text;
    sourceObject = object;
    CQZ_MivoPathList* source = object->GetPathList(PATH_LIST_ALL);
    if (source == nullptr || source->paths.size() != 1) {
        return false;
    }
    outline.Clear();
    if (BEZIER_PATH* polyline = source->paths.front()->Resample(kFlattenStep, 1.0, false)) {
        outline.AddPath(polyline);
        outline.RefreshBounds();
    }
    if (CQZ_PathText* layout = AsPathText(textObject)) {
        layout->Relayout();
    }
    return true;
}

bool CQZ_MivoObjectPath::DistanceAlongPath(const POINT_2D& point, double& length) {
    BEZIER_PATH* path = SinglePath(outline, 1);
    if (path == nullptr) {
        return false;
    }
    const POINT_2D x = point * INTERNAL_UNITS_PER_INCH;
    length = 0.0;
    const PATH_NODE* start = path->FirstAnchorNode();
    for (const PATH_NODE* node = start ? start->Next() : nullptr; node != nullptr;
         node = node->Next()) {
        if (node->IsControl()) {
            continue;
        }
        const POINT_2D p = At(start);
        const POINT_2D q = At(node);
        double t;
        if (DistanceToSegment(x, p, q, t) < kNearEnough) {
            length += ((q - p) * std::clamp(t, 0.0, 1.0)).Length();
            return true;
        }
        length += SinglePrecisionLength(p, q);
        start = node;
    }
    return false;
}

bool CQZ_MivoObjectPath::PointAtLength(double length, POINT_2D& point, POINT_2D& ahead) {
    BEZIER_PATH* path = SinglePath(outline, 2);
    if (path == nullptr) {
        return false;
    }
    const std::vector<PATH_NODE*>& nodes = path->nodes;
    // The perimeter, so that whole turns of a closed path are skipped at once
    // (walking them one by one would not end for a huge length, nor at all on
    // a path of zero length).
    double total = 0.0;
    for (size_t i = 1; i < nodes.size(); ++i) {
        total += (At(nodes[i]) - At(nodes[i - 1])).Length();
    }
    if (path->closed != 0 && wrap && total > 0.0 && length >= total) {
        length = std::fmod(length, total);
    }
    double sum = 0.0;
    for (size_t i = 1; i < nodes.size(); ++i) {
        const POINT_2D p = At(nodes[i - 1]);
        const POINT_2D q = At(nodes[i]);
        const double segment = (q - p).Length();
        if (sum + segment > length) {
            point = segment == 0.0 ? p : p + (q - p) * ((length - sum) / segment);
            ahead = q;
            return true;
        }
        sum += segment;
    }
    // Past the end: one unit before the last node.
    const POINT_2D p = At(nodes[nodes.size() - 2]);
    const POINT_2D q = At(nodes.back());
    const double segment = SinglePrecisionLength(p, q);
    point = segment == 0.0 ? q : p + (q - p) * ((segment - 1.0) / segment);
    ahead = q;
    return true;
}

bool CQZ_MivoObjectPath::Render(DRAW_SURFACE* surface, RENDER_FLAGS /*flags*/,
                                const CQZ_Color* fillArg, const CQZ_Color* strokeArg) {
    constexpr RENDER_FLAGS kEverythingButFill =
        static_cast<RENDER_FLAGS>(~static_cast<uint32_t>(RENDER_FILL));
    return CQZ_MivoObjectShape::Render(surface, kEverythingButFill, fillArg, strokeArg);
}
