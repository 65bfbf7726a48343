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

// Four icon buttons, one per node type, at the given template items.
class CQZ_MivoFooterNodeTypeSection : public CQZ_MivoFooterSectionUI {
public:
    CQZ_MivoFooterNodeTypeSection(CQZ_MivoFooterUI* footer, const std::uint32_t (&itemIds)[4]);
    bool CreateControls() override;
    bool InitControls() override;
    bool OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) override;
    // The button of the node type (0 plain, 1 cusp, 2 smooth, 3 symmetric)
    // was pressed; `button` is its place from the left.
    virtual void OnNodeType(int button, std::int32_t nodeType) = 0;

    CQZ_ControlButton buttons[4];
    std::uint32_t ids[4];
};

class CQZ_MivoFooterSectionUI_ToolArrowNode : public CQZ_MivoFooterNodeTypeSection {
public:
    explicit CQZ_MivoFooterSectionUI_ToolArrowNode(CQZ_MivoFooterUI* footer);
    void OnNodeType(int button, std::int32_t nodeType) override;
};

class CQZ_MivoFooterSectionUI_ToolDraw : public CQZ_MivoFooterNodeTypeSection {
public:
    explicit CQZ_MivoFooterSectionUI_ToolDraw(CQZ_MivoFooterUI* footer);
    void OnNodeType(int, std::int32_t nodeType) override { SetNodeType(nodeType); }
    // The pen's drawing in progress, else the nodes of the node tool working
    // over the suspended pen, take the type.
    void SetNodeType(std::int32_t nodeType);
};
