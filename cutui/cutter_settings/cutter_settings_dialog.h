#pragma once
// CQZ_MivoCutterSettingsDialog (template 589 "Cutter Settings"): the
// machine-level settings of the current cutter. The capability mask of the
// cutter's settings decides which groups are attached and shown. Save
// checks and stores the values and has the cutter write its preferences;
// a refused value keeps the dialog open.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "ui/controls/control_drop_list.h"
#include "ui/controls/edit_box.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoCutter;
class CQZ_MivoCutterSettings;
class CQZ_MivoCutUI;
class CQZ_MivoRegMarksBase;
struct PROJECT_DOCUMENT;

inline constexpr std::uint32_t kCutterSettingsTemplate = 589;

// Capability bits of the groups built here.
enum : std::uint32_t {
    CUTTER_SETTINGS_RESOLUTION = 0x1,
    CUTTER_SETTINGS_BAUD = 0x2,
    CUTTER_SETTINGS_REGMARKS = 0x4,
    CUTTER_SETTINGS_REGMARKS_ALT = 0x8,
    CUTTER_SETTINGS_BLADE_OFFSET = 0x40,
    CUTTER_SETTINGS_OVERCUT = 0x80,
    CUTTER_SETTINGS_LANGUAGE = 0x10,
    CUTTER_SETTINGS_ORIGIN_OFFSET = 0x100,
    CUTTER_SETTINGS_CURVES = 0x200,
    CUTTER_SETTINGS_COMM_SPEED = 0x400,
    CUTTER_SETTINGS_SCORING = 0x1000,
    CUTTER_SETTINGS_PREVIEW_SPEED = 0x2000,
    CUTTER_SETTINGS_SIMPLE_VALUES = 0x4000,
    CUTTER_SETTINGS_JOG = 0x8000,
    CUTTER_SETTINGS_MOVE_SPEED = 0x10000,
    CUTTER_SETTINGS_STEP_SIZE = 0x200000,
    CUTTER_SETTINGS_SEGMENTS_X = 0x80000,
    CUTTER_SETTINGS_TOOL_OFFSETS = 0x400000,
    CUTTER_SETTINGS_SENSITIVITY = 0x2000000,
    CUTTER_SETTINGS_SEGMENTS_Y = 0x4000000,
    CUTTER_SETTINGS_SEGMENTS_XY = 0x8000000,
    CUTTER_SETTINGS_FIRMWARE = 0x1000000,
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
    IDC_CUTTER_OVERCUT_LABEL = 2032,
    IDC_CUTTER_OVERCUT = 1818,
    IDC_CUTTER_ORIGIN_X = 1599,
    IDC_CUTTER_ORIGIN_Y = 1826,
    IDC_CUTTER_TOOL_OFFSET_X_LABEL = 2203,
    IDC_CUTTER_TOOL_OFFSET_X = 2213,
    IDC_CUTTER_TOOL_OFFSET_Y_LABEL = 2204,
    IDC_CUTTER_TOOL_OFFSET_Y = 2017,
    IDC_CUTTER_SURFACE_HEIGHT = 2104,
    IDC_CUTTER_MARK_TYPE = 1825,
    IDC_CUTTER_MARK_PLACEMENT = 2438,
    IDC_CUTTER_MARK_OFFSET_LABEL = 2025,
    IDC_CUTTER_MARK_OFFSET = 1771,
    IDC_CUTTER_MARK_SIZE_LABEL = 2026,
    IDC_CUTTER_MARK_SIZE = 1769,
    IDC_CUTTER_MARK_THICKNESS_LABEL = 2027,
    IDC_CUTTER_MARK_THICKNESS = 1770,
    IDC_CUTTER_SEGMENTS_X = 2441,
    IDC_CUTTER_SEGMENT_X_LABEL = 2443,
    IDC_CUTTER_SEGMENT_X_STEP = 2446,
    IDC_CUTTER_SEGMENTS_Y = 2442,
    IDC_CUTTER_SEGMENT_Y_LABEL = 2444,
    IDC_CUTTER_SEGMENT_Y_STEP = 2445,
    IDC_CUTTER_SENSITIVITY_LABEL = 2432,
    IDC_CUTTER_SENSITIVITY = 2105,
    IDC_CUTTER_UPDATE_FIRMWARE = 2282,
    // The machine page.
    IDC_CUTTER_LANGUAGE_LABEL = 1787,
    IDC_CUTTER_LANGUAGE = 1786,
    IDC_CUTTER_STEP_SIZE_LABEL = 2028,
    IDC_CUTTER_STEP_SIZE = 1807,
    IDC_CUTTER_CURVES_LABEL = 2287,
    IDC_CUTTER_CURVES = 1823,
    IDC_CUTTER_COMM_SPEED_LABEL = 2290,
    IDC_CUTTER_COMM_SPEED = 1824,
    IDC_CUTTER_SIMPLE_VALUES = 1850,
    IDC_CUTTER_JOG_GROUP = 2031,
    IDC_CUTTER_JOG_NORMAL_LABEL = 2029,
    IDC_CUTTER_JOG_NORMAL = 1880,
    IDC_CUTTER_JOG_FAST_LABEL = 2030,
    IDC_CUTTER_JOG_FAST = 1881,
    IDC_CUTTER_SCORING_LABEL = 2291,
    IDC_CUTTER_SCORING = 1805,
    IDC_CUTTER_SCORING_TEXT = 1848,
    IDC_CUTTER_PREVIEW_SPEED_LABEL = 2292,
    IDC_CUTTER_PREVIEW_SPEED = 1847,
    IDC_CUTTER_PREVIEW_SPEED_TEXT = 1849,
    IDC_CUTTER_USE_MOVE_SPEED = 1888,
    IDC_CUTTER_MOVE_SPEED = 1887,
    IDC_CUTTER_MOVE_SPEED_TEXT = 1889,
    // Switches between the settings and the machine page (589 only).
    IDC_CUTTER_PAGE = 2293,
    // The labels of groups a cutter may not offer, hidden with their fields.
    IDC_CUTTER_UNITS_LABEL = 2294,
    IDC_CUTTER_X_RESOLUTION_LABEL = 2295,
    IDC_CUTTER_Y_RESOLUTION_LABEL = 2296,
    IDC_CUTTER_ORIGIN_LABEL = 2297,
    IDC_CUTTER_SURFACE_HEIGHT_LABEL = 2298,
};

// The pages of template 589.
enum : int {
    CUTTER_PAGE_SETTINGS = 0,
    CUTTER_PAGE_MACHINE = 1,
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
    // Set Defaults: resets the settings' groups of this dialog and the mark
    // set at once (Cancel keeps the reset) and shows them in inches.
    virtual void OnSetDefaults();
    // The firmware update dialog, modal over this one, with the cut UI's
    // device and document.
    virtual void OnUpdateFirmware();
    // A box reports a committed value: runs OnControlNotify with its window.
    virtual void OnValueCommitted(CQZ_ControlEditBox* box);
    // The registration-mark layout and placement lists changed.
    virtual void OnMarkTypeChanged();
    virtual void OnMarkPlacementChanged();
    // Device steps from a value in a display unit and back, by the base
    // steps per inch (X and Y share the base).
    virtual double ToDeviceX(double value, std::int32_t unit) const {
        return ToDevice(value, unit);
    }
    virtual double ToDeviceY(double value, std::int32_t unit) const {
        return ToDevice(value, unit);
    }
    virtual double FromDeviceX(double value, std::int32_t unit) const {
        return FromDevice(value, unit);
    }
    virtual double FromDeviceY(double value, std::int32_t unit) const {
        return FromDevice(value, unit);
    }

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // The three sliders refresh their value texts.
    bool OnHScroll(platform::WPARAM code, platform::HWND control) override;

    std::int32_t GetDisplayUnit() const { return displayUnit; }
    // Shows the page's offered items and hides the other page's; templates
    // without the page button have one page.
    void SelectPage(int page);
    int GetPage() const { return page; }
    // Registration-mark offsets, sizes and steps are shown times this
    // factor of inches (1 inch, 25.4 mm, 2.54 cm).
    double GetMarkFactor() const { return markFactor; }

protected:
    double ToDevice(double value, std::int32_t unit) const;
    double FromDevice(double value, std::int32_t unit) const;
    // Offers or withdraws the item; it shows while its page is shown.
    void ShowItem(std::uint32_t id, bool show);
    int PageOf(std::uint32_t id) const;
    // The machine page's groups (cutter_settings_machine.cpp).
    void InitMachineControls();
    void UpdateMachineControls();
    void ApplyMachineControls();
    void ShowSliderText(std::uint32_t slider);
    void SetSliderRange(std::uint32_t slider, bool speed);
    std::int32_t SliderPosition(std::uint32_t slider);
    std::u16string ItemText(std::uint32_t id);
    void SetItemText(std::uint32_t id, const std::u16string& text);
    void ShowResolutions();
    // Blade offset or overcut (by its box) of the first cut tool, clamped
    // to its range; answers the value stored.
    double StoreToolLength(std::uint32_t id, double millimetres);
    bool ReadNumber(std::uint32_t id, double& value);
    bool IsChecked(std::uint32_t id);
    void EnableItem(std::uint32_t id, bool enable);

    // The registration-mark group (cutter_settings_regmarks.cpp).
    bool HasMarkGroup() const;
    void CreateMarkControls();
    void InitMarkControls();
    void SetMarkUnits();
    void UpdateMarkControls();
    void ShowMarkValues();
    void UpdateSegmentControls();
    bool ApplyMarkControls();
    bool CommitMarkBox(platform::HWND box);
    void OnSegmentsToggled(std::uint32_t id);
    void StoreSelectedMarkType();
    void ShowOffset();
    void ShowSize();
    void ShowThickness();
    void ShowStep(CQZ_ControlEditBoxMeasure& box, double millimetres);
    void RefuseOffset();
    void RefuseSize();
    void RefuseThickness();

    CQZ_MivoCutter* cutter;
    CQZ_MivoCutterSettings* settings;
    std::uint32_t capabilities;
    std::int32_t displayUnit = RESOLUTION_UNIT_INCH;
    CQZ_MivoCutUI* cutUI = nullptr;
    // The page shown, whether the template has pages, and which items the
    // capability mask (or the template) offers.
    int page = CUTTER_PAGE_SETTINGS;
    bool hasPages = false;
    std::map<platform::HWND, bool> offered;

    CQZ_MivoRegMarksBase* regMarks = nullptr;
    std::int32_t documentUnit = 0;
    double markFactor = 1.0;
    // The capability bit of each entry of the mark type list, in list order.
    std::vector<std::uint32_t> markTypeBits;
    CQZ_ControlEditBoxMeasure offsetBox, sizeBox, thicknessBox, stepXBox, stepYBox;
    CQZ_ControlEditBox sensitivityBox;
    CQZ_ControlDropList markTypeList, placementList;
};

// The variant of the cutters that tune their blades with the Test Cut
// dialog: with X segment marks offered, "Use Segment Marks Y" is hidden.
class CQZ_MivoCutterSettingsDialog_Pexa : public CQZ_MivoCutterSettingsDialog {
public:
    using CQZ_MivoCutterSettingsDialog::CQZ_MivoCutterSettingsDialog;
    bool CreateControls() override;
};
