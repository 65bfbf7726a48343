/*
 * Turns collected style sheet text into lookup tables and then answers which declarations apply to
 * a class, an element name or an open element. Both sheet parsers first run the type rule reader
 * and the selector rule reader over the shared buffer, then walk it again character by character
 * to fill the class rules, and empty it last. Single classes and plain element names end up in
 * maps. Other selectors are parsed into compounds joined by combinators and kept as a list in
 * sheet order. Matching walks such a compound list from right to left over the path of open
 * elements, using scratch vectors and a work counter kept in the sheet.
 */
#include "importexport/svg/svg_style_sheet.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_number.h"

namespace {

// The rule's declarations under each selector of the comma-separated list;
// declarations of a key already present are appended.
void AddSvgTextSheetRule(SVG_STYLE_SHEET& sheet, std::string_view selectors,
                         const std::string& declarations) {
    // The list arrives with its whitespace and its first dot already removed, so ".a, .b" comes in
    // as "a,.b" and gives the keys "a" and "b".
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = selectors.find(',', start);
        std::string_view key = selectors.substr(
            start, comma == std::string_view::npos ? std::string_view::npos : comma - start);
        // Later classes of the list still carry their dot; class lookups use the bare name, so a
        // dot left here would make the rule unreachable.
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

// Letters first, then letters, digits, '-' and '_': "rect2" passes, while "2rect", "#path", "g
// path" and the empty string fail.
bool IsPlainSvgName(std::string_view text) {
    if (text.empty() || !IsSvgNameStart(text.front())) return false;
    for (const char c : text)
        if (!IsSvgNameStart(c) && !(c >= '0' && c <= '9') && c != '-' && c != '_') return false;
    return true;
}

// The result is a view into the caller's characters, so it lives no longer than they do. Text of
// whitespace alone gives an empty view.
std::string_view TrimmedSvgText(std::string_view text) {
    while (!text.empty() && IsSvgSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSvgSpace(text.back())) text.remove_suffix(1);
    return text;
}

// The sheet without comments, which may stand anywhere; an unclosed one ends it.
std::string WithoutSvgComments(const std::string& buffer) {
    std::string text;
    for (std::size_t at = 0; at < buffer.size();) {
        if (buffer.compare(at, 2, "/*") == 0) {
            const std::size_t end = buffer.find("*/", at + 2);
            if (end == std::string::npos) break;
            at = end + 2;
            continue;
        }
        text.push_back(buffer[at++]);
    }
    return text;
}

// The rules whose selector (one of a comma-separated list) is a plain element
// name: "path{fill:#333}" or "rect, path {...}", never "g path" or "#path".
// Declarations of a name already present are appended.
void ReadSvgTypeRules(SVG_STYLE_SHEET& sheet) {
    const std::string text = WithoutSvgComments(sheet.buffer);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) return;
        const std::size_t close = text.find('}', open + 1);
        // A block with no closing brace ends the reading; rules stored before it stay.
        if (close == std::string::npos) return;
        std::string_view selectors = std::string_view(text).substr(at, open - at);
        // A rule follows the end of the one before or a statement's ';'.
        const std::size_t statement = selectors.rfind(';');
        if (statement != std::string_view::npos) selectors.remove_prefix(statement + 1);
        const std::string declarations = text.substr(open + 1, close - open - 1);
        std::size_t start = 0;
        // The bound is inclusive so that the piece after the last comma is read too. That piece
        // sets start to size + 1, which ends the loop; an empty piece, as in "path,", fails the
        // name test.
        while (start <= selectors.size()) {
            std::size_t comma = selectors.find(',', start);
            if (comma == std::string_view::npos) comma = selectors.size();
            const std::string_view name = TrimmedSvgText(selectors.substr(start, comma - start));
            if (IsPlainSvgName(name)) {
                std::string& rule = sheet.typeRules[std::string(name)];
                // A block's last declaration may lack its ';', so the separator keeps two blocks
                // apart: "fill:red" and "stroke:blue" become "fill:red;stroke:blue".
                if (!rule.empty()) rule += ';';
                rule += declarations;
            }
            start = comma + 1;
        }
        at = close + 1;
    }
}


// Bytes from 0x80 up are accepted so that names in UTF-8 stay whole. The cast is needed because
// plain char may be signed, which would make those bytes negative.
bool IsSelectorNameChar(char c) {
    return IsSvgNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           static_cast<unsigned char>(c) >= 0x80;
}

// Advances the caller's position past the name. An empty result means no name stood there and the
// position is unchanged; callers that need a name test for that.
std::string_view ReadSelectorName(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && IsSelectorNameChar(text[at])) ++at;
    return text.substr(start, at - start);
}

void SkipSelectorSpace(std::string_view text, std::size_t& at) {
    while (at < text.size() && IsSvgSpace(text[at])) ++at;
}

// an+b of nth-child(): "odd", "even", "3", "2n+1", "-n + 4".
bool ParseSelectorNth(std::string_view text, int& a, int& b) {
    // Dropping whitespace and lowering capitals first leaves one spelling to parse: "2N + 1"
    // becomes "2n+1".
    std::string compact;
    for (const char c : text)
        if (!IsSvgSpace(c)) compact.push_back(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if (compact == "odd") return a = 2, b = 1, true;
    if (compact == "even") return a = 2, b = 0, true;
    // Reads an optional sign and one to six digits. The digit limit keeps the value within 999999,
    // so the multiplication cannot overflow an int.
    const auto number = [](std::string_view digits, int& value) {
        int sign = 1;
        if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
            if (digits.front() == '-') sign = -1;
            digits.remove_prefix(1);
        }
        if (digits.empty() || digits.size() > 6) return false;
        value = 0;
        for (const char c : digits) {
            if (c < '0' || c > '9') return false;
            value = value * 10 + (c - '0');
        }
        value *= sign;
        return true;
    };
    const std::size_t n = compact.find('n');
    // Without an 'n' the formula is a fixed position: "3" gives a = 0 and b = 3. An empty argument
    // fails in number().
    if (n == std::string::npos) return a = 0, number(compact, b);
    // The part before 'n' may leave out its digits, so "n" means 1 and "-n" means -1. "-n+4" gives
    // a = -1 and b = 4, which selects positions 4, 3, 2 and 1.
    const std::string_view front = std::string_view(compact).substr(0, n);
    if (front.empty() || front == "+")
        a = 1;
    else if (front == "-")
        a = -1;
    else if (!number(front, a))
        return false;
    const std::string_view back = std::string_view(compact).substr(n + 1);
    b = 0;
    // The offset must start with a sign, so "2n+1" is read and "2n1" is refused.
    return back.empty() || ((back.front() == '+' || back.front() == '-') && number(back, b));
}

bool ParseSelectorCompound(std::string_view text, std::size_t& at,
                           SVG_SELECTOR_COMPOUND& compound, std::uint32_t& specificity,
                           bool negated);

// One simple selector after its '#', '.', '[' or ':' (at that character).
bool ParseSimpleSelector(std::string_view text, std::size_t& at, SVG_SIMPLE_SELECTOR& simple,
                         std::uint32_t& specificity) {
    // The caller has checked that a character stands here and that it is one of the four leads. A
    // false return makes the whole selector fail, so whatever was already added to the specificity
    // no longer matters.
    const char lead = text[at++];
    if (lead == '#' || lead == '.') {
        simple.kind = lead == '#' ? SVG_SIMPLE_SELECTOR::kId : SVG_SIMPLE_SELECTOR::kClass;
        simple.value = ReadSelectorName(text, at);
        // Specificity is packed into one number: ids count from bit 20, classes, attributes and
        // pseudo-classes from bit 10, element names from bit 0. "g#a.b" gives 1 + 1048576 + 1024 =
        // 1049601.
        specificity += lead == '#' ? 1U << 20 : 1U << 10;
        return !simple.value.empty();
    }
    if (lead == '[') {
        simple.kind = SVG_SIMPLE_SELECTOR::kAttribute;
        SkipSelectorSpace(text, at);
        simple.name = ReadSelectorName(text, at);
        if (simple.name.empty()) return false;
        SkipSelectorSpace(text, at);
        // With the bracket closing right after the name, as in "[id]", op stays 0 and
        // MatchesSimple tests just for the attribute's presence.
        if (at < text.size() && text[at] != ']') {
            // In "[class~=b]" the '~' is stored and the '=' must follow; in "[class=b]" nothing is
            // stored yet, and the line after the check fills in '='.
            if (text[at] != '=') simple.op = text[at++];
            if (at >= text.size() || text[at++] != '=') return false;
            if (simple.op == 0) simple.op = '=';
            // Any character was accepted as the operator above, so an unknown one such as "[a!=b]"
            // is turned away here.
            if (std::string_view("=~|^$*").find(simple.op) == std::string_view::npos) return false;
            SkipSelectorSpace(text, at);
            if (at < text.size() && (text[at] == '"' || text[at] == '\'')) {
                const char quote = text[at++];
                // A quoted value runs to the same kind of quote and may hold spaces, brackets or
                // nothing at all. An unquoted value has to be a non-empty name.
                const std::size_t end = text.find(quote, at);
                if (end == std::string_view::npos) return false;
                simple.value = text.substr(at, end - at);
                at = end + 1;
            } else {
                simple.value = ReadSelectorName(text, at);
                if (simple.value.empty()) return false;
            }
            SkipSelectorSpace(text, at);
        }
        if (at >= text.size() || text[at++] != ']') return false;
        specificity += 1U << 10;
        return true;
    }
    // A pseudo-class; "::" starts a pseudo-element, never matched.
    const std::string_view name = ReadSelectorName(text, at);
    std::string_view argument;
    if (at < text.size() && text[at] == '(') {
        // The argument ends at the first ')', which suffices because arguments with parentheses of
        // their own are refused just below.
        const std::size_t close = text.find(')', at);
        if (close == std::string_view::npos) return false;
        argument = text.substr(at + 1, close - at - 1);
        at = close + 1;
        // :not(...) of :not(...) would need nested parentheses: not read.
        if (argument.find('(') != std::string_view::npos) return false;
    }
    specificity += 1U << 10;
    // The first place is written as the formula 0n+1, so MatchesNth needs no case of its own: with
    // a = 0 it compares the index with b = 1.
    if (name == "first-child" || name == "first-of-type") {
        simple.kind = name == "first-child" ? SVG_SIMPLE_SELECTOR::kNthChild
                                            : SVG_SIMPLE_SELECTOR::kNthOfType;
        simple.a = 0;
        simple.b = 1;
        return argument.empty();
    }
    if (name == "nth-child" || name == "nth-of-type") {
        simple.kind = name == "nth-child" ? SVG_SIMPLE_SELECTOR::kNthChild
                                          : SVG_SIMPLE_SELECTOR::kNthOfType;
        return ParseSelectorNth(argument, simple.a, simple.b);
    }
    // The same formula as for the first place, but under separate kinds, because the index counted
    // from the end is not known until the parent has ended.
    if (name == "last-child" || name == "last-of-type") {
        simple.kind = name == "last-child" ? SVG_SIMPLE_SELECTOR::kNthLastChild
                                           : SVG_SIMPLE_SELECTOR::kNthLastOfType;
        simple.a = 0;
        simple.b = 1;
        return argument.empty();
    }
    if (name == "nth-last-child" || name == "nth-last-of-type") {
        simple.kind = name == "nth-last-child" ? SVG_SIMPLE_SELECTOR::kNthLastChild
                                               : SVG_SIMPLE_SELECTOR::kNthLastOfType;
        return ParseSelectorNth(argument, simple.a, simple.b);
    }
    if (name == "only-child" || name == "only-of-type") {
        simple.kind = name == "only-child" ? SVG_SIMPLE_SELECTOR::kOnlyChild
                                           : SVG_SIMPLE_SELECTOR::kOnlyOfType;
        return argument.empty();
    }
    if (name == "empty") {
        simple.kind = SVG_SIMPLE_SELECTOR::kEmpty;
        return argument.empty();
    }
    if (name == "root") {
        simple.kind = SVG_SIMPLE_SELECTOR::kRoot;
        return argument.empty();
    }
    if (name == "not") {
        simple.kind = SVG_SIMPLE_SELECTOR::kNot;
        // The 1024 added for every pseudo-class is taken back before the argument adds its own
        // weight: ":not(.a)" counts 1024 and ":not(rect)" counts 1.
        specificity -= 1U << 10;  // counts as its argument
        SVG_SELECTOR_COMPOUND inner;
        std::size_t inside = 0;
        SkipSelectorSpace(argument, inside);
        if (!ParseSelectorCompound(argument, inside, inner, specificity, true)) return false;
        SkipSelectorSpace(argument, inside);
        simple.negated = std::move(inner.parts);
        // The argument must be a single compound read to its end, so ":not(g rect)" is refused.
        // ":not(*)" is refused as well, since '*' leaves no part to negate.
        return inside == argument.size() && !simple.negated.empty();
    }
    // An unsupported pseudo-class refuses the selector, as does the empty name read when a second
    // colon follows the first.
    return false;
}

// Reads the simple selectors that apply to one element, such as "rect.b[id]", and stops at the
// first character that cannot continue them. The negated flag is set for the argument of :not()
// and forbids another :not() inside it, so negated parts are never nested deeper than one level.
bool ParseSelectorCompound(std::string_view text, std::size_t& at,
                           SVG_SELECTOR_COMPOUND& compound, std::uint32_t& specificity,
                           bool negated) {
    // The universal selector adds neither a part nor weight; a compound without parts matches any
    // element.
    if (at < text.size() && text[at] == '*') {
        ++at;
    } else if (at < text.size() && IsSvgNameStart(text[at])) {
        SVG_SIMPLE_SELECTOR type;
        type.name = ReadSelectorName(text, at);
        compound.parts.push_back(std::move(type));
        specificity += 1;
    }
    while (at < text.size() && std::string_view("#.[:").find(text[at]) != std::string_view::npos) {
        // The element name counts towards the limit too, since it is already in the list here.
        if (compound.parts.size() >= kSvgMaxSelectorParts) return false;
        SVG_SIMPLE_SELECTOR simple;
        if (!ParseSimpleSelector(text, at, simple, specificity)) return false;
        if (negated && simple.kind == SVG_SIMPLE_SELECTOR::kNot) return false;
        compound.parts.push_back(std::move(simple));
    }
    // A compound must stop at the end, at whitespace, at a combinator or at ')', so "rect%" fails.
    // Testing at > 0 detects an empty read at the very start of the text alone; ParseSvgSelector
    // therefore compares positions for later compounds.
    return at > 0 && (at == text.size() || IsSvgSpace(text[at]) || text[at] == '>' ||
                      text[at] == '+' || text[at] == '~' || text[at] == ')');
}

// Looks for a step count n >= 0 with a*n + b == index. For 2n+1 and index 5, steps is 4, divisible
// by 2 with quotient 2: a match. For -n+4 and index 5, steps is 1 and the quotient -1: no match. A
// zero a is handled first because dividing by it is undefined.
bool MatchesNth(int a, int b, int index) {
    if (a == 0) return index == b;
    const int steps = index - b;
    return steps % a == 0 && steps / a >= 0;
}

// The first attribute of that name wins. Null means absent, which differs from a pointer to an
// empty value; the pointer is good as long as the node's attribute list is unchanged.
const std::string* FindNodeAttribute(const SVG_SELECTOR_NODE& node, std::string_view name) {
    for (const auto& [key, value] : node.attributes)
        if (key == name) return &value;
    return nullptr;
}

// Compares whole words, so "b" is found in "a b" but not in "ab". An empty word is never found.
bool HasWord(std::string_view list, std::string_view word) {
    std::size_t at = 0;
    while (at < list.size()) {
        while (at < list.size() && IsSvgSpace(list[at])) ++at;
        std::size_t end = at;
        while (end < list.size() && !IsSvgSpace(list[end])) ++end;
        if (end > at && list.substr(at, end - at) == word) return true;
        at = end;
    }
    return false;
}

// The node's place in the path is passed as depth, where 0 is the root. The other tests read the
// node alone.
bool MatchesSimple(const SVG_SIMPLE_SELECTOR& simple, const SVG_SELECTOR_NODE& node,
                   std::size_t depth) {
    switch (simple.kind) {
    case SVG_SIMPLE_SELECTOR::kType:
        return node.name == simple.name;
    case SVG_SIMPLE_SELECTOR::kId: {
        const std::string* id = FindNodeAttribute(node, "id");
        return id != nullptr && *id == simple.value;
    }
    case SVG_SIMPLE_SELECTOR::kClass: {
        const std::string* list = FindNodeAttribute(node, "class");
        return list != nullptr && HasWord(*list, simple.value);
    }
    case SVG_SIMPLE_SELECTOR::kAttribute: {
        const std::string* found = FindNodeAttribute(node, simple.name);
        if (found == nullptr) return false;
        const std::string_view value = *found;
        const std::string_view wanted = simple.value;
        switch (simple.op) {
        case 0: return true;
        case '=': return value == wanted;
        case '~': return HasWord(value, wanted);
        case '|':
            // "en" matches "en" and "en-US" but not "english". The size test comes first so that
            // reading the character behind the prefix stays in range.
            return value == wanted || (value.size() > wanted.size() &&
                                       value.substr(0, wanted.size()) == wanted &&
                                       value[wanted.size()] == '-');
        // An empty wanted text would be a prefix, suffix and substring of every value, so these
        // three operators refuse it.
        case '^': return !wanted.empty() && value.substr(0, wanted.size()) == wanted;
        case '$':
            return !wanted.empty() && value.size() >= wanted.size() &&
                   value.substr(value.size() - wanted.size()) == wanted;
        case '*': return !wanted.empty() && value.find(wanted) != std::string_view::npos;
        default: return false;
        }
    }
    case SVG_SIMPLE_SELECTOR::kNthChild:
        return MatchesNth(simple.a, simple.b, node.index);
    case SVG_SIMPLE_SELECTOR::kNthOfType:
        return MatchesNth(simple.a, simple.b, node.typeIndex);
    case SVG_SIMPLE_SELECTOR::kRoot:
        return depth == 0;
    case SVG_SIMPLE_SELECTOR::kNthLastChild:
        // Counts from the end are used once the node is marked as ended; before that these kinds
        // answer false. Under :not() that false turns into a match, so a rule that
        // ParseSvgSelector marks late has to be matched after the ended fields are set.
        return node.ended && MatchesNth(simple.a, simple.b, node.lastIndex);
    case SVG_SIMPLE_SELECTOR::kNthLastOfType:
        return node.ended && MatchesNth(simple.a, simple.b, node.lastTypeIndex);
    case SVG_SIMPLE_SELECTOR::kOnlyChild:
        return node.ended && node.index == 1 && node.lastIndex == 1;
    case SVG_SIMPLE_SELECTOR::kOnlyOfType:
        return node.ended && node.typeIndex == 1 && node.lastTypeIndex == 1;
    case SVG_SIMPLE_SELECTOR::kEmpty: return node.ended && node.empty;
    case SVG_SIMPLE_SELECTOR::kNot:
        // The argument is a compound whose parts must hold together, so one failing part satisfies
        // the negation: ":not(rect.b)" matches a rect without class b.
        for (const SVG_SIMPLE_SELECTOR& part : simple.negated)
            if (!MatchesSimple(part, node, depth)) return true;
        return false;
    }
    return false;
}

// Splits a block's declarations at the ';' outside quotes and parentheses
// (a data URL holds one), setting the !important ones apart.
void SplitSelectorDeclarations(std::string_view block, std::string& normal,
                               std::string& important) {
    std::size_t start = 0;
    int depth = 0;
    char quote = 0;
    for (std::size_t at = 0; at <= block.size(); ++at) {
        // A ';' is supplied one place past the end, so the last declaration is stored even when
        // the block does not end in one.
        const char c = at < block.size() ? block[at] : ';';
        if (quote != 0) {
            if (c == quote) quote = 0;
            // Inside quotes characters are skipped, but at the end of the block an unclosed quote
            // falls through, so its declaration is still stored. The depth test below makes the
            // same exception for an unclosed parenthesis.
            if (at < block.size()) continue;
        } else if (c == '"' || c == '\'') {
            quote = c;
            continue;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && depth > 0) {
            --depth;
        }
        if (c != ';' || (depth > 0 && at < block.size())) continue;
        std::string_view declaration = TrimmedSvgText(block.substr(start, at - start));
        start = at + 1;
        std::string* into = &normal;
        // The last '!' counts, and the word after it is compared without regard to case or
        // surrounding whitespace: "fill:red ! IMPORTANT" puts "fill:red;" into the important text.
        // With any other word the declaration stays whole in the normal text.
        const std::size_t bang = declaration.rfind('!');
        if (bang != std::string_view::npos) {
            std::string word(TrimmedSvgText(declaration.substr(bang + 1)));
            for (char& letter : word)
                if (letter >= 'A' && letter <= 'Z') letter = letter - 'A' + 'a';
            if (word == "important") {
                declaration = TrimmedSvgText(declaration.substr(0, bang));
                into = &important;
            }
        }
        // Pieces left empty by ";;" or a trailing ';' are dropped. Both outputs are appended to
        // and never cleared, and each stored declaration ends in ';', so results of several blocks
        // can be joined directly.
        if (declaration.empty()) continue;
        into->append(declaration);
        into->push_back(';');
    }
}

// Whether the map-keyed readers cannot hold the selector: anything but a
// plain element name or one class (ids, the universal selector and
// compounds such as g#a or rect.b are matched as selectors).
bool IsComplexSelector(std::string_view selector) {
    // One leading dot is taken off first, so ".a" counts as simple while ".a.b" still holds a dot
    // and counts as complex. An empty selector is not complex and is therefore skipped by the
    // caller.
    if (!selector.empty() && selector.front() == '.') selector.remove_prefix(1);
    return selector.find_first_of("#*.[:>+~ \t\r\n") != std::string_view::npos;
}

// The rules with complex selectors, in the sheet's order. At-rules and their
// blocks are skipped.
void ReadSvgSelectorRules(SVG_STYLE_SHEET& sheet) {
    const std::string text = WithoutSvgComments(sheet.buffer);
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t open = text.find('{', at);
        if (open == std::string::npos) return;
        std::string_view selectors = std::string_view(text).substr(at, open - at);
        const std::size_t statement = selectors.rfind(';');
        if (statement != std::string_view::npos) selectors.remove_prefix(statement + 1);
        selectors = TrimmedSvgText(selectors);
        // The block's end, past nested blocks.
        std::size_t close = open + 1;
        // Braces are counted so that "@media print{g path{fill:red}}" is taken as one block and
        // passed over whole, instead of ending at the inner brace.
        for (int depth = 1; close < text.size(); ++close) {
            if (text[close] == '{') ++depth;
            if (text[close] == '}' && --depth == 0) break;
        }
        if (close >= text.size()) return;
        // The position moves past the block before any continue below, so a skipped rule cannot be
        // read again.
        at = close + 1;
        if (!selectors.empty() && selectors.front() == '@') continue;
        const std::string_view block = std::string_view(text).substr(open + 1, close - open - 1);
        std::size_t start = 0;
        while (start <= selectors.size()) {
            std::size_t comma = start;
            // A comma inside parentheses or brackets belongs to the selector, as in [id="x,y"],
            // and must not split the list.
            for (int depth = 0; comma < selectors.size(); ++comma) {
                if (selectors[comma] == '(' || selectors[comma] == '[') ++depth;
                if ((selectors[comma] == ')' || selectors[comma] == ']') && depth > 0) --depth;
                if (selectors[comma] == ',' && depth == 0) break;
            }
            const std::string_view selector = TrimmedSvgText(selectors.substr(start, comma - start));
            start = comma + 1;
            // Plain names and single classes are left to the maps; storing them here too would
            // keep their declarations twice.
            if (!IsComplexSelector(selector)) continue;
            if (sheet.selectorRules.size() >= kSvgMaxSelectorRules) return;
            SVG_SELECTOR_RULE rule;
            // A selector that cannot be read drops just itself; the others of the same list keep
            // the rule.
            if (!ParseSvgSelector(selector, rule)) continue;
            // Each selector of the list gets its own copy of the declarations, because its
            // specificity differs from that of its neighbours.
            SplitSelectorDeclarations(block, rule.declarations, rule.important);
            if (!rule.declarations.empty() || !rule.important.empty())
                sheet.selectorRules.push_back(std::move(rule));
        }
    }
}

}  // namespace

// The two readers must run before the loop below ends in clearing the buffer. The loop itself
// collects class rules, dropping the whitespace that would get in the way of exact name
// comparison, and adds declarations to those a class already has.
void ParseSvgTextStyleSheet(SVG_STYLE_SHEET& sheet) {
    ReadSvgTypeRules(sheet);
    ReadSvgSelectorRules(sheet);
    enum { kBetween, kSelector, kBlock } where = kBetween;
    // Inside a block: 0 keep whitespace, 1 drop it up to the next character
    // (after '{' and after the ':' of a later declaration), 2 drop all of it
    // up to the next ':' (after ';').
    int drop = 0;
    // Only a selector that starts with its class is a class rule: in
    // "#a .b" or "g .b" the class is the subject of a descendant
    // combinator, read with the complex selectors. The blocks of other
    // rules are passed over whole.
    bool selectorStart = true, otherBlock = false;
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
        // The character is consumed here for every state, so a state sees each character exactly
        // once.
        ++at;
        switch (where) {
        case kBetween:
            if (otherBlock) {
                // The closing brace ends the skipped block, and a class may start a rule again
                // right after it.
                if (c == '}') otherBlock = false, selectorStart = true;
            } else if (c == '{') {
                otherBlock = true;
            } else if (c == '.' && selectorStart) {
                where = kSelector;
                // The dot itself is not stored, which is why AddSvgTextSheetRule finds none on the
                // first key.
                selector.clear();
            } else if (!IsSvgSpace(c)) {
                // Any other visible character means the selector starts with something else. In "g
                // .b" the 'g' clears the flag and the dot is ignored; in "rect, .b" the comma sets
                // it again, so "b" is collected.
                selectorStart = c == ',' || c == '}';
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
                // A rule is stored when its brace closes, so a block cut off by the end of the
                // text adds nothing.
                AddSvgTextSheetRule(sheet, selector, declarations);
                where = kBetween;
                selectorStart = true;
                break;
            }
            if (IsSvgSpace(c)) {
                if (drop == 0) declarations.push_back(c);
                break;
            }
            declarations.push_back(c);
            // For "{ fill: red; stroke : blue}" the stored text is "fill: red;stroke:blue". The
            // space after the first ':' stays because drop is 0 there; after ';' drop is 2 until
            // the next ':', which sets it to 1, and the 'b' sets it back to 0.
            if (c == ';')
                drop = 2;
            else if (c == ':')
                drop = drop == 2 ? 1 : 0;
            else if (drop == 1)
                drop = 0;
            break;
        }
    }
    // The loop reads the buffer through a reference, so it may be emptied only now. Left filled,
    // its rules would be added a second time by the next parse.
    sheet.buffer.clear();
    sheet.buffer.shrink_to_fit();
}

// Differs from the text parser in three ways: selectors are separated by whitespace, declarations
// are kept with their whitespace, and a later class rule replaces an earlier one of the same key
// instead of extending it.
void ParseSvgCdataStyleSheet(SVG_STYLE_SHEET& sheet) {
    ReadSvgTypeRules(sheet);
    ReadSvgSelectorRules(sheet);
    enum { kBetween, kSelector, kAfterSelector, kBlock } where = kBetween;
    // Holds the selectors read since the last block; they all receive the next block's
    // declarations.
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
        // Nothing turns the flag on again, so the rest of the sheet is read without looking for
        // comments. Declarations are cleared after each block, so a backslash in a later selector
        // has no effect here.
        if (c == '\\' && declarations.find("base64") != std::string::npos) comments = false;
        switch (where) {
        case kBetween:
            if (IsSvgSpace(c)) {
                ++at;
                break;
            }
            // Opens an entry without consuming the character. Each state of this loop advances the
            // position itself, and kSelector always does, so the loop still moves on.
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
                // The last block for a key wins: after ".a{fill:red}" and ".a{stroke:blue}" just
                // "stroke:blue" is left.
                sheet.rules.insert_or_assign(std::string(key), declarations);
            }
            // Without this the next block would also be assigned to the selectors of this one.
            selectors.clear();
            declarations.clear();
            where = kBetween;
            break;
        }
    }
    sheet.buffer.clear();
    sheet.buffer.shrink_to_fit();
}

// Joins the rules in the order of the class attribute, not of the sheet: for "b a" the
// declarations of b come first. The returned pointer refers to sheet.resolved and is overwritten
// by the next call. Null means that no class has a rule; a class whose rule is empty still yields
// ";".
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

// The view points into the stored rule and must not outlive a change to it. An unknown key and an
// empty rule both give an empty view.
std::string_view LookupSvgStyleRule(const SVG_STYLE_SHEET& sheet, std::string_view key) {
    auto found = sheet.rules.find(key);
    return found != sheet.rules.end() ? std::string_view(found->second) : std::string_view();
}

std::string_view LookupSvgTypeRule(const SVG_STYLE_SHEET& sheet, std::string_view name) {
    auto found = sheet.typeRules.find(name);
    return found != sheet.typeRules.end() ? std::string_view(found->second) : std::string_view();
}

// Expects a fresh rule, since compounds and specificity are added to what it holds; after a
// failure it is left half filled. "g > rect.b" gives two compounds, the second with combinator
// '>', and a specificity of 1 + 1 + 1024 = 1026.
bool ParseSvgSelector(std::string_view text, SVG_SELECTOR_RULE& rule) {
    std::size_t at = 0;
    SkipSelectorSpace(text, at);
    char combinator = 0;
    while (at < text.size()) {
        if (rule.compounds.size() >= kSvgMaxSelectorParts) return false;
        SVG_SELECTOR_COMPOUND compound;
        compound.combinator = combinator;
        const std::size_t begun = at;
        // In "g > > rect" the second '>' is where a compound should start: the parser reads
        // nothing there yet returns true, and the unchanged position reveals it.
        if (!ParseSelectorCompound(text, at, compound, rule.specificity, false) || at == begun)
            return false;
        rule.compounds.push_back(std::move(compound));
        SkipSelectorSpace(text, at);
        // Whitespace alone means a descendant; an explicit sign found next replaces it. The value
        // is stored with the compound to its right, so the first compound keeps 0.
        combinator = ' ';
        if (at < text.size() && text[at] == '>') {
            combinator = '>';
            ++at;
            SkipSelectorSpace(text, at);
            // A selector may not end in a combinator, so "g >" is refused.
            if (at >= text.size()) return false;
        } else if (at < text.size() && (text[at] == '+' || text[at] == '~')) {
            combinator = text[at++];
            SkipSelectorSpace(text, at);
            if (at >= text.size()) return false;
        } else if (at < text.size() && text[at] == ')') {
            // ParseSelectorCompound allows a compound to end at ')', which has no partner at this
            // level.
            return false;
        }
    }
    if (rule.compounds.empty()) return false;
    // The test goes by enumerator order: a kind declared at or after kNthLastChild counts as late,
    // so the place given to a new kind in the enum decides how its rules are treated.
    const auto isLate = [](const SVG_SIMPLE_SELECTOR& simple) {
        return simple.kind >= SVG_SIMPLE_SELECTOR::kNthLastChild;
    };
    const auto hasLate = [&](const SVG_SELECTOR_COMPOUND& compound) {
        for (const SVG_SIMPLE_SELECTOR& simple : compound.parts) {
            if (isLate(simple)) return true;
            for (const SVG_SIMPLE_SELECTOR& negated : simple.negated)
                if (isLate(negated)) return true;
        }
        return false;
    };
    // Only the subject's place is known when it is matched: its parent ended.
    for (std::size_t k = 0; k + 1 < rule.compounds.size(); ++k)
        if (hasLate(rule.compounds[k])) return false;
    // Late rules depend on the subject's position from the end, so the caller can tell them from
    // rules that can be matched while the parent is still open.
    rule.late = hasLate(rule.compounds.back());
    return true;
}

// The path runs from the root to the subject, which is its last node. A negative subjectSiblings
// lets the subject see its parent's whole list of earlier children; otherwise it gives how many of
// them stand before the subject.
bool MatchSvgSelector(SVG_STYLE_SHEET& sheet, const SVG_SELECTOR_RULE& rule,
                      const std::vector<SVG_SELECTOR_NODE>& path, long subjectSiblings) {
    if (path.empty() || rule.compounds.empty()) return false;
    const auto matches = [&](const SVG_SELECTOR_COMPOUND& compound, const SVG_SELECTOR_NODE& node,
                             std::size_t depth) {
        // The counter belongs to the sheet and is not reset here, so it adds up over all calls.
        // Once it is past the limit, every later selector is answered with no match.
        ++sheet.matchWork;
        for (const SVG_SIMPLE_SELECTOR& simple : compound.parts)
            if (!MatchesSimple(simple, node, depth)) return false;
        return true;
    };
    if (sheet.matchWork > kSvgMaxSelectorWork) return false;
    // Right to left, keeping every place the compounds so far can stand at:
    // an open element (self) or one of the siblings that ended before it
    // (sibling). Each compound tests each place at most once: never a
    // backtracking search.
    const std::size_t count = path.size();
    // The earlier siblings of the node at the depth: its parent's list, of
    // which the last node may see only the first ones.
    struct SIBLINGS {
        const SVG_SELECTOR_NODE* nodes;
        std::size_t count;
        bool empty() const { return count == 0; }
        std::size_t size() const { return count; }
        const SVG_SELECTOR_NODE& operator[](std::size_t i) const { return nodes[i]; }
    };
    const auto siblingsAt = [&](std::size_t depth) -> SIBLINGS {
        if (depth == 0) return {nullptr, 0};
        const std::vector<SVG_SELECTOR_NODE>& all = path[depth - 1].earlier;
        std::size_t seen = all.size();
        // When a subject is matched after its parent ended, the list can also hold elements that
        // follow it. With five entries and subjectSiblings 2, just the first two are seen.
        if (depth == count - 1 && subjectSiblings >= 0)
            seen = std::min(seen, static_cast<std::size_t>(subjectSiblings));
        return {all.data(), seen};
    };
    // The scratch vectors live in the sheet so that their memory can be reused between calls. This
    // is why the sheet is not const, and why two matches must not run on the same sheet at once.
    std::vector<char>& self = sheet.reachable;
    std::vector<char>& nextSelf = sheet.next;
    std::vector<char>& atDepth = sheet.reachableDepths;  // self or a sibling
    std::vector<char>& nextAtDepth = sheet.nextDepths;
    std::vector<std::vector<char>>& sibling = sheet.reachableSiblings;
    std::vector<std::vector<char>>& nextSibling = sheet.nextSiblings;
    self.assign(count, 0);
    atDepth.assign(count, 0);
    sibling.assign(count, {});
    std::size_t deepest = count - 1;  // of the places reached
    if (!matches(rule.compounds.back(), path[deepest], deepest)) return false;
    self[deepest] = atDepth[deepest] = 1;
    // Each round places compound k - 1 relative to the places found for compound k. For "g > rect
    // + path" on the path svg, g, path with a rect before the path, the first round marks that
    // sibling at depth 2, and the second finds g at depth 1 as its parent.
    for (std::size_t k = rule.compounds.size() - 1; k > 0; --k) {
        const char combinator = rule.compounds[k].combinator;
        const SVG_SELECTOR_COMPOUND& left = rule.compounds[k - 1];
        nextSelf.assign(count, 0);
        nextAtDepth.assign(count, 0);
        nextSibling.assign(count, {});
        bool any = false;
        std::size_t newDeepest = 0;
        if (combinator == '>' || combinator == ' ') {
            for (std::size_t depth = 0; depth < deepest; ++depth) {
                // A child link may come from the open element or from a sibling at the next depth,
                // since both have path[depth] as parent; atDepth covers the two. For a descendant
                // link, each node above the deepest reached place is an ancestor of it, so no
                // further test is needed.
                const bool linked = combinator == '>' ? atDepth[depth + 1] != 0 : true;
                if (!linked || !matches(left, path[depth], depth)) continue;
                nextSelf[depth] = nextAtDepth[depth] = 1;
                any = true;
                newDeepest = depth;
            }
        } else {
            for (std::size_t depth = 1; depth <= deepest; ++depth) {
                if (atDepth[depth] == 0) continue;
                const SIBLINGS earlier = siblingsAt(depth);
                if (earlier.empty()) continue;
                // Walking the siblings costs as much as testing them.
                sheet.matchWork += earlier.size();
                const std::size_t n = earlier.size();
                // Stays empty when no sibling at this depth was reached in the last round, hence
                // the size test in reachedAt.
                const std::vector<char>& from = sibling[depth];
                // Whether the place after sibling i (the open element after
                // the last) was reached, and whether any later one was.
                const auto reachedAt = [&](std::size_t place) {
                    return place == n ? self[depth] != 0 : from.size() > place && from[place] != 0;
                };
                std::vector<char>& into = nextSibling[depth];
                into.assign(n, 0);
                bool later = self[depth] != 0;
                for (std::size_t i = n; i-- > 0;) {
                    // Going from the last sibling to the first, later tells whether a place behind
                    // i was reached. It is updated after candidate is set, because an element is
                    // not its own sibling. With three siblings and the open element reached, '+'
                    // tries sibling 2 alone, '~' tries 2, 1 and 0.
                    const bool candidate = combinator == '+' ? reachedAt(i + 1) : later;
                    if (reachedAt(i)) later = true;
                    if (!candidate || !matches(left, earlier[i], depth)) continue;
                    into[i] = 1;
                    nextAtDepth[depth] = 1;
                    any = true;
                    newDeepest = std::max(newDeepest, depth);
                }
            }
        }
        // Running over the work limit counts as no match, even when places were reached in this
        // round.
        if (!any || sheet.matchWork > kSvgMaxSelectorWork) return false;
        // Swapping hands the new places to the next round without copying; the old contents are
        // overwritten by the assign calls at its start.
        self.swap(nextSelf);
        atDepth.swap(nextAtDepth);
        sibling.swap(nextSibling);
        deepest = newDeepest;
    }
    // Every compound found at least one place consistent with those to its right.
    return true;
}

// Gives code outside this file the same splitting that selector rules use, so both agree on what
// counts as important.
void SplitSvgImportantDeclarations(std::string_view block, std::string& normal,
                                   std::string& important) {
    SplitSelectorDeclarations(block, normal, important);
}
