#pragma once
// NODE_EDIT_STATE: the node selection of the node-editing tool, one per page
// (inside its selection). It selects anchors of the objects' paths, moves
// them with their handles by the node-type rules, deletes them, changes their
// types, and keeps the segment that the node tool grabbed.
//
// Entries point into the objects' paths: whatever deletes nodes or paths
// from outside must clear the selection first.
#include <map>
#include <memory>
#include <vector>

#include "geometry/path/node_editing.h"
#include "platform/core/flag_enum.h"

class CQZ_MivoObject;

// One selected node.
struct NODE_EDIT_ENTRY {
    CQZ_MivoObject* object = nullptr;  // owns the path
    PATH_NODE* anchor = nullptr;       // the selected anchor
    PATH_NODE* handle = nullptr;       // the handle that was clicked, or null
    BEZIER_PATH* path = nullptr;       // holds the anchor
};

// Flags of NODE_EDIT_STATE::SelectNode.
enum NODE_SELECT_FLAGS : int {
    NODE_SELECT_NONE = 0,
    NODE_SELECT_TOGGLE = 1,        // a selected anchor is deselected
    NODE_SELECT_ANCHORS_ONLY = 2,  // handles are refused (rectangle selection)
};
template <>
inline constexpr bool kIsFlagEnum<NODE_SELECT_FLAGS> = true;

struct NODE_EDIT_STATE {
    std::vector<std::unique_ptr<NODE_EDIT_ENTRY>> selection;  // in selection order
    std::unique_ptr<SEGMENT_DRAG> dragSegment;                // copy of the grabbed segment
    CQZ_MivoObject* dragObject = nullptr;                     // whose segment it is

    // A handle selects the anchor it belongs to: the first handle of a
    // curve its start, the second its end.
    void SelectNode(CQZ_MivoObject* object, PATH_NODE* node, BEZIER_PATH* path,
                    NODE_SELECT_FLAGS flags);
    // Empties the selection and clears the anchors' selected marks; the drag
    // segment stays.
    void ClearSelection();
    // Copies the record's segment (its captured curve is not copied); null
    // drops the drag segment and object.
    void SetDragRecord(CQZ_MivoObject* object, const SEGMENT_DRAG* record);
    // Moves every selected node (its clicked handle, else its anchor) by
    // inches; the two ends of a closed path stay on one point.
    void MoveSelectedNodes(double dx, double dy);
    // Removes the selected anchors. Paths left with fewer than two anchors
    // are removed; objects left without paths are appended to `emptied`,
    // which the caller deletes. With a map, each edited path that survives
    // maps to its object.
    void DeleteSelectedNodes(std::vector<CQZ_MivoObject*>& emptied,
                             std::map<BEZIER_PATH*, CQZ_MivoObject*>* pathObjects);
    // Node types 0 plain, 1 cusp, 2 smooth, 3 symmetric; answers how many
    // anchors changed.
    int SetSelectedNodeType(int nodeType);
    // The selected anchors become plain with their handles shown; answers how
    // many changed.
    int ResetSelectedNodeTypes();
    // Objects with a style outline take it as their own, so the nodes being
    // edited are the visible ones.
    void ApplyEditedStyles();
    // Frees the drag segment and the selection's storage, touching no node
    // (ClearSelection has run, or the nodes are gone).
    void Free();
};
