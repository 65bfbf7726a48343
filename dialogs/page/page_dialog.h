#pragma once
// CQZ_MivoPageDialog: "Page Properties": the name and colour of a page. With
// a page it changes that page (no undo step); without one it adds a new
// page with the entered name and colour as one undo step "Add Page", and
// the new page becomes the current one.
#include <memory>

#include "foundation/system/color.h"
#include "foundation/text/wide_string.h"
#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoWorkspaceUI;
class CQZ_UndoAction_Mivo;
struct PAGE_DATA;

class CQZ_MivoPageDialog : public CQZ_Dialog {
public:
    CQZ_MivoPageDialog(CQZ_MivoWorkspaceUI* workspace, PAGE_DATA* page);
    ~CQZ_MivoPageDialog() override;

    bool CreateControls() override;
    void UpdateControls() override;
    // Reads the name (an error box and false when it is empty) and the colour.
    bool ApplyControls() override;
    bool OnInitDialog() override;
    // Enter in a box runs OK.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    void Finish(platform::INT_PTR result);

    CQZ_MivoWorkspaceUI* workspace;
    PAGE_DATA* page;  // not owned; null for a new page
    CQZ_String name;
    CQZ_Color color;
    CQZ_ControlEditBox nameBox;
    CQZ_ControlColorButton colorButton;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;  // until it is handed over

private:
    void ChangePage();
    void AddNewPage();
};
