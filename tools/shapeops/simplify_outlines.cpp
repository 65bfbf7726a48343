// Simplify: outlines re-fitted with fewer curves.
#include "tools/shapeops/simplify_outlines.h"

#include "geometry/path/path_list.h"
#include "model/kinds/livarot_object.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"

namespace {

// Straight runs are cut into steps of this length (internal units) before
// the fit.
constexpr double kDenseStep = 1.0;

}  // namespace

bool RefitOutline(CQZ_MivoObject* object, double tolerance) {
    if (object->outline.paths.empty()) return false;
    // The fitter measures its error at the points it is given only: between
    // the far corners of a straight polygon a curve could cut across a
    // corner unseen. The outline is sampled densely first.
    CQZ_MivoObjectShape dense;
    dense.outline.CopyFrom(&object->outline, CLONE_RESET_STORED);
    dense.outline.Flatten(kDenseStep, 1.0, true);
    dense.ApplyIdentityPathTransform(TRANSFORM_NONE);
    CQZ_MivoObjectLivarot fitted;
    fitted.SimplifyFrom(&dense, tolerance);
    if (fitted.outline.paths.empty()) return false;
    object->outline.Clear();
    object->outline.CopyFrom(&fitted.outline, CLONE_RESET_STORED);
    object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    object->MarkModified();
    return true;
}

namespace {

int SimplifyObject(CQZ_MivoObject* object, double tolerance) {
    if (object == nullptr || object->type == OBJECT_TYPE_TEXT) return 0;
    int count = 0;
    for (CQZ_MivoObject* child : object->children) count += SimplifyObject(child, tolerance);
    if (object->type != OBJECT_TYPE_SHAPE) return count;
    return count + (RefitOutline(object, tolerance) ? 1 : 0);
}

int CountAnchors(CQZ_MivoObject* object) {
    int count = object->outline.CountAnchorPoints();
    for (CQZ_MivoObject* child : object->children) count += CountAnchors(child);
    return count;
}

}  // namespace

int SimplifyOutlines(const std::vector<CQZ_MivoObject*>& objects, double tolerance) {
    int count = 0;
    for (CQZ_MivoObject* object : objects) count += SimplifyObject(object, tolerance);
    return count;
}

int CountOutlineAnchors(const std::vector<CQZ_MivoObject*>& objects) {
    int count = 0;
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) count += CountAnchors(object);
    }
    return count;
}
