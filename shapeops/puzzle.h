#pragma once
// The puzzle generator: a jigsaw puzzle drawn as one shape, a border
// rectangle (rounded corners optional) and the cut lines between the
// pieces, each line wavy with a knob in every piece edge. Cutting the
// shape's paths yields the pieces. The Puzzle Generator dialog fills the
// settings, previews the shape and hands it to the document.
#include <cstdint>
#include <vector>

#include "foundation/system/classic_random.h"
#include "geometry/math/point_2d.h"

class CQZ_MivoObjectShape;

// Lengths in user units (inches).
struct PUZZLE_SETTINGS {
    double width = 1.0;         // "Width:"
    double height = 1.0;        // "Height:"
    double cornerRadius = 0.0;  // "Corner Radius:" of the border
    std::int32_t rows = 2;      // "Rows:" (at least 1)
    std::int32_t columns = 2;   // "Columns:" (at least 1)
    // "Variance:"; the generator does not read it (the lines' displacement
    // comes from the two jitter factors).
    double variance = 10.0;
    double columnJitter = 0.5;  // factor of the column lines' random displacement
    double rowJitter = 0.5;     // factor of the row lines' random displacement
};

// Start, first control, second control, end.
struct PUZZLE_CUBIC {
    POINT_2D p[4];
};
using PUZZLE_EDGE = std::vector<PUZZLE_CUBIC>;

// The generator's working record (internal units).
struct PUZZLE_GENERATOR {
    std::vector<PUZZLE_EDGE> verticalEdges;    // one per interior column line
    std::vector<PUZZLE_EDGE> horizontalEdges;  // one per interior row line
    std::vector<PUZZLE_EDGE> tabbedVerticalEdges;
    std::vector<PUZZLE_EDGE> tabbedHorizontalEdges;
    double pieceWidth = 0.0;
    double pieceHeight = 0.0;
    PUZZLE_SETTINGS settings;
    // Every displacement and knob is a new draw of this one sequence.
    ClassicRandom random;
};

// A new shape (the caller's), or null for settings that give no puzzle (no
// row or column, a size that is not a positive finite length). The sequence
// starts from the clock's seconds.
CQZ_MivoObjectShape* GeneratePuzzle(PUZZLE_GENERATOR& generator, const PUZZLE_SETTINGS& settings);
// The same from a given seed: the same seed gives the same puzzle.
CQZ_MivoObjectShape* GeneratePuzzle(PUZZLE_GENERATOR& generator, const PUZZLE_SETTINGS& settings,
                                    std::uint32_t seed);
// Replace the middle of every span of one edge by a knob, appending the
// tabbed edge to the generator's tabbed lists.
void AddVerticalTabs(PUZZLE_GENERATOR& generator, const PUZZLE_EDGE& edge);
void AddHorizontalTabs(PUZZLE_GENERATOR& generator, const PUZZLE_EDGE& edge);
// The border and every tabbed edge (one open path each) as one new shape.
CQZ_MivoObjectShape* BuildPuzzleOutline(PUZZLE_GENERATOR& generator);
// Empties every edge list.
void FreePuzzleGenerator(PUZZLE_GENERATOR& generator);
