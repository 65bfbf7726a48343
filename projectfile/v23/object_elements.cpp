// The generic object element ("object", "object_group"), groups, group
// folders, group paths and the page root of versions 2 and 3: the write
// dispatch by type, the readers, and the new object for an element name.
//
// Member ids come from the file: a group never waits for itself, and how
// deep objects nest is capped, so that a crafted file can neither make a
// group its own member nor recurse without end.
#include <memory>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/image.h"
#include "model/kinds/path_object.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/shape.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

// The number of ReadObjectByTypeV23 calls now running on this thread, one inside the other. It is
// per thread so that files read in parallel do not use up each other's depth.
thread_local int g_objectDepth = 0;

// Counts one level of nesting while an object is read.
class DepthScope {
public:
    // The destructor takes the level back on every way out of the reader, early returns included.
    // Copying is deleted because a copy would count down a second time for one count up.
    DepthScope() { ++g_objectDepth; }
    ~DepthScope() { --g_objectDepth; }
    DepthScope(const DepthScope&) = delete;
    DepthScope& operator=(const DepthScope&) = delete;
    // Tested after the constructor has counted the object itself, hence the strict comparison.
    // With a limit of 3, the third level gives 3 > 3 and is read, and the fourth gives 4 > 3 and
    // is refused.
    bool TooDeep() const { return g_objectDepth > kMaxObjectDepth; }
};

void StartTag(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, const char* name,
              CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    writer << "<" << name << " ";
    WriteAppearanceV23(mesk, form, object, writer);
    // WriteAppearanceV23 leaves its last attribute value open, and the quote at the start of this
    // string closes it. Whatever adds an attribute in between has to keep to that, as
    // WriteStartLength does.
    writer << "\" >\n";
}

void WriteChildren(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                   CQZ_XmlWriter& writer) {
    for (CQZ_MivoObject* child : object->children) WriteObjectV23(mesk, form, child, writer);
}

void WriteObjectsList(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                      CQZ_XmlWriter& writer) {
    writer << "<objects>\n";
    WriteChildren(mesk, form, object, writer);
    writer << "</objects>\n";
}

void WriteMemberReferences(CQZ_MivoObject* group, CQZ_XmlWriter& writer) {
    for (CQZ_MivoObject* child : group->children) {
        // Only the id is written here, not the member itself. A member with child objects is named
        // by "obj_group" and one without by "obj"; the group readers below treat both names alike.
        writer << (child->HasChildObjects() ? "<obj_group id=\"" : "<obj id=\"");
        writer.WriteInt32(static_cast<std::int32_t>(child->id));
        writer << "\" />\n";
    }
}

// " start_length" of a group path whose one non-text child carries the path
// object the text was laid along; the previous value is still open.
void WriteStartLength(CQZ_MivoObject* groupPath, CQZ_XmlWriter& writer) {
    // The attribute belongs to a pair of one path and one text. Any other number of children
    // writes none, and ReadGroupPath3 then takes 0.0.
    if (groupPath->children.size() != 2) return;
    for (CQZ_MivoObject* child : groupPath->children) {
        // Passes over the text and any child without a path object; the return after the first
        // match keeps the attribute from being written twice.
        if (child->type == OBJECT_TYPE_TEXT || child->Rare().pathObject == nullptr) continue;
        // The leading quote closes the value before it, and the new value is left open in turn for
        // the caller's closing quote.
        writer << "\" start_length=\"";
        writer.WriteDouble(child->Rare().pathObject->startLength);
        return;
    }
}

// "object" and "object_group" children of a generic object or group: a new
// object read by type and kept whatever its read gave.
bool ReadNestedObject(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                      const std::u16string& name, const CQZ_XmlElement& child) {
    // Uses >= where TooDeep uses >, because the new object is not counted yet: with a limit of 3
    // and three objects being read, 3 >= 3 leaves out the fourth before it is even made. True
    // means that the element is dealt with, so its siblings are still read.
    if (g_objectDepth >= kMaxObjectDepth) return true;  // nested too deep: left out
    std::unique_ptr<CQZ_MivoObject> object;
    if (name == u"object" || name == u"shape") object = std::make_unique<CQZ_MivoObjectShape>();
    if (name == u"object_group" || name == u"group")
        object = std::make_unique<CQZ_MivoObjectGroup>();
    if (object == nullptr) return false;
    ReadObjectByTypeV23(mesk, form, object.get(), child);
    // AddChild tells whether the parent took the object. Only then is ownership given up; a
    // refused object is deleted at the end of the function.
    if (parent->AddChild(object.get())) object.release();
    return true;
}

}  // namespace

void WriteObjectV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                    CQZ_XmlWriter& writer) {
    switch (object->type) {
    case OBJECT_TYPE_GROUP: WriteGroupV23(mesk, form, object, writer); return;
    case OBJECT_TYPE_SHAPE: WriteObjectShapeV23(mesk, form, object, writer); return;
    case OBJECT_TYPE_GLYPH:
        WriteGlyphV23(mesk, form, static_cast<CQZ_MivoObjectGlyph*>(object), writer);
        return;
    case OBJECT_TYPE_TEXT:
        WriteTextV23(mesk, form, static_cast<CQZ_MivoObjectGroupText*>(object), writer);
        return;
    case OBJECT_TYPE_IMAGE:
        WriteImageV23(mesk, form, static_cast<CQZ_MivoObjectImage*>(object), writer);
        return;
    default: break;
    }
    // Folders and group paths have elements of their own only on object pages. In the other
    // layouts they fall through to the generic element, so there a folder with two children comes
    // out as "object_group".
    if (form.UsesPathList3() && object->type == OBJECT_TYPE_FOLDER) {
        WriteGroupFolder3(mesk, form, object, writer);
    } else if (form.UsesPathList3() && object->type == OBJECT_TYPE_GROUP_PATH) {
        WriteGroupPath3(mesk, form, object, writer);
    } else if (form.IsVersion3() && !form.objectPages && object->type == OBJECT_TYPE_ROOT) {
        WriteRootV23(mesk, form, object, writer);
    } else {
        WriteObjectElementV23(mesk, form, object, writer);
    }
}

void WriteObjectElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                           CQZ_XmlWriter& writer) {
    // Chosen once so that the start and end tags agree. The name also decides what
    // ReadNestedObject makes of the element: a shape for "object", a group for "object_group".
    const char* name = object->children.empty() ? "object" : "object_group";
    StartTag(mesk, form, name, object, writer);
    WriteTransformV23(object, writer);
    WriteOutlineV23(form, object, writer);
    WriteAttachmentElements(mesk, object, writer, form.KnowsGradientFill());
    WriteChildren(mesk, form, object, writer);
    writer << "</" << name << ">\n";
}

void WriteGroupV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                   CQZ_XmlWriter& writer) {
    const bool fullMembers = (mesk.context.writeFlags & MESK_CONTEXT_WRITE_FULL_MEMBERS) != 0;
    // typeFlag 0 is a plain group. Object pages list its members in "objects" whatever the context
    // flag says; with the flag set, the other layouts put the members whole and directly inside
    // the element; version 2 without it names them by id.
    if (group->Rare().typeFlag == 0) {
        StartTag(mesk, form, "group", group, writer);
        WriteTransformV23(group, writer);
        if (form.UsesPathList3()) {
            WriteObjectsList(mesk, form, group, writer);
        } else if (fullMembers) {
            WriteChildren(mesk, form, group, writer);
        } else if (!form.IsVersion3()) {
            WriteMemberReferences(group, writer);
        }
        writer << "</group>\n";
        return;
    }
    // typeFlag 1 is a group path and goes on below; any other flag writes nothing. Object pages
    // stop here too, since their group paths are written by WriteGroupPath3.
    if (group->Rare().typeFlag != 1 || form.UsesPathList3()) return;
    // StartTag cannot be used, because it closes the tag right after the appearance and
    // "start_length" still has to go in before that.
    writer << "<group_path ";
    WriteAppearanceV23(mesk, form, group, writer);
    WriteStartLength(group, writer);
    writer << "\" >\n";
    WriteTransformV23(group, writer);
    // Version 3 nests the path and the text whole, while version 2 names them by id. The
    // full-members flag plays no part for a group path.
    if (form.IsVersion3()) {
        WriteChildren(mesk, form, group, writer);
    } else {
        WriteMemberReferences(group, writer);
    }
    writer << "</group_path>\n";
}

// The counterpart of ReadGroupPath3: the start length as an attribute, then the transform of the
// pair, then both members in one "objects" list.
void WriteGroupPath3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* groupPath,
                     CQZ_XmlWriter& writer) {
    writer << "<group_path ";
    WriteAppearanceV23(mesk, form, groupPath, writer);
    WriteStartLength(groupPath, writer);
    writer << "\" >\n";
    WriteTransformV23(groupPath, writer);
    WriteObjectsList(mesk, form, groupPath, writer);
    writer << "</group_path>\n";
}

void WriteGroupFolder3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                       CQZ_XmlWriter& writer) {
    // A folder gets no transform element, and ReadGroupFolder3 looks for none.
    StartTag(mesk, form, "group_folder", folder, writer);
    WriteObjectsList(mesk, form, folder, writer);
    writer << "</group_folder>\n";
}

void WriteRootV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* root,
                  CQZ_XmlWriter& writer) {
    // The root's tag carries no attributes, so no value is left open here as it is in StartTag.
    writer << "<root>\n";
    WriteTransformV23(root, writer);
    WriteChildren(mesk, form, root, writer);
    writer << "</root>\n";
}

bool ReadObjectByTypeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                         const CQZ_XmlElement& element) {
    // Every object read by type passes here, nested or created for an element name, so this one
    // count bounds the recursion for all of them.
    DepthScope depth;
    // CreateObjectForElementV23 turns this false into null, whereas ReadNestedObject ignores it
    // and keeps the object unread.
    if (depth.TooDeep()) return false;
    const bool objectPages = form.UsesPathList3();
    // The choice goes by the object's type, not by the element's name, so the caller has to make
    // an object of the right class first. The casts below are unchecked: an object whose type says
    // glyph must be a CQZ_MivoObjectGlyph.
    switch (object->type) {
    case OBJECT_TYPE_GROUP: return ReadGroupV23(mesk, form, object, element);
    case OBJECT_TYPE_SHAPE: return ReadObjectShapeV23(mesk, form, object, element);
    case OBJECT_TYPE_GLYPH:
        return ReadGlyphV23(mesk, form, static_cast<CQZ_MivoObjectGlyph*>(object), element);
    case OBJECT_TYPE_TEXT:
        return ReadTextV23(mesk, form, static_cast<CQZ_MivoObjectGroupText*>(object), element);
    case OBJECT_TYPE_IMAGE:
        return ReadImageV23(mesk, form, static_cast<CQZ_MivoObjectImage*>(object), element);
    case OBJECT_TYPE_FOLDER:
        return objectPages ? ReadGroupFolder3(mesk, form, object, element)
                           : ReadObjectElementV23(mesk, form, object, element);
    // For version 2 the result is false, so CreateObjectForElementV23 deletes the new group path
    // and gives null.
    case OBJECT_TYPE_GROUP_PATH:
        // Version 2 has no reader of its own for it; the layered pages of
        // version 3 keep the new group path as it is.
        if (objectPages) return ReadGroupPath3(mesk, form, object, element);
        return form.IsVersion3();
    default: return ReadObjectElementV23(mesk, form, object, element);
    }
}

bool ReadObjectElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                          const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, object, element);
    const bool objectPages = form.UsesPathList3();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // The geometry reader is asked first, and a name it takes goes no further. What is left is
        // either a nested object or is offered to the attachment reader.
        if (ReadGeometryElement(form, object, name, child)) {
            return;
        } else if (name == u"object" || name == u"object_group") {
            ReadNestedObject(mesk, form, object, name, child);
        } else {
            ReadAttachmentElement(mesk, object, name, child, form.KnowsGradientFill());
        }
    });
    // The object's own transform and style go through its setters once more, after the loop, when
    // geometry, nested objects and attachments are in, whatever their order in the file.
    object->SetTransform(object->transform, TRANSFORM_NONE);
    object->SetStyle(object->style, true);
    // Done for version 2 and for object pages; the layered pages of version 3 leave it out.
    if (!form.IsVersion3() || objectPages) RebuildRhinestone(object);
    return true;
}

bool ReadGroupV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                  const CQZ_XmlElement& element) {
    // Members named only by id inside a group element are attached by no
    // reader of these versions; the list is read and left.
    MESK_MEMBER_IDS members;
    ReadAppearanceV23(mesk, form, group, element);
    const bool objectPages = form.UsesPathList3();
    // True for the layered pages of version 3. The layout decides which member elements count:
    // "shape" and "group" are taken in all of them, "objects" on object pages only, "object" and
    // "object_group" on these layered pages only.
    const bool generation0 = form.IsVersion3() && !objectPages;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"transform") {
            ReadTransformV23(group, child);
        } else if (name == u"obj" || name == u"obj_group") {
            if (!objectPages) ReadGroupMemberIdV23(members, child);
        } else if (name == u"objects") {
            if (objectPages) ReadObjectList3(mesk, form, group, child);
        } else if (name == u"shape" || name == u"group") {
            ReadNestedObject(mesk, form, group, name, child);
        } else if (name == u"object" || name == u"object_group") {
            if (generation0) ReadNestedObject(mesk, form, group, name, child);
        }
    });
    // The rebuild runs after the loop so that the nested members are already children of the
    // group. Version 2 rebuilds rhinestones and lattice, layered version 3 pages all attachments,
    // and object pages nothing at this point.
    if (!form.IsVersion3()) {
        group->RebuildRhinestones(REBUILD_NONE);
        group->RebuildLattice();
    } else if (generation0) {
        group->RebuildAllAttachments(REBUILD_NONE);
    }
    return true;
}

void ReadGroupMemberIdV23(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    // An element without an id adds nothing. An id named twice is added twice, as the list is not
    // checked for duplicates.
    if (element.GetAttribute("id", value)) ids.push_back(value.GetInt(0));
}

bool ReadGroupFolder3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                      const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, folder, element);
    // Members may stand in an "objects" list or directly in the folder as "shape" or "group"; both
    // end up as its children.
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"objects") {
            ReadObjectList3(mesk, form, folder, child);
        } else if (name == u"shape" || name == u"group") {
            ReadNestedObject(mesk, form, folder, name, child);
        }
    });
    // Comes last, when all the members of the folder have been read.
    folder->RebuildAllAttachments(REBUILD_NONE);
    return true;
}

bool ReadGroupPath3(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* groupPath,
                    const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, groupPath, element);
    CQZ_XmlElement value;
    const double startLength =
        element.GetAttribute("start_length", value) ? value.GetDouble(0.0) : 0.0;
    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    // Returning from the lambda ends only the call for one child and does not stop the walk. The
    // flag makes the remaining calls do nothing and is turned into the result afterwards.
    bool failed = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (failed) return;
        if (name == u"transform") {
            ReadTransformV23(groupPath, child);
            // The pair's matrix is set aside and the group path stays at identity while its
            // members are added and the text is laid along the path; it is put back at the end.
            // Without a "transform" element the matrix put back is the identity.
            matrix = groupPath->transform;
            groupPath->transform = MATRIX_3X3::Identity();
            return;
        }
        if (name != u"objects") return;
        // Room for one text and one path. A later member of the same kind replaces the earlier
        // one, which is deleted: of a text and two shapes, the text and the second shape remain.
        std::unique_ptr<CQZ_MivoObject> text;
        std::unique_ptr<CQZ_MivoObject> path;
        ForEachChildElement(
            child, [&](const std::u16string& memberName, const CQZ_XmlElement& memberElement) {
                if (failed) return;
                std::unique_ptr<CQZ_MivoObject> member(
                    CreateObjectForElementV23(mesk, form, memberName, memberElement));
                // One member that cannot be read fails the whole group path. The members held so
                // far are freed by their owners, and CreateObjectForElementV23 deletes the group
                // path itself.
                if (member == nullptr) {
                    failed = true;
                    return;
                }
                if (member->type == OBJECT_TYPE_TEXT) {
                    // The text loses its own transform because its place comes from the path it is
                    // laid along below; the path goes through ApplyTransform instead.
                    member->transform = MATRIX_3X3::Identity();
                    text = std::move(member);
                } else {
                    member->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_COMMIT);
                    path = std::move(member);
                }
            });
        // Half a pair is not attached: the lone text or path is deleted as the list ends, without
        // making the read fail.
        if (failed || text == nullptr || path == nullptr) return;
        // Members made by CreateObjectForElementV23 have not met the pending selection yet, so a
        // "select" waiting for either of them is settled here.
        mesk.context.ResolvePendingSelection(path.get());
        mesk.context.ResolvePendingSelection(text.get());
        // The path goes in before the text. Together they are the two children that
        // WriteStartLength asks for when the file is written again.
        if (groupPath->AddChild(path.get())) path.release();
        if (groupPath->AddChild(text.get())) text.release();
    });
    if (failed) return false;
    // An unchecked cast, which holds because ReadObjectByTypeV23 sends only objects of the group
    // path type here.
    auto* pair = static_cast<CQZ_MivoObjectGroupPath*>(groupPath);
    pair->startLength = startLength;
    pair->AttachTextToPath(startLength);
    groupPath->transform = matrix;
    return true;
}

// Returns a new group that the caller owns. Its members are not in it yet: their ids go into the
// list, and the context notes this group as the owner they wait for.
CQZ_MivoObject* ReadGroupWithMembers(CQZ_MivoMesk& mesk, MESK_MEMBER_IDS& ids,
                                     const CQZ_XmlElement& element) {
    auto* group = new CQZ_MivoObjectGroup;
    CQZ_XmlElement value;
    // The id has to be taken before the children are walked, since the test for a group naming
    // itself compares with it.
    if (element.GetAttribute("id", value)) mesk.context.TakeObjectId(*group, value.GetInt(0));
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"transform") {
            ReadTransformV23(group, child);
        } else if (name == u"obj" || name == u"obj_group") {
            CQZ_XmlElement id;
            if (!child.GetAttribute("id", id)) return;
            const std::int32_t member = id.GetInt(0);
            // The list gets every id, the group's own included; only the waiting entry is held
            // back. If the group's id is 12 and it names 5 and 12, the list gains both but only 5
            // waits for the group.
            ids.push_back(member);
            // A group that names itself would become its own member.
            if (member != static_cast<std::int32_t>(group->id)) {
                // Keyed by the member's id, so when two groups name the same member the one read
                // last becomes its owner.
                mesk.context.pendingOwners[member] = group;
            }
        }
    });
    return group;
}

// Unlike ReadGroupWithMembers this only lists the ids and enters no waiting owner, so joining the
// members is left to the caller, who also owns the result. The start length is just stored, as
// there is no path or text to apply it to yet.
CQZ_MivoObject* ReadGroupPathWithMembers(MESK_MEMBER_IDS& ids, const CQZ_XmlElement& element) {
    auto* groupPath = new CQZ_MivoObjectGroupPath;
    CQZ_XmlElement value;
    if (element.GetAttribute("start_length", value)) groupPath->startLength = value.GetDouble(0.0);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"transform") {
            ReadTransformV23(groupPath, child);
        } else if (name == u"obj" || name == u"obj_group") {
            ReadGroupMemberIdV23(ids, child);
        }
    });
    return groupPath;
}

CQZ_MivoObject* CreateObjectForElementV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form,
                                          const std::u16string& name,
                                          const CQZ_XmlElement& element) {
    std::unique_ptr<CQZ_MivoObject> object;
    if (name == u"group_text") {
        object = std::make_unique<CQZ_MivoObjectGroupText>();
    } else if (name == u"group_text_vert") {
        object = std::make_unique<CQZ_MivoObjectGroupTextVertical>();
    } else if (name == u"group_text_path") {
        object = std::make_unique<CQZ_MivoObjectGroupTextPath>();
    } else if (name == u"shape_rhinestone") {
        object = std::make_unique<CQZ_MivoObjectRhinestone>();
    } else if (name == u"image") {
        object = std::make_unique<CQZ_MivoObjectImage>();
    } else if (name == u"group") {
        object = std::make_unique<CQZ_MivoObjectGroup>();
    } else if (name == u"group_folder") {
        object = std::make_unique<CQZ_MivoObjectGroupFolder>();
    } else if (name == u"group_path") {
        object = std::make_unique<CQZ_MivoObjectGroupPath>();
    } else {
        // Every other name becomes a shape, "object" and "object_group" among them, so an unknown
        // element never gives null by its name alone.
        object = std::make_unique<CQZ_MivoObjectShape>();
    }
    // A failed read deletes the object together with whatever it owns by then. On success
    // ownership passes to the caller as a bare pointer, which has to be attached or deleted.
    if (!ReadObjectByTypeV23(mesk, form, object.get(), element)) return nullptr;
    return object.release();
}
