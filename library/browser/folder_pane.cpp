/*
 * Runs a folder tree whose items stand for library entries, and keeps disk, entry objects, tree
 * items and the owner's view in step. Button and menu commands share the same methods, where a
 * null folder stands for the selected one. A selection in the tree reaches NotifySelection, which
 * has the owner show the folder and then sets the buttons by its sub-kind. Drags highlight the
 * item under the cursor, and a drop ends by posting a message that makes the target the selected
 * item. Changes on disk come first, and the entries and the tree follow only when those succeed.
 */
#include "library/browser/folder_pane.h"
#include "library/browser/pane_keys.h"

#include <algorithm>
#include <memory>
#include <string>

#include "dialogs/library_names/library_name_dialogs.h"
#include "library/browser/add_folder_dialog.h"
#include "library/browser/folder_drag_picture.h"
#include "library/browser/library_file_import.h"
#include "library/entries/file_entry.h"
#include "library/entries/file_entry_names.h"
#include "library/entries/folder_entries.h"
#include "library/managers/library_manager.h"
#include "platform/files/file_system.h"
#include "platform/winsys/controls/tree_view_messages.h"
#include "platform/winsys/input.h"
#include "platform/winsys/window.h"
#include "ui/file_dialog/choose_files.h"
#include "ui/file_dialog/file_dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Dialog numbers the content panes create the panes with.
constexpr std::uint32_t kDesignsPaneNumber = 2166;
constexpr std::uint32_t kProjectsPaneNumber = 2185;
constexpr std::uint32_t kAddFolderDialogNumber = 2950;
// Item texts are cut here.
constexpr std::size_t kLongestItemText = 512;

constexpr FOLDER_BUTTONS kAllOn{BUTTON_ON, BUTTON_ON, BUTTON_ON};
constexpr FOLDER_BUTTONS kAllOff{BUTTON_OFF, BUTTON_OFF, BUTTON_OFF};
constexpr FOLDER_BUTTONS kUnchanged{BUTTON_KEEP, BUTTON_KEEP, BUTTON_KEEP};

// The ancestor whose item is at the top level of the tree (the root
// entry's child), the folder itself when it is one.
CQZ_MivoFileEntry* TopFolderOf(CQZ_MivoFileEntry* entry) {
    // With root > A > B > C, C climbs to B and then to A, whose parent is the root. Null stays
    // null, and an entry without a parent is returned as it is.
    while (entry != nullptr && entry->Parent() != nullptr && entry->Parent()->kind != MIVO_ENTRY_ROOT)
        entry = entry->Parent();
    return entry;
}

void ShowError(HWND owner, std::uint32_t textId) {
    ShowErrorBoxById(owner, res::IDS_ERROR, textId);
}

}  // namespace

CQZ_MivoMyLibraryTreeView::CQZ_MivoMyLibraryTreeView(CQZ_MivoFolderPaneOwner* owner, bool projects)
    : owner(owner), projects(projects), tree(this) {
    // The surface is put into its empty state here because the destructor frees it even when no
    // folder was ever dragged.
    InitDrawSurface(&dragPicture);
}

CQZ_MivoMyLibraryTreeView::~CQZ_MivoMyLibraryTreeView() {
    tree.selectionEvent.RemoveHandlersOf(this);
    // The pop-up paints from dragPicture, so it has to go before the surface is freed.
    dragPopUp.End();
    FreeDrawSurface(&dragPicture);
}

bool CQZ_MivoMyLibraryTreeView::CreateIn(HWND parentWindow) {
    return projects ? CreateDialogFromTemplateId(res::IDD_LIBRARY_FOLDERS_PROJECTS, parentWindow,
                                                 kProjectsPaneNumber)
                    : CreateDialogFromTemplateId(res::IDD_LIBRARY_FOLDERS_DESIGNS, parentWindow,
                                                 kDesignsPaneNumber);
}

void AttachFolderButtons(const FOLDER_PANE_BUTTONS& buttons, HWND window, std::uint32_t dialogNumber,
                         CONTROL_LAYOUT& layout) {
    struct ROW {
        CQZ_ControlButton* button;
        std::uint32_t item, icon;
    };
    const ROW rows[] = {
        {&buttons.add, res::IDC_FOLDER_ADD, res::IDI_FOLDER_ADD},
        {&buttons.remove, res::IDC_FOLDER_DELETE, res::IDI_FOLDER_DELETE},
        {&buttons.import, res::IDC_FOLDER_IMPORT, res::IDI_FOLDER_IMPORT},
        {&buttons.refresh, res::IDC_FOLDER_REFRESH, res::IDI_FOLDER_REFRESH},
    };
    for (const ROW& row : rows) {
        row.button->AttachToDlgItem(row.item, window, dialogNumber);
        row.button->SetIconById(row.icon);
        AddControlLayoutEntry(layout, row.button, false, false, false, false);
    }
}

void ApplyFolderButtons(const FOLDER_PANE_BUTTONS& buttons, const FOLDER_BUTTONS& states) {
    // Refresh is not in this list, so the selected folder never switches it. A button that has no
    // window yet is passed over.
    const std::pair<CQZ_ControlButton*, FOLDER_BUTTON_STATE> changes[] = {
        {&buttons.add, states.add}, {&buttons.remove, states.remove}, {&buttons.import, states.import}};
    for (const auto& [button, state] : changes)
        if (state != BUTTON_KEEP && button->window != nullptr) button->Enable(state == BUTTON_ON);
}

// The client size taken here is the base from which OnSize works out how far the pane has grown,
// so it must be read before the layout is first applied.
bool CQZ_MivoMyLibraryTreeView::OnInitDialog() {
    ::platform::GetClientRect(window, &initialClient);
    ApplyButtons(kAllOff);
    tree.AttachToDlgItem(res::IDC_FOLDER_TREE, window, dialogNumber);
    tree.selectionEvent.AddHandler(this, &CQZ_MivoMyLibraryTreeView::OnTreeSelection);
    AddControlLayoutEntry(layout, &tree, false, false, true, true);
    AttachFolderButtons(Buttons(), window, dialogNumber, layout);
    return true;
}

bool CQZ_MivoMyLibraryTreeView::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if (ForwardCloseKeysToWindow(window, commandId)) return true;
    // The low 16 bits hold the control's number and the high ones a notification code, which is
    // ignored here. Passing null makes each command act on the selected folder.
    switch (commandId & 0xFFFF) {
    case res::IDC_FOLDER_ADD: AddFolder(nullptr); return true;
    case res::IDC_FOLDER_DELETE: DeleteFolder(nullptr); return true;
    case res::IDC_FOLDER_IMPORT: ImportFiles(nullptr); return true;
    case res::IDC_FOLDER_REFRESH: Refresh(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyLibraryTreeView::OnSize(int width, int height) {
    // The layout is given growth, not size. If the pane began at 200 x 300 and is now 260 x 280,
    // it gets 60 and 0: a pane smaller than at the start counts as not grown.
    ApplyControlLayout(layout, std::max(width + initialClient.left - initialClient.right, 0),
                       std::max(height + initialClient.top - initialClient.bottom, 0));
    return true;
}

bool CQZ_MivoMyLibraryTreeView::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_FOLDER_TREE && header != nullptr) {
        tree.OnNotify(static_cast<std::uint32_t>(controlId), header);
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}

UINT CQZ_MivoMyLibraryTreeView::SelectMessage() const {
    return projects ? kProjectsPaneSelectMessage : kDesignsPaneSelectMessage;
}

bool CQZ_MivoMyLibraryTreeView::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // The posted message carries the tree item in lParam. The drop highlight is cleared first, so
    // that only the caret marks the folder, and moving the caret then selects it.
    if (message.message == SelectMessage() && message.window == window) {
        const auto item = reinterpret_cast<HTREEITEM>(message.lParam);
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        return true;
    }
    return CQZ_Dialog::PreTranslateMessage(message);
}

// The answer depends on the pane as well as on the sub-kind. MIVO_FOLDER_LINKED_6 allows only
// adding in the projects pane and nothing in the designs pane, while a bundle leaves the buttons
// alone in the first and turns them off in the second. A sub-kind not listed changes nothing.
FOLDER_BUTTONS CQZ_MivoMyLibraryTreeView::ButtonsFor(std::int32_t subKind) const {
    switch (subKind) {
    case MIVO_FOLDER_PLAIN:
    case 3:
    case MIVO_FOLDER_SHORTCUT: return kAllOn;
    case MIVO_FOLDER_MY_LIBRARY: return {BUTTON_ON, BUTTON_OFF, BUTTON_ON};
    case MIVO_FOLDER_VIRTUAL_5: return {BUTTON_OFF, BUTTON_ON, BUTTON_OFF};
    case MIVO_FOLDER_LINKED_6: return projects ? FOLDER_BUTTONS{BUTTON_ON, BUTTON_OFF, BUTTON_OFF} : kAllOff;
    case MIVO_FOLDER_LINKED_7: return projects ? FOLDER_BUTTONS{BUTTON_ON, BUTTON_ON, BUTTON_OFF} : kAllOff;
    case MIVO_FOLDER_MIVO_LIBRARY:
    case MIVO_FOLDER_FAVORITES:
    case MIVO_FOLDER_VIRTUAL_8: return kAllOff;
    case MIVO_FOLDER_BUNDLE: return projects ? kUnchanged : kAllOff;
    default: return kUnchanged;
    }
}

void CQZ_MivoMyLibraryTreeView::ApplyButtons(const FOLDER_BUTTONS& buttons) {
    ApplyFolderButtons(Buttons(), buttons);
}

void CQZ_MivoMyLibraryTreeView::NotifySelection(CQZ_MivoFileEntry* entry) {
    // While ClearTree empties the designs tree, neither the owner nor the buttons hear of the
    // selections this causes.
    if (suppressSelection) return;
    if (owner != nullptr) owner->ShowFolder(entry);
    // A null entry, or one that is not a folder, still reaches the owner above, but there is
    // nothing to add to, delete or import into.
    if (entry == nullptr || entry->kind != MIVO_ENTRY_FOLDER) {
        ApplyButtons(kAllOff);
        return;
    }
    ApplyButtons(ButtonsFor(entry->subKind));
}

CQZ_MivoFileEntry* CQZ_MivoMyLibraryTreeView::SelectedFolder() {
    if (tree.window == nullptr) return nullptr;
    const auto item = reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.window, TVM_GETNEXTITEM, TVGN_CARET, 0));
    return item != nullptr ? tree.GetItemEntry(item) : nullptr;
}

// Add, rename, import and delete all start here. The user has already been told when this returns
// null, so callers just leave.
CQZ_MivoFileEntry* CQZ_MivoMyLibraryTreeView::Resolve(CQZ_MivoFileEntry* folder) {
    if (folder == nullptr) folder = SelectedFolder();
    if (folder == nullptr) ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_SAVE_CUT_NO_FOLDER);
    return folder;
}

void CQZ_MivoMyLibraryTreeView::AddFolder(CQZ_MivoFileEntry* folder) {
    CQZ_MivoFileEntry* parent = Resolve(folder);
    if (parent == nullptr) return;
    CQZ_MivoMyLibraryAddFolderDialog dialog(parent);
    dialog.dialogNumber = kAddFolderDialogNumber;
    if (dialog.Run(window) != IDOK) return;
    HTREEITEM parentItem = tree.FindItemOfEntry(parent, nullptr);
    CQZ_MivoFileEntry* added = dialog.shortcut ? new CQZ_MivoFileEntryFolderShortcut()
                                               : new CQZ_MivoFileEntryFolder();
    // The entry gets its path before it joins the parent, whose children are kept in title order,
    // and it joins the parent before it gets a tree item.
    added->SetPath(dialog.resultPath, 255);
    parent->AddChild(added, ENTRY_ADD_TITLE_ORDER);
    // A shortcut's target already holds files: they are listed and indexed now.
    if (CQZ_MivoMyLibraryManager* manager = owner != nullptr ? owner->GetManager() : nullptr;
        dialog.shortcut && manager != nullptr)
        manager->LoadFolderFiles(added->path, added);
    AddFolderItem(added, parentItem);
    tree.SortChildren(TVI_ROOT);
}

void CQZ_MivoMyLibraryTreeView::RenameFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    CQZ_MivoFileEntryNames names(*folder);
    // The dialog works on the entry through `names`, so after IDOK folder->name is read again for
    // the item's text.
    if (RunAddFolderDialog(names, LIBRARY_FOLDER_RENAME, window, nullptr) != IDOK) return;
    if (HTREEITEM item = tree.FindItemOfEntry(folder, nullptr))
        SetItemText(item, std::u16string(folder->name.view()));
}

void CQZ_MivoMyLibraryTreeView::ImportFiles(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    const std::vector<CQZ_FilePath> chosen = ChooseLibraryFilesToImport(window, projects);
    // A cancelled choice leaves the tree and the selection untouched.
    if (chosen.empty()) return;
    for (const CQZ_FilePath& file : chosen)
        if (owner != nullptr) owner->ImportFileIntoFolder(file, folder);
    // One reload serves the whole batch, however many files were chosen. It rebuilds the folders,
    // so `folder` must not be used after it.
    Refresh();
}

void CQZ_MivoMyLibraryTreeView::DeleteFolder(CQZ_MivoFileEntry* folder) {
    folder = Resolve(folder);
    if (folder == nullptr) return;
    // An entry without a path, or whose path is no longer on disk, is left alone without a
    // question or an error.
    if (folder->path.IsEmpty() || !folder->path.Exists()) return;
    // Starting from IDNO means that nothing is deleted unless the answer is set to IDYES.
    int answer = IDNO;
    const std::u16string name(folder->name.view());
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                      MB_YESNO | MB_ICONEXCLAMATION | MB_SETFOREGROUND, nullptr,
                                      &answer),
                       res::IDS_DELETE_FOLDER_TITLE, res::IDS_DELETE_FOLDER_QUESTION, name.c_str());
    if (answer != IDYES) return;
    // A shortcut loses its link only; its target stays.
    const std::string path = folder->path.GetPathUtf8();
    const bool gone = folder->subKind == MIVO_FOLDER_SHORTCUT ? RemoveFile(path) == 0
                                                              : MoveToTrash(path) == 0;
    // When the disk refuses, the entry, its item and the owner's view all stay as they were.
    if (!gone) {
        ShowError(window, res::IDS_FOLDER_DELETE_FAILED);
        return;
    }
    // From here the order matters: the parent, the owner, the list and the tree item each let go
    // of the folder before the object is deleted at the end. The item is looked up while the entry
    // still exists, since the entry is the search key.
    if (CQZ_MivoFileEntry* parent = folder->Parent()) parent->RemoveChild(folder, 0);
    HTREEITEM item = tree.FindItemOfEntry(folder, nullptr);
    if (owner != nullptr) owner->ForgetFolder(folder);
    folders.erase(std::remove(folders.begin(), folders.end(), folder), folders.end());
    if (item != nullptr) SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    delete folder;
}

void CQZ_MivoMyLibraryTreeView::Refresh() {
    CQZ_MivoFileEntry* selected = SelectedFolder();
    const bool hadSelection = selected != nullptr;
    // The path is copied because the reload rebuilds the entries and `selected` may then point to
    // a deleted one. The folder is found again by path, not by pointer.
    const CQZ_FilePath remembered = hadSelection ? selected->path : CQZ_FilePath();
    if (owner != nullptr) owner->Reload();
    // With nothing selected before, the projects pane tells its owner to show no folder; the
    // designs pane leaves things as the reload left them.
    if (!hadSelection) {
        if (projects) NotifySelection(nullptr);
        return;
    }
    CQZ_MivoFileEntry* found = nullptr;
    HTREEITEM item = remembered.IsEmpty() ? nullptr : tree.FindItemOfPath(remembered, nullptr, &found);
    if (item != nullptr) {
        // A tree view reports no change when the item is already selected. Dropping the caret
        // first makes the next message a real change, and the direct NotifySelection call shows
        // the folder in any case.
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, 0);
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(item));
        NotifySelection(tree.GetItemEntry(item));
        return;
    }
    // The remembered folder is gone. The projects pane falls back to showing none, and the designs
    // pane to its basic shapes folder if that has an item.
    if (projects) {
        NotifySelection(nullptr);
        return;
    }
    CQZ_MivoFileEntry* basic = owner != nullptr ? owner->BasicShapesFolder() : nullptr;
    if (HTREEITEM basicItem = basic != nullptr ? tree.FindItemOfEntry(basic, nullptr) : nullptr)
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_CARET, reinterpret_cast<LPARAM>(basicItem));
}

HTREEITEM CQZ_MivoMyLibraryTreeView::AddFolderItem(CQZ_MivoFileEntry* folder, HTREEITEM parent) {
    if (folder == nullptr) return nullptr;
    // The list records which folders have been given items; RemoveFolderItem refuses a folder that
    // is not in it.
    folders.push_back(folder);
    return tree.InsertFolderItem(folder, parent);
}

// Null counts as done, and an unknown folder gives false with nothing changed. On success the
// entry object is deleted, so the caller's pointer is dead afterwards. Unlike DeleteFolder, this
// neither touches the disk nor calls the owner.
bool CQZ_MivoMyLibraryTreeView::RemoveFolderItem(CQZ_MivoFileEntry* folder, HTREEITEM item) {
    if (folder == nullptr) return true;
    const auto at = std::find(folders.begin(), folders.end(), folder);
    if (at == folders.end()) return false;
    folders.erase(at);
    if (item != nullptr) SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(item));
    delete folder;
    return true;
}

void CQZ_MivoMyLibraryTreeView::ClearTree() {
    // Deleting the selected item selects another: those selections are not the user's.
    suppressSelection = !projects;
    if (tree.window != nullptr)
        SendMessageW(tree.window, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
    // Only the pointers are dropped here; the entries themselves are not deleted.
    folders.clear();
    suppressSelection = false;
}

void CQZ_MivoMyLibraryTreeView::SetItemText(HTREEITEM item, const std::u16string& text) {
    if (item == nullptr || tree.window == nullptr) return;
    // The copy gives the control the writable buffer its structure asks for, and it lives until
    // SendMessageW returns. A text of 600 units is shown as its first 512.
    std::u16string cut = text.substr(0, kLongestItemText);
    TVITEMW change{};
    change.mask = TVIF_TEXT | TVIF_HANDLE;
    change.hItem = item;
    change.pszText = cut.data();
    SendMessageW(tree.window, TVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&change));
}

HTREEITEM CQZ_MivoMyLibraryTreeView::ItemAtScreen(int x, int y) {
    if (tree.window == nullptr) return nullptr;
    POINT point{x, y};
    // The hit test expects coordinates relative to the tree's own window, while drag positions
    // come in screen coordinates.
    ScreenToClient(tree.window, &point);
    TVHITTESTINFO hit{};
    hit.pt = point;
    return reinterpret_cast<HTREEITEM>(
        SendMessageW(tree.window, TVM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit)));
}

// Off the items the hit test gives null, which clears the highlight left by the previous position.
// The result is false even over a folder, as nothing is dropped yet.
bool CQZ_MivoMyLibraryTreeView::DragOverAt(int x, int y) {
    HTREEITEM item = ItemAtScreen(x, y);
    if (tree.window != nullptr)
        SendMessageW(tree.window, TVM_SELECTITEM, TVGN_DROPHILITE, reinterpret_cast<LPARAM>(item));
    return false;
}

void CQZ_MivoMyLibraryTreeView::BeginFolderDrag(HTREEITEM item, POINT) {
    draggedItem = item;
    draggedFolder = item != nullptr ? tree.GetItemEntry(item) : nullptr;
    // Without an entry behind the item no drag starts: `dragging` stays false and the mouse
    // handlers ignore later moves.
    if (draggedFolder == nullptr || window == nullptr) return;
    // The picture's top-left corner follows the cursor.
    if (DrawFolderDragPicture(&dragPicture, std::u16string(draggedFolder->name.view()))) {
        POINT cursor{};
        GetCursorPos(&cursor);
        dragPopUp.Follow(window, &dragPicture, cursor);
    }
    // The drag goes on even when no picture could be drawn. Capture brings the mouse moves and the
    // button release to this window when the cursor is outside it, and both handlers rely on that.
    dragging = true;
    SetCapture(window);
}

void CQZ_MivoMyLibraryTreeView::ContinueFolderDrag() {
    POINT cursor{};
    GetCursorPos(&cursor);
    DragOverAt(cursor.x, cursor.y);
    // Follow would create a missing pop-up, so it is called only when the drag began with one.
    if (dragPopUp.Window() != nullptr) dragPopUp.Follow(window, &dragPicture, cursor);
}

void CQZ_MivoMyLibraryTreeView::EndFolderDrag() {
    dragging = false;
    dragPopUp.End();
    // Capture may have passed to another window by now, and that window's capture must not be
    // taken away.
    if (GetCapture() == window) ReleaseCapture();
    if (tree.window != nullptr) SendMessageW(tree.window, TVM_SELECTITEM, TVGN_DROPHILITE, 0);
    POINT cursor{};
    GetCursorPos(&cursor);
    HTREEITEM item = ItemAtScreen(cursor.x, cursor.y);
    // Released where there is no item, the folder stays in place and the selection does not
    // change.
    if (item == nullptr) return;
    // Released over itself, the folder stays where it is.
    if (item != draggedItem) {
        if (CQZ_MivoFileEntry* target = tree.GetItemEntry(item))
            tree.MoveFolder(draggedItem, draggedFolder, item, target);
    }
    // The item under the cursor is selected later, from the message queue, once this handler is
    // done. That also happens when the folder was released over itself.
    PostMessageW(window, SelectMessage(), 0, reinterpret_cast<LPARAM>(item));
}

bool CQZ_MivoMyLibraryTreeView::OnMouseMove(int, int, WPARAM) {
    if (!dragging) return false;
    // The handler's own coordinates are not used; the drag reads the cursor in screen coordinates,
    // which both the hit test and the pop-up need.
    ContinueFolderDrag();
    return true;
}

bool CQZ_MivoMyLibraryTreeView::OnLButtonUp(int, int, WPARAM) {
    if (!dragging) return false;
    EndFolderDrag();
    return true;
}

bool CQZ_MivoMyLibraryTreeView::DropSelectionAt(int x, int y) {
    HTREEITEM item = ItemAtScreen(x, y);
    if (item == nullptr) return false;
    CQZ_MivoFileEntry* folder = tree.GetItemEntry(item);
    // The result is true whenever an item was hit, even if the folder then refuses the entries;
    // the user sees that as an error box. Without an owner there is no selection and nothing
    // moves.
    DropEntriesOnFolder(owner != nullptr ? &owner->GetSelection() : nullptr, folder);
    PostMessageW(window, SelectMessage(), 0, reinterpret_cast<LPARAM>(item));
    return true;
}

void CQZ_MivoMyLibraryTreeView::DropEntriesOnFolder(CQZ_MivoFileEntrySelection* selection,
                                                    CQZ_MivoFileEntry* folder) {
    if (selection == nullptr || folder == nullptr) return;
    const std::int32_t sub = folder->subKind;
    // Only these four sub-kinds take a drop. Any other target refuses the whole selection at once,
    // before an entry is looked at.
    if (folder->kind != MIVO_ENTRY_FOLDER ||
        (sub != MIVO_FOLDER_PLAIN && sub != MIVO_FOLDER_MY_LIBRARY && sub != MIVO_FOLDER_FAVORITES &&
         sub != MIVO_FOLDER_LINKED_6)) {
        ShowError(window, res::IDS_FILE_MOVE_REFUSED);
        return;
    }
    // The selection may change while entries move: work from a copy.
    std::vector<CQZ_MivoFileEntry*> entries;
    for (const auto& [index, entry] : selection->entries)
        if (entry != nullptr) entries.push_back(entry);
    if (sub == MIVO_FOLDER_FAVORITES) {
        if (entries.empty()) {
            ShowError(window, res::IDS_FILE_MOVE_REFUSED);
            return;
        }
        // Only the last entry asks for a refresh: three entries pass false, false, true, so the
        // view is rebuilt once. The files stay where they are.
        for (std::size_t i = 0; i < entries.size(); ++i)
            if (owner != nullptr) owner->AddToFavorites(entries[i], i + 1 == entries.size());
        return;
    }
    int refused = 0;
    for (CQZ_MivoFileEntry* entry : entries) {
        CQZ_MivoFileEntry* oldParent = entry->Parent();
        // SVG and project entries can move from any folder, a design only when it does not lie in
        // a bundle. Other kinds are counted as refused.
        const bool movable =
            entry->kind == MIVO_ENTRY_SVG || entry->kind == MIVO_ENTRY_PROJECT ||
            (entry->kind == MIVO_ENTRY_DESIGN &&
             (oldParent == nullptr || oldParent->subKind != MIVO_FOLDER_BUNDLE));
        // The move works on a copy of the path, so entry->path still names the old place if it
        // fails.
        CQZ_FilePath moved = entry->path;
        const CQZ_FilePath target(folder->path.GetPath() + u"/" + entry->path.GetFileName());
        // The checks run from left to right, so the disk is touched only for a movable entry that
        // comes from another folder. A refused entry does not stop the rest.
        if (!movable || oldParent == folder || !moved.MoveTo(target, false)) {
            ++refused;
            continue;
        }
        // The file is now in its new place. The entry takes the new path, leaves its old parent
        // and only then joins the new one, so it is never a child of both.
        entry->SetPath(target, 0);
        if (oldParent != nullptr) oldParent->RemoveChild(entry, 0);
        folder->AddChild(entry, ENTRY_ADD_TITLE_ORDER);
        // The text updated is that of the top-level item, not of the folder itself. Moving from A
        // > B to A > C updates A once; moving from A > B to D updates D and then A.
        CQZ_MivoFileEntry* top = TopFolderOf(folder);
        tree.UpdateItemText(nullptr, top, true);
        CQZ_MivoFileEntry* oldTop = TopFolderOf(oldParent);
        if (oldTop != nullptr && oldTop != top) tree.UpdateItemText(nullptr, oldTop, true);
    }
    // One message covers all refused entries, shown after the others have moved. An empty
    // selection dropped on an ordinary folder gives no message.
    if (refused > 0) ShowError(window, res::IDS_SOME_FILES_NOT_MOVED);
}
