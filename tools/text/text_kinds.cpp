// The text tools' view of objects.
#include "tools/text/text_kinds.h"

#include "model/document/tool_data.h"
#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"

// Maps objects to the texts the tools edit and texts to the tool that edits them. A plain text
// must pass both the type tag and the dynamic cast; groups and linked paths are followed to their
// text first. Objects that do not fit give -1 or null, so callers can pass a search result
// unchecked.
std::int32_t TextToolOf(const CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return -1;
    const auto* text = dynamic_cast<const CQZ_MivoObjectGroupText*>(object);
    if (text == nullptr) return -1;
    switch (text->textKind) {
    case TEXT_KIND_STRAIGHT: return TOOL_TYPE_TEXT;
    case TEXT_KIND_VERTICAL: return TOOL_TYPE_TEXT_VERT;
    case TEXT_KIND_PATH: return TOOL_TYPE_TEXT_PATH;
    case TEXT_KIND_ARCH: return TOOL_TYPE_TEXT_ARCH;
    default: return -1;
    }
}

CQZ_MivoObjectGroupText* AsText(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return nullptr;
    return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
}

CQZ_MivoObjectGroupText* ResolveText(CQZ_MivoObject* object, bool linkedPath) {
    if (object == nullptr) return nullptr;
    if (auto* group = dynamic_cast<CQZ_MivoObjectGroupPath*>(object)) {
        CQZ_MivoObject *text = nullptr, *pathGiver = nullptr;
        // Without a complete pair the group has no text to offer.
        if (!group->FindPair(text, pathGiver)) return nullptr;
        CQZ_MivoObjectGroupText* found = AsText(text);
        // A group answers only for a text of the path kind.
        return found != nullptr && found->textKind == TEXT_KIND_PATH ? found : nullptr;
    }
    // Without linkedPath, a path object falls through to AsText and gives null.
    if (linkedPath && object->type == OBJECT_TYPE_PATH) {
        auto* path = dynamic_cast<CQZ_MivoObjectPath*>(object);
        return path != nullptr ? AsText(path->textObject) : nullptr;
    }
    return AsText(object);
}
