// The elements that hold other objects: "group", "group_folder",
// "group_path" (a text and the path it runs along) and "group_canvas"
// (versions 5 and 6).
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/object/object_types.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

namespace {

// Members are written in child order, each through WriteObject, so nested groups come back here
// through the same route. A group without members still gets an empty "objects" element.
void WriteMembers(CQZ_MivoMesk& mesk, CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    writer << "<objects>\n";
    for (CQZ_MivoObject* member : object->children) mesk.WriteObject(member, writer);
    writer << "</objects>\n";
}

// "shape" and "group" directly inside a group-like element are members too;
// they are not offered to the saved selection.
bool ReadDirectMemberChild(CQZ_MivoMesk& mesk, CQZ_MivoObject* parent, const std::u16string& word,
                           const CQZ_XmlElement& child) {
    // The result tells whether the word was a member word, not whether a member was added: a
    // "shape" that yields no object still returns true.
    if (word != u"shape" && word != u"group") return false;
    if (CQZ_MivoObject* member = ReadDirectMember(mesk, word, child)) parent->AddChild(member);
    return true;
}

}  // namespace

// A group with a type flag returns before the first write, so it leaves no partial element behind,
// and its members are not written here either.
void WriteGroupElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroup* group,
                       CQZ_XmlWriter& writer) {
    // A group of another kind (a group path's subtype) is not written here.
    if (group->Rare().typeFlag != 0) return;
    writer << "<group ";
    WriteAppearance(form, *group, writer);
    EndObjectStartTag(writer);
    WriteTransformElement(group->transform, writer);
    if (form.version >= 5) {
        WriteCutMaterialPreset(form, *group, writer);
    }
    WriteMembers(mesk, group, writer);
    writer << "</group>\n";
}

bool ReadGroupElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroup* group,
                      const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *group, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"transform") {
            ReadMatrix(group->transform, child);
        } else if (word == u"cmpreset" && form.version >= 5) {
            // In a version 4 read the same word falls through to ReadDirectMemberChild, which
            // ignores it.
            ReadAttachmentChild(mesk, form, group, word, child);
        } else if (word == u"objects") {
            mesk.ReadObjectList(group, child);
        } else {
            ReadDirectMemberChild(mesk, group, word, child);
        }
    });
    return true;
}

// No transform is written for a folder, and ReadGroupFolder does not look for one.
void WriteGroupFolder(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                      CQZ_MivoObjectGroupFolder* folder, CQZ_XmlWriter& writer) {
    writer << "<group_folder ";
    WriteAppearance(form, *folder, writer);
    EndObjectStartTag(writer);
    WriteMembers(mesk, folder, writer);
    writer << "</group_folder>\n";
}

bool ReadGroupFolder(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                     CQZ_MivoObjectGroupFolder* folder, const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *folder, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"objects") {
            mesk.ReadObjectList(folder, child);
        } else {
            ReadDirectMemberChild(mesk, folder, word, child);
        }
    });
    // Has to wait until the loop is over, when members from "objects" and direct members are all
    // in the folder.
    folder->RebuildAllAttachments(REBUILD_NONE);
    return true;
}

void WriteGroupPathElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                           CQZ_MivoObjectGroupPath* groupPath, CQZ_XmlWriter& writer) {
    writer << "<group_path ";
    WriteAppearance(form, *groupPath, writer);
    // The start length is an attribute, so the member that holds it is looked up before the start
    // tag ends. With any number of children other than two it is left out, and the reader then
    // uses 0.
    if (groupPath->children.size() == 2) {
        CQZ_MivoObject* first = groupPath->children[0];
        // Picks the member that is not a text, whichever place it has: (path, text) gives the
        // first, (text, path) the second, and two texts give none. If neither is a text, the first
        // is taken.
        CQZ_MivoObject* pathGiver = first->type != OBJECT_TYPE_TEXT ? first
                                    : groupPath->children[1]->type != OBJECT_TYPE_TEXT
                                        ? groupPath->children[1]
                                        : nullptr;
        if (pathGiver != nullptr && pathGiver->Rare().pathObject != nullptr) {
            WriteOwnAttributeName(writer, "start_length");
            writer.WriteDouble(pathGiver->Rare().pathObject->startLength);
        }
    }
    EndObjectStartTag(writer);
    WriteTransformElement(groupPath->transform, writer);
    WriteMembers(mesk, groupPath, writer);
    writer << "</group_path>\n";
}

namespace {

// The text and the path member of a group path's "objects"; a later one of
// the same kind replaces the earlier. Both are appended (path first) only
// when both were found.
void ReadGroupPathMembers(CQZ_MivoMesk& mesk, CQZ_MivoObjectGroupPath* groupPath,
                          const CQZ_XmlElement& objects) {
    // Both members are owned here until the pair is complete. When only one kind turns up, the
    // early return below destroys it and the group stays without members from this element.
    std::unique_ptr<CQZ_MivoObject> text;
    std::unique_ptr<CQZ_MivoObject> path;
    ForEachChildElement(objects, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        std::unique_ptr<CQZ_MivoObject> member(
            mesk.CreateObjectForElement(CQZ_String(word), child));
        if (member == nullptr) return;
        // A text loses its own matrix, since its place is worked out from the path afterwards. The
        // path instead goes through ApplyTransform in commit mode.
        if (member->type == OBJECT_TYPE_TEXT) {
            member->transform = MATRIX_3X3::Identity();
            text = std::move(member);
        } else {
            member->ApplyTransform(MATRIX_3X3::Identity(), TRANSFORM_COMMIT);
            path = std::move(member);
        }
    });
    if (text == nullptr || path == nullptr) return;
    // Done only for the pair that is kept, so a member replaced by a later one of its kind is
    // never offered to the selection.
    mesk.context.ResolvePendingSelection(path.get());
    mesk.context.ResolvePendingSelection(text.get());
    // release() hands each object over to the group. The path becomes child 0 and the text child
    // 1, an order the writer does not depend on.
    groupPath->AddChild(path.release());
    groupPath->AddChild(text.release());
}

}  // namespace

bool ReadGroupPathElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectGroupPath* groupPath, const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *groupPath, element);
    CQZ_XmlElement value;
    const double startLength =
        element.GetAttribute("start_length", value) ? value.GetDouble(0.0) : 0.0;
    // The group's matrix is set aside so that the text is attached while the group stands at
    // identity, then put back. Without a "transform" child the group ends up at identity.
    MATRIX_3X3 saved = MATRIX_3X3::Identity();
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"transform") {
            ReadMatrix(groupPath->transform, child);
            saved = groupPath->transform;
            groupPath->transform = MATRIX_3X3::Identity();
        } else if (word == u"objects") {
            ReadGroupPathMembers(mesk, groupPath, child);
        }
    });
    // Runs after the loop because it needs the members, and "transform" and "objects" may come in
    // either order. It is also reached when no pair was found, so it has to accept a group without
    // members.
    groupPath->AttachTextToPath(startLength);
    groupPath->transform = saved;
    return true;
}

// The version is not tested here; the form is only passed on to the common attributes.
void WriteCanvasGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectCanvas* canvas,
                      CQZ_XmlWriter& writer) {
    writer << "<group_canvas ";
    WriteAppearance(form, *canvas, writer);
    WriteOwnAttributeName(writer, "srcpath");
    writer.WriteEscapedWide(canvas->canvasPath.GetPath().c_str());
    EndObjectStartTag(writer);
    WriteTransformElement(canvas->transform, writer);
    WriteMembers(mesk, canvas, writer);
    writer << "</group_canvas>\n";
}

bool ReadCanvasGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectCanvas* canvas,
                     const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *canvas, element);
    CQZ_XmlElement value;
    // Without the attribute the canvas keeps the path it already had.
    if (element.GetAttribute("srcpath", value)) canvas->canvasPath.SetPath(value.text.ToWString());
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"transform") {
            ReadMatrix(canvas->transform, child);
        } else if (word == u"objects") {
            mesk.ReadObjectList(canvas, child);
        } else {
            ReadDirectMemberChild(mesk, canvas, word, child);
        }
    });
    return true;
}
