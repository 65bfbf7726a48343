#include "importexport/svg/svg_conditions.h"

#include <cstdlib>
#include <string>

namespace {

constexpr std::string_view kFeaturePrefix = "http://www.w3.org/TR/SVG11/feature#";

// The features of static drawing the reader keeps; scripting, animation,
// events, fonts, filters and foreign content are not among them.
constexpr std::string_view kFeatures[] = {
    "SVG-static",
    "CoreAttribute",
    "Structure",
    "BasicStructure",
    "ContainerAttribute",
    "ConditionalProcessing",
    "Image",
    "Style",
    "ViewportAttribute",
    "Shape",
    "Text",
    "BasicText",
    "PaintAttribute",
    "BasicPaintAttribute",
    "OpacityAttribute",
    "GraphicsAttribute",
    "BasicGraphicsAttribute",
    "Marker",
    "Gradient",
    "Pattern",
    "Clip",
    "BasicClip",
    "Mask",
    "XlinkAttribute",
};

bool IsListSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',';
}

// Calls `each` on every word of a list separated by spaces or commas; stops
// at the first word it answers false for.
template <typename Each>
bool EveryListWord(std::string_view list, Each each) {
    std::size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && IsListSpace(list[at])) ++at;
        std::size_t end = at;
        while (end < list.size() && !IsListSpace(list[end])) ++end;
        if (end > at && !each(list.substr(at, end - at))) return false;
        at = end;
    }
    return true;
}

bool IsWholeListBlank(std::string_view list) {
    for (const char c : list)
        if (!IsListSpace(c)) return false;
    return true;
}

bool FeatureKept(std::string_view feature) {
    if (feature.substr(0, kFeaturePrefix.size()) != kFeaturePrefix) return false;
    feature.remove_prefix(kFeaturePrefix.size());
    for (const std::string_view kept : kFeatures)
        if (kept == feature) return true;
    return false;
}

bool EqualIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] + 32) : a[i];
        const char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] + 32) : b[i];
        if (x != y) return false;
    }
    return true;
}

std::string ReadUserLanguage() {
    // The variables in the order the desktop's libraries give them weight:
    // LANGUAGE is a list, whose first entry counts.
    for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || value[0] == '\0') continue;
        std::string_view locale = value;
        locale = locale.substr(0, locale.find(':'));
        if (locale.empty()) continue;
        if (locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.") return {};
        return std::string(locale.substr(0, locale.find_first_of("_.@")));
    }
    return {};
}

}  // namespace

std::string_view SvgUserLanguage() {
    static const std::string language = ReadUserLanguage();
    return language;
}

bool SvgLanguageListMatches(std::string_view list, std::string_view language) {
    if (language.empty()) return false;
    bool found = false;
    // Tags are separated by commas; spaces around them do not count.
    std::size_t at = 0;
    while (at <= list.size() && !found) {
        std::size_t end = list.find(',', at);
        if (end == std::string_view::npos) end = list.size();
        std::string_view tag = list.substr(at, end - at);
        while (!tag.empty() && IsListSpace(tag.front())) tag.remove_prefix(1);
        while (!tag.empty() && IsListSpace(tag.back())) tag.remove_suffix(1);
        const std::string_view head = tag.substr(0, tag.find('-'));
        found = EqualIgnoringAsciiCase(tag, language) || EqualIgnoringAsciiCase(head, language);
        at = end + 1;
    }
    return found;
}

bool SvgConditionsPass(SvgAttributes attributes) {
    if (const char* features = FindSvgAttribute(attributes, "requiredFeatures")) {
        if (IsWholeListBlank(features) || !EveryListWord(features, FeatureKept)) return false;
    }
    // The reader implements no extension: any named one fails, and so does
    // an empty list.
    if (FindSvgAttribute(attributes, "requiredExtensions") != nullptr) return false;
    if (const char* languages = FindSvgAttribute(attributes, "systemLanguage")) {
        if (!SvgLanguageListMatches(languages, SvgUserLanguage())) return false;
    }
    return true;
}
