#pragma once
// The arch: the selection laid around an ellipse. A point's distance from
// the selection's vertical centre line becomes a distance along the rim
// from the top of the ellipse (clockwise to the right, counter-clockwise to
// the left), and its height above the selection's bottom becomes a distance
// outwards from the rim. The preview shows the ellipse as a guide.
#include <memory>

#include "geometry/math/cubic_length_table.h"
#include "geometry/math/cubic_segment.h"
#include "shapeops/effects/fx_base.h"

class CQZ_MivoFxArch;

class CQZ_MivoFxArchSettings : public CQZ_MivoFxSettings {
public:
    double diameterX = 3.0;  // inches, above 0
    double diameterY = 2.0;  // inches, above 0
    // Kept and edited by the dialog; the mapping reads the diameters only.
    double startOffset = 0.0;
    int position = 0;  // 0 top, 1 bottom, 2 left, 3 right
    int align = 0;     // 0 outside, 1 inside
};

class CQZ_MivoTranslateCurve_Arch : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_Arch(CQZ_MivoFxArch* owner) : effect(owner) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;
    // The bottom centre of the selection: every point has dy <= 0.
    void ComputeCenter() override;

    CQZ_MivoFxArch* effect;
};

class CQZ_MivoFxArch : public CQZ_MivoFx {
public:
    CQZ_MivoFxArch();
    ~CQZ_MivoFxArch() override;

    // Identity results (the design unchanged) and false for diameters that
    // are not finite and above 0.
    bool Apply() override;
    CQZ_MivoObject* BuildResultGroup() override;
    // One group of the bent leaves, centred on the selection; emptied owners
    // stay.
    bool CommitResults() override;
    void FinishCommit(PAGE_DATA* page) override;

    // The ellipse of the settings around (0, 0) in internal units: left to
    // top, top to right, right to bottom, bottom to left.
    void BuildSegments();
    // Measures the segments both ways (their tables and lengths) and
    // answers the rim's length.
    double Perimeter();

    CQZ_MivoFxArchSettings settings;
    CQZ_MivoTranslateCurve_Arch translator;
    CUBIC_SEGMENT segments[4] = {};
    // Each segment's sampled length from its start [0] and from its end [1]:
    // every point measures along the rim, so the chords are summed once.
    CUBIC_LENGTH_TABLE lengths[4][2];
    std::unique_ptr<CQZ_MivoPathList> guide;
    double radiusX = 0.0;  // internal units
    double radiusY = 0.0;
    double perimeter = 0.0;
};
