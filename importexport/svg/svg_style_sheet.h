#pragma once
// The class rules of style elements. A style element's text (the text sheet)
// and its CDATA sections (the CDATA sheet) are read by two parsers that
// differ in what they take for a selector; each keeps a map from class name
// to declaration text. Selectors with attribute tests, combinators or
// pseudo-classes are read alike by both into a list matched per element.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct SVG_ELEMENT;

// One open element as selectors see it.
struct SVG_SELECTOR_NODE {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    int index = 0;      // from 1 among its parent's element children
    int typeIndex = 0;  // the same among those of its name
    int children = 0;
    std::map<std::string, int, std::less<>> childTypes;  // children so far, by name
    // Known once the parent has ended: the place counted from the last
    // child (and among those of its name), and whether it holds nothing.
    bool ended = false;
    int lastIndex = 0, lastTypeIndex = 0;
    bool empty = true;               // no element children and no character data
    SVG_ELEMENT* element = nullptr;  // the record made for it, if any
    // The element children that ended before the open one, in document
    // order, each without children of its own: what sibling combinators see.
    std::vector<SVG_SELECTOR_NODE> earlier;
};

// One simple selector of a compound; kNot holds the compound it negates.
struct SVG_SIMPLE_SELECTOR {
    enum Kind {
        kType,
        kId,
        kClass,
        kAttribute,
        kNthChild,
        kNthOfType,
        kRoot,
        kNot,
        // Those that need the elements after: matched once the parent ends.
        kNthLastChild,
        kNthLastOfType,
        kOnlyChild,
        kOnlyOfType,
        kEmpty,
    } kind = kType;
    char op = 0;  // attribute test: 0 present, '=', '~', '|', '^', '$', '*'
    std::string name, value;
    int a = 0, b = 0;  // an+b
    std::vector<SVG_SIMPLE_SELECTOR> negated;
};

struct SVG_SELECTOR_COMPOUND {
    std::vector<SVG_SIMPLE_SELECTOR> parts;  // empty: any element
    char combinator = 0;                     // to the compound before: ' ', '>', '+' or '~'
};

// A rule whose selector the class and type maps cannot hold: attribute
// tests, combinators or pseudo-classes.
struct SVG_SELECTOR_RULE {
    std::vector<SVG_SELECTOR_COMPOUND> compounds;
    std::uint32_t specificity = 0;  // ids, classes, types: ten bits each
    std::string declarations;       // without the !important ones
    std::string important;
    // A pseudo-class of the subject needs the elements after it: the rule is
    // matched when the subject's parent ends.
    bool late = false;
};

struct SVG_STYLE_SHEET {
    std::map<std::string, std::string, std::less<>> rules;      // by class name
    std::map<std::string, std::string, std::less<>> typeRules;  // by element name
    std::string buffer;                                         // text collected for the next parse
    std::string resolved;  // the declarations of the last class list resolved
    std::vector<SVG_SELECTOR_RULE> selectorRules;  // in the sheet's order
    std::uint64_t matchWork = 0;  // node tests spent matching them
    // The matcher's, kept to spare allocations.
    std::vector<char> reachable, next, reachableDepths, nextDepths;
    std::vector<std::vector<char>> reachableSiblings, nextSiblings;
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

// One selector of a list; false for what is not read (pseudo-elements,
// pseudo-classes that need the elements after anywhere but in the subject).
bool ParseSvgSelector(std::string_view text, SVG_SELECTOR_RULE& rule);
// Whether the rule's selector matches the last node of the open elements.
// Each test costs the sheet one unit of work; past its budget nothing matches.
// `subjectSiblings` (when not negative) counts the earlier siblings of the
// last node that its parent's list holds first: the others come after it.
bool MatchSvgSelector(SVG_STYLE_SHEET& sheet, const SVG_SELECTOR_RULE& rule,
                      const std::vector<SVG_SELECTOR_NODE>& path, long subjectSiblings = -1);
// The declarations of a rule's block, each followed by ';', the !important
// ones (without the word) apart from the others.
void SplitSvgImportantDeclarations(std::string_view block, std::string& normal,
                                   std::string& important);
