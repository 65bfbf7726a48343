// The tool palette: its buttons, the pressed state that follows the
// workspace's tool, and the panel window.
#include "tools/palette/tools_palette.h"

#include "platform/winsys/desktop_look_chrome.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "tools/palette/panel_paint.h"
#include "ui/controls/tooltips.h"

using namespace platform;

namespace {

// Keeps one button object per table entry and shows exactly the current tool's button as pressed.
// A press goes from the button through OnButtonPressed to the workspace, which reports the tool
// back through SelectTool; SelectTool changes only the display. The entry table ties member
// numbers to tool groups, template items and tooltips, and the tool-to-member switch has to agree
// with it. The panel class supplies the window and the background brush that the buttons are drawn
// with.
constexpr COLORREF kPaletteBackground = 0xCCCCCC;  // RGB(204, 204, 204)

// The position in this table is the member number used for the buttons array and returned by
// ToolPaletteMemberForTool, so moving a line means changing that switch too. The order is not by
// tool id: group 11 is member 7 and group 10 is member 8. Groups 7 and 20 have item 0 and so get
// no window or tooltip.
const std::array<TOOL_PALETTE_ENTRY, kToolPaletteButtonCount> kEntries = {{
    {0, res::IDC_TOOLS_SELECT, res::IDS_TOOLTIP_SELECT, res::IDI_TOOL_SELECT, 0},
    {1, res::IDC_TOOLS_NODE, res::IDS_TOOLTIP_NODE, res::IDI_TOOL_NODE, 0},
    {2, res::IDC_TOOLS_TEXT, res::IDS_TOOLTIP_TEXT, res::IDI_TOOL_TEXT, res::IDS_TOOL_NAME_TEXT},
    {6, res::IDC_TOOLS_ZOOM, res::IDS_TOOLTIP_ZOOM, res::IDI_TOOL_ZOOM, 0},
    {7, 0, 0, res::IDI_TOOL_ZOOM_OUT, 0},
    {8, res::IDC_TOOLS_HAND, res::IDS_TOOLTIP_HAND, res::IDI_TOOL_HAND, 0},
    {9, res::IDC_TOOLS_DRAW, res::IDS_TOOLTIP_DRAW, res::IDI_TOOL_DRAW, 0},
    {11, res::IDC_TOOLS_KNIFE, res::IDS_TOOLTIP_KNIFE, res::IDI_TOOL_KNIFE, res::IDS_TOOL_NAME_KNIFE},
    {10, res::IDC_TOOLS_DISTORT, res::IDS_TOOLTIP_DISTORT, res::IDI_TOOL_DISTORT, 0},
    {13, res::IDC_TOOLS_DROPPER, res::IDS_TOOLTIP_DROPPER, res::IDI_TOOL_DROPPER,
     res::IDS_TOOL_NAME_DROPPER},
    {18, res::IDC_TOOLS_GRADIENT, res::IDS_TOOLTIP_GRADIENT, res::IDI_TOOL_GRADIENT, 0},
    {14, res::IDC_TOOLS_FREEHAND, res::IDS_TOOLTIP_FREEHAND, res::IDI_TOOL_FREEHAND, 0},
    {16, res::IDC_TOOLS_BRUSH, res::IDS_TOOLTIP_BRUSH, res::IDI_TOOL_BRUSH, 0},
    {15, res::IDC_TOOLS_LASSO, res::IDS_TOOLTIP_LASSO, res::IDI_TOOL_LASSO, 0},
    {17, res::IDC_TOOLS_ERASER, res::IDS_TOOLTIP_ERASER, res::IDI_TOOL_ERASER, 0},
    {19, res::IDC_TOOLS_RULER, res::IDS_TOOLTIP_RULER, res::IDI_TOOL_RULER, 0},
    {20, 0, 0, res::IDI_TOOL_CROP, 0},
    {28, res::IDC_TOOLS_STENCIL, res::IDS_TOOLTIP_STENCIL, res::IDI_TOOL_STENCIL, 0},
    {21, res::IDC_TOOLS_SHAPES, res::IDS_TOOLTIP_SHAPES, res::IDI_TOOL_RECTANGLE,
     res::IDS_TOOL_NAME_RECTANGLE},
}};

}  // namespace

const std::array<TOOL_PALETTE_ENTRY, kToolPaletteButtonCount>& ToolPaletteEntries() {
    return kEntries;
}

// Matches only a group's first tool: 2 finds the text entry, while 3, which the same button shows,
// gives null. ToolPaletteMemberForTool is the lookup that covers every tool of a group.
const TOOL_PALETTE_ENTRY* ToolPaletteEntryForGroup(std::int32_t group) {
    for (const TOOL_PALETTE_ENTRY& entry : kEntries)
        if (entry.group == group) return &entry;
    return nullptr;
}

// Several tools can share a member: 2, 3, 4 and 29 give 2, and 21 to 27 and 30 give 18. Unlisted
// ids such as 5 fall to member 0, so the result is a valid index for whatever id comes in.
int ToolPaletteMemberForTool(std::int32_t toolId) {
    switch (toolId) {
    case 1: return 1;
    case 2:
    case 3:
    case 4:
    case 29: return 2;
    case 6: return 3;
    case 7: return 4;
    case 8: return 5;
    case 9: return 6;
    case 10: return 8;
    case 11: return 7;
    case 13: return 9;
    case 14: return 11;
    case 15: return 13;
    case 16: return 12;
    case 17: return 14;
    case 18: return 10;
    case 19: return 15;
    case 20: return 16;
    case 21:
    case 22:
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 30: return 18;
    case 28: return 17;
    default: return 0;
    }
}

RECT ChildRectInParent(HWND parent, HWND child) {
    RECT rect{};
    GetWindowRect(child, &rect);
    // GetWindowRect answers in screen coordinates, so both corners are converted to the parent's
    // client area.
    POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
    ScreenToClient(parent, &corners[0]);
    ScreenToClient(parent, &corners[1]);
    return RECT{corners[0].x, corners[0].y, corners[1].x, corners[1].y};
}

bool TakePlaceholderRect(CQZ_Dialog* mainWindow, std::uint32_t itemId, RECT& rect) {
    HWND parentWindow = mainWindow != nullptr ? mainWindow->GetHwnd() : nullptr;
    HWND placeholder = parentWindow != nullptr ? GetDlgItem(parentWindow, static_cast<int>(itemId))
                                               : nullptr;
    if (placeholder == nullptr) return false;
    // Measured before the placeholder is destroyed, since its handle is useless afterwards. When
    // the function returns false, rect is left untouched.
    rect = ChildRectInParent(parentWindow, placeholder);
    DestroyWindow(placeholder);
    return true;
}

// --- CQZ_MivoToolsUI -------------------------------------------------------------------------

CQZ_MivoToolsUI::CQZ_MivoToolsUI(CQZ_ToolWorkspace* toolWorkspace) : workspace(toolWorkspace) {
    // Entries without a template item get a button object too, so no slot is null and SelectTool
    // can press any member.
    for (int member = 0; member < kToolPaletteButtonCount; ++member)
        buttons[member] = std::make_unique<CQZ_MivoToolsButton>(this, kEntries[member].group);
}

CQZ_MivoToolsUI::~CQZ_MivoToolsUI() {
    if (tooltipWindow != nullptr) {
        ShowWindow(tooltipWindow, SW_HIDE);
        DestroyWindow(tooltipWindow);
        tooltipWindow = nullptr;
    }
    // Points into the buttons array without owning anything, so it is cleared before the buttons
    // go.
    pressedButton = nullptr;
    for (int member = kToolPaletteButtonCount - 1; member >= 0; --member) buttons[member].reset();
}

bool CQZ_MivoToolsUI::ChooseTool(std::int32_t toolId) {
    if (workspace != nullptr) workspace->SetTool(toolId, false);
    return true;
}

void CQZ_MivoToolsUI::OnButtonChosen(CQZ_MivoToolsButton* button) { OnButtonPressed(button, false); }

void CQZ_MivoToolsUI::OnButtonPressed(CQZ_MivoToolsButton* button, bool toolFlag) {
    // The old button is released while pressedButton still names it. SetTool can come back into
    // SelectTool before the last line here runs; that call releases the old button again and
    // presses the new one, and the final assignment then names the same button. A null button just
    // releases the old one and leaves none pressed.
    if (pressedButton != nullptr) pressedButton->SetPressed(false, pressedButton->GetToolId());
    if (button != nullptr && workspace != nullptr) workspace->SetTool(button->GetToolId(), toolFlag);
    pressedButton = button;
}

// Must not call SetTool, as the workspace calls this in answer to it and the two would go round in
// a loop. For tool 3 the text button, member 2, is pressed and told which of its tools is meant.
// The button needs no null check because the lookup falls back to member 0.
void CQZ_MivoToolsUI::SelectTool(std::int32_t toolId) {
    if (pressedButton != nullptr) pressedButton->SetPressed(false, toolId);
    CQZ_MivoToolsButton* button = FindButtonForTool(toolId);
    button->SetPressed(true, toolId);
    pressedButton = button;
}

void CQZ_MivoToolsUI::EnableButtons(bool enable) {
    for (auto& button : buttons) button->Enable(enable);
}

CQZ_MivoToolsButton* CQZ_MivoToolsUI::GetButton(int member) {
    if (member < 0 || member >= kToolPaletteButtonCount) return nullptr;
    return buttons[member].get();
}

CQZ_MivoToolsButton* CQZ_MivoToolsUI::FindButtonForTool(std::int32_t toolId) {
    return buttons[ToolPaletteMemberForTool(toolId)].get();
}

bool CQZ_MivoToolsUI::CreateControls() {
    for (int member = 0; member < kToolPaletteButtonCount; ++member) {
        // There is no template item to attach to; the button stays a model with a null window,
        // which later loops test for.
        if (kEntries[member].itemId == 0) continue;
        buttons[member]->AttachToDlgItem(kEntries[member].itemId, window, dialogNumber);
    }
    return true;
}

bool CQZ_MivoToolsUI::OnInitDialog() {
    // The order matters: the tooltip window must exist before tips are added, and CreateControls
    // must have attached the buttons, because each tip is bound to a button's window.
    CreateTooltipWindow(tooltipWindow, window);
    CreateControls();
    for (int member = 0; member < kToolPaletteButtonCount; ++member) {
        if (buttons[member]->window == nullptr || kEntries[member].tooltipId <= 0) continue;
        AddTooltipById(tooltipWindow, buttons[member]->window,
                       static_cast<std::uint32_t>(kEntries[member].tooltipId));
    }
    return true;
}

bool CQZ_MivoToolsUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    return commandId == res::IDC_TOOLS_TEXT;
}

// --- CQZ_MivoToolsDialog ---------------------------------------------------------------------

bool CQZ_MivoToolsDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Windows sends WM_DRAWITEM to the parent of an owner-drawn control, so the palette receives
    // it for its buttons and finds the right one by control id.
    if (message.message != WM_DRAWITEM) return false;
    const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam);
    if (item == nullptr) return false;
    for (int member = 0; member < kToolPaletteButtonCount; ++member) {
        // Members 4 and 16 both have item id 0, so the window test keeps a draw request with id 0
        // from reaching a button that has no window.
        if (kEntries[member].itemId == item->CtlID && buttons[member]->window != nullptr) {
            buttons[member]->Draw(*item, backgroundBrush);
            break;
        }
    }
    return false;
}

bool CQZ_MivoToolsDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    if (commandId == res::IDC_TOOLS_TEXT) SetCursor(LoadCursorW(nullptr, MAKEINTRESOURCEW(IDC_ARROW)));
    return CQZ_MivoToolsUI::OnCommand(commandId, message);
}

// --- CQZ_MivoToolsPanel ----------------------------------------------------------------------

CQZ_MivoToolsPanel::~CQZ_MivoToolsPanel() {
    // The panel owns this brush. The pop-outs of its buttons hold the same handle without owning
    // it, so they must not draw with it from here on.
    if (backgroundBrush != nullptr) DeleteObject(backgroundBrush);
    backgroundBrush = nullptr;
}

bool CQZ_MivoToolsPanel::Create(CQZ_Dialog* mainWindow, std::uint32_t placeholderItem) {
    // The brush comes before the window because setting up the window can already use it: a
    // pop-out takes its copy of the handle in OnInitDialog.
    KeepChromeBrush(backgroundBrush, kPaletteBackground);
    RECT rect{};
    const bool placed = TakePlaceholderRect(mainWindow, placeholderItem, rect);
    // Without a placeholder there is no rectangle to pass on. A window that could not be made
    // shows only as a null window member, not in the result.
    CreateChild(MAKEINTRESOURCEW(res::IDD_TOOLS_PALETTE), placed ? &rect : nullptr, mainWindow,
                2101, true);
    if (window != nullptr) ShowWindow(window, SW_SHOW);
    return true;
}

bool CQZ_MivoToolsPanel::OnPaint(DIALOG_MESSAGE& message) {
    // Called again before each painting, so the brush is brought up to date before the panel is
    // filled with it.
    KeepChromeBrush(backgroundBrush, kPaletteBackground);
    PaintPanel(message.window, backgroundBrush,
               [&](HDC dc, const RECT& client) { PaintScrollHints(dc, client); });
    return true;
}
