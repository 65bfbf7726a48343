// The Layers section: its controls, layout, scrolling and commands.
#include "panels/sidebar/layers_section.h"

#include <algorithm>

#include "panels/sidebar/prop_groups.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/window.h"
#include "resources/resource_ids.h"
#include "ui/controls/tooltips.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Stands in only until CreateSectionControls measures the real window and overwrites
// preferredHeight.
constexpr int kPreferredHeight = 100;

}  // namespace

// A null owner is accepted: the workspace is then null too, and the second constructor does the
// rest.
CQZ_MivoPropertiesSectionUI4Layers::CQZ_MivoPropertiesSectionUI4Layers(CQZ_MivoPropertiesUI4* owner)
    : CQZ_MivoPropertiesSectionUI4Layers(owner, owner != nullptr ? owner->workspace : nullptr) {}

CQZ_MivoPropertiesSectionUI4Layers::CQZ_MivoPropertiesSectionUI4Layers(
    CQZ_MivoPropertiesUI4* owner, CQZ_MivoWorkspaceUI* workspaceWindow)
    : CQZ_MivoPropertiesSectionUI4(owner, PROP_ENTRY_LAYERS),
      CQZ_MivoLayersUI(workspaceWindow),
      list(workspaceWindow) {
    preferredHeight = kPreferredHeight;
    // The section, the list and the scroll view hold plain pointers to one another. The list and
    // the view are members of the section, so the links stay valid for as long as the section
    // lives.
    list.panel = this;
    scrollView.SetContent(&list);
    list.SetHost(&scrollView);
}

CQZ_MivoPropertiesSectionUI4Layers::~CQZ_MivoPropertiesSectionUI4Layers() {
    // The handlers name this section, so they go first, while the section is still whole; the bar
    // and the button themselves are destroyed only after this body has run.
    scrollBar.positionEvent.RemoveHandlersOf(this);
    menuButton.commandEvent.RemoveHandlersOf(this);
    DestroyControlLayout(layout);
}

std::uint32_t CQZ_MivoPropertiesSectionUI4Layers::TemplateId() const {
    return res::IDD_PROP_LAYERS;
}

int CQZ_MivoPropertiesSectionUI4Layers::GetPreferredHeight() {
    return preferredHeight;
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnInitDialog() {
    // The controls have to be attached before InitSectionControls can give the menu button its
    // menu and grey the items.
    CreateSectionControls();
    InitSectionControls();
    RECT client{};
    ::platform::GetClientRect(window, &client);
    // The client size at this moment is the zero point for OnSize, which hands the layout the
    // growth beyond it and not the absolute size.
    reference = client;
    ClearControlLayout(layout);
    AddControlLayoutEntry(layout, &header, false, false, true, false);
    AddControlLayoutEntry(layout, &list, false, false, true, true);
    AddControlLayoutEntry(layout, &scrollBar, true, false, false, true);
    AddControlLayoutEntry(layout, &deleteButton, false, true, false, false);
    AddControlLayoutEntry(layout, &newFolderButton, false, true, false, false);
    AddControlLayoutEntry(layout, &menuButton, true, false, false, false);
    // Set last, because OnSize returns early until the reference size and the layout entries
    // exist.
    created = true;
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Layers::CreateSectionControls() {
    RECT own{};
    ::platform::GetWindowRect(window, &own);
    // The height the window was created with replaces the constant from the constructor.
    preferredHeight = own.bottom - own.top;
    list.AttachToDlgItem(res::IDC_LAYERS_LIST, window, dialogNumber);
    scrollBar.AttachToDlgItem(res::IDC_LAYERS_SCROLL_BAR, window, dialogNumber);
    scrollView.verticalBar = &scrollBar;
    // Scroll positions count rows, not pixels: UpdateScrollRange sets the maximum from a number of
    // rows, and a line step is one.
    scrollView.lineHeight = 1;
    // Nothing can be scrolled until UpdateScrollRange has measured the list.
    scrollBar.SetMaximum(0);
    scrollBar.lineStep = 1;
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4Layers::OnBarMoved);
    header.AttachToDlgItem(res::IDC_LAYERS_HEADER, window, dialogNumber);
    deleteButton.AttachToDlgItem(res::IDC_LAYERS_DELETE, window, dialogNumber);
    newFolderButton.AttachToDlgItem(res::IDC_LAYERS_ADD_FOLDER, window, dialogNumber);
    menuButton.AttachToDlgItem(res::IDC_LAYERS_MENU_BUTTON, window, dialogNumber);
    menuButton.prepareCallback = &CQZ_MivoLayersUI::PrepareMenu;
    // The cast to the second base is deliberate: with two bases, its address can differ from that
    // of the section, and PrepareMenu belongs to that base.
    menuButton.prepareUser = static_cast<CQZ_MivoLayersUI*>(this);
    menuButton.commandEvent.AddHandler(this, &CQZ_MivoPropertiesSectionUI4Layers::OnMenuCommand);
    CreateTooltipWindow(tooltipWindow, window);
    AddTooltipById(tooltipWindow, newFolderButton.window, res::IDS_TIP_ADD_LAYER_FOLDER);
    AddTooltipById(tooltipWindow, deleteButton.window, res::IDS_TIP_DELETE_LAYER);
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Layers::InitSectionControls() {
    // The menu is loaded once; a further call keeps the handle and the state of its items.
    if (layersMenu.menu == nullptr)
        layersMenu.menu = LoadMenuW(ProgramInstance(), MAKEINTRESOURCEW(res::IDR_LAYERS_MENU));
    menuButton.popupMenu = layersMenu.menu;
    menuButton.firstSubmenu = true;
    // The items are greyed against the first sub-menu the button shows.
    UpdateMenuState();
    return true;
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    return OnLayersCommand(commandId);
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnSize(int width, int height) {
    if (!created) return false;
    // Growth is cut off at zero, so a container smaller than the template leaves the controls at
    // their original places. With a reference width of 200, a width of 260 gives 60 and a width of
    // 180 gives 0.
    const int dw = std::max(0, width - (reference.right - reference.left));
    const int dh = std::max(0, height - (reference.bottom - reference.top));
    ApplyControlLayout(layout, dw, dh);
    // Must follow the layout, since the number of rows that overflow depends on the list's new
    // height.
    UpdateScrollRange();
    list.Redraw();
    return false;
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnDrawItem(WPARAM controlId, DRAWITEMSTRUCT* item) {
    if (item == nullptr) return false;
    switch (controlId) {
    case 1081: deleteButton.DrawLayersButton(*item, nullptr); return true;
    case 1083: newFolderButton.DrawLayersButton(*item, nullptr); return true;
    case 1084: menuButton.DrawButton(*item); return true;
    default: return false;
    }
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnVScroll(WPARAM wParam, HWND control) {
    // Messages from another scroll bar are left unhandled; the low word of wParam is the scroll
    // code.
    if (control == scrollBar.window) {
        scrollBar.HandleScroll(static_cast<unsigned>(wParam & 0xFFFF), control);
        return true;
    }
    return false;
}

bool CQZ_MivoPropertiesSectionUI4Layers::OnMouseWheel(int delta, DIALOG_MESSAGE&) {
    ScrollByWheel(delta);
    return true;
}

void CQZ_MivoPropertiesSectionUI4Layers::ScrollByWheel(int delta) {
    if (delta == 0) return;
    // Only the sign of delta counts, so 120 and 240 both move one row up. At either end
    // SetPosition refuses the step and the position stays.
    SetBarPos(GetBarPos() + (delta > 0 ? -1 : 1));
    ScrollListToBar();
}

void CQZ_MivoPropertiesSectionUI4Layers::FitToContainer() {
    UpdateScrollRange();
    list.Redraw();
}

void CQZ_MivoPropertiesSectionUI4Layers::Refresh(bool reset) {
    // The range is brought up to date before the position is set, because a position is checked
    // against the current range.
    FitToContainer();
    if (reset) {
        SetBarPos(0);
        ScrollListToBar();
    }
}

void CQZ_MivoPropertiesSectionUI4Layers::ScrollListToBar() {
    list.Redraw();
}

void CQZ_MivoPropertiesSectionUI4Layers::SetBarPos(int position) {
    if (scrollBar.window == nullptr) return;
    scrollBar.SetPosition(position);  // refused outside the range
}

int CQZ_MivoPropertiesSectionUI4Layers::GetBarPos() {
    return scrollBar.window != nullptr ? scrollBar.GetPosition() : 0;
}

void CQZ_MivoPropertiesSectionUI4Layers::RefreshList() {
    UpdateScrollRange();
    list.Redraw();
}

void CQZ_MivoPropertiesSectionUI4Layers::UpdateScrollRange() {
    // Without an attached bar there is no range to keep; SetBarPos and GetBarPos make the same
    // test, and the position then reads as 0.
    if (scrollBar.window == nullptr) return;
    const int overflow = list.GetOverflowRows(list.ClientHeight(), true);
    // When the rows fit, the maximum becomes 0, which leaves position 0 as the one valid place.
    scrollBar.SetMaximum(std::max(0, overflow));
}

void CQZ_MivoPropertiesSectionUI4Layers::OnMenuCommand(unsigned long id) {
    ForwardCommand(static_cast<std::uint32_t>(id));
}

void CQZ_MivoPropertiesSectionUI4Layers::OnBarMoved(long) {
    ScrollListToBar();
}
