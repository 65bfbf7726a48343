// Building the jobs of a cut: the four groupings, then the passes that drop
// objects of the wrong tool, merge and split jobs and join the holder lists.
#include <algorithm>
#include <map>

#include "cutter/jobs/cut_job_list.h"
#include "cutter/models/cutter.h"
#include "cutter/paths/object_cut_values.h"
#include "cutter/settings/cutter_settings.h"
#include "foundation/text/log_file.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"
#include "model/object/pen_record.h"
#include "model/services/model_services.h"
#include "model/services/pen_library.h"

namespace {

// The cutter whose model splits only the draw objects of tool 0 and keeps
// empty jobs after the split.
constexpr std::int32_t kSplitToolZeroKind = 32;
// Both the kind and the model must match for SplitDrawJobsByPen to take its special path.
constexpr std::int32_t kSplitToolZeroModel = 24;

// The draw types that need a blade holder. Draw objects and the print part of print-and-cut are
// not among them, so a pen holder keeps both in DropObjectsOfWrongTool.
bool IsCutLike(int cutType) {
    switch (cutType) {
    case CUT_DRAW_TYPE_CUT:
    case CUT_DRAW_TYPE_SCORE:
    case CUT_DRAW_TYPE_PRINTCUT_CUT:
    case CUT_DRAW_TYPE_COLORLAYERKEY_CUT:
    case CUT_DRAW_TYPE_FLEXCUT:
    case CUT_DRAW_TYPE_FLEXCUTPEXA: return true;
    default: return false;
    }
}

// " Color #RRGGBB" from the colour's bytes (a CMYK master converted).
CQZ_String ColourJobName(CQZ_Color colour) {
    // The low byte is red, so 0x0080FF is named " Color #FF8000". The leading space is part of the
    // name.
    const uint32_t ref = colour.ToColorRef();
    CQZ_String name;
    name.Format(u" Color #%02X%02X%02X", ref & 0xFF, (ref >> 8) & 0xFF, (ref >> 16) & 0xFF);
    return name;
}

// Both slots get the same tool because a job starts out belonging to one holder. MergeHolderJobs
// later replaces toolData1 with that of the other holder's job, which gives the merged job one
// tool per slot.
void AssignBoth(CUT_JOB& job, const CQZ_MivoCutterSettingsToolData* tool) {
    if (tool == nullptr) return;
    job.toolData0.Assign(*tool);
    job.toolData1.Assign(*tool);
}

// A missing tool counts as a cutting one.
std::uint32_t TypeOfTool(const CQZ_MivoCutterSettingsToolData* tool) {
    return tool != nullptr && tool->GetHolderKind() == TOOL_HOLDER_PEN ? CUT_JOB_TYPE_DRAW
                                                                       : CUT_JOB_TYPE_CUT;
}

// The explicit clear removes the null pointers the moves leave behind, so the source list can be
// filled again.
void AppendAll(CUT_JOB_VECTOR& to, CUT_JOB_VECTOR& from) {
    for (std::unique_ptr<CUT_JOB>& job : from) to.push_back(std::move(job));
    from.clear();
}

// Removes from the job the objects whose cut object matches.
template <class Match>
std::vector<CQZ_MivoObject*> TakeObjects(CUT_JOB& job, Match match) {
    // Matching is done on the cut object, but the original is returned. An object without a cut
    // object never matches and stays in the job. Order is kept on both sides.
    std::vector<CQZ_MivoObject*> taken, kept;
    for (CQZ_MivoObject* object : job.objects) {
        CQZ_MivoObject* cut = job.GetCutObject(object, CUT_OBJECT_NONE);
        (cut != nullptr && match(cut) ? taken : kept).push_back(object);
    }
    job.objects = std::move(kept);
    return taken;
}

}  // namespace

// Runs in a fixed order: copy the tool data, group the objects into one job list per holder,
// filter and reshape these lists, then join them into jobs. The passes before the join work on the
// holder lists, those after it on jobs, so a new pass has to stand on the right side of the two
// AppendAll calls. Returns the number of jobs.
int CQZ_MivoCutJobList::BuildJobs(const CUT_JOB_OPTIONS& options, CQZ_MivoCutter* newCutter) {
    int enabled = 0;
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : colorGroups.groups) {
        if (group->enabled != 0) ++enabled;
    }
    if (log != nullptr) log->Printf("BuildJobs: %d", enabled);
    cutter = newCutter;
    // Leaves before DeleteJobs, so the jobs of an earlier build survive a call that has nothing to
    // build. The cutter has already been replaced by then.
    if (enabled == 0 || cutter == nullptr || cutter->GetSettings() == nullptr) return 0;
    DeleteJobs();
    ClearToolData();
    CQZ_MivoCutterSettings* settings = cutter->GetSettings();
    const int holders = HolderCount();
    for (int j = 0; j < holders; ++j) {
        for (const bool draw : {false, true}) {
            CQZ_MivoCutterSettingsToolData* source =
                draw ? settings->GetDrawToolData(j) : settings->GetCutToolData(j);
            auto copy = std::make_unique<CQZ_MivoCutterSettingsToolData>(
                j, draw ? TOOL_HOLDER_PEN : TOOL_HOLDER_BLADE, settings);
            if (source != nullptr) copy->Assign(*source);
            if (!draw && !options.byMaterial) copy->SetMaterialPreset(nullptr);
            // allToolData only borrows. The address stays valid when the unique_ptr moves into its
            // owning list, but has to be taken before the move. Two holders give the order cut 0,
            // draw 0, cut 1, draw 1.
            allToolData.push_back(copy.get());
            (draw ? drawToolData : cutToolData).push_back(std::move(copy));
        }
    }
    jobOptions = options;
    byMaterial = options.byMaterial;
    // Read again by MergeHolderJobs, which then pairs jobs by colour instead of by position, and
    // by OrderJobsByColorGroups, which otherwise does nothing.
    perColorJobs = options.colourJobMode == CUT_JOB_MODE_MULTIPLE;
    if (options.colourJobMode == CUT_JOB_MODE_SINGLE) {
        if (options.byMaterial) {
            BuildMaterialJobs();
        } else {
            BuildStandardJobs();
        }
    } else if (options.colourJobMode == CUT_JOB_MODE_MULTIPLE) {
        if (options.byMaterial) {
            BuildColorMaterialJobs();
        } else {
            BuildColorJobs();
        }
    }
    if (settings->cutSelectionOnly) {
        KeepSelectedObjectsIn(holder0Jobs);
        KeepSelectedObjectsIn(holder1Jobs);
    }
    // Objects the holder cannot handle go first, so that the merging and splitting below see only
    // objects that will be cut or drawn.
    DropObjectsOfWrongTool();
    MergeCutObjectsIntoOneJob();
    SplitDrawJobsByPen();
    // Needs the two holder lists still apart, and comes after the pen split so that the pen jobs
    // take part in the pairing.
    MergeHolderJobs();
    AppendAll(jobs, holder0Jobs);
    if (holders > 1) AppendAll(jobs, holder1Jobs);
    RemoveJobsWithoutCutPaths(jobs);
    // Key objects stand in every colour group, so a job filled from several groups holds them
    // several times. With three enabled groups a standard job lists each key object three times
    // before this pass.
    MakeJobObjectsUnique();
    OrderJobsByColorGroups();
    return static_cast<int>(jobs.size());
}

// Makes one job per holder first, because the objects are then filed into the first job of their
// holder's list. Jobs that receive no object are still in the lists when this returns.
void CQZ_MivoCutJobList::BuildStandardJobs() {
    if (log != nullptr) log->Printf("Standard");
    CQZ_MivoCutterSettings* settings = cutter->GetSettings();
    const int holders = HolderCount();
    for (int t = 0; t < holders; ++t) {
        const CQZ_MivoCutterSettingsToolData* tool = settings->toolData.GetToolDataByIndex(t);
        std::unique_ptr<CUT_JOB> job = NewJob(TypeOfTool(tool));
        if (log != nullptr) log->Printf("job type: %d, %d", t, static_cast<int>(job->type));
        AssignBoth(*job, tool);
        HolderList(t).push_back(std::move(job));
    }
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : colorGroups.groups) {
        if (group->enabled == 0) continue;
        for (CQZ_MivoObject* object : group->objects) {
            // With a single holder the object's tool number is ignored and everything goes to
            // holder 0.
            CUT_JOB_VECTOR& list = HolderList(holders >= 2 ? ToolIndexOf(object) : 0);
            if (!list.empty()) list.front()->objects.push_back(object);
        }
    }
}

CQZ_MivoCutMaterialPreset* CQZ_MivoCutJobList::CutterPresetFor(
    const CUT_MATERIAL_GROUP& group) const {
    const std::int32_t index = cutter->FindMaterialPresetIndex(&group);
    return index >= 0 ? cutter->GetMaterialPresetAt(index) : nullptr;
}

CQZ_MivoCutterSettingsToolData* CQZ_MivoCutJobList::MaterialTool(
    const CUT_MATERIAL_GROUP& group) const {
    const auto& list = group.type == PRESET_TYPE_DRAW ? drawToolData : cutToolData;
    if (list.empty()) return nullptr;
    // A tool number outside the list falls back to the first tool: a group of tool 1 on a cutter
    // with one holder uses tool 0. The pen or blade list is chosen by the group's type beforehand.
    const bool inRange = group.toolNumber >= 0 && static_cast<size_t>(group.toolNumber) < list.size();
    return list[inRange ? static_cast<size_t>(group.toolNumber) : 0].get();
}

void CQZ_MivoCutJobList::SetUpMaterialJob(CUT_JOB& job, const CUT_MATERIAL_GROUP& group) {
    job.type = group.type == PRESET_TYPE_DRAW ? CUT_JOB_TYPE_DRAW : CUT_JOB_TYPE_CUT;
    AssignBoth(job, MaterialTool(group));
    CQZ_MivoCutMaterialPreset* preset = CutterPresetFor(group);
    // The preset is set after the tool data is assigned, so the group's preset stands whatever the
    // tool brought along. It may be null when the cutter does not know the group's preset.
    job.toolData0.SetMaterialPreset(preset);
    job.toolData1.SetMaterialPreset(preset);
    job.SetMaterialPreset(preset);
}

// Overwrites the job's name. A caller that adds a material name must therefore append it after
// this call.
void CQZ_MivoCutJobList::SetUpColourJob(CUT_JOB& job, const CUT_COLOR_GROUP& group) {
    job.strokeGrouped = colorGroups.groupingFlag == CUT_GROUP_BY_STROKE ? 1 : 0;
    job.name = ColourJobName(group.colour);
    job.colour = group.colour;
}

namespace {

void AppendGroupName(CQZ_String& name, const CUT_MATERIAL_GROUP& group) {
    name.AppendString(group.name.IsEmpty() ? CQZ_String(u"< Default >") : group.name);
}

// Whether the object stands in an enabled child of the material group.
bool InEnabledChild(const CUT_MATERIAL_GROUP& group, CQZ_MivoObject* object) {
    // A linear search through the children, run for each object of a colour group. An object found
    // only in a disabled child does not count.
    return std::any_of(group.children.begin(), group.children.end(), [&](const auto& child) {
        return child->enabled != 0 && child->object == object;
    });
}

}  // namespace

// Makes one job per enabled material group from its enabled children. Colour groups play no part
// here beyond the check in BuildJobs that at least one is enabled.
void CQZ_MivoCutJobList::BuildMaterialJobs() {
    if (log != nullptr) log->Printf("materials");
    for (const std::unique_ptr<CUT_MATERIAL_GROUP>& group : materialGroups.groups) {
        if (group->enabled == 0) continue;
        std::unique_ptr<CUT_JOB> job = NewJob(CUT_JOB_TYPE_CUT);
        job->flags = CUT_JOB_MATERIAL;
        SetUpMaterialJob(*job, *group);
        job->name.Assign(u"");
        AppendGroupName(job->name, *group);
        for (const std::unique_ptr<CUT_MATERIAL_GROUP>& child : group->children) {
            if (child->enabled != 0 && child->object != nullptr) {
                job->objects.push_back(child->object);
            }
        }
        // The unfiled job is deleted when its unique_ptr goes out of scope.
        if (job->objects.empty()) continue;
        const CQZ_MivoCutterSettingsToolData* tool = MaterialTool(*group);
        HolderList(tool != nullptr ? tool->holderIndex : 0).push_back(std::move(job));
    }
}

void CQZ_MivoCutJobList::BuildColorJobs() {
    if (log != nullptr) log->Printf("colors");
    CQZ_MivoCutterSettings* settings = cutter->GetSettings();
    const int holders = HolderCount();
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : colorGroups.groups) {
        if (group->enabled == 0) continue;
        // Jobs for all holders are prepared up front so that each object can be placed by index.
        // Only those that received objects are moved to the holder lists, so a colour used by tool
        // 1 alone adds nothing to holder 0.
        CUT_JOB_VECTOR perHolder;
        for (int k = 0; k < holders; ++k) {
            const CQZ_MivoCutterSettingsToolData* tool = settings->toolData.GetToolDataByIndex(k);
            std::unique_ptr<CUT_JOB> job = NewJob(TypeOfTool(tool));
            job->flags = CUT_JOB_COLOR;
            AssignBoth(*job, tool);
            SetUpColourJob(*job, *group);
            perHolder.push_back(std::move(job));
        }
        for (CQZ_MivoObject* object : group->objects) {
            const int tool = holders >= 2 ? ToolIndexOf(object) : 0;
            // A tool number without a holder goes with holder 0, as in the standard jobs.
            perHolder[tool >= 0 && tool < holders ? static_cast<size_t>(tool) : 0]
                ->objects.push_back(object);
        }
        for (int k = 0; k < holders; ++k) {
            std::unique_ptr<CUT_JOB>& job = perHolder[static_cast<size_t>(k)];
            if (!job->objects.empty()) HolderList(k).push_back(std::move(job));
        }
    }
}

// Tries every combination of enabled colour, enabled material and holder, and keeps those with
// objects: two colours, three materials and two holders make up to twelve jobs. An object must
// stand in the colour group and in an enabled child of the material group to be taken.
void CQZ_MivoCutJobList::BuildColorMaterialJobs() {
    if (log != nullptr) log->Printf("color and material");
    const int holders = HolderCount();
    for (const std::unique_ptr<CUT_COLOR_GROUP>& colour : colorGroups.groups) {
        if (colour->enabled == 0) continue;
        holder0Scratch.clear();
        holder1Scratch.clear();
        for (const std::unique_ptr<CUT_MATERIAL_GROUP>& material : materialGroups.groups) {
            if (material->enabled == 0) continue;
            const CQZ_MivoCutterSettingsToolData* tool = MaterialTool(*material);
            for (int k = 0; k < holders; ++k) {
                std::unique_ptr<CUT_JOB> job = NewJob(CUT_JOB_TYPE_CUT);
                job->flags = CUT_JOB_COLOR | CUT_JOB_MATERIAL;
                SetUpMaterialJob(*job, *material);
                SetUpColourJob(*job, *colour);
                // Gives names such as " Color #FF0000_< Default >" for a red group with an unnamed
                // material.
                job->name.Append(u"_");
                AppendGroupName(job->name, *material);
                for (CQZ_MivoObject* object : colour->objects) {
                    // With one holder the material's tool decides instead of the object's own tool
                    // number.
                    const int number = holders == 1 && tool != nullptr ? tool->holderIndex
                                                                       : ToolIndexOf(object);
                    if (number == k && InEnabledChild(*material, object)) {
                        job->objects.push_back(object);
                    }
                }
                if (!job->objects.empty()) {
                    (k == 1 ? holder1Scratch : holder0Scratch).push_back(std::move(job));
                }
            }
        }
        // Appending colour by colour keeps all material jobs of one colour together in each holder
        // list.
        AppendAll(holder0Jobs, holder0Scratch);
        AppendAll(holder1Jobs, holder1Scratch);
    }
}

void CQZ_MivoCutJobList::DropObjectsOfWrongTool() {
    CQZ_MivoCutterSettings* settings = cutter->GetSettings();
    const int holders = HolderCount();
    for (CUT_JOB_VECTOR* list : {&holder0Jobs, &holder1Jobs}) {
        for (const std::unique_ptr<CUT_JOB>& job : *list) {
            // Material jobs are exempt, since their tool was chosen to suit the group's type.
            if ((job->flags & CUT_JOB_MATERIAL) != 0) continue;
            for (int i = 0; i < holders; ++i) {
                const CQZ_MivoCutterSettingsToolData* tool = settings->toolData.GetToolDataByIndex(i);
                // A tool set to both cut and draw keeps all its objects.
                if (tool == nullptr || tool->forceCutAndDraw) continue;
                const bool blade = tool->GetHolderKind() == TOOL_HOLDER_BLADE;
                TakeObjects(*job, [&](CQZ_MivoObject* cut) {
                    // Only objects of the holder under test are judged. One whose tool number has
                    // no holder is never dropped here.
                    if (ToolIndexOf(cut) != i) return false;
                    const int type = CutDrawTypeOf(cut);
                    // A blade holder loses only draw objects, any other holder loses the cut-like
                    // ones.
                    return blade ? type == CUT_DRAW_TYPE_DRAW : IsCutLike(type);
                });
            }
        }
    }
    RemoveJobsWithoutCutPaths(holder0Jobs);
    RemoveJobsWithoutCutPaths(holder1Jobs);
}

// Gathers the cut-like objects of each holder list in the first job that has some. The two holders
// are never mixed, and other objects stay where they are.
void CQZ_MivoCutJobList::MergeCutObjectsIntoOneJob() {
    if (jobOptions.colourJobMode == CUT_JOB_MODE_MULTIPLE ||
        jobOptions.materialJobMode == CUT_JOB_MODE_MULTIPLE || !cutter->GetSettings()->singleCutJob) {
        return;
    }
    for (CUT_JOB_VECTOR* list : {&holder0Jobs, &holder1Jobs}) {
        CUT_JOB* first = nullptr;
        std::vector<CQZ_MivoObject*> taken;
        for (const std::unique_ptr<CUT_JOB>& job : *list) {
            std::vector<CQZ_MivoObject*> some =
                TakeObjects(*job, [](CQZ_MivoObject* cut) { return IsCutLike(CutDrawTypeOf(cut)); });
            if (!some.empty() && first == nullptr) first = job.get();
            taken.insert(taken.end(), some.begin(), some.end());
        }
        // The first job gave up its own cut objects as well, so all of them return together,
        // behind whatever it kept. Inserting after the loop keeps them from being taken twice.
        if (first != nullptr) first->objects.insert(first->objects.end(), taken.begin(), taken.end());
    }
    RemoveJobsWithoutCutPaths(holder0Jobs);
    RemoveJobsWithoutCutPaths(holder1Jobs);
}

void CQZ_MivoCutJobList::SplitDrawJobsByPen() {
    if (!cutter->GetSettings()->splitDrawJobsByPen) return;
    const bool toolZeroOnly =
        cutter->kind == kSplitToolZeroKind && cutter->currentModel == kSplitToolZeroModel;
    const int lists = toolZeroOnly ? 1 : HolderCount();
    for (int i = 0; i < lists; ++i) {
        CUT_JOB_VECTOR& list = HolderList(i);
        CUT_JOB_VECTOR made;
        for (const std::unique_ptr<CUT_JOB>& job : list) {
            // A key of -1 takes draw objects of any tool, 0 only those of tool 0.
            SplitDrawObjectsByPen(toolZeroOnly ? 0 : -1, *job, made);
        }
        // Pen jobs go in front of the jobs they were taken from, so drawing comes before the
        // remaining work of that holder.
        list.insert(list.begin(), std::make_move_iterator(made.begin()),
                    std::make_move_iterator(made.end()));
    }
    if (toolZeroOnly) return;
    RemoveJobsWithoutCutPaths(holder0Jobs);
    RemoveJobsWithoutCutPaths(holder1Jobs);
}

void CQZ_MivoCutJobList::SplitDrawObjectsByPen(std::int32_t key, CUT_JOB& job,
                                               CUT_JOB_VECTOR& out) {
    std::vector<CQZ_MivoObject*> drawn;
    // This already removes the objects from the job, so each of them has to end up in one of the
    // pen jobs below.
    job.ExtractDrawObjects(key, &drawn);
    if (drawn.empty()) return;
    CUT_JOB_VECTOR penJobs;
    BuildPenJobs(drawn, penJobs);
    for (std::unique_ptr<CUT_JOB>& penJob : penJobs) {
        // The mask 0xBF is every part except 0x40, the pen, which BuildPenJobs has just chosen and
        // which must not be replaced by the job's own.
        penJob->CopyFrom(job, CUT_JOB_COPY_ALL_BUT_PEN);
        // The pen keeps the slot number the job now has.
        out.push_back(std::move(penJob));
    }
}

// Groups the objects by pen id. Pens 7, 3 and 7 give two jobs, that of pen 3 before that of pen 7,
// after the job of objects without pen if there is one.
void CQZ_MivoCutJobList::BuildPenJobs(const std::vector<CQZ_MivoObject*>& objects,
                                      CUT_JOB_VECTOR& out) {
    CQZ_PenLibrary* library = ModelServices().defaultPenLibrary;
    // By pen id, in ascending order: the pen and its objects.
    std::map<int32_t, std::pair<const CQZ_PenRecord*, std::vector<CQZ_MivoObject*>>> byPen;
    std::vector<CQZ_MivoObject*> withoutPen;
    for (CQZ_MivoObject* object : objects) {
        CQZ_PenRecord* own = nullptr;
        object->GetPen(own);
        const CQZ_PenRecord* pen = own;
        // Without a library, objects that have no pen of their own all end up in withoutPen.
        if (pen == nullptr && library != nullptr) {
            // Chosen for the cut only: storing it would change the object's
            // stroke colour in the design.
            CQZ_Color stroke{};
            object->GetStrokeColor(stroke);
            pen = library->FindNearestPen(stroke);
        }
        if (pen == nullptr) {
            withoutPen.push_back(object);
            continue;
        }
        auto& entry = byPen[pen->GetUniqueId()];
        if (entry.first == nullptr) entry.first = pen;
        entry.second.push_back(object);
    }
    // Objects no pen was found for are drawn in one job of their own.
    if (!withoutPen.empty()) {
        std::unique_ptr<CUT_JOB> job = NewJob(CUT_JOB_TYPE_DRAW);
        job->objects = std::move(withoutPen);
        out.push_back(std::move(job));
    }
    for (auto& [id, group] : byPen) {
        std::unique_ptr<CUT_JOB> job = NewJob(CUT_JOB_TYPE_DRAW);
        job->objects = group.second;
        // SetPen stores a clone, so the job does not depend on the life of the object's or the
        // library's pen.
        job->SetPen(group.first);
        out.push_back(std::move(job));
    }
}

void CQZ_MivoCutJobList::MergeHolderJobs() {
    if (HolderCount() < 2 || holder0Jobs.empty() || holder1Jobs.empty()) return;
    const size_t n = std::min(holder0Jobs.size(), holder1Jobs.size());
    // Work objects are moved because the caller deletes the source job right afterwards. The
    // target keeps its toolData0 and takes the second slot from the other holder's job.
    const auto merge = [](CUT_JOB& into, std::unique_ptr<CUT_JOB>& from) {
        into.objects.insert(into.objects.end(), from->objects.begin(), from->objects.end());
        for (std::unique_ptr<CQZ_MivoObject>& work : from->workObjects) {
            into.workObjects.push_back(std::move(work));
        }
        into.toolData1.Assign(from->toolData1);
    };
    for (size_t i = 0; i < n; ++i) {
        CUT_JOB& into = *holder0Jobs[i];
        if (perColorJobs) {
            for (size_t j = 0; j < n; ++j) {
                std::unique_ptr<CUT_JOB>& other = holder1Jobs[j];
                // A slot is null once its job has been merged, and must be skipped before its
                // colour is read.
                if (!other || !SameJobColour(other->colour, into.colour)) continue;
                merge(into, other);
                into.flags = CUT_JOB_MERGED;
                other.reset();
                break;
            }
            continue;
        }
        // Without colour jobs the lists are paired by position. With three jobs against two, the
        // third has no partner and stays as it is.
        std::unique_ptr<CUT_JOB>& other = holder1Jobs[i];
        merge(into, other);
        into.flags |= other->flags | CUT_JOB_MERGED;
        if (other->pen) into.SetPen(other->pen.get());
        other.reset();
    }
    // The merged jobs left null entries. They must go before the later passes, which dereference
    // every job.
    holder1Jobs.erase(std::remove(holder1Jobs.begin(), holder1Jobs.end(), nullptr),
                      holder1Jobs.end());
    RemoveJobsWithoutCutPaths(holder0Jobs);
    RemoveJobsWithoutCutPaths(holder1Jobs);
}

void CQZ_MivoCutJobList::MakeJobObjectsUnique() {
    for (const std::unique_ptr<CUT_JOB>& job : jobs) {
        std::vector<CQZ_MivoObject*>& objects = job->objects;
        // std::unique removes only neighbouring duplicates, so the list is sorted first. The order
        // is by address, and whatever order the objects had before is lost.
        std::sort(objects.begin(), objects.end(), std::less<CQZ_MivoObject*>());
        objects.erase(std::unique(objects.begin(), objects.end()), objects.end());
    }
}

void CQZ_MivoCutJobList::OrderJobsByColorGroups() {
    if (!perColorJobs) return;
    CUT_JOB_VECTOR remaining = std::move(jobs);
    // A moved-from vector is valid but its content is unspecified, so it is cleared before being
    // refilled.
    jobs.clear();
    for (const std::unique_ptr<CUT_COLOR_GROUP>& group : colorGroups.groups) {
        for (std::unique_ptr<CUT_JOB>& job : remaining) {
            // Taking a job leaves null behind, which keeps a later group of equal colour from
            // taking it again. Jobs of the same colour keep their order among themselves.
            if (job && SameJobColour(job->colour, group->colour)) jobs.push_back(std::move(job));
        }
    }
    // A job of no group's colour keeps its place after the others rather than
    // being dropped.
    for (std::unique_ptr<CUT_JOB>& job : remaining) {
        if (job) jobs.push_back(std::move(job));
    }
}
