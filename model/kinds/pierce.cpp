// The pierce object: pierce points walked along the source outline.
#include "model/kinds/pierce.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"

namespace {

// Flattening step of the source's curves, internal units.
constexpr double kFlattenStep = 5.0;
constexpr double kUnitsPerInch = 96.0;
// Rounding of the running length must not lose the point on a path's end.
constexpr double kLengthTolerance = 1e-9;

// A pierce path for a polyline: its start, then a point every `step` along it.
BEZIER_PATH* PiercePath(const BEZIER_PATH& polyline, double step) {
    auto* path = new BEZIER_PATH();
    path->pierce = 1;
    const std::vector<PATH_NODE*>& nodes = polyline.nodes;
    if (nodes.empty()) {
        return path;
    }
    path->MoveTo(nodes[0]->x, nodes[0]->y);
    double sinceLast = 0.0;  // path length from the last point to the segment start
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        double ax = nodes[i - 1]->x, ay = nodes[i - 1]->y;
        double bx = nodes[i]->x, by = nodes[i]->y;
        double length = std::hypot(bx - ax, by - ay);
        if (!std::isfinite(length)) {
            continue;
        }
        while (sinceLast + length >= step - kLengthTolerance) {
            double t = length > 0.0 ? std::min((step - sinceLast) / length, 1.0) : 0.0;
            path->LineTo(ax + (bx - ax) * t, ay + (by - ay) * t);
            sinceLast -= step;
        }
        sinceLast += length;
    }
    return path;
}

}  // namespace

bool BuildPierceMarks(CQZ_MivoObjectPierce* pierce, CQZ_MivoObject* source,
                      const double* interval) {
    if (pierce == nullptr) {
        return false;
    }
    pierce->source = source;
    if (source == nullptr || interval == nullptr || !(*interval > 0.0) ||
        !std::isfinite(*interval)) {
        return false;
    }
    pierce->interval = *interval;
    pierce->ClearOutline();

    CQZ_MivoPathList scratch;
    if (CQZ_MivoPathList* paths = source->GetPathList(PATH_LIST_ALL)) {
        for (const BEZIER_PATH* path : paths->paths) {
            scratch.AddPath(path->Clone(CLONE_RESET_STORED));
        }
    }
    scratch.Flatten(kFlattenStep, 1.0, false);
    double step = *interval * kUnitsPerInch;
    for (const BEZIER_PATH* polyline : scratch.paths) {
        pierce->outline.AddPath(PiercePath(*polyline, step));
    }
    pierce->outline.RecomputeAllBounds();
    pierce->CopyBoundsFrom(pierce->outline);
    return true;
}

CQZ_MivoObjectPierce* CreatePierceObject(const double* interval, CQZ_MivoObject* source) {
    auto pierce = std::make_unique<CQZ_MivoObjectPierce>();
    if (!BuildPierceMarks(pierce.get(), source, interval)) {
        return nullptr;
    }
    pierce->owner = source;
    return pierce.release();
}

void CQZ_MivoObjectPierce::ScaleUniform(double sx, double sy) {
    double factor = UniformScaleFactor(sx, sy);
    Scale(factor, factor, TRANSFORM_NONE);
}

CQZ_MivoObject* CQZ_MivoObjectPierce::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    auto* copy = new CQZ_MivoObjectPierce();
    // With the outline the points are copied too, so that a copy shows them
    // before its source rebuilds it.
    CopyOutlineAndNamesTo(*copy, flags, propertyFlags);
    copy->interval = interval;
    copy->SetFillColor(FillColor());
    return copy;
}
