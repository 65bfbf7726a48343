#pragma once
// A weed line: a horizontal or vertical line through a weed box and the
// stretches of it to cut, found from where it crosses the objects' outlines.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "geometry/math/box_2d.h"
#include "platform/core/flag_enum.h"

class CQZ_MivoObject;
struct DRAW_SURFACE;

// Flags of a weed line: the low byte is the line mode (WeedLineMode).
enum WEED_LINE_FLAGS : uint32_t {
    WEED_LINE_NONE = 0,
    WEED_LINE_MODE_MASK = 0xFF,
    WEED_LINE_HORIZONTAL = 0x1000,
    WEED_LINE_VERTICAL = 0x2000,
};
template <>
inline constexpr bool kIsFlagEnum<WEED_LINE_FLAGS> = true;

// What the stretches of a line are.
enum class WeedLineMode : int {
    BetweenObjects = 0,   // box edges to the objects' extents and between them
    InsideOutlines = 1,   // inside the outlines only; no box ends
    AroundClick = 2,      // the one stretch that holds the click point
    OutsideOutlines = 3,  // outside the outlines, holes included
};

struct WEED_LINE {
    double x = 0.0;  // inches: a vertical line's position, else the click point
    double y = 0.0;  // inches: a horizontal line's position, else the click point
    WEED_LINE_FLAGS flags = WEED_LINE_NONE;
    // Internal units along the line, ascending; each pair is a stretch to cut.
    std::vector<double> crossings;

    bool IsHorizontal() const { return (flags & WEED_LINE_HORIZONTAL) != 0; }
    int Mode() const { return static_cast<int>(OnlyFlags(flags, WEED_LINE_MODE_MASK)); }

    // The crossings with the objects' closed outlines inside the box (inches).
    void ComputeCrossings(const std::vector<CQZ_MivoObject*>* objects, const BOX_2D& box);
    // Adds the leaves' crossings with the segment (internal units).
    void CollectCrossings(CQZ_MivoObject* object, double x0, double y0, double x1, double y1);
    // Each pair of crossings as its two ends in internal units, in order; an
    // odd last crossing is left out.
    void ForEachStretch(
        const std::function<void(double x0, double y0, double x1, double y1)>& visit) const;
    // One open two-node path per pair of crossings.
    void AppendSegmentsTo(CQZ_MivoObject& shape) const;
    // The stretches as one stroke with the context's settings.
    void DrawSegments(DRAW_SURFACE* surface) const;
};

// A list of weed lines of one direction.
class CQZ_WeedLineList {
public:
    WEED_LINE* Add(std::unique_ptr<WEED_LINE> line);
    // The first line whose distance times 96 is below the tolerance.
    WEED_LINE* FindLineNear(double x, double y, double tolerance) const;
    bool RemoveLine(const WEED_LINE* line);
    void ClearLines() { lines.clear(); }
    void RecomputeLines(const std::vector<CQZ_MivoObject*>* objects, const BOX_2D& box);
    const std::vector<std::unique_ptr<WEED_LINE>>& Lines() const { return lines; }

private:
    std::vector<std::unique_ptr<WEED_LINE>> lines;
};
