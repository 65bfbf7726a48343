// Questions the commands ask of the selection before they act.
#include <algorithm>

#include "editing/selection/selection_set.h"
#include "editing/selection/text_pairs.h"
#include "model/document/page_data.h"

// Answers what is selected by reading the listed objects, without changing the list. Folders are
// opened for the leaf count, which GetSingleText builds on; the other queries judge the listed
// entries themselves. An empty list gives zero, false or null.
int SELECTION_SET::CountLeafObjects(CQZ_MivoObject** lastLeaf) {
    int count = 0;
    CQZ_MivoObject* last = nullptr;
    for (CQZ_MivoObject* object : objects) {
        if (object->type == OBJECT_TYPE_FOLDER) {
            CQZ_MivoObject* folderLast = nullptr;
            count += object->CountLeafChildren(&folderLast);
            // A folder that names no last leaf leaves the one found before it in place.
            if (folderLast != nullptr) {
                last = folderLast;
            }
        } else {
            ++count;
            last = object;
        }
    }
    if (lastLeaf != nullptr) {
        *lastLeaf = last;
    }
    return count;
}

CQZ_MivoObjectGroupText* SELECTION_SET::GetSingleText() {
    CQZ_MivoObject* single = nullptr;
    // The count alone is not enough, since a folder can add to it without naming a leaf.
    if (CountLeafObjects(&single) != 1 || single == nullptr) {
        return nullptr;
    }
    if (CQZ_MivoObjectGroupText* text = AsText(single)) {
        return text;
    }
    // The pair form is a group path with exactly two children, the text being either of them; with
    // three the answer is null.
    if (single->type != OBJECT_TYPE_GROUP_PATH || single->children.size() != 2) {
        return nullptr;
    }
    for (CQZ_MivoObject* child : single->children) {
        if (CQZ_MivoObjectGroupText* text = AsText(child)) {
            return text;
        }
    }
    return nullptr;
}

bool SELECTION_SET::AreAllTexts() {
    // all_of is true for an empty range, so an empty selection has to be ruled out first.
    return !objects.empty() && std::all_of(objects.begin(), objects.end(), [](CQZ_MivoObject* o) {
        return AsText(o) != nullptr || IsTextOnPathPair(o);
    });
}

bool SELECTION_SET::AreAllTextsOnPath() {
    return !objects.empty() && std::all_of(objects.begin(), objects.end(), IsTextOnPathPair);
}

bool SELECTION_SET::IsSingleGroupLike() {
    if (objects.size() != 1) {
        return false;
    }
    CQZ_MivoObject* object = objects.front();
    const bool groupLike =
        object->type == OBJECT_TYPE_GROUP || object->type == 4 || object->type == OBJECT_TYPE_TEXT;
    return groupLike && !IsTextOnPathPair(object);
}

bool SELECTION_SET::HasSeveralParts() {
    int paths = 0;
    for (CQZ_MivoObject* object : objects) {
        paths += object->CountPaths(true);
        // Two objects with one path each are enough, so the rest need not be counted.
        if (paths > 1) {
            return true;
        }
    }
    return false;
}

CQZ_MivoObject* SELECTION_SET::GetBackmostObject() {
    CQZ_MivoObject* backmost = nullptr;
    for (CQZ_MivoObject* object : objects) {
        // Being strict, the comparison keeps the first listed of equals: orders 7, 3, 3 pick the
        // second object. The stored numbers are used without renumbering, so they must be current.
        if (backmost == nullptr || object->paintOrder < backmost->paintOrder) {
            backmost = object;
        }
    }
    if (backmost == nullptr) {
        return nullptr;
    }
    CQZ_MivoObject* parent = backmost->parent;
    // A direct child of the root is returned as it is; a deeper object gives way to its top
    // object.
    if (parent != nullptr && parent->type != OBJECT_TYPE_ROOT && parent->HasChildObjects()) {
        return CQZ_MivoObject::FindTopObject(backmost);
    }
    return backmost;
}
