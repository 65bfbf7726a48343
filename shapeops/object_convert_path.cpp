// Object to Path: objects rebuilt as plain outlines in place.
#include "shapeops/object_convert_path.h"

#include <memory>

#include "model/kinds/shape.h"
#include "model/object/dash_object.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/text/group_text.h"
#include "model/text/text_outlines.h"

namespace {

// The ancestor just below the page root (the object itself at the top).
CQZ_MivoObject* TopLevelOwner(CQZ_MivoObject* object) {
    // The climb also stops below an ancestor that has no parent, whatever its type. In a detached
    // tree A > B > C, starting from C gives B: A has no parent and counts as the root.
    while (object->parent != nullptr && object->parent->type != OBJECT_TYPE_ROOT &&
           object->parent->parent != nullptr) {
        object = object->parent;
    }
    return object;
}

}  // namespace

// A shape of the object's outline; a custom dashed stroke becomes real
// dashes (the shape's paths) and the shape has no custom stroke.
static CQZ_MivoObject* ConvertShapeObject(CQZ_MivoObject* object) {
    if (!object->HasCustomStroke()) return CopyOutlineAsShape(object, true);
    CQZ_MivoObjectDash dash;
    // When no dashes can be built, or none come out, the object is still converted, as its plain
    // outline.
    if (!BuildDashSegments(&dash, object) || dash.outline.paths.empty()) {
        return CopyOutlineAsShape(object, true);
    }
    auto* shape = new CQZ_MivoObjectShape;
    // The paths have to be copied, because `dash` is a local object that ends with this call.
    shape->outline.CopyFrom(&dash.outline, CLONE_RESET_STORED);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->CopyLibraryIdsFrom(*object);
    object->CopyPropertiesTo(shape, kCopyAppearanceAndName);
    // This must follow the property copy, which brings over the object's look. The dashes are now
    // real paths, and a custom stroke left on the shape would apply to each of them again.
    shape->SetCustomStroke(nullptr, false);
    return shape;
}

bool CQZ_MivoObjectUtilsPath::ConvertToPaths() {
    replacedObjects.clear();
    // All transforms are baked before the first conversion, because converting deletes objects,
    // and TopLevelOwner needs every source and its chain of parents intact.
    for (CQZ_MivoObject* source : sources) {
        TopLevelOwner(source)->ApplyIdentityTransform(TRANSFORM_BAKE);
    }
    bool converted = false;
    const std::vector<CQZ_MivoObject*> listed = sources;
    // The call stands to the left of ||, so it runs for every source. The other way round, the
    // first success would skip the rest.
    for (CQZ_MivoObject* source : listed) converted = ConvertObjectToPaths(source, 0) || converted;
    return converted;
}

CQZ_MivoObject* CQZ_MivoObjectUtilsPath::ConvertTextToWordFolders(CQZ_MivoObject* text, int) {
    if (text == nullptr || text->parent == nullptr) return nullptr;
    CQZ_MivoObject* folder = CreateWordFolders(text);
    if (folder == nullptr) return nullptr;
    // Until the exchange succeeds the text remains the live object, so a refusal only costs the
    // new folder. The text is deleted once it is out of the tree.
    if (!text->parent->ReplaceChild(text, folder)) {
        delete folder;
        return nullptr;
    }
    delete text;
    replacedObjects.push_back(folder);
    return folder;
}

bool CQZ_MivoObjectUtilsPath::ConvertObjectToPaths(CQZ_MivoObject* object, int flags) {
    // The replacement goes in through the parent, so an object without one cannot be converted.
    if (object == nullptr || object->parent == nullptr) return false;
    // This check comes before the switch so that it wins over the ordinary text case. With both
    // flags set (3), an arch text becomes word folders, while any other text falls through and
    // becomes a folder of glyph outlines.
    if ((flags & kConvertArchTextToWordFolders) != 0 && object->type == OBJECT_TYPE_TEXT) {
        auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object);
        if (text != nullptr && text->textKind == TEXT_KIND_ARCH)
            return ConvertTextToWordFolders(object, flags) != nullptr;
    }
    CQZ_MivoObject* replacement = nullptr;
    switch (object->type) {
    case OBJECT_TYPE_GROUP_PATH:
    case OBJECT_TYPE_TEXT:
        replacement =
            CreateTextOutlines(TextOfObject(object), (flags & kConvertTextToFolders) != 0);
        break;
    case OBJECT_TYPE_GROUP:
    case OBJECT_TYPE_FOLDER: {
        bool converted = false;
        // Converting a child swaps it out of this list and deletes it, so the loop uses a copy.
        // The group itself is kept and does not enter replacedObjects; only what was rebuilt below
        // it does.
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        for (CQZ_MivoObject* child : children)
            converted = ConvertObjectToPaths(child, flags) || converted;
        return converted;
    }
    // Nothing is added to replacedObjects here, so a true result does not prove that the list has
    // grown.
    case OBJECT_TYPE_IMAGE: return true;
    case OBJECT_TYPE_SHAPE: replacement = ConvertShapeObject(object); break;
    default: return false;
    }
    if (replacement == nullptr) return false;
    if (!object->parent->ReplaceChild(object, replacement)) {
        delete replacement;
        return false;
    }
    // For the types rebuilt here, a true result means that the caller's pointer is dead; the
    // successor is the last entry of replacedObjects.
    delete object;
    replacedObjects.push_back(replacement);
    return true;
}
