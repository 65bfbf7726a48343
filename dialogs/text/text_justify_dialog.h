#pragma once
// CQZ_MivoTextJustificationDialog: how full justification fills the lines of
// the selected texts: what stretches (characters and word gaps, word gaps,
// character widths or sizes), to which width (a width of its own or the
// longest line) and how the last line aligns. Previews change the texts at
// once; OK records the change as one undo step "Justification", Cancel puts
// the texts' records back.
#include <cstdint>
#include <memory>
#include <vector>

#include "model/text/text_justify_format.h"
#include "ui/controls/button.h"
#include "ui/controls/control_drop_list.h"
#include "ui/controls/measure_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoObjectGroupText;
class CQZ_UndoAction_Mivo;
class SELECTION_SET;

class CQZ_MivoTextJustificationDialog : public CQZ_Dialog {
public:
    CQZ_MivoTextJustificationDialog(CQZ_MivoWorkspaceUI* owner, SELECTION_SET* selection);
    ~CQZ_MivoTextJustificationDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    bool InitControls() override;
    void UpdateControls() override;
    // The lists and the width box into the record; false (the record keeps
    // its width) for a custom width that is no number above 0.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnControlNotify(platform::WPARAM code, platform::LPARAM control) override;
    bool OnClose() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    virtual void SetUnits(std::int32_t documentUnit);

    // The record to the selected texts, when the controls hold one.
    void Preview();
    void OnOk();
    void Finish(platform::INT_PTR result);
    bool AutoPreview();

    CQZ_ControlDropList adjustList, widthModeList, lastLineList;
    CQZ_ControlEditBoxMeasure widthBox;
    CQZ_ControlCheckBox autoPreview;
    SELECTION_SET* selection;
    CQZ_MivoWorkspaceUI* workspace;
    TEXT_JUSTIFY_FORMAT record;
    double unitFactor = 1.0;

private:
    // Writes the record to the texts; the first write records each text as
    // it was, into the undo action.
    void WriteRecord();
    void RedrawMat();

    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    // The texts and their records before the first write.
    std::vector<CQZ_MivoObjectGroupText*> texts;
    std::vector<TEXT_JUSTIFY_FORMAT> before;
    bool written = false;
};
