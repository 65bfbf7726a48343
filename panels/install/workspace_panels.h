#pragma once
// The main window's properties panel: the icon strip, the properties view
// and the sections, put in place of the main window's placeholders and
// reached through the main window's panels interface.
#include <cstdint>
#include <memory>

#include "workspace/window/later_subsystems.h"

class CQZ_MivoWorkspaceUI;
class CQZ_MivoPropSideBarUI;
class CQZ_MivoPropertiesParentView;
class CQZ_MivoPropertiesUI4;
class CQZ_MivoControlPropertiesSplitBar;
class CQZ_MivoControlPageBar;
class CQZ_MivoControlProjectBar;

class CQZ_MivoWorkspacePanels : public CQZ_WorkspacePanels {
public:
    explicit CQZ_MivoWorkspacePanels(CQZ_MivoWorkspaceUI& owner);
    ~CQZ_MivoWorkspacePanels() override;

    void CreatePanels() override;
    void UpdatePropertySections() override;
    void ShowToolHint(std::int32_t hint) override;
    void ShowSideBarEntry(SIDE_BAR_ENTRY entry) override;
    void RefreshDocumentSection() override;
    void RefreshPositionSection() override;
    void RefreshLayersSection(bool full) override;
    bool RunLayerCommand(std::uint32_t commandId) override;
    void NotifyCutterChanged() override;
    void RefreshPresetSelection() override;
    void RefreshFontLists(std::uint32_t fontKind, std::int32_t index, bool added) override;
    void DockFloatingSections() override;
    void ApplyBasicSideBar() override;
    void ApplyAdvancedSideBar() override;
    void SaveSideBarLayout(WORKSPACE_LAYOUT& layout) override;
    void RestoreSideBarLayout(const WORKSPACE_LAYOUT& layout) override;
    void RedrawPageBar() override;
    void RedrawProjectBar() override;

    CQZ_MivoWorkspaceUI& workspace;
    std::unique_ptr<CQZ_MivoPropertiesParentView> mainView;
    std::unique_ptr<CQZ_MivoPropSideBarUI> sideBar;
    std::unique_ptr<CQZ_MivoPropertiesUI4> sections;
    std::unique_ptr<CQZ_MivoControlPropertiesSplitBar> splitBar;
    std::unique_ptr<CQZ_MivoControlPageBar> pageBar;
    std::unique_ptr<CQZ_MivoControlProjectBar> projectBar;
};

// Installs the panels' factory into the main window.
void InstallWorkspacePanels();
