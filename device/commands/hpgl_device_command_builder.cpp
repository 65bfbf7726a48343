/*
 * Turns drawing calls into commands in commandList while tracking the box of the points. LineTo
 * and CurveTo gather segments in one pending path, which EndPath either appends or deletes; the
 * other drawing and setting calls append at once. A caller therefore ends an outline before the
 * next MoveTo, or the move lands in the list ahead of it. pointCount tells WidenBounds whether the
 * box has begun, and lastPoint links the last added segment to MarkLastPoint.
 */
#include "device/commands/hpgl_device_command_builder.h"

#include <algorithm>
#include <cmath>

#include "cutter/settings/tool_data.h"
#include "geometry/math/cubic_segment.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/cut_output.h"
#include "geometry/path/path_list.h"
#include "model/object/object.h"

CQZ_MivoHpglDeviceCommandBuilder::CQZ_MivoHpglDeviceCommandBuilder(CQZ_MivoCutterSettings* settings)
    : CQZ_MivoCommandBuilderBase(settings) {}

CQZ_MivoHpglDeviceCommandBuilder::~CQZ_MivoHpglDeviceCommandBuilder() {
    CQZ_MivoHpglDeviceCommandBuilder::Clear();
    // A path not yet ended is in no list, so it has to be deleted here.
    delete pendingPath;
}

void CQZ_MivoHpglDeviceCommandBuilder::Clear() {
    // Only the list and the count are emptied: a pending path and pierce mode outlast this call.
    commandList.Clear();
    pointCount = 0;
}

bool CQZ_MivoHpglDeviceCommandBuilder::Reset() {
    Clear();
    minX = minY = maxX = maxY = 0;
    return true;
}

void CQZ_MivoHpglDeviceCommandBuilder::WidenBounds(double x, double y) {
    // The first point replaces the old box instead of widening it, so a job lying from 100 to 200
    // doesn't stretch back to the zeros left by Reset.
    if (pointCount <= 0) {
        minX = maxX = x;
        minY = maxY = y;
        return;
    }
    if (x < minX) minX = x;
    if (x > maxX) maxX = x;
    if (y < minY) minY = y;
    if (y > maxY) maxY = y;
}

bool CQZ_MivoHpglDeviceCommandBuilder::HullInsideBounds(double x0, double y0, double x1,
                                                        double y1, double x2, double y2,
                                                        double x3, double y3) const {
    const double loX = std::min(std::min(x0, x1), std::min(x2, x3));
    const double hiX = std::max(std::max(x0, x1), std::max(x2, x3));
    const double loY = std::min(std::min(y0, y1), std::min(y2, y3));
    const double hiY = std::max(std::max(y0, y1), std::max(y2, y3));
    // The curve's extreme points are worked out to within a few rounding
    // steps of its size: the hull must clear the bounds by far more than
    // that. Not a number fails every test and takes the exact box.
    const double size = std::max(std::max(std::fabs(loX), std::fabs(hiX)),
                                 std::max(std::fabs(loY), std::fabs(hiY)));
    // The margin grows with the coordinates: a hull reaching 999 needs 1e-9 of clearance on each
    // side. A curve that touches the box takes the exact route.
    const double margin = 1e-12 * (size + 1.0);
    return loX >= minX + margin && hiX <= maxX - margin && loY >= minY + margin &&
           hiY <= maxY - margin;
}

void CQZ_MivoHpglDeviceCommandBuilder::UpdateBounds(double x, double y) {
    WidenBounds(x, y);
    ++pointCount;
}

std::int32_t CQZ_MivoHpglDeviceCommandBuilder::GetCommandCount() const {
    return static_cast<std::int32_t>(commandList.commands.size());
}

void CQZ_MivoHpglDeviceCommandBuilder::BeginBlackout() {
    commandList.Append(new CQZ_MivoHpglCommandCutBeginBlackout);
}

void CQZ_MivoHpglDeviceCommandBuilder::EndBlackout() {
    commandList.Append(new CQZ_MivoHpglCommandCutEndBlackout);
}

void CQZ_MivoHpglDeviceCommandBuilder::BeginPierce() {
    pierceMode = true;
    commandList.Append(new CQZ_MivoHpglCommandCutBeginPierce);
}

void CQZ_MivoHpglDeviceCommandBuilder::EndPierce() {
    pierceMode = false;
    commandList.Append(new CQZ_MivoHpglCommandCutEndPierce);
}

void CQZ_MivoHpglDeviceCommandBuilder::SetColor(std::int32_t colour) {
    commandList.Append(new CQZ_MivoHpglCommandSetColor(colour));
}

void CQZ_MivoHpglDeviceCommandBuilder::SetZDepth(std::int32_t depth) {
    commandList.Append(new CQZ_MivoHpglCommandSetZDepth(depth));
}

void CQZ_MivoHpglDeviceCommandBuilder::SetMultiCutPasses(std::int32_t passes) {
    commandList.Append(new CQZ_MivoHpglCommandMultiCutPass(passes));
}

void CQZ_MivoHpglDeviceCommandBuilder::SetMaterialPreset(CQZ_MivoCutMaterialPreset* preset) {
    materialPreset = preset;
    commandList.Append(new CQZ_MivoHpglCommandMaterialPreset(preset));
}

void CQZ_MivoHpglDeviceCommandBuilder::SetToolData(CQZ_MivoCutterSettingsToolData* toolData) {
    commandList.Append(new CQZ_MivoHpglCommandCutToolData(toolData));
    CQZ_MivoCommandBuilderBase::SetToolData(toolData);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionCut() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionCut);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionDraw() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionDraw);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionScore() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionScore);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionFlexCutSumma() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionFlexCutSumma);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionFlexCutPexa() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionFlexCutPexa);
}

void CQZ_MivoHpglDeviceCommandBuilder::ActionCreasing() {
    commandList.Append(new CQZ_MivoHpglCommandCutActionCreasing);
}

CQZ_MivoHpglCommandCutPath& CQZ_MivoHpglDeviceCommandBuilder::PendingPath() {
    if (!pendingPath) {
        pendingPath = new CQZ_MivoHpglCommandCutPath;
        // CurveResolution looks up the settings through owner, so it is set before any curve is
        // added, long before the path joins the list.
        pendingPath->owner = &commandList;
    }
    return *pendingPath;
}

void CQZ_MivoHpglDeviceCommandBuilder::MoveTo(double x, double y) {
    UpdateBounds(x, y);
    lastPoint = CQZ_MivoHpglCommandCutPath::kNoPoint;
    commandList.Append(new CQZ_MivoHpglCommandMove(x, y));
}

void CQZ_MivoHpglDeviceCommandBuilder::LineTo(double x0, double y0, double x1, double y1) {
    UpdateBounds(x1, y1);
    // Steps under one unit on both axes are dropped, though they still count in the bounds: (10,
    // 10) to (10.6, 10.9) goes, (10, 10) to (11, 10) stays. lastPoint keeps its earlier value, so
    // a mark then falls on the point before, if there is one. Pierce points are added however
    // close they lie.
    if (!pierceMode && std::fabs(x1 - x0) < 1 && std::fabs(y1 - y0) < 1) return;
    CQZ_MivoHpglCommandCutPath& path = PendingPath();
    lastPoint = pierceMode ? path.AddPoint(x1, y1) : path.AddLine(x0, y0, x1, y1);
}

void CQZ_MivoHpglDeviceCommandBuilder::CurveTo(double x0, double y0, double x1, double y1,
                                               double x2, double y2, double x3, double y3) {
    if (pointCount > 0 && HullInsideBounds(x0, y0, x1, y1, x2, y2, x3, y3)) {
        // The curve lies within its control points: it cannot widen bounds
        // that already hold them all.
        ++pointCount;
    } else {
        // The exact box can be smaller than the hull: control points (0, 0), (0, 100), (100, 100),
        // (100, 0) peak at y = 75, not 100.
        CUBIC_SEGMENT curve{{x0, y0}, {x1, y1}, {x2, y2}, {x3, y3}, 0};
        BOX_2D box;
        GetCubicBounds(curve, box);
        WidenBounds(box.x0, box.y0);
        // The max corner widens bounds already started by the min corner.
        ++pointCount;
        WidenBounds(box.x1, box.y1);
    }
    // Three distances must all be small before a curve is dropped. A loop that starts and ends at
    // (0, 0) stays when its inner points are (50, 50) and (-50, 50), which are 100 apart in x.
    if (std::fabs(x3 - x0) < 1 && std::fabs(y3 - y0) < 1 && std::fabs(x2 - x1) < 1 &&
        std::fabs(y2 - y1) < 1 && std::fabs(x1 - x0) < 1 && std::fabs(y1 - y0) < 1)
        return;
    lastPoint = PendingPath().AddCurve(x0, y0, x1, y1, x2, y2, x3, y3);
}

bool CQZ_MivoHpglDeviceCommandBuilder::MarkLastPoint(std::int32_t pass) {
    // The index is checked against the pending path, since MoveTo and EndPath reset it and an add
    // may answer kNoPoint.
    if (!pendingPath || lastPoint < 0 ||
        lastPoint >= static_cast<std::ptrdiff_t>(pendingPath->inputPoints.size()))
        return false;
    CUT_POINT& point = pendingPath->inputPoints[static_cast<std::size_t>(lastPoint)];
    point.flags |= CUT_POINT_PASS_MARK;
    point.pass = pass;
    return true;
}

void CQZ_MivoHpglDeviceCommandBuilder::EndPath(bool closed) {
    if (!pendingPath) return;
    CQZ_MivoHpglCommandCutPath* path = pendingPath;
    // The path leaves the member before its fate is settled, so the next segment starts a new one
    // and the destructor can't delete it twice.
    pendingPath = nullptr;
    lastPoint = CQZ_MivoHpglCommandCutPath::kNoPoint;
    if (path->inputPoints.size() >= 2) {
        path->closed = closed;
        commandList.Append(path);
    } else {
        delete path;
    }
}

void CQZ_MivoHpglDeviceCommandBuilder::ApplyMirrorAbout(bool flipY, bool flipX, double centreX,
                                                        double centreY) {
    if (flipY || flipX) commandList.Mirror(flipY, flipX, centreX, centreY);
}

void CQZ_MivoHpglDeviceCommandBuilder::ApplyMirror(bool flipY, bool flipX) {
    // Uses the bounds as they stand, so the whole job has to be in first: x from 100 to 300
    // mirrors about 200.
    ApplyMirrorAbout(flipY, flipX, minX + (maxX - minX) * 0.5, minY + (maxY - minY) * 0.5);
}

void CQZ_MivoHpglDeviceCommandBuilder::EngraveImage(CQZ_MivoObject* object,
                                                    CQZ_MivoCutterMapping* cutter) {
    commandList.Append(new CQZ_MivoHpglCommandEngraveImage(object));
    // The command is listed even without an object or cutter; only the bounds go without its
    // nodes.
    if (!object || !cutter) return;
    CQZ_MivoPathList* paths = object->GetOwnPathList();
    if (!paths || paths->paths.empty() || !paths->paths[0]) return;
    for (const PATH_NODE* node : paths->paths[0]->nodes) {
        double x = 0, y = 0;
        cutter->ToDeviceCoordinates(node->x, node->y, x, y);
        cutter->OrientDeviceCoordinates(x, y);
        UpdateBounds(x, y);
    }
}
