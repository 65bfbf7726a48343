#include "ui/controls/text_view_box.h"

#include "ui/controls/control_text.h"

using namespace platform;

bool CQZ_ControlTextViewBox::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

bool CQZ_ControlTextViewBox::Enable(bool enable) {
    EnableWindow(window, enable);
    return true;
}

bool CQZ_ControlTextViewBox::Show(bool show) {
    ShowWindow(window, show ? SW_SHOW : SW_HIDE);
    return true;
}

bool CQZ_ControlTextViewBox::GetText(CQZ_String& holder) {
    const std::u16string text = ReadWindowText(window, 1024);
    holder.Assign(std::u16string_view(text));
    return true;
}
