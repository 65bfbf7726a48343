// The "glyph" element: one character of a text with its font, metrics,
// placement matrices, outline, attachments and highlight box.
#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "model/group/hilite_box.h"
#include "model/text/glyph.h"
#include "projectfile/base/glyph_metric_attributes.h"
#include "projectfile/v456/attribute_elements.h"
#include "projectfile/v456/object_elements.h"

namespace {

// A glyph's name is its character; a longer one is not taken.
constexpr std::size_t kMaxGlyphNameLength = 10;
// The size fix a reader leaves as applied: none of the modes, so the next
// size change fits the outline afresh.
constexpr std::int32_t kNoFixApplied = 4;

// WriteGlyphElement and ReadGlyphElement share these two tables, so a word changed here is no
// longer recognised in projects that are already saved.
constexpr const char* kFixWords[] = {"n", "f", "p"};
constexpr const char* kTypeWords[] = {"h", "v", "p", "a"};

// A real attribute that is present; the field stays otherwise.
void ReadReal(const CQZ_XmlElement& element, const char* name, double& field) {
    // The field's present value also serves as the default handed to GetDouble, so a caller that
    // wants a fixed default sets the field first, as is done for "em".
    CQZ_XmlElement value;
    if (element.GetAttribute(name, value)) field = value.GetDouble(field);
}

}  // namespace

// Everything up to EndObjectStartTag goes into the open start tag, so a new attribute belongs
// before that call and a new child element after it.
void WriteGlyphElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGlyph* glyph,
                       CQZ_XmlWriter& writer) {
    writer << "<glyph ";
    WriteAppearance(form, *glyph, writer);
    WriteOwnAttributeName(writer, "glyph_id");
    writer.AddUInt32(glyph->code);
    WriteOwnAttributeName(writer, "line");
    writer.AddInt32(glyph->line);
    for (const GLYPH_METRIC_ATTRIBUTE& real : kGlyphMetricAttributes) WriteOwnReal(writer, real.name, glyph->*real.field);
    WriteOwnReal(writer, "em", glyph->em);
    WriteOwnReal(writer, "em_xmin", glyph->emBox.xMin);
    WriteOwnReal(writer, "em_xmax", glyph->emBox.xMax);
    WriteOwnReal(writer, "em_ymin", glyph->emBox.yMin);
    WriteOwnReal(writer, "em_ymax", glyph->emBox.yMax);
    WriteOwnReal(writer, "justx", glyph->justification.x);
    WriteOwnReal(writer, "justy", glyph->justification.y);
    // Version 4 has no size fix attributes; the reader tests the same version, so both sides must
    // change together.
    if (form.version >= 5) {
        WriteOwnAttributeName(writer, "fixsm");
        writer << MeskWordOf(kFixWords, glyph->fixedSizeMode);
        WriteOwnReal(writer, "fixsx", glyph->fixedSizeScale.x);
        WriteOwnReal(writer, "fixsy", glyph->fixedSizeScale.y);
        // Only the vertical part of the shift is stored. After a read the horizontal part is
        // whatever the glyph held before.
        WriteOwnReal(writer, "fixty", glyph->fixedSizeShift.y);
    }
    WriteOwnAttributeName(writer, "glyph_type");
    writer << MeskWordOf(kTypeWords, glyph->glyphType);
    EndObjectStartTag(writer);
    // The font has to precede the path list: ReadGlyphElement takes a "path_list" met before any
    // "font" for the older layout and builds the font from its name instead.
    mesk.WriteFont(glyph->font, writer);
    WriteMatrixElement("transform_glypho", glyph->glyphOriginTransform, writer);
    // Written for arch glyphs only, while the reader accepts the element for any glyph type and
    // puts it in the same matrix slot.
    if (glyph->glyphType == GLYPH_TYPE_ARCH) {
        WriteMatrixElement("transform_pathr", glyph->workMatrices[2], writer);
    }
    WriteTransformElement(glyph->transform, writer);
    WritePathList(form, *glyph, writer);
    WriteOutlineAttachments(mesk, form, glyph, writer);
    if (CQZ_MivoObjectHiliteBox* box = glyph->highlightBox.get()) {
        writer << "<hilite_box ";
        WriteAppearance(form, *box, writer);
        EndObjectStartTag(writer);
        WriteTransformElement(box->transform, writer);
        WritePathList(form, *box, writer);
        writer << "</hilite_box>\n";
    }
    writer << "</glyph>\n";
}

bool ReadGlyphElement(CQZ_MivoMesk& mesk, const MESK_V456_FORM& form, CQZ_MivoObjectGlyph* glyph,
                      const CQZ_XmlElement& element) {
    MESK_CONTEXT& context = mesk.context;
    // Comes first because the checks that follow look at the font name and the glyph name as they
    // stand after the common attributes.
    ReadAppearance(form, context, *glyph, element);
    // The face name the glyph was made with, for the fonts the user is
    // asked about when they are missing.
    if (glyph->font.name.IsEmpty()) context.AddMissingFontName(glyph->GlyphFields().altName);
    // A name that is too long is emptied, not cut: 10 characters are kept, 11 leave an empty name.
    if (glyph->name.Length() > kMaxGlyphNameLength) glyph->name.Assign(u"");

    CQZ_XmlElement value;
    if (element.GetAttribute("glyph_id", value)) {
        // Only the low 16 bits are kept: 65601 (0x10041) becomes 65 (0x41).
        glyph->code = static_cast<std::uint16_t>(value.GetUInt() & 0xFFFFu);
    }
    if (element.GetAttribute("line", value)) glyph->line = value.GetInt(glyph->line);
    for (const GLYPH_METRIC_ATTRIBUTE& real : kGlyphMetricAttributes) ReadReal(element, real.name, glyph->*real.field);
    // Set before the read so that an element without "em" gets 1024 and not the glyph's earlier
    // value. UpdateEmScale follows once em is final.
    glyph->em = 1024.0;
    ReadReal(element, "em", glyph->em);
    glyph->UpdateEmScale();
    ReadReal(element, "em_xmin", glyph->emBox.xMin);
    ReadReal(element, "em_xmax", glyph->emBox.xMax);
    ReadReal(element, "em_ymin", glyph->emBox.yMin);
    ReadReal(element, "em_ymax", glyph->emBox.yMax);
    ReadReal(element, "justx", glyph->justification.x);
    ReadReal(element, "justy", glyph->justification.y);
    if (form.version >= 5) {
        ReadMeskWord(element, "fixsm", kFixWords, glyph->fixedSizeMode);
        glyph->previousFixedSizeMode = kNoFixApplied;
        ReadReal(element, "fixsx", glyph->fixedSizeScale.x);
        ReadReal(element, "fixsy", glyph->fixedSizeScale.y);
        ReadReal(element, "fixty", glyph->fixedSizeShift.y);
    }
    ReadMeskWord(element, "glyph_type", kTypeWords, glyph->glyphType);

    // Records whether a "font" child has already been met, so the order of the children matters:
    // "font" then "path_list" keeps the font that was read, whereas "path_list" first creates a
    // system font by name before the outline is read.
    bool fontRead = false;
    ForEachChildElement(element, [&](const std::u16string& word, const CQZ_XmlElement& child) {
        if (word == u"font") {
            mesk.ReadFont(glyph->font, child);
            fontRead = true;
        } else if (word == u"path_list") {
            if (!fontRead) {
                // An older layout: the font named by "library", as installed.
                const std::u16string face = glyph->GlyphFields().altName.ToWString();
                glyph->font.CreateByName(face.c_str());
                glyph->font.kind = FONT_KIND_SYSTEM;
            }
            ReadPathList(form, context, *glyph, child);
        } else if (word == u"transform_glypho") {
            ReadMatrixEntries(glyph->glyphOriginTransform, child);
        } else if (word == u"transform_pathr") {
            ReadMatrixEntries(glyph->workMatrices[2], child);
        } else if (word == u"transform") {
            ReadMatrix(glyph->transform, child);
        } else if (word == u"hilite_box") {
            // The element only fills a box the glyph already has; without one it is skipped and no
            // box is made.
            if (glyph->highlightBox != nullptr)
                mesk.ReadHiliteBox(glyph->highlightBox.get(), child);
        } else {
            ReadAttachmentChild(mesk, form, glyph, word, child);
        }
    });
    // The loop merely stores the matrix in the field. Applying it here, after all children, makes
    // the result independent of where "transform" stood among them.
    glyph->SetTransform(glyph->transform, TRANSFORM_NONE);
    if (glyph->highlightBox != nullptr) {
        glyph->highlightBox->SetPivot(glyph->GlyphFields().pivot.x, glyph->GlyphFields().pivot.y);
    }
    glyph->SetStyle(glyph->style, true);
    // The setter receives the very settings the glyph owns, so it must not release the old ones
    // before it has finished with its argument.
    if (glyph->Rare().rhinestoneSettings != nullptr) {
        glyph->SetRhinestoneSettings(glyph->Rare().rhinestoneSettings.get(), true);
    }
    return true;
}
