#include "library/browser/font_list_view.h"

#include <string>

#include "appcontrols/downloads/list_view_column.h"
#include "model/text/font_info.h"
#include "platform/winsys/message_queue.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

constexpr int kNameColumnWidth = 120;
constexpr int kSampleColumnWidth = 150;
// Row texts are cut here, as the list's own buffers are.
constexpr std::size_t kMaxRowText = 256;

}  // namespace

CQZ_MivoControlMyLibraryListView_Fonts::~CQZ_MivoControlMyLibraryListView_Fonts() {
    entries.clear();
    samples.Clear();
    CQZ_ControlListView::DestroyWindow();
}

bool CQZ_MivoControlMyLibraryListView_Fonts::OnAttached() {
    CQZ_ControlListView::OnAttached();
    // Owner-drawn rows take the height the parent gives when the list is
    // made or its font changes; a pane attaching its list could not answer
    // yet when the list was made, so the list asks again now.
    SendMessageW(window, WM_SETFONT, static_cast<WPARAM>(SendMessageW(window, WM_GETFONT, 0, 0)),
                 false);
    LIST_VIEW_COLUMN column;
    column.mask = kListColumnWidthAndText;
    column.width = kNameColumnWidth;
    column.LoadTitle(res::IDS_COLUMN_NAME);
    if (column.InsertInto(*this, 0)) ++columns;
    column.width = kSampleColumnWidth;
    column.LoadTitle(res::IDS_COLUMN_SAMPLE);
    if (column.InsertInto(*this, 1)) ++columns;
    return true;
}

bool CQZ_MivoControlMyLibraryListView_Fonts::DeleteAllItems() {
    CQZ_ControlListView::DeleteAllItems();
    entries.clear();
    return true;
}

bool CQZ_MivoControlMyLibraryListView_Fonts::Fill(const std::vector<FONT_INFO*>& fonts,
                                                   HWND sampleWindow) {
    samples.Build(std::vector<const FONT_INFO*>(fonts.begin(), fonts.end()), sampleWindow);
    entries.reserve(entries.size() + fonts.size());
    bool inserted = false;
    for (std::size_t i = 0; i < fonts.size(); ++i) {
        auto entry = std::make_unique<CQZ_MivoFileEntryFolderFont>();
        entry->SetFont(fonts[i], 0);
        entries.push_back(std::move(entry));
        std::u16string text;
        if (fonts[i] != nullptr) text = std::u16string(fonts[i]->name.view().substr(0, kMaxRowText));
        LIST_VIEW_ITEM row;
        row.mask = LVIF_TEXT | LVIF_PARAM;
        row.item = static_cast<int>(i);
        row.text = text.data();
        row.userValue = reinterpret_cast<std::int64_t>(samples.ItemAt(static_cast<std::int64_t>(i)));
        inserted = InsertItem(row) >= 0;
    }
    return inserted;
}
