#pragma once
// The cone wrapper: artwork bent into the flat template of a cut-off cone
// (a cup, a tumbler, a lamp shade), so that it stands upright once the
// material is wrapped round the cone. The template is an annular sector, a
// rectangle for a cylinder; it can go into the result with the artwork.
//
// A cone needs a slant height of at least the difference of the radii; an
// impossible cone is refused and the last possible one stays in use, so no
// point of the template or the artwork is ever made of a NaN.
#include <memory>

#include "shapeops/effects/fx_base.h"

class CQZ_MivoFxWrapperSettings : public CQZ_MivoFxSettings {
public:
    CQZ_MivoFxWrapperSettings();

    // The derived values from the three sizes; false, changing nothing, for
    // a cone that cannot be built (a size not above 0 or not finite, or a
    // slant height below the difference of the radii).
    bool ComputeCone();
    bool IsCylinder() const { return sectorAngle == 0.0; }

    // Lengths in inches.
    double topDiameter = 2.25;
    double bottomDiameter = 1.5;
    double slantHeight = 2.25;
    bool addTemplate = true;
    double offsetX = 0.0;
    double offsetY = 0.0;
    double stretchX = 1.0;  // above 0
    double stretchY = 1.0;
    bool keepProportions = true;

    // Derived by ComputeCone.
    double verticalHeight = 0.0;
    double apexOffset = 0.0;
    double sectorAngle = 0.0;  // degrees; 0 for a cylinder
    double outerRadius = 0.0;
    double innerRadius = 0.0;
    // The sizes the derived values were made from: the cone in use.
    double coneTopDiameter = 0.0;
    double coneBottomDiameter = 0.0;
    double coneSlantHeight = 0.0;
};

class CQZ_MivoFxWrapper;

class CQZ_MivoTranslateCurve_Wrapper : public CQZ_MivoTranslateCurve {
public:
    explicit CQZ_MivoTranslateCurve_Wrapper(const CQZ_MivoFxWrapper* owner) : effect_(owner) {}
    void MapPoint(double x, double y, double& outX, double& outY) override;

private:
    const CQZ_MivoFxWrapper* effect_;
};

// The template of the cone in use: apex at the origin, y growing downwards,
// the wide arc above the apex (below it when the bottom is the wider end).
CQZ_MivoPathList* BuildWrapperTemplate(const CQZ_MivoFxWrapperSettings& settings);

class CQZ_MivoFxWrapper : public CQZ_MivoFx {
public:
    CQZ_MivoFxWrapper();
    ~CQZ_MivoFxWrapper() override;

    // The cone, the bent entries and a new template.
    bool Apply() override;
    // The base group with the template; centred on the selection by the
    // template's centre (by the group's without a template).
    CQZ_MivoObject* BuildResultGroup() override;
    // Every bent leaf, and the template when asked for, in one group
    // "<wrapper>" below the page's root, emptied owners removed.
    bool CommitResults() override;
    // A shape of the template as a top-level object of the page.
    void FinishCommit(PAGE_DATA* page) override;

    CQZ_MivoFxWrapperSettings settings;
    CQZ_MivoTranslateCurve_Wrapper translator;
    std::unique_ptr<CQZ_MivoPathList> templateOutline;  // null once used

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
};

// A shape of the outline without fill, owned by the caller.
CQZ_MivoObjectShape* NewTemplateShape(const CQZ_MivoPathList& outline);
