/*
 * Builds a path's owned list of commands and its polyline. The SUBPATH_OPEN bit ties the Add
 * methods together: a move sets it, a close clears it, and while it is clear a line or cubic is
 * stored as a move to its end point.
 */
#include "geometry/livarot/path.h"

namespace livarot {

Path::~Path() {
    for (PathDescr* d : descriptions) {
        delete d;
    }
}

void Path::ClearDescriptions() {
    for (PathDescr* d : descriptions) {
        delete d;
    }
    // The pointers are dangling after the loop; emptying the list keeps the destructor from
    // deleting them again.
    descriptions.clear();
    stateFlags = 0;
}

int Path::append(PathDescr* d) {
    descriptions.push_back(d);
    return static_cast<int>(descriptions.size()) - 1;
}

int Path::AddMoveTo(double x, double y) {
    // A subpath still open simply ends here, without a Close.
    stateFlags |= SUBPATH_OPEN;
    return append(new PathDescrMoveTo(x, y));
}

int Path::AddLineTo(double x, double y) {
    if (!subpathOpen()) {
        return AddMoveTo(x, y);
    }
    return append(new PathDescrLineTo(x, y));
}

int Path::AddCubicTo(double x, double y, double stx, double sty, double etx, double ety) {
    if (!subpathOpen()) {
        return AddMoveTo(x, y);
    }
    return append(new PathDescrCubicTo(x, y, stx, sty, etx, ety));
}

int Path::AddClose() {
    if (!subpathOpen()) {
        return -1;
    }
    stateFlags &= ~SUBPATH_OPEN;
    return append(new PathDescrClose());
}

int Path::AppendVertex(double x, double y, bool isSubpathStart) {
    return AppendVertexWithOrigin(x, y, -1, 0.0, isSubpathStart);
}

int Path::AppendVertexWithOrigin(double x, double y, int descr, double t, bool isSubpathStart) {
    // Only an exact repeat of the last vertex is dropped, and the caller then gets -1 instead of
    // an index. A subpath start is kept even where it coincides.
    if (!isSubpathStart && !polyline.empty() && polyline.back().x == x && polyline.back().y == y) {
        return -1;
    }
    PolylineVertex v;
    v.kind = isSubpathStart ? POLYLINE_SUBPATH_START : POLYLINE_PLAIN;
    v.x = x;
    v.y = y;
    if (hasOrigins) {
        v.originDescr = descr;
        v.originT = t;
    }
    polyline.push_back(v);
    return static_cast<int>(polyline.size()) - 1;
}

}  // namespace livarot
