#include "ui/controls/edit_box.h"

#include <algorithm>
#include <cmath>

#include "platform/text/wide_format.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/controls/updown_messages.h"
#include "ui/controls/control_text.h"
#include "ui/controls/dialog_calls.h"
#include "ui/controls/number_text.h"
#include "ui/controls/subclass.h"

using namespace platform;

namespace {

constexpr int kArrowsWidth = 16;
constexpr int kArrowsRange = 32000;
constexpr int kNumberReadLimit = 256;

bool IsIntegerMode(std::uint32_t mode) {
    return mode == 3 || mode == 4;
}

bool IsDecimalMode(std::uint32_t mode) {
    return mode == 5 || mode == 6;
}

}  // namespace

bool CQZ_ControlLittleArrows::CreateFor(CQZ_ControlEditBox* box) {
    if (window != nullptr || box == nullptr || box->window == nullptr) return false;
    RECT client{};
    platform::GetClientRect(box->window, &client);
    window = CreateWindowExW(0, u"msctls_updown32", u"", WS_CHILD | DWORD{UDS_ALIGNRIGHT},
                             client.right - kArrowsWidth, 0, kArrowsWidth, client.bottom,
                             box->window, nullptr, GetModuleHandleW(nullptr), nullptr);
    if (window == nullptr) {
        lastError = GetLastError();
        return false;
    }
    owner = box;
    parent = box->window;
    ownsWindow = true;
    SendMessageW(window, UDM_SETRANGE, 0, MAKELPARAM(kArrowsRange, 0));
    ShowWindow(window, SW_SHOW);
    return true;
}

CQZ_ControlEditBox::CQZ_ControlEditBox() {
    measuringContext.Init();
}

CQZ_ControlEditBox::~CQZ_ControlEditBox() {
    spinArrows.reset();
    CQZ_ControlEditBox::DestroyWindow();
    measuringContext.Release();
}

bool CQZ_ControlEditBox::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                                const char16_t*) {
    HWND parentWindow = DialogHwnd(parentDialog);
    if (!CreateControlWindow(parentWindow, id, rect, u"EDIT", u"",
                             WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL, WS_EX_CLIENTEDGE))
        return false;
    OnAttached();
    return FinishCreate(parentWindow, id);
}

bool CQZ_ControlEditBox::OnAttached() {
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    return true;
}

bool CQZ_ControlEditBox::DestroyWindow() {
    // The control's own procedure gets the window back before it goes, so
    // that it can release what it holds.
    RestoreWindowProc(window, previousProc);
    return CQZ_Control::DestroyWindow();
}

bool CQZ_ControlEditBox::SelectAllText() {
    SendMessageW(window, EM_SETSEL, 0, -1);
    return true;
}

int CQZ_ControlEditBox::GetPreferredHeight() {
    return 20;
}

bool CQZ_ControlEditBox::RefreshText() {
    return true;
}

void CQZ_ControlEditBox::SetUnit(int, bool) {}

void CQZ_ControlEditBox::SetFilterMode(std::uint32_t mode) {
    filterMode = mode;
    if (previousProc != nullptr || window == nullptr) return;
    previousProc = SubclassWindow(window, &EditBoxProc);
}

bool CQZ_ControlEditBox::SetText(const char16_t* text, bool redraw) {
    const bool set = SetWindowTextW(window, text != nullptr ? text : u"") != 0;
    if (redraw) UpdateWindow(window);
    return set;
}

bool CQZ_ControlEditBox::SetInt(int value, bool redraw) {
    return SetText(FormatWide(u"%d", value).c_str(), redraw);
}

std::u16string CQZ_ControlEditBox::NumberFormat(int width, int places, const char16_t* unitText) {
    // The format is itself formatted: a unit text (which may carry "%%") is
    // written into it.
    if (unitText == nullptr) {
        if (width > 0 && places > 0) return FormatWide(u"%%%d.%df", width, places);
        if (width > 0) return FormatWide(u"%%%d.f", width);
        if (places > 0) return FormatWide(u"%%.%df", places);
        return u"%f";
    }
    if (width > 0 && places > 0) return FormatWide(u"%%%d.%df %s", width, places, unitText);
    if (width > 0) return FormatWide(u"%%%d.f %s", width, unitText);
    if (places > 0) return FormatWide(u"%%.%df %s", places, unitText);
    return FormatWide(u"%%f %s", unitText);
}

bool CQZ_ControlEditBox::SetDouble(double value, int width, int places, bool redraw) {
    const std::u16string format = NumberFormat(width, places, nullptr);
    return SetText(FormatWide(format.c_str(), value).c_str(), redraw);
}

bool CQZ_ControlEditBox::GetInt(int& value) {
    const std::u16string text = ReadWindowText(window, kNumberReadLimit);
    if (text.empty()) return false;
    value = static_cast<int>(ReadInteger(text).value);
    return true;
}

int CQZ_ControlEditBox::GetIntValue() {
    int value = 0;
    return GetInt(value) ? value : 0;
}

bool CQZ_ControlEditBox::GetDouble(double& value) {
    const std::u16string text = ReadWindowText(window, kNumberReadLimit);
    if (text.empty()) return false;
    value = ReadDecimal(text).value;
    return true;
}

double CQZ_ControlEditBox::GetDoubleValue() {
    double value = 0.0;
    return GetDouble(value) ? value : 0.0;
}

bool CQZ_ControlEditBox::GetReal(double& value) {
    return GetDouble(value);
}

double CQZ_ControlEditBox::GetRealValue() {
    return GetDoubleValue();
}

bool CQZ_ControlEditBox::CreateSpinArrows(double minimum, double maximum, double step) {
    if (!spinArrows) spinArrows = std::make_unique<CQZ_ControlLittleArrows>();
    const bool made = spinArrows->CreateFor(this);
    decimalMinimum = minimum;
    decimalMaximum = maximum;
    decimalStep = step;
    integerMinimum = static_cast<int>(minimum);
    integerMaximum = static_cast<int>(maximum);
    integerStep = static_cast<int>(step);
    return made;
}

bool CQZ_ControlEditBox::IsQuestionMark() {
    const std::u16string text = ReadWindowText(window, 32);
    return text == u"?";
}

void CQZ_ControlEditBox::NotifyOwnerDialog(CQZ_Control* sender, CQZ_ControlEditBox* box) {
    if (sender == nullptr || box == nullptr) return;
    DialogControlNotify(box->ownerDialog, 0, sender->window);
}

void CQZ_ControlEditBox::SetNotifyHook(NotifyHook hook, CQZ_ControlEditBox* argument) {
    notifyHook = hook;
    notifyArgument = argument;
}

int CQZ_ControlEditBox::GetText(CQZ_String& holder) {
    return GetControlText(window, holder);
}

void CQZ_ControlEditBox::GetTextString(std::u16string& text) {
    GetControlTextString(window, text);
}

bool CQZ_ControlEditBox::GetTextFull(CQZ_String& holder) {
    return GetControlTextFull(window, holder);
}

void CQZ_ControlEditBox::ClearText() {
    ClearControlText(window);
}

void CQZ_ControlEditBox::SpinStep(int direction) {
    if (IsIntegerMode(filterMode)) {
        int value = 0;
        if (GetInt(value)) {
            const int next = direction > 0 ? std::min(value + integerStep, integerMaximum)
                                           : std::max(value - integerStep, integerMinimum);
            SetInt(next, true);
        }
    } else if (IsDecimalMode(filterMode)) {
        double value = 0.0;
        if (GetDouble(value)) {
            const double next = direction > 0 ? std::min(value + decimalStep, decimalMaximum)
                                              : std::max(value - decimalStep, decimalMinimum);
            SetDouble(next, 0, decimalPlaces, true);
        }
    }
    valueEvent.Fire(this);
}
