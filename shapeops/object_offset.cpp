// Offsets of the sources' union, previews per object and their commit.
#include "model/object/color_values.h"
#include "shapeops/object_offset.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "foundation/system/color.h"
#include "geometry/path/path_list.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "model/object/attachment_flags.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/transform_flags.h"
#include "shapeops/offset_trace_image.h"

namespace {

// Starts from all leaves and adds each restriction separately, so locked and hidden objects can be
// skipped together or on their own.
LEAVES_FLAGS SkipFlagsOf(const OFFSET_SETTINGS& settings) {
    LEAVES_FLAGS flags = LEAVES_ALL;
    if (settings.skipLocked) flags = flags | LEAVES_SKIP_LOCKED;
    if (settings.skipHidden) flags = flags | LEAVES_SKIP_HIDDEN;
    return flags;
}

// Releases the record's kept inputs on every way out.
struct OFFSET_PARAMS_GUARD {
    // Held by reference, so the guard has to be declared after its record: locals are destroyed in
    // reverse order, and the record is then still alive when it is freed.
    OFFSET_PARAMS& params;
    ~OFFSET_PARAMS_GUARD() { FreeOffsetParams(params); }
};

// Images go to their own list, in order.
std::vector<CQZ_MivoObject*> TakeImages(std::vector<CQZ_MivoObject*>& objects) {
    // The objects that stay keep their order too. OffsetPaths uses the returned images for
    // tracing, while PreviewOffsets calls this only to drop them.
    std::vector<CQZ_MivoObject*> images;
    auto isImage = [](CQZ_MivoObject* object) { return object->type == OBJECT_TYPE_IMAGE; };
    std::copy_if(objects.begin(), objects.end(), std::back_inserter(images), isImage);
    objects.erase(std::remove_if(objects.begin(), objects.end(), isImage), objects.end());
    return images;
}

}  // namespace

void FillOffsetParams(const OFFSET_SETTINGS& settings, OFFSET_PARAMS& params) {
    // Any value other than square or round becomes miter, so an unknown join type such as 7 never
    // reaches the bridge.
    params.joinType = settings.joinType == OFFSET_JOIN_SQUARE  ? OFFSET_JOIN_SQUARE
                      : settings.joinType == OFFSET_JOIN_ROUND ? OFFSET_JOIN_ROUND
                                                               : OFFSET_JOIN_MITER;
    params.outerOnly = settings.outerOnly != 0;
    params.refitResult = settings.refitResult != 0;
    params.miterLimit = settings.miterLimit;
    params.distance = settings.distance;
    params.closedAsPolygons = true;
    params.outlineMode = 0;
    params.useStoredPositions = false;
    params.pathSelector = PATH_LIST_ALL;
}

CQZ_MivoObjectUtilsOffset::CQZ_MivoObjectUtilsOffset() {
    // Makes the first OffsetPaths or PreviewOffsets call prepare its polygons instead of relying
    // on empty caches.
    sourcesChanged = true;
}

CQZ_MivoObjectUtilsOffset::~CQZ_MivoObjectUtilsOffset() {
    ClearPreview();
}

// Works in two stages: the sources are united into closedCache and openCache, then those polygons
// are offset by the distance. Later calls with only a new distance or join skip the first stage.
CQZ_MivoObjectShape* CQZ_MivoObjectUtilsOffset::OffsetPaths(const OFFSET_SETTINGS& settings) {
    OFFSET_PARAMS params;
    OFFSET_PARAMS_GUARD guard{params};
    FillOffsetParams(settings, params);
    // Tracing depends on the settings as well as on the sources, so a call that traces images
    // rebuilds the union every time.
    if (sourcesChanged || settings.traceImages) {
        std::vector<CQZ_MivoObject*> objects;
        CollectEndObjects(objects, SkipFlagsOf(settings));
        const std::vector<CQZ_MivoObject*> images = TakeImages(objects);
        // Owns the traced shapes, while objects only borrows them; it has to outlive the uniting
        // call below. Afterwards the caches hold the polygons and the shapes can go.
        std::vector<std::unique_ptr<CQZ_MivoObjectShape>> traced;
        if (settings.traceImages) {
            for (CQZ_MivoObject* image : images) {
                std::unique_ptr<CQZ_MivoObjectShape> shape(TraceImageForOffset(image, settings));
                if (shape == nullptr) continue;
                objects.push_back(shape.get());
                traced.push_back(std::move(shape));
            }
        }
        closedCache.clear();
        openCache.clear();
        // A failed preparation leaves empty caches: nothing to offset.
        UniteSourcesForOffset(objects, params, closedCache, openCache, zIds, z2Ids);
        // PreviewOffsets shares this flag, so clearing it here also tells that method that the
        // sources are unchanged.
        sourcesChanged = false;
    }
    if (closedCache.empty() && openCache.empty()) return nullptr;
    CQZ_MivoObjectShape* shape = OffsetPreparedPaths(closedCache, openCache, zIds, z2Ids, params);
    if (shape == nullptr) return nullptr;
    // The same mid grey, 136 of 255 or about 0.53 per channel, serves for fill and stroke; callers
    // that want another look set it on the returned shape.
    const CQZ_Color grey = MakeRgbColor(136.0 / 255.0, 136.0 / 255.0, 136.0 / 255.0);
    shape->SetFillType(FILL_TYPE_COLOR);
    shape->SetFillColor(grey);
    shape->SetFillAlpha(1.0);
    shape->SetStrokeType(STROKE_TYPE_COLOR);
    shape->SetStrokeColor(grey);
    return shape;
}

// Prepares each object's polygons once and keeps them in its entry, then offsets them again on
// every call. Changing the distance in a live preview therefore repeats only the second loop.
bool CQZ_MivoObjectUtilsOffset::PreviewOffsets(const OFFSET_SETTINGS& settings) {
    OFFSET_PARAMS params;
    OFFSET_PARAMS_GUARD guard{params};
    FillOffsetParams(settings, params);
    params.pathSelector = PATH_LIST_STYLE;
    // An OffsetPaths call may have taken the flag: an empty map is made too.
    if (sourcesChanged || previewEntries.empty()) {
        std::vector<CQZ_MivoObject*> objects;
        CollectEndObjects(objects, SkipFlagsOf(settings));
        TakeImages(objects);
        ClearPreview();
        for (CQZ_MivoObject* object : objects) {
            CQZ_MivoPathList* list = object->GetPathList(PATH_LIST_STYLE);
            // The map is keyed by path list, so objects that share one list get a single entry,
            // owned by the first of them.
            if (list == nullptr || previewEntries.count(list) != 0) continue;
            auto entry = std::make_unique<OFFSET_PREVIEW_ENTRY>();
            entry->owner = object;
            // A separate record for each object, freed at once, so nothing kept while preparing
            // one object carries over to the next or into params.
            OFFSET_PARAMS preparation;
            preparation.outerOnly = settings.outerOnly != 0;
            preparation.pathSelector = PATH_LIST_STYLE;
            UniteSourcesForOffset({object}, preparation, entry->closed, entry->open, zIds, z2Ids);
            FreeOffsetParams(preparation);
            previewEntries.emplace(list, std::move(entry));
        }
        sourcesChanged = false;
    }
    const CQZ_Color black = MakeRgbColor(0.0, 0.0, 0.0);
    for (auto& [list, entry] : previewEntries) {
        // The old result goes first, so an object that yields nothing at the new distance doesn't
        // keep showing the outline of the previous one. Its entry stays in the map without a
        // result, which CommitPreview reads as an outline that vanished.
        entry->result.reset();
        if (entry->closed.empty() && entry->open.empty()) continue;
        entry->result.reset(OffsetPreparedPaths(entry->closed, entry->open, zIds, z2Ids, params));
        if (entry->result == nullptr) continue;
        // This look is for the preview only: CommitPreview takes just the outline from the result,
        // and the document object's own properties apply.
        entry->result->SetFillType(FILL_TYPE_NONE);
        entry->result->SetStrokeColor(black);
    }
    return true;
}

// Ordinary objects are changed in place during the loop, while glyphs are gathered by text and
// swapped in afterwards. For a text of three glyphs of which one vanished, the group gets two
// shapes and the count rises by three.
int CQZ_MivoObjectUtilsOffset::CommitPreview() {
    int written = 0;
    // A text's glyphs become shapes in one group that takes the text's place.
    std::vector<std::pair<CQZ_MivoObject*, CQZ_MivoObjectGroup*>> texts;
    for (auto& [list, entry] : previewEntries) {
        CQZ_MivoObject* owner = entry->owner;
        if (owner == nullptr) continue;  // written by an earlier commit
        CQZ_MivoObject* parent = owner->parent;
        if (owner->type == OBJECT_TYPE_GLYPH && parent != nullptr &&
            parent->type == OBJECT_TYPE_TEXT) {
            auto found = std::find_if(texts.begin(), texts.end(),
                                      [&](const auto& pair) { return pair.first == parent; });
            if (found == texts.end()) {
                auto* group = new CQZ_MivoObjectGroup;
                // Only names and visibility come from the text, since each shape takes its
                // remaining properties from its own glyph.
                parent->CopyPropertiesTo(group, COPY_NAMES | COPY_VISIBILITY);
                texts.emplace_back(parent, group);
                // Appending may reallocate the vector and invalidate found, so it is set again to
                // the new last element.
                found = texts.end() - 1;
            }
            if (entry->result != nullptr) {
                auto* shape = new CQZ_MivoObjectShape;
                shape->outline.CopyFrom(&entry->result->outline, CLONE_RESET_STORED);
                owner->CopyPropertiesTo(shape, COPY_ALL_PROPERTIES);
                found->second->AddChild(shape);
            }
            ++written;
            continue;
        }
        if (entry->result == nullptr) {
            // The inset swallowed the outline.
            if (owner->RemoveFromParent()) delete owner;
        } else {
            owner->outline.Clear();
            owner->outline.CopyFrom(&entry->result->outline, CLONE_RESET_STORED);
            owner->ApplyIdentityPathTransform(TRANSFORM_NONE);
            owner->MarkModified();
            owner->RebuildAllAttachments(REBUILD_NONE);
        }
        ++written;
    }
    // Texts are replaced only after the loop, because later entries still read their glyph and its
    // parent. A group that could not take its text's place is still owned here and is deleted.
    for (auto& [text, group] : texts) {
        if (!ReplaceObject(text, group)) delete group;
    }
    // The entries' owners may be gone: the preparations cannot be reused.
    for (auto& [list, entry] : previewEntries) entry->owner = nullptr;
    // Both lists may point to objects that were just deleted, so they are emptied rather than left
    // dangling.
    sources.clear();
    leaves.clear();
    return written;
}

void CQZ_MivoObjectUtilsOffset::ClearPreview() {
    previewEntries.clear();
}

CQZ_MivoObjectShape* CQZ_MivoObjectUtilsOffset::OffsetObjectOutline(
    CQZ_MivoObject* object, const OFFSET_SETTINGS& settings) {
    if (object == nullptr) return nullptr;
    AddObject(object, LEAVES_ALL);
    OFFSET_PARAMS params;
    OFFSET_PARAMS_GUARD guard{params};
    FillOffsetParams(settings, params);
    // Set after FillOffsetParams, which resets it to false. This path goes straight to the bridge
    // and neither reads nor fills the cached union.
    params.useStoredPositions = true;
    return OffsetObjectWithClipper(object, params);
}
