#pragma once
// The build's own cutter model: a print-and-cut machine with one machine
// model, reached through the printer connection by default, three
// registration marks, 1,000 steps per inch, speeds shown in mm/s.
#include "cutter/models/cutter.h"
#include "cutter/regmarks/regmarks.h"
#include "cutter/settings/cutter_settings.h"

// The machine family number of the build's own cutter.
constexpr std::int32_t kBrantleCutterKind = 82;

class CQZ_MivoCutterSettings_Brantle : public CQZ_MivoCutterSettings_Hpgl {
public:
    explicit CQZ_MivoCutterSettings_Brantle(CQZ_MivoCutter* cutter);

    // Replaces the base reset (the constructor ran the base one with every group).
    void Reset(std::int32_t groupMask) override;
    // The device steps between copies along Y.
    std::int32_t GetCopyStepAxis() override { return 4; }
    // The device does not run its registration-mark step.
    std::int32_t GetRegMarkReadMode() override { return 1; }
    CQZ_MivoRegMarksBase* GetRegMarks() override { return &regMarks; }
    // Print-and-cut print, print-and-cut cut, cut.
    void GetCutDrawTypes(std::vector<std::int32_t>& types) const override;

    CQZ_MivoRegMarksVarnow regMarks;
    CQZ_MivoRegMarks_AutoScan autoScanMarks;
};

class CQZ_MivoDevice;

class CQZ_MivoCutter_Brantle : public CQZ_MivoCutter {
public:
    CQZ_MivoCutter_Brantle();

    // A new Brantle device bound to this cutter, owned by the caller; null
    // until the device library installed its factory.
    CQZ_MivoDevice* CreateDevice();
    // The machine mode value: 1 selects pen 1 on a head reset and subtracts
    // the mat offset from shifted head moves.
    std::int32_t GetMode() const { return mode; }
    // The machine's axes run along the mat's.
    std::int32_t GetAxisMode() const { return 0; }

    std::int32_t GetOriginCorner() override { return 0; }
    std::int32_t GetSortOriginCorner() override { return 3; }
    std::int32_t GetDocumentCode() override { return 73; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    void GetDisplayName(CQZ_String& text) override { text.Assign(u"Brantle"); }
    void GetSpeedRange(std::int32_t& min, std::int32_t& max) override;
    void GetPressureRange(std::int32_t& min, std::int32_t& max) override;
    // Machine speeds 1..9 show as 2..10 mm/s, 10 and up in 5 mm/s steps from 15.
    std::int32_t SpeedToDisplay(std::int32_t value) override;
    std::int32_t DisplayToSpeed(std::int32_t shown) override;
    // "%dmm/s" of the displayed speed.
    void FormatSpeed(std::int32_t value, CQZ_String& text) override;
    // Rotated output runs along the machine's other axis.
    void ApplyMachineOrientation(double& x, double& y) override;
    void DesignToOrientedDevice(POINT_2D* points, std::size_t count) override;

    CQZ_MivoCutterSettings_Brantle settings{this};
    std::int32_t mode = 0;
    std::int32_t savedMode = 0;
};
