#pragma once
// A recording owner of path lists and list helpers for the path tests.

#include <utility>
#include <vector>

#include "geometry/path/path_list.h"

// Records the notifications a path list sends to its object.
struct RecordingOwner : CQZ_MivoPathListOwner {
    int updateBounds = 0;
    int groupLayouts = 0;
    int fillType = 1;
    CQZ_Color stroke{0.2, 0.4, 0.6, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};

    void UpdateBounds() override { ++updateBounds; }
    void UpdateGroupPathLayout() override { ++groupLayouts; }
    int GetStrokeColor(CQZ_Color& color) override {
        color = stroke;
        return 0;
    }
    int GetFillType(int& type) override {
        type = fillType;
        return 0;
    }
};

// A new path through the points, closed when asked (the last point repeated
// on the first).
inline BEZIER_PATH* NewPolyline(const std::vector<std::pair<double, double>>& points, bool close) {
    auto* path = new BEZIER_PATH;
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path->MoveTo(points[i].first, points[i].second);
        } else {
            path->LineTo(points[i].first, points[i].second);
        }
    }
    if (close) {
        path->Close();
    }
    return path;
}

inline BEZIER_PATH* NewSquare(double x0, double y0, double side) {
    return NewPolyline({{x0, y0}, {x0 + side, y0}, {x0 + side, y0 + side}, {x0, y0 + side}}, true);
}

inline BEZIER_PATH* NewCircle(double cx, double cy, double r) {
    auto* path = new BEZIER_PATH;
    path->AddCircle(BOX_2D{cx - r, cy - r, cx + r, cy + r});
    path->Close();
    return path;
}
