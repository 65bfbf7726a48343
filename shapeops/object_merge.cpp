// Merge: the outlines of the sources in one compound shape.
#include "shapeops/object_merge.h"

#include "geometry/path/path_list.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/path_list_flags.h"
#include "model/object/transform_flags.h"

// Recurses depth first and sums what CopyFrom reports for each outline. An object without paths
// adds neither ids nor outlines of its own, but the count of its children is still passed up. Ids
// are appended as they come, so repeated ones stay repeated.
int MergeObjectPathsInto(CQZ_MivoObject* object, CQZ_MivoObject* target) {
    int count = 0;
    for (CQZ_MivoObject* child : object->children) count += MergeObjectPathsInto(child, target);
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return count;
    if (!object->ZIds().empty()) {
        target->EditZIds().insert(target->EditZIds().end(), object->ZIds().begin(),
                                  object->ZIds().end());
    }
    if (!object->Z2Ids().empty()) {
        target->EditZ2Ids().insert(target->EditZ2Ids().end(), object->Z2Ids().begin(),
                                   object->Z2Ids().end());
    }
    return count + target->outline.CopyFrom(list, CLONE_RESET_STORED);
}

// Sets errorCode only when there is no leaf; leaves without any path give null with errorCode left
// as it was.
CQZ_MivoObject* CQZ_MivoObjectUtilsMerge::Merge(std::uint32_t flags) {
    if (leaves.empty()) {
        errorCode = OBJECT_UTILS_NOTHING_TO_DO;
        return nullptr;
    }
    auto* shape = new CQZ_MivoObjectShape;
    leaves.front()->CopyPropertiesTo(shape, kCopyAppearance);
    shape->name = CQZ_String(u"<Merge>");
    int copied = 0;
    for (CQZ_MivoObject* leaf : leaves) copied += MergeObjectPathsInto(leaf, shape);
    if (copied == 0) {
        delete shape;
        return nullptr;
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    // With bit 0 clear the shape stays detached and belongs to the caller. If the replacement
    // fails the shape is deleted, so null means that nothing was handed over.
    if ((flags & 1) != 0 && !ReplaceSources(shape)) {
        delete shape;
        return nullptr;
    }
    return shape;
}
