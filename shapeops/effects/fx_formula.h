#pragma once
// The formula effects: barrel distortion and spherical map (the middles or
// the ends of the selection's sides pulled in), wave (points moved up and down
// along a sine), tuna can (rolled round a tilted cylinder) and random edge
// (every point shaken by a small random amount).
#include <memory>

#include "foundation/system/classic_random.h"
#include "shapeops/effects/fx_base.h"

class CQZ_MivoFxBarrelDistortionSettings : public CQZ_MivoFxSettings {
public:
    int strength = 10;  // -100 to 100
};

class CQZ_MivoFxSphericalMapSettings : public CQZ_MivoFxSettings {
public:
    int strength = 1;  // -100 to 100
};

// The barrel mapping, on whole internal units when `truncate` (the
// spherical map). A box without width (height) leaves x (y) unbent.
void BarrelMapPoint(double x, double y, double centerX, double centerY, const BOX_2D& bounds,
                    int strength, bool truncate, double& outX, double& outY);

class CQZ_MivoFxBarrelDistortion;
class CQZ_MivoFxSphericalMap;

class CQZ_MivoTranslateCurve_BarrelDistortion : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_BarrelDistortion(const int* strengthSource)
        : strength_(strengthSource) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;

private:
    const int* strength_;
};

class CQZ_MivoTranslateCurve_SphericalMap : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_SphericalMap(const int* strengthSource)
        : strength_(strengthSource) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;

private:
    const int* strength_;
};

class CQZ_MivoFxBarrelDistortion : public CQZ_MivoFx {
public:
    CQZ_MivoFxBarrelDistortion() : translator(&settings.strength) {}
    // The base group, centred on the selection.
    CQZ_MivoObject* BuildResultGroup() override;
    // Every bent leaf in one group "<barreldistort>" below the page's root.
    bool CommitResults() override;

    CQZ_MivoFxBarrelDistortionSettings settings;
    CQZ_MivoTranslateCurve_BarrelDistortion translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
};

class CQZ_MivoFxSphericalMap : public CQZ_MivoFx {
public:
    CQZ_MivoFxSphericalMap() : translator(&settings.strength) {}

    CQZ_MivoFxSphericalMapSettings settings;
    CQZ_MivoTranslateCurve_SphericalMap translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
};

class CQZ_MivoFxWaveSettings : public CQZ_MivoFxSettings {
public:
    double cycles = 0.1;     // waves per inch
    double amplitude = 0.2;  // inches
};

class CQZ_MivoTranslateCurve_Wave : public CQZ_MivoTranslateCurve {
public:
    // The phase is measured from the mat's origin.
    void ComputeCenter() override;
    void MapPoint(double x, double y, double& outX, double& outY) override;
    double cycles = 0.1;
    double amplitude = 0.2;
};

class CQZ_MivoFxWave : public CQZ_MivoFx {
public:
    CQZ_MivoFxWaveSettings settings;
    CQZ_MivoTranslateCurve_Wave translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
    void PrepareTranslator() override;
};

class CQZ_MivoFxTunaCanSettings : public CQZ_MivoFxSettings {
public:
    // Brought into (-360, 360) as the title crawl's angle.
    bool SetAngle(double value);
    double angle = -10.0;
    double diameter = 3.0;  // inches
};

class CQZ_MivoTranslateCurve_TunaCan : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_TunaCan(const CQZ_MivoFxTunaCanSettings* source)
        : settings_(source) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;

private:
    const CQZ_MivoFxTunaCanSettings* settings_;
};

class CQZ_MivoFxTunaCan : public CQZ_MivoFx {
public:
    CQZ_MivoFxTunaCan() : translator(&settings) {}
    // Entries, then the guide: the can's rims and side edges, bent.
    bool Apply() override;
    // The base group with a shape of the guide; the guide is used up.
    CQZ_MivoObject* BuildResultGroup() override;

    CQZ_MivoFxTunaCanSettings settings;
    CQZ_MivoTranslateCurve_TunaCan translator;
    std::unique_ptr<CQZ_MivoPathList> guide;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
};

class CQZ_MivoFxRandomEdgeSettings : public CQZ_MivoFxSettings {
public:
    double threshold = 10.0;  // internal units; below 1 nothing moves
};

class CQZ_MivoTranslateCurve_Random : public CQZ_MivoTranslateCurve {
public:
    // Offsets in [-3, n - 4] with n the whole part of the threshold.
    void MapPoint(double x, double y, double& outX, double& outY) override;
    // A polyline is shaken at points one to two spacings apart: points
    // packed closer than the offsets reach would cross each other at every
    // step and leave a tangle of tiny loops.
    bool TranslatePath(const BEZIER_PATH* path) override;
    // The distance between shaken points; 0 when nothing moves.
    double ShakeSpacing() const;
    double threshold = 10.0;
    ClassicRandom* random = nullptr;  // the effect's own generator
};

class CQZ_MivoFxRandomEdge : public CQZ_MivoFx {
public:
    CQZ_MivoFxRandomEdge() { translator.random = &random; }
    // Every committed shape is cleaned of the crossings the offsets made.
    void ProcessObject(CQZ_MivoObject* shape) override;

    CQZ_MivoFxRandomEdgeSettings settings;
    CQZ_MivoTranslateCurve_Random translator;
    ClassicRandom random;  // seedable: a fixed seed repeats a run

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
    void PrepareTranslator() override;
};
