#pragma once
// CQZ_MivoFxDialog_Wrapper: Effects > "Wrapper" (the Cone Wrapper dialog).
// The cone's top and bottom are typed as diameter, radius or circumference
// and its height as slant or vertical height; the dialog converts them to
// the stored diameters and slant height. Unlike the other effect dialogs it
// remembers its nine values in the preferences. A cone whose slant height is
// below the difference of its radii is refused: OK keeps the dialog open.
#include "dialogs/effects/fx_dialog.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"

class CQZ_MivoFxWrapperSettings;

// Rows of the size lists and of the height list.
enum WRAPPER_SIZE_FORM : std::int32_t {
    WRAPPER_FORM_DIAMETER = 0,
    WRAPPER_FORM_RADIUS = 1,
    WRAPPER_FORM_CIRCUMFERENCE = 2,
};
enum WRAPPER_HEIGHT_FORM : std::int32_t {
    WRAPPER_FORM_SLANT = 0,
    WRAPPER_FORM_VERTICAL = 1,
};

// A stored diameter shown in a form (times the unit factor), and a shown
// value read back into a diameter; false for a value not above 0.
double WrapperSizeShown(double diameter, std::int32_t form, double unitFactor);
bool WrapperSizeStored(double shown, std::int32_t form, double unitFactor, double& diameter);
// The slant height shown as slant or vertical height (c: the difference of
// the radii), and read back.
double WrapperHeightShown(double slant, double c, std::int32_t form, double unitFactor);
bool WrapperHeightStored(double shown, double c, std::int32_t form, double unitFactor,
                         double& slant);

class CQZ_MivoFxDialog_Wrapper : public CQZ_MivoFxDialog {
public:
    CQZ_MivoFxDialog_Wrapper(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);

    bool CreateControls() override;
    bool InitControls() override;
    void OnUnitsChanged(int boxUnit) override;
    void UpdateControls() override;
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;

    // The three sizes shown in their forms, and read from their boxes.
    void ShowTop();
    void ShowBottom();
    void ShowHeight();
    bool ReadTop();
    bool ReadBottom();
    bool ReadHeight();

    std::int32_t topForm = WRAPPER_FORM_DIAMETER;
    std::int32_t bottomForm = WRAPPER_FORM_DIAMETER;
    std::int32_t heightForm = WRAPPER_FORM_SLANT;
    CQZ_ControlEditBoxMeasure topBox;
    CQZ_ControlEditBoxMeasure bottomBox;
    CQZ_ControlEditBoxMeasure heightBox;
    CQZ_ControlDropList topFormList;
    CQZ_ControlDropList bottomFormList;
    CQZ_ControlDropList heightFormList;
    CQZ_ControlCheckBox addTemplateCheck;
    CQZ_ControlEditBoxMeasure xOffsetBox;
    CQZ_ControlEditBoxMeasure yOffsetBox;
    CQZ_ControlEditBoxMeasure xScaleBox;
    CQZ_ControlEditBoxMeasure yScaleBox;
    CQZ_ControlCheckBox keepProportionsCheck;

private:
    CQZ_MivoFxWrapperSettings& Settings();
    void LoadRemembered();
    void Remember();
    void ShowOffsets();
    void ShowScale(CQZ_ControlEditBoxMeasure& box, double stretch);
    // The scale typed in the box as a stretch; false when not above 0.
    bool ReadScale(CQZ_ControlEditBoxMeasure& box, double& stretch);
    bool OnFormChanged(std::uint32_t listId);
};
