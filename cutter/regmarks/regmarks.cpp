/*
 * Places registration marks around the material to cut, builds their shapes, and turns measured
 * mark positions into the process-wide registration correction. BuildMarks calls ComputeMarkRect,
 * which drops the old marks and stores the mark rectangle in inches and its corners in device
 * steps. The Calibrate methods compare those stored steps with the measured positions, so a
 * rectangle must have been computed first. Sizes and thicknesses are millimetres, offsets and
 * rectangles inches, and shape coordinates internal units of 1/96 inch. The remaining code checks
 * settings against their ranges and carries them to and from preferences and XML.
 */
#include "cutter/regmarks/regmarks.h"

#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "cutter/files/cutter_xml.h"
#include "cutter/models/cutter.h"
#include "cutter/regmarks/regmark_calibration.h"
#include "cutter/settings/cutter_settings.h"
#include "foundation/prefs/prefs_manager.h"
#include "foundation/xml/xml_writer.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/document/root.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "platform/text/c_locale.h"

namespace {

constexpr double kUnits = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr double kDegreesPerRadian = 180.0 / std::numbers::pi;

std::u16string KeyName(const char16_t* prefix, const char16_t* suffix) {
    std::u16string name(prefix ? prefix : u"");
    name += suffix;
    return name.substr(0, 95);  // the names fit a 96-character buffer
}

CQZ_Color Black() {
    return MakeRgbColor(0.0, 0.0, 0.0);
}

// One corner mark: the two arms pointing into the rectangle, stopping 6
// units short of the corner, and a centre dot traced twice.
std::unique_ptr<CQZ_MivoObjectShape> CornerMark(double px, double py, double s, double dirX,
                                                double dirY, double strokeWidth) {
    auto mark = std::make_unique<CQZ_MivoObjectShape>();
    CQZ_MivoPathList& outline = mark->outline;
    // Both arms run from low to high coordinate, whichever way they point. With px 100 and s 76, a
    // right-pointing arm spans 106 to 170 and a left-pointing one 30 to 94, so an arm is 12 units
    // shorter than s.
    const double h0 = dirX > 0 ? px + 6 : px - s + 6;
    const double h1 = dirX > 0 ? px + s - 6 : px - 6;
    outline.MoveTo(h0, py, END_PATH_NONE);
    outline.LineTo(h1, py);
    outline.EndCurrentPath(END_PATH_NONE);
    const double v0 = dirY > 0 ? py + 6 : py - s + 6;
    const double v1 = dirY > 0 ? py + s - 6 : py - 6;
    outline.MoveTo(px, v0, END_PATH_NONE);
    outline.LineTo(px, v1);
    outline.EndCurrentPath(END_PATH_NONE);
    const double dot[4][2] = {{-0.5, -0.5}, {0.5, -0.5}, {0.5, 0.5}, {-0.5, 0.5}};
    outline.MoveTo(px + dot[0][0], py + dot[0][1], END_PATH_NONE);
    for (int lap = 0; lap < 2; ++lap) {
        // The modulo brings each lap back to corner 0: the points visited are 1, 2, 3, 0 and then
        // the same again.
        for (int i = 1; i <= 4; ++i) outline.LineTo(px + dot[i % 4][0], py + dot[i % 4][1]);
    }
    outline.EndCurrentPath(END_PATH_CLOSE);
    mark->StoreFillColor(Black());
    mark->StoreStrokeColor(Black());
    mark->strokeWidth = strokeWidth;
    mark->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return mark;
}

}  // namespace

// The cutter may be null, as it is in CopyBuiltMarks; the methods that use it test for that.
CQZ_MivoRegMarks::CQZ_MivoRegMarks(CQZ_MivoCutter* cutter_) : cutter(cutter_) {
    ResetBaseDefaults();
    layout = REGMARK_LAYOUT_3T;
}

CQZ_MivoRegMarks::~CQZ_MivoRegMarks() = default;

// Offset, size and thickness come from the default members here, whereas ResetDefaults uses fixed
// numbers.
void CQZ_MivoRegMarks::ResetBaseDefaults() {
    shown = false;
    sensitivity = 19;
    for (double& spare : spareLengths) spare = 0.625;
    segmentMarksX = segmentMarksY = false;
    offset = defaultOffset;
    size = defaultSize;
    thickness = defaultThickness;
    segmentSpacingX = segmentSpacingY = 500.0;
    offsetType = REGMARK_OFFSET_OBJECTS;
}

// Touches only these five settings; sensitivity, offset type, spare lengths and the segment
// settings keep their values.
void CQZ_MivoRegMarks::ResetDefaults() {
    layout = REGMARK_LAYOUT_3T;
    offset = 0.25;
    size = 20.0;
    thickness = 0.25;
    shown = false;
}

// Both limits are accepted. A NaN fails the comparisons and is refused, which holds for the
// thickness and offset checks too.
bool CQZ_MivoRegMarks::IsAcceptedSize(double v) const {
    return v >= sizeMin && v <= sizeMax;
}
bool CQZ_MivoRegMarks::IsAcceptedThickness(double v) const {
    return v >= thicknessMin && v <= thicknessMax;
}
bool CQZ_MivoRegMarks::IsAcceptedOffset(double v) const {
    return v >= offsetMin && v <= offsetMax;
}

// A value out of range is dropped without notice and the old one stays; the setters below act the
// same way.
void CQZ_MivoRegMarks::SetThickness(double v) {
    if (IsAcceptedThickness(v)) thickness = v;
}
void CQZ_MivoRegMarks::SetSize(double v) {
    if (IsAcceptedSize(v)) size = v;
}
void CQZ_MivoRegMarks::SetOffset(double v) {
    if (IsAcceptedOffset(v)) offset = v;
}
void CQZ_MivoRegMarks::SetSensitivity(std::int32_t v) {
    if (v >= -24 && v <= 24) sensitivity = v;
}
void CQZ_MivoRegMarks::SetSegmentSpacingX(double v) {
    if (v >= 0) segmentSpacingX = v;
}
void CQZ_MivoRegMarks::SetSegmentSpacingY(double v) {
    if (v >= 0) segmentSpacingY = v;
}

// The range test is written as a negated acceptance so that a NaN is refused as well.
bool CQZ_MivoRegMarks::SetSpareLength(int index, double v) {
    if (index < 0 || index > 3 || !(v >= 0.3 && v <= 4.0)) return false;
    spareLengths[index] = v;
    return true;
}

// Destroys the shapes, so raw pointers taken from Corners() earlier must not be used afterwards.
// The rectangle and the step positions are left alone.
void CQZ_MivoRegMarks::ClearMarks() {
    cornerTL.reset();
    cornerTR.reset();
    cornerBL.reset();
    cornerBR.reset();
    arrowMark.reset();
    segmentsTop.clear();
    segmentsBottom.clear();
    segmentsLeft.clear();
    segmentsRight.clear();
}

// The order is clockwise from top left, with bottom right before bottom left. An entry is null
// where the layout has no mark, and the shapes still belong to this object.
std::array<CQZ_MivoObjectShape*, 4> CQZ_MivoRegMarks::Corners() const {
    return {cornerTL.get(), cornerTR.get(), cornerBR.get(), cornerBL.get()};
}

// Deep-copies the shapes together with the rectangle and steps they were built from. The copy has
// no cutter, and what is not assigned below, such as the measured positions, the sensitivity and
// the offset type, keeps its constructor state.
std::unique_ptr<CQZ_MivoRegMarks> CQZ_MivoRegMarks::CopyBuiltMarks() const {
    auto copy = std::make_unique<CQZ_MivoRegMarks>(nullptr);
    auto clone = [](const std::unique_ptr<CQZ_MivoObjectShape>& mark) {
        std::unique_ptr<CQZ_MivoObjectShape> made;
        if (mark == nullptr) return made;
        CQZ_MivoObject* object = mark->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        made.reset(dynamic_cast<CQZ_MivoObjectShape*>(object));
        // A clone of another type makes the cast yield null, and nobody else would then free the
        // object.
        if (made == nullptr) delete object;
        return made;
    };
    copy->cornerTL = clone(cornerTL);
    copy->cornerTR = clone(cornerTR);
    copy->cornerBR = clone(cornerBR);
    copy->cornerBL = clone(cornerBL);
    copy->arrowMark = clone(arrowMark);
    auto cloneAll = [&](const auto& from, auto& to) {
        for (const auto& mark : from) {
            // A mark that cannot be cloned is skipped, so a copied list can be shorter than its
            // source but holds no null entries.
            if (auto made = clone(mark)) to.push_back(std::move(made));
        }
    };
    cloneAll(segmentsTop, copy->segmentsTop);
    cloneAll(segmentsBottom, copy->segmentsBottom);
    cloneAll(segmentsLeft, copy->segmentsLeft);
    cloneAll(segmentsRight, copy->segmentsRight);
    copy->layout = layout;
    copy->thickness = thickness;
    copy->size = size;
    copy->offset = offset;
    copy->labelsEnabled = labelsEnabled;
    copy->arrowEnabled = arrowEnabled;
    for (int i = 0; i < 4; ++i) copy->markRect[i] = markRect[i];
    copy->stepTL = stepTL;
    copy->stepTR = stepTR;
    copy->stepBR = stepBR;
    copy->stepBL = stepBL;
    return copy;
}

// Millimetres to internal units: 20 mm is 20 / 25.4 * 96, about 75.6 units.
double CQZ_MivoRegMarks::SizeInternal() const {
    return size / kMmPerInch * kUnits;
}

// Old marks are dropped before anything is checked, so a failed call leaves none. On failure rect,
// markRect and the step positions are not written; a caller may use rect only after true.
bool CQZ_MivoRegMarks::ComputeMarkRect(PROJECT_DOCUMENT* document, PAGE_DATA* page,
                                       double rect[4]) {
    ClearMarks();
    if (!document || !page) return false;
    CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    const bool selectionOnly = settings && settings->cutSelectionOnly;
    // One margin per side, in inches like the rectangle; positive values push the sides outwards
    // at the end.
    double left = offset, right = offset, top = offset, bottom = offset;
    if (page->registrationMarkKind == REGISTRATION_MARKS_CORNERS) {
        // The corners are x, y pairs in the order top left, top right, bottom right, bottom left.
        // The left, top and right sides come from the first two corners and the bottom from the y
        // of the last. Zero margins keep the rectangle where the page put it.
        rect[0] = page->markCorners[0];
        rect[1] = page->markCorners[1];
        rect[2] = page->markCorners[2];
        rect[3] = page->markCorners[7];
        left = right = top = bottom = 0;
    } else {
        if (page->registrationMarkKind == REGISTRATION_MARKS_DISTANCES) {
            // Distances of the page's own replace the common offset, side by side; the offset type
            // still chooses what they are measured from.
            left = page->markDistances[0];
            right = page->markDistances[1];
            top = page->markDistances[2];
            bottom = page->markDistances[3];
        }
        if (offsetType == REGMARK_OFFSET_PAGE) {
            if (document->orientation == MAT_VERTICAL) {
                rect[0] = paper.left;
                rect[1] = paper.top;
                rect[2] = paper.width - paper.right;
                rect[3] = paper.height - paper.bottom;
            } else {
                // The paper lies turned on the mat: the print command's printable area.
                const double matHeight = document->matHeight / 1000.0;
                // The paper's width now runs along the mat's height, against its far edge. With a
                // 12 inch mat height, paper 8.5 wide and side margins of 0.25, the y range is 12 -
                // 8.5 + 0.25 = 3.75 to 11.75.
                rect[0] = paper.top;
                rect[1] = matHeight - paper.width + paper.left;
                rect[2] = paper.top + (paper.height - paper.top - paper.bottom);
                rect[3] = matHeight - paper.right;
            }
        } else if (offsetType == REGMARK_OFFSET_MAT) {
            // Mat sizes are stored in thousandths of an inch: 12000 gives 12. A vertical mat
            // exchanges the two sides.
            double w = document->matWidth / 1000.0, h = document->matHeight / 1000.0;
            if (document->orientation == MAT_VERTICAL) std::swap(w, h);
            rect[0] = 0;
            rect[1] = 0;
            rect[2] = w;
            rect[3] = h;
        } else {
            std::vector<CQZ_MivoObject*> objects;
            // A page without a root leaves the list empty, which ends in false below.
            if (page->root) page->root->CollectCutObjects(objects);
            if (selectionOnly) {
                std::erase_if(objects, [](CQZ_MivoObject* o) { return !o->IsSelected(); });
            }
            BOX_2D box{};
            // Only a box without extent in both directions is refused. A straight horizontal line,
            // with width but no height, still gets marks.
            if (objects.empty() || !UnionObjectBounds(objects, box) ||
                (box.x1 <= box.x0 && box.y1 <= box.y0))
                return false;
            rect[0] = box.x0;  // inches
            rect[1] = box.y0;
            rect[2] = box.x1;
            rect[3] = box.y1;
        }
        if (offsetType != REGMARK_OFFSET_OBJECTS) {
            // Around objects the marks lie outside the box, but on a page or mat they must lie
            // inside it, so the signs turn. With an offset of 0.25, objects from 1 to 5 give 0.75
            // to 5.25, while a mat from 0 to 12 gives 0.25 to 11.75.
            left = -left;
            right = -right;
            top = -top;
            bottom = -bottom;
        }
    }
    rect[0] -= left;
    rect[1] -= top;
    rect[2] += right;
    rect[3] += bottom;
    for (int i = 0; i < 4; ++i) markRect[i] = rect[i];
    auto steps = [&](double x, double y) {
        // Without a cutter and its settings there is no conversion to steps, and all four
        // positions become 0, 0.
        if (!cutter || !cutter->GetSettings()) return POINT_2D{};
        return POINT_2D{cutter->InternalToDeviceX(kUnits * x),
                             cutter->InternalToDeviceY(kUnits * y)};
    };
    stepTL = steps(rect[0], rect[1]);
    stepTR = steps(rect[2], rect[1]);
    stepBR = steps(rect[2], rect[3]);
    stepBL = steps(rect[0], rect[3]);
    return true;
}

// Marks are rebuilt from scratch on each call. All four corners are made first, and the layout
// then takes one away.
bool CQZ_MivoRegMarks::BuildMarks(PROJECT_DOCUMENT* document, PAGE_DATA* page) {
    double r[4];
    if (!ComputeMarkRect(document, page, r)) return false;
    const double s = SizeInternal();
    const double width = thickness / kMmPerInch * kUnits;
    const bool absolute = page->registrationMarkKind == REGISTRATION_MARKS_CORNERS;
    // Corners given by the page are used one by one, so the four marks need not form a true
    // rectangle; otherwise they come from the computed one.
    auto corner = [&](int index, double x, double y) {
        return absolute ? POINT_2D{page->markCorners[2 * index] * kUnits,
                                        page->markCorners[2 * index + 1] * kUnits}
                        : POINT_2D{x * kUnits, y * kUnits};
    };
    const POINT_2D tl = corner(0, r[0], r[1]), tr = corner(1, r[2], r[1]),
                        br = corner(2, r[2], r[3]), bl = corner(3, r[0], r[3]);
    // The direction signs point the arms of each mark towards the inside: right and down for top
    // left, left and up for bottom right.
    cornerTL = CornerMark(tl.x, tl.y, s, 1, 1, width);
    cornerTR = CornerMark(tr.x, tr.y, s, -1, 1, width);
    cornerBR = CornerMark(br.x, br.y, s, -1, -1, width);
    cornerBL = CornerMark(bl.x, bl.y, s, 1, -1, width);
    // Marks at given corners keep all four shapes and get no number labels, whatever the layout.
    if (absolute) return true;
    // Corner positions: 0 TL, 1 TR, 2 BR, 3 BL.
    struct ThreeMarkRule {
        REGMARK_LAYOUT layout;
        int dropped;    // the corner without a mark
        int labels[3];  // the corners numbered "1", "2", "3"; -1: no labels
    };
    // The first row drops bottom right and numbers bottom left 1, top left 2 and top right 3.
    static constexpr ThreeMarkRule kNormal[] = {{REGMARK_LAYOUT_3T, 2, {3, 0, 1}},
                                                {REGMARK_LAYOUT_3B, 0, {-1, -1, -1}},
                                                {REGMARK_LAYOUT_3TBR, 2, {1, 0, 3}}};
    // Each row is the one above with every corner moved on by one, modulo 4: dropped 2 becomes 3,
    // and labels 3, 0, 1 become 0, 1, 2. Keep both tables in step when a rule changes.
    static constexpr ThreeMarkRule kTurned[] = {{REGMARK_LAYOUT_3T, 3, {0, 1, 2}},
                                                {REGMARK_LAYOUT_3B, 1, {-1, -1, -1}},
                                                {REGMARK_LAYOUT_3TBR, 3, {2, 1, 0}}};
    std::unique_ptr<CQZ_MivoObjectShape>* slots[4] = {&cornerTL, &cornerTR, &cornerBR, &cornerBL};
    const bool turned = document->orientation == MAT_VERTICAL;
    for (const ThreeMarkRule& rule : turned ? kTurned : kNormal) {
        // A layout without a rule here keeps its four corner marks unlabelled.
        if (rule.layout != layout) continue;
        // The slot is null from here on, so a rule must never label the corner it drops: the label
        // loop dereferences the slot unchecked.
        slots[rule.dropped]->reset();
        const char16_t* numbers[3] = {u"1", u"2", u"3"};
        for (int i = 0; i < 3; ++i) {
            if (rule.labels[i] >= 0 && labelsEnabled)
                (*slots[rule.labels[i]])->name.Assign(numbers[i]);
        }
    }
    return true;
}

// Tests each corner mark only against the two sides it sits next to, with touching allowed.
// Missing marks pass, so the result is true when no marks are built. The limits must be in the
// units of the shapes' positions; the arrow and segment marks are not looked at.
bool CQZ_MivoRegMarks::FitsInRect(double x0, double y0, double x1, double y1) const {
    auto fails = [&](CQZ_MivoObjectShape* mark, bool left, bool top) {
        if (!mark) return false;
        double x, y, w, h;
        mark->GetPosition(x, y);
        mark->GetSize(w, h);
        const bool xFails = left ? x0 > x : x + w > x1;
        const bool yFails = top ? y0 > y : y + h > y1;
        return xFails || yFails;
    };
    return !fails(cornerTL.get(), true, true) && !fails(cornerTR.get(), false, true) &&
           !fails(cornerBL.get(), true, false) && !fails(cornerBR.get(), false, false);
}

// The divisors that turn device steps into inches. Without settings 1016 steps per inch are
// assumed, so 2032 steps make 2 inches.
void CQZ_MivoRegMarks::CalibrationResolution(double& x, double& y) const {
    const CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    x = settings ? settings->unitsPerInchX : 1016.0;
    y = settings ? settings->unitsPerInchY : 1016.0;
}

// Works from top left, top right and bottom right, and needs both their computed and measured
// positions in device steps. It overwrites the shared correction values but not the record's
// marks.
void CQZ_MivoRegMarks::CalibrateThreePoint() {
    double rx, ry;
    CalibrationResolution(rx, ry);
    auto in = [&](const POINT_2D& p) { return POINT_2D{p.x / rx, p.y / ry}; };
    const POINT_2D tl = in(stepTL), tr = in(stepTR), br = in(stepBR);
    const POINT_2D mtl = in(measuredTL), mtr = in(measuredTR), mbr = in(measuredBR);
    REGISTRATION_CORRECTION& c = GetRegistrationCorrection();
    // The centre is the middle of the diagonal from top left to bottom right; the offset is how
    // far the measured middle lies from it. Corners 1, 1 and 9, 7 give 5, 4, and a measured middle
    // of 5.1, 3.9 gives the offset 0.1, -0.1.
    c.centreX = (tl.x + br.x) / 2;
    c.centreY = (tl.y + br.y) / 2;
    c.offsetX = (mtl.x + mbr.x) / 2 - c.centreX;
    c.offsetY = (mtl.y + mbr.y) / 2 - c.centreY;
    // X is scaled by the top edge and Y by the right edge: 8.04 inches measured for 8 designed
    // gives 1.005. Distances do not depend on a turned sheet, so the angle need not be known yet.
    const double designX = Distance(tl, tr), designY = Distance(tr, br);
    // Coinciding design marks give no scale: keep 1 rather than divide by 0.
    c.scaleX = designX > 0 ? Distance(mtl, mtr) / designX : 1.0;
    c.scaleY = designY > 0 ? Distance(mtr, mbr) / designY : 1.0;
    // Design direction minus measured direction of the top edge, which is the turn that brings the
    // measured marks back in line. For a level design edge and a measured one with x difference -8
    // and y difference 0.08, it is 180 - 179.43, about 0.57 degrees.
    c.angle = (std::atan2(tl.y - tr.y, tl.x - tr.x) - std::atan2(mtl.y - mtr.y, mtl.x - mtr.x)) *
              kDegreesPerRadian;
}

void CQZ_MivoRegMarks::CalibrateFourPoint() {
    // Must come first: it supplies the angle used below, and its centre and offset stay in the
    // record. Only the scales are replaced.
    CalibrateThreePoint();
    REGISTRATION_CORRECTION& c = GetRegistrationCorrection();
    const double oldX = c.scaleX, oldY = c.scaleY;
    double rx, ry;
    CalibrationResolution(rx, ry);
    auto in = [&](const POINT_2D& p) { return POINT_2D{p.x / rx, p.y / ry}; };
    const double a = c.angle / kDegreesPerRadian;
    // Turns a measured mark back by the angle, about the origin rather than the centre. That is
    // enough because only differences between turned points are used.
    auto turn = [&](const POINT_2D& p) {
        const POINT_2D q = in(p);
        return POINT_2D{q.x * std::cos(a) - q.y * std::sin(a),
                             q.x * std::sin(a) + q.y * std::cos(a)};
    };
    const POINT_2D mtl = turn(measuredTL), mtr = turn(measuredTR), mbr = turn(measuredBR),
                        mbl = turn(measuredBL);
    const POINT_2D tl = in(stepTL), tr = in(stepTR), br = in(stepBR), bl = in(stepBL);
    // The extents run from the outermost marks on either side, so all four count. Measured right
    // marks at 9.00 and 9.02 and left ones at 1.00 and 0.99 give 8.03, and against a design of 8
    // the scale is 1.00375.
    const double designX = std::max(tr.x, br.x) - std::min(tl.x, bl.x);
    const double designY = std::max(bl.y, br.y) - std::min(tl.y, tr.y);
    // A design without extent in a direction keeps the scale of the three-point step.
    if (designX != 0) c.scaleX = (std::max(mtr.x, mbr.x) - std::min(mtl.x, mbl.x)) / designX;
    if (designY != 0) c.scaleY = (std::max(mbl.y, mbr.y) - std::min(mtl.y, mtr.y)) / designY;
    // Numbers in the C locale whatever the user's locale is.
    std::fputs(platform::FormatC("SCALE old %f, %f\n", oldX, oldY).c_str(), stdout);
    std::fputs(platform::FormatC("SCALE new %f, %f\n", c.scaleX, c.scaleY).c_str(), stdout);
}

// Given page corners decide before the layout does. Without a document or current page the layout
// alone counts, and the 3B layout leaves the correction record as it was.
void CQZ_MivoRegMarks::Calibrate(PROJECT_DOCUMENT* document) {
    const PAGE_DATA* page = document ? document->currentPage : nullptr;
    if (page && page->registrationMarkKind == REGISTRATION_MARKS_CORNERS) {
        CalibrateFourPoint();
    } else if (layout != REGMARK_LAYOUT_3B) {
        CalibrateThreePoint();
    }
}

// The suffixes must match those in LoadFromPrefs, or a value is silently not found again. Layout
// and visibility are not stored.
void CQZ_MivoRegMarks::SaveToPrefs(const char16_t* prefix, CQZ_PrefsManager& prefs) const {
    prefs.WriteDouble(KeyName(prefix, u"_offset").c_str(), offset);
    prefs.WriteDouble(KeyName(prefix, u"_size").c_str(), size);
    prefs.WriteDouble(KeyName(prefix, u"_thick").c_str(), thickness);
    prefs.WriteInt(KeyName(prefix, u"_seg_marks").c_str(), std::int32_t{segmentMarksX ? 1 : 0});
    prefs.WriteDouble(KeyName(prefix, u"_segx").c_str(), segmentSpacingX);
    prefs.WriteDouble(KeyName(prefix, u"_segy").c_str(), segmentSpacingY);
    prefs.WriteInt(KeyName(prefix, u"_sens").c_str(), sensitivity);
    prefs.WriteInt(KeyName(prefix, u"_offset_type").c_str(), offsetType);
}

// A stored segment spacing must be at least one internal unit: the segment
// marks divide by it.
constexpr double kMinSegmentSpacingMm = kMmPerInch / kUnits;
// Together with the minimum above, the accepted spacings run from about 0.265 mm to 10 m.
constexpr double kMaxSegmentSpacingMm = 10000.0;

void CQZ_MivoRegMarks::LoadFromPrefs(const char16_t* prefix, CQZ_PrefsManager& prefs) {
    // Each value is taken only when present, finite and within its range.
    auto real = [&](const char16_t* suffix, double lo, double hi, double& target) {
        // Read into a local first, so that a rejected value never reaches the setting.
        double value = 0;
        if (prefs.ReadDouble(KeyName(prefix, suffix).c_str(), value) && std::isfinite(value) &&
            value >= lo && value <= hi)
            target = value;
    };
    auto integer = [&](const char16_t* suffix, std::int32_t lo, std::int32_t hi,
                       std::int32_t& target) {
        std::int32_t value = 0;
        if (prefs.ReadInt(KeyName(prefix, suffix).c_str(), value) && value >= lo && value <= hi)
            target = value;
    };
    // The limits are this object's own members, the same ones the setters check, so stored values
    // cannot get past a model's range.
    real(u"_offset", offsetMin, offsetMax, offset);
    real(u"_size", sizeMin, sizeMax, size);
    real(u"_thick", thicknessMin, thicknessMax, thickness);
    // The flag passes through an integer that starts at its present state, so a missing or invalid
    // entry changes nothing.
    std::int32_t segments = segmentMarksX ? 1 : 0;
    integer(u"_seg_marks", 0, 1, segments);
    segmentMarksX = segments == 1;
    real(u"_segx", kMinSegmentSpacingMm, kMaxSegmentSpacingMm, segmentSpacingX);
    real(u"_segy", kMinSegmentSpacingMm, kMaxSegmentSpacingMm, segmentSpacingY);
    integer(u"_sens", -24, 24, sensitivity);
    // The type is checked as a number range, so the objects type must stay the lowest value and
    // the mat type the highest.
    integer(u"_offset_type", REGMARK_OFFSET_OBJECTS, REGMARK_OFFSET_MAT, offsetType);
}

// Writes one self-closing element in which the offset appears as the margin. The result is true in
// every case.
bool CQZ_MivoRegMarks::WriteXml(const char* tagName, CQZ_XmlWriter& writer) const {
    writer << "<" << tagName;
    WriteWordAttribute(writer, "show", shown ? "true" : "false");
    WriteDoubleAttribute(writer, "margin", offset);
    WriteDoubleAttribute(writer, "size", size);
    WriteDoubleAttribute(writer, "thick", thickness);
    writer << " />\n";
    return true;
}

CQZ_MivoRegMarksVarnow::CQZ_MivoRegMarksVarnow(CQZ_MivoCutter* cutter) : CQZ_MivoRegMarks(cutter) {
    layout = REGMARK_LAYOUT_3T;
    // ResetBaseDefaults has already run in the base constructor; it picks up this thickness when
    // it is called again.
    defaultThickness = 0.7;
    ResetDefaults();
}
