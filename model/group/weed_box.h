#pragma once
// A weed box: a frame around the objects to be weeded, with horizontal and
// vertical weed lines, that builds the weed outline as a shape.
#include <memory>
#include <vector>

#include "model/group/weed_line.h"
#include "model/object/object.h"

class CQZ_MivoObjectShape;

class CQZ_MivoObjectWeedBox : public CQZ_MivoObject {
public:
    CQZ_MivoObjectWeedBox() { type = OBJECT_TYPE_SHAPE; }

    // Stores the objects (borrowed; kept alive by the caller) and puts the
    // box round them. False, keeping the old box, when their bounds are empty.
    bool SetObjects(const std::vector<CQZ_MivoObject*>* objects, double marginX, double marginY);
    // As SetObjects on the stored objects, then every line is recomputed.
    bool SetMargins(double marginX, double marginY);
    void SetBorder(bool on);
    // False for a position outside the box (its edges are inside).
    bool AddHorizontalLine(double x, double y, int mode);
    bool AddVerticalLine(double x, double y, int mode);
    // Horizontal lines first, each list in the order added.
    WEED_LINE* FindLineAt(double x, double y, double tolerance);
    // The box (with the border) and the stretches as a red outline; null,
    // owned by the caller otherwise, when there is nothing to cut.
    CQZ_MivoObjectShape* BuildWeedShape();

    // The frame in the caller's stroke colour (never filled), then the
    // stretches of every line in red, 8 units wide.
    bool Render(DRAW_SURFACE* surface, RENDER_FLAGS flags, const CQZ_Color* fillArg,
                const CQZ_Color* strokeArg) override;

    BOX_2D boxRect{0.0, 0.0, 0.0, 0.0};  // inches
    CQZ_WeedLineList verticalLines;
    CQZ_WeedLineList horizontalLines;
    const std::vector<CQZ_MivoObject*>* weedObjects = nullptr;
    bool border = true;

private:
    // boxRect from the objects' bounds; false when they are empty.
    bool FitBox(double marginX, double marginY);
    void RecomputeLines();
    // A line of the direction, its crossings computed when objects are set.
    std::unique_ptr<WEED_LINE> NewLine(double x, double y, int mode,
                                       WEED_LINE_FLAGS direction) const;
};

// Appends the closed rectangle of a box in inches to an outline.
void AppendWeedRectangle(CQZ_MivoObject& object, const BOX_2D& box);
