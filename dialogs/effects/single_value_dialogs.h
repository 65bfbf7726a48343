#pragma once
// The effect dialogs with one to three numbers: Barrel Distortion, Random
// Edge, Spherical Map, Wave, Title Crawl, Canned and Perspective. A refused
// value never shows a message: leaving the box keeps the setting, OK keeps
// the dialog open.
#include "dialogs/effects/fx_dialog.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoFxBarrelDistortion;
class CQZ_MivoFxPerspective;
class CQZ_MivoFxRandomEdge;
class CQZ_MivoFxSphericalMap;
class CQZ_MivoFxTitleCrawl;
class CQZ_MivoFxTunaCan;
class CQZ_MivoFxWave;

// A strength of -100 to 100; a refused one puts the stored value back.
class CQZ_MivoFxDialog_BarrelDistortion : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_BarrelDistortion(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    CQZ_ControlEditBox strengthBox;

protected:
    virtual int& Strength();
    virtual std::unique_ptr<CQZ_MivoFx> MakeEffect();
};

// The barrel dialog's code on the spherical map; its template shows no box,
// so OK bends with the default strength.
class CQZ_MivoFxDialog_SphericalMap : public CQZ_MivoFxDialog_BarrelDistortion {
public:
    CQZ_MivoFxDialog_SphericalMap(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);

protected:
    int& Strength() override;
    std::unique_ptr<CQZ_MivoFx> MakeEffect() override;
};

class CQZ_MivoFxDialog_RandomEdge : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_RandomEdge(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    CQZ_ControlEditBox thresholdBox;
};

class CQZ_MivoFxDialog_Wave : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Wave(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    CQZ_ControlEditBox cyclesBox;
    CQZ_ControlEditBox amplitudeBox;
};

// An angle brought into (-360, 360) and a length above 0 (Title Crawl's
// height, the can's diameter).
class CQZ_MivoFxDialog_TitleCrawl : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_TitleCrawl(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged(int boxUnit) override;

    CQZ_ControlEditBox angleBox;
    CQZ_ControlEditBoxMeasure lengthBox;

protected:
    virtual std::uint32_t LengthItem() const;
    virtual std::unique_ptr<CQZ_MivoFx> MakeEffect();
    virtual void SetAngle(double degrees);
    virtual double Angle();
    virtual double& Length();
};

// The title crawl's boxes on the can; the diameter starts at 1.1 times the
// selection's width every time the dialog opens.
class CQZ_MivoFxDialog_TunaCan : public CQZ_MivoFxDialog_TitleCrawl {
public:
    CQZ_MivoFxDialog_TunaCan(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    void UpdateControls() override;

protected:
    std::uint32_t LengthItem() const override;
    std::unique_ptr<CQZ_MivoFx> MakeEffect() override;
    void SetAngle(double degrees) override;
    double Angle() override;
    double& Length() override;
};

// Three angles shown times the unit factor, like lengths, without a unit.
class CQZ_MivoFxDialog_Perspective : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Perspective(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    void OnUnitsChanged(int boxUnit) override;

    CQZ_ControlEditBox xBox, yBox, zBox;

private:
    double* Setting(int index);
};
