#pragma once
// The 3D extrude: every outline of the artwork is swept along an extrusion
// vector (parallel, or towards a vanishing point in perspective); the side
// faces and the front face are painted into a bitmap, and the bitmap is
// traced back into one solid outline of the extruded body. The body is
// coloured and may have the artwork cut out of it.
//
// Nothing goes through files: the painted bitmap is traced in memory and the
// traced curves become the body directly, one pixel per internal unit, moved
// back by the bitmap's origin.
#include <cstdint>
#include <vector>

#include "foundation/system/color.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/path_list.h"
#include "shapeops/effects/translate_curve.h"

class CQZ_MivoObject;

// The extrusion's settings; lengths in inches.
struct EXTRUDE_SETTINGS {
    EXTRUDE_SETTINGS();

    // The extrusion direction; in perspective the vanishing point's offset
    // from the centre of the selection.
    double offsetX = 1.0;
    double offsetY = 1.0;
    // Edited by the dialog; the extrusion does not use it.
    double factor = 1.0;
    // The selection's bounds, filled by the dialog when it opens.
    BOX_2D selectionBox{0.0, 0.0, 0.0, 0.0};
    double depth = 0.5;
    bool usePerspective = false;
    bool removeForeground = false;  // only the sides remain
    bool outlineOnly = false;       // the body is not filled
    CQZ_Color color;                // grey 0.5 by default
};

// The translator whose output side builds the side faces: each output
// segment P-Q becomes the closed face P, Q, Q', P' where the primed points
// are pushed along the extrusion (the bisected pieces of one straight line
// give one face together). The input outline is collected as it is
// walked (the front face).
class CQZ_MivoTranslateCurve_Extrude : public CQZ_MivoTranslateCurve {
public:
    CQZ_MivoTranslateCurve_Extrude() = default;
    ~CQZ_MivoTranslateCurve_Extrude() override;

    bool TranslateObject(CQZ_MivoObject* object) override;
    void MoveTo(double x, double y) override;
    void LineTo(double x, double y) override;
    void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y) override;
    bool EndTranslation() override;
    void BeginOutputPath(double x, double y) override;
    void OutputLineTo(double x, double y) override;
    void OutputCurveTo(double c1x, double c1y, double c2x, double c2y, double x,
                       double y) override;
    // The point pushed along the extrusion by `amount` (0 leaves it).
    void ProjectExtrusion(double& x, double& y, double amount);

    // The side faces of the last TranslateObject (owned by the translator).
    CQZ_MivoPathList* Faces() { return faces_; }

    CQZ_MivoPathList sourcePaths;
    BEZIER_PATH* currentSource = nullptr;
    double pushLength = 20.0;  // 96 x depth
    double vanishX = 0.0;
    double vanishY = 0.0;
    double depthUnits = 100.0;  // 96 x factor; 96 once perspective is applied
    bool perspective = false;
    double faceStartX = 0.0;
    double faceStartY = 0.0;
    // The top-left of the rendered bitmap, internal units.
    std::int32_t originX = 0;
    std::int32_t originY = 0;
    // The running bounds of the faces, internal units.
    double minX = 0.0, minY = 0.0, maxX = 0.0, maxY = 0.0;

    // Widens the running bounds by the point.
    void Widen(double x, double y);

private:
    void FinishSource();
    // One side face P, Q, Q', P' from the output segment P-Q.
    void AddFace(double px, double py, double qx, double qy);
    // The face of the pending straight run, if any.
    void FlushRun();
    CQZ_MivoPathList* faces_ = nullptr;
    bool runOpen_ = false;
    double runStartX_ = 0.0, runStartY_ = 0.0;
};

// The painted silhouette of one leaf: a one-byte mask (0 ink, 255 paper),
// its size, the internal units per pixel's inverse and the top-left corner.
struct EXTRUDE_RASTER {
    std::vector<std::uint8_t> mask;
    int width = 0;
    int height = 0;
    double scale = 1.0;  // pixels per internal unit
    double left = 0.0;   // internal units
    double top = 0.0;
};

class CQZ_MivoFxExtrudeMaker {
public:
    virtual ~CQZ_MivoFxExtrudeMaker() = default;

    // One new body for the objects (the caller owns it), or null when
    // nothing was made.
    CQZ_MivoObject* MakeExtrusion(const std::vector<CQZ_MivoObject*>& objects,
                                  const EXTRUDE_SETTINGS& settings);
    // The traced bodies of the object's leaves appended to `results`; false
    // when this object (a leaf) gave none.
    bool ExtrudeObject(CQZ_MivoObject* object, const EXTRUDE_SETTINGS& settings,
                       std::vector<CQZ_MivoObject*>& results);
    // The translator's push, vanishing point and piece length for the settings.
    static void SetUpTranslator(CQZ_MivoTranslateCurve_Extrude& translator,
                                const EXTRUDE_SETTINGS& settings);
    // The traced silhouette of one translator's faces and front face, in
    // internal units; null when the render or the trace fails.
    static CQZ_MivoObject* RenderAndTrace(CQZ_MivoTranslateCurve_Extrude& translator);
    // The faces and the front face painted (black and red on white) and
    // reduced to the tracer's ink mask; false when nothing could be painted.
    static bool RenderSilhouette(CQZ_MivoTranslateCurve_Extrude& translator,
                                 EXTRUDE_RASTER& raster);
    // The mask traced into a body in internal units; null without one.
    static CQZ_MivoObject* TraceSilhouette(const EXTRUDE_RASTER& raster);
};
