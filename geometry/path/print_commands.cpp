/*
 * Builds the print record: moves, lines and curves add their points and kinds through Append,
 * which keeps both lists the same length, then advance the current point. Begin empties the lists,
 * while BeginPath sets the colour and reserves room without removing anything.
 */
#include "geometry/path/print_commands.h"

#include <cstddef>

CQZ_MivoPrintCommands::CQZ_MivoPrintCommands()
    : colour{0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB} {}

CQZ_MivoPrintCommands::~CQZ_MivoPrintCommands() = default;

void CQZ_MivoPrintCommands::Reset() {
    kinds.clear();
    points.clear();
    commandCount = 0;
}

bool CQZ_MivoPrintCommands::Begin() {
    Reset();
    return true;
}

bool CQZ_MivoPrintCommands::End() {
    return true;
}

void CQZ_MivoPrintCommands::Append(int32_t px, int32_t py, uint8_t kind) {
    points.push_back(PRINT_POINT{px, py});
    kinds.push_back(kind);
}

void CQZ_MivoPrintCommands::MoveTo(int32_t px, int32_t py) {
    Append(px, py, PRINT_POINT_MOVE);
    x = px;
    y = py;
    ++commandCount;
}

void CQZ_MivoPrintCommands::LineTo(int32_t px, int32_t py) {
    Append(px, py, PRINT_POINT_LINE);
    x = px;
    y = py;
    ++commandCount;
}

// The start arguments are ignored. A curve adds three points but counts as one command, so a move
// and a curve make four points and two commands.
void CQZ_MivoPrintCommands::CurveTo(int32_t, int32_t, int32_t x1, int32_t y1, int32_t x2,
                                    int32_t y2, int32_t x3, int32_t y3) {
    Append(x1, y1, PRINT_POINT_CURVE);
    Append(x2, y2, PRINT_POINT_CURVE);
    Append(x3, y3, PRINT_POINT_CURVE);
    x = x3;
    y = y3;
    ++commandCount;
}

void CQZ_MivoPrintCommands::BeginPath(int32_t nodeCount, const CQZ_Color& color) {
    // Widened before adding, so a count near the int32_t limit can't overflow.
    const std::size_t wanted = nodeCount > 0 ? static_cast<std::size_t>(nodeCount) + 20 : 20;
    kinds.reserve(wanted);
    points.reserve(wanted);
    colour = color;
}
