#pragma once
// A Livarot object: the bridge between an object's Bezier outline and the
// Livarot sweep engine, which cleans self-intersecting outlines, offsets them
// with a chosen corner and simplifies them. The object converts another
// object's outline into a Livarot path, sweeps it into a shape, and turns
// results back into its own outline. It is a scratch or attached object (the
// style outline of shadowed objects is one).
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "model/kinds/shape.h"
#include "platform/core/flag_enum.h"

// Flags of CQZ_MivoObjectLivarot::Init.
enum LIVAROT_INIT_FLAGS : int {
    LIVAROT_INIT_NONE = 0,
    LIVAROT_STORED_COORDINATES = 1,  // read the source's stored node positions
    LIVAROT_EFFECTIVE_OUTLINE = 2,   // the source's outline with every attachment flag
};
template <>
inline constexpr bool kIsFlagEnum<LIVAROT_INIT_FLAGS> = true;

class CQZ_MivoObjectLivarot : public CQZ_MivoObjectShape {
public:
    // Builds the clean even-odd shape of the source's outline and makes it
    // this object's outline. False for a null source or an empty result.
    bool Init(CQZ_MivoObject* source, LIVAROT_INIT_FLAGS flags);
    // The source's taking-part paths swept into a clean shape (even-odd);
    // keeps their Livarot path for offsetting. The curves are flattened and
    // refitted at 0.2 before the sweep.
    std::unique_ptr<livarot::Shape> BuildShape(CQZ_MivoObject* source);
    // The kept Livarot path offset by the distance with the join, as an
    // unswept shape; empty when every try fails.
    std::unique_ptr<livarot::Shape> OffsetShape(double distance, livarot::ShapeJoin join);
    // Appends the shape's outline to this object's outline; false for null.
    bool ShapeToOutline(livarot::Shape* source);
    // This object's outline becomes a simplified copy of the source's
    // taking-part paths (a tolerance not above 0 counts as 0.01); a path
    // only a few tolerances across keeps its nodes. With cornerTurn above
    // zero (radians), vertices where the outline turns by more stay corners.
    bool SimplifyFrom(CQZ_MivoObject* source, double tolerance, double cornerTurn = 0.0);

    // Appends a Bezier path's segments to a Livarot path. From stored
    // positions a cubic collapsed to a dot (within 0.1) is dropped.
    static void AddBezierPath(livarot::Path& target, const BEZIER_PATH& path, bool stored);
    // One Bezier path from the descriptions; a cubic whose handles lie on its
    // chord (within 0.01) becomes a line.
    static BEZIER_PATH* LivarotPathToBezier(const livarot::Path& source);
    // The descriptions as paths of this object's outline, one per move-to.
    void AddLivarotPath(const livarot::Path& source);

    std::unique_ptr<livarot::Path> path;    // the source as a Livarot path, kept by BuildShape
    std::unique_ptr<livarot::Shape> shape;  // the swept source made by Init
    bool storedCoordinates = false;
    LIVAROT_INIT_FLAGS initFlags = LIVAROT_INIT_NONE;

private:
    // The source's paths that take part: all but the holes of a blackout
    // style.
    std::vector<const BEZIER_PATH*> TakingPartPaths(CQZ_MivoObject* source) const;
};
