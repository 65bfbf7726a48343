// The symmetrical mirror: outlines made symmetric about an axis.
#include "shapeops/symmetrical_mirror.h"

#include <array>
#include <cmath>
#include <memory>

#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/text/text_outlines.h"
#include "shapeops/knife.h"
#include "shapeops/knife_runs.h"
#include "shapeops/object_segment_join.h"

namespace {

// Internal units the cut runs past the sources' bounds on either side.
constexpr double kAxisMargin = 100.0;

void DeleteMirrorPaths(std::vector<BEZIER_PATH*>& paths) {
    for (BEZIER_PATH* path : paths) delete path;
    paths.clear();
}

// Detaches and deletes the object; false when it could not be detached.
bool DropObject(CQZ_MivoObject* object) {
    if (!object->RemoveFromParent()) return false;
    delete object;
    return true;
}

}  // namespace

int CQZ_MivoObjectUtilsSymmetricalMirror::SideOf(const POINT_2D& q) const {
    return (Vertical() ? q.x : q.y) > axis ? 1 : 0;
}

BEZIER_PATH* CQZ_MivoObjectUtilsSymmetricalMirror::Reflect(const BEZIER_PATH& path) const {
    BEZIER_PATH* copy = path.Clone(CLONE_RESET_STORED);
    for (PATH_NODE* node : copy->nodes) {
        if (Vertical()) {
            node->x = node->storedX = 2 * axis - node->x;
        } else {
            node->y = node->storedY = 2 * axis - node->y;
        }
    }
    copy->MarkStoredChanged();
    copy->RecomputeBounds();
    return copy;
}

std::uint32_t CQZ_MivoObjectUtilsSymmetricalMirror::Run(const POINT_2D& axisStart,
                                                        const POINT_2D& /*axisEnd*/,
                                                        const MIRROR_SETTINGS& settings) {
    mirrorSettings = settings;
    totalCrossings = 0;
    if (settings.mirrorMode < MIRROR_LEFT_TO_RIGHT || settings.mirrorMode > MIRROR_BOTTOM_TO_TOP)
        return 0;
    axis = (Vertical() ? axisStart.x : axisStart.y) * INTERNAL_UNITS_PER_INCH;
    BOX_2D box{};
    if (!std::isfinite(axis) || !GetObjectListBounds(sources, box)) return 0;
    // The cut spans the sources whole, so every path that meets the axis
    // crosses the segment.
    if (Vertical()) {
        cutStart = POINT_2D{axis, std::min(box.y0, box.y1) - kAxisMargin};
        cutEnd = POINT_2D{axis, std::max(box.y0, box.y1) + kAxisMargin};
    } else {
        cutStart = POINT_2D{std::min(box.x0, box.x1) - kAxisMargin, axis};
        cutEnd = POINT_2D{std::max(box.x0, box.x1) + kAxisMargin, axis};
    }
    const std::vector<CQZ_MivoObject*> listed = sources;
    sources.clear();
    for (CQZ_MivoObject* source : listed) {
        crossingCount = 0;
        MirrorObject(source, false);
    }
    return totalCrossings;
}

int CQZ_MivoObjectUtilsSymmetricalMirror::MirrorPaths(CQZ_MivoObject* object, bool testOnly,
                                                      std::vector<BEZIER_PATH*>& out) {
    const KNIFE_SIDE_TEST side = [this](const POINT_2D& q) { return SideOf(q); };
    const int kept = KeptSide();
    int crossings = 0;
    for (BEZIER_PATH* path : object->outline.paths) {
        if (path == nullptr) continue;
        const KNIFE_PATH cut = InsertKnifeCrossings(*path, cutStart, cutEnd);
        if (testOnly) {
            if (cut.crossings > 0) return -1;
            continue;
        }
        std::array<std::vector<BEZIER_PATH*>, 2> sides;
        const bool crossed = DistributeRunsToSides(cut, side, sides);
        DeleteMirrorPaths(sides[1 - kept]);
        if (crossed) ++crossings;
        // The kept runs and their mirror images, joined where they meet on
        // the axis. Runs that meet nothing stay, mirrored, so that the
        // result is symmetric whatever the join found.
        std::vector<BEZIER_PATH*> pieces = sides[kept];
        for (BEZIER_PATH* run : sides[kept]) pieces.push_back(Reflect(*run));
        if (crossed) JoinOpenPaths(pieces);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return crossings;
}

int CQZ_MivoObjectUtilsSymmetricalMirror::MirrorObject(CQZ_MivoObject* object, bool testOnly) {
    if (object == nullptr || !object->IsVisible() || object->locked) return 0;
    if (IsGroupLikeType(object->type)) {
        int sum = 0;
        const std::vector<CQZ_MivoObject*> children = object->children.ToVector();
        for (CQZ_MivoObject* child : children) {
            sum += MirrorObject(child, testOnly);
            if (testOnly && sum > 0) return 1;
        }
        if (testOnly) return sum;
        if (object->children.empty() && object->parent != nullptr) {
            DropObject(object);
        } else if (object->type == OBJECT_TYPE_GROUP && sum > 0) {
            ReplaceGroupByFolder(object);
        }
        return sum;
    }
    if (object->type == OBJECT_TYPE_TEXT || object->type == OBJECT_TYPE_GROUP_PATH) {
        // The glyphs as outlines, each mirrored once, the center line once
        // for the whole text.
        std::unique_ptr<CQZ_MivoObject> glyphs(CreateTextOutlines(TextOfObject(object), true));
        if (glyphs == nullptr || object->parent == nullptr) return 0;
        int sum = 0;
        const bool centerLine = mirrorSettings.addCenterLine;
        mirrorSettings.addCenterLine = false;
        const std::vector<CQZ_MivoObject*> children = glyphs->children.ToVector();
        for (CQZ_MivoObject* glyph : children) {
            sum += MirrorObject(glyph, testOnly);
            if (testOnly && sum > 0) break;
        }
        mirrorSettings.addCenterLine = centerLine;
        if (testOnly) return sum > 0 ? 1 : 0;
        if (glyphs->children.empty()) {
            DropObject(object);
            return sum;
        }
        if (centerLine) {
            if (CQZ_MivoObjectShape* line = BuildCenterLine(glyphs.get())) glyphs->AddChild(line);
        }
        if (!object->parent->ReplaceChild(object, glyphs.get())) return sum;
        glyphs.release();
        delete object;
        return sum;
    }
    if (!object->children.empty() || object->outline.paths.empty()) return 0;

    std::vector<BEZIER_PATH*> mirrored;
    const int crossings = MirrorPaths(object, testOnly, mirrored);
    if (testOnly) return crossings < 0 ? 1 : 0;
    crossingCount += crossings;
    totalCrossings += static_cast<std::uint32_t>(crossings);
    if (mirrored.empty()) {
        // Nothing on the kept side: the object goes.
        if (!DropObject(object)) object->outline.Clear();
        return crossings;
    }
    auto result = std::make_unique<CQZ_MivoObjectShape>();
    for (BEZIER_PATH* path : mirrored) result->outline.AddPath(path);
    result->ApplyIdentityPathTransform(TRANSFORM_NONE);
    if (mirrorSettings.addCenterLine && object->parent != nullptr) {
        if (CQZ_MivoObjectShape* line = BuildCenterLine(result.get())) {
            auto group = std::make_unique<CQZ_MivoObjectGroup>();
            object->CopyPropertiesTo(group.get(), COPY_NAMES | COPY_VISIBILITY);
            object->CopyPropertiesTo(result.get(), kCopyAppearanceAndName);
            result->CopyLibraryIdsFrom(*object);
            group->AddChild(result.release());
            group->AddChild(line);
            if (object->parent->ReplaceChild(object, group.get())) {
                group.release();
                delete object;
            }
            return crossings;
        }
    }
    object->outline.Clear();
    for (BEZIER_PATH* path : result->outline.paths)
        object->outline.AddPath(path->Clone(CLONE_NONE));
    object->ApplyIdentityPathTransform(TRANSFORM_NONE);
    object->UpdatePathBounds();
    object->MarkModified();
    return crossings;
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsSymmetricalMirror::BuildCenterLine(CQZ_MivoObject* shape) {
    if (shape == nullptr) return nullptr;
    const BOX_2D& box = shape->GetBounds();
    if (!(box.x1 > box.x0 || box.y1 > box.y0)) return nullptr;
    auto* path = new BEZIER_PATH;
    if (Vertical()) {
        path->MoveTo(axis, box.y0);
        path->LineTo(axis, box.y1);
    } else {
        path->MoveTo(box.x0, axis);
        path->LineTo(box.x1, axis);
    }
    auto* line = new CQZ_MivoObjectShape;
    line->outline.AddPath(path);
    line->ApplyIdentityPathTransform(TRANSFORM_NONE);
    line->name = CQZ_String::FromUtf8("center");
    line->fillType = 0;
    line->strokeType = 1;
    line->StoreStrokeColor(MakeRgbColor(0.0, 0.0, 0.0));
    return line;
}
