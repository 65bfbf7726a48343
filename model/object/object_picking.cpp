// Picking among a container's children and collecting them into a selection.
// Children are visited from the top of the paint order down; a folder is
// searched as if its children were the container's own.
#include <algorithm>

#include "geometry/math/line_measures.h"
#include "geometry/units.h"
#include "model/object/object.h"
#include "model/services/selection_set.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

bool IsFolder(const CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_FOLDER;
}

// Looks only at the container's own flags, not at those of its parents.
bool AcceptsPicking(CQZ_MivoObject& container) {
    return container.IsVisible() && !container.locked;
}

// Counts (and collects) the children that pass the test, folders searched
// inside; only a visible, unlocked container answers.
template <typename Test>
int SelectChildren(CQZ_MivoObject& container, CQZ_SelectionSet* selection, const Test& passes) {
    if (!AcceptsPicking(container)) {
        return 0;
    }
    int count = 0;
    for (auto it = container.children.rbegin(); it != container.children.rend(); ++it) {
        CQZ_MivoObject* child = *it;
        if (IsFolder(child)) {
            // The folder itself is neither tested nor counted. The call checks the folder's flags
            // again, so a hidden or locked folder keeps back all its contents.
            count += SelectChildren(*child, selection, passes);
        } else if (passes(child)) {
            // Counts the children that pass the test, not those added: CollectIntoSelection may
            // still turn one down, and with a null selection the call only counts.
            ++count;
            CollectIntoSelection(child, selection);
        }
    }
    return count;
}

// A segment in internal units.
struct Segment {
    double x0, y0, x1, y1;
};

// The segment crosses an edge of the box, lies on one of its edge lines, or
// lies inside it.
bool SegmentMeetsBox(const Segment& s, const BOX_2D& box) {
    const double edges[4][4] = {{box.x0, box.y0, box.x1, box.y0},
                                {box.x1, box.y0, box.x1, box.y1},
                                {box.x1, box.y1, box.x0, box.y1},
                                {box.x0, box.y1, box.x0, box.y0}};
    for (const auto& e : edges) {
        double x = 0.0;
        double y = 0.0;
        const int result =
            IntersectLineSegments(s.x0, s.y0, s.x1, s.y1, e[0], e[1], e[2], e[3], x, y);
        if (result == 1 || result == 2) {
            return true;
        }
    }
    const auto inside = [&](double x, double y) {
        return box.x0 <= x && x <= box.x1 && box.y0 <= y && y <= box.y1;
    };
    // A segment wholly inside touches no edge, such as (2, 2) to (8, 8) in a box from 0 to 10, so
    // the loop above misses it. With only one end inside it would have crossed an edge.
    return inside(s.x0, s.y0) && inside(s.x1, s.y1);
}

}  // namespace

// Adds an object to a set by hand. A scratch set only gathers objects, while any other set also
// marks them as selected and drops their descendants.
void CollectIntoSelection(CQZ_MivoObject* child, CQZ_SelectionSet* selection) {
    if (selection == nullptr || child->locked || !child->IsVisible()) {
        return;
    }
    const bool scratch = selection->IsScratch();
    // The selected flag stands for membership only in a set that is not scratch. Scratch sets do
    // not write it, so they ignore it and rely on the search below to keep out duplicates.
    if (child->selected && !scratch) {
        return;
    }
    std::vector<CQZ_MivoObject*>& objects = selection->GetObjects();
    if (std::find(objects.begin(), objects.end(), child) == objects.end()) {
        objects.push_back(child);
    }
    if (!scratch) {
        child->SetSelected(true, true);
        // The descendants were just selected along with the child, so entries of their own would
        // list them twice.
        selection->RemoveDescendants(child);
    }
}

// Returns the topmost child that is hit, taking the point in inches. A hit in a folder gives the
// object inside it, not the folder.
CQZ_MivoObject* CQZ_MivoObject::FindChildAt(double x, double y, CQZ_SelectionSet* selection,
                                            double toleranceX, double toleranceY,
                                            PICK_FLAGS flags) {
    if (!AcceptsPicking(*this)) {
        return nullptr;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CQZ_MivoObject* child = *it;
        if (IsFolder(child)) {
            if (CQZ_MivoObject* found =
                    child->FindChildAt(x, y, selection, toleranceX, toleranceY, flags)) {
                // The inner call has already added the object to the selection, so it is not added
                // again here.
                return found;
            }
            continue;
        }
        if (!child->IsVisible() || child->locked ||
            !child->HitTestPoint(x, y, toleranceX, toleranceY)) {
            continue;
        }
        const LIST_QUERY_FLAGS mode =
            (flags & PICK_WIDE_OUTLINE) != 0 ? LIST_WIDE_OUTLINE : LIST_NONE;
        // The box was tested first, and the outline is tested only on request. A miss goes on to
        // the children beneath, so a click in the empty corner of a circle's box can reach the
        // object below it.
        if ((flags & PICK_TEST_OUTLINE) != 0 && !child->HitTestOutline(x, y, mode)) {
            continue;
        }
        if (selection != nullptr) {
            selection->Add(child, (flags & PICK_TOGGLE) != 0, false);
        }
        return child;
    }
    return nullptr;
}

// Goes by the box alone and also finds hidden or locked children. The container and each folder on
// the way must still be visible and unlocked.
CQZ_MivoObject* CQZ_MivoObject::FindChildAtAny(double x, double y, CQZ_SelectionSet* selection,
                                               double toleranceX, double toleranceY,
                                               PICK_FLAGS flags) {
    if (!AcceptsPicking(*this)) {
        return nullptr;
    }
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CQZ_MivoObject* child = *it;
        CQZ_MivoObject* found = nullptr;
        if (IsFolder(child)) {
            found = child->FindChildAtAny(x, y, selection, toleranceX, toleranceY, flags);
        } else if (child->HitTestPoint(x, y, toleranceX, toleranceY)) {
            found = child;
            if (selection != nullptr) {
                selection->Add(child, (flags & PICK_TOGGLE) != 0, false);
            }
        }
        if (found != nullptr) {
            return found;
        }
    }
    return nullptr;
}

int CQZ_MivoObject::SelectInRectangle(double x, double y, double width, double height,
                                      CQZ_SelectionSet* selection, PICK_FLAGS flags) {
    // Without PICK_OVERLAP a child must lie wholly inside the rectangle; with it, overlapping
    // boxes are enough.
    const bool enclose = (flags & PICK_OVERLAP) == 0;
    return SelectChildren(*this, selection, [&](CQZ_MivoObject* child) {
        return child->HitTestRectangle(x, y, width, height, enclose);
    });
}

int CQZ_MivoObject::SelectEditableInRectangle(double x, double y, double width, double height,
                                              CQZ_SelectionSet* selection, PICK_FLAGS flags) {
    const bool enclose = (flags & PICK_OVERLAP) == 0;
    return SelectChildren(*this, selection, [&](CQZ_MivoObject* child) {
        // The nodes are asked about only for children that passed the rectangle test.
        return child->HitTestRectangle(x, y, width, height, enclose) && child->HasEditableNodes();
    });
}

int CQZ_MivoObject::SelectWithPath(BEZIER_PATH* path, CQZ_SelectionSet* selection,
                                   PICK_FLAGS flags) {
    const bool enclose = (flags & PICK_OVERLAP) == 0;
    return SelectChildren(*this, selection, [&](CQZ_MivoObject* child) {
        // A null path needs no check of its own: IntersectsPathBounds answers false for it, so the
        // count is 0.
        return child->IntersectsPathBounds(path, enclose);
    });
}

// Tests the line against each child's bounds, not its outline, so a line through an empty part of
// the box counts too. The children's own visible and locked flags are not looked at here.
int CQZ_MivoObject::SelectCrossedByLine(double x0, double y0, double x1, double y1,
                                        CQZ_SelectionSet* selection) {
    if (!AcceptsPicking(*this)) {
        return 0;
    }
    // Scaled for the box test only. Folders are handed the original inches, because each call
    // scales for itself and the values would otherwise be scaled twice.
    const Segment segment{x0 * kUnits, y0 * kUnits, x1 * kUnits, y1 * kUnits};
    int count = 0;
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        CQZ_MivoObject* child = *it;
        if (IsFolder(child)) {
            count += child->SelectCrossedByLine(x0, y0, x1, y1, selection);
        } else if (SegmentMeetsBox(segment, child->bounds)) {
            ++count;
            if (selection != nullptr) {
                selection->Add(child, false, false);
            }
        }
    }
    return count;
}
