// The auto-scan registration marks: L-shaped corners, a direction arrow,
// segment marks along the feed and clamping setters.
#include <algorithm>
#include <cmath>

#include "cutter/models/cutter.h"
#include "cutter/regmarks/regmarks.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"

namespace {

constexpr double kUnits = 96.0;
constexpr double kMmPerInch = 25.4;
constexpr double kAutoScanStepsPerInch = 1016.0;

// One shape of open polylines in the marks' style.
std::unique_ptr<CQZ_MivoObjectShape> Polylines(
    std::initializer_list<std::initializer_list<POINT_2D>> lines, double strokeWidth) {
    // Each inner list becomes one path of the same shape, so a mark can hold several separate
    // strokes: a segment mark passes two lists, its bar and its stem.
    auto mark = std::make_unique<CQZ_MivoObjectShape>();
    for (const auto& line : lines) {
        bool first = true;
        for (const POINT_2D& p : line) {
            if (first)
                mark->outline.MoveTo(p.x, p.y, END_PATH_NONE);
            else
                mark->outline.LineTo(p.x, p.y);
            first = false;
        }
        // Ending without closing matters later: DrawMarks fills a mark only when its first path is
        // closed, so an open L gets a stroke and no filled triangle between its legs.
        mark->outline.EndCurrentPath(END_PATH_NONE);
    }
    mark->StoreFillColor(MakeRgbColor(0, 0, 0));
    mark->fillType = 0;
    mark->StoreStrokeColor(MakeRgbColor(0, 0, 0));
    mark->strokeWidth = strokeWidth;
    mark->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return mark;
}

// NaN passes through, because both comparisons with it are false. That is why the setters below
// test for NaN first and keep the old value.
double Clamp(double value, double lo, double hi) {
    return std::min(std::max(value, lo), hi);
}

}  // namespace

CQZ_MivoRegMarks_AutoScan::CQZ_MivoRegMarks_AutoScan(CQZ_MivoCutter* cutter)
    : CQZ_MivoRegMarks(cutter) {
    // Only the layout, the defaults, the limits and the two switches are written here;
    // ResetDefaults copies defaults into the live thickness, size and offset. With arrowEnabled
    // and labelsEnabled off, BuildMarks makes no arrow and no number labels until something turns
    // these public flags on.
    defaultSize = 20.0;
    layout = REGMARK_LAYOUT_4;
    // Offsets are kept in inches, so the 20 mm are converted here and give about 0.787.
    defaultOffset = 20 / kMmPerInch;
    defaultThickness = 0.38;
    thicknessMin = 0.38;
    thicknessMax = 5.0;
    sizeMin = 1.0;
    sizeMax = 100.0;
    offsetMin = 0.01;
    offsetMax = 10.0;
    labelsEnabled = false;
    arrowEnabled = false;
}

// Out-of-range values move to the nearest limit instead of being refused: with the limits of the
// constructor, 0.2 becomes 0.38 and 7 becomes 5.
void CQZ_MivoRegMarks_AutoScan::SetThickness(double v) {
    if (!std::isnan(v)) thickness = Clamp(v, thicknessMin, thicknessMax);
}
void CQZ_MivoRegMarks_AutoScan::SetSize(double v) {
    if (!std::isnan(v)) size = Clamp(v, sizeMin, sizeMax);
}
void CQZ_MivoRegMarks_AutoScan::SetOffset(double v) {
    if (!std::isnan(v)) offset = Clamp(v, offsetMin, offsetMax);
}

void CQZ_MivoRegMarks_AutoScan::ResetDefaults() {
    thickness = defaultThickness;
    size = defaultSize;
    // The offset depends on the layout, so set the layout before calling this.
    // REGMARK_LAYOUT_AUTOSCAN_2 gets 10 mm (about 0.394 inch); other layouts get the default size
    // turned into inches, 20 mm or about 0.787.
    offset = layout == REGMARK_LAYOUT_AUTOSCAN_2 ? 10 / kMmPerInch : defaultSize / kMmPerInch;
}

void CQZ_MivoRegMarks_AutoScan::CalibrationResolution(double& x, double& y) const {
    // This equals 40 steps per millimetre and holds whatever resolution the cutter settings carry.
    x = y = kAutoScanStepsPerInch;
}

void CQZ_MivoRegMarks_AutoScan::Calibrate(PROJECT_DOCUMENT*) {
    // Three measured marks are used for each layout, even when four are drawn, and the document is
    // not read.
    CalibrateThreePoint();
}

bool CQZ_MivoRegMarks_AutoScan::BuildMarks(PROJECT_DOCUMENT* document, PAGE_DATA* page) {
    double r[4];
    // On failure this method has built nothing itself. After success the document is read without
    // a null test, so callers must pass a real one.
    if (!ComputeMarkRect(document, page, r)) return false;
    const double s = SizeInternal();
    const double width = thickness;  // as the auto-scan marks have always drawn it
    // The rectangle arrives in inches and the outlines need internal units: an edge at 7.5 inches
    // lies at 720.
    const double X0 = r[0] * kUnits, Y0 = r[1] * kUnits, X1 = r[2] * kUnits, Y1 = r[3] * kUnits;
    const bool turned = document->orientation == MAT_VERTICAL;
    // Y grows downwards and both legs of each corner run into the rectangle, meeting exactly on
    // its corner. With X0 = Y0 = 96 and s = 75, this one goes from (96, 171) to (96, 96) to (171,
    // 96).
    cornerTL = Polylines({{{X0, Y0 + s}, {X0, Y0}, {X0 + s, Y0}}}, width);
    cornerTR = Polylines({{{X1 - s, Y0}, {X1, Y0}, {X1, Y0 + s}}}, width);
    cornerBR = Polylines({{{X1 - s, Y1}, {X1, Y1}, {X1, Y1 - s}}}, width);
    cornerBL = Polylines({{{X0, Y1 - s}, {X0, Y1}, {X0 + s, Y1}}}, width);
    if (arrowEnabled) {
        auto arrow = std::make_unique<CQZ_MivoObjectShape>();
        // The tip comes first and lies 30 units outside the rectangle, with the base 20 units
        // further out. Unturned, the arrow stands right of the top right corner and points left;
        // turned, it stands below the bottom right corner and points up.
        const POINT_2D p[3] = {turned ? POINT_2D{X1 - 30, Y1 + 30} : POINT_2D{X1 + 30, Y0 + 30},
                            turned ? POINT_2D{X1 - 20, Y1 + 50} : POINT_2D{X1 + 50, Y0 + 20},
                            turned ? POINT_2D{X1 - 40, Y1 + 50} : POINT_2D{X1 + 50, Y0 + 40}};
        arrow->outline.MoveTo(p[0].x, p[0].y, END_PATH_NONE);
        arrow->outline.LineTo(p[1].x, p[1].y);
        arrow->outline.LineTo(p[2].x, p[2].y);
        arrow->outline.LineTo(p[0].x, p[0].y);
        arrow->outline.EndCurrentPath(END_PATH_CLOSE);
        arrow->StoreFillColor(MakeRgbColor(2.0 / 3, 2.0 / 3, 2.0 / 3));
        arrow->fillType = 1;
        arrow->strokeType = 0;
        arrow->ApplyIdentityPathTransform(TRANSFORM_NONE);
        arrowMark = std::move(arrow);
    }
    // The segment builders expect internal units, so they get these converted edges and not r.
    const double internal[4] = {X0, Y0, X1, Y1};
    BuildSegmentMarks(internal, document);
    // Naming must come before the two-mark reduction below, since it writes through corner
    // pointers which that step may empty. The four numbers run anticlockwise, from the top right
    // corner when unturned and from the bottom right when turned.
    if (labelsEnabled) {
        const bool two = layout == REGMARK_LAYOUT_AUTOSCAN_2;
        if (!turned) {
            cornerTR->name.Assign(u"1");
            (two ? cornerBR : cornerTL)->name.Assign(u"2");
            if (!two) {
                cornerBL->name.Assign(u"3");
                cornerBR->name.Assign(u"4");
            }
        } else {
            cornerBR->name.Assign(u"1");
            (two ? cornerBL : cornerTR)->name.Assign(u"2");
            if (!two) {
                cornerTL->name.Assign(u"3");
                cornerBL->name.Assign(u"4");
            }
        }
    }
    if (layout == REGMARK_LAYOUT_AUTOSCAN_2) {
        if (!turned) {
            cornerTL.reset();
            cornerBL.reset();
        } else {
            cornerTR.reset();
        }
        // The two-mark layout carries no arrow, even with arrowEnabled on.
        arrowMark.reset();
    }
    return true;
}

void CQZ_MivoRegMarks_AutoScan::BuildSegmentMarks(const double rect[4],
                                                  PROJECT_DOCUMENT* document) {
    BuildSegmentMarksX(rect, document);
    BuildSegmentMarksY(rect, document);
}

void CQZ_MivoRegMarks_AutoScan::BuildSegmentMarksX(const double[4], PROJECT_DOCUMENT*) {
    if (segmentMarksX && cutter) cutter->GetOriginCorner();
}

void CQZ_MivoRegMarks_AutoScan::BuildSegmentMarksY(const double rect[4],
                                                   PROJECT_DOCUMENT* document) {
    if (!segmentMarksY || !document) return;
    const double X0 = rect[0], Y0 = rect[1], X1 = rect[2], Y1 = rect[3];
    const bool turned = document->orientation == MAT_VERTICAL;
    const double spacingUnits = segmentSpacingY / kMmPerInch * kUnits;
    const double length = turned ? Y1 - Y0 : X1 - X0;
    // A spacing under one unit (0 from the preferences or a file) would divide by 0.
    if (!(spacingUnits >= 1.0) || !(length > 0) || !std::isfinite(length)) return;
    // Whole units are enough to count the sections, and the count is rounded up. A spacing of 500
    // mm is 1889.76 units, so d is 1889; a length of 4000 gives 2 with a remainder, hence 3
    // sections.
    const auto d = static_cast<long long>(spacingUnits);
    const auto l = static_cast<long long>(length);
    long long h = l / d;
    if (l % d != 0) ++h;
    // Only a length below one unit gets here with zero sections; returning avoids the division by
    // h.
    if (h < 1) return;
    // The sections are made equal, so the real spacing differs from the one asked for: 4000 / 3 is
    // 1333.3 units. segmentSpacingUsed records it in millimetres, here about 352.8.
    const double spacing = length / static_cast<double>(h);
    segmentSpacingUsed = spacing / kUnits * kMmPerInch;
    // Counting from the far end gives the same places in reverse order, so the first entry of each
    // list is the mark nearest to the starting edge.
    const bool backwards = cutter && cutter->GetOriginCorner() == 3;
    const double start = backwards ? (turned ? Y1 : X1) : (turned ? Y0 : X0);
    const double s = SizeInternal();
    // The loop leaves out both ends, where the corner marks stand: 3 sections give 2 marks per
    // side, and a single section gives none.
    for (long long k = 1; k < h; ++k) {
        const double t = start + (backwards ? -1.0 : 1.0) * static_cast<double>(k) * spacing;
        if (!turned) {
            // Each mark is a T: a bar of twice the mark size along the edge and a stem of one size
            // pointing into the rectangle.
            segmentsTop.push_back(
                Polylines({{{t - s, Y0}, {t + s, Y0}}, {{t, Y0}, {t, Y0 + s}}}, thickness));
            segmentsBottom.push_back(
                Polylines({{{t - s, Y1}, {t + s, Y1}}, {{t, Y1}, {t, Y1 - s}}}, thickness));
        } else {
            segmentsLeft.push_back(
                Polylines({{{X0, t - s}, {X0, t + s}}, {{X0, t}, {X0 + s, t}}}, thickness));
            segmentsRight.push_back(
                Polylines({{{X1, t - s}, {X1, t + s}}, {{X1, t}, {X1 - s, t}}}, thickness));
        }
    }
}
