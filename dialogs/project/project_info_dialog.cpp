// The Project Info dialog.
#include "dialogs/project/project_info_dialog.h"

#include "dialogs/project/project_info_count_panes.h"
#include "dialogs/project/project_info_notes_pane.h"
#include "platform/winsys/controls/tab_control_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

// Hosts the notes page and three counting pages as child dialogs behind one tab control. The panes
// are owned here and share the project pointer, which is not owned; their windows come later, when
// OnInitDialog runs CreatePages. UpdateControls and ApplyControls pass the call on to each pane
// that has a window, and OK closes the dialog only when no pane refuses.
CQZ_MivoProjectInfoDialog::CQZ_MivoProjectInfoDialog(CQZ_MivoWorkspaceUI* owner,
                                                     PROJECT_DOCUMENT* edited)
    : notesPane(std::make_unique<CQZ_MivoProjectInfoPane_Notes>(edited)),
      colorsPane(std::make_unique<CQZ_MivoProjectInfoPane_Colors>(edited)),
      fontsPane(std::make_unique<CQZ_MivoProjectInfoPane_Fonts>(edited)),
      rhinestonesPane(std::make_unique<CQZ_MivoProjectInfoPane_Rhinestones>(edited)),
      project(edited),
      workspace(owner) {}

CQZ_MivoProjectInfoDialog::~CQZ_MivoProjectInfoDialog() = default;

bool CQZ_MivoProjectInfoDialog::CreateControls() {
    tabs.AttachToDlgItem(res::IDC_PROJECT_INFO_TABS, window, dialogNumber);
    return true;
}

bool CQZ_MivoProjectInfoDialog::InitControls() {
    CreatePages();
    return true;
}

void CQZ_MivoProjectInfoDialog::CreatePages() {
    struct PAGE {
        CQZ_Dialog* pane;
        std::uint32_t templateId;
        std::uint32_t captionId;
    };
    // The order here is the order of the tabs.
    const PAGE pages[] = {
        {notesPane.get(), res::IDD_PROJECT_INFO_NOTES, res::IDS_PROJECT_INFO_NOTES},
        {colorsPane.get(), res::IDD_PROJECT_INFO_COLORS, res::IDS_PROJECT_INFO_COLORS},
        {fontsPane.get(), res::IDD_PROJECT_INFO_FONTS, res::IDS_PROJECT_INFO_FONTS},
        {rhinestonesPane.get(), res::IDD_PROJECT_INFO_RHINESTONES,
         res::IDS_PROJECT_INFO_RHINESTONES},
    };
    // A pane whose window can't be created gets no tab, and the others are still added.
    for (const PAGE& page : pages)
        if (page.pane->CreateDialogFromTemplateId(page.templateId, window, dialogNumber))
            tabs.AddPageWindowById(page.pane->GetHwnd(), page.captionId);
    tabs.ShowPage(0);
}

void CQZ_MivoProjectInfoDialog::UpdateControls() {
    // The casts give the list one element type, since the panes are of different classes.
    for (CQZ_Dialog* pane :
         {static_cast<CQZ_Dialog*>(notesPane.get()), static_cast<CQZ_Dialog*>(colorsPane.get()),
          static_cast<CQZ_Dialog*>(fontsPane.get()),
          static_cast<CQZ_Dialog*>(rhinestonesPane.get())})
        if (pane->GetHwnd() != nullptr) pane->UpdateControls();
}

bool CQZ_MivoProjectInfoDialog::ApplyControls() {
    for (CQZ_Dialog* pane :
         {static_cast<CQZ_Dialog*>(notesPane.get()), static_cast<CQZ_Dialog*>(colorsPane.get()),
          static_cast<CQZ_Dialog*>(fontsPane.get()),
          static_cast<CQZ_Dialog*>(rhinestonesPane.get())})
        if (pane->GetHwnd() != nullptr && !pane->ApplyControls()) return false;
    return true;
}

bool CQZ_MivoProjectInfoDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    // Has to follow the creation of the panes; the counting pages do their first count here.
    UpdateControls();
    return true;
}

bool CQZ_MivoProjectInfoDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        // When a pane refuses, the dialog stays open and the command still counts as handled.
        if (ApplyControls()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoProjectInfoDialog::Finish(INT_PTR result) {
    // Only OK refreshes the workspace's panels, before the modal loop is ended.
    if (result == IDOK && workspace != nullptr) workspace->RefreshDocumentPanels(false);
    EndModal(result);
}

bool CQZ_MivoProjectInfoDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_PROJECT_INFO_TABS || header == nullptr ||
        header->code != TCN_SELCHANGE)
        return false;
    // TCN_SELCHANGE arrives after the selection has changed, so the tab control already reports
    // the new tab.
    tabs.ShowPage(static_cast<int>(SendMessageW(tabs.window, TCM_GETCURSEL, 0, 0)));
    return true;
}
