#pragma once
// How the selection tells texts apart: a text of a kind, and a
// text-on-path pair (two children, one of them a text laid along a path).
#include "model/object/object.h"
#include "model/text/group_text.h"

// The object as a text (type code 8), or null.
inline CQZ_MivoObjectGroupText* AsText(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) {
        return nullptr;
    }
    return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
}

inline bool IsTextOfKind(CQZ_MivoObject* object, int32_t kind) {
    const CQZ_MivoObjectGroupText* text = AsText(object);
    return text != nullptr && text->textKind == kind;
}

// The text of a text-on-path pair: its first child when that is a text on
// a path, else its second child when that is one; null for any object that
// is not a pair.
inline CQZ_MivoObjectGroupText* TextOfPair(CQZ_MivoObject* object) {
    if (object == nullptr || object->children.size() != 2) {
        return nullptr;
    }
    for (CQZ_MivoObject* child : object->children) {
        if (IsTextOfKind(child, TEXT_KIND_PATH)) {
            return AsText(child);
        }
    }
    return nullptr;
}

inline bool IsTextOnPathPair(CQZ_MivoObject* object) {
    return TextOfPair(object) != nullptr;
}
