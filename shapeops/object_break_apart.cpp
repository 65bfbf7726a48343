// Break apart: one shape per outline path.
#include "shapeops/object_break_apart.h"

#include <string>
#include <vector>

#include "geometry/path/path_list.h"
#include "model/group/group_folder.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/style_types.h"
#include "model/object/transform_flags.h"

namespace {

// A new folder takes over only names and visibility. The look goes onto each piece instead,
// through kCopyAppearanceAndName in Piece.
constexpr COPY_FLAGS kFolderProperties = COPY_NAMES | COPY_VISIBILITY;

CQZ_String Suffixed(const CQZ_String& name, const std::u16string& suffix) {
    return CQZ_String((std::u16string(name.c_str()) + suffix).c_str());
}

// Decimal digits are plain ASCII, so widening them one char at a time gives correct UTF-16: 3
// becomes " (3)".
std::u16string Numbered(int number) {
    const std::string digits = std::to_string(number);
    return u" (" + std::u16string(digits.begin(), digits.end()) + u")";
}

// CLONE_SKIP_HOLE makes CopyPathAt refuse holes, which Piece then reports as null. It is set for
// glyphs and for the two blackout styles; with other styles a hole becomes a piece of its own, so
// a plain ring gives two pieces.
PATH_CLONE_FLAGS PieceCloneFlags(CQZ_MivoObject* object, bool text) {
    int style = STYLE_NORMAL;
    object->GetStyle(style);
    const bool blackout = style == STYLE_BLACKOUT || style == STYLE_SHADOW_BLACKOUT;
    return text || blackout ? CLONE_RESET_STORED | CLONE_SKIP_HOLE : CLONE_RESET_STORED;
}

// One shape for path `index` of the list, looking like `look` and named
// after it; null when the copy was refused (a hole left out).
CQZ_MivoObject* Piece(const CQZ_MivoPathList* list, int index, CQZ_MivoObject* owner,
                      CQZ_MivoObject* look, PATH_CLONE_FLAGS flags) {
    // `owner` and `look` differ only for texts: the glyph supplies the library ids while the text
    // supplies the style and the name. The caller owns the shape returned.
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.CopyPathAt(list, index, flags);
    if (shape->outline.paths.empty()) {
        delete shape;
        return nullptr;
    }
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    shape->CopyLibraryIdsFrom(*owner);
    look->CopyPropertiesTo(shape, kCopyAppearanceAndName);
    // Set after the property copy, which covers the name as well and would otherwise overwrite it.
    // The number is the path's position in the list, so a hole left out leaves a gap: with path 1
    // of 0, 1, 2 refused, the pieces are "(1)" and "(3)".
    shape->name = Suffixed(look->name, Numbered(index + 1));
    return shape;
}

CQZ_MivoObject* NewBreakFolder(CQZ_MivoObject* from) {
    auto* folder = new CQZ_MivoObjectGroupFolder;
    from->CopyPropertiesTo(folder, kFolderProperties);
    folder->name = Suffixed(from->name, u" <break>");
    return folder;
}

// The folder takes the object's place; the object is deleted.
void PutInPlace(CQZ_MivoObject* object, CQZ_MivoObject* folder) {
    // Exactly one of the two objects survives. If there is no parent, or it refuses the exchange,
    // the folder is thrown away and the object stays as it was. Callers must use neither pointer
    // afterwards without knowing which case applied.
    CQZ_MivoObject* parent = object->parent;
    if (parent != nullptr && parent->ReplaceChild(object, folder)) {
        delete object;
    } else {
        delete folder;
    }
}

void BreakApartText(CQZ_MivoObject* text) {
    if (!text->IsPathConvertible()) return;
    CQZ_MivoObject* folder = NewBreakFolder(text);
    // The glyphs are only read here and the text is still in the tree, so its child list can be
    // walked directly without a copy.
    for (CQZ_MivoObject* glyph : text->children) {
        CQZ_MivoPathList* list = glyph->GetPathList(PATH_LIST_ALL);
        const int count = list != nullptr ? static_cast<int>(list->paths.size()) : 0;
        if (count == 0) continue;
        // A glyph's holes are only known once classified; unclassified they
        // would each become a filled piece.
        if (list->needsClassify != 0) list->ClassifyHoles();
        // A glyph of one path puts its piece straight into the main folder; one of several paths
        // gets a sub-folder. The choice counts holes too: an "o" of an outer path and a hole gets
        // a sub-folder, though only the outer path becomes a piece. Numbers restart at 1 for each
        // glyph.
        CQZ_MivoObject* target = folder;
        if (count > 1) {
            target = NewBreakFolder(text);
            folder->AddChild(target);
        }
        for (int i = 0; i < count; ++i) {
            if (CQZ_MivoObject* piece = Piece(list, i, glyph, text, PieceCloneFlags(glyph, true))) {
                target->AddChild(piece);
            }
        }
    }
    PutInPlace(text, folder);
}

void BreakApartObject(CQZ_MivoObject* object) {
    if (object == nullptr) return;
    // Texts are caught before the walk into children, because glyphs must be gathered under one
    // folder for the whole text rather than replaced one by one.
    if (object->type == OBJECT_TYPE_TEXT) {
        BreakApartText(object);
        return;
    }
    // A child that breaks apart is replaced in this object's child list and deleted, so the loop
    // needs a snapshot of the list.
    const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
    for (CQZ_MivoObject* child : children) BreakApartObject(child);
    if (!object->IsPathConvertible()) return;
    const CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    const int count = list != nullptr ? static_cast<int>(list->paths.size()) : 0;
    // Fewer than two paths means there is nothing to separate, and the object keeps its identity,
    // name and place.
    if (count < 2) return;
    CQZ_MivoObject* folder = NewBreakFolder(object);
    for (int i = 0; i < count; ++i) {
        if (CQZ_MivoObject* piece =
                Piece(list, i, object, object, PieceCloneFlags(object, false))) {
            folder->AddChild(piece);
        }
    }
    PutInPlace(object, folder);
}

// Everything below the object into the folder (see RunIntoFolder); each
// object visited goes to `visited` after what lies below it, so that
// deleting them in order never deletes one twice.
void BreakApartInto(CQZ_MivoObject* object, CQZ_MivoObject& folder,
                    std::vector<CQZ_MivoObject*>& visited) {
    // The object is moved over whole, with whatever it holds. It is not put in `visited`, so the
    // deletion in RunIntoFolder passes it by.
    if (!object->IsPathConvertible()) {
        object->RemoveFromParent();
        folder.AddChild(object);
        return;
    }
    if (!object->children.empty()) {
        // The recursion can take children out of this list, as the branch above does, so it runs
        // over a copy. An object with children contributes only through them; its own path list is
        // not asked for.
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        for (CQZ_MivoObject* child : children) BreakApartInto(child, folder, visited);
    } else if (CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL)) {
        if (list->needsClassify != 0) list->ClassifyHoles();
        const int count = static_cast<int>(list->paths.size());
        for (int i = 0; i < count; ++i) {
            // Pieces from every depth land side by side in the one folder, so the nesting of the
            // source is lost. A single path is rebuilt as a piece "(1)" as well, unlike in
            // BreakApartObject, which leaves such objects alone.
            if (CQZ_MivoObject* piece =
                    Piece(list, i, object, object, PieceCloneFlags(object, false))) {
                folder.AddChild(piece);
            }
        }
    }
    visited.push_back(object);
}

}  // namespace

void CQZ_MivoObjectUtilsBreakApart::BreakApart(CQZ_MivoObject* source) {
    BreakApartObject(source);
}

void CQZ_MivoObjectUtilsBreakApart::Run() {
    const std::vector<CQZ_MivoObject*> listed = sources;
    // BreakApart may delete the object it is given, so a list entry must not be read again after
    // its turn.
    for (CQZ_MivoObject* source : listed) BreakApart(source);
    DeleteResults();
}

CQZ_MivoObject* CQZ_MivoObjectUtilsBreakApart::RunIntoFolder() {
    if (sources.size() != 1) return nullptr;
    CQZ_MivoObject* source = sources.front();
    auto* folder = new CQZ_MivoObjectGroupFolder;
    source->CopyPropertiesTo(folder, kFolderProperties);
    std::vector<CQZ_MivoObject*> visited;
    BreakApartInto(source, *folder, visited);
    // Each object is detached before it is deleted, so that its parent, which comes later in the
    // list, no longer holds it when its own turn comes.
    for (CQZ_MivoObject* object : visited) {
        object->RemoveFromParent();
        delete object;
    }
    // Both lists may still point at objects deleted just above, so they are emptied.
    sources.clear();
    leaves.clear();
    folder->RemoveEmptyFolders();
    // With no child or several, the folder itself is the result. For exactly one child the wrapper
    // is dropped, so a source that cannot become paths, and is not itself removed as an empty
    // folder, comes back as the very same object, now without a parent.
    if (folder->children.size() != 1) return folder;
    CQZ_MivoObject* only = folder->children[0];
    // The child must leave the folder before the folder is deleted, since it is what the caller
    // receives.
    only->RemoveFromParent();
    delete folder;
    return only;
}
