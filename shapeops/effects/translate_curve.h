#pragma once
// CQZ_MivoTranslateCurve: bends an outline by sending every point through
// MapPoint. Straight pieces and cubics are cut in halves until a piece is
// short enough for a non-linear mapping to bend it smoothly; the pieces are
// mapped and written into a new path list.
//
// Bisection stops at a fixed depth, and a mapped point that is not finite
// (or lies absurdly far away, as next to a pole of the mapping) is never
// written: the output holds finite nodes only.
#include "geometry/math/box_2d.h"

class BEZIER_PATH;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;
class CQZ_MivoPathList;

class CQZ_MivoTranslateCurve {
public:
    CQZ_MivoTranslateCurve() = default;
    virtual ~CQZ_MivoTranslateCurve() = default;
    CQZ_MivoTranslateCurve(const CQZ_MivoTranslateCurve&) = delete;
    CQZ_MivoTranslateCurve& operator=(const CQZ_MivoTranslateCurve&) = delete;

    // A new shape holding the bent effective outline; null without one.
    virtual CQZ_MivoObjectShape* TranslateToShape(CQZ_MivoObject* object, const BOX_2D& box);
    // A new list owned by the caller; null for a null list. `box` in inches.
    virtual CQZ_MivoPathList* TranslatePathList(const CQZ_MivoPathList* list, const BOX_2D& box);
    virtual bool TranslateObject(CQZ_MivoObject* object);
    // Identity here; the effects bend.
    virtual void MapPoint(double x, double y, double& outX, double& outY);
    virtual bool TranslatePath(const BEZIER_PATH* path);
    virtual void MoveTo(double x, double y);
    virtual void LineTo(double x, double y);
    virtual void CurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);
    virtual void ComputeCenter();
    virtual bool BeginTranslation();
    virtual bool EndTranslation();
    virtual void BeginOutputPath(double x, double y);
    virtual void OutputLineTo(double x, double y);
    virtual void OutputCurveTo(double c1x, double c1y, double c2x, double c2y, double x, double y);

    // Deepest bisection of one input segment (2^20 pieces at most).
    static constexpr int kMaxDepth = 20;
    // Mapped coordinates beyond this (internal units) are dropped like NaN.
    static constexpr double kMaxCoordinate = 1.0e9;

    double currentX = 0.0;
    double currentY = 0.0;
    double mappedX = 0.0;
    double mappedY = 0.0;
    double step = 2.0;
    bool subdivideCurves = true;
    double sourceMinX = 99999999.0;
    double sourceMaxX = -99999999.0;
    double sourceMinY = 99999999.0;
    double sourceMaxY = -99999999.0;
    BEZIER_PATH* pendingPath = nullptr;
    CQZ_MivoPathList* output = nullptr;
    BOX_2D bounds{0.0, 0.0, 0.0, 0.0};
    double centerX = 0.0;
    double centerY = 0.0;

protected:
    static bool IsUsable(double x, double y);

private:
    void LineToAtDepth(double x, double y, int depth);
    void CurveToAtDepth(double c1x, double c1y, double c2x, double c2y, double x, double y,
                        int depth);
    // A mapped point joins the output path, or starts it when the path's
    // start was dropped.
    void EmitLine(double x, double y);
    void Translate(const CQZ_MivoPathList* list, const BOX_2D& box);

    bool outputStarted_ = false;
    bool mappedUsable_ = false;
};
