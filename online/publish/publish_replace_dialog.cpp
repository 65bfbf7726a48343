/*
 * Lets the user choose which existing designs are replaced. Positions are turned into items
 * through ItemAt, and each item that gets a row is remembered in rowItems at that row's index. The
 * confirm button reads the check marks back through the same index and writes them to the items'
 * selected field. Cancel ends the dialog without touching any item.
 */
#include "online/publish/publish_replace_dialog.h"

#include <string>

#include "appcontrols/downloads/list_view_column.h"
#include "online/publish/publish_batch.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr std::uint32_t kReplaceDialogNumber = 2191;
constexpr std::uint32_t kCheckColumnWidth = 40;
constexpr std::uint32_t kTitleColumnWidth = 380;

}  // namespace

CQZ_MivoPublishReplaceDialog::CQZ_MivoPublishReplaceDialog(PUBLISH_BATCH& batchArg,
                                                           const std::vector<int>& positionsArg,
                                                           const std::vector<PUBLISH_ITEM*>* itemsArg)
    : batch(batchArg), positions(positionsArg), items(itemsArg) {}

INT_PTR CQZ_MivoPublishReplaceDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_PUBLISH_REPLACE), owner, kReplaceDialogNumber,
                   nullptr);
}

// Gives null for a negative position or one past the end, in whichever list is in use.
PUBLISH_ITEM* CQZ_MivoPublishReplaceDialog::ItemAt(int position) const {
    if (position < 0) return nullptr;
    const auto at = static_cast<std::size_t>(position);
    if (items != nullptr) return at < items->size() ? (*items)[at] : nullptr;
    return at < batch.items.size() ? batch.items[at].get() : nullptr;
}

bool CQZ_MivoPublishReplaceDialog::OnInitDialog() {
    list.AttachToDlgItem(res::IDC_PUBLISH_REPLACE_LIST, window, dialogNumber);
    if (list.window != nullptr) {
        // A zero mask makes the list take exactly the styles given here.
        SendMessageW(list.window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0,
                     LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES);
        LIST_VIEW_COLUMN column;
        column.mask = kListColumnWidthAndText;
        column.width = kCheckColumnWidth;
        // The first column has no title and holds just the check box; the title goes into sub-item
        // 1.
        column.InsertInto(list, 0);
        column.LoadTitle(res::IDS_TITLE);
        column.width = kTitleColumnWidth;
        column.subItem = 1;
        column.InsertInto(list, 1);
    }
    rowItems.clear();
    for (const int position : positions) {
        PUBLISH_ITEM* item = ItemAt(position);
        // Positions without an item, and rows the list refuses below, get no entry in rowItems.
        // Row numbers therefore stay without gaps and equal to the index in rowItems.
        if (item == nullptr) continue;
        LIST_VIEW_ITEM row;
        row.mask = LVIF_TEXT | LVIF_APPLY_CHECK;
        row.item = static_cast<int>(rowItems.size());
        std::u16string empty;
        // The row structure holds a plain pointer, so the string must outlive the InsertItem call.
        row.text = empty.data();
        row.checked = true;
        const int index = list.InsertItem(row);
        if (index < 0) continue;
        std::u16string title(item->title.view());
        LIST_VIEW_ITEM cell;
        cell.mask = LVIF_TEXT;
        cell.item = index;
        cell.subItem = 1;
        cell.text = title.data();
        list.SetItem(cell);
        rowItems.push_back(item);
    }
    return true;
}

bool CQZ_MivoPublishReplaceDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    switch (commandId & 0xFFFF) {
    case res::IDC_PUBLISH_REPLACE_FILES:
        for (std::size_t row = 0; row < rowItems.size(); ++row) {
            LIST_VIEW_ITEM state;
            state.mask = LVIF_APPLY_CHECK;
            state.item = static_cast<int>(row);
            // A row whose state cannot be read counts as checked, as it was when inserted. Items
            // that got no row keep the selected value they had.
            const bool checked = list.GetItem(state) ? state.checked : true;
            rowItems[row]->selected = checked ? 1 : 0;
        }
        EndModal(IDOK);
        return true;
    case IDCANCEL:
        EndModal(IDCANCEL);
        return true;
    default: return false;
    }
}
