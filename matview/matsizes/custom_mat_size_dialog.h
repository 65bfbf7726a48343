#pragma once
// CQZ_MivoCustomMatSizeDialog: "Custom Page Size": the mat size typed in
// inches, centimetres or millimetres within the program's limits (1 inch to
// GetMaxMatSize), and the user's named mat sizes (the custom mat size store
// of kind 0): the typed size can be saved under a name, saved sizes removed.
// The caller sets the chosen size and rebuilds its mat size menu when the
// named sizes changed (Run answers both).
#include <cstdint>
#include <optional>

#include "foundation/text/wide_string.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/control_list_view.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

struct CUSTOM_MAT_SIZE;
struct CUSTOM_MAT_SIZE_STORE;

// A mat size in thousandths of an inch.
struct MAT_SIZE_THOUSANDTHS {
    std::int32_t width = 0;
    std::int32_t height = 0;
    bool operator==(const MAT_SIZE_THOUSANDTHS&) const = default;
};

// What the dialog leaves for its caller.
struct CUSTOM_MAT_SIZE_OUTCOME {
    std::optional<MAT_SIZE_THOUSANDTHS> size;  // after OK: the mat size to set
    bool presetsChanged = false;               // the named sizes changed (also after Cancel)
};

// The dialog's log number.
inline constexpr std::uint32_t kCustomMatSizeDialogNumber = 2151;

class CQZ_MivoCustomMatSizeDialog : public CQZ_Dialog {
public:
    // The mat's size now (thousandths) and the document's display unit
    // (UNITS_INCHES, UNITS_MILLIMETRES, UNITS_CENTIMETRES), which the unit
    // list starts with.
    CQZ_MivoCustomMatSizeDialog(std::int32_t matWidth, std::int32_t matHeight,
                                std::int32_t documentUnits);

    // Runs the dialog modally over the owner and answers what the user chose.
    static CUSTOM_MAT_SIZE_OUTCOME Run(platform::HWND owner, std::int32_t matWidth,
                                       std::int32_t matHeight, std::int32_t documentUnits);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnNotify(platform::WPARAM controlId, platform::NMHDR* header) override;
    bool OnClose() override;
    // OK: the typed size checked against the limits (an error box and false
    // when it is outside), kept, and saved under the preset name when
    // "Save Preset" is checked (an existing name only after Yes). True when
    // the dialog may end with OK.
    bool ApplyControls() override;
    // Ends the dialog with the result (IDOK or IDCANCEL).
    virtual void Finish(platform::INT_PTR result);

    // The presets list again from the store, one row per entry.
    void FillPresets();
    // The unit list's row (0 inches, 1 cm, 2 mm) becomes the unit; both
    // numbers are converted into it.
    void ChangeUnit(std::int32_t newUnit);
    void RemoveSelectedPreset();
    // Empties the named sizes after the user confirms it.
    void RemoveAllPresets();
    // "Remove" is enabled exactly while a row is selected.
    void UpdateRemoveButton();

    std::int32_t unit = 0;  // row of the unit list: 0 inches, 1 cm, 2 mm
    CQZ_ControlEditBox widthBox, heightBox, nameBox;
    CQZ_ControlCheckBox savePresetBox;
    CQZ_ControlListView presetList;
    CQZ_ControlButton removeButton, removeAllButton;
    CQZ_ControlDropList unitList;
    std::int32_t width = 0, height = 0;  // thousandths: the mat's size, then the size read on OK
    CQZ_String presetName;
    bool presetsChanged = false;
    CUSTOM_MAT_SIZE_STORE* store = nullptr;
    platform::INT_PTR finishedWith = 0;  // the result Finish ended with

private:
    // Sets the arrows' range (1 inch to the largest size, in the unit) and
    // shows the two numbers with two decimals.
    void ShowSizes(double shownWidth, double shownHeight);
    bool SavePresetChecked();
    bool SavePreset(const MAT_SIZE_THOUSANDTHS& size);
};

// Units of the unit list and of CUSTOM_MAT_SIZE::unit: the length of an
// inch in the unit (1, 2.54, 25.4).
double MatSizeUnitsPerInch(std::int32_t unit);
// A number typed in the unit as whole thousandths of an inch: truncated,
// after rounding away the error of the conversion (39.37 cm is 15500).
std::int32_t MatSizeThousandths(double value, std::int32_t unit);
// A preset row's text: "%s (%.2f x %.2f inch)", "... cm)" or "... mm)" by
// the entry's unit.
CQZ_String MatSizePresetText(const CUSTOM_MAT_SIZE& entry);
