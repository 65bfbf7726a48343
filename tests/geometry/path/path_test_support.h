/*
 * Builds line paths from point lists and reduces points and nodes to plain values, so that a test
 * can compare a whole outline at once. The readers change nothing and keep the order of their
 * input.
 */
#pragma once
// Builders of small paths for the path tests.

#include <memory>
#include <utility>
#include <vector>

#include "geometry/path/bezier_path.h"

using PathPtr = std::unique_ptr<BEZIER_PATH>;

// A path of straight lines through the points (MoveTo, then LineTo).
inline PathPtr PolylinePath(const std::vector<std::pair<double, double>>& points) {
    PathPtr path = std::make_unique<BEZIER_PATH>();
    // An empty list gives a path without nodes. The path is never closed here, so a caller who
    // wants a ring repeats the first point or calls Close.
    for (size_t i = 0; i < points.size(); ++i) {
        if (i == 0) {
            path->MoveTo(points[i].first, points[i].second);
        } else {
            path->LineTo(points[i].first, points[i].second);
        }
    }
    return path;
}

inline std::vector<std::pair<double, double>> CurrentPoints(const std::vector<POINT_2D>& points) {
    std::vector<std::pair<double, double>> out;
    for (const POINT_2D& p : points) {
        out.emplace_back(p.x, p.y);
    }
    return out;
}

// Reads the shown pair, not storedX and storedY, so after ApplyMatrix it gives the transformed
// positions.
inline std::vector<std::pair<double, double>> CurrentPoints(const std::vector<PATH_NODE*>& nodes) {
    std::vector<std::pair<double, double>> out;
    for (const PATH_NODE* n : nodes) {
        out.emplace_back(n->x, n->y);
    }
    return out;
}

inline std::vector<int> Kinds(const BEZIER_PATH& path) {
    std::vector<int> out;
    for (const PATH_NODE* n : path.nodes) {
        out.push_back(n->kind);
    }
    return out;
}

// The array and the prev/next links describe the same order.
inline bool ChainIsConsistent(const BEZIER_PATH& path) {
    const auto& nodes = path.nodes;
    // The first node must have no Prev and the last no Next; an empty path passes.
    for (size_t i = 0; i < nodes.size(); ++i) {
        if (nodes[i]->Prev() != (i > 0 ? nodes[i - 1] : nullptr)) return false;
        if (nodes[i]->Next() != (i + 1 < nodes.size() ? nodes[i + 1] : nullptr)) return false;
    }
    return true;
}
