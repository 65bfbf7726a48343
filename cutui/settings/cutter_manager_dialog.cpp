/*
 * Edits the user's cutter list from a master list of machine families, with changes made directly
 * in the shared lists. Choosing a family fills the model box and enables Add; adding or removing
 * sets the modified flag and rebuilds the visible rows through FillList. Both lists hold plain
 * pointers, so an added family is the same object in each. OK runs the list-changed hook if
 * anything was modified, then the material-size hook if the family added last asks for it.
 * Cancelling or closing runs neither hook.
 */
#include "cutui/settings/cutter_manager_dialog.h"

#include <algorithm>
#include <string>
#include <vector>

#include "cutter/models/cutter.h"
#include "cutter/models/cutter_list.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

constexpr std::uint32_t kCutterManagerDialogNumber = 571;
constexpr int kCutterColumnWidth = 320;
// Counted in UTF-16 units; DisplayName cuts longer names to this length.
constexpr std::size_t kMaxShownName = 255;
// Families that cannot be cut to directly, and their notes.
constexpr std::int32_t kExportFcmKind = 14;
constexpr std::int32_t kExportSvgKind = 18;
// The family that asks for a 15 x 15 inch material.
constexpr std::int32_t kLargeMaterialKind = 117;
// In thousandths of an inch, so 15000 is 15 inches.
constexpr std::int32_t kLargeMaterialSize = 15000;

// Can be null, so each caller checks the list before using it.
CUTTER_LIST* UserList() { return FindCutterListById(kUserCutterListId); }
CUTTER_LIST* MasterList() { return FindCutterListById(kAllCutterListId); }

std::u16string DisplayName(CQZ_MivoCutter& cutter) {
    CQZ_String name;
    cutter.GetDisplayName(name);
    std::u16string text(name.view());
    if (text.size() > kMaxShownName) text.resize(kMaxShownName);
    return text;
}

}  // namespace

CQZ_MivoCutterManagerDialog::CQZ_MivoCutterManagerDialog(CUTTER_MANAGER_HOOKS withHooks)
    : hooks(std::move(withHooks)) {}

INT_PTR CQZ_MivoCutterManagerDialog::RunModal(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_CUTTER_MANAGER), owner, kCutterManagerDialogNumber,
                   nullptr);
}

bool CQZ_MivoCutterManagerDialog::OnInitDialog() {
    // The controls must be attached before InitControls fills them.
    CreateControls();
    InitControls();
    return true;
}

bool CQZ_MivoCutterManagerDialog::CreateControls() {
    cutterList.AttachToDlgItem(res::IDC_CUTTER_MANAGER_LIST, window, dialogNumber);
    addButton.AttachToDlgItem(res::IDC_CUTTER_MANAGER_ADD, window, dialogNumber);
    removeButton.AttachToDlgItem(res::IDC_CUTTER_MANAGER_REMOVE, window, dialogNumber);
    removeAllButton.AttachToDlgItem(res::IDC_CUTTER_MANAGER_REMOVE_ALL, window, dialogNumber);
    brandBox.AttachToDlgItem(res::IDC_CUTTER_MANAGER_BRAND, window, dialogNumber);
    modelBox.AttachToDlgItem(res::IDC_CUTTER_MANAGER_MODEL, window, dialogNumber);
    return true;
}

bool CQZ_MivoCutterManagerDialog::InitControls() {
    brandBox.ResetContent();
    // This entry takes position 0 and stands for no family, which shifts the families by one: box
    // position 3 is read as cutters[2].
    brandBox.AddStringById(res::IDS_CUTTER_MANAGER_UNSPECIFIED);
    if (CUTTER_LIST* master = MasterList()) {
        for (CQZ_MivoCutter* family : master->cutters)
            if (family != nullptr) brandBox.AddString(DisplayName(*family).c_str());
    }
    brandBox.SetCurSel(0);
    // Position 0 has just been selected, and it names nothing that could be added.
    addButton.Enable(false);
    modelBox.ResetContent();
    CQZ_String caption;
    if (!caption.LoadResource(res::IDS_CUTTER_MANAGER_COLUMN)) caption.Assign(u"");
    // The column structure takes a pointer to writable text, so the caption is copied to a local
    // string that outlives the SendMessageW call.
    std::u16string title(caption.view());
    LVCOLUMNW column;
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.cx = kCutterColumnWidth;
    column.pszText = title.data();
    SendMessageW(cutterList.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&column));
    // Rows are filled after the column exists, as their text is shown in it.
    FillList();
    return true;
}

// Rebuilds the rows from scratch and resets both remove buttons. Called after each change to the
// user's list, so the view does not have to be patched row by row.
void CQZ_MivoCutterManagerDialog::FillList() {
    cutterList.DeleteAllItems();
    CUTTER_LIST* list = UserList();
    int row = 0;
    if (list != nullptr) {
        for (CQZ_MivoCutter* cutter : list->cutters) {
            if (cutter == nullptr) continue;
            std::u16string name = DisplayName(*cutter);
            LIST_VIEW_ITEM item;
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.item = row++;
            // The item borrows the string's buffer, so the name has to live until InsertItem
            // returns.
            item.text = name.data();
            item.userValue = reinterpret_cast<std::int64_t>(cutter);
            cutterList.InsertItem(item);
        }
    }
    // The rebuilt rows have no selection yet; UpdateRemoveButton enables this again once one is
    // picked.
    removeButton.Enable(false);
    removeAllButton.Enable(list != nullptr && !list->cutters.empty());
}

void CQZ_MivoCutterManagerDialog::OnBrandChosen() {
    const int brand = brandBox.GetCurSel();
    modelBox.ResetContent();
    CUTTER_LIST* master = MasterList();
    // Valid positions run from 1 to the number of families: with 5 families, 5 reads cutters[4],
    // while 0, 6 or a negative value for no selection disables Add. The model box has already been
    // emptied by then.
    if (brand <= 0 || master == nullptr || brand > static_cast<int>(master->cutters.size())) {
        addButton.Enable(false);
        return;
    }
    addButton.Enable(true);
    std::vector<CQZ_String> models;
    if (CQZ_MivoCutter* family = master->cutters[static_cast<std::size_t>(brand - 1)])
        family->FillModelList(models);
    // The view is copied to a string because the box needs null-terminated text.
    for (const CQZ_String& model : models) modelBox.AddString(std::u16string(model.view()).c_str());
    modelBox.SetCurSel(0);
}

// Adds the chosen family to the user's list, or just makes it current with the chosen model if it
// is there already. The family is remembered in both cases, so EndWithResult can also ask for its
// material size when it was listed before.
void CQZ_MivoCutterManagerDialog::OnAdd() {
    const int brand = brandBox.GetCurSel();
    CUTTER_LIST* master = MasterList();
    CUTTER_LIST* list = UserList();
    // Repeats the range check of OnBrandChosen, because the index is used here without relying on
    // the button's state.
    if (brand <= 0 || master == nullptr || list == nullptr ||
        brand > static_cast<int>(master->cutters.size()))
        return;
    CQZ_MivoCutter* family = master->cutters[static_cast<std::size_t>(brand - 1)];
    if (family == nullptr) return;
    addedLast = family;
    // The note is for information; the family is added all the same after it.
    if (family->kind == kExportFcmKind || family->kind == kExportSvgKind) {
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_OK | MB_ICONINFORMATION,
                                          nullptr, nullptr),
                           res::IDS_CUTTER_MANAGER_ADD_CAPTION,
                           family->kind == kExportFcmKind ? res::IDS_CUTTER_MANAGER_EXPORT_FCM
                                                          : res::IDS_CUTTER_MANAGER_EXPORT_SVG);
    }
    const bool listed =
        std::find(list->cutters.begin(), list->cutters.end(), family) != list->cutters.end();
    // Skipping a listed family keeps the pointer from appearing twice.
    if (!listed) list->InsertSorted(family);
    const int model = modelBox.GetCurSel();
    // With no model selected the family keeps the model it had. The family object is shared with
    // the master list, so the new model shows there too.
    if (model >= 0) family->SetCurrentModel(model);
    list->SetCurrentCutter(family);
    modified = true;
    FillList();
}

void CQZ_MivoCutterManagerDialog::OnRemove() {
    CUTTER_LIST* list = UserList();
    const int index = cutterList.GetSelectedIndex();
    if (list == nullptr || index < 0 || index >= static_cast<int>(list->cutters.size())) return;
    CQZ_MivoCutter* cutter = list->cutters[static_cast<std::size_t>(index)];
    const auto found = std::find(list->cutters.begin(), list->cutters.end(), cutter);
    if (found == list->cutters.end()) return;
    // A family that was added and then removed must no longer trigger the material-size hook.
    if (addedLast == cutter) addedLast = nullptr;
    // Erases the pointer and not the cutter itself, which is why it could still be compared above.
    list->cutters.erase(found);
    // The first cutter left becomes the current one, or none.
    list->current = nullptr;
    if (!list->cutters.empty()) list->SetCurrentCutter(list->cutters.front());
    modified = true;
    FillList();
}

void CQZ_MivoCutterManagerDialog::OnRemoveAll() {
    addedLast = nullptr;
    CUTTER_LIST* list = UserList();
    if (list == nullptr || list->cutters.empty()) return;
    // The current pointer is cleared along with the entries so that it does not name a cutter
    // outside the list.
    list->current = nullptr;
    list->cutters.clear();
    modified = true;
    FillList();
}

void CQZ_MivoCutterManagerDialog::UpdateRemoveButton() {
    removeButton.Enable(cutterList.GetSelectedIndex() >= 0);
}

bool CQZ_MivoCutterManagerDialog::ApplyControls() {
    // The hook may be empty, and calling an empty std::function would throw. The flag is also set
    // when a listed family is added again, as its model and the current cutter may have changed.
    if (modified && hooks.listChanged) hooks.listChanged();
    return true;
}

void CQZ_MivoCutterManagerDialog::EndWithResult(INT_PTR code) {
    // Runs after listChanged on the OK path, so the current cutter has been applied before the
    // size is set. For kind 117 the hook receives 15000 by 15000.
    if (addedLast != nullptr && addedLast->kind == kLargeMaterialKind && hooks.materialSize)
        hooks.materialSize(kLargeMaterialSize, kLargeMaterialSize);
    EndModal(code);
}

bool CQZ_MivoCutterManagerDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId) {
    case IDOK:
        ApplyControls();
        EndWithResult(IDOK);
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    case res::IDC_CUTTER_MANAGER_ADD: OnAdd(); return true;
    case res::IDC_CUTTER_MANAGER_REMOVE: OnRemove(); return true;
    case res::IDC_CUTTER_MANAGER_REMOVE_ALL: OnRemoveAll(); return true;
    case res::IDC_CUTTER_MANAGER_BRAND:
        // The box sends other notifications under the same id; they are accepted without refilling
        // the models.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnBrandChosen();
        return true;
    case res::IDC_CUTTER_MANAGER_LIST: UpdateRemoveButton(); return true;
    default: return false;
    }
}

bool CQZ_MivoCutterManagerDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_CUTTER_MANAGER_LIST || header == nullptr) return false;
    // Item changes are watched besides clicks, so selecting a row with the keyboard updates the
    // button as well.
    if (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED) UpdateRemoveButton();
    return false;
}

bool CQZ_MivoCutterManagerDialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
