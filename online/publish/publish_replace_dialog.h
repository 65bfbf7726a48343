#pragma once
// "Replace Designs": asked by the import dialogs when package files of some
// items exist already in the library's folder. Each such item is a checked
// row; "Replace Files" keeps the checked items selected for the packager and
// unselects the cleared ones (their files stay as they are), Cancel
// abandons the import.
#include <vector>

#include "ui/controls/control_list_view.h"
#include "ui/dialogs/dialog.h"

struct PUBLISH_BATCH;
struct PUBLISH_ITEM;

class CQZ_MivoPublishReplaceDialog : public CQZ_Dialog {
public:
    // `positions` index `items` when given, else the batch's items.
    CQZ_MivoPublishReplaceDialog(PUBLISH_BATCH& batch, const std::vector<int>& positions,
                                 const std::vector<PUBLISH_ITEM*>* items = nullptr);

    // Modal from template 524 over `owner`: IDOK or IDCANCEL.
    platform::INT_PTR Run(platform::HWND owner);

    bool OnInitDialog() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;

    CQZ_ControlListView list;
    PUBLISH_BATCH& batch;
    std::vector<int> positions;
    const std::vector<PUBLISH_ITEM*>* items;
    std::vector<PUBLISH_ITEM*> rowItems;  // the item of each row

private:
    PUBLISH_ITEM* ItemAt(int position) const;
};
