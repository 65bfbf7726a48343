// The tool palette's buttons: their items, pressed state, window procedure
// (press, hold, right click, hover) and drawing.
#include "tools/palette/tool_button.h"

#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tools/palette/tools_extras_dialog.h"
#include "tools/palette/tools_palette.h"

using namespace platform;

namespace {

// Runs a palette button from its list of tools to its pixels. OnAttached puts
// ToolsButtonWindowProc in front of the control's own window procedure, fills the items from the
// palette entry and the extra tools, and loads the frames. Mouse messages then reach OnMessage,
// which reports presses and hovering to the palette and opens the popup of further tools on a long
// press or right click. The current item links the parts: SetPressed and SelectItem change it,
// GetToolId answers it and Draw shows its icon.
TOOL_ICON_RECORD LoadToolIcon(std::uint32_t iconId, int size) {
    TOOL_ICON_RECORD record;
    record.width = record.height = size;
    // With zero sizes and no default-size flag the image loads at its resource's own size; `size`
    // is only recorded. It is not a shared icon, so FreeIcon has to destroy it.
    record.icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr),
                                                MAKEINTRESOURCEW(static_cast<int>(iconId)),
                                                IMAGE_ICON, 0, 0, 0));
    return record;
}

void FreeIcon(TOOL_ICON_RECORD& record) {
    if (record.icon != nullptr) DestroyIcon(record.icon);
    // Cleared so that a second call on the same record does nothing.
    record.icon = nullptr;
}

CQZ_String StringOrEmpty(std::int32_t id) {
    CQZ_String text;
    // An id of 0 or below means no text, and the string stays empty.
    if (id > 0) text.LoadResource(static_cast<std::uint32_t>(id));
    return text;
}

// The further tools of the three group buttons, in their order.
struct EXTRA_ITEM {
    // Matches a button's groupIndex, which is also the tool id of that button's first item. Group
    // 2 thus ends up with the tools 2, 3, 4 and 29, in that order.
    std::int32_t group;
    std::int32_t toolId;
    std::uint32_t iconId;
    std::int32_t nameId;
};
constexpr EXTRA_ITEM kExtraItems[] = {
    {2, 3, res::IDI_TOOL_TEXT_VERTICAL, res::IDS_TOOL_NAME_TEXT_VERTICAL},
    {2, 4, res::IDI_TOOL_TEXT_PATH, res::IDS_TOOL_NAME_TEXT_PATH},
    {2, 29, res::IDI_TOOL_TEXT_ARCH, res::IDS_TOOL_NAME_TEXT_ARCH},
    {11, 20, res::IDI_TOOL_CROP, res::IDS_TOOL_NAME_CROP},
    {21, 26, res::IDI_TOOL_ROUNDED_RECTANGLE, res::IDS_TOOL_NAME_ROUNDED_RECTANGLE},
    {21, 22, res::IDI_TOOL_CIRCLE, res::IDS_TOOL_NAME_CIRCLE},
};

}  // namespace

TOOL_BUTTON_ITEM::~TOOL_BUTTON_ITEM() { FreeIcon(icon); }

// --- The model -------------------------------------------------------------------------------

CQZ_MivoToolsButtonUI::CQZ_MivoToolsButtonUI(CQZ_MivoToolsUI* owner, std::int32_t group)
    : palette(owner), groupIndex(group) {}

CQZ_MivoToolsButtonUI::~CQZ_MivoToolsButtonUI() {
    for (TOOL_ICON_RECORD& frame : frameIcons) FreeIcon(frame);
}

TOOL_BUTTON_ITEM* CQZ_MivoToolsButtonUI::FindItem(std::int32_t toolId) const {
    for (const auto& item : items)
        if (item->toolId == toolId) return item.get();
    return nullptr;
}

void CQZ_MivoToolsButtonUI::SetPressed(bool isPressed, std::int32_t toolId) {
    pressed = isPressed;
    // Pressing may also switch the shown tool: SetPressed(true, 29) on group 2 makes tool 29
    // current. An unknown id leaves the current item alone, and so does releasing, so the button
    // keeps showing the tool last chosen.
    if (isPressed && HasSeveralItems()) {
        if (TOOL_BUTTON_ITEM* item = FindItem(toolId)) SetCurrentItem(item);
    }
    Repaint();
}

void CQZ_MivoToolsButtonUI::SelectItem(std::int32_t toolId) {
    TOOL_BUTTON_ITEM* item = FindItem(toolId);
    if (item == nullptr) return;
    SetCurrentItem(item);
    Repaint();
}

// Falls back from the current item to the first one, and to the group's number while the list is
// empty, as before OnAttached.
std::int32_t CQZ_MivoToolsButtonUI::GetToolId() const {
    if (currentItem != nullptr) return currentItem->toolId;
    if (!items.empty()) return items.front()->toolId;
    return groupIndex;
}

TOOL_BUTTON_ITEM* CQZ_MivoToolsButtonUI::AddItemWithoutIcon(std::int32_t toolId, std::uint32_t,
                                                            std::int32_t nameId,
                                                            std::int32_t hintId) {
    auto item = std::make_unique<TOOL_BUTTON_ITEM>();
    item->toolId = toolId;
    item->name = StringOrEmpty(nameId);
    item->hint = StringOrEmpty(hintId);
    items.push_back(std::move(item));
    // The list holds the items by pointer, so the answered address stays good when later items
    // make the list grow.
    return items.back().get();
}

TOOL_BUTTON_ITEM* CQZ_MivoToolsButtonUI::AddItem(std::int32_t toolId, std::uint32_t iconId,
                                                 std::int32_t nameId, std::int32_t hintId) {
    TOOL_BUTTON_ITEM* item = AddItemWithoutIcon(toolId, iconId, nameId, hintId);
    item->icon = LoadToolIcon(iconId, 16);
    return item;
}

// --- The button on its window ----------------------------------------------------------------

CQZ_MivoToolsButton::CQZ_MivoToolsButton(CQZ_MivoToolsUI* owner, std::int32_t group)
    : CQZ_MivoToolsButtonUI(owner, group) {}

CQZ_MivoToolsButton::~CQZ_MivoToolsButton() {
    // The popup goes first, while the button window it was created on still has this object behind
    // it. Then the old procedure is put back before the object pointer is cleared, so no later
    // message reaches a destroyed button.
    extras.reset();
    if (window != nullptr && previousProc != nullptr) {
        SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previousProc));
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    }
}

void CQZ_MivoToolsButton::SetPressed(bool isPressed, std::int32_t toolId) {
    CQZ_MivoToolsButtonUI::SetPressed(isPressed, toolId);
}

void CQZ_MivoToolsButton::SelectItem(std::int32_t toolId) {
    // The base call ignores an unknown tool without saying so; tested here as well, or the palette
    // would be told of a press that chose nothing.
    if (FindItem(toolId) == nullptr) return;
    CQZ_MivoToolsButtonUI::SelectItem(toolId);
    if (palette != nullptr) palette->OnButtonPressed(this, false);
}

std::int32_t CQZ_MivoToolsButton::GetToolId() const { return CQZ_MivoToolsButtonUI::GetToolId(); }

void CQZ_MivoToolsButton::Repaint() {
    if (window != nullptr) InvalidateRect(window, nullptr, false);
}

bool CQZ_MivoToolsButton::OnAttached() {
    // Stored before the procedure is exchanged, because ToolsButtonWindowProc finds its button
    // through it.
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    previousProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
        window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ToolsButtonWindowProc)));
    pressed = hover = false;
    const TOOL_PALETTE_ENTRY* entry = ToolPaletteEntryForGroup(groupIndex);
    if (entry != nullptr) {
        // The group's own tool is added first and made current; the extra tools follow and share
        // its hint.
        SetCurrentItem(AddItem(groupIndex, entry->iconId, entry->nameId, entry->tooltipId));
        bool group = false;
        for (const EXTRA_ITEM& extra : kExtraItems) {
            if (extra.group != groupIndex) continue;
            AddItem(extra.toolId, extra.iconId, extra.nameId, entry->tooltipId);
            group = true;
        }
        if (group) {
            extras = std::make_unique<CQZ_MivoToolsExtrasDialog>(this);
            // Without its window the popup is dropped, and a null `extras` turns off both the long
            // press and the right click.
            if (!extras->CreateModeless(MAKEINTRESOURCEW(res::IDD_TOOLS_EXTRAS), window, 2105))
                extras.reset();
        }
    }
    frameIcons[0] = LoadToolIcon(res::IDI_QUICKBAR_HOVER, 24);
    frameIcons[2] = LoadToolIcon(res::IDI_QUICKBAR_PRESSED, 24);
    frameIcons[3] = LoadToolIcon(res::IDI_TOOL_FRAME_MORE, 24);
    return true;
}

void CQZ_MivoToolsButton::Draw(const DRAWITEMSTRUCT& item, HBRUSH background) {
    HDC dc = item.hDC;
    if (background != nullptr) FillRect(dc, &item.rcItem, background);
    bool shownPressed = pressed;
    // The control's selected state inverts the stored one: a button already pressed is drawn
    // raised while selected.
    if (item.itemState & ODS_SELECTED) shownPressed = !shownPressed;
    // The icons' black line art shows light on a dark palette.
    const bool dark = DesktopLookIsDark();
    auto drawIcon = [dc, dark](const TOOL_ICON_RECORD& record, int x, int y, int size) {
        if (record.icon == nullptr) return;
        // The light copy is made afresh for each drawing and destroyed after it; if none can be
        // made, the original icon is drawn.
        HICON light = dark ? MakeIconForDarkChrome(record.icon) : nullptr;
        DrawIconEx(dc, x, y, light != nullptr ? light : record.icon, size, size, 0, nullptr,
                   DI_NORMAL);
        if (light != nullptr) DestroyIcon(light);
    };
    // Drawn from back to front: pressed frame, hover frame, mark for further tools, tool icon. The
    // 16-pixel icon sits at 4, which centres it in the 24-pixel frame.
    if (shownPressed) drawIcon(frameIcons[2], 0, 0, 24);
    if (hover) drawIcon(frameIcons[0], 0, 0, 24);
    if (HasSeveralItems()) drawIcon(frameIcons[3], 0, 0, 24);
    if (currentItem != nullptr) drawIcon(currentItem->icon, 4, 4, 16);
}

void CQZ_MivoToolsButton::Popup() {
    if (extras != nullptr) extras->Popup();
}

LRESULT CQZ_MivoToolsButton::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        if (palette != nullptr) palette->OnButtonPressed(this, false);
        // Set after the palette's call, so this button ends up pressed whatever the palette did to
        // its buttons meanwhile.
        pressed = true;
        mouseHeld = true;
        ::SetCapture(window);
        // Releasing the mouse does not stop the timer; it clears mouseHeld, and the timer then
        // ends without opening the popup.
        timerId = SetTimer(window, kToolButtonHoldTimer, kToolButtonHoldMs, nullptr);
        Repaint();
        return 0;
    case WM_LBUTTONUP:
        mouseHeld = false;
        if (GetCapture() == window) ::ReleaseCapture();
        return 0;
    case WM_TIMER:
        if (wParam != kToolButtonHoldTimer) break;
        // Window timers repeat until killed, and one press should open the popup once at most.
        KillTimer(window, kToolButtonHoldTimer);
        timerId = 0;
        if (mouseHeld && extras != nullptr) {
            mouseHeld = false;
            // The capture is given up before the popup opens, so that the mouse can reach the
            // popup's window.
            if (GetCapture() == window) ::ReleaseCapture();
            Popup();
        }
        return 0;
    case WM_RBUTTONUP:
        if (extras != nullptr) {
            // With the popup already showing, a right click hands it a button release far outside
            // its area instead of opening it again.
            if (extras->GetHwnd() != nullptr && IsWindowVisible(extras->GetHwnd()))
                extras->OnLButtonUp(-1000, -1000, 0);
            else
                Popup();
        }
        return 0;
    case WM_MOUSEMOVE:
        if (!hover) {
            TRACKMOUSEEVENT request{};
            request.cbSize = sizeof request;
            request.dwFlags = TME_LEAVE;
            request.hwndTrack = window;
            // Leave tracking ends with each WM_MOUSELEAVE and has to be asked for anew. Hover is
            // set only if that worked, or nothing would clear it again.
            if (TrackMouseEvent(&request)) {
                hover = true;
                if (palette != nullptr) palette->OnButtonHover(this);
                Repaint();
            }
        }
        return 0;
    case WM_MOUSELEAVE:
        hover = false;
        Repaint();
        return 0;
    // Reported as erased, since Draw fills the background itself; erasing first would flicker.
    case WM_ERASEBKGND: return 1;
    default: break;
    }
    return CallWindowProcW(previousProc, window, message, wParam, lParam);
}

LRESULT ToolsButtonWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* button = reinterpret_cast<CQZ_MivoToolsButton*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    // Covers messages that arrive while OnAttached is still exchanging the procedures and
    // previousProc is not yet known.
    if (button == nullptr || button->previousProc == nullptr)
        return DefWindowProcW(window, message, wParam, lParam);
    return button->OnMessage(message, wParam, lParam);
}
