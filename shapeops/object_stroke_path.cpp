// Stroke to Path: the stroke's band as a filled shape on Clipper's offset.
#include "shapeops/object_stroke_path.h"

#include <polyclipping/clipper.hpp>

#include <memory>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "model/object/dash_object.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "shapeops/clipper_outline.h"

namespace {

// Round joins are approximated within a quarter of an internal unit.
constexpr double kArcTolerance = 0.25;
// The stroke's miter limit, a little under it so that a join at the limit
// is squared off as it is drawn.
constexpr double kMiterFactor = 0.99;

}  // namespace

bool CQZ_MivoObjectUtilsStrokePath::StrokeToPath(CQZ_MivoObject* source) {
    if (source == nullptr || source->type == OBJECT_TYPE_TEXT) return false;
    if (IsGroupLikeType(source->type)) {
        const std::vector<CQZ_MivoObject*> children = source->children.ToVector();
        for (CQZ_MivoObject* child : children) StrokeToPath(child);
        return true;
    }
    if (source->parent == nullptr || !(source->strokeWidth > 0.0)) return true;
    // A dashed stroke: the dashes are what is stroked.
    std::unique_ptr<CQZ_MivoObject> dashes;
    if (source->HasCustomStroke() && source->BuildDashObjects(nullptr)) {
        dashes.reset(source->TakeDashObject(true));
    }
    ClipperLib::Paths closed, open;
    OutlineToClipper(dashes != nullptr ? *dashes : *source, false, closed, open);
    ClipperLib::ClipperOffset offset(source->strokeMiter * kMiterFactor,
                                     kArcTolerance * kClipperScale);
    // Mitred corners, butt ends: a closed path gives a ring, an open one a band.
    offset.AddPaths(closed, ClipperLib::jtMiter, ClipperLib::etClosedLine);
    offset.AddPaths(open, ClipperLib::jtMiter, ClipperLib::etOpenButt);
    ClipperLib::Paths band;
    offset.Execute(band, 0.5 * source->strokeWidth * kClipperScale);
    std::unique_ptr<CQZ_MivoObjectShape> shape(ShapeFromClipper(band, {}, nullptr));
    if (shape == nullptr) return true;
    CQZ_Color colour;
    source->GetStrokeColor(colour);
    shape->SetFillType(FILL_TYPE_COLOR);
    shape->SetFillColor(colour);
    shape->SetFillAlpha(source->strokeAlpha);
    shape->SetStrokeType(STROKE_TYPE_NONE);
    source->CopyPropertiesTo(shape.get(), COPY_VISIBILITY);
    shape->name = CQZ_String((std::u16string(source->name.c_str()) + u" (stroke)").c_str());
    CQZ_MivoObject* parent = source->parent;
    if (!parent->ReplaceChild(source, shape.get())) return true;
    shape.release();
    delete source;
    return true;
}
