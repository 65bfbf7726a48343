#pragma once
// CQZ_MivoObjectOnPathDialog: Effects > "Object On Path". Of the page's
// selection the object first in paint order is the path, the others are
// copied along it by the object-on-path operation, which gives one group.
// Preview (or Auto Preview at every change) shows the group on the mat; OK
// adds the group shown (or a new one when there is none) to the page,
// optionally removing the path and the placed objects, as one step "FX".
// Cancel changes nothing and records nothing.
#include <cstdint>
#include <memory>

#include "shapeops/object_on_path.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// The spin arrows of the length boxes in a document unit.
struct OBJECT_ON_PATH_UNIT {
    double factor;
    int boxUnit;  // MEASURE_UNIT
    double minimum, maximum, step;
};
OBJECT_ON_PATH_UNIT ObjectOnPathUnit(std::int32_t documentUnit);

class CQZ_MivoObjectOnPathDialog : public CQZ_Dialog {
public:
    CQZ_MivoObjectOnPathDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoObjectOnPathDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;

    // Adds the result to the page; false (the dialog stays open) when the
    // operation gives none.
    virtual bool Apply();
    virtual void Preview();
    // The controls into the settings; always true.
    bool GatherSettings();
    void SetUnits(std::int32_t documentUnit);
    void Finish(std::int32_t result);

    OBJECT_ON_PATH_SETTINGS settings;
    bool removePath = false;
    bool removeOriginals = true;
    bool autoPreview = false;
    std::unique_ptr<CQZ_MivoObject> previewResult;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    double unitFactor = 1.0;

    CQZ_ControlEditBoxMeasure startBox, spacingBox, offsetBox;
    CQZ_ControlEditBox countBox;
    CQZ_ControlDropList repeatList, spacingKindList, alignmentList, cropList;

private:
    // A new group from the selection and the settings; null when none.
    std::unique_ptr<CQZ_MivoObject> BuildResult();
    void HidePreview();
    void ShowCountBox();
    void PreviewIfAuto();
};
