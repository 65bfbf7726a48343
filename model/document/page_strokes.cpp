// The brush and the eraser: welding a stroke to the object it touches and
// erasing with a stroke, through the shape operations' boolean operations.
#include "model/document/page_data.h"
#include "model/services/boolean_operation.h"
#include "model/services/model_services.h"

namespace {

// Paint order of the stroke: in front of everything on the page, which is
// how the boolean operations tell the stroke from what it works on.
constexpr int32_t kStrokePaintOrder = 9999999;
constexpr int kWeldOption = 39;
constexpr int kEraseKeepOption = 7;
constexpr int kEraseOption = 15;

BEZIER_PATH* FirstPath(CQZ_MivoObject* object) {
    const auto& paths = object->outline.paths;
    return paths.empty() ? nullptr : paths.front();
}

bool IsPickable(CQZ_MivoObject* object) {
    return object->IsVisible() && !object->locked;
}

// The first leaf the stroke touches, a container's children tried from the
// top down where their bounds meet the stroke's.
CQZ_MivoObject* FindTouchedLeaf(CQZ_MivoObject* object, CQZ_MivoObject* stroke) {
    if (IsGroupLikeType(object->type)) {
        for (auto it = object->children.rbegin(); it != object->children.rend(); ++it) {
            if ((*it)->IntersectsBoundsOf(stroke)) {
                if (CQZ_MivoObject* leaf = FindTouchedLeaf(*it, stroke)) return leaf;
            }
        }
        return nullptr;
    }
    const bool touches =
        object->IntersectsPathBounds(FirstPath(stroke), false) || object->ContainsObject(stroke);
    return IsPickable(object) && touches ? object : nullptr;
}

// A container's children whose bounds meet the stroke's are entered in list
// order; every shown, unlocked leaf other than an image becomes a source.
void AddErasedSources(CQZ_MivoObject* object, CQZ_MivoObject* stroke,
                      CQZ_BooleanOperation& operation) {
    if (IsGroupLikeType(object->type)) {
        for (CQZ_MivoObject* child : object->children) {
            if (child->IntersectsBoundsOf(stroke)) AddErasedSources(child, stroke, operation);
        }
        return;
    }
    if (IsPickable(object) && object->type != OBJECT_TYPE_IMAGE) {
        operation.CollectLeaves(object);
    }
}

}  // namespace

int PAGE_DATA::WeldStroke(CQZ_MivoObject* stroke) {
    CQZ_BooleanOperationFactory* factory = ModelServices().booleanOperationFactory;
    if (stroke == nullptr || !root || factory == nullptr) {
        return 0;
    }
    ClearSelection();
    for (CQZ_MivoObject* layer : root->children) {
        if (!IsPickable(layer) || !layer->IntersectsBoundsOf(stroke)) {
            continue;
        }
        CQZ_MivoObject* leaf = FindTouchedLeaf(layer, stroke);
        if (leaf == nullptr) {
            continue;
        }
        CQZ_MivoObject::FindTopObject(leaf)->ApplyIdentityTransform(TRANSFORM_NONE);
        stroke->paintOrder = kStrokePaintOrder;
        std::unique_ptr<CQZ_BooleanOperation> operation = factory->CreateBooleanOperation();
        if (!operation) return 0;
        operation->CollectLeaves(leaf);
        operation->CollectLeaves(stroke);
        operation->Union(kWeldOption);
        return 1;
    }
    return 0;
}

int PAGE_DATA::EraseWithStroke(CQZ_MivoObject* stroke, bool keepMode, CQZ_UndoAction* action) {
    CQZ_BooleanOperationFactory* factory = ModelServices().booleanOperationFactory;
    if (stroke == nullptr || !root || factory == nullptr) {
        return 0;
    }
    std::unique_ptr<CQZ_BooleanOperation> operation = factory->CreateBooleanOperation();
    if (!operation) return 0;
    ClearSelection();
    std::vector<CQZ_MivoObject*> touched;
    for (CQZ_MivoObject* layer : root->children) {
        if (layer->type != OBJECT_TYPE_IMAGE && IsPickable(layer) &&
            layer->IntersectsPath(FirstPath(stroke))) {
            layer->ApplyIdentityTransform(TRANSFORM_NONE);
            touched.push_back(layer);
        }
    }
    stroke->paintOrder = kStrokePaintOrder;
    operation->CollectLeaves(stroke);
    for (CQZ_MivoObject* layer : touched) {
        AddErasedSources(layer, stroke, *operation);
    }
    operation->Erase(keepMode ? kEraseKeepOption : kEraseOption);
    if (!touched.empty()) {
        DeleteEmptyContainers(root.get(), DELETE_EMPTY_ALL, action);
    }
    return static_cast<int>(touched.size());
}
