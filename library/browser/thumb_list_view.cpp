/*
 * Fills a report list from a folder's files, one row per file, with a small preview and five text
 * columns. OnAttached prepares the image list and columns that SetFolder then fills; SetFolder
 * empties both rows and images before it walks the files, so a new folder replaces the old one.
 * The row number doubles as the file's index, which the context menu relies on to find its entry.
 */
#include "library/browser/thumb_list_view.h"

#include <iterator>
#include <string>

#include "appcontrols/downloads/list_view_column.h"
#include "foundation/text/wide_string.h"
#include "library/entries/file_entry.h"
#include "platform/winsys/controls/image_list.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/message_queue.h"

namespace {

constexpr int kRowImageSize = 32;

struct COLUMN_SPEC {
    std::uint32_t titleId;
    int width;  // designs; the mat template and pattern lists are twice as wide
};
// Name, Category, Artist, Type, Date.
constexpr COLUMN_SPEC kColumns[] = {{659, 150}, {657, 100}, {656, 100}, {655, 50}, {654, 100}};

}  // namespace

bool CQZ_MivoControlMyLibraryThumbListView::OnAttached() {
    if (!CQZ_ControlListView::OnAttached()) return false;
    rowImageSize = kRowImageSize;
    // Created once and kept: a second attachment finds the image list in place and does not send
    // it to the window again.
    if (imageList == nullptr) {
        imageList = platform::ImageList_Create(kRowImageSize, kRowImageSize,
                                               platform::ILC_COLOR32, 64, 64);
        platform::SendMessageW(window, platform::LVM_SETIMAGELIST, platform::LVSIL_SMALL,
                               reinterpret_cast<platform::LPARAM>(imageList));
    }
    columns = 0;
    LIST_VIEW_COLUMN column;
    for (int index = 0; index < static_cast<int>(std::size(kColumns)); ++index) {
        // The first column holds the rows' pictures beside their titles.
        column.mask = kListColumnWidthAndText | (index == 0 ? kListColumnImage : 0);
        // The title column is 150 wide for designs and 300 for the other families.
        column.width = static_cast<std::uint32_t>(
            family == THUMB_FAMILY_DESIGNS ? kColumns[index].width : 2 * kColumns[index].width);
        column.LoadTitle(kColumns[index].titleId);
        if (column.InsertInto(*this, index)) ++columns;
    }
    return true;
}

// A null folder still clears the rows, then answers false.
bool CQZ_MivoControlMyLibraryThumbListView::SetFolder(CQZ_MivoFileEntry* newFolder) {
    folder = newFolder;
    DeleteAllItems();
    if (folder == nullptr) return false;
    // Index -1 removes all images, so the new folder's pictures are numbered from 0 again.
    if (imageList != nullptr) platform::ImageList_Remove(imageList, -1);
    int row = 0;
    for (CQZ_MivoFileEntry* entry : folder->Files()) {
        int image = -1;
        if (imageList != nullptr) {
            if (platform::HBITMAP bitmap = entry->GetPreviewBitmap(kRowImageSize, kRowImageSize)) {
                // The image list copies the bitmap's pixels, so the bitmap is deleted right after.
                // A file without a preview keeps image -1 and still gets its row.
                image = platform::ImageList_Add(imageList, bitmap, nullptr);
                platform::DeleteObject(bitmap);
            }
        }
        // The item only points into this string, which therefore has to live until InsertItem
        // returns.
        std::u16string title = entry->title.ToWString();
        LIST_VIEW_ITEM item;
        item.mask = platform::LVIF_TEXT | platform::LVIF_IMAGE | platform::LVIF_PARAM;
        item.item = row;
        item.text = title.data();
        item.image = image;
        item.userValue = row;
        // A failed insert ends the fill, because skipping one file would shift the later rows away
        // from their file indexes.
        if (InsertItem(item) < 0) break;
        const CQZ_String* cells[] = {&entry->category, &entry->artist, &entry->extension,
                                     &entry->date};
        for (int sub = 1; sub <= 4; ++sub) {
            std::u16string text = cells[sub - 1]->ToWString();
            LIST_VIEW_ITEM cell;
            cell.mask = platform::LVIF_TEXT;
            cell.item = row;
            cell.subItem = sub;
            cell.text = text.data();
            SetItem(cell);
        }
        ++row;
    }
    return true;
}

void CQZ_MivoControlMyLibraryThumbListView::ShowContextMenuAt(int row) {
    if (CQZ_MivoFileEntry* entry = GetEntry(row)) ShowContextMenu(entry, 0, 0);
}
