#pragma once
// CQZ_MivoPierceDialog: Effects > "Pierce". Gives the selected objects pierce
// marks at one spacing along their outlines (the object model builds the
// marks). Preview sets the spacing on the objects themselves; OK keeps it as
// one undo step "Pierce", however many previews came first; Cancel replays
// the appearance the objects had when the dialog opened.
#include <cstdint>
#include <memory>

#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

// Inches between pierce marks where an object has none yet.
inline constexpr double kDefaultPierceSpacing = 0.05;

class CQZ_MivoPierceDialog : public CQZ_Dialog {
public:
    CQZ_MivoPierceDialog(CQZ_MivoWorkspaceUI* workspace, SELECTION_SET* selection);
    ~CQZ_MivoPierceDialog() override;

    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The box into the spacing: true (spacing kept) for text that is not a
    // number, false for a value of 0 or less.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    // Preview, then OK when the spacing was taken; false keeps the dialog open.
    virtual bool Apply();
    // The spacing onto every selected object, and the mat redrawn.
    virtual bool Preview();

    void Finish(std::int32_t result);

    double spacing = kDefaultPierceSpacing;  // inches
    CQZ_ControlEditBoxMeasure spacingBox;
    double unitFactor = 1.0;
    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    std::unique_ptr<CQZ_UndoAction_Mivo> undoAction;
};
