// The puzzle generator: wavy cut lines with a knob in every piece edge.
#include "shapeops/puzzle.h"

#include <cmath>
#include <ctime>

#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "model/kinds/shape.h"
#include "model/object/transform_flags.h"

namespace {

// A puzzle past this many internal units a side would not fit the integer
// line positions.
constexpr double kPuzzleLargestSide = 1.0e9;

// Edges are built in a frame of their own: `across` the line (x for the
// column lines) and `along` it. Horizontal edges swap the two.
POINT_2D PuzzleFromFrame(double across, double along, bool vertical) {
    return vertical ? POINT_2D{across, along} : POINT_2D{along, across};
}
// Together with PuzzleAlong this undoes PuzzleFromFrame for the same `vertical`.
double PuzzleAcross(const POINT_2D& p, bool vertical) {
    return vertical ? p.x : p.y;
}
double PuzzleAlong(const POINT_2D& p, bool vertical) {
    return vertical ? p.y : p.x;
}

// A draw in [-c, c].
int PuzzleDraw(ClassicRandom& random, int c) {
    // For c = 2 the remainder is 0 to 4 and the result -2 to 2. With c = 0 the result is 0, but a
    // number is still drawn, so the later draws do not shift.
    return -c + random.Next() % (2 * c + 1);
}

// The line positions 0, the interior lines displaced by the jitter, and the
// full length; whole internal units inside.
std::vector<double> PuzzleLinePositions(ClassicRandom& random, int count, double piece, double jitter,
                                  double length) {
    std::vector<double> positions{0.0};
    // The jitter counts in tenths of a piece: a jitter of 1 on a piece of 100 units gives c = 10,
    // so the first interior line falls between 90 and 110.
    const int c = static_cast<int>(jitter * 0.1 * piece);
    for (int i = 1; i < count; ++i) {
        // The limits checked in GeneratePuzzle keep the sum within about 2.0e9, which fits 32
        // bits.
        positions.push_back(static_cast<std::int32_t>(i * piece + PuzzleDraw(random, c)));
    }
    positions.push_back(static_cast<std::int32_t>(length));
    return positions;
}

// One interior line at `line` through every span of `spans`: two cubics a
// span, meeting at a middle point displaced across the line by up to k.
PUZZLE_EDGE PuzzleWavyEdge(ClassicRandom& random, double line, const std::vector<double>& spans,
                     int k, bool vertical) {
    PUZZLE_EDGE edge;
    // Every span begins and ends exactly on `line`, so column and row lines cross at shared grid
    // points whatever the middles do.
    for (size_t j = 0; j + 1 < spans.size(); ++j) {
        const double a = spans[j], b = spans[j + 1];
        const double middleAcross = line + PuzzleDraw(random, k);
        const double middleAlong = (a + b) / 2;
        // The handles run parallel to the line, which makes halves and neighbouring spans join
        // without a corner. For a span from 0 to 100 the middle is at 50 and the handles at 20,
        // 30, 70 and 80.
        const double q = 0.2 * (b - a);
        edge.push_back({{PuzzleFromFrame(line, a, vertical), PuzzleFromFrame(line, a + q, vertical),
                         PuzzleFromFrame(middleAcross, middleAlong - q, vertical),
                         PuzzleFromFrame(middleAcross, middleAlong, vertical)}});
        edge.push_back({{PuzzleFromFrame(middleAcross, middleAlong, vertical),
                         PuzzleFromFrame(middleAcross, middleAlong + q, vertical),
                         PuzzleFromFrame(line, b - q, vertical), PuzzleFromFrame(line, b, vertical)}});
    }
    return edge;
}

POINT_2D PuzzleLerp(const POINT_2D& a, const POINT_2D& b, double t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

double PuzzleDistance(const POINT_2D& a, const POINT_2D& b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

// The two halves of a cubic at t = 0.5.
void PuzzleSplitHalf(const PUZZLE_CUBIC& c, PUZZLE_CUBIC& first, PUZZLE_CUBIC& second) {
    // De Casteljau's construction: three rounds of midpoints give the point on the curve and the
    // handles of both halves. The halves share `middle`, so no gap opens between them.
    const POINT_2D ab = PuzzleLerp(c.p[0], c.p[1], 0.5), bc = PuzzleLerp(c.p[1], c.p[2], 0.5),
                   cd = PuzzleLerp(c.p[2], c.p[3], 0.5);
    const POINT_2D abc = PuzzleLerp(ab, bc, 0.5), bcd = PuzzleLerp(bc, cd, 0.5);
    const POINT_2D middle = PuzzleLerp(abc, bcd, 0.5);
    first = {{c.p[0], ab, abc, middle}};
    second = {{middle, bcd, cd, c.p[3]}};
}

// `point` moved onto the ray from `from` through `pivot`, beyond the pivot,
// at its present distance from the pivot.
POINT_2D PuzzleOntoLine(const POINT_2D& from, const POINT_2D& pivot, const POINT_2D& point) {
    const double length = PuzzleDistance(from, pivot);
    // Without a distance there is no direction to follow and the division would fail, so the point
    // stays as it is. Otherwise, from 0,0 through 10,0, a point at 13,4 lies 5 from the pivot and
    // moves to 15,0.
    if (!(length > 0.0)) return point;
    const double keep = PuzzleDistance(pivot, point) / length;
    return {pivot.x + (pivot.x - from.x) * keep, pivot.y + (pivot.y - from.y) * keep};
}

// Turns each span, a pair of cubics, into four: the outer half of the first, two for the knob, the
// outer half of the second. The edge must be laid out as PuzzleWavyEdge makes it. Five numbers are
// drawn per span, and their order decides the puzzle a seed gives.
void AddPuzzleTabs(PUZZLE_GENERATOR& generator, const PUZZLE_EDGE& edge, bool vertical) {
    ClassicRandom& random = generator.random;
    // The piece size across the line, which sets how far the knob reaches.
    const double piece = vertical ? generator.pieceWidth : generator.pieceHeight;
    PUZZLE_EDGE tabbed;
    for (size_t s = 0; s + 1 < edge.size(); s += 2) {
        PUZZLE_CUBIC a, unused, b;
        // The inner halves are dropped. The gap they leave between n1 and n2 is the neck the knob
        // grows from.
        PuzzleSplitHalf(edge[s], a, unused);
        PuzzleSplitHalf(edge[s + 1], unused, b);
        const POINT_2D n1 = a.p[3], n2 = b.p[0];
        const POINT_2D& m = edge[s].p[3];
        // The knob points away from the side the middle was displaced to.
        const double start = PuzzleAcross(edge.front().p[0], vertical);
        const double middle = PuzzleAcross(m, vertical);
        // With the line at 200 and a piece of 100, a middle at 190 puts the tip at 220, and one at
        // 205 puts it at 175. The middle strays at most 0.15 of a piece, so the knob ends at least
        // that far beyond the line on the other side.
        const double tipAcross = middle < start ? middle + 0.3 * piece : middle - 0.3 * piece;
        const POINT_2D tip = PuzzleFromFrame(tipAcross, PuzzleAlong(m, vertical), vertical);
        const double neck = PuzzleDistance(n1, n2);

        PUZZLE_CUBIC c1, c2;
        c1.p[0] = n1;
        // The handle is measured from n2, the opposite side of the neck, so the curve leans inward
        // before it widens into the knob. The factor lies between 0.30 and 0.50.
        c1.p[1] = PuzzleLerp(n2, tip, 0.4 + (random.Next() % 21 - 10) / 100.0);
        // A tilt of -5 to 5 units, added to the handle before the tip and subtracted from the one
        // after it, so that the two point roughly opposite ways.
        const int d = random.Next() % 11 - 5;
        // Between 0.85 and 1.15 neck widths; each side of the knob has its own draw, so knobs are
        // slightly uneven.
        const double bulge1 = 1 + (random.Next() % 31 - 15) / 100.0;
        c1.p[2] = PuzzleFromFrame(tipAcross + d, PuzzleAlong(tip, vertical) - bulge1 * neck, vertical);
        c1.p[3] = tip;
        const double bulge2 = 1 + (random.Next() % 31 - 15) / 100.0;
        c2.p[0] = tip;
        c2.p[1] = PuzzleFromFrame(tipAcross - d, PuzzleAlong(tip, vertical) + bulge2 * neck, vertical);
        c2.p[2] = PuzzleLerp(n1, tip, 0.4 + (random.Next() % 21 - 10) / 100.0);
        c2.p[3] = n2;
        // Smooth joins at the neck.
        a.p[2] = PuzzleOntoLine(c1.p[1], n1, a.p[2]);
        // Needs the knob's handles, so it comes after c1 and c2 are complete. The neck points stay
        // where they are; only the outer handles turn.
        b.p[1] = PuzzleOntoLine(c2.p[2], n2, b.p[1]);
        // Each cubic starts where the one before it ends. AddPuzzleEdgePath relies on this order,
        // as it reads the start point of the first cubic alone.
        tabbed.insert(tabbed.end(), {a, c1, c2, b});
    }
    (vertical ? generator.tabbedVerticalEdges : generator.tabbedHorizontalEdges)
        .push_back(std::move(tabbed));
}

void AddPuzzleEdgePath(CQZ_MivoObjectShape& shape, const PUZZLE_EDGE& edge) {
    if (edge.empty()) return;
    auto* path = new BEZIER_PATH;
    path->MoveTo(edge.front().p[0].x, edge.front().p[0].y);
    for (const PUZZLE_CUBIC& c : edge) {
        path->CurveTo(c.p[1].x, c.p[1].y, c.p[2].x, c.p[2].y, c.p[3].x, c.p[3].y);
    }
    shape.outline.AddPath(path);
}

}  // namespace

CQZ_MivoObjectShape* GeneratePuzzle(PUZZLE_GENERATOR& generator, const PUZZLE_SETTINGS& settings) {
    // The time counts in seconds, so two calls within the same second with the same settings give
    // the same puzzle.
    return GeneratePuzzle(generator, settings, static_cast<std::uint32_t>(std::time(nullptr)));
}

CQZ_MivoObjectShape* GeneratePuzzle(PUZZLE_GENERATOR& generator, const PUZZLE_SETTINGS& settings,
                                    std::uint32_t seed) {
    // A generator can be used again: old edges are removed first, also when the settings are then
    // refused and null is returned.
    FreePuzzleGenerator(generator);
    const double u = INTERNAL_UNITS_PER_INCH;
    const double width = settings.width * u, height = settings.height * u;
    // The comparisons are written negated so that NaN is refused as well as sizes that are zero,
    // negative or too large.
    if (settings.rows < 1 || settings.columns < 1 || !(width > 0.0) || !(height > 0.0) ||
        !(width <= kPuzzleLargestSide) || !(height <= kPuzzleLargestSide) ||
        !std::isfinite(settings.columnJitter) || !std::isfinite(settings.rowJitter) ||
        !std::isfinite(settings.cornerRadius)) {
        return nullptr;
    }
    generator.settings = settings;
    generator.random.seed = seed;
    generator.pieceWidth = width / settings.columns;
    generator.pieceHeight = height / settings.rows;
    const double pw = generator.pieceWidth, ph = generator.pieceHeight;
    // A jitter this large would move lines past the puzzle's own size.
    if (!(std::fabs(settings.columnJitter * 0.1 * pw) <= kPuzzleLargestSide) ||
        !(std::fabs(settings.rowJitter * 0.1 * ph) <= kPuzzleLargestSide)) {
        return nullptr;
    }

    ClassicRandom& random = generator.random;
    // Both sets of lines must be complete before an edge is built, since the lines of one
    // direction are the spans of the other. All draws come from one sequence, so changing the
    // order of these steps changes the result for a given seed.
    const std::vector<double> columnLines =
        PuzzleLinePositions(random, settings.columns, pw, settings.columnJitter, width);
    const std::vector<double> rowLines =
        PuzzleLinePositions(random, settings.rows, ph, settings.rowJitter, height);
    for (int i = 1; i < settings.columns; ++i) {
        // The middle of a span may stray by 15 units for a piece 100 wide.
        generator.verticalEdges.push_back(
            PuzzleWavyEdge(random, columnLines[size_t(i)], rowLines, static_cast<int>(0.15 * pw), true));
    }
    for (int j = 1; j < settings.rows; ++j) {
        generator.horizontalEdges.push_back(
            PuzzleWavyEdge(random, rowLines[size_t(j)], columnLines, static_cast<int>(0.15 * ph), false));
    }
    for (const PUZZLE_EDGE& edge : generator.verticalEdges) AddVerticalTabs(generator, edge);
    for (const PUZZLE_EDGE& edge : generator.horizontalEdges) AddHorizontalTabs(generator, edge);
    CQZ_MivoObjectShape* shape = BuildPuzzleOutline(generator);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

void AddVerticalTabs(PUZZLE_GENERATOR& generator, const PUZZLE_EDGE& edge) {
    AddPuzzleTabs(generator, edge, true);
}

void AddHorizontalTabs(PUZZLE_GENERATOR& generator, const PUZZLE_EDGE& edge) {
    AddPuzzleTabs(generator, edge, false);
}

// Works from the settings stored in the generator and the tabbed edges, so both must be filled in
// before. The border becomes the first path, followed by the column edges and the row edges.
CQZ_MivoObjectShape* BuildPuzzleOutline(PUZZLE_GENERATOR& generator) {
    auto* shape = new CQZ_MivoObjectShape;
    const PUZZLE_SETTINGS& settings = generator.settings;
    const double u = INTERNAL_UNITS_PER_INCH;
    const BOX_2D border{0.0, 0.0, settings.width * u, settings.height * u};
    // A radius of zero or less gives square corners.
    if (settings.cornerRadius > 0.0) {
        // The path list limits the radius to half the width and the height.
        shape->outline.AddRoundedRectangle(border, settings.cornerRadius * u);
    } else {
        shape->outline.AddRectangle(border);
    }
    for (const PUZZLE_EDGE& edge : generator.tabbedVerticalEdges) AddPuzzleEdgePath(*shape, edge);
    for (const PUZZLE_EDGE& edge : generator.tabbedHorizontalEdges) AddPuzzleEdgePath(*shape, edge);
    return shape;
}

// Empties the four edge lists; the settings, the seed and the piece sizes keep their values.
void FreePuzzleGenerator(PUZZLE_GENERATOR& generator) {
    generator.verticalEdges.clear();
    generator.horizontalEdges.clear();
    generator.tabbedVerticalEdges.clear();
    generator.tabbedHorizontalEdges.clear();
}
