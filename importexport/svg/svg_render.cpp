// The render driver: the order in which an element and its subtree reach
// the client's callbacks.
#include <algorithm>
#include <new>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_image.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"
#include "importexport/svg/svg_transform.h"

namespace qzsvgparser {

namespace {

int RenderSvgElementAs(const SVG_ELEMENT& element, CQZ_SvgParser& parser,
                       const SVG_MATRIX* transform);

// A child met in the tree. A pattern draws only as the fill that names it:
// drawn here it would leave a tile and a group the reader never ends.
int RenderSvgTreeChild(const SVG_ELEMENT& child, CQZ_SvgParser& parser) {
    if (child.kind == SVG_KIND_PATTERN) return SVG_OK;
    return RenderSvgElementAs(child, parser, nullptr);
}

int RenderSvgChildren(const SVG_GROUP_RECORD& group, CQZ_SvgParser& parser) {
    int first = SVG_OK;
    for (const auto& child : group.children) {
        const int status = RenderSvgTreeChild(*child, parser);
        if (first == SVG_OK) first = status;
    }
    return first;
}

bool IsInProgress(const CQZ_SvgParser& parser, const SVG_ELEMENT* element) {
    const auto& open = parser.referencesInProgress;
    return std::find(open.begin(), open.end(), element) != open.end();
}

// The children of a clip path, mask or pattern, unless it is already being
// rendered further out (it would then contain itself without end).
int RenderSvgReferencedChildren(const SVG_ELEMENT& owner, const SVG_GROUP_RECORD& group,
                                CQZ_SvgParser& parser) {
    if (IsInProgress(parser, &owner)) return SVG_OK;
    parser.referencesInProgress.push_back(&owner);
    int status = SVG_OK;
    if (owner.kind == SVG_KIND_CLIP_PATH) {
        // A clip path's own transform acts on its children after theirs.
        for (const auto& child : group.children) {
            if (child->kind == SVG_KIND_PATTERN) continue;
            SVG_MATRIX combined = owner.transform;
            MultiplySvgTransform(combined, child->transform);
            const int childStatus = RenderSvgElementAs(*child, parser, &combined);
            if (status == SVG_OK) status = childStatus;
        }
    } else {
        status = RenderSvgChildren(group, parser);
    }
    parser.referencesInProgress.pop_back();
    return status;
}

bool IsSvgGroupOpening(int kind) {
    return kind == SVG_KIND_SVG || kind == SVG_KIND_G;
}

// The style callbacks, then the content of the clip path and the mask the
// style refers to.
int RenderSvgStyle(const SVG_STYLE& style, CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    if (style.Has(SVG_FLAG_COLOR)) call.SetColor(client, &style.color);
    if (style.Has(SVG_FLAG_FILL_OPACITY)) call.SetFillOpacity(client, style.fillOpacity);
    if (style.Has(SVG_FLAG_FILL)) call.SetFillPaint(client, &style.fill);
    if (style.Has(SVG_FLAG_FILL_RULE)) call.SetFillRule(client, style.fillRule);
    if (style.Has(SVG_FLAG_FONT_FAMILY)) call.SetFontFamily(client, style.fontFamily.c_str());
    if (style.Has(SVG_FLAG_FONT_SIZE)) call.SetFontSize(client, style.fontSize.value);
    if (style.Has(SVG_FLAG_FONT_STYLE)) call.SetFontStyle(client, style.fontStyle);
    if (style.Has(SVG_FLAG_FONT_WEIGHT)) call.SetFontWeight(client, style.fontWeight);
    if (style.Has(SVG_FLAG_OPACITY)) call.SetOpacity(client, style.opacity);
    if (style.Has(SVG_FLAG_DASH_ARRAY)) {
        call.SetStrokeDashArray(client, style.dashArray.data(),
                                static_cast<int>(style.dashArray.size()));
    }
    if (style.Has(SVG_FLAG_DASH_OFFSET)) call.SetStrokeDashOffset(client, &style.dashOffset);
    if (style.Has(SVG_FLAG_LINE_CAP)) call.SetStrokeLineCap(client, style.lineCap);
    if (style.Has(SVG_FLAG_LINE_JOIN)) call.SetStrokeLineJoin(client, style.lineJoin);
    if (style.Has(SVG_FLAG_MITER_LIMIT)) call.SetStrokeMiterLimit(client, style.miterLimit);
    if (style.Has(SVG_FLAG_STROKE_OPACITY)) call.SetStrokeOpacity(client, style.strokeOpacity);
    if (style.Has(SVG_FLAG_STROKE)) call.SetStrokePaint(client, &style.stroke);
    if (style.Has(SVG_FLAG_STROKE_WIDTH)) call.SetStrokeWidth(client, &style.strokeWidth);
    call.SetVisibility(client, style.Visible());
    if (style.Has(SVG_FLAG_TEXT_ANCHOR)) call.SetTextAnchor(client, style.textAnchor);
    if (style.Has(SVG_FLAG_CLIP_PATH) && style.clipPath != nullptr && style.clipPath->group) {
        call.BeginClipPath(client, style.clipPath->Id());
        RenderSvgReferencedChildren(*style.clipPath, *style.clipPath->group, parser);
        call.EndClipPath(client);
    }
    if (style.Has(SVG_FLAG_MASK) && style.mask != nullptr && style.mask->group) {
        call.BeginMask(client, style.mask->Id());
        RenderSvgReferencedChildren(*style.mask, *style.mask->group, parser);
        call.EndMask(client);
    }
    return SVG_OK;
}

int RenderSvgText(const SVG_TEXT_RECORD& text, CQZ_SvgParser& parser) {
    for (const auto& run : text.runs) {
        if (!run->span) continue;
        RenderSvgStyle(run->style, parser);
        const SVG_SPAN_RECORD& span = *run->span;
        if (!span.hasText) continue;
        const SVG_LENGTH* x = (span.flags & SVG_SPAN_OWN_X) != 0 ? &span.x : &text.x;
        const SVG_LENGTH* y = (span.flags & SVG_SPAN_OWN_Y) != 0 ? &span.y : &text.y;
        parser.callbacks.RenderText(parser.ClientData, x, y, span.text.c_str());
    }
    return SVG_OK;
}

// A pattern draws the content of the last pattern its xlink:href chain
// reaches, with its own pattern transform. The chain ends at a missing id,
// another kind, a pattern met before in it, or its length limit.
int RenderSvgPattern(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_ELEMENT* current = &element;
    const SVG_ELEMENT* chain[kSvgMaxReferenceChain];
    int length = 0;
    chain[length++] = current;
    while (current->pattern->hasReference && current->document != nullptr &&
           length < kSvgMaxReferenceChain) {
        const std::string& reference = current->pattern->reference;
        if (reference.empty()) break;
        const SVG_ELEMENT* next =
            SvgIdTableLookup(current->document->idTable, std::string_view(reference).substr(1));
        if (next == nullptr || next->kind != SVG_KIND_PATTERN || !next->pattern) break;
        if (std::find(chain, chain + length, next) != chain + length) break;
        chain[length++] = next;
        current = next;
    }
    const SVG_ELEMENT* content = current->pattern->content.get();
    if (content == nullptr || IsInProgress(parser, content)) return SVG_OK;
    parser.referencesInProgress.push_back(content);
    const int status = RenderSvgElementAs(*content, parser, &element.pattern->transform);
    parser.referencesInProgress.pop_back();
    return status;
}

// The record whose pixels the image draws: an earlier one decoded from the
// same reference, else the image's own, decoded now.
const SVG_IMAGE_RECORD& DecodedSvgImage(const SVG_IMAGE_RECORD& image, CQZ_SvgParser& parser,
                                        int& status) {
    const bool shared = !image.refused && !image.reference.empty() && !image.decodeTried;
    if (shared) {
        const auto found = parser.decodedImages.find(image.reference);
        if (found != parser.decodedImages.end()) {
            status = SVG_OK;
            return *found->second;
        }
    }
    status = DecodeSvgImage(image, parser.sourcePath.GetPathUtf8());
    if (shared && status == SVG_OK) parser.decodedImages.emplace(image.reference, &image);
    return image;
}

int RenderSvgImage(const SVG_IMAGE_RECORD& image, CQZ_SvgParser& parser) {
    int status = SVG_OK;
    // The element's own place and size, the pixels perhaps another's.
    const SVG_IMAGE_RECORD& decoded = DecodedSvgImage(image, parser, status);
    if (status != SVG_OK) return status;
    SVG_LENGTH width = image.width;
    SVG_LENGTH height = image.height;
    if (width.value == 0 || height.value == 0) {
        width.value = decoded.pixelWidth;
        height.value = decoded.pixelHeight;
    }
    if (width.value != 0 && height.value != 0) {
        parser.callbacks.RenderImage(parser.ClientData, decoded.pixels.data(), decoded.pixelWidth,
                                     decoded.pixelHeight, &image.x, &image.y, &width, &height);
    }
    return SVG_OK;
}

int RenderSvgContent(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    switch (element.kind) {
    case SVG_KIND_SVG:
    case SVG_KIND_G: return RenderSvgChildren(*element.group, parser);
    case SVG_KIND_USE:
        parser.useContent = true;
        for (const auto& child : element.group->children) RenderSvgTreeChild(*child, parser);
        parser.useContent = false;
        return SVG_OK;
    case SVG_KIND_SYMBOL:
        return parser.useContent ? RenderSvgChildren(*element.group, parser) : SVG_OK;
    case SVG_KIND_PATH: return RenderSvgPath(*element.path, call, client);
    case SVG_KIND_CIRCLE: {
        const SVG_SHAPE_RECORD& s = *element.shape;
        if (s.c.value != 0) call.RenderEllipse(client, &s.a, &s.b, &s.c, &s.d);
        return SVG_OK;
    }
    case SVG_KIND_ELLIPSE: {
        const SVG_SHAPE_RECORD& s = *element.shape;
        if (s.c.value != 0 && s.d.value != 0) call.RenderEllipse(client, &s.a, &s.b, &s.c, &s.d);
        return SVG_OK;
    }
    case SVG_KIND_LINE: {
        const SVG_SHAPE_RECORD& s = *element.shape;
        call.RenderLine(client, &s.a, &s.b, &s.c, &s.d);
        return SVG_OK;
    }
    case SVG_KIND_RECT: {
        const SVG_RECT_RECORD& r = *element.rect;
        call.RenderRect(client, &r.x, &r.y, &r.width, &r.height, &r.rx, &r.ry);
        return SVG_OK;
    }
    case SVG_KIND_TEXT: return RenderSvgText(*element.text, parser);
    case SVG_KIND_PATTERN: return RenderSvgPattern(element, parser);
    case SVG_KIND_IMAGE: return RenderSvgImage(*element.image, parser);
    case SVG_KIND_STYLE: return SVG_NOT_CREATED;
    default: return SVG_OK;
    }
}

// The element's style with the text sheet's rule for its class applied again:
// rules read after the element reach it too.
SVG_STYLE EffectiveSvgStyle(const SVG_ELEMENT& element, const CQZ_SvgParser& parser) {
    SVG_STYLE style = element.style;
    const SVG_PARSE_CONTEXT* context = parser.Context();
    if (element.hasClass && context != nullptr && !style.cascaded) {
        const std::string_view rule =
            LookupSvgStyleRule(context->state.textSheet, element.elementClass);
        if (!rule.empty()) ParseSvgStyleText(style, rule);
    }
    ResolvePendingSvgReferences(style);
    return style;
}

int RenderSvgElementAs(const SVG_ELEMENT& element, CQZ_SvgParser& parser,
                       const SVG_MATRIX* transform) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    if (!element.style.Displayed()) return SVG_INVALID_VALUE;
    if (++parser.renderedElements > kSvgMaxRenderedElements) return SVG_LIMIT_REACHED;
    const SVG_STYLE style = EffectiveSvgStyle(element, parser);
    if (element.kind == SVG_KIND_CLIP_PATH || element.kind == SVG_KIND_MASK) return SVG_OK;

    const int kind = element.kind;
    const bool clipped = style.clipPath != nullptr;
    const bool masked = !clipped && style.mask != nullptr;
    const SVG_MATRIX& m = transform != nullptr ? *transform : element.transform;
    bool transformSent = false;
    bool elementDeferred = false;
    if (IsSvgGroupOpening(kind) || kind == SVG_KIND_USE) {
        if (clipped || masked) {
            if (kind != SVG_KIND_USE) {
                call.Transform(client, m.a, m.b, m.c, m.d, m.e, m.f);
                transformSent = true;
            }
            if (clipped)
                call.BeginClippedGroup(client, element.Id());
            else
                call.BeginMaskedGroup(client, element.Id());
        }
        call.BeginGroup(client, style.opacity, element.Id(), &style);
    } else if (kind == SVG_KIND_PATTERN) {
        call.BeginGroup(client, style.opacity, element.Id(), &style);
    } else if (kind != SVG_KIND_DEFS) {
        if (clipped || masked) {
            call.Transform(client, m.a, m.b, m.c, m.d, m.e, m.f);
            transformSent = true;
            if (clipped)
                call.BeginClippedGroup(client, element.Id());
            else
                call.BeginMaskedGroup(client, element.Id());
            elementDeferred = true;
        } else {
            call.BeginElement(client, element.Id(), &style);
        }
    }

    bool viewBoxApplied = false;
    SVG_MATRIX matrix = m;
    if (kind == SVG_KIND_SVG) {
        call.SetViewportDimension(client, &element.group->width, &element.group->height);
    }
    if (IsSvgGroupOpening(kind) && element.group->viewBox.IsPresent()) {
        const SVG_GROUP_RECORD& group = *element.group;
        call.ApplyViewBox(client, group.viewBox, &group.x, &group.y, &group.width, &group.height);
        viewBoxApplied = true;
    }
    if (kind == SVG_KIND_USE) {
        TranslateSvgTransform(matrix, element.group->x.value, element.group->y.value);
    }
    if (!transformSent && !viewBoxApplied && kind != SVG_KIND_DEFS) {
        call.Transform(client, matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
    }
    RenderSvgStyle(style, parser);
    if (elementDeferred) call.BeginElement(client, element.Id(), &style);

    int status = SVG_OK;
    if (!style.Visible() && !IsSvgGroupOpening(kind) && kind != SVG_KIND_USE) {
        status = SVG_INVALID_VALUE;
    } else {
        status = RenderSvgContent(element, parser);
    }

    // A pattern's group stays open: the client finds it by the pattern's id.
    if (kind == SVG_KIND_DEFS || kind == SVG_KIND_PATTERN) return status;
    if (IsSvgGroupOpening(kind) || kind == SVG_KIND_USE) {
        call.EndGroup(client, style.opacity);
    } else {
        call.EndElement(client);
    }
    if (clipped) call.EndClippedGroup(client);
    if (masked) call.EndMaskedGroup(client);
    return status;
}

}  // namespace

int RenderSvgElement(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    try {
        return RenderSvgElementAs(element, parser, nullptr);
    } catch (const std::bad_alloc&) {
        return SVG_OUT_OF_MEMORY;
    }
}

}  // namespace qzsvgparser
