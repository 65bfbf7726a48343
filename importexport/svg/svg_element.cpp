/*
 * Sets up the records behind SVG elements and makes deep copies of element trees. InitSvgElement
 * gives an element the record its kind needs, and the copy follows whichever records the source
 * holds, going down through group children and pattern content. Nested elements and gradient stops
 * are reserved with the destination's document before they are made, so CopySvgElement needs
 * destination.document and destination.depth set beforehand.
 */
#include "importexport/svg/svg_element.h"

#include <new>

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"

// InitSvgElement makes a group record, and with it the list of children, for exactly these kinds;
// a new container kind belongs here too.
bool IsSvgGroupKind(int kind) {
    switch (kind) {
    case SVG_KIND_SVG:
    case SVG_KIND_G:
    case SVG_KIND_DEFS:
    case SVG_KIND_USE:
    case SVG_KIND_SYMBOL:
    case SVG_KIND_CLIP_PATH:
    case SVG_KIND_MASK:
    case SVG_KIND_MARKER: return true;
    default: return false;
    }
}

int InitSvgElement(SVG_ELEMENT& element, int kind, SVG_ELEMENT* parent,
                   SVG_PARSE_CONTEXT* document) {
    // Runs before any field is set, so a refused element is untouched. SVG_KIND_TEXT_RUN is the
    // highest kind: one added after it needs this bound moved.
    if (kind == SVG_KIND_STOP || kind < 0 || kind > SVG_KIND_TEXT_RUN) {
        return SVG_NOT_CREATED;
    }
    element.parent = parent;
    element.document = document;
    element.kind = kind;
    element.depth = parent != nullptr ? parent->depth + 1 : 0;
    // A marker gets two records: this one for its children and view box, and its own in the switch
    // below.
    if (IsSvgGroupKind(kind)) element.group = std::make_unique<SVG_GROUP_RECORD>();
    element.style.document = document;
    switch (kind) {
    case SVG_KIND_PATH: element.path = std::make_unique<SVG_PATH>(); break;
    case SVG_KIND_CIRCLE:
    case SVG_KIND_ELLIPSE:
    case SVG_KIND_LINE: element.shape = std::make_unique<SVG_SHAPE_RECORD>(); break;
    case SVG_KIND_RECT: element.rect = std::make_unique<SVG_RECT_RECORD>(); break;
    case SVG_KIND_TEXT: element.text = std::make_unique<SVG_TEXT_RECORD>(); break;
    case SVG_KIND_TEXT_RUN: element.span = std::make_unique<SVG_SPAN_RECORD>(); break;
    case SVG_KIND_GRADIENT: element.gradient = std::make_unique<SVG_GRADIENT>(); break;
    case SVG_KIND_PATTERN: element.pattern = std::make_unique<SVG_PATTERN_RECORD>(); break;
    case SVG_KIND_IMAGE: element.image = std::make_unique<SVG_IMAGE_RECORD>(); break;
    case SVG_KIND_MARKER: element.marker = std::make_unique<SVG_MARKER_RECORD>(); break;
    default: break;
    }
    return SVG_OK;
}

namespace {

// Sets neither document nor parent; whoever makes the destination does that first. Each descent is
// tested against kSvgMaxDepth, which bounds the recursion too.
int CopySvgElementAt(SVG_ELEMENT& destination, const SVG_ELEMENT& source, int depth) {
    SVG_PARSE_CONTEXT* document = destination.document;
    if (source.kind == SVG_KIND_TEXT_RUN || source.kind == SVG_KIND_STYLE) {
        return SVG_NOT_CREATED;
    }
    destination.kind = source.kind;
    destination.hasId = source.hasId;
    destination.id = source.id;
    destination.hasClass = source.hasClass;
    destination.elementClass = source.elementClass;
    destination.transform = source.transform;
    destination.style = source.style;
    destination.depth = depth;
    destination.conditionsPass = source.conditionsPass;
    if (source.shape) destination.shape = std::make_unique<SVG_SHAPE_RECORD>(*source.shape);
    if (source.rect) destination.rect = std::make_unique<SVG_RECT_RECORD>(*source.rect);
    if (source.marker) destination.marker = std::make_unique<SVG_MARKER_RECORD>(*source.marker);
    if (source.text) {
        // A copied text carries its position but no runs.
        destination.text = std::make_unique<SVG_TEXT_RECORD>();
        destination.text->x = source.text->x;
        destination.text->y = source.text->y;
    }
    if (source.gradient) {
        // Copied stops count against the limit like elements.
        if (!ReserveSvgElements(*document, source.gradient->stops.size())) {
            return SVG_LIMIT_REACHED;
        }
        destination.gradient = std::make_unique<SVG_GRADIENT>(*source.gradient);
    }
    if (source.image) {
        // Pixels are not copied: the copy decodes on its own.
        auto image = std::make_unique<SVG_IMAGE_RECORD>();
        // Field by field, so that decodeTried stays false and the copy starts undecoded. A new
        // field of the record has to be added here by hand.
        image->idCopy = source.image->idCopy;
        image->reference = source.image->reference;
        image->refused = source.image->refused;
        image->x = source.image->x;
        image->y = source.image->y;
        image->width = source.image->width;
        image->height = source.image->height;
        image->aspect = source.image->aspect;
        destination.image = std::move(image);
    }
    if (source.pattern) {
        const SVG_PATTERN_RECORD& from = *source.pattern;
        destination.pattern = std::make_unique<SVG_PATTERN_RECORD>();
        SVG_PATTERN_RECORD& to = *destination.pattern;
        // Assigns the attribute part alone: the whole record cannot be assigned because content is
        // a unique_ptr.
        static_cast<SVG_PATTERN_ATTRIBUTES&>(to) = from;
        to.hasReference = from.hasReference;
        to.reference = from.reference;
        to.given = from.given;
        if (from.content) {
            // The depth test comes first, so content that is too deep takes no place in the
            // document's count. At depth kSvgMaxDepth itself nothing can be nested any more.
            if (depth + 1 > kSvgMaxDepth || !ReserveSvgElement(*document)) {
                StopSvgParseAtLimit(*document);
                return SVG_LIMIT_REACHED;
            }
            to.content = std::make_unique<SVG_ELEMENT>();
            to.content->parent = &destination;
            to.content->document = document;
            const int status = CopySvgElementAt(*to.content, *from.content, depth + 1);
            if (status != SVG_OK) return status;
        }
    }
    if (source.group) {
        destination.group = std::make_unique<SVG_GROUP_RECORD>();
        SVG_GROUP_RECORD& group = *destination.group;
        group.width = source.group->width;
        group.height = source.group->height;
        group.viewBox = source.group->viewBox;
        group.x = source.group->x;
        group.y = source.group->y;
        group.boxUnits = source.group->boxUnits;
        group.clipsViewport = source.group->clipsViewport;
        group.drawsFirstPassingChild = source.group->drawsFirstPassingChild;
        for (const auto& child : source.group->children) {
            if (depth + 1 > kSvgMaxDepth || !ReserveSvgElement(*document)) {
                StopSvgParseAtLimit(*document);
                return SVG_LIMIT_REACHED;
            }
            auto copy = std::make_unique<SVG_ELEMENT>();
            copy->parent = &destination;
            copy->document = document;
            const int status = CopySvgElementAt(*copy, *child, depth + 1);
            // A child of a kind that is not copied is left out, and the loop goes on with its
            // siblings.
            if (status == SVG_NOT_CREATED) continue;
            // Pushed before the status is looked at, so a child cut short by a limit still stays
            // in the tree with what it has.
            group.children.push_back(std::move(copy));
            if (status != SVG_OK) return status;
        }
    }
    if (source.path) {
        destination.path = std::make_unique<SVG_PATH>();
        const int status = CopySvgPath(*destination.path, *source.path);
        if (status != SVG_OK) return status;
    }
    return SVG_OK;
}

}  // namespace

int CopySvgElement(SVG_ELEMENT& destination, const SVG_ELEMENT& source) {
    try {
        // Depth counts on from the destination's place: copied into an element at depth 5, the
        // source's children land at 6.
        return CopySvgElementAt(destination, source, destination.depth);
    } catch (const std::bad_alloc&) {
        // Finished children of destination stay in it; the child being built is freed by its
        // unique_ptr during unwinding.
        return SVG_OUT_OF_MEMORY;
    }
}
