// The Page Properties dialog.
#include "dialogs/page/page_dialog.h"

#include <string>

#include "dialogs/transform/object_transform_dialog.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The longest page name the dialog reads.
constexpr size_t kLongestPageName = 512;
// Undo actions of page edits.
constexpr std::int32_t kPageUndoKind = 1;

CQZ_Color WhitePageColor() {
    CQZ_Color white{};
    white.SetRgb(1.0, 1.0, 1.0);
    white.alpha = 1.0;
    white.model = COLOR_MODEL_RGB;
    return white;
}

}  // namespace

CQZ_MivoPageDialog::CQZ_MivoPageDialog(CQZ_MivoWorkspaceUI* owner, PAGE_DATA* edited)
    : workspace(owner), page(edited), colorButton(this) {
    color.model = COLOR_MODEL_RGB;
    color.alpha = 1.0;
    if (workspace == nullptr) return;
    workspace->EndToolOperation();
    SetChangeCounter(0);
    CQZ_String undoName;
    if (!undoName.LoadResource(res::IDS_ADD_PAGE)) undoName = CQZ_String(u"");
    action = workspace->CreateUndoAction(undoName, kPageUndoKind);
    if (action != nullptr) action->BeginEdit(0);
}

CQZ_MivoPageDialog::~CQZ_MivoPageDialog() = default;

bool CQZ_MivoPageDialog::CreateControls() {
    nameBox.AttachToDlgItem(res::IDC_PAGE_NAME, window, dialogNumber);
    colorButton.AttachToDlgItem(res::IDC_PAGE_COLOR, window, dialogNumber);
    EnterRunsDefaultButton(nameBox);
    return true;
}

void CQZ_MivoPageDialog::UpdateControls() {
    if (page != nullptr) {
        nameBox.SetText(page->name.c_str() != nullptr ? page->name.c_str() : u"", true);
        colorButton.SetColor(page->color, true);
        return;
    }
    CQZ_String proposed;
    if (PROJECT_DOCUMENT* document =
            workspace != nullptr ? workspace->GetCurrentDocument() : nullptr)
        document->FormatPageName(proposed);
    nameBox.SetText(proposed.c_str() != nullptr ? proposed.c_str() : u"", true);
    colorButton.SetColor(WhitePageColor(), true);
}

bool CQZ_MivoPageDialog::ApplyControls() {
    CQZ_String typed;
    nameBox.GetTextFull(typed);
    std::u16string text(typed.view());
    if (text.size() > kLongestPageName) text.resize(kLongestPageName);
    if (text.empty()) {
        ShowMessageBoxById(
            InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONHAND, nullptr, nullptr),
            res::IDS_ERROR, res::IDS_PAGE_NAME_MISSING);
        return false;
    }
    name.Assign(std::u16string_view(text));
    color = colorButton.color;
    return true;
}

bool CQZ_MivoPageDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

void CQZ_MivoPageDialog::ChangePage() {
    if (!name.IsEqual(page->name.c_str(), true)) page->SetName(name);
    page->SetColor(color);
    if (CQZ_Preferences::Global().use_mat_bg_color) workspace->RedrawMat(MAT_REDRAW_BACKGROUND);
    workspace->UpdatePropertySections();
    workspace->RedrawPageBar();
    workspace->RebuildPageMenu();
    // Renaming or recolouring a page is no step of the history.
    action.reset();
}

void CQZ_MivoPageDialog::AddNewPage() {
    PROJECT_DOCUMENT* document = workspace->GetCurrentDocument();
    if (document == nullptr) return;
    auto added = std::make_unique<PAGE_DATA>(document);
    added->name = name;
    added->color = color;
    PAGE_DATA* made = added.get();
    document->pages.push_back(std::move(added));
    document->currentPage = made;
    CountChange();
    workspace->UpdatePropertySections();
    workspace->RedrawPageBar();
    workspace->RedrawMat(MAT_REDRAW_BACKGROUND);
    workspace->RebuildPageMenu();
    if (action == nullptr) return;
    action->RecordAddPage(made);
    action->CommitItems();
    action->EndEdit(0);
    workspace->AddUndoAction(std::move(action));
}

void CQZ_MivoPageDialog::Finish(INT_PTR result) {
    EndModal(result);
}

bool CQZ_MivoPageDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (!ApplyControls()) return true;
        if (workspace != nullptr) {
            if (page != nullptr)
                ChangePage();
            else
                AddNewPage();
        }
        EndModal(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoPageDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}
