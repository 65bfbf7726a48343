// The layers of versions 2 and 3: the "layers" element of simple and
// layered pages with its "layer" and "layer_folder" entries, read into
// top-level objects of the page root, and the layer attributes every
// version 3 object element carries.
#include <memory>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/group_path.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "projectfile/v23/mesk_v23.h"
#include "projectfile/v456/v456_elements.h"

namespace {

// Closes the value before it and leaves its own open, so flags can be chained and the caller
// closes the last one.
void WriteFlag(CQZ_XmlWriter& writer, const char* name, bool value) {
    writer << "\" " << name << "=\"" << (value ? "true" : "false");
}

// The folder object takes the entry's name, colour and flags; the locked and
// visible flags reach everything inside it.
void ApplyFolderSettings(CQZ_MivoObject* folder, const LAYER_ENTRY& entry) {
    // The name is not set here; ReadLayerFolder assigns it at a point that depends on the version.
    folder->SetLayerColor(entry.settings.colour);
    folder->SetLocked(entry.settings.locked);
    folder->SetVisible(entry.settings.visible);
    folder->expanded = entry.expanded;
}

}  // namespace

// An attribute that is missing leaves the entry's default untouched.
void ReadLayerSettings(LAYER_ENTRY& entry, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("name", value)) entry.settings.name.AssignString(value.text);
    if (element.GetAttribute("color", value)) {
        entry.settings.colour = MeskColorFromNumber(value.GetUInt());
    }
    if (element.GetAttribute("visible", value)) entry.settings.visible = value.GetBool();
    if (element.GetAttribute("locked", value)) entry.settings.locked = value.GetBool();
    if (element.GetAttribute("expanded", value)) entry.expanded = value.GetBool();
}

bool ReadLayersV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* pageRoot,
                   const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("current", value)) mesk.context.currentLayer = value.GetInt(0);
    return ReadLayerFolderLayers(mesk, form, pageRoot, element);
}

// Calls itself indirectly: a "layer_folder" leads to ReadLayerFolder, whose "layers" child comes
// back here with the new folder as parent. Other element names are passed over.
bool ReadLayerFolderLayers(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* folder,
                           const CQZ_XmlElement& element) {
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"layer") {
            ReadLayer(mesk, form, folder, child);
        } else if (name == u"layer_folder") {
            ReadLayerFolder(mesk, form, folder, child);
        }
    });
    return true;
}

// A layer gets no object of its own. Its contents go to the parent, and its settings are handed
// along with them.
bool ReadLayer(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
               const CQZ_XmlElement& element) {
    LAYER_ENTRY entry;
    ReadLayerSettings(entry, element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"objects") ReadLayerObjects(mesk, form, parent, child, entry.settings);
    });
    return true;
}

// The "objects" child supplies the folder object and a following "layers" child fills and attaches
// it. With the order reversed there is no folder yet, and that "layers" element is skipped.
bool ReadLayerFolder(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* parent,
                     const CQZ_XmlElement& element) {
    LAYER_ENTRY entry;
    ReadLayerSettings(entry, element);
    // Owns the folder until another object takes it; a folder that stays unattached is deleted on
    // return.
    std::unique_ptr<CQZ_MivoObject> pending;  // read, not yet attached
    CQZ_MivoObject* attached = nullptr;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"objects") {
            MESK_MEMBER_IDS ids;
            // A second "objects" element starts a new folder: one still pending is deleted, and
            // attached is cleared so later layers do not land in the earlier folder.
            pending.reset(ReadLayerFolderObjects(mesk, form, ids, child));
            attached = nullptr;
            return;
        }
        if (name != u"layers") return;
        CQZ_MivoObject* folder = pending != nullptr ? pending.get() : attached;
        if (folder == nullptr) return;
        // Version 2 names the folder before its layers are read. Version 3 does so afterwards,
        // which overrides any name set while reading them.
        if (!form.IsVersion3()) folder->name.AssignString(entry.settings.name);
        ReadLayerFolderLayers(mesk, form, folder, child);
        if (form.IsVersion3()) folder->name.AssignString(entry.settings.name);
        // Comes after the contents, since the locked and visible flags have to reach objects that
        // are already inside.
        ApplyFolderSettings(folder, entry);
        if (pending == nullptr) return;  // attached already
        if (!form.IsVersion3() && mesk.context.ClaimObject(pending.get())) {
            // The owner took the folder, or only the group inside it: the
            // rest of the folder stays on the page, a folder left empty
            // goes with the entry.
            if (pending->parent != nullptr ||
                (!pending->children.empty() && parent->AddChild(pending.get()))) {
                // Ownership is given up once the folder has a parent; keeping it would delete an
                // object that the parent still holds.
                attached = pending.release();
            }
        } else if (parent->AddChild(pending.get())) {
            attached = pending.release();
        }
    });
    // Waits for all children, so the text is laid along the path with the group's contents
    // complete.
    if (attached != nullptr && attached->type == OBJECT_TYPE_GROUP_PATH) {
        auto* groupPath = static_cast<CQZ_MivoObjectGroupPath*>(attached);
        groupPath->AttachTextToPath(groupPath->startLength);
    }
    return true;
}

// Begins with a space and ends inside the "expanded" value, so the caller supplies the closing
// quote.
void WriteLayerAttributesV3(CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    writer << " name=\"";
    writer.WriteEscapedString(object->name);
    writer << "\" library=\"";
    writer.WriteEscapedString(object->GlyphFields().altName);
    writer << "\" layer_color=\"";
    writer.AddUInt32(MeskColorNumber(object->LayerColor()));
    WriteFlag(writer, "visible", object->visible);
    WriteFlag(writer, "locked", object->locked);
    WriteFlag(writer, "expanded", object->expanded);
}

// Stores values on this one object, without the setters that ApplyFolderSettings uses to reach a
// folder's contents. Missing attributes keep the present values.
bool ReadLayerAttributesV3(CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    CQZ_XmlElement value;
    if (element.GetAttribute("name", value)) object->name.AssignString(value.text);
    if (element.GetAttribute("library", value)) object->StoreAltName(value.text);
    if (element.GetAttribute("layer_color", value)) {
        object->StoreLayerColor(MeskColorFromNumber(value.GetUInt()));
    }
    if (element.GetAttribute("visible", value)) object->visible = value.GetBool();
    if (element.GetAttribute("locked", value)) object->locked = value.GetBool();
    if (element.GetAttribute("expanded", value)) object->expanded = value.GetBool();
    return true;
}
