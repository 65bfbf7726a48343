#pragma once
// CQZ_CricutObjectLivarot: the shadow outline of a legacy glyph or shape, its
// outline grown outwards through the Livarot sweep engine and read back as
// legacy paths in the source's outline units.
#include <memory>

#include "geometry/livarot/path.h"
#include "geometry/livarot/shape.h"
#include "projectfile/v1/legacy/cricut_object.h"

class CQZ_CricutObjectLivarot : public CQZ_CricutObject {
public:
    CQZ_CricutObjectLivarot();
    ~CQZ_CricutObjectLivarot() override;

    // Reads the source's active paths (outline coordinates) into this
    // holder's own paths, keeping them as a Livarot path for offsetting.
    bool BuildFromObject(CQZ_CricutObject* source);
    // The source's active paths as a clean even-odd shape.
    std::unique_ptr<livarot::Shape> BuildShape(CQZ_CricutObject* source);
    // The kept path grown by the distance; retried from coarser polylines
    // while the result is empty, at most 100 times. Empty when the path is
    // missing or every attempt fails.
    std::unique_ptr<livarot::Shape> MakeOffsetShape(double distance);
    // The shape's contours, smoothed into cubics, become this holder's paths.
    bool SetFromShape(livarot::Shape* source);
    // One legacy path as one subpath of the kept path; a cut-short path or
    // one with a coordinate that is not finite is left out.
    void AppendPathOutline(const CRICUT_PATH& path);
    void AppendPathCurrent(const CRICUT_PATH& path);
    void ReadLivarotPath(const livarot::Path& source);

    std::unique_ptr<livarot::Path> path;
    std::unique_ptr<livarot::Shape> shape;
    double xOffset = 0.0, yOffset = 0.0;
    bool useOutlineCoordinates = false;

private:
    // x and y offsets from the source's parent and ancestors.
    void AncestorOffsetOf(CQZ_CricutObject* source);
    void AppendPath(const CRICUT_PATH& path, bool outline);
};

// Most polyline vertices the even flattening of a shadow's input may make;
// a larger outline is flattened with a longer step.
inline constexpr double kShadowPolylineBudget = 1 << 16;
// Attempts of the offset before it gives up.
inline constexpr int kShadowOffsetAttempts = 100;
