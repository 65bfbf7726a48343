// The legacy object base: ownership, setters, position and size, and the
// geometry that turns outline points into positioned points.
#include "projectfile/v1/legacy/cricut_object.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "projectfile/v1/legacy/cricut_livarot.h"
#include "projectfile/v1/legacy/cricut_selection_box.h"

namespace {

// Holds the state shared by legacy objects and turns their fixed outline points into positioned
// ones. Setters compare, count the change and then call OnGeometryChanged or UpdateGeometry, which
// map the active paths afresh from the outline, apply the parent's turn and bring the selection
// box along. Positions and sizes are in inches relative to the parent, and mapped points are in
// device units. A shadow, once built, stands in for the object's own paths while a shadow style is
// set. Path building stores a segment's kind in its starting point, and CollectCricutSegments
// reads it from there.
constexpr double kRadiansPerDegree = 0.017453292519943295;

// One counter for all objects. TakeAngle relies on it being 0 only while nothing has changed yet.
std::uint32_t g_cricutChangeCounter = 0;

}  // namespace

std::uint32_t GetCricutChangeCounter() {
    return g_cricutChangeCounter;
}

void CountCricutChange() {
    ++g_cricutChangeCounter;
}

float CricutFloat(double value) {
    // Converting a double beyond float's range is undefined in C++, so such values become
    // infinities first. NaN fails both tests and passes through the cast.
    if (value > static_cast<double>(FLT_MAX)) return HUGE_VALF;
    if (value < -static_cast<double>(FLT_MAX)) return -HUGE_VALF;
    return static_cast<float>(value);
}

void GrowCricutBox(float& xMin, float& yMin, float& xMax, float& yMax, float px, float py) {
    // With the box side as first argument, a NaN coordinate leaves the side as it was, because the
    // comparison inside std::min and std::max is false.
    xMin = std::min(xMin, px);
    xMax = std::max(xMax, px);
    yMin = std::min(yMin, py);
    yMax = std::max(yMax, py);
}

void CRICUT_PATH::Grow(float px, float py) {
    GrowCricutBox(xMin, yMin, xMax, yMax, px, py);
}

// Sines and cosines are taken once here and reused for every point of the object.
CRICUT_MAPPING::CRICUT_MAPPING(double scaleX, double scaleY, double angleDegrees,
                               double skewDegrees, double pivotAtX, double pivotAtY, double moveByX,
                               double moveByY)
    : sx(scaleX),
      sy(scaleY),
      cosAngle(std::cos(angleDegrees * kRadiansPerDegree)),
      sinAngle(std::sin(angleDegrees * kRadiansPerDegree)),
      cosSkew(std::cos(skewDegrees * kRadiansPerDegree)),
      sinSkew(std::sin(skewDegrees * kRadiansPerDegree)),
      pivotX(pivotAtX),
      pivotY(pivotAtY),
      moveX(moveByX),
      moveY(moveByY) {}

void CRICUT_MAPPING::Map(double ox, double oy, double& outX, double& outY) const {
    // The outline's x offset feeds outX through the angle and outY through the skew, so equal
    // angles give a plain rotation. The pivot lands on pivot * scale + move at any angle. With
    // scale 2, pivot (5,5), both angles 90 and no move, the point (10,5) has dx 5 and dy 0 and
    // maps to (10,20).
    const double dx = ox - pivotX;
    const double dy = oy - pivotY;
    outX = sx * cosAngle * dx - sy * sinAngle * dy + pivotX * sx + moveX;
    outY = sx * sinSkew * dx + sy * cosSkew * dy + pivotY * sy + moveY;
}

bool CollectCricutSegments(const CRICUT_PATH& path, CRICUT_WALK mode,
                           std::vector<CRICUT_SEGMENT>& segments) {
    // The segments hold pointers into the path's points, so the path must outlive them and must
    // not gain points meanwhile. Neighbouring segments share a point: seven points of two cubics
    // are walked from index 0 to 3 to 6. A single point gives no segment and still counts as
    // success.
    segments.clear();
    const std::vector<CRICUT_POINT>& points = path.points;
    const std::size_t n = points.size();
    std::size_t i = 0;
    while (i + 1 < n) {
        const CRICUT_POINT& point = points[i];
        const bool line = point.type == CRICUT_LINE_POINT;
        const bool curve =
            point.type == CRICUT_CURVE_POINT || (!line && mode == CRICUT_WALK::OtherTypesCurve);
        if (line) {
            segments.push_back(CRICUT_SEGMENT{&point, nullptr, nullptr, &points[i + 1], false});
            i += 1;
        } else if (curve) {
            // A curve needs three more points after its start. A path cut short yields no segments
            // at all, not just the whole ones before the cut.
            if (i + 3 >= n) {
                segments.clear();
                return false;
            }
            segments.push_back(
                CRICUT_SEGMENT{&point, &points[i + 1], &points[i + 2], &points[i + 3], true});
            i += 3;
        } else {
            // Under OtherTypesSkip a stray point starts no segment and is stepped over.
            i += 1;
        }
    }
    return true;
}

CQZ_CricutObject::CQZ_CricutObject() = default;

CQZ_CricutObject::~CQZ_CricutObject() {
    // Within a base destructor a virtual ClearOutlines would no longer reach a derived override.
    ClearOutlinesBase();
}

void CQZ_CricutObject::ClearOutlinesBase() {
    paths.clear();
    shadow.reset();
    // Both pointers lead into the paths just deleted.
    currentPath = nullptr;
    currentPoint = nullptr;
}

void CQZ_CricutObject::ClearOutlines() {
    ClearOutlinesBase();
}

CRICUT_PATH_LIST& CQZ_CricutObject::ActivePaths() {
    const bool shadowStyle = style == CRICUT_STYLE_SHADOW || style == CRICUT_STYLE_SHADOW_BLACKOUT;
    // A shadow style whose shadow is not built yet falls back on the object's own paths.
    return shadowStyle && shadow ? shadow->paths : paths;
}

void CQZ_CricutObject::AncestorOffset(double& outX, double& outY) const {
    outX = 0.0;
    outY = 0.0;
    // The object's own x and y are left out, and the ancestors' angles are not taken into account.
    for (const CQZ_CricutObject* up = parent; up != nullptr; up = up->parent) {
        outX += up->x;
        outY += up->y;
    }
    outX *= kCricutUnitsPerInch;
    outY *= kCricutUnitsPerInch;
}

std::int32_t CQZ_CricutObject::CountPoints() const {
    std::size_t count = 0;
    // Counts the object's own paths only, even while a shadow is active.
    for (const auto& path : paths) count += path->points.size();
    return static_cast<std::int32_t>(std::min<std::size_t>(count, INT32_MAX));
}

// --- Position and size -----------------------------------------------------------

void CQZ_CricutObject::GetPosition(double& outX, double& outY) {
    outX = x;
    outY = y;
}

void CQZ_CricutObject::MoveTo(double newX, double newY) {
    if (parent != nullptr) {
        const double parentWidth = parent->GetWidth();
        const double parentHeight = parent->GetHeight();
        // Keeps the object's middle between the parent's left and right edges: a width of 2 in a
        // parent of 12 allows x from -1 to 11. The inner max holds the upper bound at or above the
        // lower one, which std::clamp requires.
        newX = std::clamp(newX, -width / 2.0, std::max(-width / 2.0, parentWidth - width / 2.0));
        const double yLimit = parentHeight - height / 2.0;
        // The limit turns negative when the object is more than twice as high as its parent, so
        // the bounds are ordered first: heights of 4 and 1 give a limit of -1 and a range of -1 to
        // 1.
        newY = std::clamp(newY, std::min(-yLimit, yLimit), std::max(-yLimit, yLimit));
    }
    if (newX != x || newY != y) CountCricutChange();
    x = newX;
    y = newY;
    // Runs even when the position stayed the same, unlike in SetX and SetY.
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Position);
}

double CQZ_CricutObject::GetX() {
    return x;
}

double CQZ_CricutObject::GetY() {
    return y;
}

void CQZ_CricutObject::MoveLeft(double d) {
    SetX(x - d);
}

void CQZ_CricutObject::MoveRight(double d) {
    SetX(x + d);
}

void CQZ_CricutObject::MoveUp(double d) {
    SetY(y - d);
}

void CQZ_CricutObject::MoveDown(double d) {
    SetY(y + d);
}

void CQZ_CricutObject::SetX(double newX) {
    if (newX == x) return;
    CountCricutChange();
    x = newX;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Position);
}

void CQZ_CricutObject::SetY(double newY) {
    if (parent != nullptr) {
        // With a parent, y is held within its height in both directions: 9 in a parent of height 6
        // becomes 6. The comparison with the old y comes after this, so pushing further against
        // the limit changes nothing.
        const double limit = std::fabs(parent->GetHeight());
        if (newY > limit) newY = limit;
        if (newY < -limit) newY = -limit;
    }
    if (newY == y) return;
    CountCricutChange();
    y = newY;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Position);
}

double CQZ_CricutObject::GetWidth() {
    return width;
}

double CQZ_CricutObject::GetHeight() {
    return height;
}

bool CQZ_CricutObject::SetWidth(double w) {
    // Written as a negation so that NaN is refused along with zero and negative widths.
    if (!(w > 0.0)) return false;
    if (w == width) return true;
    CountCricutChange();
    width = w;
    // A ratio of 4 to 2 turns a width of 6 into a height of 3. Selection boxes are exempt because
    // they copy both sides of their object one after the other, and the second call would change
    // the first side again.
    if (kind != CRICUT_KIND_SELECTION_BOX && keepAspectRatio && aspectWidth != 0.0) {
        height = aspectHeight / aspectWidth * w;
    }
    UpdateGeometry();
    return true;
}

bool CQZ_CricutObject::SetHeight(double h) {
    if (!(h > 0.0)) return false;
    if (h == height) return true;
    CountCricutChange();
    height = h;
    if (kind != CRICUT_KIND_SELECTION_BOX && keepAspectRatio && aspectHeight != 0.0) {
        width = aspectWidth / aspectHeight * h;
    }
    UpdateGeometry();
    return true;
}

void CQZ_CricutObject::GetSize(double& w, double& h) {
    w = GetWidth();
    h = GetHeight();
}

void CQZ_CricutObject::SetSize(double w, double h) {
    // Sets both sides at once without applying the aspect ratio or checking for positive values,
    // which suits a size taken from a file.
    if (w == width && h == height) return;
    CountCricutChange();
    width = w;
    height = h;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Size);
}

void CQZ_CricutObject::GrowWidth(double d) {
    // Growth that would leave no positive width is ignored and not counted; the aspect ratio plays
    // no part here.
    if (!(width + d > 0.0)) return;
    if (d != 0.0) CountCricutChange();
    width += d;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Size);
}

void CQZ_CricutObject::GrowHeight(double d) {
    if (!(height + d > 0.0)) return;
    if (d != 0.0) CountCricutChange();
    height += d;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Size);
}

namespace {

// Truncates toward zero into a 32-bit int; values outside its range (and
// NaN) are held at its limits (0 for NaN).
std::int32_t DeviceUnit(double value) {
    if (!(value == value)) return 0;
    // The limits are tested as doubles before the cast, since converting a value outside the int
    // range is undefined.
    if (value >= 2147483647.0) return INT32_MAX;
    if (value <= -2147483648.0) return INT32_MIN;
    return static_cast<std::int32_t>(value);
}

}  // namespace

void CQZ_CricutObject::GetDeviceBounds(std::int32_t rect[4]) {
    // Adds only the direct parent's position; GetDeviceBoundsAbsolute walks the whole chain. Both
    // describe the unturned frame.
    const double parentX = parent ? parent->x : 0.0;
    const double parentY = parent ? parent->y : 0.0;
    const double left = x * kCricutUnitsPerInch + parentX * kCricutUnitsPerInch;
    const double top = y * kCricutUnitsPerInch + parentY * kCricutUnitsPerInch;
    rect[0] = DeviceUnit(left);
    rect[1] = DeviceUnit(top);
    // The far edge is truncated from the full sum, not added to the truncated near edge, so
    // rounding does not build up.
    rect[2] = DeviceUnit(left + GetWidth() * kCricutUnitsPerInch);
    rect[3] = DeviceUnit(top + GetHeight() * kCricutUnitsPerInch);
}

void CQZ_CricutObject::GetDeviceBoundsAbsolute(std::int32_t rect[4]) {
    double offsetX = 0.0;
    double offsetY = 0.0;
    AncestorOffset(offsetX, offsetY);
    const double left = x * kCricutUnitsPerInch + offsetX;
    const double top = y * kCricutUnitsPerInch + offsetY;
    rect[0] = DeviceUnit(left);
    rect[1] = DeviceUnit(top);
    rect[2] = DeviceUnit(left + GetWidth() * kCricutUnitsPerInch);
    rect[3] = DeviceUnit(top + GetHeight() * kCricutUnitsPerInch);
}

void CQZ_CricutObject::GetOutlineBounds(float& outXMin, float& outYMin, float& outXMax,
                                        float& outYMax) {
    outXMin = boundsXMin;
    outYMin = boundsYMin;
    outXMax = boundsXMax;
    outYMax = boundsYMax;
}

void CQZ_CricutObject::AccumulateBounds(float& outXMin, float& outYMin, float& outXMax,
                                        float& outYMax) {
    // The caller has to seed the box, since this only widens it. Control points count as well, so
    // the box may reach beyond the drawn curve.
    double offsetX = 0.0;
    double offsetY = 0.0;
    AncestorOffset(offsetX, offsetY);
    for (const auto& path : ActivePaths()) {
        for (const CRICUT_POINT& point : path->points) {
            GrowCricutBox(outXMin, outYMin, outXMax, outYMax, CricutFloat(point.x + offsetX),
                          CricutFloat(point.y + offsetY));
        }
    }
}

CQZ_CricutObject* CQZ_CricutObject::HitTest(std::int32_t px, std::int32_t py) {
    return ContainsPointInBounds(px, py) ? this : nullptr;
}

bool CQZ_CricutObject::ContainsPoint(double px, double py) {
    return ContainsPointInBounds(px, py);
}

bool CQZ_CricutObject::ContainsPointInBounds(double px, double py) {
    // The bounds already contain the object's own position, so only the parent's is taken off the
    // point.
    const double parentX = parent ? parent->x * kCricutUnitsPerInch : 0.0;
    const double parentY = parent ? parent->y * kCricutUnitsPerInch : 0.0;
    const double localX = px - parentX;
    const double localY = py - parentY;
    return localX >= boundsXMin && localX <= boundsXMax && localY >= boundsYMin &&
           localY <= boundsYMax;
}

// --- Angles, flip, weld, style -------------------------------------------------

double CQZ_CricutObject::ReduceAngle(double a) {
    // Repeated subtraction of 360 would never end for huge or infinite
    // angles; fmod gives the same remainder exactly.
    if (a >= 360.0) a = std::isfinite(a) ? std::fmod(a, 360.0) : 0.0;
    return a;
}

bool CQZ_CricutObject::TakeAngle(double a) {
    a = ReduceAngle(a);
    // Unless the skew is independent it follows the angle, which keeps the mapping a plain
    // rotation.
    if (independentSkew == 0 && skew != a) {
        skew = a;
        CountCricutChange();
    }
    // The counter is not 0 once anything has changed: in practice every
    // call applies the geometry.
    if (angle == a && GetCricutChangeCounter() == 0) return false;
    CountCricutChange();
    angle = a;
    return true;
}

void CQZ_CricutObject::SetAngle(double a) {
    if (TakeAngle(a)) OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Angle);
}

void CQZ_CricutObject::SetSkew(double a) {
    a = ReduceAngle(a);
    if (skew == a) return;
    CountCricutChange();
    skew = a;
    OnGeometryChanged(CRICUT_GEOMETRY_CHANGE::Angle);
}

void CQZ_CricutObject::SetFlip(bool value) {
    if (flip == value) return;
    CountCricutChange();
    flip = value;
    // The flip lives in the outline points, not in the mapping; mirroring them a second time
    // undoes it.
    Mirror();
}

void CQZ_CricutObject::SetWeld(bool value) {
    if (weld != value) CountCricutChange();
    weld = value;
}

std::int32_t CQZ_CricutObject::GetStyle() {
    return style;
}

void CQZ_CricutObject::SetStyle(std::int32_t newStyle) {
    // An object whose style is mixed keeps it; there is no way out of it through this setter.
    if (style == CRICUT_STYLE_MIXED) return;
    if (style != newStyle) {
        style = newStyle;
        CountCricutChange();
    }
    // Runs for an unchanged style too. ApplyReadFrame relies on that to get the shadow built for
    // the style it already holds.
    switch (style) {
    case CRICUT_STYLE_SHADOW: BuildShadow(); break;
    case CRICUT_STYLE_BLACKOUT: ClassifyHoles(false); break;
    case CRICUT_STYLE_SHADOW_BLACKOUT:
        BuildShadow();
        ClassifyHoles(true);
        break;
    default: break;
    }
    // The style may have switched the active list, and a newly built shadow still has its outline
    // coordinates as positions until it is mapped.
    UpdateGeometry();
}

double CQZ_CricutObject::GetShadowSize() {
    return shadowSize;
}

void CQZ_CricutObject::SetShadowSize(double s) {
    // NaN has to go before the clamp, which would pass it on. Sizes beyond the range are held at
    // it: 12 becomes 10.
    if (!(s == s)) return;
    s = std::clamp(s, 0.0, 10.0);
    if (s == shadowSize) return;
    CountCricutChange();
    shadowSize = s;
    // BuildShadow returns at once while a shadow exists, so the old one must go first. Under other
    // styles it is only dropped, and SetStyle builds it when a shadow style is chosen.
    shadow.reset();
    if (style == CRICUT_STYLE_SHADOW) {
        BuildShadow();
    } else if (style == CRICUT_STYLE_SHADOW_BLACKOUT) {
        BuildShadow();
        ClassifyHoles(true);
    }
    SetStyle(style);
}

double CQZ_CricutObject::ExchangeAuxValue(double v) {
    const double previous = spareValue;
    spareValue = v;
    return previous;
}

bool CQZ_CricutObject::ReadXml(const CQZ_XmlElement&) {
    return true;
}

bool CQZ_CricutObject::WriteXml(CQZ_XmlWriter&) {
    return true;
}

// --- Geometry ----------------------------------------------------------------------

void CQZ_CricutObject::ApplyTransform(double pivotX, double pivotY) {
    // Starts with an inverted box for the points to widen; with no active points the minima stay
    // above the maxima.
    boundsXMax = 0.0f;
    boundsXMin = 9999.0f;
    boundsYMax = 0.0f;
    boundsYMin = 9999.0f;
    // The size relative to the natural size gives the stretch: a natural width of 0.5 shown at 1
    // doubles the scale. The natural sizes are divisors and must not be zero.
    const CRICUT_MAPPING mapping(width / naturalWidth * scale, height / naturalHeight * scale,
                                 angle, skew, pivotX, pivotY, kCricutUnitsPerInch * x,
                                 kCricutUnitsPerInch * y);
    // Every update starts again from the outline coordinates. The parent's turn below works in
    // place on the mapped points, so running it without this step would add turn upon turn.
    for (const auto& path : ActivePaths()) MapPoints(path->points, mapping);
    ApplyParentRotation();
}

void CQZ_CricutObject::MapPoints(std::vector<CRICUT_POINT>& points, const CRICUT_MAPPING& mapping) {
    for (CRICUT_POINT& point : points) {
        double px = 0.0;
        double py = 0.0;
        mapping.Map(point.outlineX, point.outlineY, px, py);
        point.x = CricutFloat(px);
        point.y = CricutFloat(py);
        // The bounds take the point as it stands before the parent's turn.
        GrowBounds(px, py);
    }
}

void CQZ_CricutObject::TurnAboutParent(std::vector<CRICUT_POINT>& points) const {
    if (parent == nullptr) return;
    // The centre is in device units relative to the parent's corner, the same frame the mapped
    // points are in, so the parent's own position does not enter.
    const double centreX = parent->GetWidth() * kCricutUnitsPerInch * 0.5;
    const double centreY = parent->GetHeight() * kCricutUnitsPerInch * 0.5;
    // A turn about the centre: the same map with unit scale and the centre
    // as pivot and move.
    const CRICUT_MAPPING turn(1.0, 1.0, parent->angle, parent->skew, centreX, centreY, 0.0, 0.0);
    for (CRICUT_POINT& point : points) {
        double px = 0.0;
        double py = 0.0;
        turn.Map(point.x, point.y, px, py);
        point.x = CricutFloat(px);
        point.y = CricutFloat(py);
    }
}

void CQZ_CricutObject::ApplyParentRotation() {
    if (parent == nullptr) return;
    for (const auto& path : ActivePaths()) TurnAboutParent(path->points);
}

void CQZ_CricutObject::UpdateGeometry() {
    // Turns about the outline's origin; a type with another centre overrides this method and
    // passes its own pivot.
    ApplyTransform(0.0, 0.0);
    if (selectionBox) selectionBox->UpdateGeometry();
}

void CQZ_CricutObject::SetParent(CQZ_CricutObject* newParent) {
    parent = newParent;
    // The box copies its object's position, so it needs the same parent, not the object, for that
    // position to mean the same place.
    if (selectionBox) selectionBox->parent = newParent;
}

void CQZ_CricutObject::OnGeometryChanged(CRICUT_GEOMETRY_CHANGE) {
    UpdateGeometry();
}

void CQZ_CricutObject::ResetScaleAll() {
    ResetScale();
    if (selectionBox) selectionBox->ResetScale();
    UpdateGeometry();
}

void CQZ_CricutObject::ResetScale() {
    scale = 1.0;
}

void CQZ_CricutObject::Dump(std::FILE*) {}

void CQZ_CricutObject::GrowBounds(double px, double py) {
    const float fx = CricutFloat(px);
    const float fy = CricutFloat(py);
    GrowCricutBox(boundsXMin, boundsYMin, boundsXMax, boundsYMax, fx, fy);
    // The direct parent's box is widened along with the object's. It does not shrink here; only
    // the parent's own ApplyTransform starts it again.
    if (parent != nullptr) {
        GrowCricutBox(parent->boundsXMin, parent->boundsYMin, parent->boundsXMax,
                      parent->boundsYMax, fx, fy);
    }
}

void CQZ_CricutObject::Mirror() {}

void CQZ_CricutObject::MirrorOutlines(double axis) {
    // With an axis of 512, x 100 becomes 412 and a second pass brings 100 back. The shadow is
    // mirrored with the paths so that a change of style does not show an unflipped outline.
    const auto mirror = [axis](CRICUT_PATH_LIST& list) {
        for (const auto& path : list) {
            for (CRICUT_POINT& point : path->points)
                point.outlineX = CricutFloat(axis - point.outlineX);
        }
    };
    mirror(paths);
    if (shadow) mirror(shadow->paths);
    UpdateGeometry();
}

void CQZ_CricutObject::ApplyReadFrame(const CRICUT_FRAME& frame) {
    // The size goes first, and without the aspect ratio, so the element's width and height are
    // both taken. The style is set again last, so that a shadow is built from outlines already
    // flipped.
    SetSize(frame.w, frame.h);
    SetX(frame.x);
    SetY(frame.y);
    SetFlip(frame.flip);
    SetAngle(frame.angle);
    SetStyle(style);
}

void CQZ_CricutObject::SelectionBoxFollows() {
    if (!selectionBox) return;
    selectionBox->SetWidth(width);
    selectionBox->SetHeight(height);
    // Written directly without a geometry update; the UpdateGeometry at the end covers it.
    selectionBox->x = x;
    selectionBox->SetY(y);
    selectionBox->SetAngle(angle);
    selectionBox->UpdateGeometry();
}

void CQZ_CricutObject::PrepareCloneSource() {
    // Empties the source's own box, which fills again at its next ApplyTransform.
    boundsXMin = 65535.0f;
    boundsXMax = 0.0f;
    boundsYMin = 65535.0f;
    boundsYMax = 0.0f;
    currentPath = nullptr;
    currentPoint = nullptr;
}

CRICUT_FRAME CQZ_CricutObject::ReadFrameAttributes(const CQZ_XmlElement& element) {
    // Current values serve as defaults for absent attributes, except that angle starts at 0 and
    // flip at false. Slant and skew go straight into the object, while the rest is returned for
    // the setters to apply once the metrics are known.
    CRICUT_FRAME frame{x, y, width, height, 0.0, false};
    ReadCricutDouble(element, "x", frame.x);
    ReadCricutDouble(element, "y", frame.y);
    ReadCricutDouble(element, "w", frame.w);
    ReadCricutDouble(element, "h", frame.h);
    ReadCricutDouble(element, "slant", slant);
    ReadCricutDouble(element, "angle", frame.angle);
    ReadCricutDouble(element, "skew", skew);
    ReadCricutBool(element, "flip", frame.flip);
    return frame;
}

void CQZ_CricutObject::ForEachPath() {
    for (const auto& path : paths) VisitPath(path.get());
}

void CQZ_CricutObject::VisitPath(CRICUT_PATH*) {}

// --- Copies --------------------------------------------------------------------------

void CQZ_CricutObject::CopyPathsTo(CQZ_CricutObject& target) const {
    // Copies outline coordinates only and appends to whatever paths the target holds. The target's
    // points have no position until its UpdateGeometry, and the shadow is left for the target to
    // build.
    for (const auto& source : paths) {
        auto copy = std::make_unique<CRICUT_PATH>();
        copy->role = source->role;
        // The raw pointer stays valid after the move, which hands over ownership but not the
        // path's address.
        target.currentPath = copy.get();
        target.paths.push_back(std::move(copy));
        for (const CRICUT_POINT& point : source->points) {
            target.AddPoint(point.outlineX, point.outlineY, point.type);
        }
    }
    // Closes the pen, so that a later AddPoint does not extend the last copied path.
    target.currentPath = nullptr;
    target.currentPoint = nullptr;
}

CQZ_CricutObject* CQZ_CricutObject::Clone(bool copyAttributes) {
    // The caller owns the copy.
    auto* copy = new CQZ_CricutObject;
    CopyPathsTo(*copy);
    copy->emWidth = emWidth;
    copy->emHeight = emHeight;
    copy->aspectWidth = aspectWidth;
    copy->aspectHeight = aspectHeight;
    copy->UpdateGeometry();
    if (copyAttributes) copy->CopyAttributesFrom(this);
    return copy;
}

void CQZ_CricutObject::CopyOutlineFrom(CQZ_CricutObject* other) {
    // Copying from itself would clear the very paths it is about to read.
    if (other == nullptr || other == this) return;
    ClearOutlines();
    name = other->name;
    libraryName = other->libraryName;
    other->CopyPathsTo(*this);
    emWidth = other->emWidth;
    emHeight = other->emHeight;
    // The em height counts as 1, so the width is the em's proportion: an em of 512 by 1024 gives
    // 0.5. The scale then makes one em height one inch at a height of 1.
    naturalHeight = 1.0;
    naturalWidth = emWidth / emHeight;
    width = naturalWidth;
    aspectWidth = naturalWidth;
    aspectHeight = height;
    scale = kCricutUnitsPerInch / emHeight;
    UpdateGeometry();
}

void CQZ_CricutObject::CopyAttributesFrom(CQZ_CricutObject* other) {
    if (other == nullptr || other == this) return;
    SetWidth(other->GetWidth());
    SetHeight(other->GetHeight());
    independentSkew = other->independentSkew;
    // Angle, skew and x are written without a geometry update of their own; the update at the end
    // of SetStyle applies them.
    angle = other->angle;
    skew = other->skew;
    x = other->x;
    SetY(other->y);
    SetStyle(other->GetStyle());
    SetShadowSize(other->GetShadowSize());
    SetWeld(other->weld);
}

// --- Path building -------------------------------------------------------------------

void CQZ_CricutObject::AddPoint(double px, double py, std::int32_t pointType) {
    if (currentPath == nullptr) return;
    CRICUT_POINT point;
    // Position and outline start out equal; the first mapping separates them.
    point.x = point.outlineX = CricutFloat(px);
    point.y = point.outlineY = CricutFloat(py);
    point.type = pointType;
    currentPath->points.push_back(point);
    currentPath->Grow(point.x, point.y);
    // The vector may move its points when it grows, so the pointer is taken anew after each push.
    currentPoint = &currentPath->points.back();
}

void CQZ_CricutObject::LineTo(double px, double py) {
    penX = CricutFloat(px);
    penY = CricutFloat(py);
    // The start point waits for the first segment to learn its kind. Later segments rewrite the
    // kind of the point they leave from: in a line followed by a curve, the shared point ends up
    // as a curve point. The kind of the newest point is therefore provisional.
    if (startPending) {
        startPending = false;
        AddPoint(subpathStartX, subpathStartY, CRICUT_LINE_POINT);
    } else if (currentPoint != nullptr) {
        currentPoint->type = CRICUT_LINE_POINT;
    }
    AddPoint(px, py, CRICUT_LINE_POINT);
    GrowBounds(px, py);
}

void CQZ_CricutObject::CubicTo(double c1x, double c1y, double c2x, double c2y, double ex,
                               double ey) {
    // The control points widen the bounds too, so the box encloses the whole curve, at times with
    // room to spare.
    GrowBounds(c1x, c1y);
    GrowBounds(c2x, c2y);
    GrowBounds(ex, ey);
    penX = CricutFloat(ex);
    penY = CricutFloat(ey);
    if (startPending) {
        startPending = false;
        AddPoint(subpathStartX, subpathStartY, CRICUT_CURVE_POINT);
    } else if (currentPoint != nullptr) {
        currentPoint->type = CRICUT_CURVE_POINT;
    }
    // Both control points and then the end follow the start, the order CollectCricutSegments
    // expects. The end point serves as the start of the next segment.
    AddPoint(c1x, c1y, CRICUT_CONTROL_POINT);
    AddPoint(c2x, c2y, CRICUT_CONTROL_POINT);
    AddPoint(ex, ey, CRICUT_CURVE_POINT);
}
