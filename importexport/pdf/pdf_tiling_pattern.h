#pragma once
// A tiling pattern named by a fill colour in a Pattern space. The caller gets
// it through SetFillPattern and owns it; filling a box with it replays the
// pattern's cell content through the same reader once per tile, placed by
// the pattern's matrix.

#include <cstdint>
#include <vector>

#include "importexport/pdf/pdf_color_space.h"

namespace PoDoFo {
class PdfObject;
class PdfMemDocument;
}  // namespace PoDoFo

// A fill with more tiles than this draws none.
constexpr int64_t kMaxPdfPatternTiles = 10000;

struct PDF_TILING_PATTERN : PDF_COLOR_SPACE {
    int32_t patternType = 0;
    int32_t paintType = 0;
    int32_t tilingType = 0;
    double xStep = 0;
    double yStep = 0;
    double boundingBox[4] = {0, 0, 0, 0};
    bool hasMatrix = false;
    double matrix[6] = {1, 0, 0, 1, 0, 0};  // a b c d e f
    std::vector<char> content;              // the decoded cell content
    // The current matrix of the fill that chose the pattern: the matrix maps
    // into the default space, so the tiles undo it.
    double fillMatrix[6] = {1, 0, 0, 1, 0, 0};
    const PoDoFo::PdfObject* dictionary = nullptr;  // its "Resources" name the cell's objects
};

// False for a pattern that is not a tiling pattern, misses a required entry,
// has a step of zero or below, or an empty cell.
bool LoadPattern(PDF_TILING_PATTERN* pattern, const PoDoFo::PdfObject* object,
                 PoDoFo::PdfMemDocument* document);

// The tile origins, in pattern space, whose cells meet the box (x min, y min,
// x max, y max): the lattice points of the steps from the first at or before
// the box minimum to the last at or before its maximum. Empty when a step is
// not positive or the count passes kMaxPdfPatternTiles.
std::vector<std::pair<double, double>> PdfPatternTileOrigins(const PDF_TILING_PATTERN& pattern,
                                                             const double box[4]);

// Replays the cell once per tile, the box in the user space of the fill.
// Each tile runs inside SaveState, ConcatMatrix (the tile's origin, then
// pattern space to that user space), RestoreState, with the pattern's
// resources in force. False when the tiles were refused.
bool RenderPatternTiles(PDF_TILING_PATTERN* pattern, const double box[4]);
