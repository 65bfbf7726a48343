#include "importexport/pdf/pdf_type3_text.h"

#include <podofo/podofo.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "importexport/pdf/pdf_font.h"
#include "importexport/pdf/pdf_form_run.h"
#include "importexport/pdf/pdf_graphics_state.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "importexport/pdf/pdf_resource_stack.h"
#include "importexport/pdf/pdf_stream_data.h"
#include "importexport/pdf/pdf_text_object.h"

namespace {

// A glyph's content is small; a larger stream is no glyph, and a font keeps
// at most this much of its glyphs' content.
constexpr std::size_t kMaxType3GlyphBytes = std::size_t(1) << 20;
constexpr std::size_t kMaxType3FontBytes = std::size_t(16) << 20;

// The glyph's decoded content, read once for the font; null past the
// font's budget or for a stream that cannot be read.
const std::vector<char>* GlyphContent(PDF_TYPE3_GLYPHS& glyphs, const PoDoFo::PdfObject* procedure) {
    auto found = glyphs.decoded.find(procedure);
    if (found == glyphs.decoded.end()) {
        std::vector<char> content;
        if (glyphs.decodedBytes >= kMaxType3FontBytes ||
            !AppendDecodedStream(procedure, content,
                                 std::min(kMaxType3GlyphBytes,
                                          kMaxType3FontBytes - glyphs.decodedBytes)))
            content.clear();
        glyphs.decodedBytes += content.size();
        found = glyphs.decoded.emplace(procedure, std::move(content)).first;
    }
    return found->second.empty() ? nullptr : &found->second;
}

const PoDoFo::PdfObject* GlyphProcedure(const PDF_PAGE_READER& reader, const PDF_FONT& font,
                                        uint32_t code) {
    const auto name = font.differences.find(static_cast<int8_t>(code & 0xff));
    if (name == font.differences.end()) return nullptr;
    const PoDoFo::PdfObject* entry =
        font.type3->charProcs->GetDictionary().GetKey(PoDoFo::PdfName(name->second));
    const PoDoFo::PdfObject* procedure = entry ? ResolvePdfObject(entry, reader.Document) : nullptr;
    return procedure && procedure->HasStream() ? procedure : nullptr;
}

// The move the `TJ` adjustment before unit `i` asks for, unscaled text space.
double AdjustmentBefore(const PDF_TEXT_OBJECT& text, std::size_t i) {
    const double move =
        i < text.adjustments.size() ? -text.adjustments[i] / 1000.0 * text.fontSize : 0.0;
    return std::isfinite(move) ? move : 0.0;
}

// The advance of the code: its width, in glyph space, and the spacings.
double CodeAdvance(const PDF_TEXT_OBJECT& text, uint32_t code) {
    const PDF_FONT& font = *text.font;
    const double width = std::max(0.0, PdfFontCodeWidth(font, code)) * font.type3->fontMatrix[0];
    const double advance =
        width * text.fontSize + text.characterSpacing + (code == 32 ? text.wordSpacing : 0.0);
    return std::isfinite(advance) ? advance : 0.0;
}

void DrawGlyph(PDF_PAGE_READER& reader, const PDF_TEXT_OBJECT& text,
               const PoDoFo::PdfObject* procedure) {
    // A glyph that shows itself, or glyphs past the page's budget of nested
    // runs, draw nothing.
    if (!PdfMayRunNested(reader, procedure)) return;
    PDF_TYPE3_GLYPHS& glyphs = *text.font->type3;
    const std::vector<char>* content = GlyphContent(glyphs, procedure);
    if (!content) return;
    const double size = text.fontSize, th = text.horizontalScale;
    const double scale[6] = {size * th, 0, 0, size, 0, 0};
    const double place[6] = {1, 0, 0, 1, text.lineOffsetX + text.lineAdvance * th,
                             text.lineOffsetY + text.rise};
    double m[6];
    MultiplyPdfMatrix(glyphs.fontMatrix, scale, m);
    MultiplyPdfMatrix(m, place, m);
    MultiplyPdfMatrix(m, text.textMatrix, m);
    for (double v : m)
        if (!std::isfinite(v)) return;

    const PDF_PAGE_CALLBACKS& calls = reader.Callbacks;
    PushGraphicsState(reader.StateStack);
    PDF_GRAPHICS_STATE& state = *CurrentGraphicsState(reader.StateStack);
    MultiplyPdfMatrix(m, state.ctm, state.ctm);
    if (calls.SaveState) calls.SaveState(reader.UserData);
    if (calls.ConcatMatrix) calls.ConcatMatrix(m[0], m[1], m[2], m[3], m[4], m[5], reader.UserData);
    PDF_FORM_XOBJECT pushed;
    pushed.reader = &reader;
    PushFormResources(reader.ResourceStack, glyphs.dictionary, reader.Document, pushed);
    RunNestedContent(reader, procedure, *content);
    PopFormResources(pushed);
    if (calls.RestoreState) calls.RestoreState(reader.UserData);
    PopGraphicsState(reader.StateStack);
}

}  // namespace

bool ShowType3Text(PDF_PAGE_READER& reader, PDF_TEXT_OBJECT& text) {
    const PDF_FONT* font = text.font.get();
    if (!font || font->kind != PDF_FONT_TYPE3 || !font->type3 || !font->type3->charProcs)
        return false;
    // Modes 3 and 7 place text without painting it.
    const bool painted = text.renderMode != 3 && text.renderMode != 7 && !text.hidden;
    for (std::size_t i = 0; i < text.shownCodes.size(); ++i) {
        const uint32_t code = text.shownCodes[i];
        // The further letters of one code's text share its glyph.
        if (code & kPdfLigatureLetter) continue;
        text.lineAdvance += AdjustmentBefore(text, i);
        if (painted)
            if (const PoDoFo::PdfObject* procedure = GlyphProcedure(reader, *font, code))
                DrawGlyph(reader, text, procedure);
        text.lineAdvance += CodeAdvance(text, code);
    }
    return true;
}
