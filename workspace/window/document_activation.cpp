// Bringing the main window in line with the current document: after a
// document becomes current or is reset, the title, and the snap switches of
// the View menu.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_manager.h"
#include "foundation/prefs/preferences.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "workspace/window/document_undo.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Snap To items of the View menu.
constexpr std::uint32_t kSnapObjectsItem = 33453;
constexpr std::uint32_t kSnapCentersItem = 33454;
constexpr std::uint32_t kSnapSubLayersItem = 33455;
constexpr std::uint32_t kSnapGridItem = 33456;

SELECTION_SET* CurrentSelection(PROJECT_DOCUMENT* document) {
    if (document == nullptr || document->currentPage == nullptr) return nullptr;
    return dynamic_cast<SELECTION_SET*>(document->currentPage->selection.get());
}

// The document back to one empty page, numbered from the start, without
// notes and history.
void ResetToOneEmptyPage(PROJECT_DOCUMENT& document) {
    if (document.notes) document.notes->Clear();
    document.nextPageId = 1;
    document.nextPageNumber = 1;
    document.currentPage = nullptr;
    document.DeleteAllPages();
    document.pages.push_back(std::make_unique<PAGE_DATA>(&document));
    document.currentPage = document.pages.back().get();
    CountChange();
}

void ClearHistory(PROJECT_DOCUMENT& document) {
    if (CQZ_UndoManager_Mivo* manager = DocumentUndoManager(&document)) manager->Clear();
}

}  // namespace

bool CQZ_MivoWorkspaceUI::OnDocumentActivated(std::uint32_t flags) {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if ((flags & 1) != 0 && document != nullptr) {
        ResetToOneEmptyPage(*document);
        ClearHistory(*document);
    }
    if (document != nullptr && documents != nullptr) {
        if (CQZ_UndoManager_Mivo* manager = DocumentUndoManager(document))
            manager->SetFontCache(&documents->fontCache);
    }
    RefreshDocumentPanels(true);
    UpdateWindowTitle();
    RebuildDocumentMenu();
    UpdateUndoMenu();
    if (document != nullptr) document->UpdateCutArea();
    SELECTION_SET* selection = CurrentSelection(document);
    const bool selected = selection != nullptr && !selection->GetObjects().empty();
    UpdatePropertiesBar(true);
    AdjustObjectMenus(selected, selection);
    AdjustPathMenu(selected, selection);
    AdjustLayerMenu();
    SetCurrentTool(0, 0);
    RedrawPageBar();
    RedrawProjectBar();
    UpdatePropertiesBar(true);
    ApplyMatSize(document != nullptr ? document->matWidth / 1000.0 : 0.0,
                 document != nullptr ? document->matHeight / 1000.0 : 0.0, 0);
    if (document == nullptr) {
        RefreshDocumentPanels(true);
        ShowWelcomeScreen(true);
        return true;
    }
    // The orientation marks follow the document shown, as its mat does.
    UpdateOrientationChecks();
    const bool autoScale = CQZ_Preferences::Global().auto_scale_mat_to_fit_window;
    ApplyMaterialSize(document->materialWidth / 1000.0, document->materialHeight / 1000.0,
                      !autoScale);
    if (autoScale) SetScrollPositions(0, 0);
    RefreshDocumentPanels(true);
    if (autoScale && (flags & 2) == 0) FitToWindow(0);
    ShowWelcomeScreen(false);
    return true;
}

bool CQZ_MivoWorkspaceUI::ResetDocument() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    if (document == nullptr) return true;
    document->toolData.ClearToolState();
    SetCurrentTool(0, 0);
    ResetToOneEmptyPage(*document);
    document->ResetFileName();
    UpdateWindowTitle();
    ClearHistory(*document);
    SetUndoAvailable(false);
    SetRedoAvailable(false);
    UpdateUndoMenu();
    EnableCopyItems(false);
    EnableCutItems(false);
    RedrawPageBar();
    RebuildPageMenu();
    UpdatePropertiesBar(false);
    ApplyMatSize(document->matWidth / 1000.0, document->matHeight / 1000.0, 0);
    ApplyMaterialSize(document->materialWidth / 1000.0, document->materialHeight / 1000.0, true);
    SetScrollPositions(0, 0);
    return true;
}

void CQZ_MivoWorkspaceUI::UpdateWindowTitle() {
    CQZ_String title;
    title.LoadResource(res::IDS_PRODUCT_TITLE_PREFIX);
    if (PROJECT_DOCUMENT* document = GetCurrentDocument()) title.AppendString(document->name);
    SetTitleText(title.c_str());
}

bool CQZ_MivoWorkspaceUI::OpenFile(const CQZ_FilePath& path, std::int32_t flags,
                                   std::int32_t extra) {
    (void)extra;
    if ((flags & 4) == 0) return OpenProjectFile(path, flags);
    AskSaveChanges(PENDING_OPEN_FILE, &path, static_cast<std::uint32_t>(flags));
    return true;
}

void CQZ_MivoWorkspaceUI::RedrawProjectBar() {
    if (panels) panels->RedrawProjectBar();
}

void CQZ_MivoWorkspaceUI::ToggleSnapToGrid() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.snap_grid = !prefs.snap_grid;
    snapMenu.SetItemChecked(kSnapGridItem, false, prefs.snap_grid);
}

void CQZ_MivoWorkspaceUI::ToggleSnapToObjects() {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.snap_obj = !prefs.snap_obj;
    snapMenu.SetItemChecked(kSnapObjectsItem, false, prefs.snap_obj);
    if (snapMenu.menu == nullptr) return;
    const UINT state = MF_BYCOMMAND | (prefs.snap_obj ? MF_ENABLED : MF_GRAYED);
    EnableMenuItem(snapMenu.menu, kSnapCentersItem, state);
    EnableMenuItem(snapMenu.menu, kSnapSubLayersItem, state);
}
