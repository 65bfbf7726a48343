// Stencil bridges: a rectangle along a segment cut out of the objects it
// touches, or united with those of the first source it touches.
#include "shapeops/stencil_bridge.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_bridge.h"
#include "shapeops/object_shape_copy.h"

namespace {

bool IsContainer(const CQZ_MivoObject* object) { return IsGroupLikeType(object->type); }

bool BoxesMeet(const BOX_2D& a, const BOX_2D& b) {
    return a.x0 <= b.x1 && a.x1 >= b.x0 && a.y0 <= b.y1 && a.y1 >= b.y0;
}

// Bounds only: the object's bounds meet the bridge path's bounds, or they
// contain the bridge's bounds.
bool Touches(CQZ_MivoObject* object, CQZ_MivoObjectShape* bridge) {
    if (bridge->outline.paths.empty()) return false;
    if (BoxesMeet(object->GetBounds(), bridge->outline.paths.front()->curveBounds)) return true;
    return object->ContainsBoundsOf(bridge);
}

// A plain shape copy of a glyph the bridge leaves alone, with its look and
// name; null when it has no outline.
CQZ_MivoObject* CopyUntouchedGlyph(CQZ_MivoObject* glyph) {
    CQZ_MivoObjectUtilsShapeCopy copy;
    copy.AddObject(glyph, LEAVES_ALL);
    SHAPE_COPY_SETTINGS settings;
    settings.flattenStep = 5.0;
    settings.flattenFactor = 1.0;
    settings.subdivideLines = true;
    settings.flatten = false;
    settings.folderPerGroup = true;
    settings.keepSingleGroup = false;
    CQZ_MivoObject* shape = copy.Run(settings);
    if (shape != nullptr) glyph->CopyPropertiesTo(shape, kCopyAppearanceAndName);
    return shape;
}

bool Contains(const std::vector<CQZ_MivoObject*>& list, const CQZ_MivoObject* object) {
    return std::find(list.begin(), list.end(), object) != list.end();
}

}  // namespace

CQZ_MivoObjectShape* BuildStencilBridgeShape(POINT_2D start, POINT_2D end, double width) {
    const double u = INTERNAL_UNITS_PER_INCH;
    const POINT_2D a{start.x * u, start.y * u};
    const POINT_2D b{end.x * u, end.y * u};
    const double g = u * width / 2.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double length = std::hypot(dx, dy);
    const POINT_2D n = length > 0.0 ? POINT_2D{dy / length, -dx / length} : POINT_2D{0.0, 0.0};
    auto* path = new BEZIER_PATH;
    path->MoveTo(a.x + g * n.x, a.y + g * n.y);
    path->LineTo(b.x + g * n.x, b.y + g * n.y);
    path->LineTo(b.x - g * n.x, b.y - g * n.y);
    path->LineTo(a.x - g * n.x, a.y - g * n.y);
    path->LineTo(a.x + g * n.x, a.y + g * n.y);
    path->closed = 1;
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddPath(path);
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

CQZ_MivoObjectUtilsStencilBridge::~CQZ_MivoObjectUtilsStencilBridge() {
    weldPieces.clear();
    detachedPieces.clear();
}

std::int32_t CQZ_MivoObjectUtilsStencilBridge::Run(PAGE_DATA* page, POINT_2D start, POINT_2D end,
                                                   double width, bool cutMode) {
    replacedCount = 0;
    weldPieces.clear();
    weldTexts.clear();
    // The run may delete sources (texts give way to groups): the lists are
    // emptied whichever way it ends.
    struct EMPTY_ON_EXIT {
        CQZ_MivoObjectUtilsBase& operation;
        ~EMPTY_ON_EXIT() { operation.Reset(); }
    } emptyOnExit{*this};
    if (!std::isfinite(start.x) || !std::isfinite(start.y) || !std::isfinite(end.x) ||
        !std::isfinite(end.y) || !std::isfinite(width)) {
        return 0;
    }
    std::unique_ptr<CQZ_MivoObjectShape> bridge(BuildStencilBridgeShape(start, end, width));
    const std::vector<CQZ_MivoObject*> inOrder = sources;
    if (cutMode) {
        for (CQZ_MivoObject* source : inOrder) CutBridgeFromObject(source, bridge.get(), true);
        return replacedCount;
    }
    if (page == nullptr || !page->root) return 0;
    for (CQZ_MivoObject* source : inOrder) {
        CollectBridgeWeldPieces(source, bridge.get());
        if (weldPieces.empty()) {
            // Nothing of this source is welded, so nothing of it changes.
            weldTexts.clear();
            replacedCount = 0;
            continue;
        }
        std::vector<CQZ_MivoObject*> operands{bridge.get()};
        operands.insert(operands.end(), weldPieces.begin(), weldPieces.end());
        // United while every piece is still in place: a union that gives
        // nothing leaves the document as it was.
        std::unique_ptr<CQZ_MivoObjectShape> united(UnionObjectsWithClipper(operands, true));
        if (united == nullptr) {
            weldPieces.clear();
            weldTexts.clear();
            replacedCount = 0;
            return 0;
        }
        // The source's look is taken now: a text source goes with its
        // glyphs below.
        source->CopyPropertiesTo(united.get(), kCopyAppearance);
        DetachWeldPieces();
        if (!page->AddObject(united.get(), ADD_OBJECT_NONE, nullptr)) return replacedCount;
        united.release();
        weldPieces.clear();
        detachedPieces.clear();
        break;
    }
    return replacedCount;
}

void CQZ_MivoObjectUtilsStencilBridge::CutBridgeFromObject(CQZ_MivoObject* object,
                                                           CQZ_MivoObjectShape* bridge,
                                                           bool cutMode) {
    if (object == nullptr || !object->IsVisible() || object->locked) return;
    if (object->type == OBJECT_TYPE_TEXT) {
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        for (CQZ_MivoObject* glyph : object->children.ToVector()) {
            CQZ_MivoObject* piece = nullptr;
            if (Touches(glyph, bridge)) {
                piece = ClipperBooleanPair(bridge, glyph, CLIPPER_PAIR_SECOND_MINUS_FIRST, true);
                if (piece != nullptr) glyph->CopyPropertiesTo(piece, kCopyAppearanceAndName);
            } else {
                piece = CopyUntouchedGlyph(glyph);
            }
            if (piece != nullptr) group->AddChild(piece);
        }
        if (ReplaceObject(object, group.get())) {
            group.release();
            ++replacedCount;
        }
        return;
    }
    if (IsContainer(object)) {
        for (CQZ_MivoObject* child : object->children.ToVector())
            CutBridgeFromObject(child, bridge, cutMode);
        return;
    }
    if (!Touches(object, bridge)) return;
    std::unique_ptr<CQZ_MivoObjectShape> result(ClipperBooleanPair(
        bridge, object, cutMode ? CLIPPER_PAIR_SECOND_MINUS_FIRST : CLIPPER_PAIR_UNION, true));
    if (result == nullptr) return;
    object->CopyPropertiesTo(result.get(), kCopyAppearanceAndName);
    if (ReplaceObject(object, result.get())) {
        result.release();
        ++replacedCount;
    }
}

void CQZ_MivoObjectUtilsStencilBridge::CollectBridgeWeldPieces(CQZ_MivoObject* object,
                                                               CQZ_MivoObjectShape* bridge) {
    if (object == nullptr) return;
    if (object->type == OBJECT_TYPE_TEXT) {
        for (CQZ_MivoObject* glyph : object->children) {
            if (Touches(glyph, bridge)) weldPieces.push_back(glyph);
        }
        if (object->parent != nullptr) weldTexts.push_back(object);
        ++replacedCount;
        return;
    }
    if (IsContainer(object)) {
        for (CQZ_MivoObject* child : object->children.ToVector())
            CollectBridgeWeldPieces(child, bridge);
        return;
    }
    if (!Touches(object, bridge)) return;
    weldPieces.push_back(object);
    ++replacedCount;
}

void CQZ_MivoObjectUtilsStencilBridge::DetachWeldPieces() {
    std::vector<CQZ_MivoObject*> outsideTexts;
    for (CQZ_MivoObject* piece : weldPieces) {
        if (!Contains(weldTexts, piece->parent)) outsideTexts.push_back(piece);
    }
    for (CQZ_MivoObject* text : weldTexts) {
        // Copies first: taking a glyph out may lay the text out anew.
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        const std::vector<CQZ_MivoObject*> glyphs = text->children.ToVector();
        for (CQZ_MivoObject* glyph : glyphs) {
            if (Contains(weldPieces, glyph)) continue;
            if (CQZ_MivoObject* copy = CopyUntouchedGlyph(glyph)) group->AddChild(copy);
        }
        for (CQZ_MivoObject* glyph : glyphs) {
            if (Contains(weldPieces, glyph) && glyph->RemoveFromParent())
                detachedPieces.emplace_back(glyph);
        }
        CQZ_MivoObject* parent = text->parent;
        if (parent != nullptr && !group->children.empty() &&
            parent->InsertChild(group.get(), parent->IndexOfChild(text))) {
            group.release();
        }
        if (text->RemoveFromParent()) delete text;
    }
    weldTexts.clear();
    for (CQZ_MivoObject* piece : outsideTexts) {
        if (piece->RemoveFromParent()) detachedPieces.emplace_back(piece);
    }
}
