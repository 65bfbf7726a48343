/*
 * Builds and grows the strip of preview glyphs of a font, and keeps a few small lists beside it.
 * Build collects the character codes, makes an empty slot for each and loads glyphs in order until
 * the preview has its first batch; GetPreviewGlyph carries on behind the last glyph shown when a
 * later index is wanted. Both go through GetGlyph, which fills a slot on first use. `glyphs` owns
 * the objects and `preview` only points to them, so the two must be cleared together.
 */
#include "library/fonts/font_glyph_set.h"

#include "model/services/font_preview_service.h"
#include "model/services/model_services.h"
#include "model/text/glyph_loading.h"

namespace {

constexpr std::size_t kFirstPreviewGlyphs = 80;
constexpr std::size_t kPreviewGrowth = 40;

class GlyphPreviewService : public CQZ_FontPreviewService {
public:
    FONT_GLYPH_SET* BuildPreviewSet(const FONT_INFO& font, void* contentContext,
                                    bool fullCharacterSet) override {
        // Build has true as its one result, so a set is handed out in every case, possibly with an
        // empty preview. The caller holds it until it comes back through FreePreviewSet, whose
        // delete matches this new.
        auto* set = new FONT_GLYPH_SET;
        set->Build(font, contentContext, fullCharacterSet);
        return set;
    }
    void FreePreviewSet(FONT_GLYPH_SET* set) override { delete set; }
};

void SetGlyphColoursBlack(CQZ_MivoObjectGlyph& glyph) {
    CQZ_Color black{};
    black.SetRgb(0.0, 0.0, 0.0);
    // Written after SetRgb, so these values win over anything that call stored in the same fields.
    black.cyan = black.magenta = black.yellow = black.black = 0.0;
    black.model = 1;
    glyph.StoreFillColor(black);
    glyph.StoreStrokeColor(black);
}

}  // namespace

std::vector<std::uint16_t> FontCharacterCodes(FT_Face face) {
    std::vector<std::uint16_t> codes;
    if (face == nullptr) return codes;
    FT_UInt index = 0;
    // FreeType reports the end of the map with a glyph index of zero. The loop tests the index and
    // not the code, because 0 can be a mapped code.
    for (FT_ULong code = FT_Get_First_Char(face, &index); index != 0;
         code = FT_Get_Next_Char(face, code, &index)) {
        if (code > 0xFFFF) break;  // codes ascend: the rest do not fit either
        codes.push_back(static_cast<std::uint16_t>(code));
    }
    return codes;
}

bool FONT_GLYPH_SET::Build(const FONT_INFO& source, void* context, bool fullCharacterSet) {
    name = source.name.text != nullptr ? source.name.text : u"";
    // A rebuild may pass the set's own `font`, which is then not copied onto itself.
    if (&source != &font) font.CopyFrom(source);
    // GetGlyph reads `font`, its character list and this context, so all three must be in place
    // before the loop below.
    contentContext = context;
    if (font.characterList == nullptr) font.characterList = new FONT_CHAR_LIST;
    std::vector<std::uint16_t>& codes = font.characterList->codes;
    codes.clear();
    if (fullCharacterSet) codes = FontCharacterCodes(font.GetFace(context));
    // Reached when the full set was not asked for, and also when the face is missing or its map
    // gave no code that fits. The fallback makes 255 slots.
    if (codes.empty()) {
        for (std::uint16_t code = 0; code < 255; ++code) codes.push_back(code);
    }
    // Cleared before the resize, which alone would keep slots filled with the former font's
    // outlines. The pointers in `preview` end here too, so it is emptied before anything reads it.
    glyphs.clear();
    glyphs.resize(codes.size());
    preview.clear();
    const CQZ_MivoObjectGlyph* previous = nullptr;
    for (std::size_t position = 0; position < glyphs.size(); ++position) {
        CQZ_MivoObjectGlyph* glyph = GetGlyph(static_cast<int>(position));
        // `previous` is the last glyph accepted, not the last one looked at. For the outlines X,
        // X, empty, X, Y the preview gets X and Y.
        if (!IsWorthShowing(glyph, previous)) continue;
        preview.push_back(glyph);
        previous = glyph;
        if (preview.size() >= kFirstPreviewGlyphs) break;
    }
    return true;
}

// Compares with one neighbour only, so an outline may show again further on once a different one
// has come between. A glyph that loads without segments is left out just like a missing one.
bool FONT_GLYPH_SET::IsWorthShowing(const CQZ_MivoObjectGlyph* glyph,
                                    const CQZ_MivoObjectGlyph* previous) const {
    if (glyph == nullptr || glyph->fingerprint.segments == 0) return false;
    return previous == nullptr || !glyph->IsSameOutline(previous);
}

CQZ_MivoObjectGlyph* FONT_GLYPH_SET::GetGlyph(int position) {
    if (position < 0 || static_cast<std::size_t>(position) >= glyphs.size()) return nullptr;
    std::unique_ptr<CQZ_MivoObjectGlyph>& slot = glyphs[static_cast<std::size_t>(position)];
    // A filled slot is final until the next Build; the pointer stays good until then, as growing
    // the preview does not replace glyphs.
    if (slot) return slot.get();
    GLYPH_LOAD_REQUEST request;
    const std::vector<std::uint16_t>* codes =
        font.characterList != nullptr ? &font.characterList->codes : nullptr;
    // Slot n stands for codes[n]. `font` is a public member, so its list may be gone or shorter
    // since Build; code 0 is used then.
    request.code = codes != nullptr && static_cast<std::size_t>(position) < codes->size()
                       ? (*codes)[static_cast<std::size_t>(position)]
                       : 0;
    // A code the face does not map would show the face's missing-character
    // box, not a character.
    if (FT_Face face = font.GetFace(contentContext);
        face != nullptr && FT_Get_Char_Index(face, request.code) == 0)
        return nullptr;
    // Without a face the test above is skipped and the loader alone decides.
    request.font = &font;
    request.contentContext = contentContext;
    // Built outside the slot and moved in only when complete, so that a failed load cannot leave
    // something the check at the top would take for a ready glyph.
    auto glyph = std::make_unique<CQZ_MivoObjectGlyph>();
    if (!LoadGlyphOutline(*glyph, request)) return nullptr;
    glyph->name.Assign(std::u16string_view(name));
    SetGlyphColoursBlack(*glyph);
    slot = std::move(glyph);
    return slot.get();
}

CQZ_MivoObjectGlyph* FONT_GLYPH_SET::GetPreviewGlyph(int index) {
    if (index < 0) return nullptr;
    const auto wanted = static_cast<std::size_t>(index);
    if (wanted < preview.size()) return preview[wanted];
    // After Build an empty list means that the whole font was searched without finding a usable
    // glyph, so there is nothing to extend.
    if (preview.empty()) return nullptr;
    // The last glyph shown marks where the search stopped. Its slot is found by address, and the
    // loop below starts one behind it, with the same glyph as the first to compare with.
    const CQZ_MivoObjectGlyph* previous = preview.back();
    std::size_t position = 0;
    while (position < glyphs.size() && glyphs[position].get() != previous) ++position;
    std::size_t added = 0;
    for (++position; position < glyphs.size(); ++position) {
        CQZ_MivoObjectGlyph* glyph = GetGlyph(static_cast<int>(position));
        if (!IsWorthShowing(glyph, previous)) continue;
        preview.push_back(glyph);
        previous = glyph;
        // Both conditions must hold. With 80 glyphs shown, index 85 stops at 120 after 40
        // additions, while index 200 goes on until 201 are there.
        if (++added >= kPreviewGrowth && preview.size() > wanted) break;
    }
    return wanted < preview.size() ? preview[wanted] : nullptr;
}

// Appends without clearing. The 0 that FindCategoryIndex falls back to means the prompt only if
// the list was empty before this call.
void FillShapeCategories(std::vector<std::u16string>& list) {
    static const char16_t* const kCategories[] = {u"<Select a Category>",
                                                  u"Alphabets",
                                                  u"Anatomy",
                                                  u"Animals",
                                                  u"Architecture",
                                                  u"Arts & Crafts",
                                                  u"Astronomy",
                                                  u"Baby",
                                                  u"Birthday",
                                                  u"Boxes & Bags",
                                                  u"Borders & Frames",
                                                  u"Cards",
                                                  u"Celebration",
                                                  u"Christmas",
                                                  u"Clothing",
                                                  u"Computer",
                                                  u"Easter",
                                                  u"Electronics",
                                                  u"Fabric",
                                                  u"Family",
                                                  u"Fantasy",
                                                  u"Flowers",
                                                  u"Food",
                                                  u"Games",
                                                  u"Garden",
                                                  u"Geography",
                                                  u"Graduation",
                                                  u"Halloween",
                                                  u"History",
                                                  u"Holidays",
                                                  u"Household",
                                                  u"Kids",
                                                  u"Kitchen",
                                                  u"Love",
                                                  u"Medical",
                                                  u"Miscellaneous",
                                                  u"Money",
                                                  u"Music",
                                                  u"Nature",
                                                  u"Objects",
                                                  u"Office",
                                                  u"Party",
                                                  u"People",
                                                  u"Photography",
                                                  u"Phrases",
                                                  u"Places",
                                                  u"Plants",
                                                  u"Religion",
                                                  u"Reptiles & Bugs",
                                                  u"Seasons",
                                                  u"School",
                                                  u"Sci Fi",
                                                  u"Science",
                                                  u"Shapes",
                                                  u"Signs",
                                                  u"Sports",
                                                  u"Stencils",
                                                  u"Swirls & Flourishes",
                                                  u"Symbols",
                                                  u"Tools",
                                                  u"Transportation",
                                                  u"Valentine",
                                                  u"Wearables",
                                                  u"Weather",
                                                  u"Wedding",
                                                  u"Work"};
    list.reserve(list.size() + 100);
    for (const char16_t* category : kCategories) list.emplace_back(category);
}

// The comparison is exact, case and spaces included. A result of 0 does not tell a missing text
// from a match with the first entry.
int FindCategoryIndex(const std::vector<std::u16string>& list, const std::u16string& text) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i] == text) return static_cast<int>(i);
    }
    return 0;
}

void ClearStringList(std::vector<std::u16string>& list) {
    list.clear();
}

void FreeStringList(std::vector<std::u16string>& list) {
    list.clear();
    list.shrink_to_fit();
}

// Created on the first call, so it can be used whatever the order in which other static objects
// are set up.
std::vector<std::unique_ptr<GLYPH_SET_GROUP>>& GlyphSetGroups() {
    static std::vector<std::unique_ptr<GLYPH_SET_GROUP>> groups;
    return groups;
}

// The list itself can be filled again afterwards; pointers to its groups or their sets cannot be
// used any more.
void FreeGlyphSetGroups() {
    GlyphSetGroups().clear();
}

void InstallFontPreviewService() {
    // The registry receives a bare pointer, so the service is static and outlives this call.
    // Calling again installs the same object.
    static GlyphPreviewService service;
    InstallModelService(&MODEL_SERVICES::fontPreviewService, &service);
}
