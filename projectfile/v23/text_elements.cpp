// The text group elements of versions 2 and 3 ("group_text",
// "group_text_vert", "group_text_path"): the text's attribute set, its
// matrix and its glyphs, which reading inserts one after another.
#include <memory>
#include <optional>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"

namespace {

const char* TextElementName(std::int32_t kind) {
    if (kind == TEXT_KIND_VERTICAL) return "group_text_vert";
    if (kind == TEXT_KIND_PATH) return "group_text_path";
    return "group_text";  // arch texts too: these versions have no element for them
}

}  // namespace

void WriteTextV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGroupText* text,
                  CQZ_XmlWriter& writer) {
    const char* name = TextElementName(text->textKind);
    writer << "<" << name << " ";
    WriteAppearanceV23(mesk, form, text, writer);
    writer << "\" >\n";
    WriteTransformV23(text, writer);
    WriteRhinestoneV23(text, writer);
    WriteLatticeV23(text, writer);
    for (CQZ_MivoObject* glyph : text->children) WriteObjectV23(mesk, form, glyph, writer);
    writer << "</" << name << ">\n";
}

bool ReadTextV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGroupText* text,
                 const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, text, element);
    for (CQZ_MivoObjectGlyph* held : text->heldGlyphs) delete held;
    text->heldGlyphs.clear();
    const bool onPath = text->textKind == TEXT_KIND_PATH;
    // The text is laid out once, when its last glyph is in.
    std::optional<TEXT_GLYPH_BATCH> batch(std::in_place, *text);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"transform") {
            ReadTransformV23(text, child);
            return;
        }
        if (name != u"glyph") return;
        auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
        ReadGlyphV23(mesk, form, glyph.get(), child);
        if (onPath) {
            text->heldGlyphs.push_back(glyph.release());
            return;
        }
        CQZ_MivoObjectGlyph* inserted = glyph.get();
        if (!text->InsertGlyph(inserted)) return;
        glyph.release();
        // The glyph reader of object pages leaves the turning to the text.
        if (form.UsesPathList3()) {
            inserted->Rotate(inserted->rotate, inserted->skew, TRANSFORM_NONE);
        }
    });
    batch.reset();
    const bool keepEmpty = (mesk.context.readFlags & MESK_CONTEXT_READ_EMPTY_TEXT) != 0;
    return onPath || !text->children.empty() || keepEmpty;
}
