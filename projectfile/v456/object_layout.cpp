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

// Expects the writer to stand inside an open attribute value and leaves it inside a new one. After
// x="1 a call with "w" and then the value 2 gives x="1" w="2, still without a closing quote, so
// EndObjectStartTag must end the chain.
void WriteOwnAttributeName(CQZ_XmlWriter& writer, const char* name) {
    writer << "\" " << name << "=\"";
}

// Supplies the quote that the last value still lacks. It may follow WriteAppearance directly, as
// in the generic element, because that call also ends inside an open value.
void EndObjectStartTag(CQZ_XmlWriter& writer) {
    writer << "\" >\n";
}

void WriteOwnReal(CQZ_XmlWriter& writer, const char* name, double value) {
    WriteOwnAttributeName(writer, name);
    writer.WriteDouble(value);
}

void WriteOutlineAttachments(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                             CQZ_XmlWriter& writer) {
    WriteRhinestone(form, *object, writer);
    WriteLatticeElement(*object, writer);
    WriteLineFill(form, *object, writer);
    WritePierce(form, *object, writer);
    WritePatternFill(form, mesk.context, *object, writer);
    WriteGradientFill(form, *object, writer);
    // ReadAttachmentChild tests the version in the same way; the two limits must change together,
    // or a preset would be written that the reader does not take up.
    if (form.version >= 5) WriteCutMaterialPreset(form, *object, writer);
}

// The result tells whether the word was known, not whether the reading succeeded: a "pierce" child
// whose reader fails still gives true, and the object keeps the spacing it had.
bool ReadAttachmentChild(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                         const std::u16string& word, const CQZ_XmlElement& child) {
    if (word == u"rhinestone") {
        RHINESTONE_SETTINGS settings;
        settings.Init();
        if (ReadRhinestone(form, settings, child)) object->SetRhinestoneSettings(&settings, false);
    } else if (word == u"lattice") {
        // Attributes absent from the element keep the defaults of this new object, not the lattice
        // values the object may already have.
        LATTICE_SETTINGS settings;
        if (ReadLatticeElement(settings, child)) object->SetLatticeSettings(&settings, false);
    } else if (word == u"linefill") {
        MESK_LINE_FILL settings = NewMeskLineFill();
        if (ReadLineFill(form, settings, child)) GiveLineFillToObject(settings, *object);
    } else if (word == u"pierce") {
        // The object gets 0.05 when ReadPierce succeeds without setting a spacing.
        double spacing = 0.05;
        if (ReadPierce(form, spacing, child)) object->SetPierceSettings(&spacing, false);
    } else if (word == u"pattern_fill") {
        MESK_PATTERN_FILL fill = NewMeskPatternFill();
        if (ReadPatternFill(form, mesk.context, fill, child))
            GivePatternFillToObject(fill, *object);
        CQZ_MeskAttributeServices* services = GetMeskAttributeServices();
        // Runs after the fill was given to the object, so the reference is still held while the
        // object takes it over. It stands outside the success test because a reader that fails may
        // already have taken the reference.
        if (fill.holdsCacheRef && services != nullptr) services->ReleaseCacheRef(fill);
    } else if (word == u"gradient_fill") {
        CQZ_MivoGradient gradient;
        if (ReadGradientFill(form, gradient, child)) object->SetGradient(&gradient, nullptr);
    } else if (word == u"cmpreset" && form.version >= 5) {
        MESK_CUT_PRESET preset;
        if (ReadCutMaterialPreset(form, preset, child)) GiveCutPresetToObject(preset, *object);
    } else {
        return false;
    }
    return true;
}

void WriteGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                               CQZ_MivoObject* object, CQZ_XmlWriter& writer) {
    // The word follows the children, not the object's type. As a nested member, "object" is read
    // back as a shape and "object_group" as a group.
    const char* word = object->children.empty() ? "object" : "object_group";
    writer << "<" << word << " ";
    WriteAppearance(form, *object, writer);
    EndObjectStartTag(writer);
    WriteTransformElement(object->transform, writer);
    WritePathList(form, *object, writer);
    WriteOutlineAttachments(mesk, form, object, writer);
    for (CQZ_MivoObject* member : object->children) mesk.WriteObject(member, writer);
    writer << "</" << word << ">\n";
}

// Always true, also when a member was refused or failed to read; a nesting refusal shows only in
// the context's error. Children may come in any order, so the steps that depend on several of them
// wait until the loop is done.
bool ReadGenericObjectElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                              CQZ_MivoObject* object, const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *object, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"outlines") {
            ReadPathList(form, mesk.context, *object, child);
        } else if (word == u"transform") {
            ReadMatrix(object->transform, child);
        } else if (word == u"object" || word == u"object_group") {
            // Tested before the member is made. ReadObjectByType would refuse it as well, but the
            // unread member would then still be added below. The return leaves only this callback,
            // so the remaining children are still visited.
            if (mesk.context.objectNesting >= kMaxObjectNesting) {
                mesk.context.error = 1;
                return;
            }
            // The cast gives both branches of the conditional one common pointer type.
            CQZ_MivoObject* member = word == u"object"
                                         ? static_cast<CQZ_MivoObject*>(new CQZ_MivoObjectShape())
                                         : new CQZ_MivoObjectGroup();
            // The result is not used: a member whose reading failed is still added, with whatever
            // it took from its element.
            mesk.ReadObjectByType(member, child);
            object->AddChild(member);
        } else {
            ReadAttachmentChild(mesk, form, object, word, child);
        }
    });
    // ReadMatrix stored the values straight into the field. Handing the object its own transform,
    // and then its own style, runs the setters' work on the final values.
    object->SetTransform(object->transform, TRANSFORM_NONE);
    object->SetStyle(object->style, true);
    if (object->Rare().rhinestoneSettings != nullptr) {
        // The child was applied with false while its siblings could still be unread. The same
        // settings are now set again with true, after the transform and style.
        object->SetRhinestoneSettings(object->Rare().rhinestoneSettings.get(), true);
    }
    return true;
}

// Takes only the outline and the transform; other children, attachments included, are ignored.
bool ReadHiliteBoxElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                          CQZ_MivoObjectHiliteBox* box, const CQZ_XmlElement& element) {
    ReadAppearance(form, mesk.context, *box, element);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"path_list") {
            ReadPathList(form, mesk.context, *box, child);
        } else if (word == u"transform") {
            ReadMatrix(box->transform, child);
        }
    });
    // Waits for the whole loop, since the path list may come before or after the transform, and
    // runs before the transform is set.
    box->RelinkCorners();
    box->SetTransform(box->transform, TRANSFORM_NONE);
    return true;
}
