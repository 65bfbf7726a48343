// The "shape" element of versions 2 and 3 ("shape_svg" reads the same way),
// and the attachment children that every object element shares.
#include <memory>

#include "foundation/prefs/rhinestone_settings.h"
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/object/lattice_settings.h"
#include "model/object/object.h"
#include "model/render/gradient.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/v456/attribute_elements.h"

namespace {

// The pattern fill element is the same in every version that has it.
constexpr MESK_V456_FORM kPatternFillForm{5};

}  // namespace

// Returns true as soon as the name is known, even if the content could not be read; the object
// then keeps what it had. The settings start from their defaults, so attributes missing in the
// file have a value.
bool ReadAttachmentElement(CQZ_MivoMesk& mesk, CQZ_MivoObject* object,
                           const std::u16string& name, const CQZ_XmlElement& child,
                           bool gradient) {
    if (name == u"rhinestone") {
        RHINESTONE_SETTINGS settings;
        settings.Init();
        if (ReadRhinestoneV23(settings, child)) object->SetRhinestoneSettings(&settings, false);
        return true;
    }
    if (name == u"lattice") {
        LATTICE_SETTINGS settings;  // the readers' defaults: 0.1, 0.3, 30, 0, both lines
        if (ReadLatticeV23(settings, child)) object->SetLatticeSettings(&settings, false);
        return true;
    }
    if (name == u"pattern_fill") {
        MESK_PATTERN_FILL fill = NewMeskPatternFill();
        if (ReadPatternFill(kPatternFillForm, mesk.context, fill, child)) {
            GivePatternFillToObject(fill, *object);
        }
        return true;
    }
    // Without `gradient` the element counts as unknown and the result is false.
    if (gradient && name == u"gradient_fill") {
        CQZ_MivoGradient read;
        if (ReadGradientFillV23(read, child)) object->SetGradient(&read, nullptr);
        return true;
    }
    return false;
}

// Hands the object its own settings again with the second argument true, where reading passed
// false. An object without rhinestones is left alone.
void RebuildRhinestone(CQZ_MivoObject* object) {
    if (object->Rare().rhinestoneSettings != nullptr) {
        object->SetRhinestoneSettings(object->Rare().rhinestoneSettings.get(), true);
    }
}

void WriteAttachmentElements(CQZ_MivoMesk& mesk, CQZ_MivoObject* object, CQZ_XmlWriter& writer,
                             bool gradient) {
    WriteRhinestoneV23(object, writer);
    WriteLatticeV23(object, writer);
    WritePatternFill(kPatternFillForm, mesk.context, *object, writer);
    if (gradient) WriteGradientFillV23(object, writer);
}

void WriteObjectShapeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* shape,
                         CQZ_XmlWriter& writer) {
    writer << "<shape ";
    WriteAppearanceV23(mesk, form, shape, writer);
    // WriteAppearanceV23 leaves its last attribute value open; the quote here closes it.
    writer << "\" >\n";
    WriteTransformV23(shape, writer);
    WriteOutlineV23(form, shape, writer);
    WriteAttachmentElements(mesk, shape, writer, form.KnowsGradientFill());
    writer << "</shape>\n";
}

bool ReadObjectShapeV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObject* shape,
                        const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, shape, element);
    const bool pathList3 = form.UsesPathList3();
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        // Geometry gets the first chance, and names it claims never reach the attachments.
        if (ReadGeometryElement(form, shape, name, child)) return;
        // Layered pages write a shape's gradient but do not read it back.
        ReadAttachmentElement(mesk, shape, name, child, pathList3);
    });
    // ReadTransformV23 only stored the matrix. Setting it again after the children lets it act on
    // the complete outline, wherever "transform" stood among them.
    if (!pathList3) shape->SetTransform(shape->transform, TRANSFORM_NONE);
    // Setting the object's own style again comes after all children, when outline and attachments
    // are in place.
    shape->SetStyle(shape->style, true);
    // Last, because the stones depend on the finished outline, and "rhinestone" may stand before
    // it in the element.
    if (pathList3) RebuildRhinestone(shape);
    return true;
}
