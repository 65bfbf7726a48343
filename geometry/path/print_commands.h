#pragma once
// CQZ_MivoPrintCommands: an outline recorded for printing.

#include <cstdint>
#include <vector>

#include "foundation/system/color.h"

// Point kinds of a print record.
enum PRINT_POINT_KIND : uint8_t {
    PRINT_POINT_LINE = 2,
    PRINT_POINT_CURVE = 4,
    PRINT_POINT_MOVE = 6,
};

struct PRINT_POINT {
    int32_t x;
    int32_t y;
};

// Records an outline for printing as integer device points with a parallel
// list of point kinds, plus the colour to print in. A curve records its two
// handles and its end; its start is the current point.
class CQZ_MivoPrintCommands {
public:
    CQZ_MivoPrintCommands();
    virtual ~CQZ_MivoPrintCommands();

    virtual void Reset();
    virtual bool Begin();
    virtual bool End();
    virtual void MoveTo(int32_t x, int32_t y);
    virtual void LineTo(int32_t x, int32_t y);
    virtual void CurveTo(int32_t x0, int32_t y0, int32_t x1, int32_t y1, int32_t x2, int32_t y2,
                         int32_t x3, int32_t y3);
    virtual void BeginPath(int32_t nodeCount, const CQZ_Color& color);

    int32_t x = 0;
    int32_t y = 0;
    std::vector<uint8_t> kinds;
    std::vector<PRINT_POINT> points;
    int32_t commandCount = 0;
    CQZ_Color colour;
    int32_t closedFigures = 0;

private:
    void Append(int32_t px, int32_t py, uint8_t kind);
};
