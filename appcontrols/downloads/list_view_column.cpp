#include "appcontrols/downloads/list_view_column.h"

#include <string>

#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/window.h"
#include "ui/controls/control_list_view.h"

using namespace platform;

bool LIST_VIEW_COLUMN::InsertInto(CQZ_ControlListView& list, int position) const {
    if (list.window == nullptr) return false;
    std::u16string caption(title.view());
    LVCOLUMNW column;
    column.mask = mask;
    column.fmt = static_cast<int>(format);
    column.cx = static_cast<int>(width);
    column.pszText = caption.data();
    column.cchTextMax = static_cast<int>(caption.size() + 1);
    column.iSubItem = static_cast<int>(subItem);
    column.iImage = static_cast<int>(image);
    return SendMessageW(list.window, LVM_INSERTCOLUMNW, static_cast<WPARAM>(position),
                        reinterpret_cast<LPARAM>(&column)) >= 0;
}
