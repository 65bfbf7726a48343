// The PDF importer's text: every shown string becomes an editable text whose
// glyphs come from the font program embedded in the file (Type 1, CFF or
// TrueType: the glyphs its author drew, where an installed face of the same
// name may be another cut with other metrics), else from an installed font
// of the same name, else from the fallback font. Glyphs advance by the
// widths the file gives, and the text is placed by the text and current
// matrices.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "foundation/files/file_path.h"
#include "importexport/importers/pdf_font_program.h"
#include "importexport/importers/pdf_importer.h"
#include "importexport/pdf_module/pdf_module_entries.h"
#include "model/group/group.h"
#include "model/object/appearance_types.h"
#include "model/object/color_values.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "model/text/glyph.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "platform/files/known_folders.h"
#include "platform/fonts/font_catalog.h"

namespace {

// Writes an embedded font program to a new file of a private folder under a
// name of its own making (never one the file gives); empty when it cannot.
std::string WritePrivateFontFile(const std::uint8_t* program, std::size_t size) {
    const std::string folder = platform::PrivateTempFolder();
    if (folder.empty() || program == nullptr || size == 0) return {};
    std::string name = folder + "/pdf-font-XXXXXX.ttf";
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return {};
    std::size_t written = 0;
    while (written < size) {
        const ssize_t n = ::write(fd, program + written, size - written);
        if (n <= 0) break;
        written += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (written != size) {
        ::unlink(name.c_str());
        return {};
    }
    return name;
}

std::int32_t StyleOfSuffix(std::u16string suffix) {
    for (char16_t& c : suffix)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (suffix == u"bold") return POSTSCRIPT_STYLE_BOLD;
    if (suffix == u"italic") return POSTSCRIPT_STYLE_ITALIC;
    return POSTSCRIPT_STYLE_NONE;
}

// An installed font of the PostScript name: its exact name, else its family
// (the text before the first "-"), also through the desktop's metric
// aliases (a name the fonts lack, as Arial, finds its look-alike), with the
// style the suffix names. `defaultFamily` is what fontconfig answers for a
// name it does not know: that answer is no alias.
FONT_INFO* FindInstalledFont(const std::string& baseName, const std::u16string& defaultFamily,
                             std::int32_t& style) {
    style = POSTSCRIPT_STYLE_NONE;
    FONT_CACHE* cache = g_currentFontCache;
    if (!cache || baseName.empty()) return nullptr;
    const CQZ_String wide = CQZ_String::FromUtf8(baseName);
    const std::u16string name(wide.c_str());
    for (const auto& font : cache->allFonts)
        if (font->postScriptName.view() == name) return font.get();
    if (FONT_INFO* font = cache->FindByName(name)) return font;
    const std::size_t hyphen = name.find(u'-');
    const std::u16string family = hyphen == std::u16string::npos ? name : name.substr(0, hyphen);
    if (family.empty()) return nullptr;
    const std::int32_t suffixStyle = hyphen == std::u16string::npos
                                         ? POSTSCRIPT_STYLE_NONE
                                         : StyleOfSuffix(name.substr(hyphen + 1));
    if (hyphen != std::u16string::npos) {
        for (const auto& font : cache->allFonts) {
            if (font->postScriptName.view() == family || font->name.view() == family) {
                style = suffixStyle;
                return font.get();
            }
        }
    }
    platform::FONT_FACE_REQUEST request;
    request.family = family;
    platform::FONT_FACE_LOCATION location;
    if (platform::MatchFontFace(request, location) && location.family != defaultFamily) {
        if (FONT_INFO* font = cache->FindByName(location.family)) {
            style = suffixStyle;
            return font;
        }
    }
    return nullptr;
}

// The letters of the Latin ligature characters U+FB00 to U+FB06.
const char16_t* LigatureLetters(char16_t unit) {
    static const char16_t* const kLetters[] = {u"ff", u"fi", u"fl", u"ffi", u"ffl", u"\u017Ft", u"st"};
    return unit >= 0xFB00 && unit <= 0xFB06 ? kLetters[unit - 0xFB00] : nullptr;
}

// One unit to lay out, with the width of its code and the number of letters
// sharing that width.
struct SHOWN_UNIT {
    char16_t unit;
    double width;
    std::int32_t letters;
    double adjustment;  // thousandths of the size, before the unit
};

// The text's units; a ligature character the font has no glyph for comes
// as its letters, which share its width.
std::vector<SHOWN_UNIT> ShownUnits(const ZV_PDF_TEXT& text, const FONT_INFO& font, double size,
                                   const std::map<char16_t, char16_t>& programCharacters) {
    std::vector<SHOWN_UNIT> units;
    units.reserve(text.unitCount);
    for (std::size_t i = 0; i < text.unitCount; ++i) {
        const auto shown = programCharacters.find(text.units[i]);
        const char16_t unit = shown == programCharacters.end() ? text.units[i] : shown->second;
        const SHOWN_UNIT entry{unit, text.widths[i], std::max(1, text.letters[i]),
                               i < text.adjustmentCount ? text.adjustments[i] : 0.0};
        const char16_t* letters = LigatureLetters(entry.unit);
        if (letters != nullptr) {
            CQZ_MivoObjectGlyph probe;
            GLYPH_LOAD_REQUEST load;
            load.code = static_cast<std::uint16_t>(entry.unit);
            load.font = &font;
            load.size = std::fabs(size) / 96.0;
            if (LoadGlyphOutline(probe, load) && GlyphFontMapsCharacter(probe, entry.unit))
                letters = nullptr;
        }
        if (letters == nullptr) {
            units.push_back(entry);
            continue;
        }
        const std::u16string split(letters);
        for (std::size_t k = 0; k < split.size(); ++k) {
            units.push_back(SHOWN_UNIT{split[k], entry.width,
                                       entry.letters * static_cast<std::int32_t>(split.size()),
                                       k == 0 ? entry.adjustment : 0.0});
        }
    }
    return units;
}

}  // namespace

void CQZ_MivoObjectImporterPdf::BeginText() {
    textGroup_ = nullptr;
}

void CQZ_MivoObjectImporterPdf::EndText() {
    textGroup_ = nullptr;
}

CQZ_MivoObjectImporterPdf::FONT_CHOICE& CQZ_MivoObjectImporterPdf::ChooseFont(
    const ZV_PDF_FONT* font) {
    auto [entry, added] = fontChoices_.try_emplace(font);
    FONT_CHOICE& choice = entry->second;
    if (!added) {
        if (!choice.font) choice.font = lastFont_;
        return choice;
    }
    if (!defaultFamilyKnown_) {
        platform::FONT_FACE_REQUEST unknown;
        unknown.family = u"zz-no-such-family";
        platform::FONT_FACE_LOCATION location;
        if (platform::MatchFontFace(unknown, location)) defaultFamily_ = location.family;
        defaultFamilyKnown_ = true;
    }
    const std::string lookup = font && font->baseName ? font->baseName : std::string();
    std::int32_t installedStyle = 0;
    FONT_INFO* installed = FindInstalledFont(lookup, defaultFamily_, installedStyle);
    if (font && font->program && font->programBytes > 0) {
        // The program as the text's characters find its glyphs.
        const std::vector<std::uint8_t> remapped = RemapPdfFontProgram(*font);
        const std::string file =
            remapped.empty() ? WritePrivateFontFile(font->program, font->programBytes)
                             : WritePrivateFontFile(remapped.data(), remapped.size());
        if (!file.empty()) {
            auto embedded = std::make_unique<FONT_INFO>();
            CQZ_FilePath path;
            path.SetPathUtf8(file);
            if (embedded->LoadFromFile(path)) {
                if (!lookup.empty()) embedded->name = CQZ_String::FromUtf8(lookup);
                if (remapped.empty()) {
                    auto glyphs = PdfFontProgramGlyphs(*font);
                    if (!glyphs.empty())
                        embedded->glyphIndices =
                            std::make_shared<const std::map<std::uint16_t, std::uint32_t>>(
                                std::move(glyphs));
                }
                choice.embedded = std::move(embedded);
                choice.font = choice.embedded.get();
                choice.standIn = installed   ? installed
                                 : lastFont_ ? lastFont_
                                 : g_currentFontCache ? g_currentFontCache->FindFallbackFont()
                                                      : nullptr;
                choice.standInStyle = installed ? installedStyle : 0;
                if (remapped.empty()) choice.programCharacters = PdfFontProgramCharacters(*font);
                return choice;
            }
            ::unlink(file.c_str());
        }
    }
    if (installed) {
        choice.font = installed;
        choice.style = installedStyle;
        lastFont_ = installed;
        return choice;
    }
    // Later texts in such a font take the last font found at their time.
    if (!lastFont_ && g_currentFontCache) lastFont_ = g_currentFontCache->FindFallbackFont();
    choice.font = nullptr;
    return choice;
}

double CQZ_MivoObjectImporterPdf::ShowText(const ZV_PDF_TEXT* text) {
    PDF_IMPORT_STATE* state = GetCurrentState();
    if (!text || !state || !container_) return 0;
    FONT_CHOICE& choice = ChooseFont(text->font);
    FONT_INFO* chosen = choice.font ? choice.font : lastFont_;
    const std::int32_t style = choice.font ? choice.style : 0;

    // Built apart from the page, so that its glyphs do not measure the
    // page again each; it joins the text object's group when finished.
    auto* group = new CQZ_MivoObjectGroupText;

    const auto requestOf = [](FONT_INFO& request, const FONT_INFO& font, std::int32_t style) {
        request.CopyFrom(font);
        request.bold = (style & POSTSCRIPT_STYLE_BOLD) ? 1 : 0;
        request.italic = (style & POSTSCRIPT_STYLE_ITALIC) ? 1 : 0;
        if (request.kind == FONT_KIND_SYSTEM) request.ApplyStyleToLogFont();
    };
    FONT_INFO request;
    if (chosen) requestOf(request, *chosen, style);
    // The characters the file's own program has no glyph for.
    FONT_INFO standInRequest;
    const bool standIn = choice.font && choice.embedded && choice.standIn;
    if (standIn) requestOf(standInRequest, *choice.standIn, choice.standInStyle);
    const double size = text->fontSize;  // points: one point is one unit until the page is placed
    const double th = text->horizontalScale;
    // Each glyph advances by the width the file gives plus the spacings, in
    // text space units.
    double advance = 0;
    double pendingShift = 0;  // a `TJ` adjustment before the first glyph
    if (chosen && std::isfinite(size) && size != 0) {
        TEXT_GLYPH_BATCH batch(*group);
        const std::vector<SHOWN_UNIT> shown = ShownUnits(*text, request, size, choice.programCharacters);
        for (const SHOWN_UNIT& entry : shown) {
            const char16_t unit = entry.unit;
            const double adjust = -entry.adjustment / 1000.0 * size;
            if (group->children.empty()) {
                pendingShift += adjust;
            } else if (adjust != 0) {
                // The adjustment moves this glyph: the one before advances further.
                CQZ_MivoObjectGlyph* last = group->GlyphAt(group->GlyphCount() - 1);
                const double natural = last->advance * 96.0;
                if (natural > 0) last->SetFontTracking(last->tracking * (natural + adjust) / natural);
                advance += adjust;
            }
            GLYPH_LOAD_REQUEST load;
            load.code = static_cast<std::uint16_t>(unit);
            load.font = &request;
            load.size = std::fabs(size) / 96.0;
            // The width the file gives the code (a ligature's split between
            // its letters), with the spacings; the glyph's own advance when
            // the file gives none.
            const auto wantedWidth = [&](double natural) {
                double wanted = natural;
                const double width = entry.width;
                if (width >= 0 && std::isfinite(width))
                    wanted = width / 1000.0 * std::fabs(size) / entry.letters;
                wanted += text->characterSpacing;
                if (unit == u' ') wanted += text->wordSpacing;
                return std::isfinite(wanted) ? wanted : natural;
            };
            auto* glyph = new CQZ_MivoObjectGlyph;
            bool loaded = LoadGlyphOutline(*glyph, load);
            if (standIn && (!loaded || !GlyphFontMapsCharacter(*glyph, unit))) {
                load.font = &standInRequest;
                delete glyph;
                glyph = new CQZ_MivoObjectGlyph;
                loaded = LoadGlyphOutline(*glyph, load);
            }
            if (!loaded || !group->InsertTypedGlyph(glyph, nullptr, 0)) {
                delete glyph;
                // A code the font lacks still takes its room on the line.
                const double room = wantedWidth(0);
                if (group->children.empty()) {
                    pendingShift += room;
                } else if (room != 0) {
                    CQZ_MivoObjectGlyph* last = group->GlyphAt(group->GlyphCount() - 1);
                    const double natural = last->advance * 96.0;
                    if (natural > 0 && natural + room > 0)
                        last->SetFontTracking(last->tracking * (natural + room) / natural);
                }
                if (!group->children.empty()) advance += room;
                continue;
            }
            if (std::fabs(size) / 96.0 != glyph->fontSize)
                glyph->SetFontSize(std::fabs(size) / 96.0, true, GLYPH_SIZE_NONE);
            const double natural = glyph->advance * 96.0;
            const double wanted = wantedWidth(natural);
            if (natural > 0 && wanted != natural && wanted > 0)
                glyph->SetFontTracking(wanted / natural);
            advance += wanted;
        }
    }
    group->ApplyJustification();
    group->ShowGlyphs();

    // From the text's own frame (y down, first glyph's origin on the
    // baseline) into text space, then by the line's offsets, the text matrix
    // and the current matrix into page space.
    double originX = 0, baseline = 0;
    if (group->GlyphCount() > 0) {
        const CQZ_MivoObjectGlyph& first = *group->GlyphAt(0);
        originX = GlyphX(first);
        // A glyph of a font file's face has its baseline at the em's bottom
        // less the face's descent, one of an installed font at its ascent:
        // the two part wherever a face's ascent and descent do not add up to
        // its em, as in most embedded programs.
        const bool fromFace = (first.font.kind == FONT_KIND_FILE || first.font.kind == FONT_KIND_CONTENT) &&
                              const_cast<FONT_INFO&>(first.font).GetFace(nullptr) != nullptr;
        const double above = fromFace ? first.fontSize - first.descent : first.ascent;
        baseline = GlyphY(first) + (above + first.vOffset) * 96.0;
    }
    MATRIX_3X3 place = PdfRowMatrix(th, 0, 0, -1, -originX * th, baseline);
    const double* tm = text->textMatrix;
    place.Multiply(PdfRowMatrix(1, 0, 0, 1, (text->lineAdvance + pendingShift) * th + text->lineOffsetX,
                             text->lineOffsetY + text->rise));
    place.Multiply(PdfRowMatrix(tm[0], tm[1], tm[2], tm[3], tm[4], tm[5]));
    place.Multiply(state->matrix);
    if (group->GlyphCount() > 0) group->ApplyTransform(place, TRANSFORM_COMMIT);

    // Colours by render mode: fill for 0, 2, 4, 6; stroke for 1, 2, 5, 6.
    const int mode = text->renderMode;
    if (mode == 0 || mode == 2 || mode == 4 || mode == 6) {
        const double* c = text->hasFillColor ? text->fillColor : nullptr;
        const std::uint32_t ref = c ? 0 : state->fillColor;
        group->SetFillColor(c ? MakeRgbColor(c[0], c[1], c[2]) : ColorFromColorRef(ref));
        group->SetFillType(FILL_TYPE_COLOR);
        // Text is painted at the state's opacity as paths are.
        group->SetFillAlpha(state->fillAlpha);
    } else {
        group->SetFillType(FILL_TYPE_NONE);
    }
    if (mode == 1 || mode == 2 || mode == 5 || mode == 6) {
        const double* c = text->hasStrokeColor ? text->strokeColor : nullptr;
        group->SetStrokeColor(c ? MakeRgbColor(c[0], c[1], c[2])
                                : ColorFromColorRef(state->strokeColor));
        group->SetStrokeType(STROKE_TYPE_COLOR);
        group->SetStrokeAlpha(state->strokeAlpha);
    } else {
        group->SetStrokeType(STROKE_TYPE_NONE);
    }
    group->NameFromGlyphs();
    const double advanced = advance + pendingShift;
    if (group->GlyphCount() == 0 || text->hidden) {
        delete group;
        return advanced;
    }
    if (!textGroup_) {
        textGroup_ = new CQZ_MivoObjectGroup;
        container_->AddChild(textGroup_);
    }
    PlaceObject(group, textGroup_, static_cast<int>(textGroup_->children.size()));
    return advanced;
}
