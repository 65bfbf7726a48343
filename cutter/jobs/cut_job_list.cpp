/*
 * Prepares a page's objects for cutting, groups them by colour and by material, and then filters,
 * measures, counts and tiles the jobs built from those groups. LoadObjects starts the cycle and
 * discards the previous load, so the copy grid, which measures the colour groups, needs it to have
 * run. The remaining operations read or rewrite the job vector and need built jobs. Jobs and
 * groups hold plain pointers to objects, while the path processor owns what it makes for the cut.
 * A job lists page-level objects, and GetCutObject gives the geometry that stands for each one in
 * that job.
 */
#include "cutter/jobs/cut_job_list.h"

#include <algorithm>
#include <cmath>

#include "cutter/models/cutter.h"
#include "cutter/paths/object_cut_values.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/tiling/tiling_data.h"
#include "foundation/text/log_file.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object.h"

namespace {

// Thousandths of an inch as inches, exact to the thousandth.
double ThousandthsToInches(int32_t thousandths) {
    // Whole inches and remainder are converted separately: 12345 gives 12 + 0.345 = 12.345.
    // Division and remainder both truncate toward zero, so -1500 gives -1 - 0.5 = -1.5.
    return static_cast<double>(thousandths / 1000) + static_cast<double>(thousandths % 1000) / 1000.0;
}

// Removes listed objects whose cut geometry fails the test. The predicate gets the cut object, not
// the listed one, and an object with no cut object stays listed. Jobs themselves are not removed,
// even when their lists become empty.
template <class Keep>
void FilterJobObjects(CUT_JOB_VECTOR& jobs, Keep keep) {
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        std::vector<CQZ_MivoObject*>& objects = job->objects;
        objects.erase(std::remove_if(objects.begin(), objects.end(),
                                     [&](CQZ_MivoObject* object) {
                                         CQZ_MivoObject* cut =
                                             job->GetCutObject(object, CUT_OBJECT_NONE);
                                         return cut != nullptr && !keep(cut);
                                     }),
                      objects.end());
    }
}

}  // namespace

void RemoveJobsWithoutCutPaths(CUT_JOB_VECTOR& jobs) {
    jobs.erase(std::remove_if(jobs.begin(), jobs.end(),
                              [](const std::unique_ptr<CUT_JOB>& job) {
                                  // The collected paths decide, not job->objects: a job may still
                                  // list objects and yield nothing to cut.
                                  std::vector<CQZ_MivoObject*> cut;
                                  GetCutJobPaths(*job, cut, CUT_OBJECT_NONE);
                                  return cut.empty();
                              }),
               jobs.end());
}

CQZ_MivoCutJobList::CQZ_MivoCutJobList() {
    InitCutPathProcessor(pathProcessor);
}

CQZ_MivoCutJobList::~CQZ_MivoCutJobList() {
    // Members are destroyed in reverse order of declaration, which would take the path processor
    // before the jobs that point to it. Clearing here makes the jobs go first.
    Clear();
}

void CQZ_MivoCutJobList::SetFilePath(const CQZ_FilePath* path) {
    if (path == nullptr) {
        filePath.reset();
        return;
    }
    // The held object is reused, so a pointer from GetFilePath survives a change of path but not a
    // reset to null.
    if (!filePath) filePath = std::make_unique<CQZ_FilePath>();
    *filePath = *path;
}

CQZ_FilePath* CQZ_MivoCutJobList::GetFilePath() {
    return filePath.get();
}

void CQZ_MivoCutJobList::ClearPathProcessor() {
    ClearCutPathWorkObjects(pathProcessor);
    ClearCutPathWorkGroups(pathProcessor);
    ClearCutPathLists(pathProcessor);
    ClearCutPathResults(pathProcessor);
    pathProcessor.inputObjects.clear();
    pathProcessor.results.clear();
    pathProcessor.images.clear();
}

void CQZ_MivoCutJobList::Clear() {
    DeleteJobs();
    ClearPathProcessor();
    colorGroups.Clear();
    materialGroups.Clear();
    ClearToolData();
    filePath.reset();
}

void CQZ_MivoCutJobList::DeleteJobs() {
    jobs.clear();
    holder0Jobs.clear();
    holder1Jobs.clear();
    holder0Scratch.clear();
    holder1Scratch.clear();
}

void CQZ_MivoCutJobList::ClearToolData() {
    // This vector only borrows the records that the next two own, so it is emptied before they
    // delete them.
    allToolData.clear();
    cutToolData.clear();
    drawToolData.clear();
}

void CQZ_MivoCutJobList::LoadObjects(PROJECT_DOCUMENT* document, PAGE_DATA* page,
                                     const CUT_PATH_OPTIONS& options) {
    if (page != nullptr) page->RenumberObjects();
    // Without a document the material size and orientation keep their earlier values.
    if (document != nullptr) {
        materialWidth = ThousandthsToInches(document->matHeight);
        materialLength = ThousandthsToInches(document->matWidth);
        rotated = document->orientation == MAT_HORIZONTAL;
    }
    // The jobs and groups of an earlier load hold objects the processor is
    // about to delete.
    DeleteJobs();
    colorGroups.Clear();
    materialGroups.Clear();
    ClearPathProcessor();
    if (options.includeImages != 0) {
        pathProcessor.AddPageObjectsAndImages(page);
    } else if (page != nullptr) {
        pathProcessor.AddPageObjects(page);
    }
    // Processing runs after the page objects are added and before results are collected, because
    // the groups must hold the prepared objects.
    ProcessCutPaths(pathProcessor, options);
    std::vector<CQZ_MivoObject*> prepared;
    if (options.includeImages != 0) {
        pathProcessor.CollectVisibleResults(prepared);
    } else {
        CollectCutPathObjects(pathProcessor, prepared,
                              CUT_COLLECT_SKIP_IMAGES | CUT_COLLECT_SKIP_PRINTCUT_PRINT);
    }
    colorGroups.loadedObjects = prepared;
    for (CQZ_MivoObject* object : prepared) colorGroups.AddObject(object, colorGroups.groupingFlag);
    // Key objects go in after the loop, when the last colour group exists; a group created later
    // would lack them.
    colorGroups.AddKeyObjectsToAllGroups();
    for (CQZ_MivoObject* object : prepared) materialGroups.AddObject(object, document);
    // This breaks the name order that inserting a group relies on, so it waits until each prepared
    // object has been filed.
    materialGroups.MoveDrawGroupsFirst();
    materialGroups.AddKeyObjectsToAllGroups();
}

bool CQZ_MivoCutJobList::HasCutPaths() {
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        std::vector<CQZ_MivoObject*> cut;
        GetCutJobPaths(*job, cut, CUT_OBJECT_NONE);
        for (CQZ_MivoObject* object : cut) {
            // Selection matters only when cutSelectionOnly is set; otherwise the first cut object
            // of any job is enough.
            if (!cutSelectionOnly || object->IsSelected()) return true;
        }
    }
    return false;
}

bool CQZ_MivoCutJobList::GetBounds(BOX_2D& out) const {
    // The box is zeroed first, so the caller gets defined values even when the result is false.
    out = BOX_2D{0, 0, 0, 0};
    bool found = false;
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        BOX_2D bounds;
        if (job->GetBounds(bounds)) AddToBounds(out, found, bounds);
    }
    return found;
}

void CQZ_MivoCutJobList::GetJobTilesBounds(std::int32_t out[4]) const {
    bool found = false;
    std::fill(out, out + 4, 0);
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        const std::int32_t* r = job->tileRect;
        // A rectangle with neither width nor height means the job has no tile area. Counting it
        // would stretch the union to that point. If no job has a tile, the output stays at four
        // zeros.
        if (r[0] == r[2] && r[1] == r[3]) continue;
        if (!found) {
            std::copy(r, r + 4, out);
            found = true;
            continue;
        }
        // Tiles (0, 0, 960, 960) and (960, 0, 1920, 960) give (0, 0, 1920, 960).
        out[0] = std::min(out[0], r[0]);
        out[1] = std::min(out[1], r[1]);
        out[2] = std::max(out[2], r[2]);
        out[3] = std::max(out[3], r[3]);
    }
}

CUT_JOB* CQZ_MivoCutJobList::GetPreviousJob(const CUT_JOB* job) const {
    // Starting at the second job gives null for the first one, as for a job that is not in the
    // list.
    for (size_t i = 1; i < jobs.size(); ++i) {
        if (jobs[i].get() == job) return jobs[i - 1].get();
    }
    return nullptr;
}

CUT_JOB* CQZ_MivoCutJobList::GetNextJob(const CUT_JOB* job) const {
    // Written as i + 1 because size() - 1 would wrap to a huge value on an empty list.
    for (size_t i = 0; i + 1 < jobs.size(); ++i) {
        if (jobs[i].get() == job) return jobs[i + 1].get();
    }
    return nullptr;
}

void CQZ_MivoCutJobList::ComputeCopyCounts() {
    std::vector<CQZ_MivoObject*> objects;
    colorGroups.CollectObjects(objects);
    BOX_2D bounds{0, 0, 0, 0};
    UnionObjectBounds(objects, bounds);
    const double w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    // On a rotated mat the design's height runs across the material. With w = 3, h = 2, spacing
    // 0.1 and material width 12, the count is 12 / 3.1 = 3 unrotated and 12 / 2.1 = 5 rotated.
    const double across = (rotated ? h : w) + columnSpacing;
    const double down = (rotated ? w : h) + rowSpacing;
    // Nothing to divide by (no objects, no spacing): the count stays.
    const auto count = [](double length, double step, int current) {
        // The negated comparison also catches NaN, which a plain step <= 0 test would let through.
        if (!(step > 0.0)) return current;
        const double n = std::trunc(length / step);
        // Kept within an int, whatever sizes reach here.
        if (!(n >= 0.0)) return 0;
        // Converting a double that does not fit an int is undefined, so large counts are capped
        // before the cast.
        return n >= 1e6 ? 1000000 : static_cast<int>(n);
    };
    copiesAcross = count(materialWidth, across, copiesAcross);
    copiesDown = count(materialLength, down, copiesDown);
}

void CQZ_MivoCutJobList::GetCopiesExtent(double& width, double& height) const {
    std::vector<CQZ_MivoObject*> objects;
    colorGroups.CollectObjects(objects);
    BOX_2D bounds{0, 0, 0, 0};
    UnionObjectBounds(objects, bounds);
    const double w = bounds.x1 - bounds.x0, h = bounds.y1 - bounds.y0;
    // Each copy brings its own spacing, the last one included: three copies of width 3 with
    // spacing 0.1 measure 9.3, not 9.2. This is the same step ComputeCopyCounts divides by.
    width = ((rotated ? h : w) + columnSpacing) * copiesAcross;
    height = ((rotated ? w : h) + rowSpacing) * copiesDown;
}

int CQZ_MivoCutJobList::CountJobSteps() const {
    int steps = 0;
    const CUT_JOB* previousColour = nullptr;
    bool inContinuedRun = false;
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        if ((job->flags & CUT_JOB_COLOR) != 0) {
            // Colour jobs that repeat the previous colour share its step, unless they are tile
            // jobs: red, red, blue is two steps, but the same three as tile jobs are three.
            const bool sameAsBefore = previousColour != nullptr &&
                                      SameJobColour(previousColour->colour, job->colour) &&
                                      job->tileJob == 0;
            if (!sameAsBefore) ++steps;
            previousColour = job.get();
            inContinuedRun = false;
        } else if ((job->flags & CUT_JOB_CONTINUED) == 0) {
            ++steps;
            inContinuedRun = false;
        } else {
            // A run of continued jobs adds one step at its first job: plain, continued, continued
            // is two steps.
            if (!inContinuedRun) ++steps;
            inContinuedRun = true;
        }
    }
    return steps;
}

void CQZ_MivoCutJobList::KeepSelectedObjects() {
    KeepSelectedObjectsIn(jobs);
}

void CQZ_MivoCutJobList::KeepSelectedObjectsIn(CUT_JOB_VECTOR& list) {
    FilterJobObjects(list, [](CQZ_MivoObject* cut) { return cut->IsSelected(); });
}

void CQZ_MivoCutJobList::DropObjectsWithZIds() {
    // With no query installed there is no way to tell, so the jobs are left as they are.
    if (zIdQuery == nullptr) return;
    FilterJobObjects(jobs, [this](CQZ_MivoObject* cut) { return !zIdQuery->HasZIds(cut); });
}

bool CQZ_MivoCutJobList::CutsOnSecondHolder(CQZ_MivoObject* object) const {
    // On a machine with one holder the tool index is ignored and the first holder's data is used.
    return HolderCount() >= 2 && object != nullptr && ToolIndexOf(object) == 1;
}

std::shared_ptr<CQZ_ToolDataRecord> CQZ_MivoCutJobList::SharedObjectToolData(
    CQZ_MivoObject* object, const CQZ_MivoCutMaterialPreset* preset, const CUT_JOB& job,
    std::vector<SHARED_TOOL_DATA>& made) {
    const bool second = CutsOnSecondHolder(object);
    // The job is not part of the key, so each job needs its own `made` list. Holder and preset are
    // enough within a job because the object affects the record only through its holder. Presets
    // match by address, not by content.
    for (const SHARED_TOOL_DATA& entry : made) {
        if (entry.secondHolder == second && entry.preset == preset) return entry.record;
    }
    std::shared_ptr<CQZ_ToolDataRecord> record = MakeObjectToolData(object, preset, job);
    made.push_back(SHARED_TOOL_DATA{second, preset, record});
    return record;
}

std::unique_ptr<CQZ_ToolDataRecord> CQZ_MivoCutJobList::MakeObjectToolData(
    CQZ_MivoObject* object, const CQZ_MivoCutMaterialPreset* preset, const CUT_JOB& job) {
    const bool second = CutsOnSecondHolder(object);
    const CQZ_MivoCutterSettingsToolData& source = second ? job.toolData1 : job.toolData0;
    // Works on a clone, so the settings and preset applied below do not replace those in the job's
    // own tool data.
    std::unique_ptr<CQZ_MivoCutterSettingsToolData> record = CQZ_MivoCutterSettingsToolData::Clone(source);
    if (cutter != nullptr && cutter->GetSettings() != nullptr) {
        record->settings = cutter->GetSettings();
    }
    if ((job.flags & CUT_JOB_MATERIAL) != 0 && cutter != nullptr && preset != nullptr) {
        // The cutter's own entry for the preset is applied rather than the one passed in. If the
        // cutter does not know it, the record keeps the job's values.
        const std::int32_t index = cutter->FindMaterialPresetIndex(preset);
        CQZ_MivoCutMaterialPreset* known = index >= 0 ? cutter->GetMaterialPresetAt(index) : nullptr;
        if (known != nullptr) record->ApplyMaterialPreset(known);
    }
    return record;
}

int CQZ_MivoCutJobList::HolderCount() const {
    if (cutter == nullptr || cutter->GetSettings() == nullptr) return 1;
    // Reports at least one holder, even if the settings say zero.
    return std::max(1, cutter->GetSettings()->toolHolderCount);
}

CUT_JOB_VECTOR& CQZ_MivoCutJobList::HolderList(std::int32_t index) {
    // Any index other than 1 falls to the first holder's list.
    return index == 1 ? holder1Jobs : holder0Jobs;
}

std::unique_ptr<CUT_JOB> CQZ_MivoCutJobList::NewJob(std::uint32_t type) {
    auto job = std::make_unique<CUT_JOB>(type);
    // The job points back into this list, so the list must stay at its address while jobs exist.
    job->owner = this;
    job->cutPaths = &pathProcessor;
    return job;
}

bool CQZ_MivoCutJobList::SplitJobsIntoTiles(const CQZ_MivoTilingData& tiling) {
    CUT_JOB_VECTOR tileJobs;
    CQZ_CutShapeOperations* operations = pathProcessor.Operations();
    int number = 0;
    // Tiles form the outer loop, so the jobs of one tile stay together, in their former order,
    // before the next tile starts.
    for (const std::unique_ptr<CQZ_MivoTilingData_Tile>& tile : tiling.tiles) {
        // Inactive tiles are counted too, so the number in a job's name is the tile's place in the
        // grid: with tile 2 off, the names use 1 and 3.
        ++number;
        if (!tile->active) continue;
        const int dx = tiling.columnOverlapOn ? static_cast<int>(tiling.columnOverlap * 96.0) : 0;
        const int dy = tiling.rowOverlapOn ? static_cast<int>(tiling.rowOverlap * 96.0) : 0;
        // The overlap is added on both sides. An overlap of 0.25 gives 24 units, so a tile from
        // 960 to 1920 widens to 936 to 1944.
        const CUT_RECT widened{tile->left - dx, tile->top - dy, tile->right + dx, tile->bottom + dy};
        for (const std::unique_ptr<CUT_JOB>& job : jobs) {
            BOX_2D bounds;
            if (!job->GetBounds(bounds)) continue;
            const auto x0 = static_cast<int32_t>(bounds.x0), y0 = static_cast<int32_t>(bounds.y0);
            const auto x1 = static_cast<int32_t>(bounds.x1), y1 = static_cast<int32_t>(bounds.y1);
            // A quick test on boxes; one that merely touches the edge passes. The crop below
            // decides whether any of the object is really inside.
            if (x1 < widened.left || x0 > widened.right || y1 < widened.top ||
                y0 > widened.bottom) {
                continue;
            }
            std::unique_ptr<CUT_JOB> tileJob = NewJob(job->type);
            tileJob->CopyFrom(*job, CUT_JOB_COPY_FLAGS | CUT_JOB_COPY_PEN_SLOT | CUT_JOB_COPY_COLOR |
                                        CUT_JOB_COPY_MATERIAL_PRESET | CUT_JOB_COPY_TOOL_DATA |
                                        CUT_JOB_COPY_PEN | CUT_JOB_COPY_NAME);
            for (CQZ_MivoObject* object : job->objects) {
                CQZ_MivoObject* cut = job->GetCutObject(object, CUT_OBJECT_NONE);
                std::unique_ptr<CQZ_MivoObject> part =
                    cut != nullptr ? operations->CropToRect(cut, widened, CUT_CROP_TILE) : nullptr;
                // Nothing of the object lies in the tile: the tile job leaves it out
                // rather than cutting it whole.
                if (!part) continue;
                // The tool and preset are set on the piece from the listed object, since the piece
                // takes its place in the cut.
                part->SetToolIndex(ToolIndexOf(object));
                part->SetCutMaterialPreset(object->GetCutMaterialPreset());
                // The processor takes the piece, filed under object and job id, so one object can
                // have a different piece in each tile. The tile job goes on listing the original
                // object.
                pathProcessor.SetJobReplacement(object, tileJob->id, std::move(part));
                tileJob->objects.push_back(object);
            }
            tileJob->tileRect[0] = widened.left;
            tileJob->tileRect[1] = widened.top;
            tileJob->tileRect[2] = widened.right;
            tileJob->tileRect[3] = widened.bottom;
            tileJob->tileJob = 1;
            CQZ_String suffix;
            suffix.Format(u" Tile %d", number);
            tileJob->name.AppendString(suffix);
            tileJobs.push_back(std::move(tileJob));
        }
    }
    if (!tileJobs.empty()) {
        // The source jobs are read until the last tile is done, so they are deleted only now. When
        // no tile job was made, they stay in place.
        DeleteJobs();
        jobs = std::move(tileJobs);
    }
    return true;
}
