#pragma once
// CQZ_MivoKnockoutDialog: Effects > "Knockout". Replaces the selected objects
// by their knockout (the objects in front cut out of those behind, with a
// gap) as one new group. Preview shows the result on the mat; OK deletes the
// selected objects and adds the result as one undo step; Cancel leaves the
// page and the mat's preview as they were. When the knockout yields nothing
// OK keeps the objects, says so and stays open.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// Makes the knockout of the objects (back to front) with the gap in inches;
// a new object owned by the caller, or null when nothing can be made.
using KNOCKOUT_MAKER =
    std::function<CQZ_MivoObject*(const std::vector<CQZ_MivoObject*>& objects, double gap)>;
// The shape operations' knockout.
CQZ_MivoObject* MakeKnockout(const std::vector<CQZ_MivoObject*>& objects, double gap);

class CQZ_MivoKnockoutDialog : public CQZ_Dialog {
public:
    CQZ_MivoKnockoutDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoKnockoutDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    // The OK step: false (the dialog stays open) when nothing was made.
    virtual bool ApplyKnockout();
    virtual void PreviewKnockout();

    void Finish(std::int32_t result);

    CQZ_ControlEditBoxMeasure gapBox;
    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_MivoObject> preview;  // shown on the mat until OK adds it
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
    double gap = 0.0;  // inches
    double unitFactor = 1.0;
    KNOCKOUT_MAKER makeKnockout = MakeKnockout;

private:
    // The gap from the box; true when it changed.
    bool ReadGap();
    void HidePreview();
};
