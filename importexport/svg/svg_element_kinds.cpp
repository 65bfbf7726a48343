/*
 * Turns start tags of basic SVG elements into SVG_ELEMENT records and fills them from their
 * attributes. Lines, rectangles, circles, ellipses and point lists are read whole in their Begin
 * function, while text, tspans, gradients, patterns and images are created first and filled by a
 * separate Read or Parse function. The top entry of state.frames ties the calls together: a
 * gradient, pattern or text becomes its currentParent, and later stops, tspans and character data
 * look there for their target. Stops and copied or split content are charged to the document's
 * element budget, so a call can end with SVG_LIMIT_REACHED.
 */
#include "importexport/svg/svg_element_kinds.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "importexport/svg/svg_color.h"
#include "importexport/svg/svg_element_table.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_number.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"
#include "importexport/svg/svg_text_layout.h"

namespace {

// Status starts at SVG_OK, so callers test the returned pointer and hand the status on when it is
// null.
SVG_ELEMENT* CreateSvgKind(SVG_PARSER_STATE& state, int kind, int* status) {
    *status = SVG_OK;
    return CreateSvgElement(state, kind, status);
}

// Later tags find their container through this field; BeginSvgStop, for one, expects the gradient
// there. With a null element or no frame the state stays as it was.
void MakeSvgKindCurrentParent(SVG_PARSER_STATE& state, SVG_ELEMENT* element) {
    if (element != nullptr && !state.frames.empty()) state.frames.back().currentParent = element;
}

// On failure *created is null, so callers check the status before they touch the element's shape
// or rect record.
int BeginSvgShape(SVG_PARSER_STATE& state, int kind, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgKind(state, kind, &status);
    return *created != nullptr ? SVG_OK : status;
}

// Pairs of numbers: a move-to, then line-tos. 6 when the text ends inside a
// pair or holds something that is no number; the pairs read stay.
int ReadSvgPoints(SVG_PATH& path, std::string_view text) {
    // "0,0 10,5 7" gives a move-to (0,0) and a line-to (10,5); then 7 is read as an x, no y
    // follows, and the result is SVG_PARSE_ERROR with two operations in the path.
    std::size_t at = 0;
    bool first = true;
    while (true) {
        while (at < text.size() && (IsSvgSpace(text[at]) || text[at] == ',')) ++at;
        // The end of the text is a success only here, between pairs. Text of nothing but spaces or
        // commas therefore succeeds without adding an operation.
        if (at >= text.size()) return SVG_OK;
        double point[2];
        for (double& coordinate : point) {
            while (at < text.size() && (IsSvgSpace(text[at]) || text[at] == ',')) ++at;
            std::size_t used = 0;
            coordinate = SvgReadNumber(text.substr(at), &used);
            // Nothing consumed means no number, and that includes the end of the text after an x.
            // Stopping here also keeps the loop from spinning on the same character.
            if (used == 0) return SVG_PARSE_ERROR;
            at += used;
        }
        const int status =
            PushSvgPathOperation(path, first ? SVG_PATH_MOVE_TO : SVG_PATH_LINE_TO, point);
        if (status != SVG_OK) return status;
        first = false;
    }
}

int BeginSvgPoints(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created,
                   bool close) {
    *created = nullptr;
    const char* points = FindSvgAttribute(attributes, "points");
    // Refused before anything is created, so *created stays null. Bad text found later, by
    // ReadSvgPoints, returns an error with *created already set.
    if (points == nullptr || points[0] == '\0') return SVG_PARSE_ERROR;
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_PATH, &status);
    if (*created == nullptr) return status;
    status = ReadSvgPoints(*(*created)->path, points);
    if (status != SVG_OK) return status;
    // Reached only when the whole list was read; after an error the path is left open with the
    // pairs it has.
    if (close) return PushSvgPathOperation(*(*created)->path, SVG_PATH_CLOSE, nullptr);
    return SVG_OK;
}

// The kind must be set at the start tag, since ReadSvgGradientAttributes keeps it over the kind of
// a referenced gradient and picks the attributes to read by it.
int BeginSvgGradient(SVG_PARSER_STATE& state, int gradientKind, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_GRADIENT, &status);
    if (*created == nullptr) return status;
    (*created)->gradient->kind = gradientKind;
    MakeSvgKindCurrentParent(state, *created);
    return SVG_OK;
}

// The attribute when present, else the fallback's length when there is one,
// else the default.
void ReadSvgGradientLength(SvgAttributes attributes, std::string_view name, SVG_LENGTH& length,
                           std::string_view defaultText, const SVG_LENGTH* fallback) {
    // The attribute's presence decides, not its value: one that is there goes to the parser with
    // the default text, even if the fallback has a length.
    if (FindSvgAttribute(attributes, name) == nullptr && fallback != nullptr) {
        length = *fallback;
        return;
    }
    GetSvgLengthAttribute(attributes, name, length, defaultText);
}

// "userSpaceOnUse" 0, "objectBoundingBox" 1; 4 for another value.
int ParseSvgUnits(const char* text, int& units) {
    const std::string_view value(text);
    if (value == "userSpaceOnUse") {
        units = SVG_UNITS_USER_SPACE;
    } else if (value == "objectBoundingBox") {
        units = SVG_UNITS_BOUNDING_BOX;
    } else {
        // units keeps its earlier value on this path.
        return SVG_INVALID_VALUE;
    }
    return SVG_OK;
}

}  // namespace

int BeginSvgLine(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    const int status = BeginSvgShape(state, SVG_KIND_LINE, created);
    if (status != SVG_OK) return status;
    // a and b hold the start point, c and d the end point. Circles and ellipses use the same four
    // fields for centre and radii.
    SVG_SHAPE_RECORD& shape = *(*created)->shape;
    GetSvgLengthAttribute(attributes, "x1", shape.a, "0");
    GetSvgLengthAttribute(attributes, "y1", shape.b, "0");
    GetSvgLengthAttribute(attributes, "x2", shape.c, "0");
    GetSvgLengthAttribute(attributes, "y2", shape.d, "0");
    return SVG_OK;
}

int BeginSvgRect(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    const int status = BeginSvgShape(state, SVG_KIND_RECT, created);
    if (status != SVG_OK) return status;
    SVG_RECT_RECORD& rect = *(*created)->rect;
    GetSvgLengthAttribute(attributes, "x", rect.x, "0");
    GetSvgLengthAttribute(attributes, "y", rect.y, "0");
    GetSvgLengthAttribute(attributes, "width", rect.width, "0");
    GetSvgLengthAttribute(attributes, "height", rect.height, "0");
    // The status tells a given radius from the default, which the value alone could not: rx="0"
    // ry="5" stays 0 and 5, while ry="5" alone gives 5 and 5.
    const bool hasRx = GetSvgLengthAttribute(attributes, "rx", rect.rx, "0") == SVG_OK;
    const bool hasRy = GetSvgLengthAttribute(attributes, "ry", rect.ry, "0") == SVG_OK;
    // A missing corner radius takes the other's value and unit.
    if (!hasRx && hasRy) {
        // Value and unit are copied singly so that each radius keeps its own orientation.
        rect.rx.value = rect.ry.value;
        rect.rx.unit = rect.ry.unit;
    } else if (hasRx && !hasRy) {
        rect.ry.value = rect.rx.value;
        rect.ry.unit = rect.rx.unit;
    }
    return SVG_OK;
}

int BeginSvgCircle(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    const int status = BeginSvgShape(state, SVG_KIND_CIRCLE, created);
    if (status != SVG_OK) return status;
    SVG_SHAPE_RECORD& shape = *(*created)->shape;
    GetSvgLengthAttribute(attributes, "cx", shape.a, "0");
    GetSvgLengthAttribute(attributes, "cy", shape.b, "0");
    // One radius serves both axes. It is read into a local and then copied by value and unit,
    // which leaves the orientations of c and d alone.
    SVG_LENGTH r{0, SVG_UNIT_PX, SVG_HORIZONTAL};
    GetSvgLengthAttribute(attributes, "r", r, "100%");
    // The element exists by now, so the caller gets an error together with a non-null *created; c
    // and d have not been written.
    if (r.value < 0) return SVG_PARSE_ERROR;
    shape.c.value = r.value;
    shape.c.unit = r.unit;
    shape.d.value = r.value;
    shape.d.unit = r.unit;
    return SVG_OK;
}

int BeginSvgEllipse(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    const int status = BeginSvgShape(state, SVG_KIND_ELLIPSE, created);
    if (status != SVG_OK) return status;
    SVG_SHAPE_RECORD& shape = *(*created)->shape;
    GetSvgLengthAttribute(attributes, "cx", shape.a, "0");
    GetSvgLengthAttribute(attributes, "cy", shape.b, "0");
    GetSvgLengthAttribute(attributes, "rx", shape.c, "100%");
    GetSvgLengthAttribute(attributes, "ry", shape.d, "100%");
    // Zero radii pass. Unlike in the circle, negative ones are already stored in the record when
    // the error is returned.
    if (shape.c.value < 0 || shape.d.value < 0) return SVG_PARSE_ERROR;
    return SVG_OK;
}

int BeginSvgPolyline(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    return BeginSvgPoints(state, attributes, created, false);
}

// "0,0 10,0 10,10" becomes a move-to, two line-tos and a close; the polyline differs just in
// lacking the close.
int BeginSvgPolygon(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    return BeginSvgPoints(state, attributes, created, true);
}

int BeginSvgText(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_TEXT, &status);
    if (*created == nullptr) return status;
    // Needs a frame on the stack. From here on the frame sends character data and tspans to this
    // text.
    SVG_PARSE_FRAME& frame = state.frames.back();
    frame.currentParent = *created;
    frame.currentText = *created;
    // Both are cleared because SvgTspanCharacters appends to whichever is set, and a run of an
    // earlier text must not receive this one's letters.
    frame.currentChunk = nullptr;
    frame.currentTspan = nullptr;
    return SVG_OK;
}

int BeginSvgTspan(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    *created = nullptr;
    // An open text is not enough: it must also be the current parent, so a tspan under some other
    // element is refused before anything is created.
    if (state.frames.empty() || state.frames.back().currentText == nullptr ||
        state.frames.back().currentParent != state.frames.back().currentText) {
        return SVG_PARSE_ERROR;
    }
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_TEXT_RUN, &status);
    if (*created == nullptr) return status;
    (*created)->span->flags |= SVG_SPAN_TSPAN;
    // currentChunk is left as it is. SvgTextCharacters compares it with the text's last run, so
    // once another run has been added, the letters that follow start a new one.
    state.frames.back().currentTspan = *created;
    return SVG_OK;
}

// Creates the element only; position, size and reference come from ParseSvgImageAttributes.
int BeginSvgImage(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgShape(state, SVG_KIND_IMAGE, created);
}

int BeginSvgLinearGradient(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGradient(state, SVG_GRADIENT_LINEAR, created);
}

int BeginSvgRadialGradient(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGradient(state, SVG_GRADIENT_RADIAL, created);
}

namespace {

// A stop's colour and opacity: its own, or when it asks to inherit them,
// those its gradient has or inherits in turn; black and opaque without.
// currentColor is the color the stop inherits.
void StopSvgColorAndOpacity(const SVG_STYLE& own, const SVG_ELEMENT& gradient,
                            SVG_GRADIENT_STOP& stop) {
    // Returns the style that supplies a property, or null for the default. The flags are passed in
    // so that colour and opacity follow the same walk.
    const auto given = [&](int value, int inherited) -> const SVG_STYLE* {
        if (own.Has(value)) return &own;
        // These properties do not pass down by themselves: a stop that neither sets nor asks to
        // inherit one gets the default, whatever its gradient has.
        if (!own.Has(inherited)) return nullptr;
        for (const SVG_ELEMENT* up = &gradient; up != nullptr; up = up->parent) {
            if (up->style.Has(value)) return &up->style;
            // The chain must be unbroken. If stop and gradient both inherit and the group above
            // has red, the stop is red; if the gradient says nothing, the walk ends there and the
            // stop is black.
            if (!up->style.Has(inherited)) break;
        }
        return nullptr;
    };
    stop.color = SVG_COLOR{};
    stop.opacity = 1.0;
    if (const SVG_STYLE* from = given(SVG_FLAG_STOP_COLOR, SVG_FLAG_STOP_COLOR_INHERITED))
        stop.color = from->stopColor;
    if (const SVG_STYLE* from = given(SVG_FLAG_STOP_OPACITY, SVG_FLAG_STOP_OPACITY_INHERITED))
        stop.opacity = from->stopOpacity;
    // A plain colour is final. currentColor needs a second lookup, also when it was itself
    // inherited from the gradient or above.
    if (stop.color.isCurrentColor == 0) return;
    // Reset first, so the default remains if neither the stop nor an ancestor has a color.
    stop.color = SVG_COLOR{};
    if (own.Has(SVG_FLAG_COLOR)) {
        stop.color = own.color;
        return;
    }
    // Unlike the walk above, this one passes over ancestors without the property, because color
    // inherits unless it is set. The nearest one wins.
    for (const SVG_ELEMENT* up = &gradient; up != nullptr; up = up->parent) {
        if (up->style.Has(SVG_FLAG_COLOR)) {
            stop.color = up->style.color;
            return;
        }
    }
}

}  // namespace

int BeginSvgStop(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    *created = nullptr;
    // A stop is valid only directly inside a gradient, which its start tag has made the current
    // parent.
    SVG_ELEMENT* gradient = state.frames.empty() ? nullptr : state.frames.back().currentParent;
    if (gradient == nullptr || gradient->kind != SVG_KIND_GRADIENT || !gradient->gradient) {
        return SVG_PARSE_ERROR;
    }
    // A temporary style: it lives just long enough to work out the stop's colour and opacity, as a
    // stop has no element to keep it.
    SVG_STYLE style;
    style.document = state.context;
    ApplySvgStyleAttributes(state, style, attributes);
    SVG_GRADIENT_STOP stop;
    StopSvgColorAndOpacity(style, *gradient, stop);
    // A number or a percentage, held between 0 and 1.
    if (const char* offset = FindSvgAttribute(attributes, "offset")) {
        SVG_LENGTH length{0.0, SVG_UNIT_PX, SVG_HORIZONTAL};
        ParseSvgLength(length, offset);
        // "25%" gives 0.25 and "0.25" gives the same; "150%" gives 1.5, which the next line holds
        // to 1.
        stop.offset = length.unit == SVG_UNIT_PERCENT ? length.value / 100 : length.value;
        // NaN is tested first because std::clamp would let it through: its comparisons with both
        // bounds are false.
        stop.offset = std::isnan(stop.offset) ? 0.0 : std::clamp(stop.offset, 0.0, 1.0);
    }
    // A stop costs one unit of the element budget although no element is made. It is charged
    // before the list changes, so a refusal leaves the gradient's stops intact.
    if (!ReserveSvgElements(*state.context, 1)) return SVG_LIMIT_REACHED;
    // The first stop of its own discards those copied from a referenced gradient. Clearing the
    // flag lets later ones add up: three copied stops and two own ones leave two.
    if (gradient->gradient->stopsReferenced) {
        gradient->gradient->stops.clear();
        gradient->gradient->stopsReferenced = false;
    }
    gradient->gradient->stops.push_back(stop);
    // The normal result of a stop: it was stored in the gradient, and *created stays null.
    return SVG_NOT_CREATED;
}

int BeginSvgPattern(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_PATTERN, &status);
    if (*created == nullptr) return status;
    SVG_ELEMENT& pattern = **created;
    // The content group sits one level below the pattern and counts as an element itself, so both
    // limits are checked before it is made. On refusal the pattern already exists, but has been
    // given no content here.
    if (pattern.depth + 1 > kSvgMaxDepth || !ReserveSvgElement(*state.context)) {
        StopSvgParseAtLimit(*state.context);
        return SVG_LIMIT_REACHED;
    }
    auto content = std::make_unique<SVG_ELEMENT>();
    InitSvgElement(*content, SVG_KIND_G, &pattern, state.context);
    pattern.pattern->content = std::move(content);
    // Children of the pattern tag go into the content group, not the pattern. The pointer is taken
    // from the record because the move has emptied the local one.
    MakeSvgKindCurrentParent(state, pattern.pattern->content.get());
    return SVG_OK;
}

int BeginSvgStyleElement(SVG_PARSER_STATE& state, SvgAttributes attributes, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgKind(state, SVG_KIND_STYLE, &status);
    if (*created == nullptr) return status;
    MakeSvgKindCurrentParent(state, *created);
    const char* type = FindSvgAttribute(attributes, "type");
    // A missing type counts as CSS. For another type the mode is left as it was.
    if (type == nullptr || std::string_view(type) == "text/css") state.styleTextMode = 2;
    return SVG_OK;
}

int SvgTextCharacters(SVG_PARSER_STATE& state, const char* text, int length) {
    // Characters outside a text are dropped without an error.
    if (state.frames.empty() || state.frames.back().currentText == nullptr) return SVG_OK;
    // Text the XML reader hands over in several calls (it splits at new
    // lines) is one run when nothing came between.
    SVG_PARSE_FRAME& frame = state.frames.back();
    const SVG_TEXT_RECORD* owner = frame.currentText->text.get();
    // The run is extended only while it is still the text's last one. "ab" and "cd" in two calls
    // make one run "abcd"; with a tspan's run between them they make two.
    if (frame.currentChunk != nullptr && owner != nullptr && !owner->runs.empty() &&
        owner->runs.back().get() == frame.currentChunk) {
        frame.currentChunk->span->text.append(text, static_cast<std::size_t>(length));
        return SVG_OK;
    }
    int status = SVG_OK;
    SVG_ELEMENT* run = CreateSvgKind(state, SVG_KIND_TEXT_RUN, &status);
    if (run == nullptr) return status;
    run->span->hasText = true;
    // The copy goes by length, so the text needs no terminating zero.
    run->span->text.assign(text, static_cast<std::size_t>(length));
    state.frames.back().currentChunk = run;
    return SVG_OK;
}

int SvgTspanCharacters(SVG_PARSER_STATE& state, const char* text, int length) {
    if (state.frames.empty()) return SVG_PARSE_ERROR;
    SVG_PARSE_FRAME& frame = state.frames.back();
    // An open tspan goes before the text's own run, which takes the letters when there is no
    // tspan.
    SVG_ELEMENT* run = frame.currentTspan != nullptr ? frame.currentTspan : frame.currentChunk;
    if (run == nullptr || !run->span) return SVG_PARSE_ERROR;
    run->span->hasText = true;
    // Appended, not assigned, because one tspan's text can arrive over several calls.
    run->span->text.append(text, static_cast<std::size_t>(length));
    return SVG_OK;
}

namespace {

// The per-letter lists of a text or a tspan. Each letter a list reaches
// may become an object of its own: all but the first count against the
// document's element budget, and past it the lists are dropped.
int ReadSvgTextPositions(SVG_ELEMENT& element, SVG_TEXT_POSITIONS& positions,
                         SvgAttributes attributes) {
    const auto list = [&](const char* name, int direction) {
        const char* value = FindSvgAttribute(attributes, name);
        return value != nullptr ? ReadSvgLengthList(value, direction) : std::vector<SVG_LENGTH>{};
    };
    positions.x = list("x", SVG_HORIZONTAL);
    positions.y = list("y", SVG_VERTICAL);
    positions.dx = list("dx", SVG_HORIZONTAL);
    positions.dy = list("dy", SVG_VERTICAL);
    // The longest list decides: x="10 20 30" with dy="1 2" reaches three letters, and two are
    // charged, the first being covered by the element itself.
    const std::size_t letters = std::max({positions.x.size(), positions.y.size(),
                                          positions.dx.size(), positions.dy.size()});
    // Without a document there is no budget to charge, and the lists are kept whatever their
    // length.
    if (letters <= 1 || element.document == nullptr) return SVG_OK;
    if (ReserveSvgElements(*element.document, letters - 1)) return SVG_OK;
    positions = {};
    return SVG_LIMIT_REACHED;
}

}  // namespace

int ReadSvgTextAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    // x and y are read twice: here as single lengths, and in ReadSvgTextPositions as per-letter
    // lists.
    GetSvgLengthAttribute(attributes, "x", element.text->x, "0");
    GetSvgLengthAttribute(attributes, "y", element.text->y, "0");
    const char* space = FindSvgAttribute(attributes, "xml:space");
    // The match is exact; another value or a missing attribute turns it off.
    element.text->preserveSpace = space != nullptr && std::string_view(space) == "preserve";
    return ReadSvgTextPositions(element, element.text->positions, attributes);
}

int ReadSvgTspanAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    SVG_SPAN_RECORD& span = *element.span;
    // Held until the end, so that the span's own x and y are still read when the lists are dropped
    // at the limit.
    const int status = ReadSvgTextPositions(element, span.positions, attributes);
    // The flag tells x="0" from no x at all, as both leave a zero length.
    if (GetSvgLengthAttribute(attributes, "x", span.x, "0") == SVG_OK) span.flags |= SVG_SPAN_OWN_X;
    if (GetSvgLengthAttribute(attributes, "y", span.y, "0") == SVG_OK) span.flags |= SVG_SPAN_OWN_Y;
    return status;
}

int ReadSvgGradientAttributes(SVG_PARSE_CONTEXT& context, SVG_ELEMENT& element,
                              SvgAttributes attributes) {
    SVG_GRADIENT& gradient = *element.gradient;
    // The referenced gradient was complete when read (ids are registered at
    // their own start tag and references look only backwards), so one copy
    // takes over its whole chain: nothing is walked, and an element can
    // never reach itself.
    const SVG_GRADIENT* fallback = nullptr;
    const SVG_ELEMENT* referenced =
        FindSvgReferencedElement(context, FindSvgAttribute(attributes, "xlink:href"), false);
    if (referenced != nullptr && referenced != &element && referenced->gradient) {
        const SVG_GRADIENT& source = *referenced->gradient;
        // Copied stops count against the element limit: a long chain of
        // gradients each copying a large stop list would otherwise grow
        // with the square of the document.
        if (!ReserveSvgElements(context, source.stops.size())) return SVG_LIMIT_REACHED;
        // The assignment below replaces the whole record, so what belongs to this gradient is put
        // aside first.
        const int ownKind = gradient.kind;
        SVG_LENGTH ownLengths[5];
        for (int i = 0; i < 5; ++i) ownLengths[i] = gradient.lengths[i];
        std::vector<SVG_GRADIENT_STOP> ownStops = std::move(gradient.stops);
        gradient = source;
        // Marks the stops as borrowed, which lets BeginSvgStop throw them out when this gradient
        // brings its own.
        gradient.stopsReferenced = true;
        if (!ownStops.empty()) {
            gradient.stops = std::move(ownStops);
            gradient.stopsReferenced = false;
        }
        // Lengths mean different things in the two kinds. A linear gradient that refers to a
        // radial one takes its stops, units, transform and spread, but keeps its own kind and
        // lengths.
        if (gradient.kind != ownKind) {
            gradient.kind = ownKind;
            for (int i = 0; i < 5; ++i) gradient.lengths[i] = ownLengths[i];
        }
        fallback = &source;
    }
    // An unknown value ends the read at once; whatever was copied from the reference stays in the
    // gradient.
    if (const char* units = FindSvgAttribute(attributes, "gradientUnits")) {
        if (ParseSvgUnits(units, gradient.units) != SVG_OK) return SVG_INVALID_VALUE;
    } else {
        gradient.units = fallback != nullptr ? fallback->units : SVG_UNITS_BOUNDING_BOX;
    }
    if (const char* transform = FindSvgAttribute(attributes, "gradientTransform")) {
        // Starting from a fresh matrix makes the attribute replace a copied transform instead of
        // building on it.
        gradient.transform = SVG_MATRIX{};
        ParseSvgTransform(gradient.transform, transform);
    } else {
        gradient.transform = fallback != nullptr ? fallback->transform : SVG_MATRIX{};
    }
    if (const char* spread = FindSvgAttribute(attributes, "spreadMethod")) {
        const std::string_view value(spread);
        if (value == "pad")
            gradient.spread = 0;
        else if (value == "repeat")
            gradient.spread = 1;
        else if (value == "reflect")
            gradient.spread = 2;
        else
            return SVG_INVALID_VALUE;
    } else {
        gradient.spread = fallback != nullptr ? fallback->spread : 0;
    }
    // Lengths fall back only within one kind, since a slot changes meaning: l[2] is r in a radial
    // gradient and x2 in a linear one.
    const SVG_GRADIENT* same =
        fallback != nullptr && fallback->kind == gradient.kind ? fallback : nullptr;
    SVG_LENGTH* l = gradient.lengths;
    auto from = [same](int i) { return same != nullptr ? &same->lengths[i] : nullptr; };
    if (gradient.kind == SVG_GRADIENT_RADIAL) {
        l[0].orientation = SVG_HORIZONTAL;
        l[1].orientation = SVG_VERTICAL;
        l[2].orientation = SVG_HORIZONTAL;
        l[3].orientation = SVG_HORIZONTAL;
        l[4].orientation = SVG_VERTICAL;
        ReadSvgGradientLength(attributes, "cx", l[0], "50%", from(0));
        ReadSvgGradientLength(attributes, "cy", l[1], "50%", from(1));
        ReadSvgGradientLength(attributes, "r", l[2], "50%", from(2));
        // Must come after cx and cy are read: with cx="30%" and no fx, the focal x becomes 30% as
        // well.
        if (GetSvgLengthAttribute(attributes, "fx", l[3], "0") != SVG_OK) l[3] = l[0];
        if (GetSvgLengthAttribute(attributes, "fy", l[4], "0") != SVG_OK) l[4] = l[1];
    } else {
        l[0].orientation = SVG_HORIZONTAL;
        l[1].orientation = SVG_VERTICAL;
        l[2].orientation = SVG_HORIZONTAL;
        l[3].orientation = SVG_VERTICAL;
        // With no attributes and no fallback the gradient runs from 0% to 100% across, at a
        // constant y.
        ReadSvgGradientLength(attributes, "x1", l[0], "0%", from(0));
        ReadSvgGradientLength(attributes, "y1", l[1], "0%", from(1));
        ReadSvgGradientLength(attributes, "x2", l[2], "100%", from(2));
        ReadSvgGradientLength(attributes, "y2", l[3], "0%", from(3));
    }
    return SVG_OK;
}

// The bits in given record which attributes the tag had, so a default can be told from an explicit
// value. The reference is stored as text and, unlike a gradient's, not resolved here.
int ReadSvgPatternAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    SVG_PATTERN_RECORD& pattern = *element.pattern;
    if (const char* units = FindSvgAttribute(attributes, "patternUnits")) {
        if (ParseSvgUnits(units, pattern.units) != SVG_OK) return SVG_INVALID_VALUE;
        pattern.given |= SVG_PATTERN_SET_UNITS;
    }
    if (const char* units = FindSvgAttribute(attributes, "patternContentUnits")) {
        if (ParseSvgUnits(units, pattern.contentUnits) != SVG_OK) return SVG_INVALID_VALUE;
        pattern.given |= SVG_PATTERN_SET_CONTENT_UNITS;
    }
    const auto readLength = [&](const char* name, SVG_LENGTH& length, unsigned bit) {
        GetSvgLengthAttribute(attributes, name, length, "0");
        // The bit follows the attribute's presence, so width="0" counts as given.
        if (FindSvgAttribute(attributes, name) != nullptr) pattern.given |= bit;
    };
    readLength("x", pattern.x, SVG_PATTERN_SET_X);
    readLength("y", pattern.y, SVG_PATTERN_SET_Y);
    readLength("width", pattern.width, SVG_PATTERN_SET_WIDTH);
    readLength("height", pattern.height, SVG_PATTERN_SET_HEIGHT);
    if (const char* transform = FindSvgAttribute(attributes, "patternTransform")) {
        ParseSvgTransform(pattern.transform, transform);
        pattern.given |= SVG_PATTERN_SET_TRANSFORM;
    }
    if (const char* viewBox = FindSvgAttribute(attributes, "viewBox")) {
        SVG_VIEW_BOX& box = pattern.viewBox;
        // A viewBox that does not parse sets no bit, and preserveAspectRatio is then not looked
        // at. The default alignment is stored first, for the attribute to override.
        if (ParseSvgViewBox(viewBox, box.x, box.y, box.width, box.height) == SVG_OK) {
            box.aspect = SVG_ASPECT_XMID_YMID | SVG_ASPECT_MEET;
            if (const char* aspect = FindSvgAttribute(attributes, "preserveAspectRatio"))
                ParseSvgAspectRatio(aspect, box);
            pattern.given |= SVG_PATTERN_SET_VIEW_BOX;
        }
    }
    if (const char* reference = FindSvgAttribute(attributes, "xlink:href")) {
        pattern.hasReference = true;
        pattern.reference = reference;
    }
    return SVG_OK;
}

int ParseSvgImageAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    SVG_IMAGE_RECORD& image = *element.image;
    GetSvgLengthAttribute(attributes, "x", image.x, "0");
    GetSvgLengthAttribute(attributes, "y", image.y, "0");
    GetSvgLengthAttribute(attributes, "width", image.width, "0");
    GetSvgLengthAttribute(attributes, "height", image.height, "0");
    image.height.orientation = SVG_VERTICAL;
    // Needs the element's id to be set already, so the common attributes must be read before this
    // call.
    image.idCopy = element.hasId ? element.id : std::string();
    if (const char* aspect = FindSvgAttribute(attributes, "preserveAspectRatio")) {
        SVG_VIEW_BOX box;
        // The parser works on a view box, so a temporary one carries the image's aspect in and
        // out; its other fields are not used.
        box.aspect = image.aspect;
        ParseSvgAspectRatio(aspect, box);
        image.aspect = box.aspect;
    }
    // The element stays but is marked as refused, and its reference is not read. A width or height
    // of zero passes.
    if (image.width.value < 0 || image.height.value < 0) {
        image.refused = true;
        return SVG_PARSE_ERROR;
    }
    const char* reference = FindSvgAttribute(attributes, "xlink:href");
    // A missing reference becomes an empty text, so the pointer is never assigned when null.
    image.reference = reference != nullptr ? reference : "";
    return SVG_OK;
}
