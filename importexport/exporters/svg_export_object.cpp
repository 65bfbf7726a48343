// One design object (and what it holds) as SVG writer elements.
#include <cmath>
#include <memory>

#include "cutter/paths/cut_shape_operations.h"
#include "foundation/prefs/preferences.h"
#include "cutter/tiling/tiling_data.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "geometry/path/path_node.h"
#include "importexport/exporters/svg_exporter.h"
#include "importexport/svgwriter/svg_document_writer.h"
#include "importexport/svgwriter/svg_elements.h"
#include "importexport/svgwriter/svg_path.h"
#include "model/kinds/image.h"
#include "model/kinds/pattern.h"
#include "model/kinds/picture.h"
#include "model/object/dash_object.h"
#include "model/object/dash_pattern.h"
#include "model/object/object.h"
#include "model/object/object_matrix.h"
#include "model/object/appearance_types.h"
#include "model/object/object_types.h"
#include "model/object/path_list_flags.h"
#include "model/object/pen_record.h"
#include "model/render/gradient.h"
#include "ui/draw/draw_image.h"

namespace {

// The path role that ExportOutlineObject leaves out for objects of style 2 or 3.
enum : int { kInnerPathRole = 2 };

// Into the parent when there is one, else written at once.
void Place(std::unique_ptr<svgtk::CQZ_SvgObj> element, svgtk::CQZ_SvgObj* parent,
           SVG_DOCUMENT_WRITER& writer) {
    if (!element) return;
    if (parent != nullptr) {
        // Ownership passes to the parent, which writes the element later as part of its own
        // content. Without a parent the element is written here and freed on return, so the order
        // of calls is the order in the file.
        parent->AddChild(std::move(element));
    } else {
        element->Write(writer);
    }
}

// The matrix with internal units scaled to user units.
std::unique_ptr<svgtk::CQZ_SvgTransform> ScaledTransform(const MATRIX_3X3& matrix, double factor) {
    // The first two entries of each row are scaled and the third is left alone, so offsets grow by
    // the same factor as sizes. The caller's matrix is copied, not changed.
    auto transform = std::make_unique<svgtk::CQZ_SvgTransform>(matrix);
    for (auto& row : transform->m) {
        row[0] *= factor;
        row[1] *= factor;
    }
    return transform;
}

std::u16string NameOf(CQZ_MivoObject* object) {
    return object->name.ToWString();
}

// Takes one of three ways. Inside a clip or mask, the children go straight into the parent without
// a group of their own. A clipping group becomes an outer group holding the definition and the
// clipped content. Any other group becomes a plain group. The result is true even when no child
// produced an element.
bool ExportGroupObject(CQZ_MivoObjectExporterSvg* exporter, CQZ_MivoObject* object,
                       SVG_EXPORT_CONTEXT context, svgtk::CQZ_SvgObj* parent,
                       SVG_DOCUMENT_WRITER& writer) {
    const int mode = object->clipMode;
    if (context.insideClipPath) {
        // A clipped group gives its content's outline, as the PNG export
        // draws it.
        const CHILD_LIST& children = object->children;
        // With three children in a path-clipped group and outlinesOnly set, two are exported: the
        // last child is the clip shape, not content. Without outlinesOnly, as for a mask, all
        // three are. The empty test keeps the unsigned 0 - 1 from wrapping to a huge count.
        const std::size_t count =
            children.size() -
            (context.outlinesOnly && mode == CLIP_MODE_PATH && !children.empty() ? 1 : 0);
        for (std::size_t i = 0; i < count; ++i) {
            if (children[i] != nullptr)
                ExportSvgObject(exporter, children[i], context, parent, writer, false);
        }
        return true;
    }
    // With no_clipping set, the group falls through to the plain form below, where the clip shape
    // is exported like any other child.
    if ((mode == CLIP_MODE_PATH || mode == CLIP_MODE_MASK) && exporter->no_clipping == 0) {
        auto outer = std::make_unique<svgtk::CQZ_SvgGroup>();
        auto defs = std::make_unique<svgtk::CQZ_SvgDefs>();
        std::unique_ptr<svgtk::CQZ_SvgContainer> clip;
        auto inner = std::make_unique<svgtk::CQZ_SvgGroup>();
        if (mode == CLIP_MODE_PATH) {
            auto clipPath = std::make_unique<svgtk::CQZ_SvgClipPath>();
            // The inner group keeps a bare pointer to the clip path. The moves that follow hand
            // over ownership but leave the object at its address, and in the end outer owns both,
            // so the pointer lasts as long as the group that uses it.
            inner->SetClipPath(clipPath.get());
            clip = std::move(clipPath);
        } else {
            auto mask = std::make_unique<svgtk::CQZ_SvgMask>();
            inner->SetMask(mask.get());
            clip = std::move(mask);
        }
        // The last child clips the others.
        std::vector<CQZ_MivoObject*> children;
        // Null children are dropped first, so that back() below is the last real child.
        for (CQZ_MivoObject* child : object->children) {
            if (child != nullptr) children.push_back(child);
        }
        if (!children.empty()) {
            // The clip shape goes into the clip or mask container with insideClipPath set, so a
            // nested group there adds its shapes directly. Only a path clip asks for outlines
            // alone.
            ExportSvgObject(exporter, children.back(),
                            SVG_EXPORT_CONTEXT{true, mode == CLIP_MODE_PATH}, clip.get(), writer,
                            false);
            children.pop_back();
        }
        for (CQZ_MivoObject* child : children) {
            ExportSvgObject(exporter, child, SVG_EXPORT_CONTEXT{}, inner.get(), writer, false);
        }
        // The definition is added ahead of the content, so it is written before the group that
        // refers to it.
        defs->AddChild(std::move(clip));
        outer->AddChild(std::move(defs));
        outer->AddChild(std::move(inner));
        Place(std::move(outer), parent, writer);
        return true;
    }
    auto group = std::make_unique<svgtk::CQZ_SvgGroup>();
    if (exporter->write_ids != 0) group->SetName(NameOf(object));
    for (CQZ_MivoObject* child : object->children) {
        if (child != nullptr) {
            ExportSvgObject(exporter, child, SVG_EXPORT_CONTEXT{}, group.get(), writer, false);
        }
    }
    Place(std::move(group), parent, writer);
    return true;
}

// Writes the full picture when it loads, else the display copy, else an image of zero size, so the
// object still has an element in the output.
void ExportImageObject(CQZ_MivoObjectExporterSvg* exporter, CQZ_MivoObject* object,
                       svgtk::CQZ_SvgObj* parent, SVG_DOCUMENT_WRITER& writer) {
    auto* picture = dynamic_cast<CQZ_MivoObjectImage*>(object);
    if (picture == nullptr) return;
    auto image = std::make_unique<svgtk::CQZ_SvgImage>();
    CQZ_Image pixels;
    MATRIX_3X3 matrix = picture->imageMatrix;
    if (picture->LoadImage(pixels) && pixels.HasPixels()) {
        image->SetImage(pixels);
    } else if (picture->displayCopy.HasPixels()) {
        // Only the display copy is at hand: its pixels are larger.
        const double scale = picture->pictureWidth / picture->displayCopy.width;
        MATRIX_3X3 scaled = MATRIX_3X3::Identity();
        scaled.m[0][0] = scale;
        scaled.m[1][1] = scale;
        // The enlargement comes first in the product, so it acts in pixel space and the object's
        // own placement then applies as it would to the full picture.
        matrix = MatrixProduct(scaled, matrix);
        image->SetImage(picture->displayCopy);
    } else {
        image->width = 0;
        image->height = 0;
    }
    image->transform = ScaledTransform(matrix, exporter->coordinate_factor);
    Place(std::move(image), parent, writer);
}

// The pattern's tiles as a picture over the object's bounds; null when they
// cannot be rendered.
std::unique_ptr<svgtk::CQZ_SvgImage> PatternImage(CQZ_MivoObject* object, double factor) {
    CQZ_MivoObjectPattern* pattern = object->Rare().patternObject.get();
    if (pattern == nullptr) return nullptr;
    DRAW_IMAGE tiles;
    // Other pixel depths are refused because the bytes are copied over unchanged below.
    if (!pattern->RenderToImage(tiles) || tiles.width <= 0 || tiles.height <= 0 ||
        tiles.bitsPerPixel != 32) {
        return nullptr;
    }
    CQZ_Image picture;
    picture.width = static_cast<std::uint32_t>(tiles.width);
    picture.height = static_cast<std::uint32_t>(tiles.height);
    picture.bitsPerPixel = 32;
    // Both hold R, G, B, A bytes.
    picture.pixels.assign(tiles.pixels.begin(), tiles.pixels.end());
    auto image = std::make_unique<svgtk::CQZ_SvgImage>();
    if (!image->SetImage(picture)) return nullptr;
    const BOX_2D& box = object->bounds;
    // The picture takes its place from the object's bounds, not from its pixel size. With a factor
    // of 1000/96, bounds from 96 to 192 give x 1000 and width 1000, whatever the resolution of the
    // tiles.
    image->x = box.x0 * factor;
    image->y = box.y0 * factor;
    image->width = (box.x1 - box.x0) * factor;
    image->height = (box.y1 - box.y0) * factor;
    return image;
}

std::unique_ptr<svgtk::CQZ_SvgGradient> GradientOf(const CQZ_MivoGradient& source, double factor) {
    const GRADIENT_POINTS& p = source.geometry.drawn;
    std::unique_ptr<svgtk::CQZ_SvgGradient> gradient;
    if (source.type == GRADIENT_RADIAL) {
        gradient = std::make_unique<svgtk::CQZ_SvgGradient>(svgtk::SVG_GRADIENT_RADIAL);
        // The design draws from the inner circle about the start to the outer
        // one about the end: SVG's focal circle and its circle. An ellipse's
        // circles stand in their frame, which the gradient transform maps.
        const RADIAL_GRADIENT_FRAME f = RadialGradientFrame(p, source.elliptical);
        const bool framed = f.Framed();
        // The factor must act exactly once. Without a frame it scales the circles: radius 10 and
        // factor 2 give 20. With a frame the circles keep their own units, radius 10, and the
        // matrix below carries the factor.
        const double scale = framed ? 1.0 : factor;
        // A separate focal point is needed only when the two centres differ.
        gradient->focal = f.innerX != f.outerX || f.innerY != f.outerY;
        gradient->fx = f.innerX * scale;
        gradient->fy = f.innerY * scale;
        gradient->fr = f.innerRadius * scale;
        gradient->cx = f.outerX * scale;
        gradient->cy = f.outerY * scale;
        gradient->r = f.outerRadius * scale;
        gradient->framed = framed;
        // All six entries are scaled, so the frame maps straight into user units.
        for (int i = 0; i < 6; ++i) gradient->frame[i] = f.matrix[i] * factor;
    } else {
        gradient = std::make_unique<svgtk::CQZ_SvgGradient>(svgtk::SVG_GRADIENT_LINEAR);
        gradient->x1 = p.start.x * factor;
        gradient->y1 = p.start.y * factor;
        gradient->x2 = p.end.x * factor;
        gradient->y2 = p.end.y * factor;
    }
    for (const auto& stop : source.stops) {
        CQZ_Color colour = stop->color;
        gradient->AddStop(stop->offset, colour.ToColorRef(), stop->opacity);
    }
    return gradient;
}

// The commands of one path: a move to the first anchor, lines, cubics of
// two handles and an anchor, a close for a closed path.
void AddPathCommands(const BEZIER_PATH& path, double factor, svgtk::CQZ_SvgPath& element) {
    // Anchors and handles lie in one flat list. Anchor A, handles c1 and c2, anchor B, anchor C
    // gives a move to A, a cubic to B and a line to C.
    const std::vector<PATH_NODE*>& nodes = path.nodes;
    std::size_t i = 0;
    while (i < nodes.size() && (nodes[i] == nullptr || nodes[i]->IsControl())) ++i;
    // A path without an anchor adds no command at all.
    if (i >= nodes.size()) return;
    const double startX = nodes[i]->x * factor, startY = nodes[i]->y * factor;
    element.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandMoveTo>(startX, startY));
    const std::size_t firstSegment = i + 1;
    for (++i; i < nodes.size(); ++i) {
        const PATH_NODE* node = nodes[i];
        if (node == nullptr) return;
        if (node->IsControl()) {
            // A curve needs its second handle and its end anchor. When the list ends early or
            // holds a null there, the commands so far are kept and the return also leaves out the
            // close.
            if (i + 2 >= nodes.size() || nodes[i + 1] == nullptr || nodes[i + 2] == nullptr) {
                return;
            }
            const PATH_NODE* second = nodes[i + 1];
            const PATH_NODE* end = nodes[i + 2];
            element.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandCubicCurve>(
                node->x * factor, node->y * factor, second->x * factor, second->y * factor,
                end->x * factor, end->y * factor));
            // Steps onto the end anchor; the loop's own increment then moves past it.
            i += 2;
        } else {
            element.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(node->x * factor,
                                                                                 node->y * factor));
        }
    }
    // A path of one point is a dot for round and square caps: a line to
    // itself keeps it.
    if (firstSegment >= nodes.size())
        element.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandLineTo>(startX, startY));
    if (path.closed != 0)
        element.AddCommand(std::make_unique<svgtk::CQZ_SvgPathCommandClosePath>());
}

// Collects stroke, fill and dashes in one style, with flags that say which parts apply, then puts
// the object's paths into one element. A second element carrying only the stroke is made when some
// paths must not be filled or when a pattern picture covers the fill. It is placed last, so the
// stroke lies on top.
bool ExportOutlineObject(CQZ_MivoObjectExporterSvg* exporter, CQZ_MivoObject* object,
                         svgtk::CQZ_SvgObj* parent, SVG_DOCUMENT_WRITER& writer) {
    const double factor = exporter->coordinate_factor;
    const bool compatible = exporter->ExportedOptions().design_space_compatible != 0;
    CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_ALL);
    // An object without paths counts as handled, not as a failure.
    if (list == nullptr || list->paths.empty()) return true;

    auto element = std::make_unique<svgtk::CQZ_SvgPath>();
    if (exporter->write_ids != 0) element->id = NameOf(object);
    auto style = std::make_unique<svgtk::CQZ_SvgStyle>();
    int flags = 0;

    if (object->strokeType == 1) {
        style->stroke = svgtk::RgbOfColorRef(object->StrokeColorRef());
        // A stroke type other than 1 or 2, or type 2 without a pen, leaves this flag unset, and
        // then no stroke element is made either.
        flags = svgtk::SVG_STYLE_STROKE_COLOUR;
    } else if (object->strokeType == 2 && object->Rare().pen) {
        CQZ_Color colour = object->Rare().pen->GetColor();
        style->stroke = svgtk::RgbOfColorRef(colour.ToColorRef());
        flags = svgtk::SVG_STYLE_STROKE_COLOUR;
    }
    if (!compatible && object->strokeType != 0) {
        double width = 1.0;
        // A width that is not uniform or not finite falls back to 1 internal unit, which is then
        // scaled like a real one.
        if (object->GetStrokeWidth(width) != QUERY_UNIFORM || !std::isfinite(width)) width = 1.0;
        // Internal units, so the same factor as the coordinates.
        style->strokeWidth = width * factor;
        style->lineCap = object->strokeCap;
        style->lineJoin = object->strokeJoin;
        style->miterLimit = object->strokeMiter;
        flags |= svgtk::SVG_STYLE_STROKE_WIDTH | svgtk::SVG_STYLE_LINE_SHAPE;
    }

    std::unique_ptr<svgtk::CQZ_SvgImage> patternImage;
    // Rhinestone settings override the object's own fill type and give a solid colour.
    const int fillType = object->Rare().rhinestoneSettings ? 1 : object->fillType;
    if (fillType == 1) {
        CQZ_Color colour;
        object->GetFillColor(colour);
        style->fill = svgtk::RgbOfColorRef(colour.ToColorRef());
        flags |= svgtk::SVG_STYLE_FILL_COLOUR;
    } else if (fillType == 2 && object->Rare().patternObject) {
        if (exporter->patterns_as_colour != 0) {
            // Black stands in for the pattern, since a tiled fill has no single colour.
            style->fill = svgtk::SVG_RGB{0, 0, 0};
            flags |= svgtk::SVG_STYLE_FILL_COLOUR;
        } else {
            // This may return null. No fill flag is set then, and the object counts as unfilled
            // further down.
            patternImage = PatternImage(object, factor);
        }
    } else if (fillType == 3 && object->Rare().gradient) {
        if (exporter->gradients_as_colour != 0) {
            style->fill = svgtk::SVG_RGB{0, 0, 0};
            // The first stop stands for the whole gradient; with no stops the black set above
            // remains.
            if (!object->Rare().gradient->stops.empty()) {
                CQZ_Color first = object->Rare().gradient->stops.front()->color;
                style->fill = svgtk::RgbOfColorRef(first.ToColorRef());
            }
            flags |= svgtk::SVG_STYLE_FILL_COLOUR;
        } else {
            // The writer owns the gradient and the style only points to it. The path may be
            // written long after this function returns, when its parent is, so a local owner would
            // leave the style with a dangling pointer. Writing the gradient now puts it ahead of
            // the path that refers to it.
            svgtk::CQZ_SvgGradient* gradient =
                writer.AddGradient(GradientOf(*object->Rare().gradient, factor));
            gradient->Write(writer);
            style->gradient = gradient;
            flags |= svgtk::SVG_STYLE_GRADIENT;
        }
    }

    std::unique_ptr<CQZ_MivoObjectDash> dash;
    const DASH_PATTERN* pattern = object->Rare().customStroke;
    // A first length of zero or less means the stroke is treated as solid.
    if (pattern != nullptr && pattern->count > 0 && pattern->lengths[0] > 0.0) {
        if (exporter->dashes_as_segments == 0) {
            // The stored count is capped at the size of the lengths array, so a larger one cannot
            // read past its end.
            const int count = std::min<int>(pattern->count, kDashPatternMaxLengths);
            for (int i = 0; i < count; ++i)
                style->dashLengths.push_back(pattern->lengths[i] * factor);
            flags |= svgtk::SVG_STYLE_DASHES;
        } else {
            dash = std::make_unique<CQZ_MivoObjectDash>();
            BuildDashSegments(dash.get(), object);
            // From here on the list belongs to the dash object, which must therefore stay alive
            // until the paths have been read below.
            list = dash->GetPathList(PATH_LIST_ALL);
            if (list == nullptr) return true;
        }
        // Dashed objects are written without a solid fill, whether the dashes are a style or real
        // segments.
        flags &= ~svgtk::SVG_STYLE_FILL_COLOUR;
    }
    style->fillOpacity = object->fillAlpha;
    style->strokeOpacity = object->strokeAlpha;
    // The flags are stored only now that each step above has had its say; the copy for the stroke
    // element is taken from this finished style.
    style->flags = flags;
    // The stroke alone, for the paths that are not filled and over a
    // pattern's picture.
    const bool stroked = (flags & svgtk::SVG_STYLE_STROKE_COLOUR) != 0;
    std::unique_ptr<svgtk::CQZ_SvgPath> strokeElement;
    if (stroked) {
        // The copy has to be made before the style is moved into the main element below.
        auto strokeStyle = std::make_unique<svgtk::CQZ_SvgStyle>(*style);
        strokeStyle->flags &= ~(svgtk::SVG_STYLE_FILL_COLOUR | svgtk::SVG_STYLE_GRADIENT);
        strokeElement = std::make_unique<svgtk::CQZ_SvgPath>();
        strokeElement->SetStyle(std::move(strokeStyle));
    }
    element->SetStyle(std::move(style));

    // With "fill_closed_only" the design fills none of the open paths: they
    // are stroked after the rest, and not drawn without a stroke.
    const bool filled =
        (flags & (svgtk::SVG_STYLE_FILL_COLOUR | svgtk::SVG_STYLE_GRADIENT)) != 0 || patternImage;
    // The preference matters only for a filled object; an unfilled one keeps all its paths in one
    // element.
    const bool closedOnly = filled && CQZ_Preferences::Global().fill_closed_only;
    const bool blackout = object->style == 2 || object->style == 3;
    for (const BEZIER_PATH* path : list->paths) {
        if (path == nullptr || path->nodes.empty()) continue;
        if (blackout && path->role == kInnerPathRole) continue;
        const bool open = closedOnly && path->closed == 0;
        // With closedOnly, a closed path A and an open path B are split: A goes into the filled
        // element and B only into the stroke element. Over a pattern picture the stroke element
        // gets both, because the main element then serves as the clip and draws nothing itself.
        if (!open) AddPathCommands(*path, factor, *element);
        if (strokeElement && (open || patternImage)) AddPathCommands(*path, factor, *strokeElement);
    }
    // When no path needed separate stroking, the element is dropped so that no empty path is
    // written.
    if (strokeElement && strokeElement->commands.empty()) strokeElement.reset();

    if (patternImage) {
        auto clip = std::make_unique<svgtk::CQZ_SvgClipPath>();
        // The outline becomes the clip that cuts the rectangular picture to the object's shape. It
        // is written first, ahead of the picture that refers to it.
        clip->AddChild(std::move(element));
        clip->Write(writer);
        // Kept until the picture that refers to it is written.
        patternImage->SetClipPath(clip.get());
        Place(std::move(patternImage), parent, writer);
        // A picture kept by the parent is written later: the writer keeps the
        // clip path it refers to until then.
        if (parent != nullptr) writer.elements.push_back(std::move(clip));
        if (strokeElement) Place(std::move(strokeElement), parent, writer);
        return true;
    }
    // With closedOnly and nothing but open paths the main element has no commands and is left out.
    if (!element->commands.empty() || !closedOnly) Place(std::move(element), parent, writer);
    if (strokeElement) Place(std::move(strokeElement), parent, writer);
    return true;
}

}  // namespace

// Sorts an object to the group, image or outline export. The context matters only to groups. False
// means the object was left out because it is null, hidden or not selected; true means it was
// dealt with, even if nothing was written.
bool ExportSvgObject(CQZ_MivoObjectExporterSvg* exporter, CQZ_MivoObject* object,
                     SVG_EXPORT_CONTEXT context, svgtk::CQZ_SvgObj* parent,
                     SVG_DOCUMENT_WRITER& writer, bool markFlag) {
    if (exporter == nullptr || object == nullptr || !object->IsVisible()) return false;
    // Groups are handled before the selection test, so selected children are still exported when
    // the group itself is not selected.
    if (!object->children.empty())
        return ExportGroupObject(exporter, object, context, parent, writer);
    const EXPORTER_OPTIONS& options = exporter->ExportedOptions();
    // markFlag exempts registration marks, which are not part of the user's selection.
    if (options.selected_only != 0 && !markFlag && !object->IsSelected()) return false;
    if (object->type == OBJECT_TYPE_IMAGE && dynamic_cast<CQZ_MivoObjectImage*>(object)) {
        if (exporter->skip_images == 0) ExportImageObject(exporter, object, parent, writer);
        return true;
    }
    const CQZ_MivoTilingData_Tile* tile = exporter->current_tile;
    if (tile != nullptr) {
        int dx = 0, dy = 0;
        if (tile->owner != nullptr) {
            // Overlaps are in inches and the tile rectangle in 96ths of an inch: 0.25 becomes 24.
            if (tile->owner->columnOverlapOn)
                dx = static_cast<int>(tile->owner->columnOverlap * 96.0);
            if (tile->owner->rowOverlapOn) dy = static_cast<int>(tile->owner->rowOverlap * 96.0);
        }
        // The overlap is added on both sides: a tile from 960 to 1920 with 24 of overlap takes in
        // 936 to 1944.
        const CUT_RECT grown{tile->left - dx, tile->top - dy, tile->right + dx, tile->bottom + dy};
        std::unique_ptr<CQZ_MivoObject> cropped =
            GetCutShapeOperations()->CropToRect(object, grown, CUT_CROP_TILE);
        // Nothing of the object lies in the tile.
        if (!cropped) return true;
        // Moves the grown rectangle's corner to the origin, so each tile starts at 0,0 in its own
        // file. A left edge of 936 gives a shift of -9.75 inches.
        cropped->Translate(-grown.left / 96.0, -grown.top / 96.0, TRANSFORM_COMMIT);
        CQZ_MivoObject* part = cropped.get();
        if (!cropped->children.empty() && cropped->children[0] != nullptr) {
            // When the crop result has children, its first child is the part to write. It still
            // belongs to the cropped object, which must outlive the export call below.
            part = cropped->children[0];
        }
        return ExportOutlineObject(exporter, part, parent, writer);
    }
    return ExportOutlineObject(exporter, object, parent, writer);
}
