/*
 * Boils a set of borrowed glyphs down to one group of values plus a flag for each value that
 * varies. Glyphs are collected with AddGlyph; Summarize then takes the first as the reference and
 * compares the others with it, so it must run again after the set changes. Justification and line
 * spacing belong to the parent text and are reached through the glyph's parent. The glyphs must
 * outlive their use here, since only pointers are kept.
 */
#include "model/text/glyph_attributes.h"

#include "model/text/glyph.h"
#include "model/text/group_text.h"

namespace {

// The text a glyph belongs to, or null.
const CQZ_MivoObjectGroupText* TextOf(const CQZ_MivoObjectGlyph& glyph) {
    // The type is tested before the cast; a parent of another class still gives null.
    if (!glyph.parent || glyph.parent->type != OBJECT_TYPE_TEXT) return nullptr;
    return dynamic_cast<const CQZ_MivoObjectGroupText*>(glyph.parent);
}

// The values that a summary and a glyph both hold, by the same names.
template <typename From>
void TakeGlyphValues(GLYPH_ATTRIBUTES& to, const From& from) {
    // Font, rotate type, justification and line spacing are left to the callers, which get them in
    // different ways.
    to.fontSize = from.fontSize;
    to.tracking = from.tracking;
    to.vOffset = from.vOffset;
    to.width = from.width;
    to.rotate = from.rotate;
    to.skew = from.skew;
    to.fixedSizeMode = from.fixedSizeMode;
}

}  // namespace

void GLYPH_ATTRIBUTES::CopyFrom(const GLYPH_ATTRIBUTES& other) {
    if (&other == this) return;
    font.CopyFrom(other.font);
    TakeGlyphValues(*this, other);
    lineSpacing = other.lineSpacing;
    rotateType = other.rotateType;
    justification = other.justification;
    mixed = other.mixed;
}

void GLYPH_ATTRIBUTES::AddGlyph(CQZ_MivoObjectGlyph* glyph) {
    glyphs.push_back(glyph);
}

// The destructor calls this as well, so it runs a second time after an explicit call.
void GLYPH_ATTRIBUTES::Free() {
    glyphs.clear();
    glyphs.shrink_to_fit();
    font.Free();
}

void GLYPH_ATTRIBUTES::Summarize() {
    // Flags are cleared before the early return, so an empty list reports nothing as mixed, while
    // the values keep what they held.
    mixed.fill(0);
    if (glyphs.empty() || !glyphs.front()) return;
    CQZ_MivoObjectGlyph& first = *glyphs.front();
    if (&first.font != &font) font.CopyFrom(first.font);
    TakeGlyphValues(*this, first);
    rotateType = first.GetRotateType();
    // For a glyph outside a text, both values stay as they were.
    if (const CQZ_MivoObjectGroupText* text = TextOf(first)) {
        justification = text->justification;
        lineSpacing = text->lineSpacing;
    }
    // Doubles that are not numbers count as different.
    const auto mark = [this](GLYPH_ATTRIBUTE value, bool differs) {
        // Flags are only ever set here: with sizes 1, 2, 1 the second glyph marks the size and the
        // third does not clear it.
        if (differs) mixed[value] = 1;
    };
    for (std::size_t i = 1; i < glyphs.size(); ++i) {
        CQZ_MivoObjectGlyph* glyph = glyphs[i];
        if (!glyph) continue;
        mark(GLYPH_ATTRIBUTE_FONT, font.IsDifferentFont(glyph->font));
        // Compared exactly, without tolerance: 1 and 1.0001 count as mixed.
        mark(GLYPH_ATTRIBUTE_FONT_SIZE, glyph->fontSize != fontSize);
        mark(GLYPH_ATTRIBUTE_TRACKING, glyph->tracking != tracking);
        mark(GLYPH_ATTRIBUTE_VOFFSET, glyph->vOffset != vOffset);
        mark(GLYPH_ATTRIBUTE_WIDTH, glyph->width != width);
        mark(GLYPH_ATTRIBUTE_ROTATE_TYPE, glyph->GetRotateType() != rotateType);
        mark(GLYPH_ATTRIBUTE_ROTATE, glyph->rotate != rotate);
        mark(GLYPH_ATTRIBUTE_SKEW, glyph->skew != skew);
        mark(GLYPH_ATTRIBUTE_FIXED_SIZE_MODE, glyph->fixedSizeMode != fixedSizeMode);
        if (const CQZ_MivoObjectGroupText* text = TextOf(*glyph)) {
            mark(GLYPH_ATTRIBUTE_JUSTIFICATION, text->justification != justification);
            mark(GLYPH_ATTRIBUTE_LINE_SPACING, text->lineSpacing != lineSpacing);
        }
    }
}

GLYPH_ATTRIBUTES& DefaultGlyphAttributes() {
    // Built once, on the first call, and never deleted, so the reference stays valid even while
    // other statics are destroyed at exit.
    static GLYPH_ATTRIBUTES* defaults = [] {
        auto* made = new GLYPH_ATTRIBUTES;
        made->font.CreateSystemDefault();
        return made;
    }();
    return *defaults;
}
