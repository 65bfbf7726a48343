#pragma once
// Freehand strokes: what the user draws with the pencil, brush, eraser and
// lasso tools, turned into a shape when the drag ends. A stroke lives for one
// drag and never enters a document: the tool feeds it points (inches), draws
// its feedback, asks once for BuildResult and deletes it.
#include <memory>
#include <vector>

#include "geometry/math/box_2d.h"
#include "geometry/math/point_2d.h"
#include "model/kinds/shape.h"

// The pencil: collects points, then simplifies them and fits curves.
class CQZ_MivoObjectShapeFreehand : public CQZ_MivoObject {
public:
    CQZ_MivoObjectShapeFreehand() { type = OBJECT_TYPE_SHAPE; }

    // A new shape owned by the caller, or null. Points and stamps are kept.
    virtual CQZ_MivoObjectShape* BuildResult();
    // Appends the point (inches) in internal units.
    virtual void AddPoint(double x, double y);

    std::vector<POINT_2D> points;  // internal units, in the order received
    double fittingTolerance = 20.0;

protected:
    // The points simplified within 1 internal unit, as an open polyline;
    // null without points.
    BEZIER_PATH* BuildSimplifiedPolyline() const;
};

// The strokes that stamp a tip along the drag (brush and eraser): stamps are
// painted live and, at the end, the painted area is traced into an outline.
class CQZ_MivoObjectShapeFreehandStamped : public CQZ_MivoObjectShapeFreehand {
public:
    enum TipKind : int { TIP_ROUND = 0, TIP_SQUARE = 1 };  // any non-zero kind is square

    // The trace raster has one pixel per internal unit up to these limits
    // (cairo takes at most 32,767 pixels a side); a larger stroke is traced
    // at a reduced scale.
    static constexpr double kTraceMaxSide = 16384.0;
    static constexpr double kTraceMaxPixels = 64.0 * 1024.0 * 1024.0;

    // Stamps along the way from the last point, then appends the point.
    void AddPoint(double x, double y) override;
    // The tip outline for a single stamp, the traced area for more; null
    // without painted stamps. Stamps still pending do not count.
    CQZ_MivoObjectShape* BuildResult() override;
    virtual void DrawPendingStamps(DRAW_SURFACE* surface) = 0;

    std::unique_ptr<BEZIER_PATH> tip;  // one stamp's outline, top-left at (0, 0)
    std::vector<BOX_2D> pendingStamps;
    std::vector<BOX_2D> paintedStamps;
    BOX_2D stampBounds{0.0, 0.0, 0.0, 0.0};
    double tipSize = 0.0;  // internal units
    int tipKind = TIP_ROUND;

protected:
    // Rebuilds the tip unless kind and size (inches) are those in use.
    bool SetTip(int kind, double size);
    // Adds the pending stamps to the current path, fills them when asked,
    // and counts them as painted.
    void PaintPendingStamps(DRAW_SURFACE* surface, bool fill);
    // The painted stamps traced into a shape in internal units, or null.
    CQZ_MivoObjectShape* TraceStamps() const;

private:
    void Stamp(const POINT_2D& centre);
};

class CQZ_MivoObjectShapeFreehandBrush : public CQZ_MivoObjectShapeFreehandStamped {
public:
    CQZ_MivoObjectShapeFreehandBrush() { SetBrush(TIP_ROUND, 96.0); }

    // Kind 0 round, other square; size in inches. Always true.
    bool SetBrush(int kind, double size) { return SetTip(kind, size); }
    // Fills the pending stamps with the caller's source.
    void DrawPendingStamps(DRAW_SURFACE* surface) override { PaintPendingStamps(surface, true); }
};

class CQZ_MivoObjectShapeFreehandErase : public CQZ_MivoObjectShapeFreehandStamped {
public:
    CQZ_MivoObjectShapeFreehandErase() { SetEraser(TIP_ROUND, 96.0, false); }

    // Stores the fill flag, then sets the tip as the brush does.
    bool SetEraser(int kind, double size, bool fillStamps) {
        fill = fillStamps;
        return SetTip(kind, size);
    }
    // Without the fill flag the stamps stay as the current path, for the
    // caller to clip with.
    void DrawPendingStamps(DRAW_SURFACE* surface) override { PaintPendingStamps(surface, fill); }

    bool fill = false;
};

// The lasso: collects points and closes them into a polygon to select with.
class CQZ_MivoObjectShapeFreehandLasso : public CQZ_MivoObjectShapeFreehand {
public:
    CQZ_MivoObjectShape* BuildResult() override;
};
