#pragma once
// The class rules of style elements. A style element's text (the text sheet)
// and its CDATA sections (the CDATA sheet) are read by two parsers that
// differ in what they take for a selector; each keeps a map from class name
// to declaration text.
#include <map>
#include <string>
#include <string_view>

struct SVG_STYLE_SHEET {
    std::map<std::string, std::string, std::less<>> rules;      // by class name
    std::map<std::string, std::string, std::less<>> typeRules;  // by element name
    std::string buffer;                                         // text collected for the next parse
    std::string resolved;  // the declarations of the last class list resolved
};

// Parses the collected text and releases it. Both sheets also read the rules
// of plain element names (type selectors) into their own map. The text sheet
// reads only class rules; its keys hold no whitespace.
void ParseSvgTextStyleSheet(SVG_STYLE_SHEET& sheet);
// Every selector of a rule is a key (without one leading '.'); a later rule
// replaces an earlier one's declarations.
void ParseSvgCdataStyleSheet(SVG_STYLE_SHEET& sheet);

// The declarations of every name of the whitespace-separated class list that
// is a key of the sheet, each followed by ';'; null when there are none.
const char* ResolveSvgClassList(SVG_STYLE_SHEET& sheet, std::string_view classText);
// The declarations stored for the key, or an empty text.
std::string_view LookupSvgStyleRule(const SVG_STYLE_SHEET& sheet, std::string_view key);
// The declarations of the type selector of the element name, or an empty text.
std::string_view LookupSvgTypeRule(const SVG_STYLE_SHEET& sheet, std::string_view name);
