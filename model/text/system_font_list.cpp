// The installed font families as font records, as the family enumeration
// reports them (or, with the "old_font_scan" preference, the legacy one).
// Every family the platform lists is an outline font.
#include <string>

#include "foundation/prefs/preferences.h"
#include "model/text/font_cache.h"
#include "model/text/font_log.h"
#include "platform/fonts/font_file.h"
#include "platform/fonts/font_names.h"

namespace {

std::string Utf8(const std::u16string& text) {
    return NarrowFromWide(text);
}

// The catalog takes PostScript names from fontconfig's cache; a family it
// has none for gets the name from its regular face's name table.
std::u16string PostScriptNameOf(const platform::FONT_FAMILY_INFO& family,
                                platform::PostScriptNameRecords records) {
    if (!family.postScriptName.empty()) return family.postScriptName;
    platform::FONT_FACE_REQUEST request;
    request.family = family.family;
    request.weight = family.weight;
    request.italic = family.italic;
    platform::FONT_FACE_LOCATION location;
    platform::FontFace face;
    if (!platform::MatchFontFace(request, location) ||
        face.Open(location.file, location.index) != platform::FontFileStatus::Ok) {
        return {};
    }
    return platform::ReadPostScriptName(face.face(), records);
}

void AppendFamily(FONT_LIST& list, const platform::FONT_FAMILY_INFO& family,
                  platform::PostScriptNameRecords records) {
    auto font = std::make_unique<FONT_INFO>();
    font->SetFromLogFont(platform::LogFontOfFamily(family));
    font->postScriptName.Assign(PostScriptNameOf(family, records));
    LogFontLine("PS: %s", font->postScriptName.ToUtf8String().c_str());
    list.push_back(std::move(font));
}

}  // namespace

void AddInstalledFamily(FONT_LIST& list, const platform::FONT_FAMILY_INFO& family,
                        bool legacyScan) {
    const std::string face = Utf8(family.family);
    if (legacyScan) {
        LogFontLine("TRUETYPE FONT: %s", face.c_str());
        AppendFamily(list, family, platform::PostScriptNameRecords::WindowsOnly);
        return;
    }
    // The "@" faces are the vertical-writing variants of other families.
    if (family.family.empty() || family.family.front() == u'@') return;
    LogFontLine("TT FONT: %s -> %s", face.c_str(), Utf8(family.fullName).c_str());
    LogFontLine("charset: %d", platform::LogFontOfFamily(family).lfCharSet);
    // The font's format stands where a script name would be.
    LogFontLine("%s -> %s", family.format.c_str(), Utf8(family.styleName).c_str());
    AppendFamily(list, family, platform::PostScriptNameRecords::WindowsOrMacintosh);
}

bool EnumerateSystemFonts(FONT_LIST& list) {
    std::vector<platform::FONT_FAMILY_INFO> families;
    if (!platform::EnumerateFontFamilies(families)) return false;
    const bool legacy = CQZ_Preferences::Global().old_font_scan;
    for (const platform::FONT_FAMILY_INFO& family : families) {
        AddInstalledFamily(list, family, legacy);
    }
    return true;
}
