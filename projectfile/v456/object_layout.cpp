// What every object element shares: the start tag's own attributes and end,
// the attachment children written after an outline and applied when read,
// the extension children, the generic "object" / "object_group" element
// and the "hilite_box" child of glyphs.
#include <memory>

#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/group.h"
#include "model/group/hilite_box.h"
#include "model/kinds/shape.h"
#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

void WriteOwnAttributeName(CQZ_XmlWriter& writer, const char* name) {
    writer << "\" " << name << "=\"";
}

void EndObjectStartTag(CQZ_XmlWriter& writer) {
    writer << "\" >\n";
}

void WriteOutlineAttachments(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                             CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    if (object->rhinestoneSettings != nullptr) {
        WriteRhinestoneSettingsElement(mesk, form, *object->rhinestoneSettings, writer);
    }
    WriteLatticeElement(*object, writer);
    WriteLineFill(mesk, form, object, writer);
    WritePierce(mesk, form, object, writer);
    WritePatternFill(mesk, form, object, writer);
    WriteGradientFill(mesk, form, object, writer);
    if (form.version >= 5) WriteCutMaterialPresetElement(mesk, form, object, writer);
}

void WriteExtensionHooks(const MESK_V456_FORM&, CQZ_MivoObject*, CQZ_XmlWriter&) {
    // Neither "template_dsrc" nor "tolvik_file" has any content these
    // versions write.
}

bool IsPassedOverChild(const MESK_V456_FORM& form, const std::u16string& word) {
    return (word == u"tolvik_file" && form.version >= 5) ||
           (word == u"template_dsrc" && form.version == 6);
}

bool ReadAttachmentChild(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                         const std::u16string& word, const CQZ_XmlElement& child) {
    if (word == u"rhinestone") {
        RHINESTONE_SETTINGS settings;
        settings.Init();
        if (ReadRhinestoneSettingsElement(mesk, form, settings, child)) {
            object->SetRhinestoneSettings(&settings, false);
        }
    } else if (word == u"lattice") {
        LATTICE_SETTINGS settings;
        if (ReadLatticeElement(settings, child)) object->SetLatticeSettings(&settings, false);
    } else if (word == u"linefill") {
        ReadLineFill(mesk, form, object, child);
    } else if (word == u"pierce") {
        ReadPierce(mesk, form, object, child);
    } else if (word == u"pattern_fill") {
        ReadPatternFill(mesk, form, object, child);
    } else if (word == u"gradient_fill") {
        CQZ_MivoGradient gradient;
        if (ReadGradientFill(mesk, form, gradient, child)) object->SetGradient(&gradient, nullptr);
    } else if (word == u"cmpreset" && form.version >= 5) {
        ReadCutMaterialPreset(mesk, form, object, child);
    } else {
        return false;
    }
    return true;
}

void WriteGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                               CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    const char* word = object->children.empty() ? "object" : "object_group";
    writer << "<" << word << " ";
    WriteAppearance(mesk, form, object, writer);
    EndObjectStartTag(writer);
    WriteTransformElement(object->transform, writer);
    WritePathList(mesk, form, object, writer);
    WriteOutlineAttachments(mesk, form, object, writer);
    WriteExtensionHooks(form, object, writer);
    for (CQZ_MivoObject* member : object->children) mesk.WriteObject(member, writer);
    writer << "</" << word << ">\n";
}

bool ReadGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                              CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    ReadAppearance(mesk, form, object, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"outlines") {
            ReadPathList(mesk, form, object, child);
        } else if (word == u"transform") {
            ReadMatrixElement(object->transform, child);
        } else if (word == u"object" || word == u"object_group") {
            if (mesk.context.objectNesting >= kMaxObjectNesting) {
                mesk.context.error = 1;
                return;
            }
            CQZ_MivoObject* member = word == u"object"
                                         ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectShape())
                                         : new CQZ_MivoObjectGroup();
            mesk.ReadObjectByType(member, child);
            object->AddChild(member);
        } else if (!ReadAttachmentChild(mesk, form, object, word, child)) {
            IsPassedOverChild(form, word);
        }
    });
    object->SetTransform(object->transform, TRANSFORM_NONE);
    object->SetStyle(object->style, true);
    if (object->rhinestoneSettings != nullptr) {
        object->SetRhinestoneSettings(object->rhinestoneSettings.get(), true);
    }
    return true;
}

bool ReadHiliteBoxElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectHiliteBox* box, const CQZ_XmlElement& element) {
    ReadAppearance(mesk, form, box, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"path_list") {
            ReadPathList(mesk, form, box, child);
        } else if (word == u"transform") {
            ReadMatrixElement(box->transform, child);
        }
    });
    box->RelinkCorners();
    box->SetTransform(box->transform, TRANSFORM_NONE);
    return true;
}
