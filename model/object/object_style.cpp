// The style of an object (normal, shadow, blackout or both) and its style
// object, the shadow outline grown from the object's outline; and the test
// that marks objects whose outline leaves the cut area.
#include <algorithm>

#include "geometry/units.h"
#include "model/kinds/livarot_object.h"
#include "model/object/node_hull.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/services/model_services.h"
#include "model/services/outline_offset.h"

namespace {

// Keeps the style object in step with the style and the shadow's size, type and amount.
// BuildOffsetOutline() returns at once while a style object exists, so a change of size, type or
// amount first drops the old one. The new outline comes from the offset service and receives the
// ancestors' transform; SetStyle() then has SetTransform() map it by the object's own matrix and
// measure the bounds. For a blackout the holes are classified, in the object's own outline or in
// the shadow's.
constexpr double kDefaultMiterLimit = 8.0;

// The sweep-engine shadow grows 5 internal units a step; a shadow far larger
// than any mat stops at this many steps.
constexpr double kLivarotStep = 5.0;
constexpr int kMaxLivarotSteps = 200;

livarot::ShapeJoin LivarotJoinFor(int32_t shadowType) {
    switch (shadowType) {
    case SHADOW_ROUNDED: return livarot::ShapeJoin::Round;
    case SHADOW_POINTED: return livarot::ShapeJoin::Miter;
    default: return livarot::ShapeJoin::Straight;
    }
}

// An unknown type becomes round here but straight in LivarotJoinFor(), so a new shadow type needs
// a case in both.
int32_t OffsetCornerFor(int32_t shadowType) {
    switch (shadowType) {
    case SHADOW_STRAIGHT: return OFFSET_CORNER_SQUARE;
    case SHADOW_POINTED: return OFFSET_CORNER_MITER;
    default: return OFFSET_CORNER_ROUND;
    }
}

bool HasShadow(int32_t style) {
    return style == STYLE_SHADOW || style == STYLE_SHADOW_BLACKOUT;
}

}  // namespace

int CQZ_MivoObject::GetStyle(int& result) {
    result = style;
    return 0;
}

// STYLE_MIXED is neither accepted nor replaced. Without rebuild only the value is stored; with it
// the work below runs even when the style is the same, which RebuildShadow() relies on.
void CQZ_MivoObject::SetStyle(int newStyle, bool rebuild) {
    if (style == STYLE_MIXED || newStyle == STYLE_MIXED) return;
    if (newStyle != style) {
        style = newStyle;
        MarkModified();
    }
    if (!rebuild) return;
    const MATRIX_3X3 current = transform;
    switch (style) {
    case STYLE_NORMAL:
        if (Rare().styleObject) {
            if (rare_) rare_->styleObject.reset();
            // TRANSFORM_NONE stores no matrix: the call maps the outline again and measures the
            // bounds, now that the shadow is gone.
            SetTransform(current, TRANSFORM_NONE);
        }
        break;
    case STYLE_SHADOW:
        BuildOffsetOutline();
        SetTransform(current, TRANSFORM_NONE);
        break;
    case STYLE_BLACKOUT: RefreshOffsetOutline(false); break;
    case STYLE_SHADOW_BLACKOUT:
        BuildOffsetOutline();
        RefreshOffsetOutline(true);
        SetTransform(current, TRANSFORM_NONE);
        break;
    default: break;
    }
}

// After the old style object is dropped and a new one built, SetStyle() finds it in place, keeps
// it and brings it under the transform.
void CQZ_MivoObject::RebuildShadow() {
    if (rare_) rare_->styleObject.reset();
    if (HasShadow(style)) BuildOffsetOutline();
    if (style == STYLE_SHADOW_BLACKOUT) RefreshOffsetOutline(true);
    SetStyle(style, true);
}

int CQZ_MivoObject::GetShadowSize(double& result) {
    result = shadowSize;
    return 0;
}

bool CQZ_MivoObject::SetShadowSize(double inches) {
    if (inches == shadowSize) return true;
    shadowSize = inches;
    MarkModified();
    RebuildShadow();
    return true;
}

int CQZ_MivoObject::GetStyleAmount(double& result) {
    result = Rare().styleAmount;
    return 0;
}

bool CQZ_MivoObject::SetStyleAmount(double amount) {
    // Refuses negative amounts and NaN; 0 is allowed.
    if (!(amount >= 0.0)) return false;
    EditRare().styleAmount = amount;
    MarkModified();
    RebuildShadow();
    return true;
}

int CQZ_MivoObject::GetShadowType(int& result) {
    result = shadowType;
    return 0;
}

// Without rebuild the outline made for the former type stays in use until a later rebuild.
void CQZ_MivoObject::SetShadowType(int newType, bool rebuild) {
    if (newType != shadowType) {
        shadowType = newType;
        CountChange();
    }
    if (!rebuild) return;
    if (rare_) rare_->styleObject.reset();
    if (style == STYLE_SHADOW_BLACKOUT) RefreshOffsetOutline(true);
    SetStyle(style, true);
}

void CQZ_MivoObject::BuildOffsetOutline() {
    // Rebuilt only after the old one has been deleted.
    if (Rare().styleObject) return;
    const CQZ_MivoPathList* source = GetPathList(PATH_LIST_STYLE);
    if (source == nullptr || source->CountNodes() == 0) return;
    CQZ_OutlineOffsetService* offset = ModelServices().outlineOffset;
    if (offset == nullptr) return;
    OUTLINE_OFFSET_REQUEST request;
    request.corner = OffsetCornerFor(shadowType);
    request.distance = GetShadowSizeInternal();
    // The style amount acts as miter limit for pointed shadows only: with an amount of 3 a pointed
    // shadow asks for 3, a rounded one for 8.
    request.miterLimit = shadowType == SHADOW_POINTED ? Rare().styleAmount : kDefaultMiterLimit;
    EditRare().styleObject = offset->OffsetObject(this, request);
    if (!Rare().styleObject) return;
    // The ancestors' matrices are multiplied together, nearest first; for an object without a
    // parent the product is the identity.
    MATRIX_3X3 ancestors;
    GetAncestorTransform(ancestors);
    Rare().styleObject->ApplyTransform(ancestors, TRANSFORM_MATRIX_ONLY);
}

void CQZ_MivoObject::BuildLivarotOutline() {
    if (Rare().styleObject) return;
    const CQZ_MivoPathList* outlineNow = GetPathList(PATH_LIST_STYLE);
    if (outlineNow == nullptr || outlineNow->CountNodes() == 0) return;
    const double limit = shadowSize / 100.0 * 1024.0;
    CQZ_MivoObject* source = this;
    // Each step grows the result of the step before. A shadow size of 2 gives a limit of 20.48, so
    // steps 1 to 4 run and the outline grows by 20 units; a size of 0.4 gives 4.096, and no step
    // runs.
    for (int step = 1; step <= kMaxLivarotSteps && step * kLivarotStep < limit; ++step) {
        CQZ_MivoObjectLivarot scratch;
        // A failure here ends the growth but keeps the outline reached so far.
        if (!scratch.Init(source, LIVAROT_STORED_COORDINATES)) break;
        std::unique_ptr<livarot::Shape> grown =
            scratch.OffsetShape(kLivarotStep, LivarotJoinFor(shadowType));
        auto result = std::make_unique<CQZ_MivoObjectLivarot>();
        result->ShapeToOutline(grown.get());
        // The previous step (the source of this one) goes now.
        EditRare().styleObject = std::move(result);
        // The move above has destroyed the object that source pointed to from the second step on,
        // so it must be set again before the next round.
        source = Rare().styleObject.get();
    }
    if (Rare().styleObject) Rare().styleObject->outline.DetectClosedAll();
}

// For the style object a missing shadow is built first, so a caller need not have called
// BuildOffsetOutline().
void CQZ_MivoObject::RefreshOffsetOutline(bool useStyleObject) {
    if (!useStyleObject) {
        outline.ClassifyHoles();
        return;
    }
    if (!Rare().styleObject) BuildOffsetOutline();
    if (Rare().styleObject) Rare().styleObject->outline.ClassifyHoles();
}

void CQZ_MivoObject::CheckOutsideArea(double left, double right, double top, double bottom,
                                      std::vector<CQZ_MivoObject*>& outside) {
    // A welded object leaves with its outsideArea mark as it was and is not added to the list.
    if (weld) return;
    const NODE_HULL hull = ComputeNodeHull(outline);
    if (hull.count < 2) {
        outsideArea = false;
        return;
    }
    const double unit = INTERNAL_UNITS_PER_INCH;
    EditRare().hullBounds = hull.bounds;
    // The limits come in inches and the hull is in internal units. The comparisons are strict, so
    // an outline that just touches a limit is still inside.
    outsideArea = left * unit > hull.bounds.x0 || right * unit < hull.bounds.x1 ||
                  top * unit > hull.bounds.y0 || bottom * unit < hull.bounds.y1;
    if (outsideArea) outside.push_back(this);
}
