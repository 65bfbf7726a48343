#pragma once
// CQZ_MivoLayerPropertiesDialog: "Layer Properties": the name, colour,
// visibility and lock of one object of the layers tree, or the colour,
// visibility and lock of every selected object at once (the name then reads
// "<Mixed>" and stays as it is), as one undo step "Layer Properties"; OK
// without a change adds no step. For several objects the check boxes show
// whether all are shown and all locked, the colour button the first one's
// colour, and OK applies only the controls the user changed.
#include <cstdint>

#include "ui/controls/button.h"
#include "ui/controls/edit_box.h"
#include "ui/dialogs/dialog.h"

class CQZ_MivoObject;
class CQZ_MivoWorkspaceUI;
struct PAGE_DATA;

class CQZ_MivoLayerPropertiesDialog : public CQZ_Dialog {
public:
    // The longest name the dialog takes.
    static constexpr std::size_t kLongestName = 512;

    CQZ_MivoLayerPropertiesDialog(CQZ_MivoWorkspaceUI* workspace, CQZ_MivoObject* object);
    ~CQZ_MivoLayerPropertiesDialog() override;

    bool OnInitDialog() override;
    bool CreateControls() override;
    void UpdateControls() override;
    // False only without a current document.
    bool ApplyControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // Enter in the name box runs OK.
    bool PreTranslateMessage(DIALOG_MESSAGE& message) override;

    PAGE_DATA* CurrentPage();

    CQZ_ControlEditBox nameBox;
    CQZ_ControlColorButton colorButton;
    CQZ_ControlCheckBox showBox;
    CQZ_ControlCheckBox lockBox;
    CQZ_MivoObject* object;  // not owned; null for the selection
    // What the controls showed for several objects: only a control the user
    // changed is applied to them.
    CQZ_Color shownColor;
    bool shownShow = true;
    bool shownLock = false;
    CQZ_MivoWorkspaceUI* workspace;
};
