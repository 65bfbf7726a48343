// The lists of objects of versions 2 and 3: the "objects" lists of object
// pages, groups and folders, the lists of layers and layer folders, and the
// page groups of version 2 that regroup objects read before.
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "model/document/page_data.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/image.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/shape.h"
#include "model/text/group_text.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

// The object a layer's list makes for an element name; null for
// "group_path", which ends the list.
std::unique_ptr<CQZ_MivoObject> NewLayerObject(const std::u16string& name) {
    // Both shape names make the same class here, so whatever separates "shape_svg" from "shape" is
    // left to ReadObjectByTypeV23, which gets the element itself.
    if (name == u"shape_svg" || name == u"shape") return std::make_unique<CQZ_MivoObjectShape>();
    if (name == u"group_text") return std::make_unique<CQZ_MivoObjectGroupText>();
    if (name == u"group_text_vert") return std::make_unique<CQZ_MivoObjectGroupTextVertical>();
    if (name == u"group_text_path") return std::make_unique<CQZ_MivoObjectGroupTextPath>();
    if (name == u"shape_rhinestone") return std::make_unique<CQZ_MivoObjectRhinestone>();
    if (name == u"image") return std::make_unique<CQZ_MivoObjectImage>();
    if (name == u"group_path") return nullptr;
    // An unknown name still gives a plain object. Null is kept for "group_path" alone, because
    // ReadLayerObjects takes null as the end of the list.
    return std::make_unique<CQZ_MivoObject>();
}

}  // namespace

// Always returns true: a child that can't be made or added is dropped and the list goes on.
bool ReadObjectList3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                     const CQZ_XmlElement& element) {
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        std::unique_ptr<CQZ_MivoObject> object(CreateObjectForElementV23(mesk, form, name, child));
        if (object == nullptr) return;
        mesk.context.ResolvePendingSelection(object.get());
        // A true result from AddChild means the parent holds the object, so the unique_ptr must
        // let go of it. On a refusal the object is destroyed when the lambda ends.
        if (parent->AddChild(object.get())) object.release();
    });
    return true;
}

// Walks the list by index instead of through ForEachChildElement, since it has to stop or fail in
// the middle, and a return inside a callback would only leave that one child.
bool ReadLayerObjects(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                      const CQZ_XmlElement& element, const LAYER_SETTINGS& settings) {
    XML_CHILD_LIST children;
    element.GetChildList(children);
    CQZ_XmlElement child;
    for (std::uint32_t k = 0; children.GetChild(k, child); ++k) {
        CQZ_String name;
        child.GetName(name);
        std::unique_ptr<CQZ_MivoObject> object = NewLayerObject(name.ToWString());
        // Ending at "group_path" counts as success: the objects added before it stay and the
        // elements after it are not read.
        if (object == nullptr) return true;
        // On failure the object in hand is destroyed, while those already given to the parent stay
        // there.
        if (!ReadObjectByTypeV23(mesk, form, object.get(), child)) return false;
        // The layer's name, colour, visibility and lock are set after the read, so they win over
        // anything the object's own element set. Moving them before the read would turn that
        // round.
        object->name.AssignString(settings.name);
        object->SetLayerColor(settings.colour);
        object->SetVisible(settings.visible);
        object->SetLocked(settings.locked);
        // Version 2 only. A claimed object already has a group as its owner, so it is neither
        // deleted here nor added to the parent, which would give it two owners.
        if (!form.IsVersion3() && mesk.context.ClaimObject(object.get())) {
            object.release();  // the group that named it holds it now
            continue;
        }
        if (parent->AddChild(object.get())) object.release();
    }
    return true;
}

// Hands back a new object that the caller owns, never null. Version 3 gives the one group the
// folder stands for; version 2 gives a folder filled with the groups and shapes found. Member ids
// are gathered in `ids` for the caller.
CQZ_MivoObject* ReadLayerFolderObjects(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form,
                                       MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element) {
    if (form.IsVersion3()) {
        std::unique_ptr<CQZ_MivoObject> found;
        ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
            // The walk can't be broken off, so once a group is found the remaining children are
            // passed over: the first one wins.
            if (found != nullptr) return;
            if (name == u"group") found.reset(ReadLayerFolderGroup(ids, child));
            if (name == u"group_path") found.reset(ReadGroupPathWithMembers(ids, child));
        });
        // A folder element without a group still yields an empty folder, so the caller needs no
        // null check.
        return found != nullptr ? found.release() : new CQZ_MivoObjectGroupFolder;
    }
    auto folder = std::make_unique<CQZ_MivoObjectGroupFolder>();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        std::unique_ptr<CQZ_MivoObject> object;
        if (name == u"group") {
            object.reset(ReadGroupWithMembers(mesk, ids, child));
        } else if (name == u"group_path") {
            object.reset(ReadGroupPathWithMembers(ids, child));
        } else if (name == u"shape" || name == u"shape_svg") {
            object = std::make_unique<CQZ_MivoObjectShape>();
            ReadObjectByTypeV23(mesk, form, object.get(), child);  // kept whatever it gave
        }
        // The null test covers element names that made nothing; a folder that refuses the object
        // leaves it to be destroyed here.
        if (object != nullptr && folder->AddChild(object.get())) object.release();
    });
    return folder.release();
}

// Builds only the bare group with its transform. The "obj" children add ids to `ids` and no
// objects, so the caller has to bring the members together later. The caller owns the result.
CQZ_MivoObject* ReadLayerFolderGroup(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element) {
    auto* group = new CQZ_MivoObjectGroup;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"transform") {
            ReadTransformV23(group, child);
        } else if (name == u"obj") {
            ReadGroupMemberIdV23(ids, child);
        }
    });
    return group;
}

// The page's objects must already hang below pageRoot, since members are looked up there by id and
// moved, not read again.
bool ReadPageGroups(CQZ_MivoMesk& mesk, CQZ_MivoObject* pageRoot, const CQZ_XmlElement& element) {
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name != u"group") return;
        // A fresh list for each group, so the ids of one group are not applied to the next.
        MESK_MEMBER_IDS ids;
        std::unique_ptr<CQZ_MivoObject> group(ReadGroupWithMembers(mesk, ids, child));
        for (std::int32_t id : ids) {
            // The root can't become a member of a group that it is about to hold itself.
            if (static_cast<std::uint32_t>(id) == pageRoot->id) continue;
            CQZ_MivoObject* member = FindChildByKey(pageRoot, static_cast<std::uint32_t>(id));
            if (member == nullptr) continue;
            // The member leaves its old parent before it joins the group, so it never has two. If
            // the group refuses it, it goes back directly under the page root and is not lost.
            member->RemoveFromParent();
            if (!group->AddChild(member)) pageRoot->AddChild(member);
        }
        if (pageRoot->AddChild(group.get())) group.release();
    });
    return true;
}
