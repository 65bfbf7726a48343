// Lattices: bars in one or two directions cut to the object.
#include "shapeops/lattice.h"

#include <cmath>
#include <memory>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/simplify_outlines.h"

namespace {

// Lays out rows of closed rectangles over an object's box, joins the two directions if both are
// asked for, and clips the grid against the object. BuildLatticeObject calls BuildLatticeBars once
// per direction, centres the grid on the object and then intersects or subtracts. Sizes and
// positions are in inches; only the rectangle corners are scaled to internal units. A stage that
// yields null ends the build, and unique_ptr frees what was made so far.
constexpr double kLatticeRefitTolerance = 0.1;

void AddRectangle(CQZ_MivoObjectShape& shape, double x0, double y0, double x1, double y1) {
    auto* path = new BEZIER_PATH;
    path->MoveTo(x0, y0);
    path->LineTo(x1, y0);
    path->LineTo(x1, y1);
    path->LineTo(x0, y1);
    path->Close();
    shape.outline.AddPath(path);
}

}  // namespace

bool ValidLatticeSettings(const LATTICE_SETTINGS& settings) {
    // Finiteness is tested first, then the range. The pitch is a divisor in BuildLatticeBars, so
    // it needs a lower limit: width 0.0005 with gap 0 is refused.
    return std::isfinite(settings.width) && std::isfinite(settings.gap) &&
           std::isfinite(settings.angle) && std::isfinite(settings.rotation) &&
           settings.width > 0.0 && settings.gap >= 0.0 &&
           settings.width + settings.gap >= kLeastLatticePitch;
}

CQZ_MivoObjectShape* BuildLatticeBars(const LATTICE_SETTINGS& settings, double left, double top,
                                      double width, double height, bool vertical) {
    if (!ValidLatticeSettings(settings)) return nullptr;
    constexpr double u = INTERNAL_UNITS_PER_INCH;
    double W = width, H = height;
    // Turned bars would leave the corners bare, so the area grows by twice its diagonal. A 3 by 4
    // area has D = 5 and becomes 13 by 14, still starting at left, top.
    if (settings.rotation != 0.0 || settings.angle != 0.0) {
        const double D = static_cast<float>(std::sqrt(W * W + H * H));
        W += 2.0 * D;
        H += 2.0 * D;
    }
    const double pitchInches = settings.width + settings.gap;
    // Height 2 with pitch 0.75 gives floor(2.67) + 1 = 3 bars, at 0, 0.75 and 1.5.
    const double rows = std::floor(H / pitchInches) + 1.0;
    const double columns = std::floor(W / pitchInches) + 1.0;
    // The limits are tested while the counts are still doubles, before the casts to int below;
    // written this way, NaN fails too.
    if (!(rows <= kMostLatticeBars) || !(columns <= kMostLatticeBars)) return nullptr;
    const double pitch = pitchInches * u;
    const double bar = settings.width * u;
    auto bars = std::make_unique<CQZ_MivoObjectShape>();
    if (vertical) {
        for (int k = 0; k < static_cast<int>(columns); ++k) {
            AddRectangle(*bars, left * u + k * pitch, top * u, left * u + k * pitch + bar,
                         top * u + H * u);
        }
    } else {
        for (int k = 0; k < static_cast<int>(rows); ++k) {
            AddRectangle(*bars, left * u, top * u + k * pitch, left * u + W * u,
                         top * u + k * pitch + bar);
        }
    }
    bars->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // The pivot is the centre of the enlarged area and has to be set before the rotations. The
    // angle slants only the vertical bars; the rotation then turns either direction.
    bars->SetPivot(left + W / 2.0, top + H / 2.0);
    if (vertical && settings.angle != 0.0)
        bars->Rotate(settings.angle, settings.angle, TRANSFORM_COMMIT);
    if (settings.rotation != 0.0)
        bars->Rotate(settings.rotation, settings.rotation, TRANSFORM_COMMIT);
    return bars.release();
}

CQZ_MivoObjectShape* BuildLatticeObject(const LATTICE_SETTINGS& settings, CQZ_MivoObject* object) {
    if (object == nullptr || !ValidLatticeSettings(settings)) return nullptr;
    double width = 0.0, height = 0.0, left = 0.0, top = 0.0;
    object->GetSize(width, height);
    object->GetPosition(left, top);
    std::unique_ptr<CQZ_MivoObjectShape> vertical, horizontal, grid;
    if ((settings.directions & LATTICE_VERTICAL) != 0) {
        vertical.reset(BuildLatticeBars(settings, left, top, width, height, true));
        if (vertical == nullptr) return nullptr;
    }
    if ((settings.directions & LATTICE_HORIZONTAL) != 0) {
        horizontal.reset(BuildLatticeBars(settings, left, top, width, height, false));
        if (horizontal == nullptr) return nullptr;
    }
    if (vertical != nullptr && horizontal != nullptr) {
        grid.reset(ClipperBooleanPair(vertical.get(), horizontal.get(), CLIPPER_PAIR_UNION, false));
    } else {
        grid = vertical != nullptr ? std::move(vertical) : std::move(horizontal);
    }
    // This also catches settings with neither direction, where both pointers are null.
    if (grid == nullptr) return nullptr;
    double gridWidth = 0.0, gridHeight = 0.0;
    grid->GetSize(gridWidth, gridHeight);
    // The enlarged grid is brought back so that both centres meet: an object at 1 with width 4
    // puts a grid 14 wide at 1 + 2 - 7 = -4.
    grid->SetPosition(left + width / 2.0 - gridWidth / 2.0, top + height / 2.0 - gridHeight / 2.0);
    // The argument order matters for the inverse: the grid is first and the object second, so the
    // bars are taken out of the object.
    std::unique_ptr<CQZ_MivoObjectShape> result(ClipperBooleanPair(
        grid.get(), object,
        settings.inverse ? CLIPPER_PAIR_SECOND_MINUS_FIRST : CLIPPER_PAIR_INTERSECTION, false));
    if (result == nullptr) return nullptr;
    RefitObjectOutlines({result.get()}, kLatticeRefitTolerance);
    object->CopyPropertiesTo(result.get(), COPY_STROKE | COPY_FILL);
    result->MergeZIds(*object);
    result->MergeZ2Ids(*object);
    result->owner = object;
    return result.release();
}
