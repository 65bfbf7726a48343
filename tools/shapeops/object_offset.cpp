// Path Offset: outlines grown or shrunk with Clipper's offsetter.
#include "tools/shapeops/object_offset.h"

#include <polyclipping/clipper.hpp>

#include <algorithm>

#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/clipper_outline.h"

namespace {

ClipperLib::JoinType JoinOf(int32_t corner) {
    switch (corner) {
    case OFFSET_CORNER_SQUARE: return ClipperLib::jtSquare;
    case OFFSET_CORNER_ROUND: return ClipperLib::jtRound;
    // Any other corner value is treated as a miter.
    default: return ClipperLib::jtMiter;
    }
}

// The outline objects below the source, a text's glyphs with the text.
void CollectOutlineObjects(CQZ_MivoObject* object, CQZ_MivoObject* text,
                           std::vector<CQZ_MivoObjectUtilsOffset::RESULT>& out) {
    // Passed down to everything below, so each glyph's result knows the text it belongs to;
    // outside a text it stays null.
    if (object->type == OBJECT_TYPE_TEXT) text = object;
    // Children are listed before their parent, so ApplyResults, which may delete objects, reaches
    // a child before the object that holds it.
    for (CQZ_MivoObject* child : object->children) CollectOutlineObjects(child, text, out);
    if (!object->outline.paths.empty() && object->IsPathConvertible()) {
        out.push_back({object, text, nullptr});
    }
}

}  // namespace

CQZ_MivoObjectUtilsOffset::CQZ_MivoObjectUtilsOffset() = default;
CQZ_MivoObjectUtilsOffset::~CQZ_MivoObjectUtilsOffset() = default;

bool CQZ_MivoObjectUtilsOffset::Run(const OUTLINE_OFFSET_REQUEST& request) {
    // The objects are gathered again only after the sources changed. Repeated runs with other
    // settings reuse the list and start from the objects' own outlines, not from the previous
    // result, so distances do not add up.
    if (sourcesChanged) {
        offsetResults.clear();
        for (CQZ_MivoObject* source : sources)
            CollectOutlineObjects(source, nullptr, offsetResults);
        sourcesChanged = false;
    }
    if (offsetResults.empty()) {
        errorCode = OBJECT_UTILS_NOTHING_TO_DO;
        return false;
    }
    for (RESULT& result : offsetResults) {
        // The floors keep a negative miter limit and a zero arc tolerance away from Clipper.
        // Tolerance and distance are lengths and are scaled to its integer coordinates; the miter
        // limit is a ratio and is not.
        ClipperLib::ClipperOffset offset(std::max(request.miterLimit, 0.0),
                                         std::max(request.arcTolerance, 0.01) * kClipperScale);
        offset.AddPaths(AreaOf(*result.object), JoinOf(request.corner),
                        ClipperLib::etClosedPolygon);
        ClipperLib::Paths grown;
        offset.Execute(grown, request.distance * kClipperScale);
        // Replaces, and thereby frees, the shape of an earlier run. The objects themselves stay
        // unchanged until ApplyResults.
        result.shape.reset(ShapeFromClipper(grown, {}, nullptr));
    }
    return true;
}

int CQZ_MivoObjectUtilsOffset::ApplyResults() {
    int changed = 0;
    std::vector<CQZ_MivoObject*> texts;
    for (RESULT& result : offsetResults) {
        if (result.text != nullptr) {
            // Every glyph has its own result, but the text is listed once: one with five glyphs
            // adds 1 to the count. Its glyphs are dealt with in the second loop.
            if (std::find(texts.begin(), texts.end(), result.text) == texts.end()) {
                texts.push_back(result.text);
            }
            continue;
        }
        CQZ_MivoObject* object = result.object;
        // No shape means nothing was left of the outline, so the object goes too, deleted only
        // once its parent has let go of it.
        if (result.shape == nullptr) {
            if (object->RemoveFromParent()) delete object;
        } else {
            // The outline is exchanged inside the existing object, which so keeps its place and
            // its look.
            object->outline.Clear();
            object->outline.CopyFrom(&result.shape->outline, CLONE_RESET_STORED);
            object->ApplyIdentityPathTransform(TRANSFORM_NONE);
            object->MarkModified();
        }
        ++changed;
    }
    // A text's glyphs become shapes of the text's look in a group that
    // takes its place.
    for (CQZ_MivoObject* text : texts) {
        auto* group = new CQZ_MivoObjectGroup;
        text->CopyPropertiesTo(group, COPY_NAMES | COPY_VISIBILITY);
        for (RESULT& result : offsetResults) {
            // Glyphs with no outline left are skipped, so the group can hold fewer shapes than the
            // text had glyphs.
            if (result.text != text || result.shape == nullptr) continue;
            text->CopyPropertiesTo(result.shape.get(), COPY_FILL | COPY_STROKE);
            // Ownership passes from the result to the group, so clearing offsetResults below does
            // not delete the shape.
            group->AddChild(result.shape.release());
        }
        if (!ReplaceObject(text, group)) delete group;
        ++changed;
    }
    // The lists may point at objects deleted above, so all are emptied; another offset needs its
    // sources added again.
    offsetResults.clear();
    sources.clear();
    leaves.clear();
    return changed;
}
