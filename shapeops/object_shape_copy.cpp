// Copies of objects as plain shapes.
#include "shapeops/object_shape_copy.h"

#include <memory>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"

namespace {

// The object's effective outline, holes left out for the blackout styles.
bool CopyEffectiveOutline(CQZ_MivoObject* from, CQZ_MivoObjectShape* to) {
    // Fills the outline of a new shape from the source's PATH_LIST_ALL list. On false the shape is
    // of no use, and both callers drop it.
    CQZ_MivoPathList* list = from->GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return false;
    int style = STYLE_NORMAL;
    from->GetStyle(style);
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    to->outline.CopyFrom(list,
                         blackout ? CLONE_RESET_STORED | CLONE_SKIP_HOLE : CLONE_RESET_STORED);
    to->ApplyIdentityPathTransform(TRANSFORM_NONE);
    to->MergeZIds(*from);
    to->MergeZ2Ids(*from);
    // Tested again after the copy, because leaving out holes can reduce the number of paths.
    return !to->outline.paths.empty();
}

}  // namespace

// The settings are kept in the member because the recursive copy reads them there. Sources that
// are replaced in place add nothing to the group, so a run over only such sources returns null and
// its results are found in replacedObjects.
CQZ_MivoObject* CQZ_MivoObjectUtilsShapeCopy::Run(const SHAPE_COPY_SETTINGS& asked) {
    settings = asked;
    auto group = std::make_unique<CQZ_MivoObjectGroup>();
    resultGroup = group.get();
    for (CQZ_MivoObject* source : std::vector<CQZ_MivoObject*>(sources))
        CopyObjectAsShapes(source, resultGroup);
    resultGroup = nullptr;
    if (group->children.empty()) return nullptr;
    // A lone copy is returned without its wrapper. It must leave the group first, since the group
    // is destroyed on return and would still hold it; if it can't be removed, the group itself is
    // returned.
    if (group->children.size() == 1 && !settings.keepSingleGroup) {
        CQZ_MivoObject* only = group->children.ToVector().front();
        if (only->RemoveFromParent()) return only;
    }
    return group.release();
}

bool CQZ_MivoObjectUtilsShapeCopy::CopyObjectAsShapes(CQZ_MivoObject* object,
                                                      CQZ_MivoObject* target) {
    if (object == nullptr || target == nullptr) return false;
    // This kind is converted in place rather than copied to target: its text becomes a group of
    // shapes that takes the object's position in its parent.
    if (object->type == OBJECT_TYPE_GROUP_PATH) {
        CQZ_MivoObject* text = nullptr;
        for (CQZ_MivoObject* child : object->children) {
            if (child->type == OBJECT_TYPE_TEXT) text = child;
        }
        if (text == nullptr) return false;
        CQZ_MivoObjectGroup* shapes = CopyTextAsShapes(text);
        CQZ_MivoObject* parent = object->parent;
        // Without a parent there is no place to put the shapes, so they are deleted and the object
        // stays as it was.
        if (parent == nullptr || !parent->ReplaceChild(object, shapes)) {
            delete shapes;
            return false;
        }
        replacedObjects.push_back(shapes);
        // The source no longer exists after this, so a caller must not use its pointer once the
        // call has returned.
        delete object;
        return true;
    }
    if (!object->children.empty()) {
        CQZ_MivoObject* into = target;
        // With folderPerGroup the nesting is kept as folders, and a folder is added even if
        // nothing ends up in it. Otherwise the descendants of nested groups all land directly in
        // target.
        if (settings.folderPerGroup) {
            auto* folder = new CQZ_MivoObjectGroupFolder;
            target->AddChild(folder);
            into = folder;
        }
        // Walks a snapshot, because a child replaced in place changes this object's child list
        // during the loop.
        for (CQZ_MivoObject* child : object->children.ToVector()) CopyObjectAsShapes(child, into);
        return true;
    }
    switch (object->type) {
    case OBJECT_TYPE_SHAPE:
    case OBJECT_TYPE_GLYPH: {
        CQZ_MivoObjectShape* copy = CopyShapeObject(object);
        if (copy == nullptr) return false;
        target->AddChild(copy);
        return true;
    }
    case OBJECT_TYPE_TEXT: target->AddChild(CopyTextAsShapes(object)); return true;
    // Counts as handled although nothing is added, so true doesn't mean that target gained a
    // child.
    case OBJECT_TYPE_IMAGE: return true;
    default: return false;
    }
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsShapeCopy::CopyShapeObject(CQZ_MivoObject* object) {
    if (object == nullptr || object->outline.paths.empty()) return nullptr;
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    if (!CopyEffectiveOutline(object, shape.get())) return nullptr;
    object->CopyPropertiesTo(shape.get(), kCopyAppearanceAndName);
    if (settings.flatten) {
        // Flattening changes the outline after CopyEffectiveOutline applied the identity
        // transform, so that step is repeated.
        shape->outline.Flatten(settings.flattenStep, settings.flattenFactor,
                               settings.subdivideLines);
        shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    }
    return shape.release();
}

CQZ_MivoObjectGroup* CQZ_MivoObjectUtilsShapeCopy::CopyTextAsShapes(CQZ_MivoObject* text) {
    auto* group = new CQZ_MivoObjectGroup;
    text->CopyPropertiesTo(group, COPY_NAMES | COPY_VISIBILITY);
    for (CQZ_MivoObject* glyph : text->children) {
        auto shape = std::make_unique<CQZ_MivoObjectShape>();
        // A glyph without paths, such as a space, is skipped; the group is returned even if it
        // stays empty.
        if (!CopyEffectiveOutline(glyph, shape.get())) continue;
        // Fill and stroke come from the text, not from the single glyph.
        text->CopyPropertiesTo(shape.get(), COPY_FILL | COPY_STROKE);
        group->AddChild(shape.release());
    }
    return group;
}
