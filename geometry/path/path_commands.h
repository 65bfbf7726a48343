#pragma once
// A path as a list of drawable commands for the path detail view.

#include "geometry/math/point_2d.h"

struct DRAW_SURFACE;

// A path as a list of drawable commands (the path detail view lists and draws
// them). Points are copies of current positions; commands never refer back to
// nodes.
class CQZ_MivoPathCommand {
public:
    virtual ~CQZ_MivoPathCommand() = default;
    // Strokes the segment, if any, then fills a square at every end point; the
    // squares keep their size on screen whatever the surface's scale.
    virtual void Draw(DRAW_SURFACE* surface) = 0;
};

class CQZ_MivoPathCommandMove : public CQZ_MivoPathCommand {
public:
    explicit CQZ_MivoPathCommandMove(POINT_2D p) : point(p) {}
    void Draw(DRAW_SURFACE* surface) override;

    POINT_2D point;
};

class CQZ_MivoPathCommandLine : public CQZ_MivoPathCommand {
public:
    CQZ_MivoPathCommandLine(POINT_2D from, POINT_2D to) : start(from), end(to) {}
    void Draw(DRAW_SURFACE* surface) override;

    POINT_2D start;
    POINT_2D end;
};

class CQZ_MivoPathCommandCubic : public CQZ_MivoPathCommand {
public:
    CQZ_MivoPathCommandCubic(POINT_2D from, POINT_2D h1, POINT_2D h2, POINT_2D to)
        : start(from), handle1(h1), handle2(h2), end(to) {}
    void Draw(DRAW_SURFACE* surface) override;

    POINT_2D start;
    POINT_2D handle1;
    POINT_2D handle2;
    POINT_2D end;
};
