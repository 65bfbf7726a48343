// Straight text: the setters that change the glyphs of the selection, the
// font change that keeps fixed-size modes, and wrapping to a width.
#include <algorithm>

#include "geometry/units.h"
#include "model/object/object_counters.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"

namespace {

constexpr double kUnits = INTERNAL_UNITS_PER_INCH;

// What a range setter does after changing each glyph.
struct SETTER_TAIL {
    bool moveLine;  // later glyphs of the line follow a change of advance
    bool layout;    // the lines are stacked again from the range's first line
    bool justify;   // the lines are aligned again
};

bool IsWhiteSpace(std::uint16_t code) {
    return code == 32 || (code >= 9 && code <= 13);
}

}  // namespace

// Changes every glyph of the range, then lays the text out as `tail` says.
template <typename Change>
static bool RunSetter(CQZ_MivoObjectGroupText& text, bool wholeText, SETTER_TAIL tail,
                      Change change) {
    int low = 0, high = text.GlyphCount();
    if (!wholeText) text.RangeOf(low, high);
    // Each glyph follows the changes of advance before it on its line, summed
    // as the walk goes, so that a long line moves once and not once per glyph.
    double shift = 0.0;
    int line = -1;
    for (int i = low; i < high; ++i) {
        CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        if (glyph.line != line) {
            line = glyph.line;
            shift = 0.0;
        }
        if (shift != 0.0) MoveGlyph(glyph, shift, 0.0);
        const double before = glyph.advance;
        change(glyph);
        if (tail.moveLine && glyph.advance != before) shift += glyph.advance - before;
    }
    for (int i = high; shift != 0.0 && i < text.GlyphCount() && text.GlyphAt(i)->line == line; ++i)
        MoveGlyph(*text.GlyphAt(i), shift, 0.0);
    if (tail.layout && low < high) text.LayoutLines(text.GlyphAt(low)->line);
    if (tail.justify) text.ApplyJustification();
    text.ShowGlyphs();
    return true;
}

bool CQZ_MivoObjectGroupText::SetFixMode(int mode, bool wholeText) {
    return RunSetter(*this, wholeText, {true, true, true},
                     [mode](CQZ_MivoObjectGlyph& glyph) { glyph.SetFixedSizeMode(mode); });
}

bool CQZ_MivoObjectGroupText::SetFontSize(double size, TEXT_SETTER_FLAGS flags, bool wholeText) {
    const bool justify = (flags & TEXT_SETTER_NO_JUSTIFY) == 0;
    return RunSetter(*this, wholeText, {true, true, justify}, [size](CQZ_MivoObjectGlyph& glyph) {
        glyph.SetFontSize(size, false, GLYPH_SIZE_PARENT_LATER);
    });
}

bool CQZ_MivoObjectGroupText::SetFontWidth(double width, TEXT_SETTER_FLAGS flags, bool wholeText) {
    const bool justify = (flags & TEXT_SETTER_NO_JUSTIFY) == 0;
    return RunSetter(*this, wholeText, {true, false, justify},
                     [width](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontWidth(width, true); });
}

bool CQZ_MivoObjectGroupText::SetTracking(double factor, bool wholeText) {
    return RunSetter(*this, wholeText, {true, false, true},
                     [factor](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontTracking(factor); });
}

bool CQZ_MivoObjectGroupText::SetVerticalOffset(double offset, bool wholeText) {
    return RunSetter(*this, wholeText, {false, false, false},
                     [offset](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontVOffset(offset); });
}

bool CQZ_MivoObjectGroupText::SetRotation(double degrees, bool wholeText) {
    return RunSetter(*this, wholeText, {false, false, false},
                     [degrees](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontRotate(degrees); });
}

bool CQZ_MivoObjectGroupText::SetSkew(double degrees, bool wholeText) {
    return RunSetter(*this, wholeText, {false, false, false},
                     [degrees](CQZ_MivoObjectGlyph& glyph) { glyph.SetFontSkew(degrees); });
}

bool CQZ_MivoObjectGroupText::SetRotateType(int rotateTypeValue, bool wholeText) {
    return RunSetter(*this, wholeText, {false, false, false}, [&](CQZ_MivoObjectGlyph& glyph) {
        if (glyph.rotateType != rotateTypeValue) CountChange();
        glyph.rotateType = rotateTypeValue;
        if (rotateTypeValue == 0) glyph.skew = glyph.rotate;
        glyph.Rotate(glyph.rotate, glyph.skew, TRANSFORM_NONE);
    });
}

// --- Font ------------------------------------------------------------------------------

// The fixed-size modes of the range before a font change, given back run by
// run afterwards.
static void RestoreFixModes(CQZ_MivoObjectGroupText& text, int low,
                            const std::vector<std::int32_t>& modes) {
    const int start = text.cursorStart, end = text.cursorEnd;
    for (size_t first = 0; first < modes.size();) {
        size_t last = first;
        while (last + 1 < modes.size() && modes[last + 1] == modes[first]) ++last;
        text.cursorStart = low + static_cast<int>(first);
        text.cursorEnd = low + static_cast<int>(last) + 1;
        text.SetFixMode(modes[first], false);
        first = last + 1;
    }
    text.cursorStart = start;
    text.cursorEnd = end;
}

bool CQZ_MivoObjectGroupText::SetFont(const FONT_INFO* font, void* fontRequest, bool wholeText) {
    if (justification != TEXT_JUSTIFY_LEFT) {
        const int kept = justification;
        SetJustification(TEXT_JUSTIFY_LEFT);
        justification = kept;
    }
    int low = 0, high = GlyphCount();
    if (!wholeText) RangeOf(low, high);
    std::vector<std::int32_t> modes;
    for (int i = low; i < high; ++i) modes.push_back(GlyphAt(i)->fixedSizeMode);
    const bool anyFixed = std::any_of(modes.begin(), modes.end(), [](int m) { return m != 0; });
    if (anyFixed) SetFixMode(GLYPH_FIXED_SIZE_NONE, wholeText);
    for (int i = low; i < high; ++i) {
        CQZ_MivoObjectGlyph& glyph = *GlyphAt(i);
        glyph.previousFixedSizeMode = GLYPH_FIXED_SIZE_NONE;
        const double before = glyph.advance;
        glyph.ReplaceFont(font, fontRequest);
        ShiftRestOfLine(i, glyph.advance - before);
    }
    if (low < high) FinishEdit(GlyphAt(low)->line, true);
    if (anyFixed) RestoreFixModes(*this, low, modes);
    return true;
}

void CQZ_MivoObjectGroupText::ApplySizeFrom(const CQZ_MivoObjectGlyph* glyph) {
    if (!glyph || GlyphCount() == 0 || glyph->pendingSize == 1.0) return;
    const int start = cursorStart, end = cursorEnd;
    cursorStart = end - 1;
    SetFontSize(glyph->pendingSize, TEXT_SETTER_NONE, false);
    cursorStart = start;
    cursorEnd = end;
}

// --- Wrapping --------------------------------------------------------------------------

// Where new lines go so that no line passes the limit (internal units). A
// word wider than the limit gets one line of its own and is not broken again;
// nothing is ever broken before the first glyph of the text or of a line.
static std::vector<int> FindBreaks(CQZ_MivoObjectGroupText& text, double limit) {
    std::vector<int> breaks;
    double running = 0.0, word = 0.0;
    int wordStart = 0, lineStart = 0;
    bool previousWhite = false;
    for (int i = 0; i < text.GlyphCount(); ++i) {
        const CQZ_MivoObjectGlyph& glyph = *text.GlyphAt(i);
        const bool white = IsWhiteSpace(glyph.code);
        if (!white && previousWhite) {
            wordStart = i;
            word = 0.0;
        }
        const double width = CellBottomWidth(glyph);
        running += width;
        word += width;
        if (running > limit && wordStart > lineStart) {
            breaks.push_back(wordStart);
            lineStart = wordStart;
            running = word;
        }
        if (glyph.code == GLYPH_CODE_NEW_LINE) {
            running = 0.0;
            lineStart = i + 1;
        }
        previousWhite = white;
    }
    return breaks;
}

// A new-line glyph with the look of `model`; null when it cannot be loaded.
static CQZ_MivoObjectGlyph* NewLineLike(const CQZ_MivoObjectGlyph& model) {
    GLYPH_LOAD_REQUEST request;
    request.code = GLYPH_CODE_NEW_LINE;
    request.font = &model.font;
    request.size = model.fontSize;
    request.glyphType = model.glyphType;
    request.width = model.width;
    request.tracking = model.tracking;
    request.vOffset = model.vOffset;
    request.rotate = model.rotate;
    request.skew = model.skew;
    request.rotateType = model.rotateType;
    request.fixedSizeMode = model.fixedSizeMode;
    auto* glyph = new CQZ_MivoObjectGlyph;
    if (!LoadGlyphOutline(*glyph, request)) {
        delete glyph;
        return nullptr;
    }
    glyph->SetFontSize(model.fontSize, false, GLYPH_SIZE_NONE);
    return glyph;
}

bool CQZ_MivoObjectGroupText::WrapToWidth(double width) {
    const std::vector<int> breaks = FindBreaks(*this, width * kUnits);
    for (size_t n = 0; n < breaks.size(); ++n) {
        const int index = breaks[n] + static_cast<int>(n);
        SetCursor(index);
        if (CQZ_MivoObjectGlyph* newLine = NewLineLike(*GlyphAt(index))) {
            InsertTypedGlyph(newLine, nullptr, 0);
        }
    }
    return true;
}
