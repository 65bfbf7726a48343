// Object to Path: objects rebuilt as plain outlines in place.
#include "tools/shapeops/object_convert_path.h"

#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/text/text_outlines.h"

namespace {

// The ancestor just below the page root (the object itself at the top).
CQZ_MivoObject* TopLevelOwner(CQZ_MivoObject* object) {
    // Climbs until the parent is the root or has no parent itself: for root, folder, group, shape
    // it returns the folder.
    while (object->parent != nullptr && object->parent->type != OBJECT_TYPE_ROOT &&
           object->parent->parent != nullptr) {
        object = object->parent;
    }
    return object;
}

}  // namespace

bool CQZ_MivoObjectUtilsPath::CollectOwners() {
    replacedObjects.clear();
    for (CQZ_MivoObject* source : sources) {
        // Baking is finished for all sources before any conversion, since converting deletes
        // objects and this walk depends on the parent links.
        TopLevelOwner(source)->ApplyIdentityTransform(TRANSFORM_BAKE);
    }
    bool converted = false;
    const std::vector<CQZ_MivoObject*> listed = sources;
    // The call stands left of the ||, so every source is converted even after one has succeeded.
    for (CQZ_MivoObject* source : listed) converted = ConvertObjectToPaths(source) || converted;
    return converted;
}

bool CQZ_MivoObjectUtilsPath::ConvertObjectToPaths(CQZ_MivoObject* object) {
    if (object == nullptr || object->parent == nullptr) return false;
    CQZ_MivoObject* replacement = nullptr;
    switch (object->type) {
    case OBJECT_TYPE_GROUP_PATH:
    case OBJECT_TYPE_TEXT: replacement = CreateTextOutlines(TextOfObject(object), false); break;
    case OBJECT_TYPE_GROUP:
    case OBJECT_TYPE_FOLDER: {
        bool converted = false;
        // Works on a copy, because each converted child is swapped out of the live list during the
        // loop.
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        for (CQZ_MivoObject* child : children) converted = ConvertObjectToPaths(child) || converted;
        return converted;
    }
    case OBJECT_TYPE_SHAPE: replacement = CopyOutlineAsShape(object, true); break;
    default: return false;
    }
    if (replacement == nullptr) return false;
    if (!object->parent->ReplaceChild(object, replacement)) {
        // The parent did not take the replacement, so it is still owned here; the original stays
        // in place.
        delete replacement;
        return false;
    }
    // The original is deleted only once its place has been taken. Its successor is listed in
    // replacedObjects.
    delete object;
    replacedObjects.push_back(replacement);
    return true;
}
