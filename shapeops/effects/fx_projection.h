#pragma once
// The projection effects: 3D rotate (turned about three axes, with an
// optional perspective), perspective (turned and projected flat) and the
// title crawl (tilted backwards so that it narrows towards the top).
#include "shapeops/effects/fx_base.h"

// The rotation R = Rx(a) Ry(b) Rz(c) applied to the row vector [dx, dy, 0, 1]
// (degrees).
void RotatePoint3d(double a, double b, double c, double dx, double dy, double& x, double& y,
                   double& z);

class CQZ_MivoFx3dRotateSettings : public CQZ_MivoFxSettings {
public:
    // Brought into [-360, 360].
    bool SetRotationY(double value);
    bool SetRotationZ(double value);
    static double WrapClosed360(double value);

    double rotationX = 0.0;
    double rotationY = 0.0;
    double rotationZ = 0.0;
    double perspective = 0.0;  // 0 (none) to 100
};

class CQZ_MivoTranslateCurve_3dRotate : public CQZ_MivoTranslateCurve {
public:
    void MapPoint(double x, double y, double& outX, double& outY) override;
    double rotationX = 0.0;
    double rotationY = 0.0;
    double rotationZ = 0.0;
    double perspective = 0.0;
};

class CQZ_MivoFx3dRotate : public CQZ_MivoFx {
public:
    CQZ_MivoFx3dRotateSettings settings;
    CQZ_MivoTranslateCurve_3dRotate translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
    void PrepareTranslator() override;
};

class CQZ_MivoFxPerspectiveSettings : public CQZ_MivoFxSettings {
public:
    double angleX = 0.0;
    double angleY = 0.0;
    double angleZ = 0.0;
};

class CQZ_MivoTranslateCurve_Perspective : public CQZ_MivoTranslateCurve {
public:
    void MapPoint(double x, double y, double& outX, double& outY) override;
    double angleX = 0.0;
    double angleY = 0.0;
    double angleZ = 0.0;
};

class CQZ_MivoFxPerspective : public CQZ_MivoFx {
public:
    CQZ_MivoFxPerspectiveSettings settings;
    CQZ_MivoTranslateCurve_Perspective translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
    void PrepareTranslator() override;
};

class CQZ_MivoFxTitleCrawlSettings : public CQZ_MivoFxSettings {
public:
    // Brought into (-360, 360): 360 becomes 0.
    bool SetAngle(double value);
    static double WrapOpen360(double value);

    double angle = -45.0;
    double height = 3.0;  // inches
};

class CQZ_MivoTranslateCurve_StarWars : public CQZ_MivoTranslateCurve {
public:
    void MapPoint(double x, double y, double& outX, double& outY) override;
    double angle = -45.0;
    double height = 3.0;
};

class CQZ_MivoFxTitleCrawl : public CQZ_MivoFx {
public:
    CQZ_MivoFxTitleCrawlSettings settings;
    CQZ_MivoTranslateCurve_StarWars translator;

protected:
    CQZ_MivoTranslateCurve* TranslatorForApply() override { return &translator; }
    void PrepareTranslator() override;
};
