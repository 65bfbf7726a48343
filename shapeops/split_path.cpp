// Split Path at the two selected anchors.
#include "shapeops/split_path.h"

#include <memory>
#include <string>
#include <vector>

#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"

namespace {

// The nodes as one path of the shape: leading handles skipped, a handle
// begins a cubic with the next two nodes, any other node adds a line.
// False when a cubic is cut short.
bool AppendNodesAsPath(const std::vector<const PATH_NODE*>& nodes, CQZ_MivoObjectShape& shape) {
    size_t i = 0;
    while (i < nodes.size() && nodes[i]->IsControl()) ++i;
    if (nodes.size() - i < 2) return true;
    auto* path = new BEZIER_PATH;
    path->MoveTo(nodes[i]->x, nodes[i]->y);
    bool whole = true;
    for (++i; i < nodes.size();) {
        if (nodes[i]->IsControl()) {
            if (nodes.size() - i < 3) {
                whole = false;
                break;
            }
            path->CurveTo(nodes[i]->x, nodes[i]->y, nodes[i + 1]->x, nodes[i + 1]->y,
                          nodes[i + 2]->x, nodes[i + 2]->y);
            i += 3;
        } else {
            path->LineTo(nodes[i]->x, nodes[i]->y);
            ++i;
        }
    }
    shape.outline.AddPath(path);
    return whole;
}

struct SPLIT_STATE {
    int selectedSeen = 0;  // the distinct selected anchors met
    const PATH_NODE* selected[2] = {nullptr, nullptr};

    // A selected anchor at the place of one already met: the closing
    // anchor of a closed path repeats its start.
    bool Repeats(const PATH_NODE* node) const {
        for (int i = 0; i < selectedSeen; ++i) {
            if (node->x == selected[i]->x && node->y == selected[i]->y) return true;
        }
        return false;
    }
};

std::int32_t SplitOnePath(const BEZIER_PATH& path, SPLIT_STATE& state, CQZ_MivoObjectShape& first,
                          CQZ_MivoObjectShape& second) {
    std::vector<const PATH_NODE*> run;
    bool whole = true;
    for (const PATH_NODE* node : path.nodes) {
        run.push_back(node);
        if (node->IsControl() || node->selected == 0) continue;
        if (state.Repeats(node)) continue;
        if (state.selectedSeen >= 2) return SPLIT_PATH_WRONG_SELECTION;
        whole = AppendNodesAsPath(run, state.selectedSeen == 0 ? first : second) && whole;
        run.assign(1, node);
        state.selected[state.selectedSeen++] = node;
    }
    // A run between the two anchors may not leave its path.
    if (state.selectedSeen == 1) return SPLIT_PATH_WRONG_SELECTION;
    if (run.size() > 1) whole = AppendNodesAsPath(run, first) && whole;
    return whole ? SPLIT_PATH_OK : SPLIT_PATH_SHORT_SEGMENT;
}

CQZ_String Suffixed(const CQZ_String& name, const char16_t* suffix) {
    return CQZ_String((std::u16string(name.c_str()) + suffix).c_str());
}

}  // namespace

std::int32_t SplitPathAtSelectedNodes(std::pair<CQZ_MivoObjectShape*, CQZ_MivoObjectShape*>& out,
                                      CQZ_MivoObject* object) {
    out = {nullptr, nullptr};
    CQZ_MivoPathList* list = object != nullptr ? object->GetPathList(PATH_LIST_ALL) : nullptr;
    if (list == nullptr) return SPLIT_PATH_WRONG_SELECTION;
    auto first = std::make_unique<CQZ_MivoObjectShape>();
    auto second = std::make_unique<CQZ_MivoObjectShape>();
    SPLIT_STATE state;
    for (const BEZIER_PATH* path : list->paths) {
        if (path->nodes.size() < 2) continue;
        const std::int32_t result = SplitOnePath(*path, state, *first, *second);
        if (result != SPLIT_PATH_OK) return result;
    }
    if (state.selectedSeen != 2) return SPLIT_PATH_WRONG_SELECTION;
    if (first->outline.CountAnchorPoints() < 2 || second->outline.CountAnchorPoints() < 2) {
        return SPLIT_PATH_CANNOT_SPLIT;
    }
    for (CQZ_MivoObjectShape* shape : {first.get(), second.get()}) {
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
        object->CopyAppearanceTo(shape);
        shape->CopyLibraryIdsFrom(*object);
    }
    first->name = Suffixed(object->name, u" (Split 1)");
    second->name = Suffixed(object->name, u" (Split 2)");
    out = {first.release(), second.release()};
    return SPLIT_PATH_OK;
}
