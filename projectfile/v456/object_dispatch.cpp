// The choice of an object element by type code (writing and reading) and by
// element word (making), and the nesting limit of object elements.
#include <memory>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/canvas_group.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "model/group/group_path.h"
#include "model/kinds/image.h"
#include "model/kinds/rhinestone.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "model/text/group_text_path.h"
#include "model/text/group_text_vertical.h"
#include "projectfile/v456/object_elements.h"

// Chooses which element an object is written or read as, and which class is made for an element
// word. Writing and reading switch on the object's type code and go to a method of the mesk or to
// a free function taking the version's form; what finds no match there uses the generic object
// element. The two switches must stay in step, or an object would be written as one element and
// read as another. When loading, CreateObjectFromElement and ReadDirectMember first make the
// object from the word, then pass it to the mesk's ReadObjectByType to be filled.
void WriteObjectV456(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                     CQZ_XmlWriter& writer) {
    if (object == nullptr) return;
    // The type code picks the case and the cast confirms the class. An object with the text code
    // that is not a CQZ_MivoObjectGroupText breaks out and is written as a generic element.
    switch (object->type) {
    case OBJECT_TYPE_GROUP:
        if (auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(object)) {
            mesk.WriteGroup(group, writer);
            return;
        }
        break;
    // Needs no cast, since WriteObjectShape takes the base class.
    case OBJECT_TYPE_SHAPE: mesk.WriteObjectShape(object, writer); return;
    case OBJECT_TYPE_GLYPH:
        if (auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(object)) {
            mesk.WriteGlyph(glyph, writer);
            return;
        }
        break;
    case OBJECT_TYPE_TEXT:
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
            mesk.WriteText(text, writer);
            return;
        }
        break;
    case OBJECT_TYPE_RHINESTONE:
        // Only version 6 has this element; versions 4 and 5 write a rhinestone as a generic
        // object.
        if (auto* rhinestone = dynamic_cast<CQZ_MivoObjectRhinestone*>(object);
            rhinestone != nullptr && form.version == 6) {
            WriteRhinestoneObject(mesk, form, rhinestone, writer);
            return;
        }
        break;
    case OBJECT_TYPE_IMAGE:
        if (auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object)) {
            mesk.WriteImage(image, writer);
            return;
        }
        break;
    case OBJECT_TYPE_FOLDER:
        if (auto* folder = dynamic_cast<CQZ_MivoObjectGroupFolder*>(object)) {
            WriteGroupFolder(mesk, form, folder, writer);
            return;
        }
        break;
    case OBJECT_TYPE_GROUP_PATH:
        if (auto* groupPath = dynamic_cast<CQZ_MivoObjectGroupPath*>(object)) {
            mesk.WriteGroupPath(groupPath, writer);
            return;
        }
        break;
    case OBJECT_TYPE_CANVAS:
        // Version 4 has no canvas element and falls through to the generic one.
        if (auto* canvas = dynamic_cast<CQZ_MivoObjectCanvas*>(object);
            canvas != nullptr && form.version >= 5) {
            WriteCanvasGroup(mesk, form, canvas, writer);
            return;
        }
        break;
    default: break;
    }
    // Reached by type codes without a case, by objects whose class does not fit their code and by
    // kinds the version has no element for.
    mesk.WriteObjectElement(object, writer);
}

// Goes by the type the object was made with, not by the element's name, so the object has to be of
// the right class before it comes here. A null object gives false.
bool ReadObject(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObject* object,
                const CQZ_XmlElement& element) {
    if (object == nullptr) return false;
    switch (object->type) {
    case OBJECT_TYPE_GROUP:
        if (auto* group = dynamic_cast<CQZ_MivoObjectGroup*>(object)) {
            return mesk.ReadGroup(group, element);
        }
        break;
    case OBJECT_TYPE_SHAPE: return mesk.ReadObjectShape(object, element);
    case OBJECT_TYPE_GLYPH:
        if (auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(object)) {
            return mesk.ReadGlyph(glyph, element);
        }
        break;
    case OBJECT_TYPE_TEXT:
        if (auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(object)) {
            return mesk.ReadText(text, element);
        }
        break;
    case OBJECT_TYPE_RHINESTONE:
        // The same version test as in WriteObjectV456, so a version 5 rhinestone takes the generic
        // path both ways.
        if (auto* rhinestone = dynamic_cast<CQZ_MivoObjectRhinestone*>(object);
            rhinestone != nullptr && form.version == 6) {
            return ReadRhinestoneObject(mesk, form, rhinestone, element);
        }
        break;
    case OBJECT_TYPE_IMAGE:
        if (auto* image = dynamic_cast<CQZ_MivoObjectImage*>(object)) {
            return mesk.ReadImage(image, element);
        }
        break;
    case OBJECT_TYPE_FOLDER:
        if (auto* folder = dynamic_cast<CQZ_MivoObjectGroupFolder*>(object)) {
            return ReadGroupFolder(mesk, form, folder, element);
        }
        break;
    case OBJECT_TYPE_GROUP_PATH:
        if (auto* groupPath = dynamic_cast<CQZ_MivoObjectGroupPath*>(object)) {
            return mesk.ReadGroupPath(groupPath, element);
        }
        break;
    case OBJECT_TYPE_CANVAS:
        if (auto* canvas = dynamic_cast<CQZ_MivoObjectCanvas*>(object);
            canvas != nullptr && form.version >= 5) {
            return ReadCanvasGroup(mesk, form, canvas, element);
        }
        break;
    default: break;
    }
    return mesk.ReadObjectElement(object, element);
}

namespace {

// Never returns null, and the caller owns the new object. Words must match exactly, including
// case.
CQZ_MivoObject* MakeObjectForWord(const MESK_V456_FORM& form, const std::u16string& word) {
    if (word == u"group_text") return new CQZ_MivoObjectGroupText();
    if (word == u"group_text_vert") return new CQZ_MivoObjectGroupTextVertical();
    if (word == u"group_text_arch") return new CQZ_MivoObjectGroupTextArch(2.0, 0);
    if (word == u"group_text_path") return new CQZ_MivoObjectGroupTextPath();
    if (word == u"shape_rhinestone") return new CQZ_MivoObjectRhinestone();
    if (word == u"image") return new CQZ_MivoObjectImage();
    if (word == u"group") return new CQZ_MivoObjectGroup();
    if (word == u"group_folder") return new CQZ_MivoObjectGroupFolder();
    if (word == u"group_path") return new CQZ_MivoObjectGroupPath();
    // In version 4 this word falls through and makes a shape.
    if (word == u"group_canvas" && form.version >= 5) return new CQZ_MivoObjectCanvas();
    // "shape" and every word the version does not know, "object",
    // "object_group" and "glyph" among them.
    return new CQZ_MivoObjectShape();
}

}  // namespace

CQZ_MivoObject* CreateObjectFromElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form,
                                        const std::u16string& word, const CQZ_XmlElement& element) {
    // Held by the unique_ptr while it is read, so a failed read deletes the half filled object and
    // returns null; after success the caller owns it.
    std::unique_ptr<CQZ_MivoObject> object(MakeObjectForWord(form, word));
    if (!mesk.ReadObjectByType(object.get(), element)) return nullptr;
    return object.release();
}

// Makes only shapes and groups; any other word gives null with no error set, which lets the caller
// tell it from the nesting limit. The caller owns the member returned.
CQZ_MivoObject* ReadDirectMember(CQZ_MivoMesk& mesk, const std::u16string& word,
                                 const CQZ_XmlElement& child) {
    // Checked before anything is made, so nothing has to be freed. A nesting equal to
    // kMaxObjectNesting is already refused; the count is only read here, not raised.
    if (mesk.context.objectNesting >= kMaxObjectNesting) {
        mesk.context.error = 1;
        return nullptr;
    }
    CQZ_MivoObject* member = nullptr;
    if (word == u"shape") {
        member = new CQZ_MivoObjectShape();
    } else if (word == u"group") {
        member = new CQZ_MivoObjectGroup();
    } else {
        return nullptr;
    }
    // The answer is not used: unlike in CreateObjectFromElement, a member whose read returned
    // false is still handed back.
    mesk.ReadObjectByType(member, child);
    return member;
}
