/*
 * Makes shadows from one silhouette, which SetSource unites from the effect's entries and keeps in
 * sourceUnion; both Apply methods return false without it. The cast shadow's Apply sends the
 * entries' outlines through MapPoint, and BuildResultGroup then unites, cuts and colours them into
 * an object the caller owns. The drop shadow is finished inside Apply and stays in `shadow`, while
 * the grown silhouette for its gap is kept between calls. Settings and boxes are in inches, and
 * mapped points are in internal units.
 */
#include "shapeops/effects/fx_shadow.h"

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/outline_flags.h"
#include "model/object/path_list_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_offset.h"
#include "shapeops/simplify_outlines.h"

namespace {

// The paint order that makes the inset outline the front operand.
constexpr std::int32_t kFrontPaintOrder = 9999999;
// Back minus front of the drop shadow: 0x04 and a group (0x10), re-fitted
// with curves (0x02) except in previews.
constexpr std::uint32_t kInsetCutFlags = 0x04 | BOOL_OP_GROUP;
// Shape conversion of a projected outline that was not united.
constexpr double kCastShadowRefitTolerance = 0.2;

// Results are made outside any page: their boxes follow their outlines.
void RefreshBounds(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    // Children come first, so that a group is laid out when their boxes are already up to date.
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) RefreshBounds(child);
        object->UpdateLayout();
        return;
    }
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_STYLE);
    if (list == nullptr) return;
    list->RecomputeAllBounds();
    object->SetBoundsFrom(list);
}

void Colour(CQZ_MivoObject* object, const CQZ_Color& colour) {
    if (object == nullptr) return;
    object->SetFillType(1);
    object->SetFillColor(colour);
}

// `second` less `first`; null when Clipper gives nothing.
CQZ_MivoObject* CutOut(CQZ_MivoObject* first, CQZ_MivoObject* second) {
    return ClipperBooleanPair(first, second, CLIPPER_PAIR_SECOND_MINUS_FIRST, false);
}

}  // namespace

CQZ_Color DefaultShadowColor() {
    CQZ_Color colour{};
    colour.SetRgb(0.5, 0.5, 0.5);
    colour.alpha = 1.0;
    colour.model = 1;
    return colour;
}

// The caller owns the result. A single object has nothing to be united with, so it does not go
// through Clipper.
CQZ_MivoObject* MakeSourceUnion(const CQZ_MivoFx& effect) {
    std::vector<CQZ_MivoObject*> objects;
    for (const auto& entry : effect.Entries()) {
        if (entry->object != nullptr) objects.push_back(entry->object);
    }
    CQZ_MivoObject* made = nullptr;
    if (objects.size() >= 2) {
        made = UnionObjectsWithClipper(objects, false);
    } else if (objects.size() == 1) {
        made = objects.front()->CreateOutlineObject(OUTLINE_OBJECT_NONE);
    }
    RefreshBounds(made);
    return made;
}

// --- Cast shadow ---------------------------------------------------------------------

CQZ_MivoFxCastShadowSettings::CQZ_MivoFxCastShadowSettings() : color(DefaultShadowColor()) {}

void CQZ_MivoTranslateCurve_CastShadow::MapPoint(double x, double y, double& outX, double& outY) {
    constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
    // Set before anything else, so that each early return below leaves a point that will be
    // dropped.
    outX = outY = kNaN;
    if (settings == nullptr) return;
    const double unit = INTERNAL_UNITS_PER_INCH;
    const double cx = (bounds.x0 + (bounds.x1 - bounds.x0) / 2.0) * unit;
    const double floor = unit * bounds.y1;
    const double height = unit * (bounds.y1 - bounds.y0);
    const double lx = cx + unit * settings->lightX;
    const double ly = height + unit * settings->lightY;
    const double lz = -unit * std::fabs(settings->lightZ);
    // The point stands upright at h above the floor line; the ray from the
    // light through it meets the floor at r. A point level with the light
    // never meets it.
    const double h = floor - y;
    if (ly - h == 0.0) return;
    // r is the ray's length to the floor, with the distance from light to point as 1. For artwork
    // 1 inch high and the default light, ly is 3; a point at the top has h = 1, so r = 3 / 2 = 1.5
    // and zf = -2 * (1 - 1.5) = 1.
    const double r = ly / (ly - h);
    const double xf = lx + r * (x - lx);
    const double zf = lz * (1.0 - r);
    const double v = unit * settings->viewZ;
    const double depth = zf + v;
    if (depth == 0.0) return;  // the floor point lies in the eye's plane
    const double projectedX = cx + (xf - cx) * v / depth;
    // In the same example v is 2 and depth 3, so b = 1 - 2 / 3, and the top lands a third of an
    // inch above the floor line. A point on the floor line has r = 1, zf = 0 and b = 0 and stays
    // where it is, which keeps the shadow joined to the artwork's foot.
    const double b = height - height * v / depth;
    const double projectedY = settings->lightZ > 0.0 ? floor - b : floor + b;
    if (!std::isfinite(projectedX) || !std::isfinite(projectedY)) return;
    outX = projectedX;
    outY = projectedY;
}

CQZ_MivoFxCastShadow::CQZ_MivoFxCastShadow() {
    translator.settings = &settings;
}

CQZ_MivoFxCastShadow::~CQZ_MivoFxCastShadow() = default;

bool CQZ_MivoFxCastShadow::SetSource(SELECTION_SET* set, int flags) {
    CQZ_MivoFx::SetSource(set, flags);
    // Reads the entries that the base call has just collected, so it must come after it. The base
    // call's own result is not used.
    sourceUnion.reset(MakeSourceUnion(*this));
    return sourceUnion != nullptr;
}

bool CQZ_MivoFxCastShadow::Apply() {
    ClearResults();
    if (sourceUnion == nullptr) return false;
    translator.settings = &settings;
    TranslateEntries(translator);
    return true;
}

CQZ_MivoObject* CQZ_MivoFxCastShadow::BuildResultGroup() {
    // Held here so that the group is freed on return, unless it is released in the preview or
    // moved into `shape`.
    std::unique_ptr<CQZ_MivoObject> group(CQZ_MivoFx::BuildResultGroup());
    if (settings.previewMode) {
        RefreshBounds(group.get());
        Colour(group.get(), settings.color);
        return group.release();
    }
    // One shape: the one child, or every child united.
    std::unique_ptr<CQZ_MivoObject> shape;
    bool united = false;
    if (group->children.size() == 1) {
        CQZ_MivoObject* child = group->children[0];
        // Detached before `shape` takes it over, so that the group, which is destroyed on return,
        // no longer lists it.
        child->RemoveFromParent();
        shape.reset(child);
    } else if (group->children.size() > 1) {
        std::vector<CQZ_MivoObject*> children(group->children.begin(), group->children.end());
        shape.reset(UnionObjectsWithClipper(children, false));
        united = shape != nullptr;
    }
    // An empty group (or outlines Clipper could not unite) stays a group.
    if (shape == nullptr) shape = std::move(group);
    RefreshBounds(shape.get());
    // Only a single outline is cut, not a group left over from a failed union. When the cut gives
    // nothing, the shadow stays whole.
    CQZ_MivoObject* cut =
        settings.removeForeground && sourceUnion != nullptr && shape->children.empty()
            ? CutOut(sourceUnion.get(), shape.get())
            : nullptr;
    if (cut != nullptr) {
        shape.reset(cut);
    } else if (!united && shape->children.empty()) {
        // Reached only when neither the union nor the cut has replaced the projected outline.
        RefitObjectOutlines({shape.get()}, kCastShadowRefitTolerance);
    }
    RefreshBounds(shape.get());
    Colour(shape.get(), settings.color);
    return shape.release();
}

// --- Drop shadow ---------------------------------------------------------------------

CQZ_MivoFxDropShadowSettings::CQZ_MivoFxDropShadowSettings() : color(DefaultShadowColor()) {}

CQZ_MivoFxDropShadow::CQZ_MivoFxDropShadow() = default;

CQZ_MivoFxDropShadow::~CQZ_MivoFxDropShadow() = default;

bool CQZ_MivoFxDropShadow::SetSource(SELECTION_SET* set, int flags) {
    // Apply compares only insets above 0 with this, so -10 matches none of them and the grown
    // silhouette is made afresh for the new source.
    lastInset = -10.0;
    CQZ_MivoFx::SetSource(set, flags);
    sourceUnion.reset(MakeSourceUnion(*this));
    return sourceUnion != nullptr;
}

bool CQZ_MivoFxDropShadow::Apply() {
    ClearResults();
    if (sourceUnion == nullptr) return false;
    shadow.reset(sourceUnion->CreateOutlineObject(OUTLINE_OBJECT_NONE));
    RefreshBounds(shadow.get());
    // The offsets are counted from the selection's box: with its left edge at 1 inch and the
    // default offset, the shadow starts at 1.1.
    shadow->SetPosition(sourceBounds.x0 + settings.offsetX, sourceBounds.y0 + settings.offsetY);
    // Previews skip this cut but still make the inset cut below, without the re-fitting.
    if (!settings.previewMode && settings.removeForeground) {
        CQZ_MivoObject* cut = CutOut(sourceUnion.get(), shadow.get());
        if (cut != nullptr) shadow.reset(cut);
    }
    Colour(shadow.get(), settings.color);
    if (settings.inset > 0.0) {
        // Growing the silhouette is done once for each change of the inset. Going from 0.1 to 0
        // and back to 0.1 uses the kept object again, because an inset of 0 leaves lastInset
        // alone.
        if (settings.inset != lastInset) {
            insetObject.reset();
            CQZ_MivoObjectUtilsOffset offset;
            offset.AddObject(sourceUnion.get(), LEAVES_ALL);
            OFFSET_SETTINGS grow;
            grow.joinType = OFFSET_JOIN_MITER;
            grow.distance = INTERNAL_UNITS_PER_INCH * settings.inset;
            insetObject.reset(offset.OffsetPaths(grow));
            if (insetObject != nullptr) insetObject->paintOrder = kFrontPaintOrder;
        }
        // If growing gave nothing, the plain silhouette is cut out instead, which removes the
        // artwork but leaves no gap.
        CQZ_MivoObject* front = insetObject != nullptr ? insetObject.get() : sourceUnion.get();
        // The paint orders decide which operand is the back one: the shadow at 0 lies behind, so
        // the front is taken out of it and not the reverse.
        shadow->paintOrder = 0;
        front->paintOrder = kFrontPaintOrder;
        CQZ_MivoObjectUtilsBoolOp cut;
        cut.AddObject(shadow.get(), LEAVES_ALL);
        cut.AddObject(front, LEAVES_ALL);
        const std::uint32_t flags =
            settings.previewMode ? kInsetCutFlags : kInsetCutFlags | BOOL_OP_SIMPLIFY;
        CQZ_MivoObject* rest = cut.BackMinusFront(flags);
        // Without a result the shadow from before the cut is kept.
        if (rest != nullptr) {
            shadow.reset(rest);
            RefreshBounds(shadow.get());
        }
        // Also recorded when growing failed, so the same inset is not tried again until it changes
        // or SetSource runs.
        lastInset = settings.inset;
    }
    return true;
}
