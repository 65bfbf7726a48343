/*
 * Fills a one-column list with the names of the saved workspaces and lets the user rename or
 * delete the selected one. The global preferences own the records; the dialog keeps no copy, so a
 * row number doubles as an index into that vector. SelectedRecord makes this translation for
 * button state, renaming and deletion alike. After a change the rows are rebuilt from the vector,
 * which keeps both in the same order. Clicks and commands from the list lead to UpdateButtons,
 * which turns Rename and Delete on or off.
 */
#include "dialogs/names/manage_workspaces_dialog.h"

#include <algorithm>
#include <string>

#include "dialogs/names/workspace_name_dialogs.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/workspace_layout.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr int kNameColumnWidth = 320;
// A row shows at most this many characters of a name.
constexpr std::size_t kShownNameLength = 255;
constexpr std::uint32_t kRenameDialogNumber = 2113;

// Returns the live vector by reference, so an erase through it changes the preferences directly
// and destroys the record.
std::vector<std::unique_ptr<WORKSPACE_LAYOUT>>& SavedWorkspaces() {
    return CQZ_Preferences::Global().workspaceLayouts;
}

}  // namespace

bool CQZ_MivoManageWorkspaceDialog::OnInitDialog() {
    list.AttachToDlgItem(res::IDC_MANAGE_WORKSPACES_LIST, window, dialogNumber);
    renameButton.AttachToDlgItem(res::IDC_MANAGE_WORKSPACES_RENAME, window, dialogNumber);
    deleteButton.AttachToDlgItem(res::IDC_MANAGE_WORKSPACES_DELETE, window, dialogNumber);
    // Nothing is selected when the dialog opens, so both buttons start disabled until
    // UpdateButtons finds a record.
    EnableWindow(renameButton.window, 0);
    EnableWindow(deleteButton.window, 0);
    CQZ_String caption;
    caption.LoadResource(res::IDS_COLUMN_NAME);
    // pszText needs a writable buffer, hence this copy of the caption; it must live until the
    // insert message returns.
    std::u16string text(caption.view());
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kNameColumnWidth;
    column.pszText = text.data();
    SendMessageW(list.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    UpdateControls();
    return true;
}

void CQZ_MivoManageWorkspaceDialog::UpdateControls() {
    list.DeleteAllItems();
    const auto& saved = SavedWorkspaces();
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const WORKSPACE_LAYOUT* layout = saved[i].get();
        // A null entry still gets a row, with an empty name. Skipping it would shift the later
        // rows away from their vector indices, and SelectedRecord would return the wrong record.
        std::u16string name(layout != nullptr ? layout->name.view() : std::u16string_view());
        // Only the local copy is cut: a name of 300 characters shows its first 255 while the
        // record keeps all 300.
        if (name.size() > kShownNameLength) name.resize(kShownNameLength);
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.item = static_cast<int>(i);
        item.text = name.data();
        item.userValue = reinterpret_cast<std::int64_t>(layout);
        list.InsertItem(item);
    }
}

// Stores the selected index in row even when the result is null. An index outside the vector gives
// null, and so does a row whose entry is null.
WORKSPACE_LAYOUT* CQZ_MivoManageWorkspaceDialog::SelectedRecord(int& row) {
    row = list.GetSelectedIndex();
    const auto& saved = SavedWorkspaces();
    if (row < 0 || static_cast<std::size_t>(row) >= saved.size()) return nullptr;
    return saved[static_cast<std::size_t>(row)].get();
}

void CQZ_MivoManageWorkspaceDialog::UpdateButtons() {
    int row = -1;
    const BOOL enable = SelectedRecord(row) != nullptr ? 1 : 0;
    EnableWindow(renameButton.window, enable);
    EnableWindow(deleteButton.window, enable);
}

void CQZ_MivoManageWorkspaceDialog::RenameSelected() {
    int row = -1;
    WORKSPACE_LAYOUT* layout = SelectedRecord(row);
    if (layout == nullptr) return;
    CQZ_MivoRenameWorkspaceDialog rename(layout);
    if (rename.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME_WORKSPACE), window, kRenameDialogNumber,
                       nullptr) != IDOK)
        return;
    // The rebuild deletes every row and the selection with it. Renaming edits the record in place
    // without moving it, so the old row number still points at it and can be selected again below.
    UpdateControls();
    LVITEMW state;
    state.state = LVIS_SELECTED;
    state.stateMask = LVIS_SELECTED;
    SendMessageW(list.window, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&state));
}

void CQZ_MivoManageWorkspaceDialog::DeleteSelected() {
    int row = -1;
    WORKSPACE_LAYOUT* layout = SelectedRecord(row);
    if (layout == nullptr) return;
    // Starts as a refusal, so the record is deleted only if the box stores IDYES here.
    int answer = IDNO;
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                      MB_YESNOCANCEL | MB_ICONWARNING | MB_SETFOREGROUND, nullptr,
                                      &answer),
                       res::IDS_DELETE_WORKSPACE_TITLE, res::IDS_DELETE_WORKSPACE_PROMPT,
                       layout->name.c_str() != nullptr ? layout->name.c_str() : u"");
    if (answer != IDYES) return;
    auto& saved = SavedWorkspaces();
    // Found again by pointer: the list is the global one.
    WORKSPACE_LAYOUT* chosen = SelectedRecord(row);
    // The selection is read afresh after the question rather than reusing the earlier pointer. The
    // null test below matters because a null choice would otherwise match a null entry in the
    // vector.
    auto found = std::find_if(saved.begin(), saved.end(),
                              [chosen](const auto& entry) { return entry.get() == chosen; });
    if (chosen != nullptr && found != saved.end()) saved.erase(found);
    // The rows carry raw pointers to the records, so they are rebuilt right after the erase.
    UpdateControls();
    EnableWindow(renameButton.window, 0);
    EnableWindow(deleteButton.window, 0);
}

bool CQZ_MivoManageWorkspaceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word of a command is the control id and the high word the notification code, so the
    // mask makes list notifications of every kind reach UpdateButtons.
    switch (commandId & 0xFFFF) {
    case IDOK: EndModal(IDOK); return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_MANAGE_WORKSPACES_DELETE: DeleteSelected(); return true;
    case res::IDC_MANAGE_WORKSPACES_RENAME: RenameSelected(); return true;
    case res::IDC_MANAGE_WORKSPACES_LIST: UpdateButtons(); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoManageWorkspaceDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId == res::IDC_MANAGE_WORKSPACES_LIST && header != nullptr &&
        header->code == NM_CLICK) {
        UpdateButtons();
        return true;
    }
    return CQZ_Dialog::OnNotify(controlId, header);
}
