#include "ui/controls/static_text.h"

#include "platform/text/wide_format.h"
#include "ui/controls/control_text.h"
#include "ui/controls/dialog_calls.h"

using namespace platform;

namespace {

CQZ_String LoadedString(std::uint32_t id) {
    CQZ_String loaded;
    if (!loaded.LoadResource(id)) loaded.Assign(u"");
    return loaded;
}

}  // namespace

bool CQZ_ControlStaticText::CreateLabel(CQZ_Dialog* parentDialog, std::uint32_t id,
                                        const RECT& rect, const char16_t* label, bool attach) {
    HWND parentWindow = DialogHwnd(parentDialog);
    if (!CreateControlWindow(parentWindow, id, rect, u"STATIC", label, 0)) return false;
    if (attach) OnAttached();
    return FinishCreate(parentWindow, id);
}

bool CQZ_ControlStaticText::CreateWithTextId(CQZ_Dialog* parentDialog, std::uint32_t id,
                                             const RECT& rect, std::uint32_t stringId) {
    const CQZ_String label = LoadedString(stringId);
    return Create(parentDialog, id, rect, label.c_str());
}

bool CQZ_ControlStaticText::Create(CQZ_Dialog* parentDialog, std::uint32_t id, const RECT& rect,
                                   const char16_t* label) {
    return CreateLabel(parentDialog, id, rect, label, false);
}

bool CQZ_ControlStaticText::CreateEx(CQZ_Dialog*, std::uint32_t, const RECT&, const char16_t*) {
    return true;
}

int CQZ_ControlStaticText::GetPreferredHeight() {
    return 20;
}

bool CQZ_ControlStaticText::SetTextFromResource(std::uint32_t stringId) {
    text = LoadedString(stringId);
    if (window == nullptr) return false;
    const bool set = SetWindowTextW(window, text.c_str()) != 0;
    UpdateWindow(window);
    return set;
}

bool CQZ_ControlStaticText::SetNumber(int value) {
    return SetFormattedText(window, true, u"%d", value);
}

bool CQZ_ControlStaticText::SetReal(double value) {
    const std::u16string format = FormatWide(u"%%.%df", 3);
    return SetFormattedText(window, true, format.c_str(), value);
}
