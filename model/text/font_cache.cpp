/*
 * Maintains four font lists (all, favourite, recent and document fonts) and a count of how often
 * each font name is used in the document. Texts feed the counts glyph by glyph: the tree methods
 * find the texts, the text methods visit their glyphs, and the single-font methods adjust count
 * and list together. A document font leaves its list when its count runs out, so adds and removes
 * must be paired. The find methods search the lists and return pointers or indexes into them,
 * which a later change to the list can make stale.
 */
#include "model/text/font_cache.h"

#include <algorithm>
#include <utility>

#include "model/object/object.h"
#include "model/text/glyph.h"
#include "model/text/group_text_path.h"
#include "platform/text/utf.h"

// Starts null; the methods below work on their own object and do not read it.
FONT_CACHE* g_currentFontCache = nullptr;

namespace {

// A negative index means the font was not found: nothing is erased and the index goes back to the
// caller unchanged.
int RemoveFontAt(FONT_LIST& list, int index) {
    if (index >= 0) list.erase(list.begin() + index);
    return index;
}

// "bold" and "italic" after the first "-", ignoring case.
std::int32_t StyleOfSuffix(std::u16string_view suffix) {
    // The whole suffix must match: "BOLD" gives bold, while "BoldItalic" equals neither word and
    // gives no style.
    std::u16string lower;
    for (char16_t c : suffix) lower.push_back(platform::WideToLower(c));
    if (lower == u"bold") return POSTSCRIPT_STYLE_BOLD;
    if (lower == u"italic") return POSTSCRIPT_STYLE_ITALIC;
    return POSTSCRIPT_STYLE_NONE;
}

}  // namespace

// Pointers from the FindBy methods and FindFallbackFont point into allFonts, so they must not be
// used after this.
void FONT_CACHE::FreeAll() {
    allFonts.clear();
    fileFontPaths.clear();
}

void FONT_CACHE::ClearDocumentFonts() {
    documentFonts.clear();
    // Only dropping existing counts is a change; clearing an empty map leaves the flag as it was.
    if (!usageMap.empty()) changed = 1;
    usageMap.clear();
}

void FONT_CACHE::Destroy() {
    FreeAll();
    favoriteFonts.clear();
    recentFonts.clear();
    ClearDocumentFonts();
}

int FONT_CACHE::AddFavoriteFont(const FONT_INFO* font) {
    if (!font || IndexOfFontName(favoriteFonts, font->name.view()) >= 0) return -1;
    favoriteFonts.push_back(CopyOfFont(*font));
    SortFontList(favoriteFonts);
    // Sorting may have moved the new entry, so its index is looked up again.
    return IndexOfFontName(favoriteFonts, font->name.view());
}

int FONT_CACHE::RemoveFavoriteFont(const FONT_INFO* font) {
    if (!font) return -1;
    return RemoveFontAt(favoriteFonts, IndexOfFontName(favoriteFonts, font->name.view()));
}

int FONT_CACHE::AddRecentFont(const FONT_INFO* font) {
    if (!font || IndexOfFontName(recentFonts, font->name.view()) >= 0) return -1;
    // A negative limit counts as 0; cast directly to the unsigned type it would become huge and
    // nothing would be trimmed.
    const std::size_t limit = static_cast<std::size_t>(std::max(recentLimit, 0));
    if (recentFonts.size() > limit) recentFonts.resize(limit);
    recentFonts.insert(recentFonts.begin(), CopyOfFont(*font));
    return static_cast<int>(recentFonts.size()) - 1;
}

// The use is counted before the duplicate test, so -1 for a font already listed still means one
// more use to release.
int FONT_CACHE::AddDocumentFont(const FONT_INFO* font) {
    if (!font) return -1;
    CountFontUsage(*font);
    if (IndexOfFontName(documentFonts, font->name.view()) >= 0) return -1;
    documentFonts.push_back(CopyOfFont(*font));
    SortFontList(documentFonts);
    return IndexOfFontName(documentFonts, font->name.view());
}

int FONT_CACHE::RemoveDocumentFont(const FONT_INFO* font) {
    if (!font) return -1;
    const int index = IndexOfFontName(documentFonts, font->name.view());
    if (index < 0) return -1;
    // While uses remain, the font stays listed and its current index is returned. After two adds,
    // the first removal leaves 1 and keeps it; the second leaves 0 and erases it. A listed font
    // without a count gives -1 here and is erased too.
    if (ReleaseFontUsage(*font) > 0) return index;
    return RemoveFontAt(documentFonts, index);
}

std::int32_t FONT_CACHE::CountFontUsage(const FONT_INFO& font) {
    // The key is the name alone, so fonts of one name share a count. A new name starts at 0 and is
    // raised to 1 below; only a new name sets the changed flag.
    auto [entry, added] = usageMap.try_emplace(font.name.ToWString(), 0);
    if (added) changed = 1;
    return ++entry->second;
}

std::int32_t FONT_CACHE::ReleaseFontUsage(const FONT_INFO& font) {
    const auto entry = usageMap.find(font.name.ToWString());
    if (entry == usageMap.end()) return -1;
    // Copied out first because erasing the entry invalidates the iterator.
    const std::int32_t left = --entry->second;
    if (left <= 0) {
        usageMap.erase(entry);
        changed = 1;
    }
    return left;
}

// Called once per glyph: five glyphs in one font give a count of 5 but a single list entry.
void FONT_CACHE::AddTextFont(const FONT_INFO& font) {
    CountFontUsage(font);
    if (IndexOfFontName(documentFonts, font.name.view()) >= 0) return;
    documentFonts.push_back(CopyOfFont(font));
    SortFontList(documentFonts);
}

void FONT_CACHE::RemoveTextFont(const FONT_INFO& font) {
    const int index = IndexOfFontName(documentFonts, font.name.view());
    // The list is tested first, so the count of a font that is not listed stays untouched.
    if (index >= 0 && ReleaseFontUsage(font) <= 0) RemoveFontAt(documentFonts, index);
}

namespace {

// The fonts of a text's glyphs, in glyph order.
std::vector<const FONT_INFO*> GlyphFonts(const CQZ_MivoObject& text) {
    // The pointers refer to the fonts held by the glyphs, so they are good only while those glyphs
    // exist and stay unchanged.
    std::vector<const FONT_INFO*> fonts;
    for (const CQZ_MivoObject* child : text.children) {
        if (child && child->type == OBJECT_TYPE_GLYPH) {
            fonts.push_back(&static_cast<const CQZ_MivoObjectGlyph*>(child)->font);
        }
    }
    return fonts;
}

// Texts of a tree: a text on its own; an object of two children, one a text
// on a path (a group path), gives that text and nothing else; other objects
// are walked.
template <typename Apply>
void WalkTexts(const CQZ_MivoObject* object, Apply apply) {
    if (!object) return;
    if (object->type == OBJECT_TYPE_TEXT) {
        // The walk stops at a text; its children are left to the applied function.
        apply(object);
        return;
    }
    // Exactly two children are required; with one or three the object is walked like an ordinary
    // group.
    if (object->children.size() == 2) {
        for (const CQZ_MivoObject* child : object->children) {
            if (dynamic_cast<const CQZ_MivoObjectGroupTextPath*>(child)) {
                apply(child);
                return;
            }
        }
    }
    for (const CQZ_MivoObject* child : object->children) WalkTexts(child, apply);
}

}  // namespace

void FONT_CACHE::AddTextFonts(const CQZ_MivoObject* text) {
    if (!text) return;
    for (const FONT_INFO* font : GlyphFonts(*text)) AddTextFont(*font);
}

// Releases by the names the glyphs carry now, so call it before changing a glyph's font or taking
// glyphs out; otherwise the old name keeps its count.
void FONT_CACHE::RemoveTextFonts(const CQZ_MivoObject* text) {
    if (!text) return;
    for (const FONT_INFO* font : GlyphFonts(*text)) RemoveTextFont(*font);
}

void FONT_CACHE::AddTextFontsInTree(const CQZ_MivoObject* object) {
    WalkTexts(object, [this](const CQZ_MivoObject* text) { AddTextFonts(text); });
}

void FONT_CACHE::RemoveTextFontsInTree(const CQZ_MivoObject* object) {
    WalkTexts(object, [this](const CQZ_MivoObject* text) { RemoveTextFonts(text); });
}

FONT_INFO* FONT_CACHE::FindByName(std::u16string_view name) const {
    const int index = IndexOfFontName(allFonts, name);
    return index >= 0 ? allFonts[static_cast<std::size_t>(index)].get() : nullptr;
}

const FONT_LIST& FONT_CACHE::ListOfKind(std::int32_t listKind) const {
    switch (listKind) {
    case FONT_LIST_FAVORITE: return favoriteFonts;
    case FONT_LIST_DOCUMENT: return documentFonts;
    case FONT_LIST_RECENT: return recentFonts;
    // An unknown kind falls back to the full list, so the result is always a valid reference.
    default: return allFonts;
    }
}

// Compares with IsSameFont rather than by name, unlike the add and remove methods.
int FONT_CACHE::FindInList(const FONT_INFO& font, std::int32_t listKind) const {
    const FONT_LIST& list = ListOfKind(listKind);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i]->IsSameFont(font)) return static_cast<int>(i);
    }
    return -1;
}

FONT_INFO* FONT_CACHE::FindByPostScriptName(std::u16string_view name, std::int32_t& style) const {
    style = POSTSCRIPT_STYLE_NONE;
    if (name.empty()) return nullptr;
    const std::size_t hyphen = name.find(u'-');
    const std::int32_t suffixStyle = hyphen == std::u16string_view::npos
                                         ? POSTSCRIPT_STYLE_NONE
                                         : StyleOfSuffix(name.substr(hyphen + 1));
    // An exact match anywhere in the list wins over a partial one, and it too reports the style
    // read from the suffix.
    for (const auto& font : allFonts) {
        if (font->postScriptName.view() == name) {
            style = suffixStyle;
            return font.get();
        }
    }
    // A name with nothing before its hyphen has no family to look for.
    if (hyphen == std::u16string_view::npos || hyphen == 0) return nullptr;
    // The base cannot be empty here; an empty string is found in every name and would match the
    // first font. For "Foo-Bold" the base "Foo" also matches inside "MyFooSans", and the first hit
    // in list order is taken.
    const std::u16string_view base = name.substr(0, hyphen);
    for (const auto& font : allFonts) {
        if (font->postScriptName.view().find(base) != std::u16string_view::npos) {
            style = suffixStyle;
            return font.get();
        }
    }
    return nullptr;
}

// Tries the choices in falling order of preference and returns null only when allFonts is empty.
FONT_INFO* FONT_CACHE::FindFallbackFont() const {
    if (FONT_INFO* arial = FindByName(u"Arial")) return arial;
    if (FONT_INFO* helvetica = FindByName(u"Helvetica")) return helvetica;
    // The desktop's sans-serif face: the list's first font is whatever sorts
    // first, often a serif or a symbol face.
    platform::FONT_FACE_LOCATION sans;
    // The empty test comes first, so the platform is not asked when no result could be used. A
    // matched family that is not in allFonts falls through to the first font.
    if (!allFonts.empty() && platform::MatchFontFace(platform::FONT_FACE_REQUEST{}, sans)) {
        if (FONT_INFO* desktopSans = FindByName(sans.family)) return desktopSans;
    }
    return allFonts.empty() ? nullptr : allFonts.front().get();
}
