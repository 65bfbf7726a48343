// The "shape" element and the version 6 "shape_rhinestone" element.
#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/kinds/rhinestone.h"
#include "model/render/gradient.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

void WritePlainShape(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* shape,
                     CQZ_XmlWriter& writer) {
    writer << "<shape ";
    // Attributes have to be written before EndObjectStartTag closes the start tag; the child
    // elements follow it.
    WriteAppearance(form, *shape, writer);
    EndObjectStartTag(writer);
    WriteTransformElement(shape->transform, writer);
    WritePathList(form, *shape, writer);
    WriteOutlineAttachments(mesk, form, shape, writer);
    writer << "</shape>\n";
}

bool ReadPlainShape(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* shape,
                    const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *shape, element);
    bool failed = false;
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        // Returning from the lambda ends only one child, so this flag makes the rest pass unread
        // after a failed path list.
        if (failed) return;
        if (word == u"path_list") {
            if (!ReadPathList(form, mesk.context, *shape, child)) {
                mesk.context.error = 1;
                failed = true;
            }
        } else if (word == u"transform") {
            ReadMatrix(shape->transform, child);
        } else {
            // Every other child word goes to the attachment reader, including words this function
            // does not know.
            ReadAttachmentChild(mesk, form, shape, word, child);
        }
    });
    if (failed) return false;
    // Style and rhinestone settings are applied once the children are read, so the outline and
    // transform are already in place, whatever order the file has them in.
    shape->SetStyle(shape->style, true);
    if (shape->Rare().rhinestoneSettings != nullptr) {
        shape->SetRhinestoneSettings(shape->Rare().rhinestoneSettings.get(), true);
    }
    return true;
}

void WriteRhinestoneObject(CQZ_MivoMesk& /*mesk*/, const MESK_V456_FORM& form,
                           CQZ_MivoObjectRhinestone* object, CQZ_XmlWriter& writer) {
    writer << "<shape_rhinestone ";
    WriteAppearance(form, *object, writer);
    // Whether the stones fill the outline instead of following it: the
    // object's own settings hold it.
    const bool fill = object->settings.fill != 0;
    // Written only when true, as the reader takes a missing attribute for false; "single" is
    // written either way.
    if (fill) {
        WriteOwnAttributeName(writer, "stone_path_fill");
        writer << "true";
    }
    WriteOwnAttributeName(writer, "single");
    writer << (object->single ? "true" : "false");
    EndObjectStartTag(writer);
    WriteTransformElement(object->transform, writer);
    WritePathList(form, *object, writer);
    // Writing changes the object: fill becomes 1 or 0 and outline its opposite, so a fill of 3
    // reaches WriteRhinestoneSettings as 1 with outline 0.
    object->settings.fill = fill ? 1 : 0;
    object->settings.outline = fill ? 0 : 1;
    WriteRhinestoneSettings(form, object->settings, writer);
    WriteCutMaterialPreset(form, *object, writer);
    writer << "</shape_rhinestone>\n";
}

bool ReadRhinestoneObject(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectRhinestone* object, const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *object, element);
    CQZ_XmlElement value;
    // Read before the children because the "rhinestone" child below needs it.
    const bool stonePathFill = element.GetAttribute("stone_path_fill", value) && value.GetBool();
    // This only turns the flag on: "false" or a missing attribute leaves the object's value as it
    // was.
    if (element.GetAttribute("single", value) && value.GetBool()) object->single = true;
    bool failed = false;
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (failed) return;
        if (word == u"path_list") {
            if (!ReadPathList(form, mesk.context, *object, child)) {
                mesk.context.error = 1;
                failed = true;
            }
        } else if (word == u"transform") {
            ReadMatrix(object->transform, child);
        } else if (word == u"rhinestone") {
            // The outline read stays the object's own; the stones fill it or
            // follow it as "stone_path_fill" says.
            if (ReadRhinestone(form, object->settings, child)) {
                // Set after ReadRhinestone so that the attribute wins over whatever the settings
                // then hold. Without a "rhinestone" child the attribute has no effect.
                object->settings.fill = stonePathFill ? 1 : 0;
                object->settings.outline = stonePathFill ? 0 : 1;
            }
        } else if (word == u"cmpreset") {
            // Unlike in the plain shape, this is the one attachment read here; other words are
            // passed over.
            ReadAttachmentChild(mesk, form, object, word, child);
        }
    });
    if (failed) return false;
    object->SetStyle(object->style, true);
    // SetSize gets the very size GetSize reported, after outline, transform and style are in.
    if (object->single) {
        double width = 0.0, height = 0.0;
        object->GetSize(width, height);
        object->SetSize(width, height);
    }
    return true;
}
