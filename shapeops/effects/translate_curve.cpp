/*
 * Sends each node of a path list through the virtual MapPoint and builds new paths from the mapped
 * points. Long lines are cut into shorter pieces first, and curves too while subdivideCurves is
 * set, so that a bending map is followed between the nodes. The entry points set the target, box
 * and centre, then TranslatePath feeds each path through MoveTo, LineTo and CurveTo. These share a
 * running state: the current point in source coordinates, its mapped position, whether that
 * position is usable and whether an output path has begun.
 */
#include "shapeops/effects/translate_curve.h"

#include <cmath>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/path_list_flags.h"

bool CQZ_MivoTranslateCurve::IsUsable(double x, double y) {
    return std::isfinite(x) && std::isfinite(y) && std::fabs(x) <= kMaxCoordinate &&
           std::fabs(y) <= kMaxCoordinate;
}

// The target in output must be set beforehand: with a null one TranslatePath refuses each path.
// The centre is computed before BeginTranslation, so an override of that hook can already use it.
void CQZ_MivoTranslateCurve::Translate(const CQZ_MivoPathList* list, const BOX_2D& box) {
    bounds = box;
    ComputeCenter();
    BeginTranslation();
    // Inverted extremes, so that the first finite node replaces them; a list without finite nodes
    // leaves the minimum above the maximum.
    sourceMinX = sourceMinY = 99999999.0;
    sourceMaxX = sourceMaxY = -99999999.0;
    for (const BEZIER_PATH* path : list->paths) {
        TranslatePath(path);
    }
    EndTranslation();
}

CQZ_MivoPathList* CQZ_MivoTranslateCurve::TranslatePathList(const CQZ_MivoPathList* list,
                                                            const BOX_2D& box) {
    if (list == nullptr) return nullptr;
    output = new CQZ_MivoPathList;
    Translate(list, box);
    // The member is cleared before returning, so the translator keeps no pointer to the list it
    // hands over. An empty source gives an empty list, not null.
    CQZ_MivoPathList* result = output;
    output = nullptr;
    return result;
}

CQZ_MivoObjectShape* CQZ_MivoTranslateCurve::TranslateToShape(CQZ_MivoObject* object,
                                                              const BOX_2D& box) {
    if (object == nullptr) return nullptr;
    const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr) return nullptr;
    auto* shape = new CQZ_MivoObjectShape;
    // The paths go straight into the shape's own list; the shape itself passes to the caller.
    output = shape->GetOwnPathList();
    bounds = box;
    BeginTranslation();
    // The shape's centre is the middle of the box whatever the subclass picks.
    centerX = (box.x0 + (box.x1 - box.x0) / 2.0) * INTERNAL_UNITS_PER_INCH;
    centerY = (box.y0 + (box.y1 - box.y0) / 2.0) * INTERNAL_UNITS_PER_INCH;
    sourceMinX = sourceMinY = 99999999.0;
    sourceMaxX = sourceMaxY = -99999999.0;
    for (const BEZIER_PATH* path : list->paths) TranslatePath(path);
    EndTranslation();
    output = nullptr;
    return shape;
}

bool CQZ_MivoTranslateCurve::TranslateObject(CQZ_MivoObject*) {
    return true;
}

void CQZ_MivoTranslateCurve::MapPoint(double x, double y, double& outX, double& outY) {
    outX = x;
    outY = y;
}

void CQZ_MivoTranslateCurve::ComputeCenter() {
    centerX = (bounds.x0 + (bounds.x1 - bounds.x0) / 2.0) * INTERNAL_UNITS_PER_INCH;
    centerY = (bounds.y0 + (bounds.y1 - bounds.y0) / 2.0) * INTERNAL_UNITS_PER_INCH;
}

bool CQZ_MivoTranslateCurve::BeginTranslation() {
    return true;
}
bool CQZ_MivoTranslateCurve::EndTranslation() {
    return true;
}

bool CQZ_MivoTranslateCurve::TranslatePath(const BEZIER_PATH* path) {
    if (path == nullptr || output == nullptr) return false;
    const std::vector<PATH_NODE*>& nodes = path->nodes;
    // Handles before the first on-curve node have no start point to belong to and are skipped.
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    outputStarted_ = false;
    if (i < nodes.size()) {
        MoveTo(nodes[i]->x, nodes[i]->y);
        ++i;
        while (i < nodes.size()) {
            const PATH_NODE* node = nodes[i];
            if (!node->IsControl()) {
                LineTo(node->x, node->y);
                ++i;
                continue;
            }
            // A curve takes three nodes, two handles and an end; an incomplete one at the tail is
            // dropped and the path ends at the last whole segment.
            if (i + 2 >= nodes.size()) break;
            const PATH_NODE* c2 = nodes[i + 1];
            const PATH_NODE* end = nodes[i + 2];
            CurveTo(node->x, node->y, c2->x, c2->y, end->x, end->y);
            i += 3;
        }
    }
    // With no usable mapped point nothing was begun, so there is no path to end.
    if (outputStarted_ && output->currentPath != nullptr) {
        if (path->closed != 0) {
            output->EndCurrentPath(END_PATH_CLOSE);
        } else {
            // Open input stays open: no closure detection.
            output->EndCurrentPath(END_PATH_NONE);
        }
    }
    outputStarted_ = false;
    pendingPath = nullptr;
    // The source extent is taken from the unmapped nodes, handles included, so it can be larger
    // than the drawn curve. It grows over all paths of one translation.
    for (const PATH_NODE* node : nodes) {
        if (!std::isfinite(node->x) || !std::isfinite(node->y)) continue;
        if (node->x < sourceMinX) sourceMinX = node->x;
        if (node->x > sourceMaxX) sourceMaxX = node->x;
        if (node->y < sourceMinY) sourceMinY = node->y;
        if (node->y > sourceMaxY) sourceMaxY = node->y;
    }
    return true;
}

void CQZ_MivoTranslateCurve::EmitLine(double x, double y) {
    if (!IsUsable(x, y)) return;
    if (!outputStarted_) {
        BeginOutputPath(x, y);
        outputStarted_ = true;
    } else {
        OutputLineTo(x, y);
    }
}

void CQZ_MivoTranslateCurve::MoveTo(double x, double y) {
    currentX = x;
    currentY = y;
    MapPoint(x, y, mappedX, mappedY);
    mappedUsable_ = IsUsable(mappedX, mappedY);
    // Cleared first, so that after an unusable start the next usable point begins the path instead
    // of drawing a line.
    outputStarted_ = false;
    if (mappedUsable_) {
        BeginOutputPath(mappedX, mappedY);
        outputStarted_ = true;
    }
}

void CQZ_MivoTranslateCurve::LineTo(double x, double y) {
    LineToAtDepth(x, y, 0);
}

void CQZ_MivoTranslateCurve::LineToAtDepth(double x, double y, int depth) {
    // The length is measured before mapping, from the current source point. With step 10, a line
    // of 30 is halved to 15 and again to 7.5, giving four pieces.
    const double d = std::hypot(x - currentX, y - currentY);
    // NaN compares false: the depth cap ends the cutting of such a piece.
    if (step > d || depth >= kMaxDepth) {
        MapPoint(x, y, mappedX, mappedY);
        mappedUsable_ = IsUsable(mappedX, mappedY);
        currentX = x;
        currentY = y;
        EmitLine(mappedX, mappedY);
        return;
    }
    // This call moves the current point to the middle, where the second half then starts; the
    // halves must run in this order.
    LineToAtDepth((currentX + x) / 2.0, (currentY + y) / 2.0, depth + 1);
    LineToAtDepth(x, y, depth + 1);
}

void CQZ_MivoTranslateCurve::CurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                     double y) {
    CurveToAtDepth(c1x, c1y, c2x, c2y, x, y, 0);
}

void CQZ_MivoTranslateCurve::CurveToAtDepth(double c1x, double c1y, double c2x, double c2y,
                                            double x, double y, int depth) {
    double mx = 0.0;
    double my = 0.0;
    MapPoint(x, y, mx, my);
    // Unlike for lines, the distance is taken between the mapped ends, as the sum of both axis
    // differences.
    const double spread = std::fabs(mx - mappedX) + std::fabs(my - mappedY);
    if (step > spread || !subdivideCurves || depth >= kMaxDepth) {
        double m1x = 0.0, m1y = 0.0, m2x = 0.0, m2y = 0.0;
        MapPoint(c1x, c1y, m1x, m1y);
        MapPoint(c2x, c2y, m2x, m2y);
        mappedX = mx;
        mappedY = my;
        currentX = x;
        currentY = y;
        const bool endUsable = IsUsable(mx, my);
        const bool startUsable = mappedUsable_;
        mappedUsable_ = endUsable;
        // Nothing is drawn to an unusable end, but the current point has moved on, so the next
        // piece starts from the right source position.
        if (!endUsable) return;
        if (outputStarted_ && startUsable && IsUsable(m1x, m1y) && IsUsable(m2x, m2y)) {
            OutputCurveTo(m1x, m1y, m2x, m2y, mx, my);
        } else {
            // Handles or start lost to a pole: the piece becomes a line.
            EmitLine(mx, my);
        }
        return;
    }
    const double sx = currentX;
    const double sy = currentY;
    // De Casteljau split at the middle, in source coordinates. For one axis with 0, 0, 8, 8 the
    // halves are 0, 0, 2, 4 and 4, 6, 8, 8, which together trace the same curve.
    const double a1x = (sx + c1x) / 2.0, a1y = (sy + c1y) / 2.0;
    const double a2x = (sx + 2.0 * c1x + c2x) / 4.0, a2y = (sy + 2.0 * c1y + c2y) / 4.0;
    const double midX = (sx + 3.0 * c1x + 3.0 * c2x + x) / 8.0;
    const double midY = (sy + 3.0 * c1y + 3.0 * c2y + y) / 8.0;
    const double b1x = (c1x + 2.0 * c2x + x) / 4.0, b1y = (c1y + 2.0 * c2y + y) / 4.0;
    const double b2x = (c2x + x) / 2.0, b2y = (c2y + y) / 2.0;
    CurveToAtDepth(a1x, a1y, a2x, a2y, midX, midY, depth + 1);
    CurveToAtDepth(b1x, b1y, b2x, b2y, x, y, depth + 1);
}

void CQZ_MivoTranslateCurve::BeginOutputPath(double x, double y) {
    if (output == nullptr) return;
    output->MoveTo(x, y, END_PATH_DETECT_CLOSED);
}

void CQZ_MivoTranslateCurve::OutputLineTo(double x, double y) {
    if (output != nullptr) output->LineTo(x, y);
}

void CQZ_MivoTranslateCurve::OutputCurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                                           double y) {
    if (output != nullptr && output->currentPath != nullptr) {
        output->currentPath->CurveTo(c1x, c1y, c2x, c2y, x, y);
    }
}
