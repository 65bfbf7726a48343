/*
 * Bends flat artwork into the unrolled side of a cup or cone. ComputeCone turns two diameters and
 * a slant height into the radii and angle of a ring sector, and both MapPoint and
 * BuildWrapperTemplate read those derived fields, so artwork and outline agree only when made from
 * the same cone. Apply therefore computes the cone first, then bends the entries and builds the
 * outline round the same origin, the sector's apex. The outline waits in templateOutline until
 * BuildResultGroup, CommitResults or FinishCommit uses it up, and a new one needs another Apply.
 */
#include "shapeops/effects/fx_wrapper.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "geometry/math/point_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"

namespace {

constexpr double kPi = std::numbers::pi;
constexpr double kDegreesPerRadian = 57.29577951308232;
constexpr double kThreeHalvesPi = 4.71238898038469;
constexpr COPY_FLAGS kWrapperShapeProperties =
    COPY_STROKE | COPY_FILL | COPY_NAMES | COPY_VISIBILITY;

// Writes circle arcs round the apex into a path; angles are measured from
// straight up, clockwise (y grows downwards), and every y is multiplied by
// `ySign`.
class SECTOR_WRITER {
public:
    SECTOR_WRITER(CQZ_MivoPathList& list, double ySign) : list_(list), ySign_(ySign) {}

    static POINT_2D At(double radius, double angle) {
        return {radius * std::sin(angle), -radius * std::cos(angle)};
    }
    void MoveTo(const POINT_2D& p) { list_.MoveTo(p.x, p.y * ySign_, END_PATH_NONE); }
    void LineTo(const POINT_2D& p) { list_.LineTo(p.x, p.y * ySign_); }
    // Cubic pieces of at most a quarter circle each.
    void ArcTo(double radius, double from, double to) {
        const double span = to - from;
        // The small allowance keeps a quarter circle with a rounding error from being split in
        // two. At least one piece is made, so a span of 0 does not divide by 0.
        const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(span) / (kPi / 2.0) - 1e-9)));
        const double step = span / pieces;
        // The usual handle length for a cubic arc, about 0.5523 of the radius for a quarter
        // circle. It is negative when the arc runs backwards, which turns the handles round with
        // it.
        const double k = 4.0 / 3.0 * std::tan(step / 4.0);
        for (int i = 0; i < pieces; ++i) {
            const double a0 = from + step * i;
            // The last piece ends exactly on `to`, so that summed steps leave no gap before the
            // next edge.
            const double a1 = i + 1 == pieces ? to : a0 + step;
            const POINT_2D p0 = At(radius, a0);
            const POINT_2D p3 = At(radius, a1);
            // The tangent of the arc at angle a is (cos a, sin a) times the radius.
            const POINT_2D c1{p0.x + k * radius * std::cos(a0), p0.y + k * radius * std::sin(a0)};
            const POINT_2D c2{p3.x - k * radius * std::cos(a1), p3.y - k * radius * std::sin(a1)};
            // The curve starts at the path's current point, so the caller must already have moved
            // to the arc's start.
            if (list_.currentPath == nullptr) return;
            list_.currentPath->CurveTo(c1.x, c1.y * ySign_, c2.x, c2.y * ySign_, p3.x,
                                       p3.y * ySign_);
        }
    }
    void Close() { list_.EndCurrentPath(END_PATH_CLOSE); }

private:
    CQZ_MivoPathList& list_;
    double ySign_;
};

}  // namespace

// --- Settings ------------------------------------------------------------------

CQZ_MivoFxWrapperSettings::CQZ_MivoFxWrapperSettings() {
    // Fills the derived fields for the default sizes, so that they hold a possible cone before the
    // first Apply.
    ComputeCone();
}

// Everything is worked out in locals and stored only at the end, so a false return leaves the
// earlier cone untouched.
bool CQZ_MivoFxWrapperSettings::ComputeCone() {
    const double top = topDiameter;
    const double bottom = bottomDiameter;
    const double slant = slantHeight;
    if (!std::isfinite(top) || !std::isfinite(bottom) || !std::isfinite(slant) || top <= 0.0 ||
        bottom <= 0.0 || slant <= 0.0) {
        return false;
    }
    const double bigR = std::max(top, bottom) / 2.0;
    const double smallR = std::min(top, bottom) / 2.0;
    const double difference = bigR - smallR;
    // Below the difference of the radii the cone has no real height.
    if (slant < difference) return false;
    // With top 4, bottom 2 and slant 2, the radii are 2 and 1, and the height is the square root
    // of 4 - 1, about 1.73.
    const double height = std::sqrt(slant * slant - difference * difference);
    const double alpha = std::atan(difference / height);  // pi / 2 for a flat ring
    double outer = 0.0;
    double inner = 0.0;
    double apex = 0.0;
    if (alpha != 0.0) {
        // In that example sin(alpha) is 1/2, so outer is 4, inner 2 and the angle below 180
        // degrees. The outer arc is then 4 pi long, exactly the circumference of the wide end.
        outer = bigR / std::sin(alpha);
        inner = outer - slant;
        apex = height * smallR / difference;
    } else {
        // Equal diameters have no apex, so both fields hold the circumference instead of a radius,
        // and the angle comes out as 0.
        outer = inner = kPi * top;
    }
    const double angle = std::sin(alpha) * 2.0 * kPi * kDegreesPerRadian;
    if (!std::isfinite(outer) || !std::isfinite(inner) || !std::isfinite(angle)) return false;
    verticalHeight = height;
    apexOffset = std::isfinite(apex) ? apex : 0.0;
    sectorAngle = angle;
    outerRadius = outer;
    innerRadius = inner;
    coneTopDiameter = top;
    coneBottomDiameter = bottom;
    coneSlantHeight = slant;
    return true;
}

// --- Mapping -----------------------------------------------------------------------

void CQZ_MivoTranslateCurve_Wrapper::MapPoint(double x, double y, double& outX, double& outY) {
    const CQZ_MivoFxWrapperSettings& s = effect_->settings;
    const double unit = INTERNAL_UNITS_PER_INCH;
    const double dx = x - centerX;
    const double dy = y - centerY;
    if (s.IsCylinder()) {
        // Around the origin, like the template.
        outX = dx * s.stretchX + unit * s.offsetX;
        outY = dy * s.stretchY + unit * s.offsetY;
        return;
    }
    // The free band above and below the artwork, the inner radius and the
    // radius of the band's middle.
    const double band = unit * (s.coneSlantHeight - (bounds.y1 - bounds.y0)) / 2.0;
    const double inner = unit * s.innerRadius;
    // Lengths across the artwork are true at this radius; nearer the outer arc they are stretched,
    // nearer the inner one squeezed.
    const double middle = unit * (s.coneSlantHeight / 2.0 + s.innerRadius);
    const double arc = dx * s.stretchX + unit * s.offsetX;
    const double q = centerY + dy * s.stretchY + unit * s.offsetY;
    double phi = 0.0;
    double rho = 0.0;
    if (s.coneTopDiameter >= s.coneBottomDiameter) {
        phi = arc / middle - kThreeHalvesPi;
        // With slant 2, inner radius 2 and artwork 1 inch high, band is 0.5 and middle 3. Without
        // stretch or offset, the artwork's centre gets rho = -3 and its top edge -3.5, towards the
        // wide outer arc. rho is negative, and at arc = 0 phi points straight down, so the point
        // lands above the apex.
        rho = q - (unit * bounds.y1 + inner + band);
    } else {
        phi = kThreeHalvesPi - arc / middle;
        // The mirrored case: the centre again gets -3, but the top edge gets -2.5, on the narrow
        // side, and the points land below the apex.
        rho = (unit * bounds.y0 - inner - band) - q;
    }
    outX = std::cos(phi) * rho;
    outY = std::sin(phi) * rho;
}

// --- Template ----------------------------------------------------------------------

CQZ_MivoPathList* BuildWrapperTemplate(const CQZ_MivoFxWrapperSettings& s) {
    auto* list = new CQZ_MivoPathList;
    const double unit = INTERNAL_UNITS_PER_INCH;
    if (s.IsCylinder()) {
        const double w = unit * kPi * s.coneTopDiameter;
        const double h = unit * s.coneSlantHeight;
        list->AddRectangle(BOX_2D{-w / 2.0, -h / 2.0, w / 2.0, h / 2.0});
        return list;
    }
    const double outer = unit * s.outerRadius;
    const double inner = unit * s.innerRadius;
    // Half the angle on each side of the vertical. A flat ring has 360 degrees, so its two
    // straight edges meet.
    const double half = s.sectorAngle / 2.0 / kDegreesPerRadian;
    // A wider bottom turns the sector upside down, matching the second branch of MapPoint.
    const double ySign = s.coneBottomDiameter > s.coneTopDiameter ? -1.0 : 1.0;
    SECTOR_WRITER writer(*list, ySign);
    // From the top of the outer arc clockwise to the right edge, in along
    // the edge, back over the top of the inner arc to the left edge, out
    // along that edge and back to the start.
    writer.MoveTo(SECTOR_WRITER::At(outer, 0.0));
    writer.ArcTo(outer, 0.0, half);
    writer.LineTo(SECTOR_WRITER::At(inner, half));
    writer.ArcTo(inner, half, 0.0);
    writer.ArcTo(inner, 0.0, -half);
    writer.LineTo(SECTOR_WRITER::At(outer, -half));
    writer.ArcTo(outer, -half, 0.0);
    writer.Close();
    return list;
}

CQZ_MivoObjectShape* NewTemplateShape(const CQZ_MivoPathList& outline) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->SetPathList(&outline, CLONE_NONE);
    shape->fillType = 0;
    return shape;
}

// --- Effect ------------------------------------------------------------------------

CQZ_MivoFxWrapper::CQZ_MivoFxWrapper() : translator(this) {}

CQZ_MivoFxWrapper::~CQZ_MivoFxWrapper() = default;

bool CQZ_MivoFxWrapper::Apply() {
    ClearResults();
    // An impossible cone keeps the last possible one.
    settings.ComputeCone();
    // Needs the fields ComputeCone has just set, as does the outline below.
    TranslateEntries(translator);
    templateOutline.reset(BuildWrapperTemplate(settings));
    return true;
}

CQZ_MivoObject* CQZ_MivoFxWrapper::BuildResultGroup() {
    CQZ_MivoObject* group = CQZ_MivoFx::BuildResultGroup();
    if (templateOutline == nullptr) {
        CenterOnSource(group);
        return group;
    }
    // Centred by the template: the artwork keeps its place inside it.
    templateOutline->RecomputeAllBounds();
    const BOX_2D box = templateOutline->curveBounds;
    const double templateX = (box.x0 + (box.x1 - box.x0) / 2.0) / INTERNAL_UNITS_PER_INCH;
    const double templateY = (box.y0 + (box.y1 - box.y0) / 2.0) / INTERNAL_UNITS_PER_INCH;
    // Added before the move, so that outline and artwork shift together. It goes in whatever
    // addTemplate says; only CommitResults reads that setting.
    group->AddChild(NewTemplateShape(*templateOutline));
    templateOutline.reset();
    const double sourceX = sourceBounds.x0 + (sourceBounds.x1 - sourceBounds.x0) / 2.0;
    const double sourceY = sourceBounds.y0 + (sourceBounds.y1 - sourceBounds.y0) / 2.0;
    // For a sector of 180 degrees with radii 4 and 2, the outline spans y from -4 to 0 and its
    // centre is at -2, while the artwork's middle is at -3. The artwork thus ends 1 inch above the
    // source's centre, and the outline exactly on it.
    group->Translate(sourceX - templateX, sourceY - templateY, TRANSFORM_COMMIT);
    return group;
}

bool CQZ_MivoFxWrapper::CommitResults() {
    // Having nothing to commit counts as success.
    if (Entries().empty()) {
        templateOutline.reset();
        return true;
    }
    // Read before the loop, which deletes the sources. Without a page the call fails before any
    // source is touched.
    PAGE_DATA* page = Entries().front()->object->page;
    if (page == nullptr || page->root == nullptr) {
        templateOutline.reset();
        return false;
    }
    auto* group = new CQZ_MivoObjectGroup;
    group->name.Assign(std::u16string_view(u"<wrapper>"));
    for (const auto& entry : Entries()) {
        CQZ_MivoObject* source = entry->object;
        CQZ_MivoObjectShape* shape = NewResultShape(*entry);
        shape->MergeZIds(*source);
        shape->MergeZ2Ids(*source);
        source->CopyPropertiesTo(shape, kWrapperShapeProperties);
        group->AddChild(shape);
        // Kept because the parent can no longer be reached from the source once it is detached,
        // and owners left empty are removed only after that.
        CQZ_MivoObject* parent = source->parent;
        source->RemoveFromParent();
        RemoveEmptyOwners(parent);
        delete source;
        // The source is gone, so the entry must not keep pointing to it until the entries are
        // cleared.
        entry->object = nullptr;
    }
    ClearEntries();
    if (settings.addTemplate && templateOutline != nullptr)
        group->AddChild(NewTemplateShape(*templateOutline));
    templateOutline.reset();
    // Done after the outline has joined, so the group is centred with the outline included when
    // addTemplate is set.
    CenterOnSource(group);
    page->root->AddChild(group);
    return true;
}

// Puts the outline on the page as a separate shape, outside the artwork's group. CommitResults
// drops the outline on each of its returns, so this acts only if that has not run since the last
// Apply.
void CQZ_MivoFxWrapper::FinishCommit(PAGE_DATA* page) {
    if (page == nullptr || page->root == nullptr || templateOutline == nullptr) return;
    CQZ_MivoObjectShape* shape = NewTemplateShape(*templateOutline);
    ProcessObject(shape);
    page->root->AddChild(shape);
    templateOutline.reset();
}
