// The crop of one object to a rectangle, by area or by lines.
#include "shapeops/object_crop.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/math/cubic_segment.h"
#include "geometry/math/polynomial_roots.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/outline_flags.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"
#include "shapeops/object_bool_op.h"

namespace {

bool IsVerticalEdge(int side) {
    return side == CROP_KEEP_RIGHT_OF || side == CROP_KEEP_LEFT_OF;
}

double Coordinate(const POINT_2D& p, int side) {
    return IsVerticalEdge(side) ? p.x : p.y;
}

// On the edge counts as inside.
bool Inside(const POINT_2D& p, double edge, int side) {
    switch (side) {
    case CROP_KEEP_RIGHT_OF: return p.x >= edge;
    case CROP_KEEP_BELOW: return p.y >= edge;
    case CROP_KEEP_LEFT_OF: return p.x <= edge;
    default: return p.y <= edge;
    }
}

// The runs of one path on the kept side, appended to the shape.
class EDGE_CLIPPER {
public:
    // The clipper keeps a reference to the shape, which must therefore outlive it. It serves one
    // path at a time: pieces are fed in drawing order, and Finish ends the last run.
    EDGE_CLIPPER(CQZ_MivoObjectShape& out, double edge, int side)
        : out_(out), edge_(edge), side_(side) {}
    ~EDGE_CLIPPER() { delete run_; }

    // A line has at most one crossing, so the two end points decide everything: keep it whole,
    // drop it, or cut it once.
    void Line(const POINT_2D& p, const POINT_2D& q) {
        const bool pInside = Inside(p, edge_, side_);
        const bool qInside = Inside(q, edge_, side_);
        if (pInside && qInside) {
            // StartAt does nothing while a run is open, so consecutive kept lines grow the same
            // run, and p is used only when a new one begins.
            StartAt(p);
            run_->LineTo(q.x, q.y);
            return;
        }
        if (!pInside && !qInside) {
            Finish();
            return;
        }
        // One end on each side: the crossing lies strictly between them.
        const double a = Coordinate(p, side_), b = Coordinate(q, side_);
        // The ends lie on different sides, so a and b differ and the division is defined. For edge
        // 10 keeping the right, p (4, 0) and q (16, 6) give t = 6 / 12 = 0.5 and c = (10, 3); p is
        // outside, so a new run goes from c to q.
        const double t = (edge_ - a) / (b - a);
        const POINT_2D c{p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t};
        if (pInside) {
            StartAt(p);
            run_->LineTo(c.x, c.y);
            Finish();
        } else {
            // Any open run must be ended first, because StartAt would otherwise ignore c and the
            // line would be joined to the old run.
            Finish();
            StartAt(c);
            run_->LineTo(q.x, q.y);
        }
    }

    // The curve is split at each crossing of the edge, and every part then lies on one side, so
    // testing one point of it is enough to keep or drop it.
    void Cubic(const POINT_2D piece[4]) {
        std::vector<double> cuts = Crossings(piece);
        if (cuts.empty()) {
            // The edge is passed as both x and y because IsPieceOutside reads just the one that
            // fits the side.
            if (IsPieceOutside(piece, edge_, edge_, side_)) {
                Finish();
                return;
            }
            AppendCurve(piece);
            return;
        }
        CUBIC_SEGMENT rest{piece[0], piece[1], piece[2], piece[3], 0};
        double done = 0;
        // The end of the curve is added as a last cut, so the loop also handles the part after the
        // final crossing.
        cuts.push_back(1.0);
        for (double cut : cuts) {
            CUBIC_SEGMENT first{}, second{};
            // `cut` refers to the whole curve, but `rest` is only its remainder from `done` on, so
            // the parameter is rescaled. With cuts at 0.25 and 0.5, the second split is at (0.5 -
            // 0.25) / 0.75 = 1/3 of the remainder.
            const double local = (cut - done) / (1.0 - done);
            if (cut < 1.0) {
                SplitCubicBezierAt(rest, first, second, local);
            } else {
                first = rest;
            }
            const POINT_2D part[4] = {first.P0, first.P1, first.P2, first.P3};
            if (IsPieceOutside(part, edge_, edge_, side_)) {
                Finish();
            } else {
                AppendCurve(part);
            }
            rest = second;
            done = cut;
        }
    }

    // The open run ends: closed when its ends meet.
    void Finish() {
        if (run_ == nullptr) return;
        BEZIER_PATH* run = run_;
        // The member is cleared before the run is dropped or handed to the outline, so the
        // destructor cannot delete it a second time.
        run_ = nullptr;
        // A run of a single node draws nothing and is dropped.
        if (run->nodes.size() < 2) {
            delete run;
            return;
        }
        // This is how a closed path kept whole becomes closed again: its run ends where it began.
        run->DetectClosed();
        out_.outline.AddPath(run);
    }

private:
    void StartAt(const POINT_2D& p) {
        if (run_ != nullptr) return;
        run_ = new BEZIER_PATH;
        run_->MoveTo(p.x, p.y);
    }

    // A piece continues the open run that ends where it starts; otherwise a
    // new run starts at its first point.
    void AppendCurve(const POINT_2D piece[4]) {
        if (run_ != nullptr) {
            const PATH_NODE* last = run_->LastNode();
            // The small tolerance absorbs rounding from splitting, so the parts of one curve stay
            // in one run. A larger gap ends the run instead of being bridged by a line that was
            // never in the outline.
            if (last == nullptr || std::hypot(last->x - piece[0].x, last->y - piece[0].y) > 1e-9) {
                Finish();
            }
        }
        StartAt(piece[0]);
        run_->CurveTo(piece[1].x, piece[1].y, piece[2].x, piece[2].y, piece[3].x, piece[3].y);
    }

    // The parameters in (0, 1) where the cubic meets the edge's line, sorted.
    std::vector<double> Crossings(const POINT_2D piece[4]) const {
        // Taking the distances from the edge turns the crossings into the zeros of a cubic, whose
        // coefficients are listed from the constant term up. Distances -3, -1, 1, 3 give -3, 6, 0,
        // 0, so -3 + 6t = 0 and the cut is at t = 0.5.
        const double p0 = Coordinate(piece[0], side_) - edge_;
        const double p1 = Coordinate(piece[1], side_) - edge_;
        const double p2 = Coordinate(piece[2], side_) - edge_;
        const double p3 = Coordinate(piece[3], side_) - edge_;
        const std::vector<double> coefficients = {p0, 3 * (p1 - p0), 3 * (p0 - 2 * p1 + p2),
                                                  -p0 + 3 * p1 - 3 * p2 + p3};
        std::vector<double> roots;
        SolveCubic(coefficients, roots);
        std::vector<double> cuts;
        for (double t : roots) {
            // Roots at the very ends are left out: a curve that merely starts or ends on the edge
            // needs no cut, and Cubic can divide by 1 - done without reaching zero.
            if (t > 1e-9 && t < 1 - 1e-9) cuts.push_back(t);
        }
        std::sort(cuts.begin(), cuts.end());
        // Nearly equal roots, as where the curve only touches the edge, count once; a second cut
        // there would give a part of almost no length.
        cuts.erase(std::unique(cuts.begin(), cuts.end(),
                               [](double a, double b) { return std::fabs(a - b) < 1e-9; }),
                   cuts.end());
        return cuts;
    }

    CQZ_MivoObjectShape& out_;
    double edge_;
    int side_;
    // Null between runs. While set, the run belongs to the clipper; Finish passes it on or deletes
    // it.
    BEZIER_PATH* run_ = nullptr;
};

void ClipPathAtEdge(const BEZIER_PATH& path, EDGE_CLIPPER& clipper) {
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    // Handles before the first real node have no starting point to belong to, so they are skipped.
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    if (i >= nodes.size()) return;
    const POINT_2D start{nodes[i]->x, nodes[i]->y};
    POINT_2D at = start;
    ++i;
    while (i < nodes.size()) {
        // A curve takes three nodes, two handles and its end point, so all three must exist before
        // they are read.
        if (nodes[i]->IsControl() && i + 2 < nodes.size()) {
            const POINT_2D piece[4] = {at,
                                       {nodes[i]->x, nodes[i]->y},
                                       {nodes[i + 1]->x, nodes[i + 1]->y},
                                       {nodes[i + 2]->x, nodes[i + 2]->y}};
            clipper.Cubic(piece);
            at = piece[3];
            i += 3;
        } else if (nodes[i]->IsControl()) {
            break;  // a dangling handle ends the path
        } else {
            const POINT_2D to{nodes[i]->x, nodes[i]->y};
            clipper.Line(at, to);
            at = to;
            ++i;
        }
    }
    // A closed path whose last node does not repeat the first closes with a line.
    if (path.closed && (at.x != start.x || at.y != start.y)) clipper.Line(at, start);
    // The last run ends with the path and is not joined to the first. A closed path that starts on
    // the kept side and leaves it therefore gives two open runs meeting at its start node.
    clipper.Finish();
}

void GiveSettings(CQZ_MivoObject* from, CQZ_MivoObject* to) {
    from->CopyAppearanceTo(to);
    from->CopyToolAndPresetTo(to);
    from->CopyRhinestoneAndLatticeTo(to);
    // The value every property copy carries.
    if (to->Rare().tag != from->Rare().tag) to->EditRare().tag = from->Rare().tag;
}

}  // namespace

// The answer holds for the whole piece only if the piece does not cross the edge, which Cubic
// ensures by cutting first. A midpoint exactly on the edge is not outside, in line with Inside, so
// a curve running along the edge is kept.
bool IsPieceOutside(const POINT_2D piece[4], double x, double y, int side) {
    CUBIC_SEGMENT segment{piece[0], piece[1], piece[2], piece[3], 0};
    POINT_2D middle{};
    EvaluateCubicAt(segment, 0.5F, middle);
    switch (side) {
    case CROP_KEEP_RIGHT_OF: return middle.x < x;
    case CROP_KEEP_BELOW: return middle.y < y;
    case CROP_KEEP_LEFT_OF: return middle.x > x;
    default: return middle.y > y;
    }
}

CQZ_MivoObjectShape* ClipObjectAtEdge(CQZ_MivoObject* object, double edge, int side) {
    auto* shape = new CQZ_MivoObjectShape;
    CQZ_MivoPathList* list = object != nullptr ? object->GetPathList(PATH_LIST_ALL) : nullptr;
    // A null object or one without a path list gives an empty shape, never null, so the passes in
    // CropToRect can be chained without checks.
    if (list == nullptr) return shape;
    for (const BEZIER_PATH* path : list->paths) {
        EDGE_CLIPPER clipper(*shape, edge, side);
        ClipPathAtEdge(*path, clipper);
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

CQZ_MivoObject* CQZ_MivoObjectUtilsCrop::CropToRect(CQZ_MivoObject* object, double x0, double y0,
                                                    double x1, double y1, std::uint32_t flags) {
    if (object == nullptr) return nullptr;
    rectX0 = std::min(x0, x1);
    rectX1 = std::max(x0, x1);
    rectY0 = std::min(y0, y1);
    rectY1 = std::max(y0, y1);
    areaMode = (flags & CROP_AREA) != 0;
    CQZ_MivoObject* result = nullptr;
    if (areaMode) {
        const BOX_2D& bounds = object->GetBounds();
        // An object entirely within the rectangle, touching its sides included, loses nothing, so
        // the boolean operation is skipped.
        if (rectX0 <= bounds.x0 && bounds.x1 <= rectX1 && rectY0 <= bounds.y0 &&
            bounds.y1 <= rectY1) {
            // A plain copy of the outline; the object's settings follow below.
            result = object->CreateOutlineObject(OUTLINE_OBJECT_NONE);
            if (result != nullptr && result->CountPaths(true) == 0) {
                delete result;
                result = nullptr;
            }
        } else {
            CQZ_MivoObjectShape rectangle;
            rectangle.outline.AddRectangle(BOX_2D{rectX0, rectY0, rectX1, rectY1});
            rectangle.ApplyIdentityPathTransform(TRANSFORM_NONE);
            // The object is the front operand: the piece takes its look.
            rectangle.paintOrder = std::numeric_limits<std::int32_t>::min();
            CQZ_MivoObjectUtilsBoolOp intersection;
            intersection.CollectLeaves(object, LEAVES_ALL);
            intersection.CollectLeaves(&rectangle, LEAVES_ALL);
            // BOOL_OP_REPLACE_SOURCES is left out on purpose of safety for the operands: the
            // object belongs to the caller and the rectangle is a local variable, so neither may
            // be deleted.
            result = intersection.Intersection(BOOL_OP_SIMPLIFY | BOOL_OP_FRONT_STYLE);
            // A folder without pieces means that nothing lies inside, which the caller is told by
            // null.
            if (result != nullptr && result->children.empty()) {
                delete result;
                result = nullptr;
            }
        }
    } else {
        const struct {
            double edge;
            int side;
        } passes[] = {{rectX0, CROP_KEEP_RIGHT_OF},
                      {rectX1, CROP_KEEP_LEFT_OF},
                      {rectY0, CROP_KEEP_BELOW},
                      {rectY1, CROP_KEEP_ABOVE}};
        CQZ_MivoObject* current = object;
        for (const auto& pass : passes) {
            // Each pass clips the result of the one before, so four half-planes add up to the
            // rectangle. For x from 20 to 60, the first pass drops what is left of 20 and the
            // second drops from that what is right of 60.
            CQZ_MivoObjectShape* next = ClipObjectAtEdge(current, pass.edge, pass.side);
            // Intermediate shapes are freed as soon as the next one exists, but the first input is
            // the caller's object and must survive.
            if (current != object) delete current;
            current = next;
        }
        result = current;
    }
    if (result == nullptr) return nullptr;
    GiveSettings(object, result);
    // The intersection returns a folder, so the pieces in it need the settings too. This reaches
    // direct children only.
    for (CQZ_MivoObject* piece : result->children) GiveSettings(object, piece);
    return result;
}
