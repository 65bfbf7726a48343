#pragma once
// The shadow effects make one new object beside the selection instead of
// bending it: the cast shadow projects the selection's outlines onto a floor
// in perspective from a point light; the drop shadow is an offset copy of the
// selection's silhouette, optionally kept a gap (inset) away from the
// artwork. Both cut the artwork out when asked. Their dialogs take the
// shadow and insert it themselves; CommitResults changes nothing.
#include <memory>

#include "foundation/system/color.h"
#include "shapeops/effects/fx_base.h"

// Grey 0.5, the shadows' default colour.
CQZ_Color DefaultShadowColor();

// The silhouette of every entry of the effect: their union, or a plain copy
// of the one outline; null without entries or when nothing results.
CQZ_MivoObject* MakeSourceUnion(const CQZ_MivoFx& effect);

class CQZ_MivoFxCastShadowSettings : public CQZ_MivoFxSettings {
public:
    CQZ_MivoFxCastShadowSettings();
    double lightX = 2.0;  // inches from the selection's centre
    double lightY = 2.0;  // inches above the selection's top
    double lightZ = 2.0;  // in front (its size); the sign: behind (> 0) or in front
    double viewX = 0.0;   // edited, not used by the projection
    double viewY = 1.0;
    double viewZ = 2.0;  // viewing distance
    bool removeForeground = true;
    CQZ_Color color;
    bool previewMode = false;
};

class CQZ_MivoTranslateCurve_CastShadow : public CQZ_MivoTranslateCurve {
public:
    CQZ_MivoTranslateCurve_CastShadow() { subdivideCurves = false; }
    // A point whose ray misses the floor or the view gives a NaN, which the
    // translator drops.
    void MapPoint(double x, double y, double& outX, double& outY) override;
    const CQZ_MivoFxCastShadowSettings* settings = nullptr;
};

class CQZ_MivoFxCastShadow : public CQZ_MivoFx {
public:
    CQZ_MivoFxCastShadow();
    ~CQZ_MivoFxCastShadow() override;

    // The base collection, then the silhouette; false without one.
    bool SetSource(SELECTION_SET* set, int flags) override;
    // False without a silhouette.
    bool Apply() override;
    // Preview: the group of projected outlines in the colour. Otherwise one
    // shape (the outlines united), the artwork cut out when asked.
    CQZ_MivoObject* BuildResultGroup() override;
    bool CommitResults() override { return true; }

    CQZ_MivoFxCastShadowSettings settings;
    CQZ_MivoTranslateCurve_CastShadow translator;
    std::unique_ptr<CQZ_MivoObject> sourceUnion;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
};

class CQZ_MivoFxDropShadowSettings : public CQZ_MivoFxSettings {
public:
    CQZ_MivoFxDropShadowSettings();
    double offsetX = 0.1;  // inches
    double offsetY = 0.1;
    double inset = 0.0;  // gap kept round the artwork, inches
    CQZ_Color color;
    bool removeForeground = false;
    bool previewMode = false;
};

class CQZ_MivoFxDropShadow : public CQZ_MivoFx {
public:
    CQZ_MivoFxDropShadow();
    ~CQZ_MivoFxDropShadow() override;

    bool SetSource(SELECTION_SET* set, int flags) override;
    // A new shadow from the silhouette; false without one.
    bool Apply() override;
    // The effect's own shadow (no copy): the caller takes it over by
    // clearing `shadow`.
    CQZ_MivoObject* BuildResultGroup() override { return shadow.get(); }
    bool CommitResults() override { return true; }
    // The shadow handed over to the caller.
    CQZ_MivoObject* ReleaseShadow() { return shadow.release(); }

    std::unique_ptr<CQZ_MivoObject> shadow;
    std::unique_ptr<CQZ_MivoObject> insetObject;  // the silhouette grown by the inset
    std::unique_ptr<CQZ_MivoObject> sourceUnion;
    CQZ_MivoFxDropShadowSettings settings;
    double lastInset = -10.0;  // the inset insetObject was made for
};
