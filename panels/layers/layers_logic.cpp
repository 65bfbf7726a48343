// The Layers section's logic: the layer commands and the menu's states.
#include "panels/layers/layers_logic.h"

#include <memory>
#include <vector>

#include "appcontrols/menu_button/menu_button.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/page_layer_items.h"
#include "editing/undo/undo_action.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_folder.h"
#include "model/object/clone_flags.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/object_types.h"
#include "panels/layers/layers_list.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kDeleteButton = 1081;
constexpr std::uint32_t kSpareButton = 1082;
constexpr std::uint32_t kAddFolderButton = 1083;

// Returns the text by value, so the result can go straight into CreateUndoAction as the name of
// the step.
CQZ_String LoadText(std::uint32_t id) {
    CQZ_String text;
    text.LoadResource(id);
    return text;
}

// Objects counted by what they hold: a folder by its content, nested
// folders likewise, an empty folder counting nothing.
int CountContent(CQZ_MivoObject* object) {
    // Only folders are opened: an object of another type counts as 1 whatever children it has. A
    // folder holding two objects and an inner folder with one more gives 2 + 1 = 3, since the
    // folders themselves add nothing.
    if (object->type != OBJECT_TYPE_FOLDER) return 1;
    int count = 0;
    for (CQZ_MivoObject* child : object->children) count += CountContent(child);
    return count;
}

// MF_BYCOMMAND makes the menu look the item up by its command id, not by its position, so the
// items can be reordered without touching the callers.
void Grey(HMENU menu, std::uint32_t id, bool grey) {
    EnableMenuItem(menu, id, MF_BYCOMMAND | (grey ? MF_GRAYED : MF_ENABLED));
}

}  // namespace

// The workspace is borrowed, and the destructor leaves it alone. The buttons are handed this
// object while it is still being constructed.
CQZ_MivoLayersUI::CQZ_MivoLayersUI(CQZ_MivoWorkspaceUI* owner)
    : deleteButton(this, LAYERS_BUTTON_DELETE),
      newLayerButton(this, LAYERS_BUTTON_NEW_LAYER),
      newFolderButton(this, LAYERS_BUTTON_NEW_FOLDER),
      workspace(owner) {}

// The members are destroyed after this body has run, so the handle is cleared once the menu is
// gone and layersMenu never holds a dead one.
CQZ_MivoLayersUI::~CQZ_MivoLayersUI() {
    if (layersMenu.menu != nullptr) DestroyMenu(layersMenu.menu);
    layersMenu.menu = nullptr;
}

// A page other than null also proves that the workspace is not null. The commands below rely on
// this: they test only the page and then use the workspace directly.
PAGE_DATA* CQZ_MivoLayersUI::CurrentPage() {
    if (workspace == nullptr) return nullptr;
    PROJECT_DOCUMENT* document = workspace->GetCurrentDocument();
    return document != nullptr ? document->currentPage : nullptr;
}

// A selection made up of empty folders counts 0, although it is not empty. UpdateMenuState then
// greys the commands that need a selection.
int CQZ_MivoLayersUI::CountSelected() {
    SELECTION_SET* selection = GetPageSelection(CurrentPage());
    if (selection == nullptr) return 0;
    int count = 0;
    for (CQZ_MivoObject* object : selection->GetObjects()) count += CountContent(object);
    return count;
}

bool CQZ_MivoLayersUI::OnLayersCommand(std::uint32_t id) {
    switch (id) {
    case kDeleteButton: DeleteSelected(); return true;
    case kSpareButton: return true;
    case kAddFolderButton: AddLayerFolder(); return true;
    default: return false;
    }
}

// Wraps the bare id in a WM_COMMAND message, as if the main window had received it. The
// notification code in the upper half of wParam stays 0 for the ids of this menu. Id 0 is dropped,
// as it names no command.
void CQZ_MivoLayersUI::ForwardCommand(std::uint32_t id) {
    if (workspace == nullptr || id == 0) return;
    DIALOG_MESSAGE message;
    message.window = workspace->GetHwnd();
    message.message = WM_COMMAND;
    message.wParam = id;
    workspace->OnCommand(id, message);
}

// True means that the id belongs here, not that something changed: a command that finds no page
// does nothing and still reports true.
bool CQZ_MivoLayersUI::RunLayerCommand(std::uint32_t id) {
    switch (id) {
    case 32860: DeleteSelected(); return true;
    case 32861: AddLayerFolder(); return true;
    case 33059: DuplicateLayers(); return true;
    case 32940: OpenLayerProperties(nullptr); return true;
    case 33110: SetAllVisible(true); return true;
    case 33111: SetAllVisible(false); return true;
    case 33112: ToggleAllVisible(); return true;
    case 33113: SetAllLocked(true); return true;
    case 33114: SetAllLocked(false); return true;
    case 33115: ToggleAllLocked(); return true;
    case 33292: RemoveEmptyFolders(); return true;
    // The spare commands of the layers menu do nothing.
    case 33117: case 33102: case 33064: case 33065: return true;
    default: return false;
    }
}

void CQZ_MivoLayersUI::OpenLayerProperties(CQZ_MivoObject* object) {
    if (CurrentPage() == nullptr) return;
    workspace->OnLayerProperties(object);
}

// The callers have found a page before they come here, so the workspace is used without a test.
void CQZ_MivoLayersUI::AfterFlagChange() {
    workspace->RedrawMat(MAT_REDRAW_NONE);
    RefreshList();
}

// When the workspace reports that nothing was deleted, the selection, the list and the mat are
// left as they are.
void CQZ_MivoLayersUI::DeleteSelected() {
    if (CurrentPage() == nullptr) return;
    if (!workspace->DeleteSelectedObjects()) return;
    workspace->OnSelectionChanged();
    // The list's rows are plain object pointers, so they are marked stale before the refresh below
    // can use them for the deleted objects.
    if (CQZ_MivoControlLayers* list = GetLayersList()) list->InvalidateRows();
    workspace->RedrawMat(MAT_REDRAW_NONE);
    UpdateScrollRange();
    RefreshList();
}

void CQZ_MivoLayersUI::AddLayerFolder() {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr) return;
    // Zeroed first, so that the test after the insertion sees only changes made by this command.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(LoadText(res::IDS_UNDO_ADD_LAYER_FOLDER), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    folder->name = CQZ_String(u"<Folder>");
    CQZ_MivoObject* added = folder.get();
    // The page owns the folder once AddObject accepts it; a refused folder stays in the unique_ptr
    // and is freed on return. The raw pointer in added remains for the undo item.
    if (page->AddObject(added, ADD_OBJECT_NONE, nullptr)) folder.release();
    if (GetChangeCounter() != 0 && folder == nullptr && action != nullptr) {
        // Reached only when a change was counted, the page took the folder and there is an action.
        // Otherwise the action is dropped on return and no undo step appears.
        action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(added));
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }
    if (CQZ_MivoControlLayers* list = GetLayersList()) list->InvalidateRows();
    RefreshList();
    UpdateScrollRange();
}

void CQZ_MivoLayersUI::DuplicateLayers() {
    PAGE_DATA* page = CurrentPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (page == nullptr || selection == nullptr) return;
    // A copy of the list, so the loop walks a fixed set of originals whatever happens to the
    // selection while copies are added.
    const std::vector<CQZ_MivoObject*> originals = selection->GetObjects();
    if (originals.empty()) return;
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(LoadText(res::IDS_UNDO_DUPLICATE_LAYER), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    for (CQZ_MivoObject* original : originals) {
        CQZ_MivoObject* parent = original->parent;
        if (parent == nullptr) continue;
        CQZ_MivoObject* copy = original->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES);
        if (copy == nullptr) continue;
        // A successful AddChild hands the copy to the parent. A refused copy has no owner and is
        // deleted here, before it can reach the undo action.
        if (!parent->AddChild(copy)) {
            delete copy;
            continue;
        }
        // An object without a layer of its own has its parent brought up to date instead.
        CQZ_MivoObject* layer = original->GetLayer();
        (layer != nullptr ? layer : parent)->ApplyIdentityPathTransform(TRANSFORM_NONE);
        copy->RebuildAllAttachments(REBUILD_NONE);
        if (action != nullptr)
            action->AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_AddLayer>(copy));
    }
    // Runs once after the loop, when all copies are in place.
    page->RenumberObjects();
    if (CQZ_MivoControlLayers* list = GetLayersList()) list->InvalidateRows();
    RefreshList();
    workspace->RedrawMat(MAT_REDRAW_NONE);
    // If every original was skipped, the action holds no items and is discarded, so no empty step
    // reaches the undo list.
    if (action != nullptr && !action->items.empty()) {
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }
}

// Works through the page's root in one call. Hiding also clears the selection, so that no hidden
// object stays selected; showing keeps it.
void CQZ_MivoLayersUI::SetAllVisible(bool visible) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->root == nullptr) return;
    page->root->SetVisible(visible);
    if (!visible) page->ClearSelection();
    AfterFlagChange();
}

// A toggle can hide objects, so the selection is cleared in either direction.
void CQZ_MivoLayersUI::ToggleAllVisible() {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->root == nullptr) return;
    page->root->ToggleVisible();
    page->ClearSelection();
    AfterFlagChange();
}

// Locking clears the selection, so locked objects do not stay selected; unlocking keeps it.
void CQZ_MivoLayersUI::SetAllLocked(bool locked) {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->root == nullptr) return;
    page->root->SetLocked(locked);
    if (locked) page->ClearSelection();
    AfterFlagChange();
}

void CQZ_MivoLayersUI::ToggleAllLocked() {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->root == nullptr) return;
    page->root->ToggleLocked();
    page->ClearSelection();
    AfterFlagChange();
}

void CQZ_MivoLayersUI::RemoveEmptyFolders() {
    PAGE_DATA* page = CurrentPage();
    if (page == nullptr || page->root == nullptr) return;
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(LoadText(res::IDS_UNDO_REMOVE_EMPTY_LAYERS), 0);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_ITEMS);
    int removed = 0;
    // Over a copy: a removal changes the root's children.
    const std::vector<CQZ_MivoObject*> layers(page->root->children.begin(),
                                              page->root->children.end());
    // Each call returns how many folders it removed, and the sum decides below whether there is a
    // step to record. Without an action the folders are removed all the same.
    for (CQZ_MivoObject* layer : layers)
        removed += page->DeleteEmptyContainers(layer, DELETE_EMPTY_FOLDERS, action.get());
    // The removed folders belong to the action's items: one step, or none
    // when nothing was removed.
    if (removed > 0 && action != nullptr) {
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
    }
    // Renumbering, the change count and the selection notice are needed only after a real removal;
    // the list is rebuilt and refreshed in either case.
    if (removed > 0) {
        page->RenumberObjects();
        CountChange();
        workspace->OnSelectionChanged();
    }
    if (CQZ_MivoControlLayers* list = GetLayersList()) list->InvalidateRows();
    RefreshList();
    UpdateScrollRange();
}

// Two groups of items: the first needs only a page, the second needs something selected as counted
// by CountSelected. Item 32949 needs a selection and a document with more than one page, so it is
// grey in a one-page document whatever is selected.
bool CQZ_MivoLayersUI::UpdateMenuState() {
    HMENU menu = layersMenu.menu;
    if (menu == nullptr) return false;
    PAGE_DATA* page = CurrentPage();
    const bool noPage = page == nullptr;
    const bool nothingSelected = CountSelected() <= 0;
    for (std::uint32_t id : {32861u, 33110u, 33111u, 33112u, 33113u, 33114u, 33115u})
        Grey(menu, id, noPage);
    for (std::uint32_t id : {32860u, 33059u, 33106u, 33107u, 33108u, 33109u, 32940u})
        Grey(menu, id, nothingSelected);
    const bool severalPages = !noPage && page->document != nullptr && page->document->pages.size() > 1;
    Grey(menu, 32949, nothingSelected || !severalPages);
    return false;
}

void CQZ_MivoLayersUI::OnDeleteAnswer(int answer) {
    if (answer != IDYES || CurrentPage() == nullptr) return;
    if (CQZ_MivoControlLayers* list = GetLayersList()) list->InvalidateRows();
    RefreshList();
    workspace->RedrawMat(MAT_REDRAW_NONE);
}

// Static, so that it can serve as a plain function pointer. The void pointer must have been made
// from a CQZ_MivoLayersUI pointer: one made from a derived class could differ in address, and the
// cast back would not correct it.
bool CQZ_MivoLayersUI::PrepareMenu(CQZ_MivoMenuButton*, void* logic) {
    return static_cast<CQZ_MivoLayersUI*>(logic)->UpdateMenuState();
}
