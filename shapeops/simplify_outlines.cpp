// Outline re-fitting through the Livarot engine.
#include "shapeops/simplify_outlines.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "editing/undo/undo_action.h"
#include "geometry/math/matrix.h"
#include "geometry/path/path_list.h"
#include "model/kinds/livarot_object.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "model/text/group_text.h"
#include "shapeops/object_utils_base.h"

namespace {

// Straight runs are cut into steps of this length (internal units) before
// the fit: the fitter measures its error at the points it is given only, and
// between the far corners of a straight polygon a curve could cut across a
// corner unseen. A long run takes at most kRefitMostPieces pieces: the
// fitter's time grows with the square of the points on one run, and points
// that close along a straight line already hold a curve to it.
constexpr double kRefitDenseStep = 1.0;
constexpr double kRefitMostPieces = 256;

bool IsTextOnPath(const CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_TEXT &&
           static_cast<const CQZ_MivoObjectGroupText*>(object)->textKind == TEXT_KIND_PATH;
}

// The path from its stored positions with every straight segment longer
// than the step cut into pieces; curves and every node are kept.
BEZIER_PATH* DenseStoredCopy(const BEZIER_PATH& source) {
    auto path = std::make_unique<BEZIER_PATH>();
    path->nodes.reserve(source.nodes.size());
    const PATH_NODE* previous = nullptr;
    for (const PATH_NODE* node : source.nodes) {
        if (!node->IsControl() && previous != nullptr && !previous->IsControl()) {
            const double dx = node->storedX - previous->storedX;
            const double dy = node->storedY - previous->storedY;
            const double length = std::hypot(dx, dy);
            const int pieces = std::isfinite(length) && length > kRefitDenseStep
                                   ? static_cast<int>(
                                         std::min(length / kRefitDenseStep, kRefitMostPieces))
                                   : 1;
            for (int k = 1; k < pieces; ++k) {
                const double t = static_cast<double>(k) / pieces;
                path->AppendNode(new PATH_NODE(previous->storedX + t * dx,
                                               previous->storedY + t * dy, NODE_ANCHOR));
            }
        }
        path->AppendNode(new PATH_NODE(node->storedX, node->storedY, node->kind));
        previous = node;
    }
    path->closed = source.closed;
    path->role = source.role;
    return path.release();
}

int CountAnchorsBelow(CQZ_MivoObject* object) {
    int count = object->outline.CountAnchorPoints();
    for (CQZ_MivoObject* child : object->children) count += CountAnchorsBelow(child);
    return count;
}

}  // namespace

LIVAROT_SHAPE_SET::~LIVAROT_SHAPE_SET() {
    ClearLivarotCopies(*this);
}

void ClearLivarotCopies(LIVAROT_SHAPE_SET& set) {
    for (CQZ_MivoObjectLivarot* copy : set.copies) delete copy;
    for (LIVAROT_SHAPE_PAIR* pair : set.pairs) delete pair;
    set.copies.clear();
    set.pairs.clear();
}

void FreeLivarotShapes(LIVAROT_SHAPE_SET& set) {
    ClearLivarotCopies(set);
    set.targets = {};
    set.copies = {};
    set.pairs = {};
}

void CollectLivarotTargets(CQZ_MivoObject* object, LIVAROT_SHAPE_SET& set) {
    if (object == nullptr) return;
    const CHILD_LIST& children = object->children;
    if (!children.empty()) {
        if (children.size() == 2) {
            // A text on a path and the path it follows: the glyphs alone.
            for (CQZ_MivoObject* child : children) {
                if (IsTextOnPath(child)) {
                    CollectLivarotTargets(child, set);
                    return;
                }
            }
        }
        for (CQZ_MivoObject* child : children) CollectLivarotTargets(child, set);
        return;
    }
    if (object->type != OBJECT_TYPE_PATH) set.targets.push_back(object);
}

CQZ_MivoObjectLivarot* MakeLivarotCopy(CQZ_MivoObject* object, double tolerance,
                                       double cornerTurn) {
    if (object == nullptr) return nullptr;
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    // A dense polyline of the stored positions.
    CQZ_MivoObjectShape dense;
    for (const BEZIER_PATH* path : object->outline.paths) {
        if (path == nullptr || (blackout && path->role == PATH_ROLE_HOLE)) continue;
        dense.outline.AddPath(DenseStoredCopy(*path));
    }
    auto copy = std::make_unique<CQZ_MivoObjectLivarot>();
    copy->storedCoordinates = true;
    copy->SimplifyFrom(&dense, tolerance, cornerTurn);
    copy->CopyLibraryIdsFrom(*object);
    copy->SetTransform(MATRIX_3X3::Identity(), TRANSFORM_COMMIT);
    return copy.release();
}

namespace {

void BuildShapes(LIVAROT_SHAPE_SET& set, const std::vector<CQZ_MivoObject*>& objects,
                 double tolerance, double cornerTurn, CQZ_UndoAction_Mivo* action) {
    set.targets.clear();
    ClearLivarotCopies(set);
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    for (CQZ_MivoObject* object : objects) CollectLivarotTargets(object, set);
    set.pairs.reserve(set.targets.size());
    set.copies.reserve(set.targets.size());
    for (CQZ_MivoObject* target : set.targets) {
        std::unique_ptr<CQZ_MivoObjectLivarot> copy(MakeLivarotCopy(target, tolerance, cornerTurn));
        auto pair = std::make_unique<LIVAROT_SHAPE_PAIR>(LIVAROT_SHAPE_PAIR{target, copy.get()});
        set.pairs.push_back(pair.release());
        set.copies.push_back(copy.release());
    }
    std::vector<CQZ_MivoObject*> top;
    for (LIVAROT_SHAPE_PAIR* pair : set.pairs) {
        pair->target->SetPathList(&pair->copy->outline, CLONE_RESET_STORED);
        // The document's change counter: the commands record only a change.
        pair->target->MarkModified();
        CQZ_MivoObjectUtilsBase::CollectTopLevel({pair->target}, top);
        for (CQZ_MivoObject* object : top) {
            object->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
        }
    }
    if (action != nullptr) action->EndEdit(UNDO_EDIT_SNAPSHOT);
}

}  // namespace

void BuildLivarotShapes(LIVAROT_SHAPE_SET& set, const std::vector<CQZ_MivoObject*>& objects,
                        double tolerance, CQZ_UndoAction_Mivo* action) {
    BuildShapes(set, objects, tolerance, 0.0, action);
}

void RefitObjectOutlines(const std::vector<CQZ_MivoObject*>& objects, double tolerance) {
    LIVAROT_SHAPE_SET set;
    BuildShapes(set, objects, tolerance, kRefitCornerDegrees * M_PI / 180.0, nullptr);
    FreeLivarotShapes(set);
}

int CountOutlineAnchors(const std::vector<CQZ_MivoObject*>& objects) {
    int count = 0;
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) count += CountAnchorsBelow(object);
    }
    return count;
}
