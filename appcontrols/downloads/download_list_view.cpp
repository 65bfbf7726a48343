/*
 * Lists the owner's downloads, one row each, and paints their progress as a bar. OnAttached makes
 * the columns, then UpdateRows either rebuilds the list (null) or refreshes the row of one
 * download. The progress cell holds no text: writing to it asks for a redraw, and OnCustomDraw
 * then reads the current progress from the owner. A row's index is the download's index in the
 * owner, so after entries are removed or reordered the list must be rebuilt with null.
 */
#include "appcontrols/downloads/download_list_view.h"

#include <charconv>

#include "appcontrols/downloads/list_view_column.h"
#include "platform/winsys/gdi/gdi_draw.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"

using namespace platform;

namespace {

// 1,024,000 bytes make a megabyte here, as the store counts.
constexpr double kBytesPerMegabyte = 1024000.0;

// Sets one cell's text (and asks for its redraw).
void SetCell(CQZ_ControlListView& list, int row, int column, const std::u16string& text,
             bool redraw) {
    // The item carries a bare pointer to the text, so the copy has to live until SetItem returns.
    std::u16string copy = text;
    LIST_VIEW_ITEM cell;
    cell.mask = LVIF_TEXT | (redraw ? LVIF_REDRAW_ITEM : 0);
    cell.item = row;
    cell.subItem = column;
    cell.text = copy.data();
    list.SetItem(cell);
}

}  // namespace

// The extension is compared exactly, in lower case and without a dot; an unknown one leaves the
// cell blank.
std::u16string DownloadKindText(std::u16string_view extension) {
    if (extension == u"mivo" || extension == u"mivo2") return u"Cut";
    if (extension == u"mivofont") return u"Font";
    if (extension == u"mivopat") return u"Pattern";
    if (extension == u"mesk3" || extension == u"mesk4" || extension == u"mesk5" ||
        extension == u"mesk6")
        return u"Project";
    return u"";
}

std::u16string DownloadSizeText(std::uint32_t bytes) {
    if (bytes == 0) return u"";
    // The unit changes at 1000 kb: 512,000 bytes give "500.00 kb" and 2,560,000 give "2.50 MB".
    // Just below the limit rounding shows, as 1,023,999 bytes give "1000.00 kb".
    const bool megabytes = bytes >= 1024000u;
    const double value = megabytes ? bytes / kBytesPerMegabyte : bytes / 1024.0;
    char text[32];
    // to_chars ignores the locale, so the decimal sign is a point. It writes no terminator, hence
    // the end pointer used below.
    const auto written = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 2);
    std::u16string out(text, written.ptr);
    return out + (megabytes ? u" MB" : u" kb");
}

std::u16string DownloadStatusText(int state) {
    switch (state) {
    case DOWNLOAD_STATE_WAITING: return u"Waiting";
    case DOWNLOAD_STATE_DOWNLOADING: return u"Downloading";
    case DOWNLOAD_STATE_FINISHED: return u"Finished";
    case DOWNLOAD_STATE_FAILED: return u"Failed";
    case DOWNLOAD_STATE_CANCELLED: return u"Cancelled";
    default: return u"n/a";
    }
}

CQZ_MivoControlDownloadManagerListView::~CQZ_MivoControlDownloadManagerListView() {
    if (progressBrush != nullptr) DeleteObject(progressBrush);
}

bool CQZ_MivoControlDownloadManagerListView::OnAttached() {
    CQZ_ControlListView::OnAttached();
    // The brush is made once and kept if the list is attached again; the destructor deletes it.
    if (progressBrush == nullptr) progressBrush = CreateSolidBrush(RGB(0, 226, 0));
    struct COLUMN {
        std::uint32_t title;  // 0: none
        std::uint32_t width;
        std::uint32_t mask;
    };
    // The order fixes the column indexes UpdateRows writes to: 0 name, 1 kind, 2 size and 4
    // status.
    const COLUMN columns[] = {{res::IDS_COLUMN_NAME, 130, kListColumnWidthAndText},
                              {res::IDS_COLUMN_KIND, 60, kListColumnWidthAndText},
                              {res::IDS_COLUMN_SIZE, 60, kListColumnWidthAndText},
                              {0, 100, 0x40002},
                              {res::IDS_COLUMN_STATUS, 100, kListColumnWidthAndText}};
    LIST_VIEW_COLUMN column;
    for (int i = 0; i < 5; ++i) {
        column.mask = columns[i].mask;
        column.width = columns[i].width;
        // The column object is reused, so its title is reset; the untitled column would otherwise
        // inherit the one before it.
        column.title = CQZ_String(u"");
        if (columns[i].title != 0) column.LoadTitle(columns[i].title);
        column.InsertInto(*this, i);
    }
    DeleteAllItems();
    return true;
}

void CQZ_MivoControlDownloadManagerListView::UpdateRows(const CQZ_StoreDownload* download) {
    if (window == nullptr || owner == nullptr) return;
    // Null means rebuild: rows are removed here and inserted again below. With a download given,
    // rows stay and just its progress and status cells change; one the owner does not list changes
    // nothing.
    if (download == nullptr) DeleteAllItems();
    const std::size_t count = owner->GetDownloadCount();
    for (std::size_t i = 0; i < count; ++i) {
        CQZ_StoreDownload* entry = owner->GetDownload(i);
        if (entry == nullptr) continue;
        if (download != nullptr && entry != download) continue;
        const int row = static_cast<int>(i);
        if (download == nullptr) {
            std::u16string name = entry->GetName().ToWString();
            LIST_VIEW_ITEM item;
            item.mask = LVIF_TEXT | LVIF_PARAM;
            item.item = row;
            item.text = name.data();
            // The row keeps a plain pointer to the owner's entry and does not own it.
            item.userValue = reinterpret_cast<std::int64_t>(entry);
            InsertItem(item);
            SetCell(*this, row, 1, DownloadKindText(entry->GetExtension().view()), false);
            SetCell(*this, row, 2, DownloadSizeText(entry->GetSize()), false);
        }
        // The text stays empty; the call is made for its redraw flag, which gets the bar painted
        // again.
        SetCell(*this, row, kDownloadProgressColumn, u"", true);
        std::u16string status = DownloadStatusText(entry->GetState());
        // A reason is shown in the failed state alone, after a colon, as in "Failed: reason".
        const std::u16string reason =
            entry->GetState() == DOWNLOAD_STATE_FAILED ? entry->GetFailureReason() : u"";
        if (!reason.empty()) status += u": " + reason;
        SetCell(*this, row, 4, status, false);
        if (download != nullptr) break;
    }
}

void CQZ_MivoControlDownloadManagerListView::DrawProgress(HDC dc, const RECT& cell,
                                                          const CQZ_StoreDownload* download) {
    if (dc == nullptr || progressBrush == nullptr) return;
    RECT bar = cell;
    if (download != nullptr) {
        const float width = static_cast<float>(cell.right - cell.left);
        // Progress counts as a percentage of the cell's width: 25 in a cell 96 pixels wide gives a
        // bar of 24. The cast drops fractions, and a bar of no width is not filled.
        bar.right = cell.left + static_cast<int>(static_cast<float>(download->GetProgress()) *
                                                 width / 100.0f);
    } else {
        bar.right = 0;
    }
    if (bar.right > bar.left && bar.bottom > bar.top) FillRect(dc, &bar, progressBrush);
}

LRESULT CQZ_MivoControlDownloadManagerListView::OnCustomDraw(NMLVCUSTOMDRAW& draw) {
    const DWORD stage = draw.nmcd.dwDrawStage;
    // The list sends the finer stages only when asked: the first answer requests a call per row,
    // the second a call per cell. Without both, the progress cell's stage below would not arrive.
    if (stage == CDDS_PREPAINT || stage == CDDS_ITEMPREPAINT) return CDRF_NOTIFYSUBITEMDRAW;
    if (stage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || draw.iSubItem != kDownloadProgressColumn)
        return CDRF_DODEFAULT;
    const int row = static_cast<int>(draw.nmcd.dwItemSpec);
    RECT cell{};
    // LVM_GETSUBITEMRECT reads its request from the rectangle, the column in top and the wanted
    // area in left, and then overwrites it with the cell's bounds.
    cell.top = kDownloadProgressColumn;
    cell.left = LVIR_BOUNDS;
    SendMessageW(window, LVM_GETSUBITEMRECT, static_cast<WPARAM>(row),
                 reinterpret_cast<LPARAM>(&cell));
    // The inset leaves a 2 pixel margin around the bar, so a cell 100 pixels wide gives it 96.
    cell.left += 2;
    cell.top += 2;
    cell.right -= 2;
    cell.bottom -= 2;
    // The owner's list may have become shorter than the rows on screen, so the index is checked
    // before use.
    const CQZ_StoreDownload* download =
        owner != nullptr && row >= 0 && static_cast<std::size_t>(row) < owner->GetDownloadCount()
            ? owner->GetDownload(static_cast<std::size_t>(row))
            : nullptr;
    DrawProgress(draw.nmcd.hdc, cell, download);
    // Keeps the list from drawing its own cell content over the bar.
    return CDRF_SKIPDEFAULT;
}
