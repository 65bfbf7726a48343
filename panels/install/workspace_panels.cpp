#include "panels/install/workspace_panels.h"

#include "model/document/project_document.h"
#include "panels/bars/page_bar.h"
#include "panels/bars/project_bar.h"
#include "panels/sidebar/hints_section.h"
#include "panels/sidebar/layers_section.h"
#include "panels/sidebar/position_section.h"
#include "panels/sidebar/prop_sections.h"
#include "panels/sidebar/prop_side_bar.h"
#include "panels/sidebar/prop_split_bar.h"
#include "panels/sidebar/prop_view.h"
#include "panels/sidebar/style_section.h"
#include "panels/sidebar/text_section.h"
#include "projectfile/notes/project_notes.h"
#include "resources/resource_ids.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// The strip's icons are 40 pixels wide.
constexpr int kStripWidth = kPropStripWidth;
// The split bar leaves the mat and the properties view this much room.
constexpr int kMinimumMatWidth = 200;
constexpr int kMinimumViewWidth = 160;

// Takes the placeholder's place: its rectangle in the parent's client
// coordinates; the placeholder goes.
bool TakePlaceholder(HWND parentWindow, int id, RECT& rect) {
    HWND placeholder = GetDlgItem(parentWindow, id);
    if (placeholder == nullptr) return false;
    GetWindowRect(placeholder, &rect);
    MapWindowPoints(nullptr, parentWindow, reinterpret_cast<POINT*>(&rect), 2);
    platform::DestroyWindow(placeholder);
    return true;
}

std::unique_ptr<CQZ_WorkspacePanels> MakePanels(CQZ_MivoWorkspaceUI& window) {
    return std::make_unique<CQZ_MivoWorkspacePanels>(window);
}

}  // namespace

CQZ_MivoWorkspacePanels::CQZ_MivoWorkspacePanels(CQZ_MivoWorkspaceUI& owner) : workspace(owner) {
    sideBar = std::make_unique<CQZ_MivoPropSideBarUI>(&owner);
    mainView = std::make_unique<CQZ_MivoPropertiesParentView>(&owner, &sideBar->dockedColumn);
    sideBar->mainView = mainView.get();
    sideBar->dockedColumn.view = mainView.get();
    sections = std::make_unique<CQZ_MivoPropertiesUI4>(&owner, sideBar.get());
    splitBar = std::make_unique<CQZ_MivoControlPropertiesSplitBar>(&owner);
    pageBar = std::make_unique<CQZ_MivoControlPageBar>(&owner);
    projectBar = std::make_unique<CQZ_MivoControlProjectBar>(&owner);
}

CQZ_MivoWorkspacePanels::~CQZ_MivoWorkspacePanels() {
    projectBar.reset();
    pageBar.reset();
    splitBar.reset();
    sections.reset();
    sideBar.reset();
    mainView.reset();
}

void CQZ_MivoWorkspacePanels::CreatePanels() {
    HWND main = workspace.GetHwnd();
    if (main == nullptr) return;
    RECT viewRect{}, stripRect{}, barRect{};
    const bool hasView = TakePlaceholder(main, res::IDC_WORKSPACE_PROP_VIEW, viewRect);
    const bool hasStrip = TakePlaceholder(main, res::IDC_WORKSPACE_PROP_SIDE_BAR, stripRect);
    if (hasStrip) {
        // As wide as its icons whatever the dialog units come to; the view
        // gives or takes the difference.
        stripRect.left = stripRect.right - kStripWidth;
        if (hasView) viewRect.right = stripRect.left;
    }
    // The view first: the strip's groups place their windows in it.
    if (hasView) mainView->CreateIn(main, res::IDC_WORKSPACE_PROP_VIEW, viewRect);
    if (hasStrip) sideBar->CreateIn(main, res::IDC_WORKSPACE_PROP_SIDE_BAR, stripRect);
    sections->CreateSectionWindows(&workspace);
    // The split bar takes its placeholder's id: the window's layout moves it.
    if (TakePlaceholder(main, res::IDC_WORKSPACE_PROP_SPLIT_BAR, barRect)) {
        barRect.right = barRect.left + splitBar->thickness;
        if (splitBar->CreateBar(barRect, main))
            SetWindowLongPtrW(splitBar->window, GWLP_ID, res::IDC_WORKSPACE_PROP_SPLIT_BAR);
        splitBar->minimum = kMinimumMatWidth;
        splitBar->rightReserve = kStripWidth + kMinimumViewWidth;
    }
    // The bars keep their placeholders' ids: the window's layout and its
    // show and hide steps find them by those.
    RECT pageBarRect{}, projectBarRect{};
    if (TakePlaceholder(main, res::IDC_WORKSPACE_PAGE_BAR, pageBarRect))
        pageBar->CreateIn(main, res::IDC_WORKSPACE_PAGE_BAR, pageBarRect);
    if (TakePlaceholder(main, res::IDC_WORKSPACE_PROJECT_BAR, projectBarRect))
        projectBar->CreateIn(main, res::IDC_WORKSPACE_PROJECT_BAR, projectBarRect);
}

void CQZ_MivoWorkspacePanels::UpdatePropertySections() {
    sections->UpdateFromSelection();
    // The list shows the page as the edit or the selection left it.
    RefreshLayersSection(false);
}

void CQZ_MivoWorkspacePanels::ShowToolHint(std::int32_t hint) {
    if (auto* hints = dynamic_cast<CQZ_MivoPropertiesSectionUI4Hints*>(
            sections->SectionOfType(PROP_ENTRY_HINTS)))
        hints->ShowHintPage(hint, false);
}

void CQZ_MivoWorkspacePanels::ShowSideBarEntry(SIDE_BAR_ENTRY entry) {
    switch (entry) {
    case SIDE_BAR_DOCUMENT: sideBar->AutoSwitchEntries(true); break;
    case SIDE_BAR_OBJECT: sideBar->AutoSwitchEntries(false); break;
    case SIDE_BAR_TEXT: sections->ShowTextSection(true); break;
    }
}

void CQZ_MivoWorkspacePanels::RefreshDocumentSection() {
    if (CQZ_MivoPropertiesSectionUI4* document = sections->SectionOfType(PROP_ENTRY_DOCUMENT))
        document->UpdateControls();
    PROJECT_DOCUMENT* current = workspace.GetCurrentDocument();
    const auto* notes =
        current != nullptr ? dynamic_cast<const PROJECT_NOTES*>(current->notes.get()) : nullptr;
    sideBar->RefreshDocumentGroup(notes != nullptr && notes->HasContent());
}

void CQZ_MivoWorkspacePanels::RefreshPositionSection() {
    // The fields follow a drag on the mat.
    if (auto* position = dynamic_cast<CQZ_MivoPropertiesSectionUI4PosSize*>(
            sections->SectionOfType(PROP_ENTRY_POSITION)))
        position->RefreshValues();
}

void CQZ_MivoWorkspacePanels::RefreshLayersSection(bool full) {
    if (auto* layers = dynamic_cast<CQZ_MivoPropertiesSectionUI4Layers*>(
            sections->SectionOfType(PROP_ENTRY_LAYERS));
        layers != nullptr && layers->GetHwnd() != nullptr)
        layers->Refresh(full);
}

bool CQZ_MivoWorkspacePanels::RunLayerCommand(std::uint32_t commandId) {
    auto* layers = dynamic_cast<CQZ_MivoPropertiesSectionUI4Layers*>(
        sections->SectionOfType(PROP_ENTRY_LAYERS));
    return layers != nullptr && layers->RunLayerCommand(commandId);
}

void CQZ_MivoWorkspacePanels::NotifyCutterChanged() {
    sections->NotifyCutterChanged();
}

void CQZ_MivoWorkspacePanels::RefreshPresetSelection() {
    if (auto* style = dynamic_cast<CQZ_MivoPropertiesSectionUI4Style*>(
            sections->SectionOfType(PROP_ENTRY_STYLE)))
        style->RefreshPresetSelection();
}

void CQZ_MivoWorkspacePanels::RefreshFontLists(std::uint32_t, std::int32_t index, bool added) {
    auto* text =
        dynamic_cast<CQZ_MivoPropertiesSectionUI4Text*>(sections->SectionOfType(PROP_ENTRY_TEXT));
    if (text == nullptr) return;
    // One font at an index is one of all fonts; without an index a whole
    // list changed (all fonts reloaded, the project's fonts): the list shown
    // is filled again.
    text->RefreshFontList(index < 0 ? text->fontView : TEXT_FONT_VIEW_ALL, index, added);
}

void CQZ_MivoWorkspacePanels::DockFloatingSections() {
    sideBar->ApplyPendingEntryStates();
}

void CQZ_MivoWorkspacePanels::ApplyBasicSideBar() {
    sideBar->ResetToSingleGroup();
}

void CQZ_MivoWorkspacePanels::ApplyAdvancedSideBar() {
    sideBar->ApplyAdvancedLayout();
}

void CQZ_MivoWorkspacePanels::SaveSideBarLayout(WORKSPACE_LAYOUT& layout) {
    sideBar->SaveLayout(layout);
}

void CQZ_MivoWorkspacePanels::RestoreSideBarLayout(const WORKSPACE_LAYOUT& layout) {
    sideBar->RestoreLayout(&layout);
}

void CQZ_MivoWorkspacePanels::RedrawPageBar() {
    pageBar->Redraw();
}

void CQZ_MivoWorkspacePanels::RedrawProjectBar() {
    projectBar->Redraw();
}

void InstallWorkspacePanels() {
    SetWorkspacePanelsFactory(&MakePanels);
}
