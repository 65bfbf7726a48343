// The node-type buttons of the node-editing and pen sections.
#include "tools/options/node_sections.h"

#include <set>

#include "editing/selection/selection_set.h"
#include "editing/undo/draw_path_items.h"
#include "editing/undo/undo_action.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_base.h"
#include "tools/base/tool_workspace.h"

namespace {

// Turns a press on one of four icon buttons into a node type and applies it to the pen's drawing
// or to the selected nodes. The shared base attaches the buttons, gives them icons and maps a
// command id to a button index and a type, which it passes to OnNodeType. The node-editing section
// goes straight to ConvertSelectedNodes; the pen section asks the pen tool first. The icon, type,
// id and undo-name tables are all indexed by button place, so they must stay in the same order.
constexpr std::uint32_t kIcons[4] = {res::IDI_NODE_CORNER, res::IDI_NODE_CUSP,
                                     res::IDI_NODE_SMOOTH, res::IDI_NODE_SYMMETRIC};
// The type is not the button index: the corner button at place 0 gives type 1, and the cusp button
// at place 1 gives type 0.
constexpr std::int32_t kTypes[4] = {1, 0, 2, 3};

}  // namespace

bool ConvertSelectedNodes(CQZ_ToolWorkspace* workspace, std::int32_t nodeType,
                          std::uint32_t nameId) {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    auto* selection = page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
    if (selection == nullptr) return false;
    CQZ_String name;
    name.LoadResource(nameId);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(name, 0);
    // The edit goes ahead without an action too; then only the undo record is left out.
    if (action != nullptr) {
        action->BeginEdit(0);
        // Several selected nodes can belong to one object. The set lets three nodes of one path
        // add a single item, and the items are built before the type changes.
        std::set<CQZ_MivoObject*> recorded;
        for (const auto& entry : selection->nodeSelection.selection)
            if (entry->object != nullptr && recorded.insert(entry->object).second)
                action->AddItem(
                    std::make_unique<CQZ_UndoActionItem_Mivo_DrawBezierPathEdit>(entry->object));
    }
    // When no node changed, leaving here destroys the action before it reaches the workspace, so
    // no empty undo step appears.
    if (selection->nodeSelection.SetSelectedNodeType(nodeType) <= 0) return false;
    if (action != nullptr) {
        action->CommitItems();
        action->EndEdit(0);
        workspace->AddUndoAction(std::move(action));
    }
    workspace->RedrawMat(MAT_REDRAW_NONE);
    return true;
}

CQZ_MivoFooterNodeTypeSection::CQZ_MivoFooterNodeTypeSection(CQZ_MivoFooterUI* footer,
                                                             const std::uint32_t (&itemIds)[4])
    : CQZ_MivoFooterSectionUI(footer) {
    // The ids are copied because the derived constructors pass a braced list, a temporary array
    // that is gone once construction ends.
    for (int i = 0; i < 4; ++i) ids[i] = itemIds[i];
}

bool CQZ_MivoFooterNodeTypeSection::CreateControls() {
    for (int i = 0; i < 4; ++i) buttons[i].AttachToDlgItem(ids[i], window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterNodeTypeSection::InitControls() {
    for (int i = 0; i < 4; ++i) buttons[i].SetIconById(kIcons[i]);
    return true;
}

bool CQZ_MivoFooterNodeTypeSection::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE&) {
    for (int i = 0; i < 4; ++i) {
        if (ids[i] != commandId) continue;
        OnNodeType(i, kTypes[i]);
        return true;
    }
    return false;
}

CQZ_MivoFooterSectionUI_ToolArrowNode::CQZ_MivoFooterSectionUI_ToolArrowNode(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterNodeTypeSection(f, {res::IDC_FOOTER_NODE_CORNER, res::IDC_FOOTER_NODE_CUSP,
                                        res::IDC_FOOTER_NODE_SMOOTH,
                                        res::IDC_FOOTER_NODE_SYMMETRIC}) {}

void CQZ_MivoFooterSectionUI_ToolArrowNode::OnNodeType(int button, std::int32_t nodeType) {
    constexpr std::uint32_t kNames[4] = {res::IDS_UNDO_NODE_CORNER, res::IDS_UNDO_NODE_CUSP,
                                         res::IDS_UNDO_NODE_SMOOTH, res::IDS_UNDO_NODE_SYMMETRIC};
    // The undo name is picked by button place, not by type, since the two differ for the first two
    // buttons.
    ConvertSelectedNodes(Workspace(), nodeType, kNames[button]);
}

CQZ_MivoFooterSectionUI_ToolDraw::CQZ_MivoFooterSectionUI_ToolDraw(CQZ_MivoFooterUI* f)
    : CQZ_MivoFooterNodeTypeSection(f, {res::IDC_FOOTER_PEN_CORNER, res::IDC_FOOTER_PEN_CUSP,
                                        res::IDC_FOOTER_PEN_SMOOTH,
                                        res::IDC_FOOTER_PEN_SYMMETRIC}) {}

void CQZ_MivoFooterSectionUI_ToolDraw::SetNodeType(std::int32_t nodeType) {
    CQZ_ToolWorkspace* workspace = Workspace();
    CQZ_MivoControlMatUI* view = workspace != nullptr ? workspace->GetMatView() : nullptr;
    if (view == nullptr) return;
    // The pen gets the first chance; true from it means the type was taken, and the selected nodes
    // are left alone.
    if (auto* pen = dynamic_cast<CQZ_MivoTool*>(view->penTool))
        if (pen->SetDrawingNodeType(nodeType)) return;
    // With fewer than two tools on the stack no tool is working over another, so the press has no
    // effect.
    if (view->toolStack.size() >= 2)
        ConvertSelectedNodes(workspace, nodeType, res::IDS_UNDO_DRAW_PATH);
}
