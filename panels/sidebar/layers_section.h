#pragma once
// The Layers section of the side bar: a header row, the scrollable layers
// list of the current page, a button that adds a layer folder, a button that
// deletes, and the menu button with the layer commands. The logic lives in
// its second base, CQZ_MivoLayersUI; the section supplies the windows. It is
// sized to its container; its controls follow the container through a
// layout list and never shrink below the template's arrangement.
#include <cstdint>

#include "appcontrols/menu_button/menu_button.h"
#include "panels/layers/layers_list.h"
#include "panels/layers/layers_logic.h"
#include "panels/sidebar/prop_sections.h"
#include "ui/controls/control_layout.h"
#include "ui/controls/control_scroll_bar.h"
#include "ui/controls/control_scroll_view.h"

class CQZ_MivoPropertiesSectionUI4Layers : public CQZ_MivoPropertiesSectionUI4,
                                           public CQZ_MivoLayersUI {
public:
    explicit CQZ_MivoPropertiesSectionUI4Layers(CQZ_MivoPropertiesUI4* owner);
    // For a section outside a side bar (tests): the workspace given.
    CQZ_MivoPropertiesSectionUI4Layers(CQZ_MivoPropertiesUI4* owner, CQZ_MivoWorkspaceUI* workspace);
    ~CQZ_MivoPropertiesSectionUI4Layers() override;

    std::uint32_t TemplateId() const override;
    std::uint32_t DialogNumber() const override { return 5008; }
    int GetPreferredHeight() override;
    bool OnInitDialog() override;
    bool CreateSectionControls() override;
    bool InitSectionControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    bool OnSize(int width, int height) override;
    bool OnDrawItem(platform::WPARAM controlId, platform::DRAWITEMSTRUCT* item) override;
    bool OnVScroll(platform::WPARAM wParam, platform::HWND control) override;
    bool OnMouseWheel(int delta, DIALOG_MESSAGE& message) override;
    void FitToContainer() override;

    // CQZ_MivoLayersUI's host operations.
    CQZ_Dialog* GetSectionWindow() override { return this; }
    CQZ_MivoControlLayers* GetLayersList() override { return &list; }
    void ScrollListToBar() override;
    void SetBarPos(int position) override;
    int GetBarPos() override;
    void RefreshList() override;
    void UpdateScrollRange() override;

    // The main window's refresh: the list shown again; with reset at its top.
    void Refresh(bool reset);
    // A wheel turn: one row up (positive) or down per notch, within range.
    void ScrollByWheel(int delta) override;
    void OnMenuCommand(unsigned long id);
    void OnBarMoved(long position);

    CQZ_MivoControlLayerHeader header;
    CQZ_MivoControlLayers list;
    CQZ_ControlScrollView scrollView;
    CQZ_ControlScrollBar scrollBar;
    CQZ_MivoMenuButton menuButton;
    platform::RECT reference{0, 0, 0, 0};
    CONTROL_LAYOUT layout;
    bool created = false;
};
