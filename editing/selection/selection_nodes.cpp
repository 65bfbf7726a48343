// The node selection of the node-edit tool, filled from the listed objects.
#include "editing/selection/selection_set.h"
#include "geometry/path/bezier_path.h"
#include "model/object/object.h"

namespace {

// The path's selectable nodes in order: the closing duplicate of a closed
// path of several nodes is left out, and so is a node whose visible flag is
// clear.
template <typename Visit>
void ForEachSelectableNode(BEZIER_PATH* path, Visit visit) {
    const size_t first = (path->closed != 0 && path->nodes.size() > 1) ? 1 : 0;
    for (size_t i = first; i < path->nodes.size(); ++i) {
        if (path->nodes[i]->visible != 0) {
            visit(path->nodes[i]);
        }
    }
}

}  // namespace

void SELECTION_SET::SelectAllNodes() {
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoPathList* outline = object->GetPathList(PATH_LIST_STYLE);
        for (BEZIER_PATH* path : outline->paths) {
            ForEachSelectableNode(path, [&](PATH_NODE* node) {
                nodeSelection.SelectNode(object, node, path, NODE_SELECT_ANCHORS_ONLY);
            });
        }
    }
}

void SELECTION_SET::SelectNodesInRect(double x, double y, double width, double height) {
    nodeSelection.ClearSelection();
    if (width < 0.0) {
        x += width;
        width = -width;
    }
    if (height < 0.0) {
        y += height;
        height = -height;
    }
    for (CQZ_MivoObject* object : objects) {
        CQZ_MivoPathList* outline = object->GetPathList(PATH_LIST_STYLE);
        // A blackout draws no holes, so their nodes are not offered.
        const NODE_QUERY_FLAGS flags =
            (object->style == STYLE_BLACKOUT || object->style == STYLE_SHADOW_BLACKOUT)
                ? NODES_SKIP_HOLES
                : NODES_NONE;
        std::vector<PATH_NODE*> found;
        std::vector<BEZIER_PATH*> foundPaths;
        outline->QueryNodesInRect(x, y, width, height, found, flags, &foundPaths);
        for (size_t i = 0; i < found.size(); ++i) {
            nodeSelection.SelectNode(object, found[i], foundPaths[i], NODE_SELECT_ANCHORS_ONLY);
        }
    }
}

void SELECTION_SET::SelectPathNodes(const std::map<BEZIER_PATH*, CQZ_MivoObject*>& paths) {
    for (const auto& entry : paths) {
        BEZIER_PATH* path = entry.first;
        CQZ_MivoObject* object = entry.second;
        if (path == nullptr) {
            continue;
        }
        ForEachSelectableNode(path, [&](PATH_NODE* node) {
            nodeSelection.SelectNode(object, node, path, NODE_SELECT_ANCHORS_ONLY);
        });
    }
}
