// The render driver: the order in which an element and its subtree reach
// the client's callbacks.
#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_status.h"

namespace qzsvgparser {

namespace {

int RenderSvgChildren(const SVG_GROUP_RECORD& group, CQZ_SvgParser& parser) {
    int first = SVG_OK;
    for (const auto& child : group.children) {
        const int status = RenderSvgElement(*child, parser);
        if (first == SVG_OK) first = status;
    }
    return first;
}

bool IsSvgGroupOpening(int kind) {
    return kind == SVG_KIND_SVG || kind == SVG_KIND_G;
}

int RenderSvgContent(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    switch (element.kind) {
    case SVG_KIND_SVG:
    case SVG_KIND_G: return RenderSvgChildren(*element.group, parser);
    case SVG_KIND_USE:
        parser.useContent = true;
        for (const auto& child : element.group->children) RenderSvgElement(*child, parser);
        parser.useContent = false;
        return SVG_OK;
    case SVG_KIND_SYMBOL:
        return parser.useContent ? RenderSvgChildren(*element.group, parser) : SVG_OK;
    case SVG_KIND_PATH: return RenderSvgPath(*element.path, call, client);
    case SVG_KIND_STYLE: return SVG_NOT_CREATED;
    default: return SVG_OK;
    }
}

}  // namespace

int RenderSvgElement(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    const SVG_STYLE& style = element.style;
    if (!style.display) return SVG_INVALID_VALUE;
    if (element.kind == SVG_KIND_CLIP_PATH || element.kind == SVG_KIND_MASK) return SVG_OK;

    const int kind = element.kind;
    const bool clipped = style.clipPath != nullptr;
    const bool masked = !clipped && style.mask != nullptr;
    const SVG_MATRIX& m = element.transform;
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
    // The style callbacks come here once styles are read.
    if (elementDeferred) call.BeginElement(client, element.Id(), &style);

    int status = SVG_OK;
    if (!style.visible && !IsSvgGroupOpening(kind) && kind != SVG_KIND_USE) {
        status = SVG_INVALID_VALUE;
    } else {
        status = RenderSvgContent(element, parser);
    }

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

}  // namespace qzsvgparser
