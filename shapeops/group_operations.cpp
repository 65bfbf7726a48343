// Grouping, ungrouping and clip groups.
#include "shapeops/group_operations.h"

#include <algorithm>
#include <string_view>

#include "geometry/units.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/object/object.h"
#include "model/object/object_matrix.h"
#include "model/object/object_types.h"
#include "model/text/group_text.h"
#include "model/text/text_outlines.h"
#include "model/text/text_split.h"

namespace {

// Rearranges the object tree by detaching objects from their parents and hanging them into new or
// existing containers. UngroupOne picks the way a container is broken up, and the two clip
// commands share MakeClipGroup, differing only in mode and name. Text is either spread over
// one-glyph texts or replaced by its outlines. Several of these calls delete the object they are
// given, so a caller's pointer to an ungrouped container or converted text must not be used
// afterwards.
CQZ_MivoObjectGroupText* AsText(CQZ_MivoObject* object) {
    if (object == nullptr || object->type != OBJECT_TYPE_TEXT) return nullptr;
    return dynamic_cast<CQZ_MivoObjectGroupText*>(object);
}

// The container's children, transform applied, on top of its parent; the
// container is deleted.
void DissolveIntoParent(CQZ_MivoObject* container) {
    CQZ_MivoObject* parent = container->parent;
    // The list is copied first because the container gives its children up on the next line. They
    // must be out before the container is deleted, and adding them in list order keeps their
    // stacking among themselves.
    const std::vector<CQZ_MivoObject*> children = container->children.ToVector();
    container->ReleaseChildren(false);
    for (CQZ_MivoObject* child : children) parent->AddChild(child);
    parent->RemoveChild(container, true, nullptr);
}

void UngroupOne(CQZ_MivoObject* object) {
    // Without a parent the children would have nowhere to go.
    if (object == nullptr || object->parent == nullptr || !object->HasChildObjects()) return;
    if (CQZ_MivoObjectGroupText* text = AsText(object)) {
        if (text->textKind == TEXT_KIND_PATH || text->textKind == TEXT_KIND_ARCH) {
            // This call deletes the text itself on success, so nothing may touch it afterwards.
            ConvertTextToPathsInPlace(text);
            return;
        }
        // MakeTextFolder moves the glyphs out but leaves the emptied text in the tree; it is
        // removed here only if the folder was made.
        if (MakeTextFolder(text)) text->parent->RemoveChild(text, true, nullptr);
        return;
    }
    DissolveIntoParent(object);
}

CQZ_MivoObject* MakeClipGroup(const std::vector<CQZ_MivoObject*>& objects, int clipMode,
                              const char16_t* name) {
    if (objects.empty()) return nullptr;
    // A single entry is never wrapped: an existing group of two or more children is switched to
    // the clip mode in place, and anything else is refused before a change is made.
    if (objects.size() == 1) {
        CQZ_MivoObject* group = objects.front();
        if (group == nullptr || group->type != OBJECT_TYPE_GROUP || group->children.size() < 2) {
            return nullptr;
        }
        group->SetClipMode(clipMode);
        group->name.Assign(std::u16string_view(name));
        group->MarkModified();
        return group;
    }
    std::vector<CQZ_MivoObject*> sorted;
    AppendNonNullPointers(sorted, objects);
    if (sorted.empty()) return nullptr;
    // Back to front: paint orders 7, 3, 5 become 3, 5, 7. Equal orders keep their list order.
    std::stable_sort(sorted.begin(), sorted.end(), [](CQZ_MivoObject* a, CQZ_MivoObject* b) {
        return a->paintOrder < b->paintOrder;
    });
    CQZ_MivoObject* parent = sorted.front()->parent;
    if (parent == nullptr) return nullptr;
    // The index must be read before the objects are detached. Grouping B and D out of A, B, C, D
    // reads index 1; A and C remain, and the insertion gives A, group, C.
    const int index = parent->IndexOfChild(sorted.front());
    for (auto it = sorted.rbegin(); it != sorted.rend(); ++it) (*it)->RemoveFromParent();
    auto* group = new CQZ_MivoObjectGroup;
    group->SetClipMode(clipMode);
    group->name.Assign(std::u16string_view(name));
    for (CQZ_MivoObject* object : sorted) group->AddChild(object);
    parent->InsertChild(group, index);
    return group;
}

}  // namespace

// Appends without clearing the destination; order and duplicates are kept.
void AppendNonNullPointers(std::vector<CQZ_MivoObject*>& destination,
                           const std::vector<CQZ_MivoObject*>& source) {
    for (CQZ_MivoObject* object : source) {
        if (object != nullptr) destination.push_back(object);
    }
}

CQZ_MivoObject* GroupObjects(const std::vector<CQZ_MivoObject*>& objects) {
    if (objects.empty()) return nullptr;
    auto* group = new CQZ_MivoObjectGroup;
    // No null entries are filtered here, so every entry must be a valid object.
    group->SetLayerColor(objects.back()->LayerColor());
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) (*it)->RemoveFromParent();
    // Last first: grouping A, B, C gives the children C, B, A.
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) group->AddChild(*it);
    group->name.Assign(std::u16string_view(kGroupName));
    return group;
}

// Each container may be listed once only, because its first turn deletes it. Null entries are
// skipped by UngroupOne.
bool UngroupObjects(const std::vector<CQZ_MivoObject*>& objects) {
    for (CQZ_MivoObject* object : objects) UngroupOne(object);
    return true;
}

CQZ_MivoObject* MakeClipPathGroup(const std::vector<CQZ_MivoObject*>& objects) {
    return MakeClipGroup(objects, CLIP_MODE_PATH, kClipPathName);
}

CQZ_MivoObject* MakeClipMaskGroup(const std::vector<CQZ_MivoObject*>& objects) {
    return MakeClipGroup(objects, CLIP_MODE_MASK, kClipMaskName);
}

bool ReleaseClipGroups(const std::vector<CQZ_MivoObject*>& objects) {
    bool released = false;
    for (CQZ_MivoObject* object : objects) {
        if (object == nullptr) continue;
        if (object->clipMode != CLIP_MODE_PATH && object->clipMode != CLIP_MODE_MASK) continue;
        // Chosen before the mode is reset, since the mode decides which made name to expect. A
        // path clip group called "<ClipPath>" is renamed, while one called "Logo" keeps its name.
        const std::u16string_view madeName =
            object->clipMode == CLIP_MODE_PATH ? kClipPathName : kClipMaskName;
        object->SetClipMode(CLIP_MODE_NONE);
        if (std::u16string_view(object->name.c_str()) == madeName) {
            object->name.Assign(std::u16string_view(kReleasedClipName));
        }
        object->MarkModified();
        released = true;
    }
    return released;
}

bool MakeTextFolder(CQZ_MivoObject* object) {
    CQZ_MivoObjectGroupText* text = AsText(object);
    if (text == nullptr || text->parent == nullptr) return false;
    // The glyphs are taken out before the loop clones the text, so each clone starts without
    // glyphs. From here this function must hand on or delete every glyph.
    std::vector<CQZ_MivoObjectGlyph*> glyphs = text->TakeAll();
    auto* folder = new CQZ_MivoObjectGroupFolder;
    folder->name.Assign(std::u16string_view(kTextFolderName));
    text->parent->AddChild(folder);
    // A text without glyphs still counts as success and leaves an empty folder in the parent.
    if (glyphs.empty()) return true;
    // Each new text is the emptied text with its frame moved to its glyph,
    // and the glyph moved back by as much, so that it stays where it was.
    const double x0 = GlyphX(*glyphs.front());
    const double y0 = GlyphY(*glyphs.front());
    for (CQZ_MivoObjectGlyph* glyph : glyphs) {
        // A line break has no text of its own, so it is deleted here.
        if (glyph->code == GLYPH_CODE_NEW_LINE) {
            delete glyph;
            continue;
        }
        auto* piece =
            dynamic_cast<CQZ_MivoObjectGroupText*>(text->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
        if (piece == nullptr) {
            delete glyph;
            continue;
        }
        const double dx = GlyphX(*glyph) - x0;
        const double dy = GlyphY(*glyph) - y0;
        // With the first glyph at x 100 and this one at 160, the frame moves by 60 and the glyph
        // by -60. The frame shift is in internal units, while MoveGlyph gets the same distance
        // divided into inches.
        piece->transform = MatrixProduct(TranslationMatrix(dx, dy), text->transform);
        MoveGlyph(*glyph, -dx / INTERNAL_UNITS_PER_INCH, -dy / INTERNAL_UNITS_PER_INCH);
        piece->InsertGlyph(glyph);
        piece->NameFromGlyphs();
        piece->ShowGlyphs();
        folder->AddChild(piece);
    }
    return true;
}

bool ConvertTextToPathsInPlace(CQZ_MivoObject* object) {
    if (object == nullptr || object->parent == nullptr) return false;
    CQZ_MivoObject* outlines = CreateTextOutlines(TextOfObject(object), true);
    if (outlines == nullptr) return false;
    // Until the parent accepts the outlines they belong to this function and are deleted on
    // failure. The old object is deleted only after it has been replaced.
    if (!object->parent->ReplaceChild(object, outlines)) {
        delete outlines;
        return false;
    }
    delete object;
    return true;
}
