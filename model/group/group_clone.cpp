// Copies of groups, folders and group paths.
#include <memory>

#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/group/path_text.h"
#include "model/kinds/path_object.h"

namespace {

// The steps a group and a folder share before their children: id, names and
// layer flags.
void CopyContainer(CQZ_MivoObject& source, CQZ_MivoObject& copy, CLONE_FLAGS flags,
                   COPY_FLAGS propertyFlags) {
    // Without the flag the copy keeps the id it was constructed with; with it, source and copy
    // share one id.
    if ((flags & CLONE_KEEP_ID) != 0) {
        copy.id = source.id;
    }
    if ((propertyFlags & COPY_NAMES) != 0) {
        copy.StoreAltName(source.GlyphFields().altName);
        copy.name.AssignString(source.name);
    }
    if ((propertyFlags & COPY_VISIBILITY) != 0) {
        copy.SetVisible(source.visible);
        copy.SetLocked(source.locked);
        // A text's copy starts collapsed even when its source was expanded; other kinds take the
        // source's state.
        copy.expanded = copy.type == OBJECT_TYPE_TEXT ? false : source.expanded;
        copy.SetLayerColor(source.LayerColor());
    }
}

// A copy of every child, in order; false when a child cannot be copied.

bool CopyChildren(CQZ_MivoObject& source, CQZ_MivoObject& copy, CLONE_FLAGS flags,
                  COPY_FLAGS propertyFlags) {
    for (CQZ_MivoObject* child : source.children) {
        // The flags go down unchanged, so nested groups are copied by the same rules at each
        // depth.
        CQZ_MivoObject* childCopy = child->Clone(flags, propertyFlags);
        if (childCopy == nullptr) {
            // Children copied so far stay in `copy`; the caller's unique_ptr destroys them along
            // with it.
            return false;
        }
        copy.AddChild(childCopy);
    }
    return true;
}

// A new group named as the source, holding what `copyOf` makes of each child
// (children that give nothing are left out).
template <typename CopyOf>
CQZ_MivoObject* NamedGroupOfChildCopies(CQZ_MivoObject& source, CopyOf copyOf) {
    // The result is a plain group whatever kind the source is, and the source's transform is not
    // copied. If the second of three children gives null, the group holds two.
    auto* group = new CQZ_MivoObjectGroup;
    group->name.AssignString(source.name);
    for (CQZ_MivoObject* child : source.children) {
        if (CQZ_MivoObject* childCopy = copyOf(child)) group->AddChild(childCopy);
    }
    return group;
}

}  // namespace

// More lenient than Clone: a child that gives null is skipped and the rest is kept. CreateInstance
// is virtual, so a derived kind can supply its own type.
CQZ_MivoObject* CQZ_MivoObjectGroup::CreateCopy(bool withTransform) {
    CQZ_MivoObject* copy = CreateInstance();
    copy->StoreAltName(GlyphFields().altName);
    copy->name.AssignString(name);
    for (CQZ_MivoObject* child : children) {
        if (CQZ_MivoObject* childCopy = child->CreateCopy(withTransform)) copy->AddChild(childCopy);
    }
    if (withTransform) copy->transform = transform;
    return copy;
}

CQZ_MivoObject* CQZ_MivoObjectGroup::CreateOutlineObject(OUTLINE_OBJECT_FLAGS flags) {
    return NamedGroupOfChildCopies(
        *this, [flags](CQZ_MivoObject* c) { return c->CreateOutlineObject(flags); });
}

CQZ_MivoObject* CQZ_MivoObjectGroup::CreatePlainCopy(PLAIN_COPY_FLAGS flags) {
    return NamedGroupOfChildCopies(
        *this, [flags](CQZ_MivoObject* c) { return c->CreatePlainCopy(flags); });
}

CQZ_MivoObject* CQZ_MivoObjectGroup::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    std::unique_ptr<CQZ_MivoObject> copy(CreateInstance());
    // CreateInstance returns the base type, but SetPcGroup needs a group. An instance of another
    // kind gives null here and is freed by the unique_ptr.
    auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(copy.get());
    if (group == nullptr) {
        return nullptr;
    }
    CopyContainer(*this, *group, flags, propertyFlags);
    group->SetPcGroup(pcGroup);
    group->clipMode = clipMode;
    if (!CopyChildren(*this, *group, flags, propertyFlags)) {
        return nullptr;
    }
    if ((flags & CLONE_OUTLINE) != 0) {
        // Assigned directly rather than through SetTransform, which would also act on the
        // children; their copies were made under the same flag.
        group->transform = transform;
    }
    return copy.release();
}

// CLONE_OUTLINE is only passed on to the children; the folder's own transform is not copied.
CQZ_MivoObject* CQZ_MivoObjectGroupFolder::Clone(CLONE_FLAGS flags, COPY_FLAGS propertyFlags) {
    std::unique_ptr<CQZ_MivoObject> copy(CreateInstance());
    if (copy == nullptr) {
        return nullptr;
    }
    CopyContainer(*this, *copy, flags, propertyFlags);
    if (!CopyChildren(*this, *copy, flags, propertyFlags)) {
        return nullptr;
    }
    return copy.release();
}

// Copies the text and its path as a linked pair, then lays the text out again. Null when either is
// not found or cannot be copied.
CQZ_MivoObject* CQZ_MivoObjectGroupPath::Clone(CLONE_FLAGS flags, COPY_FLAGS /*propertyFlags*/) {
    CQZ_MivoObject* text = nullptr;
    CQZ_MivoObject* pathGiver = nullptr;
    if (!FindPair(text, pathGiver) || AsPathText(text) == nullptr) {
        return nullptr;
    }
    std::unique_ptr<CQZ_MivoObject> copy(CreateInstance());
    if ((flags & CLONE_KEEP_ID) != 0) {
        copy->id = id;
    }
    copy->StoreAltName(GlyphFields().altName);
    copy->name.AssignString(name);
    // Style and shadow belong to the text, whose copy brings them; the pair's
    // own weld mark is the group's.
    copy->weld = weld;

    // The flags are fixed: both copies bring their transforms and all properties whatever the
    // caller asked, and CLONE_KEEP_ID applies to the group's id alone.
    std::unique_ptr<CQZ_MivoObject> textCopy(text->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    std::unique_ptr<CQZ_MivoObject> pathCopy(pathGiver->Clone(CLONE_OUTLINE, COPY_ALL_PROPERTIES));
    if (textCopy == nullptr || pathCopy == nullptr || AsPathText(textCopy.get()) == nullptr) {
        return nullptr;
    }
    // Comes before the block below, which needs the copy's path object to exist.
    pathCopy->MakePathObject(true);
    if (pathGiver->Rare().pathObject && pathCopy->Rare().pathObject) {
        pathCopy->Rare().pathObject->startLength = pathGiver->Rare().pathObject->startLength;
        // The two links must name the copies, not the source's objects, which have another owner.
        // They are plain pointers and stay valid after release(), since the objects do not move.
        textCopy->EditRare().pathPartner = pathCopy->Rare().pathObject.get();
        pathCopy->Rare().pathObject->textObject = textCopy.get();
    }
    // Fetched while `textCopy` still holds the object; release() below empties it.
    CQZ_PathText* laidOut = AsPathText(textCopy.get());
    copy->AddChild(pathCopy.release());
    copy->AddChild(textCopy.release());
    copy->permGroup = permGroup;
    if ((flags & CLONE_OUTLINE) != 0) {
        copy->transform = transform;
        // The identity adds no movement of its own; the call works with the transform just
        // assigned.
        copy->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_NONE);
    }
    copy->ApplyIdentityToTop(TRANSFORM_BAKE | TRANSFORM_COMMIT);
    // Comes last because the layout needs the path, the links and the transforms in their final
    // state.
    laidOut->Relayout();
    return copy.release();
}
