// Object on path: copies placed or bent along the path of another object.
#include "shapeops/object_on_path.h"

#include <cmath>
#include <limits>
#include <numbers>

#include "geometry/fit/curve_fitter.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/clone_flags.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_shape_copy.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
// Warp copies are flattened with their coordinates multiplied by this.
constexpr double kWarpFactor = 100.0;
constexpr double kWarpFlattenStep = 0.03;
constexpr double kFitTolerance = 0.2;
// How far a normal point lies from its path point. Callers use only the direction between the two,
// so the length merely has to be above zero.
constexpr double kNormalLength = 10.0;
// The crop and weld re-fit their results and crop into a group.
constexpr std::uint32_t kBooleanFlags = BOOL_OP_SIMPLIFY | BOOL_OP_GROUP;
// The path object's crop copy lies in front of every copy.
constexpr int kFrontPaintOrder = 999999;

// Copies that keep their curves. Run uses these settings as they are for placing and for the crop
// copy, and overrides the flattening fields when the copies are to be bent.
SHAPE_COPY_SETTINGS PlainCopySettings(bool keepSingleGroup) {
    SHAPE_COPY_SETTINGS settings;
    settings.flattenStep = 5.0;
    settings.flattenFactor = 1.0;
    settings.subdivideLines = true;
    settings.flatten = false;
    settings.folderPerGroup = false;
    settings.keepSingleGroup = keepSingleGroup;
    return settings;
}

// From (0,0) to (3,4) this gives (0.6,0.8). Coinciding points give a zero vector instead of a
// division by zero, and the negated comparison catches NaN as well.
POINT_2D UnitTowards(const POINT_2D& from, const POINT_2D& to) {
    const double dx = to.x - from.x, dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    if (!(length > 0.0)) return POINT_2D{0.0, 0.0};
    return POINT_2D{dx / length, dy / length};
}

// Expects a direction of length one and turns it a quarter. For a path running right, direction
// (1,0), q lies 10 units towards smaller y, which is the top side in these bounds.
void NormalPoint(const POINT_2D& p, const POINT_2D& direction, POINT_2D& q) {
    q = POINT_2D{p.x + kNormalLength * direction.y, p.y - kNormalLength * direction.x};
}

// Where a warped node lies: on the path, or past the end of an open path
// along its last segment (a copy that fills the path reaches its end, which
// the polyline's chords may fall short of).
bool WarpPoint(const std::vector<POINT_2D>& points, bool closed, double distance, POINT_2D& p,
               POINT_2D& q) {
    // This also handles distances before the start of an open path, so what gets past it there is
    // a distance beyond the end or one that is not finite.
    if (PointAtPathDistance(points, closed, distance, p, q)) return true;
    if (closed || points.size() < 2) return false;
    double total = 0.0;
    for (size_t i = 1; i < points.size(); ++i) {
        total += std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
    }
    // Searches back for the last segment that has a length, since repeated end points give no
    // direction. With a total of 100 and a distance of 100.4, the point lies 0.4 past the end on
    // that segment's line.
    for (size_t i = points.size() - 1; i > 0; --i) {
        const POINT_2D direction = UnitTowards(points[i - 1], points[i]);
        if (direction.x == 0.0 && direction.y == 0.0) continue;
        const double beyond = distance - total;
        p = POINT_2D{points.back().x + beyond * direction.x, points.back().y + beyond * direction.y};
        NormalPoint(p, direction, q);
        // An infinite or NaN distance ends up in p and is refused here, so no such coordinate is
        // written into a node.
        return std::isfinite(p.x) && std::isfinite(p.y);
    }
    return false;
}

// Every object below and including the object that has an outline of its
// own.
void CollectOutlines(CQZ_MivoObject* object, std::vector<CQZ_MivoObject*>& out) {
    // Children come before their parent, and an object can contribute both its own outline and
    // those below it.
    for (CQZ_MivoObject* child : object->children) CollectOutlines(child, out);
    if (!object->outline.paths.empty()) out.push_back(object);
}

// A boolean may return an object that holds nothing; the crop treats that the same as null.
bool IsEmptyResult(CQZ_MivoObject* object) {
    return object == nullptr || (object->children.empty() && object->outline.paths.empty());
}

}  // namespace

// Walks the segments and subtracts their lengths until the distance falls within one, then
// interpolates there. A closed path wraps around in both directions; an open one returns false
// past its end. On false, the two output points are left untouched.
bool PointAtPathDistance(const std::vector<POINT_2D>& points, bool closed, double distance,
                         POINT_2D& point, POINT_2D& normalPoint) {
    const size_t n = points.size();
    if (n < 2 || !std::isfinite(distance)) return false;
    // Segments in walking order: the polyline, then for a closed one the
    // segment back to the first point.
    const size_t segments = closed ? n : n - 1;
    auto segmentEnds = [&](size_t i, POINT_2D& a, POINT_2D& b) {
        a = points[i];
        b = points[(i + 1) % n];
    };
    if (closed) {
        double ring = 0.0;
        for (size_t i = 0; i < segments; ++i) {
            POINT_2D a, b;
            segmentEnds(i, a, b);
            ring += std::hypot(b.x - a.x, b.y - a.y);
        }
        // A ring of no length has no point at any distance but 0, and a
        // walk around it would never reach one.
        if (!(ring > 0.0) || !std::isfinite(ring)) return false;
        if (distance < 0.0) {
            // Backwards from the last point: the same place as forwards from
            // the first, one ring on, less the closing segment.
            const double closing =
                std::hypot(points[0].x - points[n - 1].x, points[0].y - points[n - 1].y);
            // For a square of side 10 with corners (0,0), (10,0), (10,10), (0,10), a distance of
            // -1 becomes 40 - 10 - 1 = 29, which is the point (1,10), one unit before the last
            // corner. If the last point repeats the first, closing is 0.
            distance = ring - closing + distance;
        }
        distance = std::fmod(distance, ring);
        // fmod keeps the sign of its first operand, so a start far behind can still be negative
        // here: with a ring of 40, -60 becomes -20 and then 20.
        if (distance < 0.0) distance += ring;
    }
    double running = 0.0;
    for (size_t i = 0; i < segments; ++i) {
        POINT_2D a, b;
        segmentEnds(i, a, b);
        const double length = std::hypot(b.x - a.x, b.y - a.y);
        // A segment without length has no direction, and dividing by its length below would give
        // NaN.
        if (!(length > 0.0)) continue;
        // On an open path a negative distance is met by the first segment that has a length; along
        // is then negative and the point lies before the start on that segment's line. The closing
        // segment of a ring takes whatever distance is left, so rounding cannot walk past it.
        if (running + length >= distance || (closed && i + 1 == segments)) {
            const double along = distance - running;
            const POINT_2D direction{(b.x - a.x) / length, (b.y - a.y) / length};
            point = POINT_2D{a.x + along * direction.x, a.y + along * direction.y};
            NormalPoint(point, direction, normalPoint);
            return true;
        }
        running += length;
    }
    return false;
}

CQZ_MivoObjectUtilsObjectOnPath::~CQZ_MivoObjectUtilsObjectOnPath() = default;

// Brings the group's box into path units: the scale is 100 for warp copies, whose coordinates are
// multiplied by that factor, and 1 otherwise. It has to run again whenever copyGroup changes size.
void CQZ_MivoObjectUtilsObjectOnPath::ReadBounds(double scale) {
    const BOX_2D box = copyGroup->GetBounds();
    boundsLeft = box.x0 / scale;
    boundsTop = box.y0 / scale;
    boundsRight = box.x1 / scale;
    boundsBottom = box.y1 / scale;
}

// Returns how many times the group is repeated and may change two things its callers go on to use:
// spacing, when filling the path, and the width of copyGroup with its bounds, when stretching.
// Callers must therefore read the bounds after this call, not before.
std::int64_t CQZ_MivoObjectUtilsObjectOnPath::CountCopies(double length, double& spacing,
                                                          const OBJECT_ON_PATH_SETTINGS& settings,
                                                          bool warp) {
    const double width = boundsRight - boundsLeft;
    if (settings.repeatMode == OBJECT_ON_PATH_FILL_PATH) {
        // Copies of no width with no spacing would never fill the path.
        if (!(spacing + width > 0.0)) return 0;
        const double fits = std::trunc(length / (spacing + width));
        // Less than one whole copy fits; the negated form also turns a NaN into zero copies.
        if (!(fits >= 1.0)) return 0;
        // Converting a double that is too large to an integer is undefined, so the count is
        // limited before the cast.
        const double limit = static_cast<double>(std::numeric_limits<std::int32_t>::max());
        const std::int64_t count = static_cast<std::int64_t>(fits < limit ? fits : limit);
        // The remainder is spread over the gaps. With length 110, width 20 and spacing 5, 4.4
        // copies are cut to 4 and the spacing becomes (110 - 80) / 4 = 7.5, so 4 times 27.5 is 110
        // again.
        spacing = (length - static_cast<double>(count) * width) / static_cast<double>(count);
        return count;
    }
    // repeatCount counts the copies after the first, so 0 still places one. A count of zero or
    // less is returned as it is and the callers' loops don't run.
    const std::int64_t count = static_cast<std::int64_t>(settings.repeatCount) + 1;
    if (count <= 0 || !settings.stretchToLength || !(width > 0.0)) return count;
    // Widened so that the copies and their spacing fill the path.
    const double scale = warp ? kWarpFactor : 1.0;
    // With length 90, width 20, spacing 5 and 3 copies, 15 units are left over, 5 for each copy;
    // wanted is 25 and 3 times 25 + 5 fills the 90. Copies that overrun the path are narrowed in
    // the same way.
    const double wanted =
        width + (length - (spacing + width) * static_cast<double>(count)) / static_cast<double>(count);
    double left = 0.0, top = 0.0;
    copyGroup->GetPosition(left, top);
    // Without this the new width could change the height too, and with it the alignment across the
    // path.
    copyGroup->SetKeepAspectRatio(false);
    // Only the ratio of the two widths is applied, so it holds for plain and for enlarged warp
    // coordinates alike.
    copyGroup->SetWidth(copyGroup->GetWidth() * wanted / width);
    copyGroup->ApplyIdentityTransform(TRANSFORM_BAKE);
    if (warp) copyGroup->SetPosition(left, top);
    ReadBounds(scale);
    return count;
}

// Copies stay rigid: each child of the group is cloned, centred on its own point of the path,
// turned to the path there and then shifted across it. Within one repetition the children can
// therefore face different ways.
CQZ_MivoObjectGroup* CQZ_MivoObjectUtilsObjectOnPath::PlaceAlongPath(
    BEZIER_PATH* path, const OBJECT_ON_PATH_SETTINGS& settings) {
    if (path == nullptr || copyGroup == nullptr) return nullptr;
    std::vector<POINT_2D> polyline;
    const double length = path->FlattenInto(polyline, 5.0, 1.0, false);
    if (polyline.empty()) return nullptr;
    double spacing = kUnits * settings.spacing;
    const std::int64_t count = CountCopies(length, spacing, settings, false);
    const double halfHeight = (boundsBottom - boundsTop) / 2.0;
    // The alignment names the edge that touches the path. Copies are first centred on it; for top,
    // on a path running right, the negative shift moves them half a height towards larger y, so
    // that their top edge lies on the path.
    double shift = settings.alignment == OBJECT_ON_PATH_TOP      ? -halfHeight
                   : settings.alignment == OBJECT_ON_PATH_BOTTOM ? halfHeight
                                                                 : 0.0;
    shift += kUnits * settings.offset;
    const double width = boundsRight - boundsLeft;
    const bool closed = path->closed != 0;

    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    double along = kUnits * settings.startOffset;
    for (std::int64_t i = 0; i < count; ++i) {
        for (CQZ_MivoObject* child : copyGroup->children.ToVector()) {
            const BOX_2D box = child->GetBounds();
            const double halfWidth = (box.x1 - box.x0) / 2.0;
            POINT_2D p, q;
            // Measures to the child's centre. With the group's left at 10, a child from 30 to 50
            // and along at 100, the distance is 30 - 10 + 100 + 10 = 130.
            if (!PointAtPathDistance(polyline, closed, box.x0 - boundsLeft + along + halfWidth, p,
                                     q)) {
                // Beyond the end of an open path only this child is left out; the others are still
                // tried.
                continue;
            }
            std::unique_ptr<CQZ_MivoObject> copy(child->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
            if (copy == nullptr) continue;
            // Bounds are in internal units but positions in inches, hence the division. Vertically
            // the whole group is centred on the point, and the child keeps its place within the
            // group.
            copy->SetPosition((p.x - halfWidth) / kUnits,
                              (box.y0 - boundsTop + p.y - halfHeight) / kUnits);
            const double dx = q.x - p.x, dy = q.y - p.y;
            const bool hasNormal = dx != 0.0 || dy != 0.0;
            if (settings.followOrientation && hasNormal) {
                copy->SetPivot(p.x / kUnits, p.y / kUnits);
                // The normal of a path running right points to -90 degrees, which gives a rotation
                // of 0; a path running towards larger y has its normal at 0 degrees and gives -90.
                const double angle = -(std::atan2(dy, dx) * 180.0 / std::numbers::pi + 90.0);
                copy->Rotate(angle, angle, TRANSFORM_COMMIT);
            }
            // Has to follow the rotation, which turns about the path point: a copy shifted
            // beforehand would be swung away from the normal.
            if (shift != 0.0 && hasNormal) {
                const POINT_2D unit = UnitTowards(p, q);
                copy->Translate(shift * unit.x / kUnits, shift * unit.y / kUnits, TRANSFORM_COMMIT);
            }
            group->AddChild(copy.release());
        }
        // Uses the spacing and width as CountCopies left them, so adjusted copies stay evenly
        // placed.
        along += spacing + width;
    }
    if (group->children.empty()) return nullptr;
    return group.release();
}

// Copies are bent: a node's x becomes a distance along the path and its y a distance along the
// normal there. The path is flattened with a smaller step than for rigid copies, because every
// node follows it.
CQZ_MivoObjectGroup* CQZ_MivoObjectUtilsObjectOnPath::WarpAlongPath(
    BEZIER_PATH* path, const OBJECT_ON_PATH_SETTINGS& settings) {
    if (path == nullptr || copyGroup == nullptr) return nullptr;
    std::vector<POINT_2D> polyline;
    const double length = path->FlattenInto(polyline, 1.0, 1.0, true);
    if (polyline.empty()) return nullptr;
    double spacing = kUnits * settings.spacing;
    const std::int64_t count = CountCopies(length, spacing, settings, true);
    const double height = boundsBottom - boundsTop;
    // Nodes are measured up from the bottom edge. With a height of 40 and middle alignment the
    // base is -20, so bottom nodes land at -20 and top nodes at +20 on the normal.
    double base = settings.alignment == OBJECT_ON_PATH_TOP      ? -height
                  : settings.alignment == OBJECT_ON_PATH_MIDDLE ? -height / 2.0
                                                                : 0.0;
    base += kUnits * settings.offset;
    const double width = boundsRight - boundsLeft;
    const bool closed = path->closed != 0;

    CURVE_FITTER fitter;
    // Paired with FreeCurveFitter after the loops. An early return added in between would skip
    // that call.
    InitCurveFitter(&fitter);
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    double along = kUnits * settings.startOffset;
    for (std::int64_t i = 0; i < count; ++i) {
        for (CQZ_MivoObject* child : copyGroup->children.ToVector()) {
            // Works on a clone, since the nodes are overwritten and copyGroup is needed unbent for
            // the next repetition.
            std::unique_ptr<CQZ_MivoObject> copy(child->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
            if (copy == nullptr) continue;
            std::vector<CQZ_MivoObject*> outlines;
            CollectOutlines(copy.get(), outlines);
            bool placed = !outlines.empty();
            for (CQZ_MivoObject* object : outlines) {
                for (BEZIER_PATH* bent : object->outline.paths) {
                    for (PATH_NODE* node : bent->nodes) {
                        // Back from the enlarged coordinates to path units, the same units in
                        // which ReadBounds stored the edges.
                        const double x = node->x / kWarpFactor, y = node->y / kWarpFactor;
                        POINT_2D p, q;
                        if (!WarpPoint(polyline, closed, x - boundsLeft + along, p, q)) {
                            // One node without a place discards the whole copy, rather than
                            // leaving it half bent; the clone is freed when the loop moves on.
                            placed = false;
                            break;
                        }
                        const POINT_2D unit = UnitTowards(p, q);
                        const double normal = base - (y - boundsBottom);
                        // The stored position is set along with the current one, so a later
                        // recalculation from stored nodes doesn't bring back the unbent outline.
                        node->x = node->storedX = p.x + normal * unit.x;
                        node->y = node->storedY = p.y + normal * unit.y;
                    }
                    if (!placed) break;
                    // Turns the many short segments back into curves. The fitted path gives up its
                    // nodes and only its shell is deleted; without a fit the bent polyline stays
                    // as it is.
                    BEZIER_PATH* fitted = FitBezierPath(&fitter, bent->nodes, kFitTolerance);
                    if (fitted != nullptr) {
                        fitted->MoveNodesTo(*bent);
                        delete fitted;
                    }
                    bent->MarkStoredChanged();
                }
                if (!placed) break;
                // The nodes now hold final coordinates, so a transform left over from the clone
                // would move them a second time.
                object->SetTransform(MATRIX_3X3::Identity(), kMatrixOnly);
                object->ApplyIdentityPathTransform(TRANSFORM_NONE);
            }
            if (!placed) continue;
            copy->SetTransform(MATRIX_3X3::Identity(), kMatrixOnly);
            // The bounds still describe the unbent clone until they are rebuilt from the moved
            // nodes.
            copy->UpdateBoundsFromChildren(true);
            group->AddChild(copy.release());
        }
        along += spacing + width;
    }
    FreeCurveFitter(&fitter);
    if (group->children.empty()) return nullptr;
    return group.release();
}

// The first source is the path and the others together form the repeated group. The stages run in
// a fixed order: copy, read the bounds, place or bend, crop, weld. The sources are only read, and
// the returned object belongs to the caller.
CQZ_MivoObject* CQZ_MivoObjectUtilsObjectOnPath::Run(const OBJECT_ON_PATH_SETTINGS& settings) {
    if (sources.size() < 2) return nullptr;
    CQZ_MivoObject* pathObject = sources.front();
    // Exactly one path is required; a compound outline or an object without a path gives null.
    if (pathObject->CountPaths(true) != 1) return nullptr;

    CQZ_MivoObjectUtilsShapeCopy copier;
    for (size_t i = 1; i < sources.size(); ++i) copier.AddObject(sources[i], LEAVES_ALL);
    SHAPE_COPY_SETTINGS copySettings = PlainCopySettings(true);
    if (settings.warpToPath) {
        // Every curve a fine polyline that can be bent.
        copySettings.flattenStep = kWarpFlattenStep;
        copySettings.flattenFactor = kWarpFactor;
        copySettings.flatten = true;
    }
    copyGroup.reset(copier.Run(copySettings));
    if (copyGroup == nullptr) return nullptr;
    // Warp copies hold their coordinates times the factor; the bounds are
    // read in the units the nodes are bent in.
    ReadBounds(settings.warpToPath ? kWarpFactor : 1.0);

    auto result = std::make_unique<CQZ_MivoObjectGroup>();
    CQZ_MivoPathList* paths = pathObject->GetPathList(PATH_LIST_STYLE);
    if (paths != nullptr) {
        for (BEZIER_PATH* path : std::vector<BEZIER_PATH*>(paths->paths)) {
            std::unique_ptr<BEZIER_PATH> reversed;
            BEZIER_PATH* along = path;
            if (settings.reversePath) {
                // Reverses a clone, so the document's path keeps its direction. The clone lives
                // until the end of this iteration, which covers the use of along.
                reversed.reset(path->Clone(CLONE_RESET_STORED));
                reversed->Reverse();
                along = reversed.get();
            }
            CQZ_MivoObjectGroup* placed = settings.warpToPath ? WarpAlongPath(along, settings)
                                                              : PlaceAlongPath(along, settings);
            if (placed != nullptr) result->AddChild(placed);
        }
    }
    if (result->children.empty()) return nullptr;
    std::unique_ptr<CQZ_MivoObject> current(result.release());

    if (settings.cropMode == OBJECT_ON_PATH_CROP_OUTSIDE ||
        settings.cropMode == OBJECT_ON_PATH_CROP_INSIDE) {
        CQZ_MivoObjectUtilsShapeCopy pathCopier;
        pathCopier.AddObject(pathObject, LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> pathCopy(pathCopier.Run(PlainCopySettings(false)));
        if (pathCopy == nullptr) return nullptr;
        pathCopy->paintOrder = kFrontPaintOrder;
        // Together with the path copy's high order this fixes which operand is in front, as
        // BackMinusFront depends on it.
        current->paintOrder = 0;
        CQZ_MivoObjectUtilsBoolOp crop;
        crop.AddObject(pathCopy.get(), LEAVES_ALL);
        crop.AddObject(current.get(), LEAVES_ALL);
        // Cropping the outside keeps what lies within the path, the intersection; cropping the
        // inside removes that part from the copies.
        std::unique_ptr<CQZ_MivoObject> cropped(settings.cropMode == OBJECT_ON_PATH_CROP_OUTSIDE
                                                    ? crop.Intersection(kBooleanFlags)
                                                    : crop.BackMinusFront(kBooleanFlags));
        // A crop that leaves nothing leaves no result.
        if (IsEmptyResult(cropped.get())) return nullptr;
        current = std::move(cropped);
    }

    if (settings.weld) {
        CQZ_MivoObjectUtilsBoolOp weld;
        weld.AddObject(current.get(), LEAVES_ALL);
        std::unique_ptr<CQZ_MivoObject> welded(weld.Union(kBooleanFlags));
        // When the union gives nothing the unwelded copies are kept, unlike the crop, where an
        // empty result ends the run.
        if (welded != nullptr) current = std::move(welded);
    }
    return current.release();
}
