// The "glyph" element of versions 2 and 3: the glyph's metrics and layout
// values, its font, its matrices, its outline and its highlight box.
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/hilite_box.h"
#include "model/text/glyph.h"
#include "projectfile/v23/v23_elements.h"
#include "projectfile/base/child_elements.h"
#include "projectfile/base/glyph_metric_attributes.h"

namespace {

// The position in this table is the number held in glyphType, so the order is part of the format:
// type 1 is written as "v", and "v" is read back as 1. The writer's range check and the reader's
// loop both assume three entries of one character.
constexpr const char* kGlyphTypes[] = {"h", "v", "p"};
// Glyphs without "em" were loaded at this em.
constexpr double kFileDefaultEm = 1024.0;
// The longest face name an installed font takes.
constexpr std::size_t kMaxFaceName = 31;

// Pairs an attribute name with the member it fills. Writer and reader walk the same table, so a
// renamed entry changes both directions at once and older files lose that value.
struct EM_VALUE {
    const char* name;
    double GLYPH_EM_BOX::*field;
};
constexpr EM_VALUE kEmBox[] = {{"em_xmin", &GLYPH_EM_BOX::xMin},
                               {"em_xmax", &GLYPH_EM_BOX::xMax},
                               {"em_ymin", &GLYPH_EM_BOX::yMin},
                               {"em_ymax", &GLYPH_EM_BOX::yMax}};

// Closes the value before and writes this one, left open.
void WriteContinuedDouble(CQZ_XmlWriter& writer, const char* name, double value) {
    // The leading quote ends the value written before, so the caller must have one open and must
    // also close this one. After an open glyph_id, the "em" call first ends that value, then opens
    // its own.
    writer << "\" " << name << "=\"";
    writer.WriteDouble(value);
}

void WriteMatrixElement(const char* name, const MATRIX_3X3& matrix, CQZ_XmlWriter& writer) {
    writer << "<" << name;
    WriteMatrixAttributes(writer, kMatrixAttributes, matrix);
    writer << " />\n";
}

// The face named by the glyph's "library", for a glyph whose font element
// comes after its outline (or not at all).
void CreateFontByName(CQZ_MivoObjectGlyph* glyph) {
    // The limit counts UTF-16 units: a face of 40 units is looked up by its first 31.
    std::u16string face = glyph->GlyphFields().altName.ToWString();
    if (face.size() > kMaxFaceName) face.resize(kMaxFaceName);
    glyph->font.CreateByName(face.c_str());
}

}  // namespace

// Everything up to the closing bracket is one start tag, built by leaving a value open for the
// next writer to close. The font goes out ahead of the outline because ReadGlyphV23 creates a font
// from the face name when it meets an outline first.
void WriteGlyphV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGlyph* glyph,
                   CQZ_XmlWriter& writer) {
    writer << "<glyph ";
    WriteAppearanceV23(mesk, form, glyph, writer);
    writer << "\" glyph_id=\"";
    writer.WriteUInt16(glyph->code);
    if (form.UsesPathList3()) {
        writer << "\" line=\"";
        writer.WriteInt32(glyph->line);
    }
    for (const GLYPH_METRIC_ATTRIBUTE& value : kGlyphMetricAttributes) {
        WriteContinuedDouble(writer, value.name, glyph->*value.field);
    }
    WriteContinuedDouble(writer, "em", glyph->em);
    for (const EM_VALUE& value : kEmBox) {
        WriteContinuedDouble(writer, value.name, glyph->emBox.*value.field);
    }
    writer << "\" glyph_type=\"";
    // A type outside 0 to 2 gives an empty value. The reader matches that with no word and leaves
    // glyphType as it was.
    if (glyph->glyphType >= 0 && glyph->glyphType < 3) writer << kGlyphTypes[glyph->glyphType];
    writer << "\" >\n";
    mesk.WriteFont(glyph->font, writer);
    WriteMatrixElement("transform_glypho", glyph->glyphOriginTransform, writer);
    WriteTransformV23(glyph, writer);
    WriteOutlineV23(form, glyph, writer);
    WriteAttachmentElements(mesk, glyph, writer, form.KnowsGradientFill());
    if (CQZ_MivoObjectHiliteBox* box = glyph->highlightBox.get()) {
        writer << "<hilite_box ";
        WriteAppearanceV23(mesk, form, box, writer);
        writer << "\" >\n";
        WriteTransformV23(box, writer);
        WriteOutlineV23(form, box, writer);
        writer << "</hilite_box>\n";
    }
    writer << "</glyph>\n";
}

bool ReadGlyphTransform(CQZ_MivoObjectGlyph* glyph, const CQZ_XmlElement& element) {
    ReadMatrixAttributes(element, kMatrixAttributes, glyph->glyphOriginTransform);
    return true;
}

// The corners are relinked and the matrix is applied after the loop, when the outline and matrix
// from the child elements are in place, whatever their order in the file.
bool ReadHiliteBoxV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectHiliteBox* box,
                      const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, box, element);
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        ReadGeometryElement(form, box, name, child);
    });
    box->RelinkCorners();
    box->SetTransform(box->transform, TRANSFORM_NONE);
    return true;
}

// Attributres come first, then the children in file order, then the steps that need all of them. A
// missing attribute leaves the glyph's present value, apart from "em", which falls back to the
// file default.
bool ReadGlyphV23(CQZ_MivoMesk& mesk, const MESK_V23_FORM& form, CQZ_MivoObjectGlyph* glyph,
                  const CQZ_XmlElement& element) {
    ReadAppearanceV23(mesk, form, glyph, element);
    // This test runs before the children are read, so a name given by the glyph's own font element
    // is not seen yet.
    if (form.IsVersion3() && glyph->font.name.IsEmpty()) {
        mesk.context.AddMissingFontName(glyph->GlyphFields().altName);
    }
    const bool pathList3 = form.UsesPathList3();
    CQZ_XmlElement value;
    if (element.GetAttribute("glyph_id", value)) {
        // Keeps the low 16 bits: 65601 becomes 65.
        glyph->code = static_cast<std::uint16_t>(value.GetInt(0) & 0xFFFF);
    }
    if (pathList3 && element.GetAttribute("line", value)) glyph->line = value.GetInt(0);
    for (const GLYPH_METRIC_ATTRIBUTE& metric : kGlyphMetricAttributes) {
        if (element.GetAttribute(metric.name, value)) glyph->*metric.field = value.GetDouble(0.0);
    }
    // The em scale is refreshed straight after em changes, before the outline is read.
    glyph->em = element.GetAttribute("em", value) ? value.GetDouble(0.0) : kFileDefaultEm;
    glyph->UpdateEmScale();
    for (const EM_VALUE& box : kEmBox) {
        if (element.GetAttribute(box.name, value)) glyph->emBox.*box.field = value.GetDouble(0.0);
    }
    if (element.GetAttribute("glyph_type", value)) {
        const std::u16string word = value.text.ToWString();
        for (int k = 0; k < 3; ++k) {
            // The match is exact and case-sensitive: "V" or "hv" fits no entry and the type stays
            // unchanged.
            if (word.size() == 1 && word[0] == static_cast<char16_t>(kGlyphTypes[k][0])) {
                glyph->glyphType = k;
            }
        }
    }

    bool fontRead = false;
    ForEachChildElement(element, [&](const std::u16string& name, const CQZ_XmlElement& child) {
        if (name == u"font") {
            if (pathList3) glyph->font.name.AssignString(glyph->GlyphFields().altName);
            mesk.ReadFont(glyph->font, child);
            fontRead = true;
        } else if (name == u"outlines" || name == u"path_list") {
            // Skips the outline element of the other form. The check stands before the font
            // fallback, so a skipped element creates no font.
            if ((name == u"path_list") != pathList3) return;
            if (!fontRead) CreateFontByName(glyph);
            if (pathList3) {
                ReadPathList3(glyph, child);
            } else {
                ReadPathListV23(glyph, child);
            }
        } else if (name == u"transform_glypho") {
            ReadGlyphTransform(glyph, child);
        } else if (name == u"transform_pathr") {
            // The path-relative matrix, read on object pages only.
            if (pathList3) ReadMatrixAttributes(child, kMatrixAttributes, glyph->workMatrices[2]);
        } else if (name == u"transform") {
            ReadTransformV23(glyph, child);
        } else if (name == u"hilite_box") {
            // The box is not created here; without one on the glyph the element is passed over.
            if (glyph->highlightBox != nullptr) {
                ReadHiliteBoxV23(mesk, form, glyph->highlightBox.get(), child);
            }
        } else {
            ReadAttachmentElement(mesk, glyph, name, child, pathList3);
        }
    });

    // For path glyphs of the outlines form the origin matrix replaces the one from "transform". It
    // has to happen before SetTransform, which would otherwise be given the replaced matrix.
    if (!pathList3 && glyph->glyphType == GLYPH_TYPE_PATH) {
        glyph->transform = glyph->glyphOriginTransform;
    }
    glyph->SetTransform(glyph->transform, TRANSFORM_NONE);
    if (glyph->highlightBox != nullptr) {
        glyph->highlightBox->SetPivot(glyph->GlyphFields().pivot.x, glyph->GlyphFields().pivot.y);
    }
    // In the outlines form the rotation and skew are applied as a separate step, after the matrix
    // is set.
    if (!pathList3) glyph->Rotate(glyph->rotate, glyph->skew, TRANSFORM_NONE);
    glyph->SetStyle(glyph->style, true);
    if (pathList3) RebuildRhinestone(glyph);
    return true;
}
