/*
 * Lists the installed outline fonts through fontconfig and finds the face that best serves a
 * request. Listing keeps one face per family name, chosen by FaceRank; matching tries an exact
 * PostScript name first and then fontconfig's own substitution. Results are copied into plain
 * structs, so callers hold no fontconfig object. Two functions do slow work ahead of need: one
 * leaves a family list for a single enumeration to take, the other puts a first entry in the match
 * cache. Adding a private font raises a counter that makes a prepared family list stale.
 */
#include "platform/fonts/font_catalog.h"

#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <tuple>
#include <utility>

#include "platform/core/library_allocations.h"
#include "platform/text/utf.h"

namespace platform {

namespace {

struct PatternDeleter {
    void operator()(FcPattern* pattern) const { FcPatternDestroy(pattern); }
};
struct FontSetDeleter {
    void operator()(FcFontSet* set) const { FcFontSetDestroy(set); }
};
struct ObjectSetDeleter {
    void operator()(FcObjectSet* set) const { FcObjectSetDestroy(set); }
};
using Pattern = std::unique_ptr<FcPattern, PatternDeleter>;
using FontSet = std::unique_ptr<FcFontSet, FontSetDeleter>;
using ObjectSet = std::unique_ptr<FcObjectSet, ObjectSetDeleter>;

// Loads the configuration and the font caches once.
bool StartFontconfig() {
    // The static makes racing first callers wait for one FcInit. A failure is remembered as well
    // and not retried.
    static const bool started = FcInit() == FcTrue;
    return started;
}

// The text belongs to the pattern and is converted into a copy, so the result outlives it. A
// missing value and an index past the last one both give an empty string, which ends the loops
// over family names.
std::u16string StringAt(const FcPattern* pattern, const char* object, int n = 0) {
    FcChar8* value = nullptr;
    if (FcPatternGetString(pattern, object, n, &value) != FcResultMatch || !value) return {};
    return Utf8ToUtf16(reinterpret_cast<const char*>(value));
}

// fontconfig also hands out integer values as doubles, so slant and spacing can be read here. A
// value of another type, such as the weight range of a variable font, gives the fallback.
double DoubleOf(const FcPattern* pattern, const char* object, double fallback) {
    double value = fallback;
    return FcPatternGetDouble(pattern, object, 0, &value) == FcResultMatch ? value : fallback;
}

bool BoolOf(const FcPattern* pattern, const char* object) {
    FcBool value = FcFalse;
    return FcPatternGetBool(pattern, object, 0, &value) == FcResultMatch && value == FcTrue;
}

// Converts from fontconfig's weight scale to the OpenType one: its regular, 80, becomes 400 and
// its bold, 200, becomes 700.
std::int32_t GdiWeight(const FcPattern* pattern) {
    const double weight = DoubleOf(pattern, FC_WEIGHT, FC_WEIGHT_REGULAR);
    return static_cast<std::int32_t>(std::lround(FcWeightToOpenTypeDouble(weight)));
}

// Patterns that list installed outline fonts.
Pattern OutlineFontPattern() {
    // The variadic list ends at a null pointer; the cast makes sure that a pointer is passed and
    // not an integer zero.
    return Pattern(FcPatternBuild(nullptr, FC_SCALABLE, FcTypeBool, FcTrue, FC_OUTLINE, FcTypeBool,
                                  FcTrue, static_cast<char*>(nullptr)));
}

// The listed patterns carry just the properties named here. A property left out reads as missing,
// and the fallbacks of the helpers would hide that, so a new use of one must add it. FC_SCALABLE
// and FC_OUTLINE are not among them: IsOutlineFace would refuse every face of this list.
FontSet ListOutlineFonts(FcPattern* pattern) {
    ObjectSet objects(FcObjectSetBuild(
        FC_FAMILY, FC_STYLE, FC_FULLNAME, FC_POSTSCRIPT_NAME, FC_WEIGHT, FC_SLANT, FC_WIDTH,
        FC_SPACING, FC_FONTFORMAT, FC_FILE, FC_INDEX, FC_VARIABLE, static_cast<char*>(nullptr)));
    if (!pattern || !objects) return nullptr;
    return FontSet(FcFontList(nullptr, pattern, objects.get()));
}

int FormatRank(const std::string& format) {
    if (format == "TrueType") return 0;
    if (format == "CFF") return 1;
    if (format == "Type 1") return 2;
    return 3;
}

// How far a face is from the regular face of its family; the smallest wins,
// and the file decides between equals so the answer never depends on order.
struct FaceRank {
    bool slanted = false;
    int weightDistance = 0;
    double widthDistance = 0;
    int formatRank = 0;
    std::string file;
    int index = 0;

    // The order inside std::tie is the priority. An upright bold face (false, 300) beats an italic
    // regular one (true, 0), because the slant is compared before the weight.
    bool operator<(const FaceRank& other) const {
        return std::tie(slanted, weightDistance, widthDistance, formatRank, file, index) <
               std::tie(other.slanted, other.weightDistance, other.widthDistance, other.formatRank,
                        other.file, other.index);
    }
};

// Kept as raw bytes, without the UTF-16 conversion of StringAt: a file name need not be valid
// UTF-8 and must still open the same file.
std::string FileOf(const FcPattern* pattern) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(pattern, FC_FILE, 0, &file) != FcResultMatch || !file) return {};
    return reinterpret_cast<const char*>(file);
}

int IndexOf(const FcPattern* pattern) {
    int index = 0;
    // A failed read leaves the 0, the first face of the file.
    FcPatternGetInteger(pattern, FC_INDEX, 0, &index);
    return index;
}

FaceRank RankOf(const FcPattern* face) {
    FaceRank rank;
    rank.slanted = DoubleOf(face, FC_SLANT, FC_SLANT_ROMAN) > FC_SLANT_ROMAN;
    // Lighter and heavier count alike: weights 300 and 500 are both 100 away, and the width or a
    // later field decides between them.
    rank.weightDistance = std::abs(GdiWeight(face) - FW_NORMAL);
    rank.widthDistance = std::abs(DoubleOf(face, FC_WIDTH, FC_WIDTH_NORMAL) - FC_WIDTH_NORMAL);
    rank.formatRank = FormatRank(Utf16ToUtf8(StringAt(face, FC_FONTFORMAT)));
    rank.file = FileOf(face);
    rank.index = IndexOf(face);
    return rank;
}

// The name is passed in because a face can have several family names, and the list has an entry
// for each.
FONT_FAMILY_INFO FamilyInfo(const std::u16string& family, const FcPattern* face) {
    FONT_FAMILY_INFO info;
    info.family = family;
    info.fullName = StringAt(face, FC_FULLNAME);
    info.styleName = StringAt(face, FC_STYLE);
    info.postScriptName = StringAt(face, FC_POSTSCRIPT_NAME);
    info.format = Utf16ToUtf8(StringAt(face, FC_FONTFORMAT));
    info.weight = GdiWeight(face);
    info.italic = DoubleOf(face, FC_SLANT, FC_SLANT_ROMAN) > FC_SLANT_ROMAN;
    // Dual-width fonts lie below FC_MONO and count as proportional; character-cell fonts lie above
    // it and count as fixed.
    info.fixedPitch = DoubleOf(face, FC_SPACING, FC_PROPORTIONAL) >= FC_MONO;
    return info;
}

bool FamilyLess(const std::u16string& a, const std::u16string& b) {
    const int order = WideCompareNoCase(a, b);
    // Names that differ only in case are ordered by their code units, so two different names never
    // compare as equal.
    return order != 0 ? order < 0 : a < b;
}

void FillLocation(const FcPattern* face, FONT_FACE_LOCATION& location) {
    location.file = FileOf(face);
    location.index = IndexOf(face);
    location.family = StringAt(face, FC_FAMILY);
    location.styleName = StringAt(face, FC_STYLE);
    location.postScriptName = StringAt(face, FC_POSTSCRIPT_NAME);
    location.weight = GdiWeight(face);
    location.italic = DoubleOf(face, FC_SLANT, FC_SLANT_ROMAN) > FC_SLANT_ROMAN;
    // Reset in case the caller reuses the struct; the callers set the real value afterwards, as
    // they know which family was asked for.
    location.familyInstalled = false;
}

bool HasFamily(const FcPattern* face, const std::u16string& family) {
    std::u16string name;
    for (int n = 0; !(name = StringAt(face, FC_FAMILY, n)).empty(); ++n) {
        if (WideCompareNoCase(name, family) == 0) return true;
    }
    return false;
}

bool IsOutlineFace(const FcPattern* face) {
    return BoolOf(face, FC_SCALABLE) && BoolOf(face, FC_OUTLINE) && !FileOf(face).empty();
}

// fontconfig's best match may be a bitmap font; then the best outline font.
Pattern BestOutlineFace(FcPattern* request) {
    FcResult result = FcResultNoMatch;
    Pattern best(FcFontMatch(nullptr, request, &result));
    if (best && IsOutlineFace(best.get())) return best;
    FontSet sorted(FcFontSort(nullptr, request, FcTrue, nullptr, &result));
    for (int i = 0; sorted && i < sorted->nfont; ++i) {
        if (IsOutlineFace(sorted->fonts[i])) {
            // The sorted patterns belong to `sorted`, which is freed on return.
            // FcFontRenderPrepare makes a new pattern for the caller to own.
            return Pattern(FcFontRenderPrepare(nullptr, request, sorted->fonts[i]));
        }
    }
    return nullptr;
}

// The most regular installed face with exactly this PostScript name;
// `family` (when given) is checked against its names.
bool FindByPostScriptName(std::u16string_view name, const std::u16string& family,
                          FONT_FACE_LOCATION& location) {
    if (name.empty() || !StartFontconfig()) return false;
    Pattern pattern = OutlineFontPattern();
    if (!pattern) return false;
    const std::string utf8 = Utf16ToUtf8(name);
    FcPatternAddString(pattern.get(), FC_POSTSCRIPT_NAME,
                       reinterpret_cast<const FcChar8*>(utf8.c_str()));
    FontSet fonts = ListOutlineFonts(pattern.get());
    const FcPattern* chosen = nullptr;
    FaceRank chosenRank;
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        const FcPattern* face = fonts->fonts[i];
        // Listing compares names loosely; a PostScript name is exact.
        if (StringAt(face, FC_POSTSCRIPT_NAME) != name || BoolOf(face, FC_VARIABLE)) continue;
        const FaceRank rank = RankOf(face);
        // Without the test of `chosen`, the default rank, all zeros and an empty file name, would
        // beat every real face.
        if (!chosen || rank < chosenRank) {
            chosen = face;
            chosenRank = rank;
        }
    }
    if (!chosen) return false;
    // `chosen` points into `fonts`, so everything needed is copied out before the set is freed.
    FillLocation(chosen, location);
    location.familyInstalled = !family.empty() && HasFamily(chosen, family);
    return true;
}

bool MatchUncached(const FONT_FACE_REQUEST& request, FONT_FACE_LOCATION& location) {
    if (FindByPostScriptName(request.postScriptName, request.family, location)) return true;
    if (!StartFontconfig()) return false;
    Pattern pattern = OutlineFontPattern();
    if (!pattern) return false;
    // An empty family asks for the generic sans serif, which the fontconfig configuration resolves
    // to a real font.
    const std::u16string family = request.family.empty() ? u"sans-serif" : request.family;
    const std::int32_t weight = request.weight > 0 ? request.weight : FW_NORMAL;
    FcPatternAddString(pattern.get(), FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(Utf16ToUtf8(family).c_str()));
    FcPatternAddDouble(pattern.get(), FC_WEIGHT, FcWeightFromOpenTypeDouble(weight));
    FcPatternAddInteger(pattern.get(), FC_SLANT, request.italic ? FC_SLANT_ITALIC : FC_SLANT_ROMAN);
    // The order matters: the configuration's rules work on the requested values, so these are
    // added first; the defaults then fill what is still open, and fontconfig expects both steps
    // before a match.
    if (!FcConfigSubstitute(nullptr, pattern.get(), FcMatchPattern)) return false;
    FcDefaultSubstitute(pattern.get());
    Pattern face = BestOutlineFace(pattern.get());
    if (!face) return false;
    FillLocation(face.get(), location);
    // A match usually succeeds with some substitute even when the family is absent; this flag
    // tells the two cases apart.
    location.familyInstalled = HasFamily(face.get(), family);
    return true;
}

}  // namespace

LOGFONTW LogFontOfFamily(const FONT_FAMILY_INFO& family) {
    // Fields not set below stay zero, the height among them.
    LOGFONTW font{};
    font.lfWeight = family.weight;
    font.lfItalic = family.italic ? 1 : 0;
    font.lfCharSet = ANSI_CHARSET;
    font.lfOutPrecision = OUT_STROKE_PRECIS;
    font.lfClipPrecision = CLIP_STROKE_PRECIS;
    font.lfQuality = DRAFT_QUALITY;
    font.lfPitchAndFamily = family.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH;
    SetLogFontFaceName(font, family.family);
    return font;
}

namespace {

// The family list read ahead on a start-up helper, for the first enumeration
// to take; fonts added to the process since leave it stale, and it is not
// taken then.
struct PreparedFamilies {
    std::mutex lock;
    bool ready = false;
    unsigned addedFonts = 0;
    std::vector<FONT_FAMILY_INFO> families;
};

PreparedFamilies& Prepared() {
    // Allocated and not deleted, so a helper thread can still use the lock while static objects
    // are destroyed at exit.
    static auto* prepared = new PreparedFamilies();
    return *prepared;
}

std::atomic<unsigned> g_addedFonts{0};

bool ListFontFamilies(std::vector<FONT_FAMILY_INFO>& families) {
    families.clear();
    if (!StartFontconfig()) return false;
    Pattern pattern = OutlineFontPattern();
    FontSet fonts = ListOutlineFonts(pattern.get());
    if (!fonts) return false;
    // The most regular face under each name; variable-font masters repeat
    // their named instances and are left out.
    std::map<std::u16string, std::pair<FaceRank, const FcPattern*>> best;
    for (int i = 0; i < fonts->nfont; ++i) {
        const FcPattern* face = fonts->fonts[i];
        if (BoolOf(face, FC_VARIABLE)) continue;
        const FaceRank rank = RankOf(face);
        std::u16string family;
        // A face with two family names competes under both, so it may represent one and lose the
        // other.
        for (int n = 0; !(family = StringAt(face, FC_FAMILY, n)).empty(); ++n) {
            auto [entry, added] = best.try_emplace(family, rank, face);
            if (!added && rank < entry->second.first) entry->second = {rank, face};
        }
    }
    families.reserve(best.size());
    // The map holds pointers into `fonts`; FamilyInfo copies the texts while the set is still
    // alive.
    for (const auto& [family, choice] : best) families.push_back(FamilyInfo(family, choice.second));
    // The map is ordered by code units, which puts "Zapf" before "arial"; this sort ignores case
    // and puts "arial" first.
    std::sort(families.begin(), families.end(),
              [](const FONT_FAMILY_INFO& a, const FONT_FAMILY_INFO& b) {
                  return FamilyLess(a.family, b.family);
              });
    return true;
}

}  // namespace

void PrepareFontFamilies() {
    // Read before the listing starts: a font added meanwhile leaves the counter above this value,
    // and the list is refused. Read afterwards, it could pass off a list without that font as
    // current.
    const unsigned added = g_addedFonts;
    std::vector<FONT_FAMILY_INFO> families;
    if (!ListFontFamilies(families)) return;
    // The lock is taken after the listing, so an enumeration does not wait for the slow part.
    PreparedFamilies& prepared = Prepared();
    const std::lock_guard<std::mutex> guard(prepared.lock);
    prepared.families = std::move(families);
    prepared.addedFonts = added;
    prepared.ready = true;
}

bool EnumerateFontFamilies(std::vector<FONT_FAMILY_INFO>& families) {
    {
        PreparedFamilies& prepared = Prepared();
        const std::lock_guard<std::mutex> guard(prepared.lock);
        if (prepared.ready) {
            // The list is given out once. A stale one is dropped here too, and its memory freed.
            prepared.ready = false;
            std::vector<FONT_FAMILY_INFO> taken = std::exchange(prepared.families, {});
            // A list prepared at count 0 is refused once a font has raised the count to 1.
            if (prepared.addedFonts == g_addedFonts) {
                families = std::move(taken);
                return true;
            }
        }
    }
    // Outside the block, so the lock is free again during the slow listing.
    return ListFontFamilies(families);
}

bool MatchFontFace(const FONT_FACE_REQUEST& request, FONT_FACE_LOCATION& location) {
    // Texts ask for the same few fonts over and over; a match costs a walk
    // over every installed font.
    static std::mutex mutex;
    static std::map<std::tuple<std::u16string, std::int32_t, bool, std::u16string>,
                    FONT_FACE_LOCATION>
        matches;
    constexpr std::size_t kMaxMatches = 1024;
    const auto key =
        std::make_tuple(request.family, request.weight, request.italic, request.postScriptName);
    {
        std::lock_guard<std::mutex> lock(mutex);
        const auto found = matches.find(key);
        if (found != matches.end()) {
            location = found->second;
            return true;
        }
    }
    // Runs without the lock, so two threads may match the same request at once; emplace then keeps
    // the first entry. Failures are not cached and are tried again on the next call.
    if (!MatchUncached(request, location)) return false;
    std::lock_guard<std::mutex> lock(mutex);
    // Emptying the whole map bounds it at 1024 entries. Callers hold copies, so no result of
    // theirs is affected.
    if (matches.size() >= kMaxMatches) matches.clear();
    matches.emplace(key, location);
    return true;
}

bool FindFaceByPostScriptName(std::u16string_view name, FONT_FACE_LOCATION& location) {
    // Bypasses the match cache, and with no family to check familyInstalled stays false.
    return FindByPostScriptName(name, u"", location);
}

void PrepareFontMatching() {
    FONT_FACE_LOCATION location;
    // The result is dropped; the call is made for its effects, which are a started fontconfig and
    // a cached entry for the default request.
    MatchFontFace(FONT_FACE_REQUEST{}, location);
}

bool AddPrivateFontFile(const std::string& path) {
    if (!StartFontconfig() || path.empty()) return false;
    // fontconfig keeps the added font's character sets without an owner for
    // the rest of the process.
    const UNCHECKED_LIBRARY_ALLOCATIONS fontconfigsOwn;
    const bool added = FcConfigAppFontAddFile(FcConfigGetCurrent(),
                                              reinterpret_cast<const FcChar8*>(path.c_str())) ==
                       FcTrue;
    // Raised after the font is in. A listing that began between the two steps may already hold the
    // font and is still refused, which costs no more than another listing.
    if (added) ++g_addedFonts;
    return added;
}

}  // namespace platform
