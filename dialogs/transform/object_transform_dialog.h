#pragma once
// What the Move, Rotate and Scale dialogs share: they change the live
// selection of the current page so that the mat shows the result at once.
// The edit opens with the dialog (every selected object's transform saved);
// Apply changes the objects and keeps the dialog open, OK applies once more
// and records one undo step when anything changed, Cancel puts every object
// back as it was at opening.
#include <cstdint>
#include <memory>

#include "model/object/attachment_flags.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;
struct TRANSFORM_DIALOG_MEMORY;

// The document unit's factor from inches and the text and unit of the boxes.
struct DOCUMENT_UNIT_FACTOR {
    double factor;
    const char16_t* text;
    int boxUnit;  // MEASURE_UNIT
};
// 0 inches, 1 millimetres, 2 centimetres; any other unit reads as inches.
DOCUMENT_UNIT_FACTOR DocumentUnitFactor(std::int32_t unit);

// The number in the box, or `kept` when the box holds none (the box then
// shows `kept` again when `rewrite`).
double ReadBoxOrKeep(CQZ_ControlEditBox& box, double kept);

// The list's window grown below its field so that the open list shows
// several rows (the template gives the field's height only).
void GiveListRoom(CQZ_ControlDropList& list);

// Enter in the number box runs the dialog's default button (the box takes
// every key, so the dialog's own navigation never sees it): the box posts
// its notification, which EnterInBox recognises.
void EnterRunsDefaultButton(CQZ_ControlEditBox& box);
// The message is Enter in such a box: the box's value is taken as on
// leaving it, then the default button (OK) runs. True when it was.
bool RunDefaultOnEnter(CQZ_Dialog& dialog, const DIALOG_MESSAGE& message);

class CQZ_MivoObjectTransformDialog : public CQZ_Dialog {
public:
    // Opens the edit; `undoNameId` names the step.
    CQZ_MivoObjectTransformDialog(CQZ_MivoWorkspaceUI* workspace, std::uint32_t undoNameId,
                                  std::uint32_t applyButtonId);
    ~CQZ_MivoObjectTransformDialog() override;

    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    // Changes the objects by the boxes; with refresh the boxes, the side
    // bar and the mat show the result. False keeps the dialog open.
    virtual bool ApplyStep(bool refresh) = 0;
    // Ends the edit: OK with a change records one step, anything else puts
    // the objects back; then the dialog ends with the result.
    virtual void Finish(std::int32_t result);
    // The current page's selection (null without one).
    SELECTION_SET* Selection();
    TRANSFORM_DIALOG_MEMORY& Memory();
    // The selection changed by the dialog: the side bar and the mat follow.
    void ShowChange();

    CQZ_MivoWorkspaceUI* workspace;
    std::uint32_t applyButton;
    CQZ_ControlDropList modeList;
    std::int32_t currentMode = 0;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;

protected:
    // The steps of Finish that differ between the dialogs.
    virtual void BeforeCommit(CQZ_UndoAction_Mivo&) {}
    REBUILD_FLAGS attachmentRebuild = REBUILD_NONE;
    bool refreshesLayers = true;
};
