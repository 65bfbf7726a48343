#include "importexport/svg/svg_style_sheet.h"

#include <cstddef>
#include <vector>

#include "importexport/svg/svg_number.h"

namespace {

// The rule's declarations under each selector of the comma-separated list;
// declarations of a key already present are appended.
void AddSvgTextSheetRule(SVG_STYLE_SHEET& sheet, std::string_view selectors,
                         const std::string& declarations) {
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = selectors.find(',', start);
        std::string_view key = selectors.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        if (!key.empty() && key.front() == '.') key.remove_prefix(1);
        auto found = sheet.rules.find(key);
        if (found != sheet.rules.end())
            found->second += declarations;
        else
            sheet.rules.emplace(std::string(key), declarations);
        if (comma == std::string_view::npos) break;
        start = comma + 1;
    }
}

bool IsSvgNameStart(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsPlainSvgName(std::string_view text) {
    if (text.empty() || !IsSvgNameStart(text.front())) return false;
    for (const char c : text)
        if (!IsSvgNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    return true;
}

std::string_view TrimmedSvgText(std::string_view text) {
    while (!text.empty() && IsSvgSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSvgSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The rules whose selector (one of a comma-separated list) is a plain element
// name: "path{fill:#333}" or "rect, path {...}", never "g path" or "#path".
// Declarations of a name already present are appended.
void ReadSvgTypeRules(SVG_STYLE_SHEET& sheet) {
    std::string text;
    // Without comments, which may stand anywhere.
    for (std::size_t at = 0; at < sheet.buffer.size();) {
        if (sheet.buffer.compare(at, 2, "/*") == 0) {
            const std::size_t end = sheet.buffer.find("*/", at + 2);
            if (end == std::string::npos) break;
            at = end + 2;
            continue;
        }
        text.push_back(sheet.buffer[at++]);
    }
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) return;
        const std::size_t close = text.find('}', open + 1);
        if (close == std::string::npos) return;
        std::string_view selectors = std::string_view(text).substr(at, open - at);
        // A rule follows the end of the one before or a statement's ';'.
        const std::size_t statement = selectors.rfind(';');
        if (statement != std::string_view::npos) selectors.remove_prefix(statement + 1);
        const std::string declarations = text.substr(open + 1, close - open - 1);
        std::size_t start = 0;
        while (start <= selectors.size()) {
            std::size_t comma = selectors.find(',', start);
            if (comma == std::string_view::npos) comma = selectors.size();
            const std::string_view name = TrimmedSvgText(selectors.substr(start, comma - start));
            if (IsPlainSvgName(name)) {
                std::string& rule = sheet.typeRules[std::string(name)];
                if (!rule.empty()) rule += ';';
                rule += declarations;
            }
            start = comma + 1;
        }
        at = close + 1;
    }
}

}  // namespace

void ParseSvgTextStyleSheet(SVG_STYLE_SHEET& sheet) {
    ReadSvgTypeRules(sheet);
    enum { kBetween, kSelector, kBlock } where = kBetween;
    // Inside a block: 0 keep whitespace, 1 drop it up to the next character
    // (after '{' and after the ':' of a later declaration), 2 drop all of it
    // up to the next ':' (after ';').
    int drop = 0;
    std::string selector;
    std::string declarations;
    const std::string& text = sheet.buffer;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string::npos) break;  // keeps the rules completed before
            at = end + 2;
            continue;
        }
        ++at;
        switch (where) {
        case kBetween:
            if (c == '.') {
                where = kSelector;
                selector.clear();
            }
            break;
        case kSelector:
            if (IsSvgSpace(c)) break;
            if (c == '{') {
                where = kBlock;
                declarations.clear();
                drop = 1;
            } else {
                selector.push_back(c);
            }
            break;
        case kBlock:
            if (c == '}') {
                AddSvgTextSheetRule(sheet, selector, declarations);
                where = kBetween;
                break;
            }
            if (IsSvgSpace(c)) {
                if (drop == 0) declarations.push_back(c);
                break;
            }
            declarations.push_back(c);
            if (c == ';')
                drop = 2;
            else if (c == ':')
                drop = drop == 2 ? 1 : 0;
            else if (drop == 1)
                drop = 0;
            break;
        }
    }
    sheet.buffer.clear();
    sheet.buffer.shrink_to_fit();
}

void ParseSvgCdataStyleSheet(SVG_STYLE_SHEET& sheet) {
    ReadSvgTypeRules(sheet);
    enum { kBetween, kSelector, kAfterSelector, kBlock } where = kBetween;
    std::vector<std::string> selectors;
    std::string declarations;
    // Inline Base64 data may hold "/*": after a backslash met inside such a
    // declaration, comments are no longer looked for.
    bool comments = true;
    const std::string& text = sheet.buffer;
    std::size_t at = 0;
    while (at < text.size()) {
        const char c = text[at];
        if (comments && c == '/' && at + 1 < text.size() && text[at + 1] == '*') {
            const std::size_t end = text.find("*/", at + 2);
            if (end == std::string::npos) break;
            at = end + 2;
            continue;
        }
        if (c == '\\' && declarations.find("base64") != std::string::npos) comments = false;
        switch (where) {
        case kBetween:
            if (IsSvgSpace(c)) {
                ++at;
                break;
            }
            selectors.emplace_back();
            where = kSelector;
            break;  // the character is read as the selector's first
        case kSelector:
            ++at;
            if (IsSvgSpace(c)) {
                where = kAfterSelector;
            } else if (c == '{') {
                where = kBlock;
                declarations.clear();
            } else {
                selectors.back().push_back(c);
            }
            break;
        case kAfterSelector:
            if (IsSvgSpace(c)) {
                ++at;
            } else if (c == '{') {
                ++at;
                where = kBlock;
                declarations.clear();
            } else {
                where = kBetween;  // not consumed: it starts another selector
            }
            break;
        case kBlock:
            ++at;
            if (c != '}') {
                declarations.push_back(c);
                break;
            }
            for (const std::string& selector : selectors) {
                std::string_view key(selector);
                if (!key.empty() && key.front() == '.') key.remove_prefix(1);
                sheet.rules.insert_or_assign(std::string(key), declarations);
            }
            selectors.clear();
            declarations.clear();
            where = kBetween;
            break;
        }
    }
    sheet.buffer.clear();
    sheet.buffer.shrink_to_fit();
}

const char* ResolveSvgClassList(SVG_STYLE_SHEET& sheet, std::string_view classText) {
    sheet.resolved.clear();
    std::size_t at = 0;
    while (at < classText.size()) {
        while (at < classText.size() && IsSvgSpace(classText[at])) ++at;
        std::size_t end = at;
        while (end < classText.size() && !IsSvgSpace(classText[end])) ++end;
        if (end > at) {
            auto found = sheet.rules.find(classText.substr(at, end - at));
            if (found != sheet.rules.end()) {
                sheet.resolved += found->second;
                sheet.resolved += ';';
            }
        }
        at = end;
    }
    return sheet.resolved.empty() ? nullptr : sheet.resolved.c_str();
}

std::string_view LookupSvgStyleRule(const SVG_STYLE_SHEET& sheet, std::string_view key) {
    auto found = sheet.rules.find(key);
    return found != sheet.rules.end() ? std::string_view(found->second) : std::string_view();
}

std::string_view LookupSvgTypeRule(const SVG_STYLE_SHEET& sheet, std::string_view name) {
    auto found = sheet.typeRules.find(name);
    return found != sheet.typeRules.end() ? std::string_view(found->second) : std::string_view();
}
