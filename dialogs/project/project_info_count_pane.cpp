// The shared form of the Project Info counting pages.
#include "dialogs/project/project_info_count_pane.h"

#include <string>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// Runs a counting page that shows one page's counts or all pages merged. InitControls fills the
// list columns and the drop list and empties the cache; UpdateControls then counts and lists the
// current page, and a choice in the drop list goes through OnCommand to ShowPageCounts. That
// method asks the derived class, through virtual steps, to count what is missing, merge and list.
// Listing comes back here: BeginList must run first, then AddRow for each row.
constexpr int kSwatchSize = 16;
constexpr int kSwatchListGrowth = 64;

}  // namespace

// For orange, 0x000080FF, red moves up to 0x00FF0000, green stays 0x00008000 and blue is 0, which
// gives the pixel 0xFFFF8000.
HBITMAP MakeColorSwatchBitmap(std::uint32_t colorRef) {
    // 32-bit pixels are blue, green, red, alpha in memory.
    const std::uint32_t pixel = 0xFF000000u | ((colorRef & 0xFFu) << 16) | (colorRef & 0xFF00u) |
                                ((colorRef >> 16) & 0xFFu);
    std::uint32_t pixels[kSwatchSize * kSwatchSize];
    for (std::uint32_t& p : pixels) p = pixel;
    // CreateBitmap copies the pixels, so the local array may go out of scope.
    return CreateBitmap(kSwatchSize, kSwatchSize, 1, 32, pixels);
}

// The layout is kept by reference, so it must outlive the pane.
CQZ_MivoProjectInfoCountPane::CQZ_MivoProjectInfoCountPane(PROJECT_DOCUMENT* edited,
                                                           const PROJECT_INFO_PANE_LAYOUT& items)
    : project(edited), layout(items) {}

CQZ_MivoProjectInfoCountPane::~CQZ_MivoProjectInfoCountPane() = default;

bool CQZ_MivoProjectInfoCountPane::CreateControls() {
    pageList.AttachToDlgItem(layout.pageListId, window, dialogNumber);
    list.AttachToDlgItem(layout.listId, window, dialogNumber);
    return true;
}

bool CQZ_MivoProjectInfoCountPane::InitControls() {
    // Only panes with swatches get an image list; AddRow tests the same pointer before it adds
    // one.
    if (layout.swatches && list.imageList == nullptr) {
        list.imageList = ImageList_Create(kSwatchSize, kSwatchSize, ILC_COLOR32, kSwatchListGrowth,
                                          kSwatchListGrowth);
        SendMessageW(list.window, LVM_SETIMAGELIST, LVSIL_SMALL,
                     reinterpret_cast<LPARAM>(list.imageList));
    }
    for (int i = 0; i < layout.columnCount; ++i) {
        const PROJECT_INFO_PANE_LAYOUT::COLUMN& c = layout.columns[i];
        // A local copy, because pszText needs a writable buffer; it has to live until the insert
        // message returns.
        std::u16string text = c.text != nullptr ? c.text : u"";
        // A string id takes precedence over the literal text.
        if (c.stringId != 0) {
            CQZ_String caption;
            caption.LoadResource(c.stringId);
            text = caption.view();
        }
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = c.width;
        column.pszText = text.data();
        SendMessageW(list.window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i),
                     reinterpret_cast<LPARAM>(&column));
    }
    pageList.ResetContent();
    pageList.AddStringById(res::IDS_ALL_PAGES);
    for (std::size_t i = 0; i < PageCount(); ++i) pageList.AddString(PageAt(i)->name.c_str());
    ResetTables(PageCount());
    return true;
}

void CQZ_MivoProjectInfoCountPane::UpdateControls() {
    int current = project != nullptr ? project->GetCurrentPageIndex() : -1;
    // No project, no current page or an index past the end all fall back to page 0.
    if (current < 0 || static_cast<std::size_t>(current) >= PageCount()) current = 0;
    // Without pages there is nothing to index, so entry 0 lists an empty merged table with a total
    // of 0.
    if (PageCount() == 0) {
        pageList.SetCurSel(0);
        ShowPageCounts(0);
        return;
    }
    // Entry 0 is "All Pages", so page index 2 is entry 3; ShowPageCounts subtracts the 1 again.
    pageList.SetCurSel(current + 1);
    const auto index = static_cast<std::size_t>(current);
    // Counted even when a table is cached, so a refresh replaces the current page's old counts.
    CountPageTable(index, PageAt(index));
    ListPageTable(index);
}

// Nothing is counted yet; the lists stay empty until UpdateControls or a choice in the drop list.
bool CQZ_MivoProjectInfoCountPane::OnInitDialog() {
    CreateControls();
    InitControls();
    return true;
}

bool CQZ_MivoProjectInfoCountPane::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control id. Other notifications of the drop list are reported as handled
    // too, without any work.
    if ((commandId & 0xFFFF) == layout.pageListId) {
        if (HIWORD(message.wParam) == CBN_SELCHANGE) ShowPageCounts(pageList.GetCurSel());
        return true;
    }
    return CQZ_Dialog::OnCommand(commandId, message);
}

void CQZ_MivoProjectInfoCountPane::ShowPageCounts(int entry) {
    if (entry > 0 && static_cast<std::size_t>(entry) <= PageCount()) {
        const auto index = static_cast<std::size_t>(entry - 1);
        CountMissingPage(index);
        ListPageTable(index);
        return;
    }
    // A negative entry, such as -1 for no selection, or one past the last page leaves the list as
    // it is.
    if (entry != 0) return;
    if (!HasAllPagesTable()) {
        // Pages already viewed keep their tables; only the rest are counted before the merge.
        for (std::size_t i = 0; i < PageCount(); ++i) CountMissingPage(i);
        BuildAllPagesTable();
    }
    ListAllPagesTable();
}

void CQZ_MivoProjectInfoCountPane::CountMissingPage(std::size_t index) {
    if (!HasPageTable(index)) CountPageTable(index, PageAt(index));
}

void CQZ_MivoProjectInfoCountPane::BeginList(std::int64_t total) {
    list.DeleteAllItems();
    // Index -1 removes every image. Without it the swatches of earlier listings would pile up.
    if (list.imageList != nullptr) ImageList_Remove(list.imageList, -1);
    SetDlgItemTextW(window, static_cast<int>(layout.totalId),
                    FormatWide(u"%lld", static_cast<long long>(total)).c_str());
}

void CQZ_MivoProjectInfoCountPane::AddRow(std::uint32_t colorRef,
                                          const std::vector<std::u16string>& cells) {
    LIST_VIEW_ITEM item;
    item.mask = LVIF_TEXT;
    item.item = static_cast<int>(SendMessageW(list.window, LVM_GETITEMCOUNT, 0, 0));
    if (layout.swatches && list.imageList != nullptr) {
        HBITMAP swatch = MakeColorSwatchBitmap(colorRef);
        item.image = ImageList_Add(list.imageList, swatch, nullptr);
        // ImageList_Add has copied the bitmap, so it is deleted here to avoid leaking a GDI object
        // per row.
        DeleteObject(swatch);
        item.mask |= LVIF_IMAGE;
    }
    std::u16string first = cells.empty() ? std::u16string() : cells[0];
    item.text = first.data();
    const int row = list.InsertItem(item);
    if (row < 0) return;
    // Cell 0 is the item's own text; the others are subitems of the row that InsertItem returned.
    for (std::size_t i = 1; i < cells.size(); ++i) {
        std::u16string text = cells[i];
        LIST_VIEW_ITEM cell;
        cell.mask = LVIF_TEXT;
        cell.item = row;
        cell.subItem = static_cast<int>(i);
        cell.text = text.data();
        list.SetItem(cell);
    }
}

std::size_t CQZ_MivoProjectInfoCountPane::PageCount() const {
    return project != nullptr ? project->pages.size() : 0;
}

// Null for an index past the end, and for any index when there is no project.
PAGE_DATA* CQZ_MivoProjectInfoCountPane::PageAt(std::size_t index) const {
    return index < PageCount() ? project->pages[index].get() : nullptr;
}
