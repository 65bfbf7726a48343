#pragma once
// CQZ_MivoCutterSettingsDialog (template 589 "Cutter Settings"): the
// machine-level settings of the current cutter. The capability mask of the
// cutter's settings decides which groups are attached and shown. Save
// checks and stores the values and has the cutter write its preferences;
// a refused value keeps the dialog open.
#include <cstdint>
#include <string>

#include "ui/dialogs/dialog.h"

class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutUI;
struct PROJECT_DOCUMENT;

inline constexpr std::uint32_t kCutterSettingsTemplate = 589;

// Capability bits of the groups built here.
enum : std::uint32_t {
    CUTTER_SETTINGS_RESOLUTION = 0x1,
    CUTTER_SETTINGS_BAUD = 0x2,
    CUTTER_SETTINGS_BLADE_OFFSET = 0x40,
    CUTTER_SETTINGS_ORIGIN_OFFSET = 0x100,
    CUTTER_SETTINGS_TOOL_OFFSETS = 0x400000,
};

// Items of template 589.
enum : std::uint32_t {
    IDC_CUTTER_UNITS = 1765,
    IDC_CUTTER_X_RESOLUTION = 1766,
    IDC_CUTTER_Y_RESOLUTION = 1767,
    IDC_CUTTER_DEFAULTS = 1768,
    IDC_CUTTER_BAUD_LABEL = 1783,
    IDC_CUTTER_BAUD = 1784,
    IDC_CUTTER_BLADE_OFFSET_LABEL = 1819,
    IDC_CUTTER_BLADE_OFFSET = 1844,
    IDC_CUTTER_ORIGIN_X = 1599,
    IDC_CUTTER_ORIGIN_Y = 1826,
    IDC_CUTTER_TOOL_OFFSET_X_LABEL = 2203,
    IDC_CUTTER_TOOL_OFFSET_X = 2213,
    IDC_CUTTER_TOOL_OFFSET_Y_LABEL = 2204,
    IDC_CUTTER_TOOL_OFFSET_Y = 2017,
    IDC_CUTTER_SURFACE_HEIGHT = 2104,
};

// Display units of the resolutions.
enum : std::int32_t {
    RESOLUTION_UNIT_INCH = 0,
    RESOLUTION_UNIT_MM = 1,
    RESOLUTION_UNIT_DEVICE = 2,
};

class CQZ_MivoCutterSettingsDialog : public CQZ_Dialog {
public:
    CQZ_MivoCutterSettingsDialog(PROJECT_DOCUMENT* document, CQZ_MivoCutter* cutter,
                                 std::uint32_t capabilities);

    // Modal over `owner` on the template the cutter's model uses.
    platform::INT_PTR Run(std::uint32_t templateId, platform::HWND owner);
    void SetCutUI(CQZ_MivoCutUI* ui) { cutUI = ui; }

    virtual platform::HWND GetMessageOwner() { return nullptr; }
    // IDOK has the cutter write its preferences first.
    virtual void EndDialogWith(platform::INT_PTR result);
    virtual void OnUnitsChanged();
    // Device steps from a value in a display unit and back, by the base
    // steps per inch (X and Y share the base).
    virtual double ToDeviceX(double value, std::int32_t unit) const { return ToDevice(value, unit); }
    virtual double ToDeviceY(double value, std::int32_t unit) const { return ToDevice(value, unit); }
    virtual double FromDeviceX(double value, std::int32_t unit) const {
        return FromDevice(value, unit);
    }
    virtual double FromDeviceY(double value, std::int32_t unit) const {
        return FromDevice(value, unit);
    }

    bool OnInitDialog() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    std::int32_t GetDisplayUnit() const { return displayUnit; }

private:
    double ToDevice(double value, std::int32_t unit) const;
    double FromDevice(double value, std::int32_t unit) const;
    void ShowItem(std::uint32_t id, bool show);
    std::u16string ItemText(std::uint32_t id);
    void SetItemText(std::uint32_t id, const std::u16string& text);
    void ShowResolutions();
    bool ReadNumber(std::uint32_t id, double& value);

    CQZ_MivoCutter* cutter;
    CQZ_MivoCutterSettings* settings;
    std::uint32_t capabilities;
    std::int32_t displayUnit = RESOLUTION_UNIT_INCH;
    CQZ_MivoCutUI* cutUI = nullptr;
};
