#pragma once
// The node-editing section and the pen section: four buttons that give
// nodes a type (1 corner/cusp, 0 plain, 2 smooth, 3 symmetric).
#include <cstdint>

#include "tools/options/footer_section.h"
#include "ui/controls/button.h"

class CQZ_ToolWorkspace;

// Gives the nodes selected on the current page the type as one undo step
// named by the string id, kept only when a node changed; false when none did.
bool ConvertSelectedNodes(CQZ_ToolWorkspace* workspace, std::int32_t nodeType,
                          std::uint32_t nameId);

class CQZ_MivoFooterSectionUI_ToolArrowNode : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    bool InitControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    CQZ_ControlButton buttons[4];
};

class CQZ_MivoFooterSectionUI_ToolDraw : public CQZ_MivoFooterSectionUI {
public:
    using CQZ_MivoFooterSectionUI::CQZ_MivoFooterSectionUI;
    bool CreateControls() override;
    bool InitControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // The pen's drawing in progress, else the nodes of the node tool working
    // over the suspended pen, take the type.
    void SetNodeType(std::int32_t nodeType);
    CQZ_ControlButton buttons[4];
};
