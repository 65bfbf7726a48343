// The selection box of a legacy object: its frame path and its handles.
#include "projectfile/v1/legacy/cricut_selection_box.h"

#include <algorithm>
#include <cmath>

namespace {

// Builds a rectangular frame with handle points around a legacy object and moves both with it.
// Build lays them out in outline units; UpdateGeometry then maps the frame and, with a margin
// added, the handles, so Build must come first for there to be anything to map. HitTest works on
// the mapped frame, GetOutlineBounds on the mapped handles.
constexpr double kBoxScale = 56.0 / 1024.0;
constexpr double kHandleMargin = 0.2;  // inch, on every side

}  // namespace

CQZ_CricutObjectSelectionBox::CQZ_CricutObjectSelectionBox() {
    kind = CRICUT_KIND_SELECTION_BOX;
    scale = kBoxScale;
}

CQZ_CricutObjectSelectionBox::~CQZ_CricutObjectSelectionBox() = default;

void CQZ_CricutObjectSelectionBox::ResetScale() {
    scale = kBoxScale;
}

void CQZ_CricutObjectSelectionBox::Build(double w, double h) {
    ClearOutlines();
    const double fullW = w * 1024.0;
    const double fullH = h * 1024.0;
    // A width of 1 gives corners at 0 and 1024 and edge middles at 512. The ninth entry repeats
    // the first to close the frame; it becomes a handle too, but handlePoints covers just the
    // first eight.
    const double corners[9][2] = {{0.0, 0.0},           {fullW / 2.0, 0.0}, {fullW, 0.0},
                                  {fullW, fullH / 2.0}, {fullW, fullH},     {fullW / 2.0, fullH},
                                  {0.0, fullH},         {0.0, fullH / 2.0}, {0.0, 0.0}};
    paths.push_back(std::make_unique<CRICUT_PATH>());
    currentPath = paths.back().get();
    handles.clear();
    for (const auto& corner : corners) {
        AddPoint(corner[0], corner[1], CRICUT_LINE_POINT);
        CRICUT_POINT handle;
        handle.x = handle.outlineX = CricutFloat(corner[0]);
        handle.y = handle.outlineY = CricutFloat(corner[1]);
        handles.push_back(handle);
    }
    currentPath = nullptr;
    currentPoint = nullptr;
    // The addresses are taken after the last push_back, because a growing vector moves its
    // elements. Code that later adds or removes handles must refill this array.
    for (std::size_t i = 0; i < handlePoints.size(); ++i) handlePoints[i] = &handles[i];
    aspectWidth = width;
    aspectHeight = height;
}

void CQZ_CricutObjectSelectionBox::UpdateGeometry() {
    const double pivotX = naturalWidth * 512.0;
    const double pivotY = naturalHeight * 512.0;
    ApplyTransform(pivotX, pivotY);
    PlaceHandles(pivotX, pivotY);
}

void CQZ_CricutObjectSelectionBox::PlaceHandles(double pivotX, double pivotY) {
    boundsXMax = 0.0f;
    boundsXMin = 9999.0f;
    boundsYMax = 0.0f;
    boundsYMin = 9999.0f;
    // The margin counts twice in the size and once in the position: without angle or skew, a box 2
    // inches wide at x 1 has handles from 0.8 to 3.2.
    const CRICUT_MAPPING mapping((width + 2.0 * kHandleMargin) / naturalWidth * scale,
                                 (height + 2.0 * kHandleMargin) / naturalHeight * scale, angle,
                                 skew, pivotX, pivotY, kCricutUnitsPerInch * (x - kHandleMargin),
                                 kCricutUnitsPerInch * (y - kHandleMargin));
    MapPoints(handles, mapping);
    TurnAboutParent(handles);
}

CQZ_CricutObject* CQZ_CricutObjectSelectionBox::HitTest(std::int32_t px, std::int32_t py) {
    if (paths.empty()) return nullptr;
    double offsetX = 0.0;
    double offsetY = 0.0;
    AncestorOffset(offsetX, offsetY);
    const std::vector<CRICUT_POINT>& polygon = paths.front()->points;
    bool inside = false;
    // With no points, j starts at a wrapped-around value, but the loop body does not run and the
    // result is null.
    const std::size_t n = polygon.size();
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const double xi = polygon[i].x + offsetX, yi = polygon[i].y + offsetY;
        const double xj = polygon[j].x + offsetX, yj = polygon[j].y + offsetY;
        // The first test holds only when the edge's ends lie on different sides of py, so the
        // division cannot be by zero. Level edges and the zero-length one at the repeated corner
        // are skipped.
        if ((yi > py) != (yj > py) && px < (xj - xi) * (py - yi) / (yj - yi) + xi) {
            inside = !inside;
        }
    }
    return inside ? this : nullptr;
}

void CQZ_CricutObjectSelectionBox::GetOutlineBounds(float& outXMin, float& outYMin, float& outXMax,
                                                    float& outYMax) {
    double offsetX = 0.0;
    double offsetY = 0.0;
    AncestorOffset(offsetX, offsetY);
    // The box starts inverted and grows with each handle; without handles it comes back inverted,
    // minimum 99999 and maximum 0.
    outXMin = 99999.0f;
    outYMin = 99999.0f;
    outXMax = 0.0f;
    outYMax = 0.0f;
    for (const CRICUT_POINT& handle : handles) {
        GrowCricutBox(outXMin, outYMin, outXMax, outYMax, CricutFloat(handle.x + offsetX),
                      CricutFloat(handle.y + offsetY));
    }
}
