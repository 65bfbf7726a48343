#pragma once
// What the Duplicate and Rotated Duplicate dialogs share: the copies of the
// page's selection are previewed on the mat while the user edits the
// values; OK replaces the selected objects by the copies as one undo step
// "Duplicate"; Cancel leaves the document as it was.
#include <cstdint>
#include <memory>
#include <vector>

#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

class CQZ_MivoCopiesDialog : public CQZ_Dialog {
public:
    // Opens the edit of the page.
    CQZ_MivoCopiesDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);
    ~CQZ_MivoCopiesDialog() override;

    bool OnInitDialog() override;
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnClose() override;

    // The settings from the boxes; false (after telling the user) for a
    // count below one. With rewrite the boxes show the values read.
    virtual bool ReadControls(bool rewrite) = 0;
    // The copies of the objects with the settings read (owned by the caller).
    virtual bool MakeCopies(const std::vector<CQZ_MivoObject*>& sources,
                            std::vector<CQZ_MivoObject*>& copies) = 0;
    // Whether copies can be made of the page's selection.
    virtual bool CanDuplicate();
    virtual void ShowPreview();
    // OK: the copies replace the selected objects; false keeps the dialog open.
    virtual bool Apply();
    virtual void Finish(std::int32_t result);
    // The document unit: factor and box unit.
    void SetUnitsFrom(std::int32_t unit, double& factor, int& boxUnit);
    void ClearPreview();
    std::vector<CQZ_MivoObject*> SelectedObjects();

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    double unitFactor = 1.0;
};
