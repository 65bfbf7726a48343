#include "cutter/paths/cut_path_processor.h"

#include <algorithm>
#include <atomic>
#include <unordered_set>

#include "foundation/text/log_file.h"
#include "cutter/paths/object_cut_values.h"
#include "geometry/math/saturated_int.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_object.h"
#include "model/object/node_hull.h"
#include "model/object/object.h"

namespace {

std::atomic<CUT_JOB_ID> g_lastJobId{0};

bool HasWeldFlag(CQZ_MivoObject* object) {
    uint8_t weld = 0;
    object->GetWeld(weld);
    return weld != 0;
}

void RemoveAdjacentDuplicates(std::vector<CQZ_MivoObject*>& list) {
    list.erase(std::unique(list.begin(), list.end()), list.end());
}

// Forgets the objects about to be deleted: their entries, every reference to
// them, and the job replacements made for them.
void ForgetObjects(CUT_PATH_PROCESSOR& processor,
                   const std::unordered_set<const CQZ_MivoObject*>& gone) {
    if (gone.empty()) return;
    for (auto it = processor.objectResults.begin(); it != processor.objectResults.end();) {
        if (gone.count(it->first) != 0) {
            it = processor.objectResults.erase(it);
            continue;
        }
        CUT_PATH_RESULT& result = it->second;
        if (gone.count(result.weldResult) != 0) result.weldResult = nullptr;
        if (gone.count(result.cropResult) != 0) result.cropResult = nullptr;
        if (gone.count(result.dash) != 0) result.dash = nullptr;
        ++it;
    }
    for (auto it = processor.madeFrom.begin(); it != processor.madeFrom.end();) {
        it = gone.count(it->first) != 0 ? processor.madeFrom.erase(it) : ++it;
    }
    for (auto it = processor.jobReplacements.begin(); it != processor.jobReplacements.end();) {
        it = gone.count(it->first.second) != 0 ? processor.jobReplacements.erase(it) : ++it;
    }
    std::vector<CQZ_MivoObject*>& results = processor.results;
    results.erase(std::remove_if(results.begin(), results.end(),
                                 [&](CQZ_MivoObject* o) { return gone.count(o) != 0; }),
                  results.end());
}

template <class T>
void DeleteAll(CUT_PATH_PROCESSOR& processor, std::vector<std::unique_ptr<T>>& owned) {
    std::unordered_set<const CQZ_MivoObject*> gone;
    for (const std::unique_ptr<T>& object : owned) gone.insert(object.get());
    ForgetObjects(processor, gone);
    owned.clear();
}

// The area test: the truncated node bounds of the object's own outline
// against the area (inches, 96 units each). Fewer than two nodes are never
// outside.
bool TestOutside(CQZ_MivoObject* object, const CUT_PATH_PROCESSOR& p, CUT_PATH_RESULT& result) {
    const NODE_HULL hull = ComputeNodeHull(*object->GetOwnPathList());
    if (hull.count < 2) {
        result.outside = false;
        return false;
    }
    const double unit = INTERNAL_UNITS_PER_INCH;
    const BOX_2D& b = hull.bounds;
    result.testedBounds = b;
    result.outside = p.x0 * unit > b.x0 || p.x1 * unit < b.x1 || p.y0 * unit > b.y0 ||
                     p.y1 * unit < b.y1;
    return result.outside;
}

// Whether the passes treat the object as welded: it carries the weld flag
// and overlaps another weld object.
bool IsWelded(CQZ_MivoObject* object, const CUT_PATH_RESULT* result) {
    return HasWeldFlag(object) && (result == nullptr || !result->weldedAlone);
}

void WeldPass(CUT_PATH_PROCESSOR& p) {
    DeleteAll(p, p.weldResults);
    std::vector<CQZ_MivoObject*> welding;
    for (CQZ_MivoObject* object : p.inputObjects) {
        if (HasWeldFlag(object)) welding.push_back(object);
    }
    for (const std::vector<CQZ_MivoObject*>& cluster : GroupOverlappingObjects(welding)) {
        if (cluster.size() == 1) {
            // Cropped and dashed like an ordinary object, its own cut object.
            CUT_PATH_RESULT& alone = p.objectResults[cluster.front()];
            alone.weldedAlone = true;
            alone.weldResult = nullptr;
            continue;
        }
        std::unique_ptr<CQZ_MivoObject> united =
            p.Operations()->UnionObjects(cluster, p.simplify != 0);
        if (!united) continue;  // no member has a cut object
        united->SetWeld(0);
        CUT_PATH_RESULT& first = p.objectResults[cluster.front()];
        first.weldResult = united.get();
        first.weldedAlone = false;
        p.madeFrom[united.get()] = cluster.front();
        p.weldResults.push_back(std::move(united));
    }
}

void CropPass(CUT_PATH_PROCESSOR& p) {
    DeleteAll(p, p.cropGroups);
    std::vector<CQZ_MivoObject*> crossing;
    const auto test = [&](CQZ_MivoObject* object) {
        CUT_PATH_RESULT* existing = nullptr;
        auto found = p.objectResults.find(object);
        if (found != p.objectResults.end()) existing = &found->second;
        if (IsWelded(object, existing)) return;
        CUT_PATH_RESULT& result = existing != nullptr ? *existing : p.objectResults[object];
        result.cropResult = nullptr;
        if (TestOutside(object, p, result)) crossing.push_back(object);
    };
    for (CQZ_MivoObject* object : p.inputObjects) test(object);
    for (const std::unique_ptr<CQZ_MivoObject>& united : p.weldResults) test(united.get());
    const double unit = INTERNAL_UNITS_PER_INCH;
    const CUT_RECT area{SaturatedTruncate(p.x0 * unit), SaturatedTruncate(p.y0 * unit),
                        SaturatedTruncate(p.x1 * unit), SaturatedTruncate(p.y1 * unit)};
    for (CQZ_MivoObject* object : crossing) {
        std::unique_ptr<CQZ_MivoObject> cropped =
            p.Operations()->CropToRect(object, area, CUT_CROP_AREA);
        if (!cropped) continue;  // wholly outside: no cut object
        p.objectResults[object].cropResult = cropped.get();
        p.madeFrom[cropped.get()] = object;
        p.cropGroups.push_back(std::move(cropped));
    }
}

void BuildDash(CUT_PATH_PROCESSOR& p, CQZ_MivoObject* object) {
    auto found = p.objectResults.find(object);
    const CUT_PATH_RESULT* result = found != p.objectResults.end() ? &found->second : nullptr;
    if (found != p.objectResults.end()) found->second.dash = nullptr;
    if (!object->HasCustomStroke() || IsWelded(object, result)) return;
    if (result != nullptr && result->outside) return;
    auto dash = std::make_unique<CQZ_MivoObjectDash>();
    if (!BuildDashSegments(dash.get(), object)) return;
    p.objectResults[object].dash = dash.get();
    p.dashObjects.push_back(std::move(dash));
}

void DashPass(CUT_PATH_PROCESSOR& p) {
    ClearCutPathLists(p);
    for (const std::unique_ptr<CQZ_MivoObject>& united : p.weldResults) {
        const CUT_PATH_RESULT* result = p.FindResult(united.get());
        if (result == nullptr || result->cropResult == nullptr) BuildDash(p, united.get());
    }
    for (const std::unique_ptr<CQZ_MivoObject>& cropped : p.cropGroups) BuildDash(p, cropped.get());
    for (CQZ_MivoObject* object : p.inputObjects) BuildDash(p, object);
}

// Moves a dash object that became a result into the detached list.
void KeepDetached(CUT_PATH_PROCESSOR& p, CQZ_MivoObject* dash) {
    auto it = std::find_if(p.dashObjects.begin(), p.dashObjects.end(),
                           [&](const auto& owned) { return owned.get() == dash; });
    if (it == p.dashObjects.end()) return;
    p.detachedDashObjects.push_back(std::move(*it));
    p.dashObjects.erase(it);
}

}  // namespace

CUT_JOB_ID NewCutJobId() {
    return ++g_lastJobId;
}

CUT_PATH_PROCESSOR::CUT_PATH_PROCESSOR() = default;

CUT_PATH_PROCESSOR::~CUT_PATH_PROCESSOR() {
    DestroyCutPathProcessor(*this);
}

CQZ_CutShapeOperations* CUT_PATH_PROCESSOR::Operations() const {
    return shapeOperations != nullptr ? shapeOperations : GetCutShapeOperations();
}

const CUT_PATH_RESULT* CUT_PATH_PROCESSOR::FindResult(const CQZ_MivoObject* object) const {
    auto found = objectResults.find(object);
    return found != objectResults.end() ? &found->second : nullptr;
}

CQZ_MivoObject* CUT_PATH_PROCESSOR::GetCutObject(CQZ_MivoObject* object, CUT_OBJECT_FLAGS flags,
                                                 CUT_JOB_ID job, CUT_JOB_ID originJob) const {
    if (object == nullptr) return nullptr;
    // What the processor made answers the selection of the design object it
    // stands for.
    CQZ_MivoObject* source = object;
    for (auto found = madeFrom.find(source); found != madeFrom.end(); found = madeFrom.find(source)) {
        source = found->second;
    }
    const auto answer = [source](CQZ_MivoObject* made) {
        if (made != nullptr && made != source && made->type != OBJECT_TYPE_DASH) {
            made->selected = source->IsSelected();
        }
        return made;
    };
    for (CUT_JOB_ID key : {job, originJob}) {
        if (key == kNoCutJob) continue;
        auto found = jobReplacements.find({key, object});
        if (found != jobReplacements.end()) return answer(found->second.get());
    }
    const CUT_PATH_RESULT* result = FindResult(object);
    const auto dashOr = [this](CQZ_MivoObject* made) -> CQZ_MivoObject* {
        const CUT_PATH_RESULT* own = FindResult(made);
        if (own != nullptr && own->dash != nullptr) return own->dash;
        return made;
    };
    if (result != nullptr && result->outside) {
        return result->cropResult != nullptr ? answer(dashOr(result->cropResult)) : nullptr;
    }
    if (IsWelded(object, result)) {
        if (result == nullptr || result->weldResult == nullptr) return nullptr;
        const CUT_PATH_RESULT* united = FindResult(result->weldResult);
        if (united != nullptr && united->outside) {
            return united->cropResult != nullptr ? answer(dashOr(united->cropResult)) : nullptr;
        }
        return answer(dashOr(result->weldResult));
    }
    if (result != nullptr && result->dash != nullptr) return result->dash;
    const int cutType = CutDrawTypeOf(object);
    if ((flags & CUT_OBJECT_SKIP_PRINTCUT_PRINT) != 0 && cutType == CUT_DRAW_TYPE_PRINTCUT_PRINT) {
        return nullptr;
    }
    if ((flags & CUT_OBJECT_SKIP_PRINTCUT_CUT) != 0 && cutType == CUT_DRAW_TYPE_PRINTCUT_CUT) {
        return nullptr;
    }
    // The groups and jobs hold made objects themselves.
    return answer(object);
}

void CUT_PATH_PROCESSOR::SetJobReplacement(CQZ_MivoObject* object, CUT_JOB_ID job,
                                           std::unique_ptr<CQZ_MivoObject> replacement) {
    if (object == nullptr || job == kNoCutJob) return;
    if (replacement) {
        jobReplacements[{job, object}] = std::move(replacement);
    } else {
        jobReplacements.erase({job, object});
    }
}

void CUT_PATH_PROCESSOR::DropJobReplacements(CUT_JOB_ID job) {
    auto first = jobReplacements.lower_bound({job, nullptr});
    auto last = first;
    while (last != jobReplacements.end() && last->first.first == job) ++last;
    jobReplacements.erase(first, last);
}

void CUT_PATH_PROCESSOR::AddPageObjects(PAGE_DATA* page) {
    if (page == nullptr || !page->root) return;
    std::vector<CQZ_MivoObject*> objects;
    page->root->CollectCutObjects(objects);
    AddCutPathObjects(*this, objects);
}

void CUT_PATH_PROCESSOR::AddPageObjectsAndImages(PAGE_DATA* page) {
    if (page == nullptr || !page->root) return;
    AddPageObjects(page);
    page->root->CollectVisibleImages(images);
    RemoveAdjacentDuplicates(images);
}

void CUT_PATH_PROCESSOR::CollectVisibleResults(std::vector<CQZ_MivoObject*>& out) {
    for (CQZ_MivoObject* object : results) {
        if (object->IsVisible() && CutDrawTypeOf(object) != CUT_DRAW_TYPE_PRINTCUT_PRINT) {
            out.push_back(object);
        }
    }
    for (CQZ_MivoObject* image : images) {
        if (image->IsVisible()) out.push_back(image);
    }
}

void InitCutPathProcessor(CUT_PATH_PROCESSOR& processor) {
    DestroyCutPathProcessor(processor);
    const CUT_PATH_OPTIONS defaults;
    processor.x0 = defaults.x0;
    processor.x1 = defaults.x1;
    processor.y0 = defaults.y0;
    processor.y1 = defaults.y1;
    processor.simplifyThreshold = defaults.simplifyThreshold;
    processor.simplify = defaults.simplify;
    processor.weldPass = defaults.weldPass;
    processor.cropPass = defaults.cropPass;
    processor.dashPass = defaults.dashPass;
    processor.includeImages = defaults.includeImages;
    processor.log = nullptr;
}

void DestroyCutPathProcessor(CUT_PATH_PROCESSOR& processor) {
    ClearCutPathWorkObjects(processor);
    ClearCutPathWorkGroups(processor);
    ClearCutPathLists(processor);
    ClearCutPathResults(processor);
    processor.inputObjects.clear();
    processor.results.clear();
    processor.images.clear();
}

void AddCutPathObjects(CUT_PATH_PROCESSOR& processor, const std::vector<CQZ_MivoObject*>& objects) {
    const bool hadObjects = !processor.inputObjects.empty();
    for (CQZ_MivoObject* object : objects) {
        if (object != nullptr) processor.inputObjects.push_back(object);
    }
    if (hadObjects) RemoveAdjacentDuplicates(processor.inputObjects);
}

void ProcessCutPaths(CUT_PATH_PROCESSOR& p, const CUT_PATH_OPTIONS& options) {
    if (p.log != nullptr) p.log->Printf("process: %d", static_cast<int>(p.inputObjects.size()));
    // Everything of the last run goes: results, replacements and the objects made.
    ClearCutPathResults(p);
    ClearCutPathWorkObjects(p);
    ClearCutPathWorkGroups(p);
    ClearCutPathLists(p);
    p.results.clear();
    p.x0 = options.x0;
    p.x1 = options.x1;
    p.y0 = options.y0;
    p.y1 = options.y1;
    p.simplifyThreshold = options.simplifyThreshold;
    p.simplify = options.simplify;
    p.weldPass = options.weldPass;
    p.cropPass = options.cropPass;
    p.dashPass = options.dashPass;
    p.includeImages = options.includeImages;
    if (p.weldPass != 0) WeldPass(p);
    if (p.cropPass != 0) CropPass(p);
    if (p.dashPass != 0) DashPass(p);
    if (p.log != nullptr) p.log->Printf("final %d", static_cast<int>(p.inputObjects.size()));
    for (CQZ_MivoObject* object : p.inputObjects) {
        CQZ_MivoObject* cut = p.GetCutObject(object, CUT_OBJECT_DETACH);
        if (p.log != nullptr) {
            p.log->Printf("final %p -> %p", static_cast<void*>(object), static_cast<void*>(cut));
        }
        if (cut == nullptr) continue;
        if (cut->type == OBJECT_TYPE_DASH) {
            if (p.log != nullptr) p.log->Printf("dash");
            KeepDetached(p, cut);
        }
        p.results.push_back(cut);
    }
}

void CollectCutPathObjects(CUT_PATH_PROCESSOR& processor, std::vector<CQZ_MivoObject*>& out,
                           CUT_COLLECT_FLAGS flags) {
    for (CQZ_MivoObject* object : processor.results) {
        if (!object->IsVisible()) continue;
        if ((flags & CUT_COLLECT_SELECTED_ONLY) != 0 && !object->IsSelected()) continue;
        int clipMode = CLIP_MODE_NONE;
        object->GetClipMode(clipMode);
        if (clipMode != 1 && clipMode != 2) {
            const int cutType = CutDrawTypeOf(object);
            if ((flags & CUT_COLLECT_SKIP_IMAGES) != 0 && object->type == OBJECT_TYPE_IMAGE) {
                continue;
            }
            if ((flags & CUT_COLLECT_SKIP_PRINTCUT_PRINT) != 0 &&
                cutType == CUT_DRAW_TYPE_PRINTCUT_PRINT) {
                continue;
            }
            if ((flags & CUT_COLLECT_SKIP_PRINTCUT_CUT) != 0 &&
                cutType == CUT_DRAW_TYPE_PRINTCUT_CUT) {
                continue;
            }
        }
        out.push_back(object);
    }
}

void ClearCutPathWorkObjects(CUT_PATH_PROCESSOR& processor) {
    DeleteAll(processor, processor.weldResults);
}

void ClearCutPathWorkGroups(CUT_PATH_PROCESSOR& processor) {
    DeleteAll(processor, processor.cropGroups);
}

void ClearCutPathLists(CUT_PATH_PROCESSOR& processor) {
    DeleteAll(processor, processor.dashObjects);
    DeleteAll(processor, processor.detachedDashObjects);
}

void ClearCutPathResults(CUT_PATH_PROCESSOR& processor) {
    processor.objectResults.clear();
    processor.jobReplacements.clear();
}
