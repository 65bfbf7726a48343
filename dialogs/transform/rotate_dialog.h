#pragma once
// CQZ_MivoObjectRotateDialog: Object > Transform > "Rotate...": the
// selection turned by an angle, or skewed, about the centre of its bounds.
// Every apply starts from the state at opening. One step "Rotate object".
#include "dialogs/transform/object_transform_dialog.h"

enum ROTATE_MODE : std::int32_t {
    ROTATE_MODE_ANGLE = 0,
    ROTATE_MODE_SKEW = 1,
};

class CQZ_MivoObjectRotateDialog : public CQZ_MivoObjectTransformDialog {
public:
    explicit CQZ_MivoObjectRotateDialog(CQZ_MivoWorkspaceUI* workspace);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // A box without a number keeps the value it showed last.
    bool ApplyStep(bool refresh) override;
    // The second box shows in Skew mode only.
    void ShowModeBoxes();

    CQZ_ControlEditBox firstBox, secondBox;
    // The values the boxes showed last (degrees).
    double shownFirst = 0.0, shownSecond = 0.0;
    // The centre of the selection at opening (inches).
    double pivotX = 0.0, pivotY = 0.0;
};
