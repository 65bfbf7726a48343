/*
 * Turns SVG start tags into elements and fills those elements from the tag's attributes.
 * FindSvgElementHandler finds the row of a name, whose start handler makes the element, if the tag
 * has one; the container kinds here also become the current parent in the parser's top frame.
 * ParseSvgCommonAttributes then works on the finished element: transform and style first, then
 * what its kind needs. References are looked up in the context's id table and, when the caller
 * allows it, in that of a second reading. A use element ends up owning a copy of the element it
 * names.
 */
#include "importexport/svg/svg_element_table.h"

#include <cmath>
#include <cstring>
#include <new>
#include <string_view>

#include "importexport/svg/svg_conditions.h"
#include "importexport/svg/svg_element_kinds.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"

namespace {

// The top frame's new parent is the element just made.
void MakeSvgCurrentParent(SVG_PARSER_STATE& state, SVG_ELEMENT* element) {
    // A failed creation or an empty frame stack leaves the parent as it was, so callers can pass
    // the result on unchecked.
    if (element != nullptr && !state.frames.empty()) state.frames.back().currentParent = element;
}

// Shared start of the container kinds. The new element becomes the current parent, which is what
// sets these kinds apart from path and use.
int BeginSvgGroupKind(SVG_PARSER_STATE& state, int kind, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgElement(state, kind, &status);
    MakeSvgCurrentParent(state, *created);
    // The status from CreateSvgElement counts only when no element came back; with an element the
    // result is SVG_OK.
    return *created != nullptr ? SVG_OK : status;
}

int BeginSvgSvg(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    const int status = BeginSvgGroupKind(state, SVG_KIND_SVG, created);
    // Only the root holds the defaults; the client inherits from it.
    if (*created != nullptr && (*created)->parent == nullptr) {
        // These defaults have to be in place before ParseSvgCommonAttributes applies the tag's own
        // style, or they would overwrite it. A nested svg has a parent and is left out, so it does
        // not reset what it inherits.
        ApplySvgStyleDefaults((*created)->style);
    }
    return status;
}

int BeginSvgG(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_G, created);
}

int BeginSvgDefs(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_DEFS, created);
}

int BeginSvgSymbol(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_SYMBOL, created);
}

int BeginSvgClipPath(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_CLIP_PATH, created);
}

int BeginSvgMask(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_MASK, created);
}

// A use does not become the current parent: its child is the copy that ReadSvgUseAttributes adds
// once the attributes are read.
int BeginSvgUse(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgElement(state, SVG_KIND_USE, &status);
    return *created != nullptr ? SVG_OK : status;
}

// Makes the element with no outline yet; ReadSvgPathAttributes fills it from the d attribute
// later.
int BeginSvgPath(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    int status = SVG_OK;
    *created = CreateSvgElement(state, SVG_KIND_PATH, &status);
    return *created != nullptr ? SVG_OK : status;
}

// A switch is a group that draws one of its children.
int BeginSvgSwitch(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    const int status = BeginSvgGroupKind(state, SVG_KIND_G, created);
    // The kind stays SVG_KIND_G, so ParseSvgCommonAttributes treats a switch like any other group
    // and this flag alone marks the difference. Each child's own test result is kept in its
    // conditionsPass.
    if (*created != nullptr) (*created)->group->drawsFirstPassingChild = true;
    return status;
}

// a makes no element: its children belong to the enclosing one.
int BeginSvgTransparent(SVG_PARSER_STATE&, SvgAttributes, SVG_ELEMENT** created) {
    *created = nullptr;
    // A null element together with this status tells the caller that nothing was made on purpose,
    // as opposed to a creation that failed.
    return SVG_NOT_CREATED;
}

int BeginSvgMarker(SVG_PARSER_STATE& state, SvgAttributes, SVG_ELEMENT** created) {
    return BeginSvgGroupKind(state, SVG_KIND_MARKER, created);
}

// Each row holds a tag name, its start handler and a handler for character data, which is null
// except for text and tspan. Names are matched with case, so "linearGradient" is found and
// "lineargradient" is not. FindSvgElementHandler hands out pointers into this array, which lives
// as long as the program.
constexpr SVG_ELEMENT_HANDLER kSvgElementTable[] = {
    {"a", BeginSvgTransparent, nullptr},
    {"svg", BeginSvgSvg, nullptr},
    {"g", BeginSvgG, nullptr},
    {"path", BeginSvgPath, nullptr},
    {"line", BeginSvgLine, nullptr},
    {"rect", BeginSvgRect, nullptr},
    {"circle", BeginSvgCircle, nullptr},
    {"ellipse", BeginSvgEllipse, nullptr},
    {"defs", BeginSvgDefs, nullptr},
    {"use", BeginSvgUse, nullptr},
    {"symbol", BeginSvgSymbol, nullptr},
    {"polygon", BeginSvgPolygon, nullptr},
    {"polyline", BeginSvgPolyline, nullptr},
    {"text", BeginSvgText, SvgTextCharacters},
    {"image", BeginSvgImage, nullptr},
    {"linearGradient", BeginSvgLinearGradient, nullptr},
    {"radialGradient", BeginSvgRadialGradient, nullptr},
    {"stop", BeginSvgStop, nullptr},
    {"pattern", BeginSvgPattern, nullptr},
    {"switch", BeginSvgSwitch, nullptr},
    {"clipPath", BeginSvgClipPath, nullptr},
    {"mask", BeginSvgMask, nullptr},
    {"marker", BeginSvgMarker, nullptr},
    {"style", BeginSvgStyleElement, nullptr},
    {"tspan", BeginSvgTspan, SvgTspanCharacters},
};

// overflow, viewBox and preserveAspectRatio of svg, symbol and marker.
void ReadSvgViewBoxAttributes(SVG_GROUP_RECORD& group, SvgAttributes attributes) {
    if (const char* overflow = FindSvgAttribute(attributes, "overflow")) {
        const std::string_view value = overflow;
        // Any value other than these two turns clipping on, "hidden" and "scroll" alike. Without
        // the attribute the group keeps the setting it had.
        group.clipsViewport = value != "visible" && value != "auto";
    }
    if (const char* viewBox = FindSvgAttribute(attributes, "viewBox")) {
        SVG_VIEW_BOX& box = group.viewBox;
        ParseSvgViewBox(viewBox, box.x, box.y, box.width, box.height);
        // The default alignment is set before preserveAspectRatio is read, so the attribute can
        // replace it. Without a viewBox, preserveAspectRatio is not looked at.
        box.aspect = SVG_ASPECT_XMID_YMID | SVG_ASPECT_MEET;
        if (const char* aspect = FindSvgAttribute(attributes, "preserveAspectRatio")) {
            ParseSvgAspectRatio(aspect, box);
        }
    }
}

// width, height, x, y and the view box of svg and symbol.
void ReadSvgViewportAttributes(SVG_GROUP_RECORD& group, SvgAttributes attributes) {
    GetSvgLengthAttribute(attributes, "width", group.width, "100%");
    GetSvgLengthAttribute(attributes, "height", group.height, "100%");
    GetSvgLengthAttribute(attributes, "x", group.x, "0");
    GetSvgLengthAttribute(attributes, "y", group.y, "0");
    double resolution = 0;
    // Only a resolution from 1 to 10000 is taken over; a value outside the range, or one that is
    // not a number, leaves ownResolution alone.
    if (GetSvgNumberAttribute(attributes, "mivo:dpi", resolution) == SVG_OK && resolution >= 1 &&
        resolution <= 10000)
        group.ownResolution = resolution;
    ReadSvgViewBoxAttributes(group, attributes);
}

// Needs an element that has both a group and a marker record, as both are dereferenced without a
// test.
void ReadSvgMarkerAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    ReadSvgViewBoxAttributes(*element.group, attributes);
    SVG_MARKER_RECORD& marker = *element.marker;
    GetSvgLengthAttribute(attributes, "refX", marker.refX, "0");
    GetSvgLengthAttribute(attributes, "refY", marker.refY, "0");
    GetSvgLengthAttribute(attributes, "markerWidth", marker.width, "3");
    GetSvgLengthAttribute(attributes, "markerHeight", marker.height, "3");
    // Only the exact text "userSpaceOnUse" switches off scaling by stroke width; any other value
    // counts as strokeWidth.
    if (const char* units = FindSvgAttribute(attributes, "markerUnits"))
        marker.strokeWidthUnits = std::string_view(units) != "userSpaceOnUse";
    if (const char* orient = FindSvgAttribute(attributes, "orient")) {
        const std::string_view value = orient;
        if (value == "auto") {
            marker.orient = SVG_MARKER_ORIENT_AUTO;
        } else if (value == "auto-start-reverse") {
            marker.orient = SVG_MARKER_ORIENT_AUTO_START_REVERSE;
        } else {
            // An angle in degrees, or in the unit it names.
            std::size_t end = 0;
            const double number = SvgReadNumber(value, &end);
            // What follows the number is taken as the unit: "0.25turn" gives 0.25 * 360 = 90
            // degrees and "100grad" gives 100 * 0.9 = 90. "deg", no unit and unknown units all
            // leave the number as degrees.
            const std::string_view unit = value.substr(end);
            const double degrees = unit == "rad"    ? number * 180 / 3.14159265358979323846
                                   : unit == "grad" ? number * 0.9
                                   : unit == "turn" ? number * 360
                                                    : number;
            // Text without a leading number, or a result that is not finite, keeps the angle the
            // marker already had.
            if (end > 0 && std::isfinite(degrees)) marker.angle = degrees;
        }
    }
}

// Gives the use element its single child, a copy of the referenced element. The target itself
// stays untouched, so several uses can name it and each owns its own copy.
int ReadSvgUseAttributes(SVG_PARSER_STATE& state, SVG_ELEMENT& use, SvgAttributes attributes) {
    SVG_PARSE_CONTEXT& context = *state.context;
    const SVG_ELEMENT* target =
        FindSvgReferencedElement(context, FindSvgAttribute(attributes, "xlink:href"), true);
    // A reference that leads nowhere is no error: the use stays in the tree without a child and
    // the parse goes on.
    if (target == nullptr || context.limitReached) return SVG_OK;
    SVG_GROUP_RECORD& group = *use.group;
    GetSvgLengthAttribute(attributes, "width", group.width, "100%");
    GetSvgLengthAttribute(attributes, "height", group.height, "100%");
    // The copy sits one level below the use and counts against the element limit. Depth is tested
    // first, so a copy that would be too deep reserves nothing.
    if (use.depth + 1 > kSvgMaxDepth || !ReserveSvgElement(context)) {
        StopSvgParseAtLimit(context);
        return SVG_LIMIT_REACHED;
    }
    auto copy = std::make_unique<SVG_ELEMENT>();
    copy->parent = &use;
    copy->document = &context;
    copy->depth = use.depth + 1;
    const int copied = CopySvgElement(*copy, *target);
    // Here the copy is dropped and the use stays empty, which still counts as success.
    if (copied == SVG_NOT_CREATED) return SVG_OK;
    // A symbol takes its size from the use that shows it, not from its own width and height. With
    // a view box it also becomes a plain group; without one it remains a symbol.
    if (copy->kind == SVG_KIND_SYMBOL && copy->group) {
        copy->group->width = group.width;
        copy->group->height = group.height;
        if (copy->group->viewBox.IsPresent()) copy->kind = SVG_KIND_G;
    }
    group.children.push_back(std::move(copy));
    // The copy is attached before this test, so even after a failure the use owns whatever was
    // copied. x and y are then left unread.
    if (copied != SVG_OK) return copied;
    GetSvgLengthAttribute(attributes, "x", group.x, "0");
    GetSvgLengthAttribute(attributes, "y", group.y, "0");
    return SVG_OK;
}

// A path without d is an error. One that already has an outline keeps it, so its data is not
// parsed a second time.
int ReadSvgPathAttributes(SVG_ELEMENT& element, SvgAttributes attributes) {
    const char* data = FindSvgAttribute(attributes, "d");
    if (data == nullptr) return SVG_PARSE_ERROR;
    if (!element.path->IsEmpty()) return SVG_OK;
    return ParseSvgPathData(*element.path, data);
}

}  // namespace

// Searches the rows in order, at most once through the small table, and compares whole names.
const SVG_ELEMENT_HANDLER* FindSvgElementHandler(const char* name) {
    for (const SVG_ELEMENT_HANDLER& row : kSvgElementTable) {
        if (std::strcmp(row.name, name) == 0) return &row;
    }
    return nullptr;
}

const SVG_ELEMENT* FindSvgReferencedElement(SVG_PARSE_CONTEXT& context, const char* href,
                                            bool forward) {
    // The first character is normally '#'; an empty text names nothing.
    if (href == nullptr || href[0] == '\0') return nullptr;
    // Skips one character whatever it is, so "#a" looks up "a". The empty text was turned away
    // above, which keeps href + 1 inside the string.
    const std::string_view key(href + 1);
    if (const SVG_ELEMENT* found = SvgIdTableLookup(context.idTable, key)) return found;
    // With forward false, only ids already in this context's table are found. With it true, the
    // whole source is read again, so a target that comes later in the document is found as well.
    if (!forward) return nullptr;
    PreparseSvgDocument(context);
    if (!context.second) return nullptr;
    // The result belongs to the second reading, not to the document being built, so it stays
    // usable only while context.second exists.
    return SvgIdTableLookup(context.second->idTable, key);
}

int ParseSvgCommonAttributes(SVG_PARSER_STATE& state, SVG_ELEMENT& element,
                             SvgAttributes attributes) {
    try {
        if (const char* transform = FindSvgAttribute(attributes, "transform")) {
            // A bad transform ends the reading before style, id and kind attributes, so the
            // element keeps its earlier values for all of them.
            const int status = ParseSvgTransform(element.transform, transform);
            if (status != SVG_OK) return status;
        }
        const int styleStatus = ApplySvgStyleAttributes(state, element.style, attributes);
        element.conditionsPass = SvgConditionsPass(attributes);
        if (const char* id = FindSvgAttribute(attributes, "id")) {
            // The flag tells an element with an empty id from one without an id. The same holds
            // for hasClass below.
            element.hasId = true;
            element.id = id;
        }
        if (const char* elementClass = FindSvgAttribute(attributes, "class")) {
            element.hasClass = true;
            element.elementClass = elementClass;
        }
        // Kinds with a reader of their own get it here, and each case relies on the record that
        // belongs to its kind. Kinds without a case, such as groups, end with the status of the
        // style.
        switch (element.kind) {
        case SVG_KIND_SVG:
        case SVG_KIND_SYMBOL: ReadSvgViewportAttributes(*element.group, attributes); return SVG_OK;
        case SVG_KIND_MARKER: ReadSvgMarkerAttributes(element, attributes); return styleStatus;
        case SVG_KIND_MASK:  // its x, y, width and height are not used
        case SVG_KIND_CLIP_PATH: {
            const char* units = FindSvgAttribute(
                attributes, element.kind == SVG_KIND_MASK ? "maskContentUnits" : "clipPathUnits");
            // Only the exact text "objectBoundingBox" selects box units; a missing attribute or
            // another value means user space.
            element.group->boxUnits =
                units != nullptr && std::string_view(units) == "objectBoundingBox";
            return SVG_OK;
        }
        case SVG_KIND_USE: return ReadSvgUseAttributes(state, element, attributes);
        case SVG_KIND_PATH: return ReadSvgPathAttributes(element, attributes);
        case SVG_KIND_TEXT: return ReadSvgTextAttributes(element, attributes);
        case SVG_KIND_TEXT_RUN: return ReadSvgTspanAttributes(element, attributes);
        case SVG_KIND_GRADIENT:
            return ReadSvgGradientAttributes(*state.context, element, attributes);
        case SVG_KIND_PATTERN: return ReadSvgPatternAttributes(element, attributes);
        case SVG_KIND_IMAGE: return ParseSvgImageAttributes(element, attributes);
        default: return styleStatus;
        }
    } catch (const std::bad_alloc&) {
        // Strings, copied elements and path data all allocate, so running out of memory becomes a
        // status here and does not leave as an exception.
        return SVG_OUT_OF_MEMORY;
    }
}
