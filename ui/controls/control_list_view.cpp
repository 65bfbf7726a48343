#include "ui/controls/control_list_view.h"

using namespace platform;

namespace {

constexpr UINT kUnchecked = 1;
constexpr UINT kChecked = 2;

}  // namespace

CQZ_ControlListView::~CQZ_ControlListView() {
    CQZ_ControlListView::DestroyWindow();
    if (imageList != nullptr) ImageList_Destroy(imageList);
}

bool CQZ_ControlListView::OnAttached() {
    SendMessageW(window, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&SubclassProc)));
    counter = 0;
    return true;
}

void CQZ_ControlListView::Unsubclass() {
    if (window != nullptr && previousProc != nullptr)
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
    previousProc = nullptr;
}

bool CQZ_ControlListView::DestroyWindow() {
    Unsubclass();
    return CQZ_Control::DestroyWindow();
}

LRESULT CQZ_ControlListView::SubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<CQZ_ControlListView*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr || self->previousProc == nullptr)
        return DefWindowProcW(hwnd, message, wParam, lParam);
    const WNDPROC previous = self->previousProc;
    if (message == WM_KEYUP && (wParam == VK_DELETE || wParam == VK_BACK)) self->OnDeleteKey();
    return CallWindowProcW(previous, hwnd, message, wParam, lParam);
}

bool CQZ_ControlListView::DeleteAllItems() {
    if (SendMessageW(window, LVM_DELETEALLITEMS, 0, 0)) rows.clear();
    return true;
}

void CQZ_ControlListView::OnItemsChanged() {}

void CQZ_ControlListView::OnItemActivated() {}

bool CQZ_ControlListView::OnDeleteKey() {
    deleteKeyEvent.Dispatch(GetSelectedIndex());
    return false;
}

void CQZ_ControlListView::SetCheck(int index, bool checked) {
    LVITEMW state;
    state.state = INDEXTOSTATEIMAGEMASK(checked ? kChecked : kUnchecked);
    state.stateMask = LVIS_STATEIMAGEMASK;
    SendMessageW(window, LVM_SETITEMSTATE, static_cast<WPARAM>(index),
                 reinterpret_cast<LPARAM>(&state));
}

namespace {

LVITEMW ToWindows(const LIST_VIEW_ITEM& in) {
    LVITEMW out;
    out.mask = in.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM);
    out.iItem = in.item;
    out.iSubItem = in.subItem;
    out.pszText = in.text;
    out.cchTextMax = in.textCapacity;
    out.iImage = in.image;
    out.lParam = static_cast<LPARAM>(in.userValue);
    return out;
}

}  // namespace

int CQZ_ControlListView::InsertItem(const LIST_VIEW_ITEM& in) {
    LVITEMW item = ToWindows(in);
    const int index =
        static_cast<int>(SendMessageW(window, LVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&item)));
    if (index >= 0 && (in.mask & LVIF_APPLY_CHECK)) SetCheck(index, in.checked);
    return index;
}

bool CQZ_ControlListView::SetItem(const LIST_VIEW_ITEM& in) {
    LVITEMW item = ToWindows(in);
    if (!SendMessageW(window, LVM_SETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
    if (in.mask & LVIF_APPLY_CHECK) SetCheck(in.item, in.checked);
    if (in.mask & LVIF_REDRAW_ITEM)
        SendMessageW(window, LVM_UPDATE, static_cast<WPARAM>(in.item), 0);
    return true;
}

bool CQZ_ControlListView::GetItem(LIST_VIEW_ITEM& out) {
    LVITEMW item = ToWindows(out);
    item.mask = out.mask & (LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM);
    if (!SendMessageW(window, LVM_GETITEMW, 0, reinterpret_cast<LPARAM>(&item))) return false;
    if (out.mask & LVIF_APPLY_CHECK) {
        const auto state = static_cast<UINT>(SendMessageW(
            window, LVM_GETITEMSTATE, static_cast<WPARAM>(out.item), LVIS_STATEIMAGEMASK));
        out.checked = (state >> 12) != kUnchecked;
    }
    if (out.mask & LVIF_TEXT) out.text = item.pszText;
    if (out.mask & LVIF_PARAM) out.userValue = item.lParam;
    if (out.mask & LVIF_IMAGE) out.image = item.iImage;
    return true;
}

int CQZ_ControlListView::GetSelectedIndex() {
    return static_cast<int>(
        SendMessageW(window, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

bool CQZ_ControlListView::ScrollToTop(int index) {
    SendMessageW(window, LVM_ENSUREVISIBLE, static_cast<WPARAM>(index), false);
    const int top = static_cast<int>(SendMessageW(window, LVM_GETTOPINDEX, 0, 0));
    RECT itemRect{}, topRect{};
    itemRect.left = topRect.left = LVIR_BOUNDS;
    if (!SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(index),
                      reinterpret_cast<LPARAM>(&itemRect)) ||
        !SendMessageW(window, LVM_GETITEMRECT, static_cast<WPARAM>(top),
                      reinterpret_cast<LPARAM>(&topRect)))
        return false;
    SendMessageW(window, LVM_SCROLL, 0, itemRect.top - topRect.top);
    return true;
}
