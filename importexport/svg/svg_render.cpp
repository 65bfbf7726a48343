// The render driver: the order in which an element and its subtree reach
// the client's callbacks.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>
#include <new>
#include <vector>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_image.h"
#include "importexport/svg/svg_image_slice.h"
#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_marker_vertices.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_parser.h"
#include "importexport/svg/svg_pattern.h"
#include "importexport/svg/svg_status.h"
#include "importexport/svg/svg_style_properties.h"
#include "importexport/svg/svg_text_layout.h"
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
    if (group.drawsFirstPassingChild) {
        for (const auto& child : group.children)
            if (child->conditionsPass) return RenderSvgTreeChild(*child, parser);
        return SVG_OK;
    }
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

// A percentage as a length of the viewport around the element (of its
// normalised diagonal for lengths of neither axis); other lengths as they
// are, and percentages too while no viewport size is known.
SVG_LENGTH ViewportLength(const SVG_LENGTH& length, const CQZ_SvgParser& parser,
                          bool diagonal = false) {
    if (length.unit != SVG_UNIT_PERCENT || parser.viewports.empty()) return length;
    const CQZ_SvgParser::VIEWPORT_SIZE& size = parser.viewports.back();
    const double whole = diagonal
                             ? std::sqrt((size.width * size.width + size.height * size.height) / 2)
                         : length.orientation == SVG_VERTICAL ? size.height
                                                              : size.width;
    SVG_LENGTH resolved = length;
    resolved.value = length.value / 100 * whole;
    resolved.unit = SVG_UNIT_PX;
    return resolved;
}

// A nested svg, or the copy of a symbol with a viewBox that a use made: a
// viewport of its own inside the document's.
bool IsNestedSvgViewport(const SVG_ELEMENT& element) {
    if (element.kind == SVG_KIND_SVG) return element.parent != nullptr;
    return element.kind == SVG_KIND_G && element.group && element.group->viewBox.IsPresent();
}

// Keeps a viewport's size for the lengths inside it while its content renders.
class ViewportScope {
public:
    ViewportScope(CQZ_SvgParser& parser, double width, double height, bool known)
        : parser_(parser), pushed_(known) {
        if (pushed_) parser_.viewports.push_back({width, height});
    }
    ~ViewportScope() {
        if (pushed_) parser_.viewports.pop_back();
    }
    ViewportScope(const ViewportScope&) = delete;
    ViewportScope& operator=(const ViewportScope&) = delete;

private:
    CQZ_SvgParser& parser_;
    bool pushed_;
};

// The root's viewport: its viewBox, or else its width and height when
// neither is a percentage.
void OpenRootViewport(const SVG_GROUP_RECORD& group, CQZ_SvgParser& parser,
                      std::optional<ViewportScope>& scope) {
    if (group.viewBox.IsPresent()) {
        scope.emplace(parser, group.viewBox.width, group.viewBox.height, true);
        return;
    }
    const bool known =
        group.width.unit != SVG_UNIT_PERCENT && group.height.unit != SVG_UNIT_PERCENT;
    scope.emplace(parser, SvgUserUnits(group.width), SvgUserUnits(group.height), known);
}

// The content of a nested viewport: its viewBox mapped onto the viewport
// its x, y, width and height place in the parent's user space, clipped to
// that viewport unless its overflow is visible. A viewport of no area draws
// nothing.
int RenderSvgViewport(const SVG_GROUP_RECORD& group, const SVG_LENGTH& x, const SVG_LENGTH& y,
                      const SVG_LENGTH& width, const SVG_LENGTH& height, CQZ_SvgParser& parser) {
    const double left = SvgUserUnits(x), top = SvgUserUnits(y);
    const double w = SvgUserUnits(width), h = SvgUserUnits(height);
    if (!(w > 0) || !(h > 0)) return SVG_OK;
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    const bool clips = group.clipsViewport;
    if (clips) {
        // The clip is the viewport's rectangle, in the parent's user space.
        call.BeginClippedGroup(client, nullptr);
        call.BeginClipPath(client, nullptr);
        const SVG_STYLE plain;
        call.BeginElement(client, nullptr, &plain);
        call.Transform(client, 1, 0, 0, 1, 0, 0);
        const SVG_LENGTH zero{0, SVG_UNIT_PX, SVG_HORIZONTAL};
        call.RenderRect(client, &x, &y, &width, &height, &zero, &zero);
        call.EndElement(client);
        call.EndClipPath(client);
    }
    call.BeginGroup(client, 1.0, nullptr, nullptr);
    const SVG_MATRIX m = SvgViewBoxMatrix(group.viewBox, left, top, w, h);
    call.Transform(client, m.a, m.b, m.c, m.d, m.e, m.f);
    int status = SVG_OK;
    {
        const bool boxed = group.viewBox.IsPresent();
        ViewportScope scope(parser, boxed ? group.viewBox.width : w,
                            boxed ? group.viewBox.height : h, true);
        status = RenderSvgChildren(group, parser);
    }
    call.EndGroup(client, 1.0);
    if (clips) call.EndClippedGroup(client);
    return status;
}

int RenderSvgNestedViewport(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_GROUP_RECORD& group = *element.group;
    return RenderSvgViewport(group, ViewportLength(group.x, parser),
                             ViewportLength(group.y, parser), ViewportLength(group.width, parser),
                             ViewportLength(group.height, parser), parser);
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
    if (style.Has(SVG_FLAG_FONT_SIZE)) call.SetFontSize(client, &style.fontSize);
    if (style.Has(SVG_FLAG_FONT_STYLE)) call.SetFontStyle(client, style.fontStyle);
    if (style.Has(SVG_FLAG_FONT_WEIGHT))
        call.SetFontWeight(client, style.fontWeightStep > 0   ? kSvgFontWeightBolder
                                   : style.fontWeightStep < 0 ? kSvgFontWeightLighter
                                                              : style.fontWeight);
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
    if (style.Has(SVG_FLAG_BASELINE_SHIFT)) call.SetBaselineShift(client, &style.baselineShift);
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

// Each piece of the text in order. A tspan's style holds for its own
// letters only: its pieces stand in an element of their own, with the
// text's style and matrix, whose end takes the tspan's settings back.
int RenderSvgText(const SVG_TEXT_RECORD& text, const SVG_STYLE& textStyle,
                  const SVG_MATRIX& matrix, CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    std::size_t current = text.runs.size();
    bool scoped = false;
    for (const SVG_TEXT_PIECE& piece : SvgTextPieces(text)) {
        if (piece.run != current) {
            if (scoped) call.EndElement(client);
            current = piece.run;
            const SVG_ELEMENT& run = *text.runs[current];
            scoped = (run.span->flags & SVG_SPAN_TSPAN) != 0;
            if (scoped) {
                call.BeginElement(client, nullptr, &textStyle);
                call.Transform(client, matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
            }
            RenderSvgStyle(run.style, parser);
        }
        if (piece.dx != nullptr || piece.dy != nullptr) call.ShiftText(client, piece.dx, piece.dy);
        call.RenderText(client, piece.x, piece.y, piece.text.c_str());
    }
    if (scoped) call.EndElement(client);
    return SVG_OK;
}

// A pattern draws the tile content its xlink:href chain gives it, with the
// chain's pattern transform.
int RenderSvgPattern(const SVG_ELEMENT& element, CQZ_SvgParser& parser) {
    const SVG_PATTERN_TILE tile = ResolveSvgPattern(element);
    const SVG_ELEMENT* content = tile.content;
    if (content == nullptr || IsInProgress(parser, content)) return SVG_OK;
    parser.referencesInProgress.push_back(content);
    const int status = RenderSvgElementAs(*content, parser, &tile.transform);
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
    SVG_LENGTH x = ViewportLength(image.x, parser), y = ViewportLength(image.y, parser);
    width = ViewportLength(width, parser);
    height = ViewportLength(height, parser);
    // A picture that keeps its aspect meets its box as the alignment says,
    // or covers it and comes in cut to the part inside it.
    const std::uint32_t alignment = image.aspect & SVG_ASPECT_ALIGN_MASK;
    if (alignment != SVG_ASPECT_NONE && (image.aspect & SVG_ASPECT_SLICE) != 0 &&
        decoded.pixelWidth > 0 && decoded.pixelHeight > 0) {
        const SVG_VIEW_BOX box{0, 0, static_cast<double>(decoded.pixelWidth),
                               static_cast<double>(decoded.pixelHeight), image.aspect};
        const double left = SvgUserUnits(x), top = SvgUserUnits(y);
        const double w = SvgUserUnits(width), h = SvgUserUnits(height);
        const SVG_IMAGE_PART* part =
            w > 0 && h > 0
                ? parser.imageParts.Slice(decoded.pixels, decoded.pixelWidth, decoded.pixelHeight,
                                          SvgViewBoxMatrix(box, left, top, w, h), left, top, w, h)
                : nullptr;
        if (part != nullptr) {
            parser.callbacks.RenderImage(parser.ClientData, part->pixels.data(), part->width,
                                         part->height, &x, &y, &width, &height);
            return SVG_OK;
        }
        // Beyond the parts' bound the whole picture fills the box.
    } else if (alignment != SVG_ASPECT_NONE && decoded.pixelWidth > 0 && decoded.pixelHeight > 0) {
        const SVG_VIEW_BOX box{0, 0, static_cast<double>(decoded.pixelWidth),
                               static_cast<double>(decoded.pixelHeight), image.aspect};
        const SVG_MATRIX m = SvgViewBoxMatrix(box, SvgUserUnits(x), SvgUserUnits(y),
                                              SvgUserUnits(width), SvgUserUnits(height));
        x = {m.e, SVG_UNIT_PX, SVG_HORIZONTAL};
        y = {m.f, SVG_UNIT_PX, SVG_VERTICAL};
        width = {m.a * decoded.pixelWidth, SVG_UNIT_PX, SVG_HORIZONTAL};
        height = {m.d * decoded.pixelHeight, SVG_UNIT_PX, SVG_VERTICAL};
    }
    if (width.value != 0 && height.value != 0) {
        parser.callbacks.RenderImage(parser.ClientData, decoded.pixels.data(), decoded.pixelWidth,
                                     decoded.pixelHeight, &x, &y, &width, &height);
    }
    return SVG_OK;
}

int RenderSvgContent(const SVG_ELEMENT& element, const SVG_STYLE& style, const SVG_MATRIX& matrix,
                     CQZ_SvgParser& parser) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    switch (element.kind) {
    case SVG_KIND_SVG:
    case SVG_KIND_G:
        if (IsNestedSvgViewport(element)) return RenderSvgNestedViewport(element, parser);
        return RenderSvgChildren(*element.group, parser);
    case SVG_KIND_USE:
        parser.useContent = true;
        for (const auto& child : element.group->children) RenderSvgTreeChild(*child, parser);
        parser.useContent = false;
        return SVG_OK;
    case SVG_KIND_SYMBOL:
        return parser.useContent ? RenderSvgChildren(*element.group, parser) : SVG_OK;
    case SVG_KIND_PATH: return RenderSvgPath(*element.path, call, client);
    case SVG_KIND_CIRCLE:
    case SVG_KIND_ELLIPSE:
    case SVG_KIND_LINE: {
        const SVG_SHAPE_RECORD& s = *element.shape;
        const bool circle = element.kind == SVG_KIND_CIRCLE;
        const SVG_LENGTH a = ViewportLength(s.a, parser), b = ViewportLength(s.b, parser);
        const SVG_LENGTH c = ViewportLength(s.c, parser, circle);
        const SVG_LENGTH d = ViewportLength(s.d, parser, circle);
        if (element.kind == SVG_KIND_LINE)
            call.RenderLine(client, &a, &b, &c, &d);
        else if (c.value != 0 && (circle || d.value != 0))
            call.RenderEllipse(client, &a, &b, &c, &d);
        return SVG_OK;
    }
    case SVG_KIND_RECT: {
        const SVG_RECT_RECORD& r = *element.rect;
        const SVG_LENGTH x = ViewportLength(r.x, parser), y = ViewportLength(r.y, parser);
        const SVG_LENGTH width = ViewportLength(r.width, parser);
        const SVG_LENGTH height = ViewportLength(r.height, parser);
        const SVG_LENGTH rx = ViewportLength(r.rx, parser), ry = ViewportLength(r.ry, parser);
        call.RenderRect(client, &x, &y, &width, &height, &rx, &ry);
        return SVG_OK;
    }
    case SVG_KIND_TEXT: return RenderSvgText(*element.text, style, matrix, parser);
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
    SVG_PARSE_CONTEXT* context = parser.Context();
    if (element.hasClass && context != nullptr && !style.cascaded) {
        // Every name of the class list counts.
        if (const char* rules = ResolveSvgClassList(context->state.textSheet, element.elementClass))
            ParseSvgStyleText(style, rules);
    }
    ResolvePendingSvgReferences(style);
    return style;
}

// The value of an inherited property (the style flag) the element sets or
// takes from the nearest parent that does; `get` reads it from a style.
template <typename Get>
auto InheritedSvgValue(const SVG_ELEMENT& element, const SVG_STYLE& own, int flag,
                       const CQZ_SvgParser& parser, Get get) -> std::optional<decltype(get(own))> {
    if (own.Has(flag)) return get(own);
    for (const SVG_ELEMENT* up = element.parent; up != nullptr; up = up->parent) {
        // Only a class rule or a reference read late can add what the
        // element's own record does not show.
        if (!up->hasClass && up->style.pendingReferences.empty()) {
            if (up->style.Has(flag)) return get(up->style);
            continue;
        }
        const SVG_STYLE style = EffectiveSvgStyle(*up, parser);
        if (style.Has(flag)) return get(style);
    }
    return std::nullopt;
}

// The styles the marker inherits from its own parents, outermost first,
// set again inside its group: its content takes them, not the shape's.
void RenderSvgMarkerInheritance(const SVG_ELEMENT& marker, CQZ_SvgParser& parser) {
    std::vector<const SVG_ELEMENT*> parents;
    for (const SVG_ELEMENT* up = marker.parent; up != nullptr; up = up->parent)
        parents.push_back(up);
    for (auto it = parents.rbegin(); it != parents.rend(); ++it) {
        SVG_STYLE style = EffectiveSvgStyle(**it, parser);
        // Neither is inherited; the parents' clips stay theirs.
        style.Clear(SVG_FLAG_OPACITY);
        style.Clear(SVG_FLAG_CLIP_PATH);
        style.Clear(SVG_FLAG_MASK);
        RenderSvgStyle(style, parser);
    }
}

// One marker on one vertex: its viewport of markerWidth x markerHeight
// (in stroke widths unless in user units), turned by the angle, with the
// reference point on the vertex.
void RenderSvgMarker(const SVG_ELEMENT& marker, double x, double y, double degrees,
                     double strokeWidth, const SVG_MATRIX& base, CQZ_SvgParser& parser) {
    const SVG_MARKER_RECORD& record = *marker.marker;
    const SVG_GROUP_RECORD& group = *marker.group;
    const double width = SvgUserUnits(ViewportLength(record.width, parser));
    const double height = SvgUserUnits(ViewportLength(record.height, parser));
    if (!(width > 0) || !(height > 0) || IsInProgress(parser, &marker)) return;
    double refX = SvgUserUnits(ViewportLength(record.refX, parser));
    double refY = SvgUserUnits(ViewportLength(record.refY, parser));
    if (group.viewBox.IsPresent()) {
        const SVG_MATRIX box = SvgViewBoxMatrix(group.viewBox, 0, 0, width, height);
        const double mappedX = box.a * refX + box.c * refY + box.e;
        refY = box.b * refX + box.d * refY + box.f;
        refX = mappedX;
    }
    SVG_MATRIX m = base;
    TranslateSvgTransform(m, x, y);
    // Turned without the rounding noise of a quarter turn's cosine.
    const double radians = degrees * std::numbers::pi / 180;
    const auto clean = [](double v) { return std::fabs(v) < 1e-12 ? 0.0 : v; };
    const double cosine = clean(std::cos(radians)), sine = clean(std::sin(radians));
    MultiplySvgTransform(m, SVG_MATRIX{cosine, sine, -sine, cosine, 0, 0});
    if (record.strokeWidthUnits) ResizeSvgTransform(m, strokeWidth, strokeWidth);
    TranslateSvgTransform(m, -refX, -refY);

    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    const SVG_STYLE style = EffectiveSvgStyle(marker, parser);
    call.BeginGroup(client, style.opacity, marker.Id(), &style);
    call.Transform(client, m.a, m.b, m.c, m.d, m.e, m.f);
    RenderSvgMarkerInheritance(marker, parser);
    RenderSvgStyle(style, parser);
    parser.referencesInProgress.push_back(&marker);
    const SVG_LENGTH zeroX{0, SVG_UNIT_PX, SVG_HORIZONTAL}, zeroY{0, SVG_UNIT_PX, SVG_VERTICAL};
    RenderSvgViewport(group, zeroX, zeroY, {width, SVG_UNIT_PX, SVG_HORIZONTAL},
                      {height, SVG_UNIT_PX, SVG_VERTICAL}, parser);
    parser.referencesInProgress.pop_back();
    call.EndGroup(client, style.opacity);
}

// The markers of a path or line: marker-start on its first vertex,
// marker-end on its last, marker-mid on every other, each drawn after the
// shape in its user space (`base`).
void RenderSvgMarkers(const SVG_ELEMENT& element, const SVG_STYLE& style, const SVG_MATRIX& base,
                      CQZ_SvgParser& parser) {
    const SVG_ELEMENT* markers[3] = {};
    bool any = false;
    for (int which = 0; which < 3; ++which) {
        markers[which] = InheritedSvgValue(element, style, SVG_FLAG_MARKER_START + which, parser,
                                           [which](const SVG_STYLE& s) { return s.markers[which]; })
                             .value_or(nullptr);
        any = any || (markers[which] != nullptr && markers[which]->marker);
    }
    if (!any) return;
    std::vector<SVG_MARKER_VERTEX> vertices;
    if (element.kind == SVG_KIND_LINE) {
        const SVG_SHAPE_RECORD& s = *element.shape;
        vertices = SvgLineMarkerVertices(
            SvgUserUnits(ViewportLength(s.a, parser)), SvgUserUnits(ViewportLength(s.b, parser)),
            SvgUserUnits(ViewportLength(s.c, parser)), SvgUserUnits(ViewportLength(s.d, parser)));
    } else {
        vertices = SvgMarkerVertices(*element.path);
    }
    if (vertices.empty()) return;
    const SVG_LENGTH width =
        InheritedSvgValue(element, style, SVG_FLAG_STROKE_WIDTH, parser, [](const SVG_STYLE& s) {
            return s.strokeWidth;
        }).value_or(SVG_LENGTH{1, SVG_UNIT_PX, SVG_HORIZONTAL});
    const double strokeWidth = SvgUserUnits(ViewportLength(width, parser, true));
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const int which = i == 0 ? 0 : i + 1 == vertices.size() ? 2 : 1;
        const SVG_ELEMENT* marker = markers[which];
        if (marker == nullptr || !marker->marker || !marker->group) continue;
        const SVG_MARKER_VERTEX& vertex = vertices[i];
        double degrees = marker->marker->angle;
        if (marker->marker->orient != SVG_MARKER_ORIENT_ANGLE) {
            degrees = SvgMarkerAutoAngle(vertex) * 180 / std::numbers::pi;
            if (which == 0 && marker->marker->orient == SVG_MARKER_ORIENT_AUTO_START_REVERSE)
                degrees += 180;
        }
        RenderSvgMarker(*marker, vertex.x, vertex.y, degrees, strokeWidth, base, parser);
        // A single vertex is the start and the end.
        if (vertices.size() == 1 && markers[2] != nullptr && markers[2]->marker &&
            markers[2]->group)
            RenderSvgMarker(*markers[2], vertex.x, vertex.y,
                            markers[2]->marker->orient != SVG_MARKER_ORIENT_ANGLE
                                ? SvgMarkerAutoAngle(vertex) * 180 / std::numbers::pi
                                : markers[2]->marker->angle,
                            strokeWidth, base, parser);
    }
}

int RenderSvgElementAs(const SVG_ELEMENT& element, CQZ_SvgParser& parser,
                       const SVG_MATRIX* transform) {
    const SVG_RENDER_CALLBACKS& call = parser.callbacks;
    void* client = parser.ClientData;
    if (!element.style.Displayed()) return SVG_INVALID_VALUE;
    if (++parser.renderedElements > kSvgMaxRenderedElements) return SVG_LIMIT_REACHED;
    const SVG_STYLE style = EffectiveSvgStyle(element, parser);
    if (element.kind == SVG_KIND_CLIP_PATH || element.kind == SVG_KIND_MASK ||
        element.kind == SVG_KIND_MARKER)
        return SVG_OK;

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
    // Only the root's view box sets the document's scale; nested viewports
    // map theirs as their content renders.
    const bool root = kind == SVG_KIND_SVG && element.parent == nullptr;
    if (root && element.group->viewBox.IsPresent()) {
        const SVG_GROUP_RECORD& group = *element.group;
        call.ApplyViewBox(client, group.viewBox, &group.x, &group.y, &group.width, &group.height);
        viewBoxApplied = true;
    }
    if (kind == SVG_KIND_USE) {
        TranslateSvgTransform(matrix, SvgUserUnits(ViewportLength(element.group->x, parser)),
                              SvgUserUnits(ViewportLength(element.group->y, parser)));
    }
    if (!transformSent && !viewBoxApplied && kind != SVG_KIND_DEFS) {
        call.Transform(client, matrix.a, matrix.b, matrix.c, matrix.d, matrix.e, matrix.f);
    }
    RenderSvgStyle(style, parser);
    if (elementDeferred) call.BeginElement(client, element.Id(), &style);

    int status = SVG_OK;
    std::optional<ViewportScope> rootViewport;
    if (root) OpenRootViewport(*element.group, parser, rootViewport);
    if (!style.Visible() && !IsSvgGroupOpening(kind) && kind != SVG_KIND_USE) {
        status = SVG_INVALID_VALUE;
    } else {
        status = RenderSvgContent(element, style, matrix, parser);
    }

    // A pattern's group stays open: the client finds it by the pattern's id.
    if (kind == SVG_KIND_DEFS || kind == SVG_KIND_PATTERN) return status;
    if (IsSvgGroupOpening(kind) || kind == SVG_KIND_USE) {
        call.EndGroup(client, style.opacity);
    } else {
        call.EndElement(client);
        // Inside a clipped or masked group the element's transform is the group's.
        if (status == SVG_OK && (kind == SVG_KIND_PATH || kind == SVG_KIND_LINE))
            RenderSvgMarkers(element, style, clipped || masked ? SVG_MATRIX{} : matrix, parser);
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
