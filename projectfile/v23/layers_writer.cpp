// The "layers" of a version 2 page, written as its layer readers take them
// back: every object of the page root its own "layer" (the layer's name,
// colour and flags are the object's), a folder a "layer_folder" whose
// "objects" list holds the folder's groups and whose "layers" hold its other
// objects and the groups' members. A group names its members by id and the
// members follow as layers, where the group takes them in; a member group
// comes in a "layer_folder" of its own, which its owner takes the group out
// of.
#include "foundation/xml/xml_writer.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/v23/v23_elements.h"

namespace {

void WriteEntryStart(const char* name, CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    writer << "<" << name << " name=\"";
    writer.WriteEscapedString(object->name);
    writer << "\" color=\"";
    writer.WriteUInt32(MeskColorNumber(object->LayerColor()));
    writer << "\" visible=\"" << (object->visible ? "true" : "false");
    writer << "\" locked=\"" << (object->locked ? "true" : "false");
    writer << "\" expanded=\"" << (object->expanded ? "true" : "false") << "\" >\n";
}

bool IsPlainGroup(CQZ_MivoObject* object) {
    return object->type == OBJECT_TYPE_GROUP && object->Rare().typeFlag == 0;
}

void WriteEntry(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                CQZ_XmlWriter& writer);

void WriteMembers(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                  CQZ_XmlWriter& writer) {
    for (CQZ_MivoObject* member : group->children) WriteEntry(mesk, form, member, writer);
}

void WriteFolderEntry(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                      CQZ_XmlWriter& writer) {
    WriteEntryStart("layer_folder", folder, writer);
    writer << "<objects>\n";
    for (CQZ_MivoObject* child : folder->children) {
        if (IsPlainGroup(child)) WriteGroupV23(mesk, form, child, writer);
    }
    writer << "</objects>\n<layers>\n";
    for (CQZ_MivoObject* child : folder->children) {
        if (IsPlainGroup(child)) {
            WriteMembers(mesk, form, child, writer);
        } else {
            WriteEntry(mesk, form, child, writer);
        }
    }
    writer << "</layers>\n</layer_folder>\n";
}

// A group with its members: in a folder of its own, which a group that
// names it as a member takes it out of.
void WriteGroupEntry(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* group,
                     CQZ_XmlWriter& writer) {
    WriteEntryStart("layer_folder", group, writer);
    writer << "<objects>\n";
    WriteGroupV23(mesk, form, group, writer);
    writer << "</objects>\n<layers>\n";
    WriteMembers(mesk, form, group, writer);
    writer << "</layers>\n</layer_folder>\n";
}

void WriteEntry(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* object,
                CQZ_XmlWriter& writer) {
    if (object->type == OBJECT_TYPE_FOLDER) {
        WriteFolderEntry(mesk, form, object, writer);
    } else if (IsPlainGroup(object)) {
        WriteGroupEntry(mesk, form, object, writer);
    } else if (object->type == OBJECT_TYPE_GROUP_PATH || object->type == OBJECT_TYPE_GROUP) {
        // No element of this version lays a text on a path: the path stays,
        // its letters are left out.
        for (CQZ_MivoObject* child : object->children) {
            if (child->type != OBJECT_TYPE_TEXT) WriteEntry(mesk, form, child, writer);
        }
    } else {
        WriteEntryStart("layer", object, writer);
        writer << "<objects>\n";
        WriteObjectV23(mesk, form, object, writer);
        writer << "</objects>\n</layer>\n";
    }
}

}  // namespace

void WriteLayersV2(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* root,
                   CQZ_XmlWriter& writer) {
    writer << "<layers>\n";
    for (CQZ_MivoObject* object : root->children) WriteEntry(mesk, form, object, writer);
    writer << "</layers>\n";
}
