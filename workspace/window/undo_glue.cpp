// The main window's undo glue: the actions of the current document, the
// Undo and Redo items of the Edit menu and the Undo and Redo commands.
#include <string>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The composed item text is kept to this many characters.
constexpr std::size_t kUndoItemTextLimit = 127;


// "Undo (Group)": the base text and the action's name, cut to the limit.
std::u16string ItemText(const CQZ_String& base, const CQZ_UndoActionBase* action) {
    std::u16string text = base.c_str();
    if (action == nullptr) return text;
    text += u" (";
    text += action->name.c_str();
    text += u")";
    if (text.size() > kUndoItemTextLimit) text.resize(kUndoItemTextLimit);
    return text;
}

void SetItemText(CQZ_Menu& menu, std::uint32_t commandId, const std::u16string& text) {
    if (menu.menu == nullptr) return;
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char16_t*>(text.c_str());
    SetMenuItemInfoW(menu.menu, commandId, 0, &info);
}


}  // namespace

std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoWorkspaceUI::CreateUndoAction(const CQZ_String& name,
                                                                            std::int32_t kind) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document);
    if (manager == nullptr) return nullptr;
    // Snapshots read back glyph fonts by name from the program's fonts.
    if (documents != nullptr) manager->SetFontCache(&documents->fontCache);
    return std::make_unique<CQZ_UndoAction_Mivo>(document, name, manager->GetFolder(), kind);
}

void CQZ_MivoWorkspaceUI::AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(GetCurrentDocument());
    if (manager == nullptr || !action) return;
    manager->AddAction(std::move(action));
    UpdateUndoMenu();
}

void CQZ_MivoWorkspaceUI::UpdateUndoMenu() {
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(GetCurrentDocument());
    if (manager == nullptr) {
        editMenu.SetItemTextFromResource(res::IDS_UNDO_MENU_TEXT, res::ID_EDIT_UNDO);
        editMenu.SetItemTextFromResource(res::IDS_REDO_MENU_TEXT, res::ID_EDIT_REDO);
        SetUndoAvailable(false);
        SetRedoAvailable(false);
        return;
    }
    const CQZ_UndoActionBase* undo = manager->GetUndoAction();
    const CQZ_UndoActionBase* redo = manager->GetRedoAction();
    SetItemText(editMenu, res::ID_EDIT_UNDO, ItemText(undoText, undo));
    SetItemText(editMenu, res::ID_EDIT_REDO, ItemText(redoText, redo));
    SetUndoAvailable(undo != nullptr);
    SetRedoAvailable(redo != nullptr);
}

void CQZ_MivoWorkspaceUI::SetUndoAvailable(bool available) { EnableUndoItems(available); }

void CQZ_MivoWorkspaceUI::SetRedoAvailable(bool available) { EnableRedoItems(available); }

// The quick bar's buttons follow once the quick bar is installed.


namespace {

// Undo or Redo of the current document's manager and the window brought
// in line with the document.
void StepHistory(CQZ_MivoWorkspaceUI& workspace, bool undo) {
    PROJECT_DOCUMENT* document = workspace.GetCurrentDocument();
    CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document);
    if (manager == nullptr) return;
    if (workspace.documents != nullptr) manager->SetFontCache(&workspace.documents->fontCache);
    manager->state = undo ? UNDO_STATE_UNDO_REQUESTED : UNDO_STATE_REDO_REQUESTED;
    workspace.EndToolOperation();
    if (undo) {
        manager->Undo();
    } else {
        manager->Redo();
    }
    manager->state = UNDO_STATE_IDLE;
    workspace.UpdatePropertiesBar(true);
    workspace.UpdateUndoMenu();
    if (document->currentPage != nullptr) {
        auto* selection = dynamic_cast<SELECTION_SET*>(document->currentPage->selection.get());
        workspace.AdjustObjectMenus(true, selection);
        workspace.AdjustPathMenu(true, selection);
    }
    workspace.SetCurrentTool(document->toolData.toolType, 0);
    workspace.RedrawMat(MAT_REDRAW_NONE);
    workspace.RedrawPageBar();
    workspace.RebuildPageMenu();
    workspace.UpdatePropertiesBar(false);
}

}  // namespace

bool CQZ_MivoWorkspaceUI::OnEditUndo() {
    StepHistory(*this, true);
    return true;
}

bool CQZ_MivoWorkspaceUI::OnEditRedo() {
    StepHistory(*this, false);
    return false;
}
