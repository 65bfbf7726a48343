// A text's glyphs as plain outlines.
#include "model/text/text_outlines.h"

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/shape.h"
#include "model/object/copy_flags.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"
#include "model/text/glyph.h"
#include "model/text/text_split.h"

namespace {

// One glyph's drawn outline as a shape with the text's fill and stroke; null
// for a glyph without a path.
CQZ_MivoObject* CreateGlyphOutline(CQZ_MivoObject& text, CQZ_MivoObject& glyph) {
    // The list is only read here; the shape gets its own copy, so the glyph keeps its outline.
    const CQZ_MivoPathList* list = glyph.GetPathList(PATH_LIST_ALL);
    if (list == nullptr || list->paths.empty()) return nullptr;
    int style = STYLE_NORMAL;
    glyph.GetStyle(style);
    // The two blackout styles add CLONE_SKIP_HOLE to the copy; the other styles copy without that
    // flag.
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.CopyFrom(list,
                            blackout ? CLONE_RESET_STORED | CLONE_SKIP_HOLE : CLONE_RESET_STORED);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->CopyLibraryIdsFrom(glyph);
    // Fill and stroke come from the text, whereas the library ids above come from the glyph.
    text.CopyPropertiesTo(shape, COPY_FILL | COPY_STROKE);
    return shape;
}

// Codes up to and including 32 count as white space, so a glyph with code 160 stays part of a
// word. A child that is not a glyph is never white space.
bool IsWhiteSpaceGlyph(CQZ_MivoObject& glyph) {
    auto* typed = dynamic_cast<CQZ_MivoObjectGlyph*>(&glyph);
    return typed != nullptr && typed->code <= 32;
}

}  // namespace

CQZ_MivoObject* CreateTextOutlines(CQZ_MivoObject* text, bool asFolder) {
    if (text == nullptr || text->type != OBJECT_TYPE_TEXT) return nullptr;
    CQZ_MivoObject* group = asFolder ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectGroupFolder)
                                     : new CQZ_MivoObjectGroup;
    text->CopyPropertiesTo(group, COPY_NAMES | COPY_VISIBILITY);
    for (CQZ_MivoObject* glyph : text->children) {
        // Glyphs without a path are skipped, so the group's child indexes can differ from the
        // text's.
        if (CQZ_MivoObject* shape = CreateGlyphOutline(*text, *glyph)) group->AddChild(shape);
    }
    return group;
}

// Keeps the current word's folder in `word`, null between words. For "ab  c", a and b share one
// folder, both spaces leave `word` null, and c opens a second folder.
CQZ_MivoObject* CreateWordFolders(CQZ_MivoObject* text) {
    if (text == nullptr || text->type != OBJECT_TYPE_TEXT) return nullptr;
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(kTextFolderName);
    CQZ_MivoObject* word = nullptr;
    for (CQZ_MivoObject* glyph : text->children) {
        if (IsWhiteSpaceGlyph(*glyph)) {
            word = nullptr;
            continue;
        }
        CQZ_MivoObject* shape = CreateGlyphOutline(*text, *glyph);
        // A glyph without a path does not end the word: the shapes after it still join the same
        // folder.
        if (shape == nullptr) continue;
        // The folder is made only once a shape is ready for it, so runs of white space or words
        // without any path leave no empty folder behind.
        if (word == nullptr) {
            word = new CQZ_MivoObjectGroupFolder;
            folder->AddChild(word);
        }
        word->AddChild(shape);
    }
    return folder;
}

CQZ_MivoObject* TextOfObject(CQZ_MivoObject* object) {
    if (object == nullptr) return nullptr;
    // Tested first, so a text is answered as itself without looking at its parent.
    if (object->type == OBJECT_TYPE_TEXT) return object;
    auto* groupPath = dynamic_cast<CQZ_MivoObjectGroupPath*>(object);
    CQZ_MivoObject *text = nullptr, *pathGiver = nullptr;
    // FindPair fills both pointers, but only the text is used; when it finds no pair, the answer
    // is null.
    if (groupPath != nullptr && groupPath->FindPair(text, pathGiver)) return text;
    return nullptr;
}
