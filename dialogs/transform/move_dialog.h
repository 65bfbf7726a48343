#pragma once
// CQZ_MivoObjectMoveDialog: Object > Transform > "Move...": the selection's
// top-left corner to a position, or by an offset from where it stood when
// the dialog opened (so Apply twice moves once). One step "Move object".
// The offsets start at zero; switching the mode converts the boxes so that
// they name the same place.
#include "dialogs/transform/object_transform_dialog.h"

enum MOVE_MODE : std::int32_t {
    MOVE_MODE_ABSOLUTE = 0,
    MOVE_MODE_RELATIVE = 1,
};

class CQZ_MivoObjectMoveDialog : public CQZ_MivoObjectTransformDialog {
public:
    explicit CQZ_MivoObjectMoveDialog(CQZ_MivoWorkspaceUI* workspace);

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    void ChangeMode(std::int32_t mode);
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    // A box without a number keeps the value it showed last.
    bool ApplyStep(bool refresh) override;

    CQZ_ControlEditBoxMeasure xBox, yBox;
    double unitFactor = 1.0;
    double startX = 0.0, startY = 0.0;  // inches
};
