/*
 * Turns a BEZIER_PATH into three outputs: a cairo stroke, a list of drawable path commands and a
 * stream of cutter commands. The first two start at the first anchor and let a shared segment walk
 * report each piece as a line or a cubic. The cutter output copies positions and handle flags into
 * per-thread arrays, maps the points to device space in one call, then walks indices instead of
 * nodes, once per cutting pass. The commands' Draw methods paint one piece each, with squares at
 * its end points.
 */
#include <cairo.h>

#include <vector>

#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/cut_output.h"
#include "geometry/path/path_commands.h"
#include "geometry/path/segment_walk.h"
#include "ui/draw/draw_surface.h"

namespace {

// The offset is taken off before the cast, which cuts toward zero: p.x of 20.5 with offset 6 gives
// 14.
void FillEndSquare(cairo_t* cr, const POINT_2D& p, int side, int offset) {
    cairo_rectangle(cr, static_cast<int>(p.x - offset), static_cast<int>(p.y - offset), side, side);
}

// A larger scale gives smaller squares: scale 2 makes side 5 and offset 3. The rectangles gather
// in the context's current path and one fill paints them, so that path should hold nothing else;
// the line and cubic callers stroke first, which clears it.
void DrawEndSquares(DRAW_SURFACE* surface, std::initializer_list<POINT_2D> points) {
    cairo_t* cr = surface->context;
    const int side = static_cast<int>(10.0 / surface->scale);
    const int offset = static_cast<int>(6.0 / surface->scale);
    for (const POINT_2D& p : points) {
        FillEndSquare(cr, p, side, offset);
    }
    cairo_fill(cr);
}

}  // namespace

void BEZIER_PATH::StrokeToCairo(DRAW_SURFACE* surface) const {
    const size_t first = FirstAnchorIndex(nodes);
    // An index at or past the end means there is no anchor, so an empty path leaves here before
    // nodes[first] is read.
    if (surface == nullptr || surface->context == nullptr || first >= nodes.size()) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_move_to(cr, nodes[first]->x, nodes[first]->y);
    // Cairo's current point serves as the start of each piece, so only handles and end are passed
    // and the pieces must arrive in order.
    WalkSegmentsFrom(nodes, first, [cr](const PATH_SEGMENT& s) {
        if (s.cubic) {
            cairo_curve_to(cr, s.handle1->x, s.handle1->y, s.handle2->x, s.handle2->y, s.end->x,
                           s.end->y);
        } else {
            cairo_line_to(cr, s.end->x, s.end->y);
        }
        return true;
    });
    // Uses whatever line width and source the caller has set, and clears cairo's path for the next
    // one.
    cairo_stroke(cr);
}

// Appends to out without clearing it. The commands are made with new and handed over as raw
// pointers, so deleting them falls to whoever holds the vector.
void BEZIER_PATH::ToPathCommands(std::vector<CQZ_MivoPathCommand*>& out) const {
    const size_t first = FirstAnchorIndex(nodes);
    if (first >= nodes.size()) {
        return;
    }
    out.push_back(new CQZ_MivoPathCommandMove(nodes[first]->Position()));
    WalkSegmentsFrom(nodes, first, [&out](const PATH_SEGMENT& s) {
        if (s.cubic) {
            // Each command carries its own start, because Draw strokes it without the one before.
            out.push_back(new CQZ_MivoPathCommandCubic(s.start->Position(), s.handle1->Position(),
                                                       s.handle2->Position(), s.end->Position()));
        } else {
            out.push_back(new CQZ_MivoPathCommandLine(s.start->Position(), s.end->Position()));
        }
        return true;
    });
}

void CQZ_MivoPathCommandMove::Draw(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    DrawEndSquares(surface, {point});
}

void CQZ_MivoPathCommandLine::Draw(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_move_to(cr, start.x, start.y);
    cairo_line_to(cr, end.x, end.y);
    cairo_stroke(cr);
    DrawEndSquares(surface, {start, end});
}

void CQZ_MivoPathCommandCubic::Draw(DRAW_SURFACE* surface) {
    if (surface == nullptr || surface->context == nullptr) {
        return;
    }
    cairo_t* cr = surface->context;
    cairo_move_to(cr, start.x, start.y);
    cairo_curve_to(cr, handle1.x, handle1.y, handle2.x, handle2.y, end.x, end.y);
    cairo_stroke(cr);
    DrawEndSquares(surface, {start, end});
}

namespace {

// A path's nodes in device coordinates, with which of them are handles, in
// one array per thread reused from path to path.
struct DEVICE_NODES {
    std::vector<POINT_2D> points;
    std::vector<unsigned char> handles;
};

// Reads every node once, in order, fetching nodes a few ahead: the nodes lie
// apart in memory and a large job is mostly waiting for them otherwise.
void MapToDevice(const std::vector<PATH_NODE*>& nodes, CQZ_MivoCutterMapping* cutter,
                 DEVICE_NODES& mapped) {
    constexpr std::size_t kAhead = 8;
    const std::size_t count = nodes.size();
    mapped.points.resize(count);
    mapped.handles.resize(count);
    for (std::size_t i = 0; i < count; ++i) {
        // With 10 nodes only i = 0 and i = 1 fetch ahead, for nodes 8 and 9; the test keeps the
        // index inside the vector.
        if (i + kAhead < count) __builtin_prefetch(nodes[i + kAhead]);
        const PATH_NODE* node = nodes[i];
        mapped.points[i] = node->Position();
        mapped.handles[i] = node->IsControl() ? 1 : 0;
    }
    // Converts in place: from here on the points are device coordinates.
    cutter->ToOrientedDevicePoints(mapped.points.data(), count);
}

}  // namespace

// Returns false only for a missing cutter or builder; an empty path is logged and counts as sent.
bool BEZIER_PATH::SendToDevice(CQZ_MivoCutterMapping* cutter,
                               CQZ_MivoCutCommandSink* builder) const {
    if (cutter == nullptr || builder == nullptr) {
        return false;
    }
    const int count = static_cast<int>(nodes.size());
    if (CQZ_LogFile* log = builder->GetLog()) {
        log->Printf("PathUSBCommands: %d", count);
    }
    if (count == 0) {
        return true;
    }
    // The references below point into this shared array, so nothing called during the passes may
    // send another path on the same thread.
    thread_local DEVICE_NODES mapped;
    MapToDevice(nodes, cutter, mapped);
    const std::vector<POINT_2D>& points = mapped.points;
    const std::vector<unsigned char>& handles = mapped.handles;
    const std::size_t size = nodes.size();
    const bool hole = role == PATH_ROLE_HOLE;
    const bool pierced = pierce != 0;
    // Blackout and pierce stay open across all passes. A return added before they are ended would
    // leave the builder in that mode.
    if (hole) {
        builder->BeginBlackout();
    }
    if (pierced) {
        builder->BeginPierce();
    }
    const int passes = builder->GetCutPassCount();
    builder->SetPassCount(passes);
    int segments = 0;
    for (int pass = 0; pass < passes; ++pass) {
        bool markPending = true;
        const POINT_2D first = points[0];
        // An open path moves to its start on every pass, a closed one only on the first, as later
        // passes go on from where the last one ended: 3 passes make 3 moves or 1.
        if (closed == 0 || pass == 0) {
            builder->MoveTo(first.x, first.y);
            if (pierced) {
                builder->LineTo(first.x, first.y, first.x, first.y);
                if (markPending && builder->MarkPassStart(pass)) {
                    markPending = false;
                }
            }
        }
        POINT_2D previous = first;
        WalkSegmentIndices(
            size, 0, [&handles](std::size_t i) { return handles[i] != 0; },
            [&](bool cubic, std::size_t i) {
                ++segments;
                POINT_2D end;
                if (cubic) {
                    // For nodes A, H, H, B, C a cubic at 0 reads points 1, 2 and 3, and a line at
                    // 3 reads point 4.
                    const POINT_2D& h1 = points[i + 1];
                    const POINT_2D& h2 = points[i + 2];
                    end = points[i + 3];
                    builder->CurveTo(previous.x, previous.y, h1.x, h1.y, h2.x, h2.y, end.x, end.y);
                } else {
                    end = points[i + 1];
                    if (pierced) {
                        // A pierced line becomes a move and a zero-length line at its end, with
                        // nothing drawn on the way.
                        builder->MoveTo(end.x, end.y);
                        builder->LineTo(end.x, end.y, end.x, end.y);
                    } else {
                        builder->LineTo(previous.x, previous.y, end.x, end.y);
                    }
                }
                previous = end;
                // Tried after each segment until the builder accepts the mark, then left alone for
                // the rest of the pass.
                if (markPending && builder->MarkPassStart(pass + 1)) {
                    markPending = false;
                }
                return true;
            });
        // The count runs over all passes and only tells whether there is anything to end; a single
        // node makes no segment. Open paths end once per pass, closed ones once after the last.
        if (closed == 0 && segments > 0) {
            builder->EndCutPath(false);
        }
    }
    if (closed != 0 && segments > 0) {
        builder->EndCutPath(true);
    }
    if (hole) {
        builder->EndBlackout();
    }
    if (pierced) {
        builder->EndPierce();
    }
    return true;
}
