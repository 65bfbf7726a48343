// The text elements "group_text", "group_text_vert", "group_text_path" and
// "group_text_arch": a text's justification, line spacing and arch, its
// transform and its glyphs.
#include <cmath>
#include <memory>
#include <optional>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/path_text.h"
#include "model/text/glyph.h"
#include "model/text/group_text.h"
#include "model/text/group_text_arch.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

namespace {

constexpr const char* kJustifyWords[] = {"l", "c", "r"};
constexpr const char* kArchWords[] = {"ob", "ib", "ot", "it"};

const char* TextWord(std::int32_t kind) {
    switch (kind) {
    case TEXT_KIND_VERTICAL: return "group_text_vert";
    case TEXT_KIND_PATH: return "group_text_path";
    case TEXT_KIND_ARCH: return "group_text_arch";
    default: return "group_text";
    }
}

void ReadArch(CQZ_MivoObjectGroupTextArch& arch, const CQZ_XmlElement& element) {
    ReadMeskWord(element, "arch_tp", kArchWords, arch.archType);
    CQZ_XmlElement value;
    if (element.GetAttribute("arch_radius", value)) {
        // The arch keeps a radius above 0; another one leaves the radius.
        const double radius = value.GetDouble(arch.archRadius);
        if (std::isfinite(radius) && radius > 0.0) arch.archRadius = radius;
    }
    if (element.GetAttribute("arch_angle", value)) {
        arch.archAngle = value.GetDouble(arch.archAngle);
    }
}

}  // namespace

void WriteTextGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroupText* text,
                    CQZ_XmlWriter& writer) {
    const char* word = TextWord(text->textKind);
    writer << "<" << word << " ";
    WriteAppearance(form, *text, writer);
    WriteOwnAttributeName(writer, "justify");
    writer << MeskWordOf(kJustifyWords, text->justification);
    WriteOwnReal(writer, "lspace", text->lineSpacing);
    if (auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(text);
        arch != nullptr && text->textKind == TEXT_KIND_ARCH) {
        WriteOwnAttributeName(writer, "arch_tp");
        writer << MeskWordOf(kArchWords, arch->archType);
        WriteOwnReal(writer, "arch_radius", arch->archRadius);
        WriteOwnReal(writer, "arch_angle", arch->archAngle);
    }
    EndObjectStartTag(writer);
    WriteTransformElement(text->transform, writer);
    // A text passes its line fill and pierce settings on to its glyphs; it
    // carries rhinestone and lattice settings of its own.
    WriteRhinestone(form, *text, writer);
    WriteLatticeElement(*text, writer);
    WriteLineFill(form, *text, writer);
    WritePierce(form, *text, writer);
    for (CQZ_MivoObject* member : text->children) mesk.WriteObject(member, writer);
    writer << "</" << word << ">\n";
}

bool ReadTextGroup(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGroupText* text,
                   const CQZ_XmlElement& element) {
    MESK_CONTEXT& context = mesk.context;
    ReadAppearance(form, context, *text, element);
    ReadMeskWord(element, "justify", kJustifyWords, text->justification);
    CQZ_XmlElement value;
    if (element.GetAttribute("lspace", value)) {
        text->lineSpacing = value.GetDouble(text->lineSpacing);
    }
    auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(text);
    if (arch != nullptr && text->textKind == TEXT_KIND_ARCH) ReadArch(*arch, element);

    MATRIX_3X3 matrix = MATRIX_3X3::Identity();
    for (CQZ_MivoObjectGlyph* held : text->heldGlyphs) delete held;
    text->heldGlyphs.clear();
    // The text is laid out once, when its last glyph is in.
    std::optional<TEXT_GLYPH_BATCH> batch(std::in_place, *text);
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"glyph") {
            auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
            mesk.ReadGlyph(glyph.get(), child);
            if (text->textKind == TEXT_KIND_PATH) {
                // Laid out when the group path joins the text to its path,
                // or below when the text already runs along it.
                text->heldGlyphs.push_back(glyph.release());
            } else if (text->InsertGlyph(glyph.get())) {
                CQZ_MivoObjectGlyph* inserted = glyph.release();
                inserted->Rotate(inserted->rotate, inserted->skew, TRANSFORM_NONE);
            }
        } else if (word == u"transform") {
            ReadMatrix(matrix, child);
        }
        // The text's own attachments are not read back: each glyph carries
        // its own.
    });
    batch.reset();
    if (text->textKind == TEXT_KIND_STRAIGHT) {
        std::int32_t line = 1;
        for (CQZ_MivoObject* member : text->children) {
            auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(member);
            if (glyph == nullptr) continue;
            glyph->line = line;
            if (glyph->code == GLYPH_CODE_NEW_LINE) ++line;
        }
    }
    const bool keep = text->textKind == TEXT_KIND_PATH || !text->children.empty() ||
                      (context.readFlags & MESK_CONTEXT_READ_EMPTY_TEXT) != 0;
    if (!keep) {
        context.error = 1;
        return false;
    }
    if (arch != nullptr && text->textKind == TEXT_KIND_ARCH) {
        if (arch->archType == 0) {
            arch->LayoutArchOb();
        } else if (arch->archType == 1) {
            arch->LayoutArchIb();
        }
    }
    text->transform = matrix;
    // A text read back into itself while it runs along its path (an undo
    // step) has no group path reader to place its glyphs: it takes them now.
    if (text->textKind == TEXT_KIND_PATH && text->Rare().pathPartner != nullptr) {
        if (CQZ_PathText* pathText = AsPathText(text)) pathText->AdoptHeldGlyphs();
    }
    return true;
}
