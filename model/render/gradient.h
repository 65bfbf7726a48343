#pragma once
// CQZ_MivoGradient: the colour ramp of a gradient fill, linear or radial, with
// its colour stops and a geometry that follows the object's transforms. It
// draws itself through the drawing library and is kept in small ".grad"
// preset files.
//
// Geometry: three point sets. Base is the gradient as placed (by fitting, by
// end points or by an importer); applied is base mapped by `transform`; drawn
// is applied mapped by a transform in progress, equal to applied when none
// is. Radial: the inner circle lies about `start` through `radius1`, the
// outer one about `end` through `radius2`. An elliptical gradient (an
// importer's, stretched or skewed) also has `radius2Across`: the outer
// ellipse's semi-axes `radius2 - end` and `radius2Across - end` are
// conjugate ones, and the inner circle is the ellipse's frame's circle as
// well. Internal units (96 per inch).
#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/files/file_path.h"
#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "geometry/math/box_2d.h"
#include "geometry/math/matrix.h"
#include "geometry/math/point_2d.h"
#include "model/object/transform_flags.h"
#include "platform/core/flag_enum.h"

struct DRAW_SURFACE;

enum CQZ_GradientType : int32_t {
    GRADIENT_LINEAR = 0,
    GRADIENT_RADIAL = 1,
};

// ApplyMatrix flags.
enum GRADIENT_APPLY_FLAGS : int32_t {
    GRADIENT_APPLY_NONE = 0,
    GRADIENT_APPLY_COMMIT = 4,  // the matrix becomes part of the transform
};
template <>
inline constexpr bool kIsFlagEnum<GRADIENT_APPLY_FLAGS> = true;

// The ApplyMatrix flags for an object's transform flags: a committed object
// transform commits the gradient's matrix too.
inline GRADIENT_APPLY_FLAGS GradientApplyFlags(TRANSFORM_FLAGS flags) {
    return (flags & TRANSFORM_COMMIT) != 0 ? GRADIENT_APPLY_COMMIT : GRADIENT_APPLY_NONE;
}

// Files with more stops are refused as damaged.
inline constexpr std::size_t kMaxGradientFileStops = 1024;

struct GRADIENT_STOP {
    float offset;  // 0..1
    CQZ_Color color;
    float opacity;  // 0..1
};

// One point set of the geometry.
struct GRADIENT_POINTS {
    POINT_2D start{0.0, 0.0};
    POINT_2D end{0.0, 0.0};
    POINT_2D radius1{0.0, 0.0};
    POINT_2D radius2{0.0, 0.0};
    POINT_2D radius2Across{0.0, 0.0};  // read only by elliptical gradients

    // Every point mapped as a row vector by the matrix.
    GRADIENT_POINTS Mapped(const MATRIX_3X3& matrix) const;
};

// A radial gradient's two circles in a frame of their own: `matrix` (a, b,
// c, d, e, f: x' = a x + c y + e, y' = b x + d y + f) maps the frame onto the
// points' space. A circular gradient's frame is the identity.
struct RADIAL_GRADIENT_FRAME {
    double matrix[6] = {1.0, 0.0, 0.0, 1.0, 0.0, 0.0};
    double innerX = 0.0, innerY = 0.0, innerRadius = 0.0;
    double outerX = 0.0, outerY = 0.0, outerRadius = 0.0;

    bool Framed() const {
        return matrix[0] != 1.0 || matrix[1] != 0.0 || matrix[2] != 0.0 || matrix[3] != 1.0 ||
               matrix[4] != 0.0 || matrix[5] != 0.0;
    }
};
// Flat ellipses (axes nearly parallel) give their circle through radius2.
RADIAL_GRADIENT_FRAME RadialGradientFrame(const GRADIENT_POINTS& points, bool elliptical);

struct GRADIENT_GEOMETRY {
    GRADIENT_POINTS applied;
    GRADIENT_POINTS drawn;
    GRADIENT_POINTS base;

    void SetAll(const GRADIENT_POINTS& points) { applied = drawn = base = points; }
};

class CQZ_MivoGradient {
public:
    // Linear, black at 0 to white at 1, both opaque; a new id.
    explicit CQZ_MivoGradient(bool builtIn = false);
    virtual ~CQZ_MivoGradient();
    CQZ_MivoGradient(const CQZ_MivoGradient&) = delete;
    CQZ_MivoGradient& operator=(const CQZ_MivoGradient&) = delete;

    // --- Stops ---------------------------------------------------------------
    void ClearStops();
    // A stop at exactly that offset takes the colour and opacity; otherwise a
    // new stop is added in offset order. An offset that is not a number
    // counts as 0.
    GRADIENT_STOP* AddStop(float offset, const CQZ_Color& color, float opacity);
    // A new opaque stop with the colour the ramp has at the offset (8-bit
    // RGB steps between the neighbours).
    GRADIENT_STOP* InsertStopAt(float offset);
    // Never leaves fewer than two stops: then nothing is removed and the first
    // stop is returned. Otherwise the stop before the removed one (the first
    // when it was first or is not a stop of this gradient).
    GRADIENT_STOP* RemoveStop(GRADIENT_STOP* stop);
    // Offsets become 1 - offset, in reversed order.
    void ReverseStops();

    // --- Copy and compare ----------------------------------------------------
    // Everything but the saved state.
    void CopyFrom(const CQZ_MivoGradient& other);
    // Same kind, base end points (radial: radius points too) and stops; names,
    // matrices and the applied and drawn sets are not compared.
    bool Equals(const CQZ_MivoGradient& other) const;

    // --- Geometry --------------------------------------------------------------
    // Every set from an importer's circles (or end points for a linear one).
    void SetImportGeometry(double x1, double y1, double r1, double x2, double y2, double r2);
    // Every set from an importer's radial gradient whose outer circle is an
    // ellipse about `end`, through `radius2` and `radius2Across`.
    void SetImportEllipse(const GRADIENT_POINTS& points);
    // From the gradient tool's drag, in inches; resets the transform.
    void SetEndPoints(double x0, double y0, double x1, double y1);
    // Linear: left to right edge at mid-height; radial: centred, reaching the
    // right edge. Resets the transform.
    void FitToRect(const BOX_2D& rect);
    void FitToPixelRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void SaveState();
    void RestoreState();
    // Maps the applied set into the drawn set; with GRADIENT_APPLY_COMMIT the
    // matrix joins the transform and the drawn set becomes the applied one.
    void ApplyMatrix(const MATRIX_3X3& matrix, GRADIENT_APPLY_FLAGS flags);
    // The drawn set becomes the base; the transform the identity.
    void BakeTransform();

    // --- Drawing and files -----------------------------------------------------
    // Fills the pixel rectangle with the ramp fitted to it; the geometry and
    // matrices are as before afterwards.
    void DrawSwatch(DRAW_SURFACE* surface, int32_t left, int32_t top, int32_t right,
                    int32_t bottom);
    // False, changing nothing, for an unreadable or damaged file.
    bool LoadFromFile(const CQZ_FilePath& path);
    // Without a path the stored file is written; written whole or not at all.
    bool SaveToFile(const CQZ_FilePath* path);

    // --- The record ------------------------------------------------------------
    MATRIX_3X3 transform = MATRIX_3X3::Identity();       // "a" .. "i"
    MATRIX_3X3 savedTransform = MATRIX_3X3::Identity();  // taken by SaveState
    MATRIX_3X3 secondMatrix = MATRIX_3X3::Identity();    // "ga" .. "gi"; not drawn
    std::vector<std::unique_ptr<GRADIENT_STOP>> stops;   // ascending offsets
    int32_t type = GRADIENT_LINEAR;
    bool elliptical = false;  // radial: the outer circle is an ellipse
    GRADIENT_GEOMETRY geometry;
    GRADIENT_GEOMETRY savedGeometry;  // taken by SaveState
    CQZ_String name;                  // preset name
    int32_t id;
    bool builtIn;
    CQZ_FilePath file;  // the preset file it was loaded from or saved to

private:
    GRADIENT_STOP* AppendSorted(std::unique_ptr<GRADIENT_STOP> stop);
    void FitToCorners(double x0, double y0, double x1, int64_t halfWidth, int64_t halfHeight);
};

// Fills the current cairo path with the gradient's drawn geometry.
void DrawSurfaceGradientFill(DRAW_SURFACE* surface, const CQZ_MivoGradient* gradient,
                             double opacityFactor, uint32_t flags);
