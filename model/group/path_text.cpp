/*
 * Checks the type tag before the cast, so null input gives null.
 */
#include "model/group/path_text.h"

#include "model/object/object.h"

CQZ_PathText* AsPathText(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) {
        return nullptr;
    }
    return dynamic_cast<CQZ_PathText*>(object);
}
