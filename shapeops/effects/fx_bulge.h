#pragma once
// The bulge: each edge of the selection's box becomes a cubic bowed out
// (positive offset) or in (negative offset), and the selection is stretched
// between its centre lines and those curves. The preview shows the four
// curves as a guide.
#include <memory>

#include "geometry/math/cubic_segment.h"
#include "shapeops/effects/fx_base.h"

class CQZ_MivoFxBulge;

class CQZ_MivoFxBulgeSettings : public CQZ_MivoFxSettings {
public:
    // Offsets in inches (positive: outwards); curves in percent of the edge,
    // where the control points lie from the corners.
    double topOffset = 0.0;
    double topCurve = 0.0;
    double bottomOffset = 0.0;
    double bottomCurve = 0.0;
    double leftOffset = 0.0;
    double leftCurve = 0.0;
    double rightOffset = 0.0;
    double rightCurve = 0.0;
    // How the dialog couples the opposite edge: 0 separately, 1 together,
    // 2 opposite. The effect does not read them.
    int topBottomMode = 0;
    int leftRightMode = 0;
};

// Works on absolute internal coordinates (no centre is taken off).
class CQZ_MivoTranslateCurve_Bulge : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_Bulge(CQZ_MivoFxBulge* owner) : effect(owner) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;
    void ComputeCenter() override;

    CQZ_MivoFxBulge* effect;
};

class CQZ_MivoFxBulge : public CQZ_MivoFx {
public:
    CQZ_MivoFxBulge();
    ~CQZ_MivoFxBulge() override;

    bool Apply() override;
    // The base group and a copy of the guide; the guide stays.
    CQZ_MivoObject* BuildResultGroup() override;

    CQZ_MivoFxBulgeSettings settings;
    CQZ_MivoTranslateCurve_Bulge translator;
    CUBIC_SEGMENT top{}, bottom{}, right{}, left{};
    double x0 = 0.0, y0 = 0.0, x1 = 0.0, y1 = 0.0;  // the box, internal units
    double leftLimit = 0.0, topLimit = 0.0, rightLimit = 0.0, bottomLimit = 0.0;
    double halfHeight = 0.0, halfWidth = 0.0, centreX = 0.0, centreY = 0.0;
    std::unique_ptr<CQZ_MivoPathList> guide;

private:
    void BuildEdges();
};
