// The main window's reaction to a changed selection: texts left without
// characters go (one undo step), the text attributes follow the selected
// texts, and the menus, the options bar and the properties side bar follow
// what is selected.
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/glyph_attributes.h"
#include "resources/resource_ids.h"
#include "tools/options/footer.h"
#include "workspace/window/workspace_dialog.h"
#include "workspace/window/workspace_ui.h"

namespace {

// The selected objects, a folder counted by its children and a folder inside
// it again by its children.
int CountSelection(SELECTION_SET* selection) {
    if (selection == nullptr) return 0;
    int count = 0;
    for (CQZ_MivoObject* object : selection->GetObjects()) {
        if (object->type != OBJECT_TYPE_FOLDER) {
            ++count;
            continue;
        }
        for (CQZ_MivoObject* child : object->children)
            count +=
                child->type == OBJECT_TYPE_FOLDER ? static_cast<int>(child->children.size()) : 1;
    }
    return count;
}

bool AutoPropertyTabs() {
    return CQZ_Preferences::Global().auto_prop_tabs;
}

}  // namespace

void CQZ_MivoWorkspaceUI::OnSelectionChanged() {}

void CQZ_MivoWorkspaceUI::UpdatePropertySections() {
    if (panels) panels->UpdatePropertySections();
}

void CQZ_MivoWorkspaceUI::RefreshPropertiesPanel() {
    if (panels) panels->RefreshDocumentSection();
}

bool CQZ_MivoWorkspaceUI::SelectNextObject(std::int32_t direction) {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return false;
    SELECTION_SET* selection = GetPageSelection(page);
    const bool hadSelection = selection != nullptr && !selection->GetObjects().empty();
    // With nothing selected the page answers its top object, which is then
    // selected.
    CQZ_MivoObject* found = page->SelectAdjacent(direction);
    if (found != nullptr && !hadSelection && selection != nullptr)
        selection->Add(found, false, false);
    if (found != nullptr) {
        OnSelectionChanged();
        RedrawMat(MAT_REDRAW_NONE);
        UpdatePropertiesBar(false);
    }
    return true;
}

void CQZ_MivoWorkspaceDialog::OnSelectionChanged() {
    PROJECT_DOCUMENT* document = GetCurrentDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    SELECTION_SET* selection = page != nullptr ? GetPageSelection(page) : nullptr;
    RefreshDocumentPanels(false);
    bool pathFlag = true;
    if (CountSelection(selection) == 0) {
        UpdatePropertySections();
        if (footer) footer->ShowSelection(selection);
        if (AutoPropertyTabs()) ShowSideBarEntry(SIDE_BAR_DOCUMENT);
        pathFlag = false;
    } else if (selection->AreAllTexts()) {
        // Texts that lost every character go, as one step.
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_DELETE_TEXT);
        std::unique_ptr<CQZ_UndoAction_Mivo> action = CreateUndoAction(name);
        if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
        if (selection->RemoveEmptyTexts(page, action.get()) && action != nullptr) {
            action->CommitItems();
            action->EndEdit(UNDO_EDIT_ITEMS);
            AddUndoAction(std::move(action));
        }
        action.reset();
        if (CountSelection(selection) == 0) {
            UpdatePropertySections();
            if (AutoPropertyTabs()) ShowSideBarEntry(SIDE_BAR_DOCUMENT);
            AdjustObjectMenus(false, nullptr);
            RedrawMat(MAT_REDRAW_NONE);
            return;
        }
        // The text attributes show the fonts of the selected texts.
        GLYPH_ATTRIBUTES collected;
        collected.font.CreateSystemDefault();
        collected.fontSize = 1.0;
        collected.tracking = 1.0;
        collected.width = 1.0;
        selection->CollectTextFonts(collected);
        SetTextAttributes(collected);
        UpdatePropertySections();
        ShowTextEntry();
        if (footer) footer->ShowSelection(selection);
    } else {
        UpdatePropertySections();
        if (AutoPropertyTabs()) ShowSideBarEntry(SIDE_BAR_OBJECT);
    }
    AdjustObjectMenus(true, selection);
    AdjustPathMenu(pathFlag, selection);
    AdjustLayerMenu();
    UpdatePropertiesBar(false);
}
