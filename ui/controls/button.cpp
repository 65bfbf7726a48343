// The plain members of the button family.
#include "ui/controls/button.h"

#include "ui/dialogs/dialog.h"

using namespace platform;

namespace {

HWND ParentWindowOf(CQZ_Dialog* parent) {
    return parent != nullptr ? parent->GetHwnd() : nullptr;
}

CQZ_String LoadText(std::uint32_t stringId) {
    CQZ_String text;
    if (!text.LoadResource(stringId)) text.Assign(u"");
    return text;
}

HICON LoadSmallIcon(std::uint32_t iconId) {
    return static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                         MAKEINTRESOURCEW(static_cast<int>(iconId)), IMAGE_ICON, 16,
                                         16, LR_DEFAULTCOLOR));
}

// The string (empty when missing) as the text of a new window.
bool CreateWithLoadedText(CQZ_Control& control, CQZ_Dialog* parent, std::uint32_t itemId,
                          const RECT& rect, std::uint32_t stringId) {
    const CQZ_String loaded = LoadText(stringId);
    return control.Create(parent, itemId, rect, loaded.c_str());
}

void ReleaseIcon(HICON& icon) {
    if (icon != nullptr) DestroyIcon(icon);
    icon = nullptr;
}

}  // namespace

// A family member with text: the window, then the common attach step.
#define ZV_CREATE_BUTTON(style)                                                             \
    (CreateControlWindow(ParentWindowOf(parent), itemId, rect, u"BUTTON", text, (style)) && \
     FinishCreate(ParentWindowOf(parent), itemId))

CQZ_ControlButton::~CQZ_ControlButton() {
    if (imageRecord != nullptr) ReleaseIcon(imageRecord->icon);
    ReleaseIcon(icon);
}

bool CQZ_ControlButton::CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                         std::uint32_t stringId) {
    return CreateWithLoadedText(*this, parent, itemId, rect, stringId);
}

bool CQZ_ControlButton::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                               const char16_t* text) {
    return ZV_CREATE_BUTTON(BS_PUSHBUTTON);
}

int CQZ_ControlButton::GetPreferredHeight() {
    return 23;
}

bool CQZ_ControlButton::UseIcon(HICON loaded) {
    if (loaded == nullptr) return false;
    icon = loaded;
    SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return true;
}

bool CQZ_ControlButton::SetIconById(std::uint32_t newIconId) {
    if (newIconId == iconId && icon != nullptr) return true;
    ReleaseIcon(icon);
    if (!UseIcon(
            LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(static_cast<int>(newIconId)))))
        return false;
    iconId = newIconId;
    return true;
}

bool CQZ_ControlButton::SetIconByName(const char16_t* name) {
    ReleaseIcon(icon);
    return UseIcon(LoadIconW(GetModuleHandleW(nullptr), name));
}

bool CQZ_ControlButton::SetTextFromResource(std::uint32_t stringId) {
    const CQZ_String loaded = LoadText(stringId);
    if (!SetWindowTextW(window, loaded.c_str())) return false;
    UpdateWindow(window);
    return true;
}

CQZ_ControlButtonSticky::~CQZ_ControlButtonSticky() {
    ReleaseIcon(icon);
}

bool CQZ_ControlButtonSticky::CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId,
                                               const RECT& rect, std::uint32_t stringId) {
    return CreateWithLoadedText(*this, parent, itemId, rect, stringId);
}

bool CQZ_ControlButtonSticky::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                     const char16_t* text) {
    return ZV_CREATE_BUTTON(BS_PUSHBUTTON);
}

int CQZ_ControlButtonSticky::GetPreferredHeight() {
    return 23;
}

bool CQZ_ControlButtonSticky::SetIcon(std::uint32_t newIconId) {
    if (newIconId == iconId && icon != nullptr) return true;
    ReleaseIcon(icon);
    icon = LoadSmallIcon(newIconId);
    if (icon == nullptr) return false;
    iconId = newIconId;
    SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return true;
}

int CQZ_ControlCheckBox::GetControlKind() {
    return 2;
}

bool CQZ_ControlCheckBox::CreateWithTextId(CQZ_Dialog* parent, std::uint32_t itemId,
                                           const RECT& rect, std::uint32_t stringId) {
    return CreateWithLoadedText(*this, parent, itemId, rect, stringId);
}

bool CQZ_ControlCheckBox::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                 const char16_t* text) {
    return ZV_CREATE_BUTTON(BS_AUTOCHECKBOX);
}

int CQZ_ControlCheckBox::GetPreferredHeight() {
    return 16;
}

CQZ_ControlRadioButton::~CQZ_ControlRadioButton() {
    ReleaseIcon(icon);
}

bool CQZ_ControlRadioButton::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                    const char16_t* text) {
    return ZV_CREATE_BUTTON(BS_RADIOBUTTON);
}

int CQZ_ControlRadioButton::GetPreferredHeight() {
    return 16;
}

bool CQZ_ControlRadioButton::SetIcon(std::uint32_t iconId) {
    HICON loaded = LoadSmallIcon(iconId);
    if (loaded == nullptr) return false;
    ReleaseIcon(icon);
    icon = loaded;
    SendMessageW(window, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    return true;
}

CQZ_ControlSegmentedView::~CQZ_ControlSegmentedView() {
    ReleaseIcon(icon);
}

int CQZ_ControlSegmentedView::GetPreferredHeight() {
    return 16;
}

bool CQZ_ControlGroupBox::Create(CQZ_Dialog* parent, std::uint32_t itemId, const RECT& rect,
                                 const char16_t* text) {
    return ZV_CREATE_BUTTON(BS_GROUPBOX);
}

int CQZ_ControlGroupBox::GetPreferredHeight() {
    return 16;
}

#undef ZV_CREATE_BUTTON
