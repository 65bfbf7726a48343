/*
 * Builds paths step by step on currentPath, which stays outside the list until EndCurrentPath or
 * StoreShape hands it to AddPath and then calls NotifyOwner. MoveTo, BeginPathWithNode and the
 * shape calls first end the path under way, so starting something new also finishes the old path.
 * Shapes run StartShape, draw, then StoreShape, and leave no current path behind.
 */
#include <algorithm>

#include "geometry/path/path_list.h"

namespace {

// Handle length per unit of radius for a quarter arc: radius 10 puts each handle about 5.52 from
// its anchor.
constexpr double kKappa = 0.5522847498;
constexpr double kTwoThirds = 0.6666666666666666;
constexpr double kOneThird = 0.3333333333333333;

}  // namespace

// The flags are tried in order, so END_PATH_DETACH counts only when neither closing flag is set. A
// detached path is neither added nor announced; the returned pointer hands it to the caller.
BEZIER_PATH* CQZ_MivoPathList::EndCurrentPath(END_PATH_FLAGS flags) {
    BEZIER_PATH* path = currentPath;
    if (path == nullptr) {
        return nullptr;
    }
    if ((flags & END_PATH_CLOSE) != 0) {
        path->Close();
    } else if ((flags & END_PATH_DETECT_CLOSED) != 0) {
        path->DetectClosed();
    } else if ((flags & END_PATH_DETACH) != 0) {
        currentPath = nullptr;
        return path;
    }
    AddPath(path);
    NotifyOwner();
    currentPath = nullptr;
    return path;
}

BEZIER_PATH* CQZ_MivoPathList::MoveTo(double x, double y, END_PATH_FLAGS flags) {
    EndCurrentPath(flags);
    currentPath = new BEZIER_PATH;
    currentPath->MoveTo(x, y);
    return currentPath;
}

BEZIER_PATH* CQZ_MivoPathList::BeginPathWithNode(PATH_NODE* node, END_PATH_FLAGS flags) {
    EndCurrentPath(flags);
    currentPath = new BEZIER_PATH;
    currentPath->StartWithNode(node);
    return currentPath;
}

void CQZ_MivoPathList::LineTo(double x, double y) {
    // Without a current path the point only starts one; the next call draws the first segment.
    if (currentPath == nullptr) {
        currentPath = new BEZIER_PATH;
        currentPath->MoveTo(x, y);
    } else if (!currentPath->nodes.empty()) {
        currentPath->LineTo(x, y);
    }
}

void CQZ_MivoPathList::AddNode(PATH_NODE* node) {
    if (currentPath != nullptr && !currentPath->nodes.empty()) {
        currentPath->LineToNode(node);
        return;
    }
    EndCurrentPath(END_PATH_DETECT_CLOSED);
    currentPath = new BEZIER_PATH;
    currentPath->StartWithNode(node);
}

void CQZ_MivoPathList::QuadTo(double qx, double qy, double x, double y) {
    if (currentPath == nullptr) {
        return;
    }
    // Raises the quadratic to a cubic. On one axis, start 0, control 3 and end 9 give c1 = 2 and
    // c2 = 2 + 3 = 5. A path without nodes counts as starting at (0, 0).
    double px = 0.0, py = 0.0;
    if (const PATH_NODE* last = currentPath->LastNode()) {
        px = last->x;
        py = last->y;
    }
    const double c1x = px + kTwoThirds * (qx - px);
    const double c1y = py + kTwoThirds * (qy - py);
    const double c2x = c1x + kOneThird * (x - px);
    const double c2y = c1y + kOneThird * (y - py);
    currentPath->CurveTo(c1x, c1y, c2x, c2y, x, y);
}

BEZIER_PATH* CQZ_MivoPathList::StartShape() {
    EndCurrentPath(END_PATH_DETECT_CLOSED);
    currentPath = new BEZIER_PATH;
    return currentPath;
}

void CQZ_MivoPathList::StoreShape(BEZIER_PATH* shape) {
    shape->Close();
    AddPath(shape);
    NotifyOwner();
    // Left set, it would make the next EndCurrentPath add the same shape again.
    currentPath = nullptr;
}

void CQZ_MivoPathList::AddRectangle(const BOX_2D& r) {
    BEZIER_PATH* path = StartShape();
    path->MoveTo(r.x0, r.y0);
    path->LineTo(r.x1, r.y0);
    path->LineTo(r.x1, r.y1);
    // The fourth side is left to the Close in StoreShape.
    path->LineTo(r.x0, r.y1);
    StoreShape(path);
}

void CQZ_MivoPathList::AddRoundedRectangle(const BOX_2D& r, double radius) {
    BEZIER_PATH* path = StartShape();
    // Each radius is capped by its own half side: radius 15 in a 100 by 20 box gives rx 15 and ry
    // 10, so the corners turn elliptical.
    const double ry = std::min(radius, (r.y1 - r.y0) / 2.0);
    const double rx = std::min(radius, (r.x1 - r.x0) / 2.0);
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    path->MoveTo(r.x0, r.y0 + ry);
    path->CurveTo(r.x0, r.y0 + ry - ky, r.x0 + rx - kx, r.y0, r.x0 + rx, r.y0);
    path->LineTo(r.x1 - rx, r.y0);
    path->CurveTo(r.x1 - rx + kx, r.y0, r.x1, r.y0 + ry - ky, r.x1, r.y0 + ry);
    path->LineTo(r.x1, r.y1 - ry);
    path->CurveTo(r.x1, r.y1 - ry + ky, r.x1 - rx + kx, r.y1, r.x1 - rx, r.y1);
    path->LineTo(r.x0 + rx, r.y1);
    path->CurveTo(r.x0 + rx - kx, r.y1, r.x0, r.y1 - ry + ky, r.x0, r.y1 - ry);
    StoreShape(path);
}

BEZIER_PATH* CQZ_MivoPathList::AddCircle(const BOX_2D& rectangle) {
    BEZIER_PATH* path = StartShape();
    path->AddCircle(rectangle);
    StoreShape(path);
    return path;
}

void CQZ_MivoPathList::AddEllipse(const BOX_2D& r) {
    BEZIER_PATH* path = StartShape();
    const double rx = (r.x1 - r.x0) / 2.0;
    const double ry = (r.y1 - r.y0) / 2.0;
    const double cx = r.x0 + rx;
    const double cy = r.y0 + ry;
    const double kx = rx * kKappa;
    const double ky = ry * kKappa;
    path->MoveTo(r.x0, cy);
    path->CurveTo(r.x0, cy - ky, cx - kx, r.y0, cx, r.y0);
    path->CurveTo(cx + kx, r.y0, r.x1, cy - ky, r.x1, cy);
    path->CurveTo(r.x1, cy + ky, cx + kx, r.y1, cx, r.y1);
    path->CurveTo(cx - kx, r.y1, r.x0, cy + ky, r.x0, cy);
    StoreShape(path);
}
