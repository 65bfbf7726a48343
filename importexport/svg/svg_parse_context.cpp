/*
 * Feeds SVG text from a stream or from memory to expat and turns its callbacks into an element
 * tree, an id table and style sheets. SvgParseBegin sets up the parser, the handlers run while
 * blocks are fed, and SvgParseEnd takes the parser down again. Each start tag pushes a selector
 * node, and a known one also a parse frame; the end tag pops them in step. The limitReached flag
 * is shared by all steps and, once set, holds until the context is initialised again. A second
 * context can read the same source separately, through PreparseSvgDocument.
 */
#include "importexport/svg/svg_parse_context.h"

#include <expat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <new>
#include <string_view>

#include "importexport/svg/svg_element_table.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"

// The state gets a pointer back to its context, so the context must stay at its address
// afterwards. A parser still held would be lost by the reset: a used context goes through
// FreeSvgParseContext first.
int InitSvgParseContext(SVG_PARSE_CONTEXT& context) {
    context.root.reset();
    CreateSvgIdTable(context.idTable);
    context.state = SVG_PARSER_STATE{};
    context.state.context = &context;
    context.preparsed = 0;
    context.second.reset();
    context.memorySource = nullptr;
    context.memoryLength = 0;
    context.streamSource = nullptr;
    context.elementCount = 0;
    context.bytesRead = 0;
    context.limitReached = false;
    return SVG_OK;
}

void FreeSvgParseContext(SVG_PARSE_CONTEXT& context) {
    if (context.state.parser != nullptr) {
        XML_ParserFree(context.state.parser);
        context.state.parser = nullptr;
    }
    context.state.frames.clear();
    // The id table was filled with plain pointers to elements, so it is emptied before the root
    // that owns them goes.
    context.idTable = SVG_ID_TABLE{};
    context.root.reset();
    context.second.reset();
}

// To be useful this has to run before the main reading starts: SvgParseStream and SvgParseBuffer
// hand their source on only to a second context that already exists.
int EnsureSvgSecondContext(SVG_PARSE_CONTEXT& context) {
    if (context.second) return SVG_OK;
    try {
        context.second = std::make_unique<SVG_PARSE_CONTEXT>();
    } catch (const std::bad_alloc&) {
        return SVG_OUT_OF_MEMORY;
    }
    return InitSvgParseContext(*context.second);
}

// The stop cannot be resumed, and expat then reports the running XML_Parse as failed. Callers tell
// this from a syntax error by limitReached, which is therefore set before the stop. Expat may
// still deliver a few callbacks after it, so the handlers test the flag too.
void StopSvgParseAtLimit(SVG_PARSE_CONTEXT& context) {
    context.limitReached = true;
    context.state.status = SVG_LIMIT_REACHED;
    if (context.state.parser != nullptr) XML_StopParser(context.state.parser, XML_FALSE);
}

// The count never goes down, not even for an element that fails later. The 300000th element still
// passes and the next one stops the reading.
bool ReserveSvgElement(SVG_PARSE_CONTEXT& context) {
    if (context.limitReached || context.elementCount >= kSvgMaxElements) {
        StopSvgParseAtLimit(context);
        return false;
    }
    ++context.elementCount;
    return true;
}

bool ReserveSvgElements(SVG_PARSE_CONTEXT& context, std::uint64_t count) {
    // Subtracting from the limit avoids the overflow that adding a huge count could cause; it
    // cannot wrap, as the count never passes the limit. With 299990 elements counted, 10 more pass
    // and 11 stop the reading.
    if (context.limitReached || count > kSvgMaxElements - context.elementCount) {
        StopSvgParseAtLimit(context);
        return false;
    }
    context.elementCount += count;
    return true;
}

// The parent is whatever the innermost open frame names. On success that parent, or the context
// for the root, owns the element and the caller gets a plain pointer; otherwise the result is null
// and the status tells a mere refusal (SVG_NOT_CREATED) from a limit or a lack of memory.
SVG_ELEMENT* CreateSvgElement(SVG_PARSER_STATE& state, int kind, int* status) {
    SVG_PARSE_CONTEXT& context = *state.context;
    SVG_ELEMENT* parent = state.frames.empty() ? nullptr : state.frames.back().currentParent;
    if (kind == SVG_KIND_STOP) {
        *status = SVG_NOT_CREATED;
        return nullptr;
    }
    // A text keeps only its runs.
    const bool intoText = parent != nullptr && parent->kind == SVG_KIND_TEXT && parent->text;
    // Both mismatches are refused here: a run outside a text, and anything but a run inside one.
    if (intoText != (kind == SVG_KIND_TEXT_RUN)) {
        *status = SVG_NOT_CREATED;
        return nullptr;
    }
    if (intoText && parent->depth + 1 > kSvgMaxDepth) {
        StopSvgParseAtLimit(context);
        *status = SVG_LIMIT_REACHED;
        return nullptr;
    }
    // A parent at depth 255 still takes a child; one at depth 256 ends the reading.
    if (!intoText && parent != nullptr &&
        (parent->group == nullptr || parent->depth + 1 > kSvgMaxDepth)) {
        // Only the group kinds hold children; a deeper tree is past the limit.
        if (parent->group != nullptr) {
            StopSvgParseAtLimit(context);
            *status = SVG_LIMIT_REACHED;
            return nullptr;
        }
        *status = SVG_NOT_CREATED;
        return nullptr;
    }
    // Counted only after the placement tests, so that refused elements use up nothing of the
    // budget.
    if (!ReserveSvgElement(context)) {
        *status = SVG_LIMIT_REACHED;
        return nullptr;
    }
    try {
        auto element = std::make_unique<SVG_ELEMENT>();
        *status = InitSvgElement(*element, kind, parent, &context);
        if (*status != SVG_OK) return nullptr;
        // The plain pointer is taken now because the owner is empty once it has been moved into
        // the tree.
        SVG_ELEMENT* created = element.get();
        if (intoText)
            parent->text->runs.push_back(std::move(element));
        else if (parent != nullptr)
            parent->group->children.push_back(std::move(element));
        else if (!context.root && kind == SVG_KIND_SVG)
            context.root = std::move(element);
        else
            *status = SVG_NOT_CREATED;  // an element outside any svg: nowhere to keep it
        // An element that found no owner is freed on leaving this block, so its pointer must not
        // be handed out. This also covers a second outermost svg, as only the first becomes the
        // root.
        return *status == SVG_OK ? created : nullptr;
    } catch (const std::bad_alloc&) {
        *status = SVG_OUT_OF_MEMORY;
        return nullptr;
    }
}

// The new frame starts as a copy of the enclosing one, so it inherits the current parent. Changes
// an element makes to its own frame vanish when the frame is popped, which brings back the parent
// for the siblings that follow.
int PushSvgParseFrame(SVG_PARSER_STATE& state, const SVG_ELEMENT_HANDLER* row) {
    try {
        SVG_PARSE_FRAME frame = state.frames.empty() ? SVG_PARSE_FRAME{} : state.frames.back();
        frame.row = row;
        state.frames.push_back(frame);
    } catch (const std::bad_alloc&) {
        return SVG_OUT_OF_MEMORY;
    }
    return SVG_OK;
}

// Runs of spaces and tabs become one space, while line feeds are dropped without ending a run: "a
// \n\t b" gives "a b", but "a\nb" gives "ab". A run is tracked within one call only. The length
// must not be negative.
std::string CollapseSvgCharacterData(const char* text, int length) {
    std::string out;
    out.reserve(static_cast<std::size_t>(length));
    bool inBlank = false;
    for (int i = 0; i < length; ++i) {
        const char c = text[i];
        if (c == '\n') continue;
        if (c == ' ' || c == '\t') {
            if (!inBlank) out.push_back(' ');
            inBlank = true;
            continue;
        }
        inBlank = false;
        out.push_back(c);
    }
    return out;
}

namespace {

// The element's place among its siblings and, within a budget, its
// attributes.
void PushSvgSelectorNode(SVG_PARSER_STATE& state, const XML_Char* name,
                         const XML_Char** attributes) {
    SVG_SELECTOR_NODE node;
    node.name = name;
    if (!state.selectorPath.empty()) {
        // This reference is good only until the new node is pushed, which may move the whole path;
        // all counting in the parent is therefore done before.
        SVG_SELECTOR_NODE& parent = state.selectorPath.back();
        // Places count from 1. After rect and circle, a second rect gets index 3 and type index 2.
        node.index = ++parent.children;
        parent.empty = false;
        auto found = parent.childTypes.find(node.name);
        if (found == parent.childTypes.end())
            found = parent.childTypes.emplace(node.name, 0).first;
        node.typeIndex = ++found->second;
    } else {
        node.index = node.typeIndex = 1;
    }
    for (int at = 0; attributes != nullptr && attributes[at] != nullptr; at += 2) {
        const std::size_t bytes = std::strlen(attributes[at]) + std::strlen(attributes[at + 1]);
        // Past the budget the node is kept with the attributes taken so far, since its place is
        // still needed and its end tag will pop it.
        if (state.selectorAttributeBytes + bytes > kSvgMaxSelectorAttributeBytes) break;
        state.selectorAttributeBytes += bytes;
        node.attributes.emplace_back(attributes[at], attributes[at + 1]);
    }
    state.selectorPath.push_back(std::move(node));
}

// Has to add up exactly what PushSvgSelectorNode charged, names plus values, because the amounts
// given back on popping are computed with it.
std::size_t SelectorAttributeBytes(const SVG_SELECTOR_NODE& node) {
    std::size_t bytes = 0;
    for (const auto& [key, value] : node.attributes) bytes += key.size() + value.size();
    return bytes;
}

// An element that ends stays, without its own children, among its parent's
// earlier children for the sibling combinators, as long as what it holds
// fits the siblings' own budget (its name and bookkeeping count as well);
// the open elements' budget is not spent on them.
// The children of an element that ends know their places from the last
// one now: the rules that waited for it are matched against each child and
// their declarations added to its style, the more specific later, the
// !important ones last. Nothing is inherited inside the reader, so the
// children's own children are not touched.
void MatchLateSvgRules(SVG_PARSER_STATE& state) {
    SVG_SELECTOR_NODE& parent = state.selectorPath.back();
    for (SVG_SELECTOR_NODE& child : parent.earlier) {
        child.ended = true;
        // Counted from the end, also from 1: the second of five children gets 4. Children dropped
        // for the sibling budget are missing from this list but were counted in the parent, so the
        // places still come out right.
        child.lastIndex = parent.children - child.index + 1;
        const auto type = parent.childTypes.find(child.name);
        child.lastTypeIndex = (type != parent.childTypes.end() ? type->second : child.typeIndex) -
                              child.typeIndex + 1;
    }
    // The pointers into the rule lists are used within this call only, while the lists stay as
    // they are.
    std::vector<std::pair<SVG_STYLE_SHEET*, const SVG_SELECTOR_RULE*>> late;
    for (SVG_STYLE_SHEET* sheet : {&state.textSheet, state.cdataSheet.get()}) {
        if (sheet == nullptr) continue;
        for (const SVG_SELECTOR_RULE& rule : sheet->selectorRules)
            if (rule.late) late.emplace_back(sheet, &rule);
    }
    if (late.empty()) return;
    std::vector<const SVG_SELECTOR_RULE*> matched;
    // The path grows by the child being matched: the parent is reached by
    // its place, never by a reference the growth could move.
    const std::size_t at = state.selectorPath.size() - 1;
    for (std::size_t i = 0; i < state.selectorPath[at].earlier.size(); ++i) {
        SVG_SELECTOR_NODE child = state.selectorPath[at].earlier[i];
        SVG_ELEMENT* element = child.element;
        // Nodes without an element, such as unknown tags, stay in the list for the sibling
        // combinators but have no style to change.
        if (element == nullptr) continue;
        matched.clear();
        state.selectorPath.push_back(std::move(child));
        for (const auto& [sheet, rule] : late) {
            // A sheet that has used up its matching budget is passed over from here on; the rules
            // of the other sheet still get their turn.
            if (sheet->matchWork > kSvgMaxSelectorWork) continue;
            if (MatchSvgSelector(*sheet, *rule, state.selectorPath, static_cast<long>(i)))
                matched.push_back(rule);
        }
        state.selectorPath.pop_back();
        // A stable sort keeps rules of equal specificity in the order collected: the text sheet
        // before the CDATA sheet, and within a sheet as they are listed.
        std::stable_sort(matched.begin(), matched.end(),
                         [](const SVG_SELECTOR_RULE* a, const SVG_SELECTOR_RULE* b) {
                             return a->specificity < b->specificity;
                         });
        for (const SVG_SELECTOR_RULE* rule : matched)
            ParseSvgStyleText(element->style, rule->declarations);
        for (const SVG_SELECTOR_RULE* rule : matched)
            ParseSvgStyleText(element->style, rule->important);
        if (!matched.empty()) element->style.cascaded = true;
    }
}

// A null sheet counts as one without rules; the CDATA sheet is null until a CDATA section of a
// style element has been met.
bool SvgSheetHasRules(const SVG_STYLE_SHEET* sheet) {
    return sheet != nullptr &&
           (!sheet->rules.empty() || !sheet->typeRules.empty() || !sheet->selectorRules.empty());
}

// An element begun before any style element, kept with the open elements
// (without the siblings they hold, which no copy may multiply) while the
// budget lasts.
void KeepEarlySvgElement(SVG_PARSER_STATE& state, SVG_ELEMENT* element) {
    // The cost covers the whole path, because each kept element gets its own copy of its
    // ancestors: ten levels cost at least 640 bytes before names and attributes. An element that
    // does not fit is skipped, and a smaller one after it may still be kept. The element's own
    // node must already be last in the path.
    if (state.earlyElements.size() >= kSvgMaxEarlyElements) return;
    std::size_t bytes = 0;
    for (const SVG_SELECTOR_NODE& node : state.selectorPath)
        bytes += SelectorAttributeBytes(node) + node.name.size() + kSvgSelectorNodeBytes;
    if (state.earlyElementBytes + bytes > kSvgMaxEarlyElementBytes) return;
    SVG_PARSER_STATE::EARLY_ELEMENT early;
    early.element = element;
    early.path.reserve(state.selectorPath.size());
    for (const SVG_SELECTOR_NODE& node : state.selectorPath) {
        SVG_SELECTOR_NODE copy;
        copy.name = node.name;
        copy.attributes = node.attributes;
        copy.index = node.index;
        copy.typeIndex = node.typeIndex;
        copy.element = node.element;
        early.path.push_back(std::move(copy));
    }
    state.earlyElementBytes += bytes;
    state.earlyElements.push_back(std::move(early));
}

// The first style element lies inside the root and usually after other
// elements: its rules were read after they began, so when it ends their
// attributes and style are applied once more with them, in the same order
// as any later element's (what they hold inherits from them when drawn).
void ApplySvgSheetsToEarlyElements(SVG_PARSER_STATE& state) {
    // The list is taken out and the stage set to 2 at once, so that no element is kept any more
    // and this pass happens a single time, even if the sheets turn out to have no rules.
    std::vector<SVG_PARSER_STATE::EARLY_ELEMENT> early = std::move(state.earlyElements);
    state.earlyElements.clear();
    state.earlyElementBytes = 0;
    state.earlyStage = 2;
    if (!SvgSheetHasRules(&state.textSheet) && !SvgSheetHasRules(state.cdataSheet.get())) return;
    const std::string name = state.currentElementName;
    std::vector<const char*> attributes;
    for (SVG_PARSER_STATE::EARLY_ELEMENT& kept : early) {
        if (kept.element == nullptr || kept.path.empty()) continue;
        attributes.clear();
        // Rebuilds the list in expat's form of name, value and a closing null. The pointers stay
        // good through the swap below, which exchanges the buffers of the two paths and moves no
        // string.
        for (const auto& [key, value] : kept.path.back().attributes) {
            attributes.push_back(key.c_str());
            attributes.push_back(value.c_str());
        }
        attributes.push_back(nullptr);
        // For the length of the call the element's own ancestors stand in for the open elements,
        // so selectors see it where it was begun. The second swap must follow before the next
        // element, or the true path would be lost.
        std::swap(state.selectorPath, kept.path);
        state.currentElementName = state.selectorPath.back().name;
        const int status = ApplySvgStyleAttributes(state, kept.element->style, attributes.data());
        std::swap(state.selectorPath, kept.path);
        if (status == SVG_OUT_OF_MEMORY) state.status = status;
        // The class rules have had their place: drawing does not add them again.
        kept.element->style.cascaded = true;
    }
    state.currentElementName = name;
}

// The path must not be empty. Late rules come first, while the ending element is still on the path
// and holds its children; only then are the budgets of its attributes and its children given back.
void PopSvgSelectorNode(SVG_PARSER_STATE& state) {
    MatchLateSvgRules(state);
    SVG_SELECTOR_NODE node = std::move(state.selectorPath.back());
    state.selectorPath.pop_back();
    for (const SVG_SELECTOR_NODE& child : node.earlier)
        state.selectorSiblingBytes -=
            SelectorAttributeBytes(child) + child.name.size() + kSvgSelectorNodeBytes;
    const std::size_t attributeBytes = SelectorAttributeBytes(node);
    state.selectorAttributeBytes -= attributeBytes;
    if (state.selectorPath.empty()) return;
    // The same sum is given back later when the parent ends, so both places must agree. An element
    // named "g" without attributes costs 1 + 64 = 65 bytes.
    const std::size_t bytes = attributeBytes + node.name.size() + kSvgSelectorNodeBytes;
    if (state.selectorSiblingBytes + bytes > kSvgMaxSelectorSiblingBytes) return;
    // The cost of its children has already been given back, so the node may not carry them along
    // into its parent's list.
    node.earlier.clear();
    node.earlier.shrink_to_fit();
    node.childTypes.clear();
    state.selectorSiblingBytes += bytes;
    state.selectorPath.back().earlier.push_back(std::move(node));
}

// Each start tag pushes a selector node before anything can turn it away, since the end handler
// pops one for each end tag, known or not.
void XMLCALL SvgStartElementHandler(void* userData, const XML_Char* name,
                                    const XML_Char** attributes) {
    auto& state = *static_cast<SVG_PARSER_STATE*>(userData);
    state.currentElementName.assign(name);
    try {
        PushSvgSelectorNode(state, name, attributes);
    } catch (const std::bad_alloc&) {
        state.status = SVG_OUT_OF_MEMORY;
        return;
    }
    // Inside a skipped element only the nesting is counted. With an unknown foo around a rect the
    // count goes 1, 2, 1, 0, and the open frames stay untouched.
    if (state.unknownDepth > 0) {
        ++state.unknownDepth;
        return;
    }
    const SVG_ELEMENT_HANDLER* row = FindSvgElementHandler(name);
    if (row == nullptr || row->begin == nullptr) {
        state.unknownDepth = 1;
        return;
    }
    if (static_cast<int>(state.frames.size()) >= kSvgMaxDepth) {
        // Its end tag, should expat report one, must not close an open frame.
        state.unknownDepth = 1;
        StopSvgParseAtLimit(*state.context);
        return;
    }
    // The frame is there before the element's begin function runs, so that function can set it up
    // for the children, and the end tag finds a frame to pop even when nothing was created.
    if (PushSvgParseFrame(state, row) != SVG_OK) {
        state.status = SVG_OUT_OF_MEMORY;
        return;
    }
    SVG_ELEMENT* element = nullptr;
    const int begun = row->begin(state, attributes, &element);
    if (state.context->limitReached) return;
    // Not creating an element is no error: the status is cleared and the reading goes on, with the
    // frame left open for the end tag.
    if (begun == SVG_NOT_CREATED) {
        state.status = SVG_OK;
        return;
    }
    if (begun != SVG_OK) {
        state.status = begun;
        return;
    }
    if (element == nullptr) return;
    const int common = ParseSvgCommonAttributes(state, *element, attributes);
    if (state.context->limitReached) return;
    if (common != SVG_OK) {
        state.status = common;
        return;
    }
    // Reached only when the common attributes were read without error. An element that failed
    // there gets no id entry and no link from its selector node, so late rules pass over it.
    if (element->hasId) SvgIdTableAdd(state.context->idTable, element->id.c_str(), element);
    if (!state.selectorPath.empty()) state.selectorPath.back().element = element;
    // Stage 0 collects elements, stage 1 means the first style element is open, and stage 2 that
    // its rules have been applied. The style element itself is not kept.
    if (state.earlyStage == 0) {
        if (element->kind == SVG_KIND_STYLE) {
            state.earlyStage = 1;
        } else {
            try {
                KeepEarlySvgElement(state, element);
            } catch (const std::bad_alloc&) {
                state.status = SVG_OUT_OF_MEMORY;
            }
        }
    }
}

void XMLCALL SvgEndElementHandler(void* userData, const XML_Char*) {
    auto& state = *static_cast<SVG_PARSER_STATE*>(userData);
    // Popped before the test for skipped elements, to mirror the start handler; the other way
    // round the path would keep nodes of unknown tags.
    if (!state.selectorPath.empty()) {
        try {
            PopSvgSelectorNode(state);
        } catch (const std::bad_alloc&) {
            state.status = SVG_OUT_OF_MEMORY;
        }
    }
    if (state.unknownDepth > 0) {
        --state.unknownDepth;
        return;
    }
    // The collected sheet is parsed before the early elements are handled below, as they need its
    // rules.
    if (state.styleTextMode == 2) {
        try {
            ParseSvgTextStyleSheet(state.textSheet);
        } catch (const std::bad_alloc&) {
            state.textSheet.buffer.clear();
        }
        state.styleTextMode = 0;
    }
    // The open frame tells which element ends. The stored element name would not do, because it is
    // set by start tags and may belong to a child.
    if (state.earlyStage == 1 && !state.frames.empty() && state.frames.back().row != nullptr &&
        std::string_view(state.frames.back().row->name) == "style") {
        try {
            ApplySvgSheetsToEarlyElements(state);
        } catch (const std::bad_alloc&) {
            state.status = SVG_OUT_OF_MEMORY;
        }
    }
    if (!state.frames.empty()) state.frames.pop_back();
    // An error belongs to the element it arose in and is cleared at its end, while a limit must
    // keep its status until the reading is over.
    if (!state.context->limitReached) state.status = SVG_OK;
}

void XMLCALL SvgCharacterDataHandler(void* userData, const XML_Char* text, int length) {
    auto& state = *static_cast<SVG_PARSER_STATE*>(userData);
    // Recorded before any early return, so that text of any kind, blanks included, makes the
    // element count as not empty.
    if (length > 0 && !state.selectorPath.empty()) state.selectorPath.back().empty = false;
    if (state.context->limitReached) return;
    try {
        const std::string collapsed = CollapseSvgCharacterData(text, length);
        // Expat may deliver one text in several calls, so the pieces are appended. The sheets get
        // the collapsed form, the element's own function the text as it came.
        if (state.styleTextMode == 1 && state.cdataSheet) state.cdataSheet->buffer += collapsed;
        if (state.styleTextMode == 2) state.textSheet.buffer += collapsed;
        if (state.frames.empty()) return;
        const SVG_ELEMENT_HANDLER* row = state.frames.back().row;
        if (row == nullptr || row->characters == nullptr) return;
        // A text's white space is laid out over all its runs when it is drawn.
        state.status = row->characters(state, text, length);
    } catch (const std::bad_alloc&) {
        state.status = SVG_OUT_OF_MEMORY;
    }
}

// A CDATA section of a style element holds a sheet of its own.
void XMLCALL SvgStartCdataHandler(void* userData) {
    auto& state = *static_cast<SVG_PARSER_STATE*>(userData);
    std::string_view name = state.currentElementName;
    if (name.size() != 5) return;
    for (std::size_t i = 0; i < 5; ++i) {
        const char c = name[i];
        // Setting this bit turns ASCII capitals into small letters, so "STYLE" matches as well.
        // The name is that of the last start tag.
        if ((c | 0x20) != "style"[i]) return;
    }
    try {
        if (!state.cdataSheet) state.cdataSheet = std::make_unique<SVG_STYLE_SHEET>();
        // Only the text buffer starts afresh for each section; the sheet object lives on.
        state.cdataSheet->buffer.clear();
        state.cdataSheet->buffer.reserve(512);
        state.styleTextMode = 1;
    } catch (const std::bad_alloc&) {
        state.status = SVG_OUT_OF_MEMORY;
    }
}

void XMLCALL SvgEndCdataHandler(void* userData) {
    auto& state = *static_cast<SVG_PARSER_STATE*>(userData);
    try {
        if (state.cdataSheet) ParseSvgCdataStyleSheet(*state.cdataSheet);
    } catch (const std::bad_alloc&) {
        state.status = SVG_OUT_OF_MEMORY;
    }
    state.styleTextMode = 0;
}

// Illustrator writes its namespaces as entity references that expat cannot
// resolve in an attribute; breaking the reference makes them plain text.
void FixIllustratorNamespaces(char* block, std::size_t length) {
    static constexpr std::string_view kTexts[] = {
        "xmlns:x=\"&ns_extend;\"",
        "xmlns:i=\"&ns_ai;\"",
        "xmlns:graph=\"&ns_graphs;\"",
    };
    const std::string_view view(block, length);
    for (const std::string_view text : kTexts) {
        for (std::size_t at = view.find(text); at != std::string_view::npos;
             at = view.find(text, at + 1)) {
            // Overwriting one character in place keeps the length and all offsets: "&ns_ai;"
            // becomes "1ns_ai;". The view looks at the same memory, so the search simply goes on
            // behind the match.
            block[at + text.find('&')] = '1';
        }
    }
}

// Reads errno, so it has to be called straight after the failed call, before another one can
// change it.
int GzOpenStatus() {
    if (errno == ENOMEM) return SVG_OUT_OF_MEMORY;
    if (errno == ENOENT) return SVG_FILE_NOT_FOUND;
    return SVG_IO_ERROR;
}

}  // namespace

// One parser at a time: a second call is refused until SvgParseEnd has run. Expat keeps the
// address of the state for the handlers, so the state must not move meanwhile.
int SvgParseBegin(SVG_PARSER_STATE& state) {
    if (state.parser != nullptr) return SVG_INVALID_CALL;
    state.parser = XML_ParserCreate(nullptr);
    if (state.parser == nullptr) return SVG_OUT_OF_MEMORY;
    XML_SetUserData(state.parser, &state);
    XML_SetElementHandler(state.parser, SvgStartElementHandler, SvgEndElementHandler);
    XML_SetCharacterDataHandler(state.parser, SvgCharacterDataHandler);
    XML_SetCdataSectionHandler(state.parser, SvgStartCdataHandler, SvgEndCdataHandler);
    return SVG_OK;
}

int SvgParseEnd(SVG_PARSER_STATE& state) {
    if (state.parser == nullptr) return SVG_INVALID_CALL;
    int status = SVG_OK;
    if (state.context->limitReached) {
        status = SVG_LIMIT_REACHED;
    } else if (XML_Parse(state.parser, "", 0, XML_TRUE) != XML_STATUS_OK) {
        status = SVG_PARSE_ERROR;
    }
    XML_ParserFree(state.parser);
    state.parser = nullptr;
    // Whatever belongs to the open elements is dropped along with the parser; the tree, the id
    // table and the sheets remain for use afterwards.
    state.frames.clear();
    state.unknownDepth = 0;
    state.selectorPath.clear();
    state.selectorAttributeBytes = 0;
    state.selectorSiblingBytes = 0;
    state.earlyElements.clear();
    state.earlyElementBytes = 0;
    return status;
}

namespace {

// One block to expat: 0, or the status that ends the reading (a limit passed
// inside the block wins over the parse error its stop causes). An error of
// one element (bad path data, an unknown keyword) does not end it: were it
// still set when a block ends, everything after the element would be lost,
// depending only on where the block boundary fell.
int ParseSvgBlock(SVG_PARSER_STATE& state, const char* block, int length) {
    if (state.context->limitReached) return SVG_LIMIT_REACHED;
    if (state.parser == nullptr) return SVG_INVALID_CALL;
    if (XML_Parse(state.parser, block, length, XML_FALSE) != XML_STATUS_OK) {
        if (state.context->limitReached) return SVG_LIMIT_REACHED;
        state.status = SVG_PARSE_ERROR;
        return SVG_PARSE_ERROR;
    }
    return SVG_OK;
}

}  // namespace

// Decompresses as it reads; zlib passes plain text through unchanged. The caller keeps the stream:
// zlib owns a duplicate descriptor, and gzclose closes just that one. Reading still moves the file
// offset, which both descriptors share.
int SvgParseStream(SVG_PARSE_CONTEXT& context, std::FILE* stream) {
    if (stream == nullptr) return SVG_FILE_NOT_FOUND;
    // Handed on before the first block, so that PreparseSvgDocument can be called while this
    // reading is still under way.
    if (context.second) context.second->streamSource = stream;
    const int descriptor = dup(fileno(stream));
    if (descriptor < 0) return GzOpenStatus();
    gzFile gz = gzdopen(descriptor, "r");
    if (gz == nullptr) {
        // The status is worked out first because close may change errno.
        const int status = GzOpenStatus();
        close(descriptor);
        return status;
    }
    SVG_PARSER_STATE& state = context.state;
    int status = SvgParseBegin(state);
    if (status == SVG_OK) {
        constexpr int kBlock = 8192;
        char block[kBlock + 1];
        std::uint64_t delivered = 0;
        while (!gzeof(gz)) {
            const int count = gzread(gz, block, kBlock);
            if (count < 0) {
                status = SVG_IO_ERROR;
                break;
            }
            if (count == 0) break;  // the end, or a stream that delivers no more
            block[count] = '\0';
            // Limited to blocks that begin within the first 8192 bytes, where the root's namespace
            // declarations usually stand.
            if (delivered < kBlock)
                FixIllustratorNamespaces(block, static_cast<std::size_t>(count));
            delivered += static_cast<std::uint64_t>(count);
            context.bytesRead += static_cast<std::uint64_t>(count);
            // Tested after reading, so the block that crosses 67108864 bytes is dropped unparsed
            // and the overshoot is at most one block.
            if (context.bytesRead > kSvgMaxInflatedBytes) {
                StopSvgParseAtLimit(context);
                status = SVG_LIMIT_REACHED;
                break;
            }
            status = ParseSvgBlock(state, block, count);
            if (status != SVG_OK) break;
        }
        // Runs after every way out of the loop, as it frees the parser. Its own status counts only
        // if nothing went wrong before.
        const int ended = SvgParseEnd(state);
        if (status == SVG_OK) status = ended;
    }
    gzclose(gz);
    return status;
}

// Only the pointer is passed to the second context, so the text must outlive any later
// PreparseSvgDocument call. A negative length is read as 0.
int SvgParseBuffer(SVG_PARSE_CONTEXT& context, const char* text, int length) {
    if (context.second) {
        context.second->memorySource = text;
        context.second->memoryLength = length;
    }
    SVG_PARSER_STATE& state = context.state;
    int status = SvgParseBegin(state);
    if (status != SVG_OK) return status;
    if (state.parser == nullptr) return SVG_INVALID_CALL;
    // One call over the whole text: an element error does not stop it.
    if (XML_Parse(state.parser, text, length < 0 ? 0 : length, XML_FALSE) != XML_STATUS_OK) {
        status = context.limitReached ? SVG_LIMIT_REACHED : SVG_PARSE_ERROR;
    }
    const int ended = SvgParseEnd(state);
    return status == SVG_OK ? ended : status;
}

// Reads the document once more from its beginning into the second context, which must exist and
// have been given a source. The mark is set before the work, so a failure is reported once and
// later calls return SVG_OK without trying again.
int PreparseSvgDocument(SVG_PARSE_CONTEXT& context) {
    if (context.preparsed != 0) return SVG_OK;
    context.preparsed = 1;
    SVG_PARSE_CONTEXT* second = context.second.get();
    if (second == nullptr) return SVG_FILE_NOT_FOUND;
    if (second->streamSource != nullptr) {
        const int descriptor = fileno(second->streamSource);
        // The main reading may be halfway through the same file, and its duplicate descriptor
        // shares this offset. It is saved here and put back after the second reading, or the main
        // one would go on from the wrong place. A source that cannot seek, such as a pipe, ends in
        // SVG_IO_ERROR.
        const off_t position = lseek(descriptor, 0, SEEK_CUR);
        if (position < 0 || lseek(descriptor, 0, SEEK_SET) != 0) return SVG_IO_ERROR;
        const int status = SvgParseStream(*second, second->streamSource);
        lseek(descriptor, position, SEEK_SET);
        return status;
    }
    // Memory has no offset to save: the second reading starts again from the same pointer.
    if (second->memorySource != nullptr) {
        return SvgParseBuffer(*second, second->memorySource, second->memoryLength);
    }
    return SVG_FILE_NOT_FOUND;
}
