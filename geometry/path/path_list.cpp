/*
 * Keeps a list of paths together with the union of their boxes and the knowledge of which paths
 * are holes. The same code serves lists that own their paths and lists that borrow them: the
 * `borrowed` flag decides which back pointer a path gets, whether clearing deletes it and whether
 * the owner hears of changes. Adding paths marks the hole roles as out of date, and they are
 * worked out again when a caller needs them. The list's boxes are built from the boxes the paths
 * hold, so the paths must be brought up to date first.
 */
#include "geometry/path/path_list.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "geometry/fit/curve_fitter.h"
#include "geometry/path/enclosure_bounds.h"

namespace {

// Within a curve, the filter in ResampleStored keeps samples more than 0.1 apart on some axis, so
// this step is reached in full only along lines.
constexpr double kSmoothStep = 0.03;
constexpr double kSmoothTolerance = 0.2;

const BOX_2D kZeroBox{0.0, 0.0, 0.0, 0.0};

// An all-zero box is what an empty list has, and AddPath takes it on a path as having no extent.
bool IsZeroBox(const BOX_2D& box) {
    return box.x0 == 0.0 && box.y0 == 0.0 && box.x1 == 0.0 && box.y1 == 0.0;
}

}  // namespace

CQZ_MivoPathList::CQZ_MivoPathList(CQZ_MivoPathListOwner* listOwner)
    : bounds(kZeroBox),
      curveBounds(kZeroBox),
      needsClassify(1),
      currentPath(nullptr),
      auxiliaryPath(nullptr),
      owner(listOwner),
      borrowed(0) {}

CQZ_MivoPathList::~CQZ_MivoPathList() {
    // Named with its class because a destructor runs this class's version in any case; a borrowing
    // list has dropped its pointers by then.
    CQZ_MivoPathList::Clear();
    std::vector<BEZIER_PATH*>().swap(paths);
}

void CQZ_MivoPathList::NotifyOwner() {
    if (borrowed == 0 && owner != nullptr) {
        owner->UpdateBounds();
    }
}

bool CQZ_MivoPathList::ContainsPath(const BEZIER_PATH* path) const {
    return std::find(paths.begin(), paths.end(), path) != paths.end();
}

// Returns false for an empty list and leaves both boxes alone, so that each caller decides whether
// to zero them.
bool CQZ_MivoPathList::UnionOfPathBoxes() {
    if (paths.empty()) {
        return false;
    }
    bounds = paths.front()->bounds;
    curveBounds = paths.front()->curveBounds;
    for (size_t i = 1; i < paths.size(); ++i) {
        GrowBoxByBox(bounds, paths[i]->bounds);
        GrowBoxByBox(curveBounds, paths[i]->curveBounds);
    }
    return true;
}

// Gives the boxes the list would have with this path in it, whether or not it has been added yet.
void CQZ_MivoPathList::TakeBoxesWithPath(const BEZIER_PATH& path) {
    if (!UnionOfPathBoxes()) {
        bounds = path.bounds;
        curveBounds = path.curveBounds;
    } else if (!ContainsPath(&path)) {
        GrowBoxByBox(bounds, path.bounds);
        GrowBoxByBox(curveBounds, path.curveBounds);
    }
}

void CQZ_MivoPathList::Clear() {
    if (borrowed == 0) {
        for (BEZIER_PATH* path : paths) {
            // The current path may also be in the list. Forgetting it here keeps the step below
            // from deleting it a second time; one not yet in the list is deleted there.
            if (path == currentPath) {
                currentPath = nullptr;
            }
            delete path;
        }
    }
    paths.clear();
    needsClassify = 1;
    if (currentPath != nullptr) {
        delete currentPath;
        currentPath = nullptr;
    }
    bounds = kZeroBox;
    curveBounds = kZeroBox;
}

bool CQZ_MivoPathList::RemovePathAt(int index) {
    if (index < 0 || static_cast<size_t>(index) >= paths.size()) {
        return false;
    }
    return RemovePath(paths[static_cast<size_t>(index)]);
}

// Deletes the path, so the caller's pointer is dead after a true result. False means the path was
// not in this list and nothing changed.
bool CQZ_MivoPathList::RemovePath(BEZIER_PATH* path) {
    const auto it = std::find(paths.begin(), paths.end(), path);
    if (it == paths.end()) {
        return false;
    }
    paths.erase(it);
    if (path == currentPath) {
        currentPath = nullptr;  // never leave the builder on a deleted path
    }
    delete path;
    // The boxes are rebuilt from the remaining paths, since a union cannot be shrunk by taking one
    // box away.
    if (!UnionOfPathBoxes()) {
        bounds = kZeroBox;
        curveBounds = kZeroBox;
    }
    needsClassify = 1;
    NotifyOwner();
    return true;
}

void CQZ_MivoPathList::ClassifyHoles() {
    needsClassify = 0;
    // Old marks are wiped first, because the enclosure test sets the hole role but does not clear
    // it.
    for (BEZIER_PATH* path : paths) {
        path->role = PATH_ROLE_UNSET;
    }
    // A lone path is marked outer; among several, those not found to be holes keep the unset role.
    if (paths.size() == 1) {
        paths.front()->role = PATH_ROLE_OUTER;
        return;
    }
    // Each path's polyline is made once, when a pair first needs it, rather
    // than once for every pair it is tested in; what its nodes settle about
    // that polyline, read first, turns most pairs down without it.
    std::vector<std::vector<POINT_2D>> polylines(paths.size());
    std::vector<ENCLOSURE_BOUNDS> enclosures(paths.size());
    // Flags of their own, because an empty polyline could not be told from one not made yet.
    std::vector<std::uint8_t> made(paths.size(), 0);
    std::vector<std::uint8_t> measured(paths.size(), 0);
    const auto polyline = [&](std::size_t i) -> const std::vector<POINT_2D>& {
        if (made[i] == 0) paths[i]->FlattenForHitTests(polylines[i]);
        made[i] = 1;
        return polylines[i];
    };
    const auto enclosure = [&](std::size_t i) -> const ENCLOSURE_BOUNDS& {
        if (measured[i] == 0) enclosures[i] = MeasureEnclosureBounds(*paths[i]);
        measured[i] = 1;
        return enclosures[i];
    };
    for (std::size_t o = 0; o < paths.size(); ++o) {
        BEZIER_PATH* outer = paths[o];
        for (std::size_t i = 0; i < paths.size(); ++i) {
            BEZIER_PATH* inner = paths[i];
            // A path already marked needs no second proof, but it still takes its turn as the
            // outer one. With three nested squares, the middle and the innermost both become
            // holes.
            if (inner == outer || inner->role == PATH_ROLE_HOLE) continue;
            // The tests run from cheap to dear: boxes, then bounds measured once per path, then
            // the polylines.
            if (!outer->MayEnclosePath(*inner)) continue;
            if (!MayEncloseByBounds(enclosure(o), enclosure(i))) continue;
            // The test marks the inner path as a hole itself.
            outer->EnclosesFlattenedPath(polyline(o), *inner, polyline(i));
        }
    }
    // When a memo is current, what was worked out is handed to it. The polylines are moved out, so
    // this has to come after the last test.
    if (ENCLOSURE_MEMO* memo = ENCLOSURE_MEMO::Current()) {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (measured[i] == 0 && made[i] == 0) continue;
            memo->Keep(paths[i], ENCLOSURE_MEMO::KEPT{measured[i] != 0, enclosures[i], made[i] != 0,
                                                      std::move(polylines[i])});
        }
    }
}

void CQZ_MivoPathList::RemoveHoles() {
    if (needsClassify != 0) {
        ClassifyHoles();
    }
    std::vector<BEZIER_PATH*> kept;
    kept.reserve(paths.size());
    for (BEZIER_PATH* path : paths) {
        // Holes are deleted here, and the current path is forgotten if it is one of them. Neither
        // the boxes nor the owner are updated; the copying methods notify the owner afterwards.
        if (path->role == PATH_ROLE_HOLE) {
            if (path == currentPath) {
                currentPath = nullptr;
            }
            delete path;
        } else {
            kept.push_back(path);
        }
    }
    paths.swap(kept);
}

// A null path is ignored, so the copying methods can pass on a clone without checking it. The
// owner is not told; that is left to the caller.
void CQZ_MivoPathList::AddPath(BEZIER_PATH* path) {
    if (path == nullptr) {
        return;
    }
    path->RemoveLeadingControlNodes();
    // A borrowing list sets a separate back pointer, so the path still knows the list that owns
    // it.
    if (borrowed != 0) {
        path->referenceList = this;
    } else {
        path->ownerList = this;
        // A path is whole when its owner takes it: the node array gives
        // back what its growth reserved, which on a page of many small
        // outlines is a sizeable share of their memory.
        path->nodes.shrink_to_fit();
    }
    paths.push_back(path);
    // The first path replaces the zero box instead of growing it, which would pull in the origin:
    // a path from (50, 50) to (60, 60) would give a box from (0, 0). Later paths with a zero box
    // are skipped for the same reason.
    if (paths.size() == 1) {
        bounds = path->bounds;
        curveBounds = path->curveBounds;
    } else if (!IsZeroBox(path->bounds)) {
        GrowBoxByBox(bounds, path->bounds);
        GrowBoxByBox(curveBounds, path->curveBounds);
    }
    needsClassify = 1;
}

int CQZ_MivoPathList::CopyFrom(const CQZ_MivoPathList* source, PATH_CLONE_FLAGS flags) {
    if (source == nullptr) {
        return 0;
    }
    for (const BEZIER_PATH* path : source->paths) {
        AddPath(path->Clone(flags));
    }
    needsClassify = 1;
    if ((flags & CLONE_SKIP_HOLE) != 0) {
        RemoveHoles();
    }
    NotifyOwner();
    // Counts the paths of the source, not those kept, so removed holes are included.
    return static_cast<int>(source->paths.size());
}

bool CQZ_MivoPathList::CopyPathAt(const CQZ_MivoPathList* source, int index,
                                  PATH_CLONE_FLAGS flags) {
    if (source == nullptr || index < 0 || static_cast<size_t>(index) >= source->paths.size()) {
        return false;
    }
    BEZIER_PATH* copy = source->paths[static_cast<size_t>(index)]->Clone(flags);
    AddPath(copy);
    needsClassify = 1;
    // The whole list is classified, so paths that were here before can be removed as holes too,
    // not just the new copy.
    if ((flags & CLONE_SKIP_HOLE) != 0) {
        RemoveHoles();
    }
    NotifyOwner();
    return copy != nullptr;
}

int CQZ_MivoPathList::CountNodes() const {
    int count = 0;
    for (const BEZIER_PATH* path : paths) {
        count += static_cast<int>(path->nodes.size());
    }
    return count;
}

int CQZ_MivoPathList::CountAnchorPoints() const {
    int count = 0;
    for (const BEZIER_PATH* path : paths) {
        int anchors = 0;
        for (const PATH_NODE* node : path->nodes) {
            anchors += node->IsControl() ? 0 : 1;
        }
        // A closed path counts one anchor less: five anchors count as four points.
        count += path->closed != 0 ? anchors - 1 : anchors;
    }
    return count;
}

int CQZ_MivoPathList::DetectClosedAll() {
    int closedCount = 0;
    for (BEZIER_PATH* path : paths) {
        closedCount += path->DetectClosed() ? 1 : 0;
    }
    return closedCount;
}

// Besides the boxes, this passes the change on to the owner and its group layout;
// BEZIER_PATH::RefreshBounds arrives here after updating its own box.
void CQZ_MivoPathList::RefreshBounds() {
    if (!UnionOfPathBoxes()) {
        bounds = kZeroBox;
        curveBounds = kZeroBox;
    }
    if (borrowed == 0 && owner != nullptr) {
        owner->UpdateBounds();
        owner->UpdateGroupPathLayout();
    }
}

void CQZ_MivoPathList::AddPathsTo(CQZ_MivoPathList* target, LIST_QUERY_FLAGS flags) {
    const bool skipHoles = (flags & LIST_SKIP_HOLES) != 0;
    if (skipHoles && needsClassify != 0) {
        ClassifyHoles();
    }
    // Opaque white is used when the list is borrowed or has no owner to ask.
    CQZ_Color colour{1.0, 1.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, COLOR_MODEL_RGB};
    if (borrowed == 0 && owner != nullptr) {
        owner->GetStrokeColor(colour);
    }
    for (BEZIER_PATH* path : paths) {
        if (skipHoles && path->role == PATH_ROLE_HOLE) {
            continue;
        }
        // The paths are passed on by pointer and stay in this list as well, so the new colour
        // shows here too.
        path->SetColour(colour);
        target->AddPath(path);
    }
}

void BEZIER_PATH::RefreshBounds() {
    RecomputeBounds();
    // Only the owning list is refreshed; a list that merely borrows the path keeps its old boxes.
    if (ownerList != nullptr) {
        ownerList->RefreshBounds();
    }
}

// Does not notify the owner, and for an empty list leaves the boxes as they are.
void CQZ_MivoPathList::RecomputeAllBounds() {
    for (BEZIER_PATH* path : paths) {
        path->RecomputeBounds();
    }
    UnionOfPathBoxes();
}

void CQZ_MivoPathList::GetStoredCurveBounds(BOX_2D& box) const {
    box = kZeroBox;
    // The first box is copied, not merged, so the zero box does not draw the origin into the
    // result; an empty list gives the zero box.
    bool first = true;
    for (const BEZIER_PATH* path : paths) {
        BOX_2D pathBox;
        path->GetStoredCurveBounds(pathBox);
        if (first) {
            box = pathBox;
            first = false;
        } else {
            GrowBoxByBox(box, pathBox);
        }
    }
}

void CQZ_MivoPathList::Translate(double dx, double dy) {
    for (BEZIER_PATH* path : paths) {
        path->Translate(dx, dy);
    }
    if (!UnionOfPathBoxes()) {
        bounds = kZeroBox;
        curveBounds = kZeroBox;
    }
    NotifyOwner();
}

// An empty list returns before notifying, whereas Translate zeroes the boxes and notifies even
// then.
void CQZ_MivoPathList::ShiftAndFlip(double dx, double dy, double height, bool flip) {
    if (paths.empty()) {
        return;
    }
    for (BEZIER_PATH* path : paths) {
        path->ShiftAndFlip(dx, dy, height, flip);
    }
    UnionOfPathBoxes();
    NotifyOwner();
}

// This and the two matrix methods below update the list's boxes but do not notify the owner; a
// caller that needs that can use RefreshBounds.
void CQZ_MivoPathList::BakeMatrix(const MATRIX_3X3& matrix) {
    for (BEZIER_PATH* path : paths) {
        path->BakeMatrix(matrix);
    }
    UnionOfPathBoxes();
}

void CQZ_MivoPathList::ApplyMatrix(const MATRIX_3X3& matrix) {
    for (BEZIER_PATH* path : paths) {
        path->ApplyMatrix(matrix);
    }
    UnionOfPathBoxes();
}

void CQZ_MivoPathList::ApplyProjectiveMatrix(const MATRIX_3X3& matrix) {
    for (BEZIER_PATH* path : paths) {
        path->ApplyProjectiveMatrix(matrix);
    }
    UnionOfPathBoxes();
}

void CQZ_MivoPathList::SaveNodePositions() {
    for (BEZIER_PATH* path : paths) {
        for (PATH_NODE* node : path->nodes) {
            node->storedX = node->x;
            node->storedY = node->y;
        }
        // The loop writes the stored fields directly, so the path has to be told afterwards that
        // they changed.
        path->MarkStoredChanged();
    }
}

// Replaces the nodes of each path and leaves the list's boxes untouched.
void CQZ_MivoPathList::Flatten(double step, double scale, bool subdivideLines) {
    for (BEZIER_PATH* path : paths) {
        path->Flatten(step, scale, subdivideLines);
    }
}

bool CQZ_MivoPathList::Smooth() {
    CURVE_FITTER fitter;
    InitCurveFitter(&fitter);
    for (BEZIER_PATH* path : paths) {
        // Sampling reads the stored positions, so edits to the current ones count only after
        // SaveNodePositions. An empty path gives null and is passed over.
        BEZIER_PATH* samples = path->ResampleStored(kSmoothStep, 1.0);
        if (samples == nullptr) {
            continue;
        }
        BEZIER_PATH* fitted = FitBezierPath(&fitter, samples->nodes, kSmoothTolerance);
        // If no fit comes back, the path keeps its old nodes. The result is true either way.
        if (fitted != nullptr) {
            fitted->MoveNodesTo(*path);
            delete fitted;
        }
        delete samples;
    }
    FreeCurveFitter(&fitter);
    return true;
}

CQZ_MivoPathListReference::CQZ_MivoPathListReference() : CQZ_MivoPathList(nullptr) {
    borrowed = 1;
}

CQZ_MivoPathListReference::~CQZ_MivoPathListReference() {
    // The pointers are dropped before the base destructor runs, so it finds no paths left.
    CQZ_MivoPathListReference::Clear();
}

// Forgets the paths without deleting them; the boxes keep their values.
void CQZ_MivoPathListReference::Clear() {
    paths.clear();
}

// Takes the path off this list without deleting it, and does not mark the roles as out of date.
bool CQZ_MivoPathListReference::RemovePath(BEZIER_PATH* path) {
    const auto it = std::find(paths.begin(), paths.end(), path);
    if (it == paths.end()) {
        return false;
    }
    paths.erase(it);
    if (!UnionOfPathBoxes()) {
        bounds = kZeroBox;
        curveBounds = kZeroBox;
    }
    return true;
}

void CQZ_MivoPathListReference::RemoveHoles() {
    // Classifies every time instead of trusting the flag. The roles are written on the shared
    // paths, so the lists that own them see the new ones as well.
    ClassifyHoles();
    std::erase_if(paths, [](const BEZIER_PATH* path) { return path->role == PATH_ROLE_HOLE; });
}
