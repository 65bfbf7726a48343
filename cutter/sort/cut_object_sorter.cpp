/*
 * Turns a job's objects into path entries, sorts them and writes them to the command builder.
 * SortCutObjects flattens groups, picks a list for each leaf object by its cut/draw type, and
 * orders each list under one shared context. GetCutSortDirection derives the mode and flags from
 * the settings and also stores the step in the sorter, so it has to run before the sort that
 * should use that step. EmitSortedCutObjects writes the lists as the last sort left them, and the
 * problems found on the way gather in the sorter.
 */
#include "cutter/sort/cut_object_sorter.h"

#include <cmath>
#include <memory>

#include "cutter/models/cutter.h"
#include "cutter/presets/cut_material_preset.h"
#include "cutter/settings/cutter_settings.h"
#include "cutter/sort/cut_sorter_entry.h"
#include "foundation/text/log_file.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/enclosure_bounds.h"
#include "geometry/path/path_list.h"
#include "model/document/project_document.h"
#include "model/object/appearance_types.h"
#include "model/object/object.h"

namespace {

enum SORTER_LIST_CHOICE : int { TO_MAIN_LIST, TO_DRAW_LIST, TO_FLEXCUT_LIST };

// The kind of work and the list of each cut/draw type; any other type cuts.
struct CUT_DRAW_ROUTE {
    int cutDrawType;
    int kind;
    SORTER_LIST_CHOICE list;
};

// A type without a row keeps the defaults of AddLeafObject: kind CUT_KIND_CUT and the main list.
// The kind and the list are separate choices, so scoring and creasing share the main list with
// cutting and still keep their own kinds.
constexpr CUT_DRAW_ROUTE kRoutes[] = {
    // The draw list only with SORT_SEPARATE_DRAW.
    {CUT_DRAW_TYPE_DRAW, CUT_KIND_DRAW, TO_DRAW_LIST},
    {CUT_DRAW_TYPE_SCORE, CUT_KIND_SCORE, TO_MAIN_LIST},
    {CUT_DRAW_TYPE_FLEXCUT, CUT_KIND_FLEXCUT_SUMMA, TO_FLEXCUT_LIST},
    {CUT_DRAW_TYPE_FLEXCUTPEXA, CUT_KIND_FLEXCUT_PEXA, TO_FLEXCUT_LIST},
    {CUT_DRAW_TYPE_CREASING, CUT_KIND_CREASING, TO_MAIN_LIST},
};

// What the paths of one object carry into their entries.
struct OBJECT_CUT_DATA {
    int kind = CUT_KIND_CUT;
    CQZ_ToolDataRecord* toolData = nullptr;
    CQZ_MivoCutMaterialPreset* preset = nullptr;
    std::int32_t paintOrder = 0;
};

const char* ProblemText(CUT_SORT_PROBLEM_KIND kind) {
    switch (kind) {
    case SORT_PROBLEM_NO_NODES: return "a path without nodes was left out";
    case SORT_PROBLEM_NOT_FINITE:
        return "a path with a coordinate that is not a number was left out";
    case SORT_PROBLEM_OUT_OF_REACH: return "a path starting beyond every sweep window is cut last";
    }
    return "";
}

// A path the cutter could follow: at least one node, every coordinate a number.
bool IsCuttablePath(CUT_OBJECT_SORTER& sorter, const BEZIER_PATH* path) {
    if (path->nodes.empty()) {
        // The check returns at the first fault, so one call lists a path at most once, however
        // many of its nodes are bad.
        sorter.problems.push_back({SORT_PROBLEM_NO_NODES, path});
        return false;
    }
    for (const PATH_NODE* node : path->nodes) {
        if (!std::isfinite(node->x) || !std::isfinite(node->y)) {
            sorter.problems.push_back({SORT_PROBLEM_NOT_FINITE, path});
            return false;
        }
    }
    return true;
}

// The entry is released from its unique_ptr, so whoever receives the pointer must take over its
// ownership; both callers pass it straight to a list's AddEntry.
CQZ_MivoCutObjectSorterEntry* NewPathEntry(BEZIER_PATH* path, const OBJECT_CUT_DATA& data,
                                           CQZ_MivoCutMaterialPreset* preset) {
    auto entry = std::make_unique<CQZ_MivoCutObjectSorterEntry>();
    entry->kind = data.kind;
    entry->toolData = data.toolData;
    entry->materialPreset = preset;
    entry->paintOrder = data.paintOrder;
    entry->SetPath(path);
    return entry.release();
}

void AddObjectPaths(CUT_OBJECT_SORTER& sorter, CUT_SORTER_LIST& list, const OBJECT_CUT_DATA& data,
                    const std::vector<BEZIER_PATH*>& paths) {
    // Without SORT_KEEP_COMPOUND each path stands alone and can be ordered apart from the others
    // of its object. These entries get the preset only when useMaterialPresets is set, whereas the
    // holder and its members below carry it regardless.
    if ((sorter.flags & SORT_KEEP_COMPOUND) == 0) {
        for (BEZIER_PATH* path : paths) {
            if (path == nullptr || !IsCuttablePath(sorter, path)) continue;
            list.AddEntry(
                NewPathEntry(path, data, sorter.useMaterialPresets ? data.preset : nullptr),
                nullptr, sorter.flags);
        }
        return;
    }
    // The holder gathers the object's paths (nesting among themselves), then
    // hands them to a compound that nests among the other objects.
    CQZ_MivoCutObjectSorterEntry holder;
    holder.kind = data.kind;
    holder.toolData = data.toolData;
    holder.materialPreset = data.preset;
    holder.paintOrder = data.paintOrder;
    for (BEZIER_PATH* path : paths) {
        if (path == nullptr || !IsCuttablePath(sorter, path)) continue;
        holder.Members().AddEntry(NewPathEntry(path, data, data.preset), &holder, sorter.flags);
    }
    // When every path was null or left out there is nothing to keep together, so no empty compound
    // reaches the list.
    if (!holder.HasMemberList() || holder.Members().IsEmpty()) return;
    auto compound = std::make_unique<CQZ_MivoCutObjectSorterEntryCompound>();
    compound->paintOrder = data.paintOrder;
    holder.MoveInto(*compound);
    list.AddCompound(compound.release());
}

void AddLeafObject(CUT_OBJECT_SORTER& sorter, CQZ_MivoObject* object) {
    int type = 0;
    object->GetCutDrawType(type);
    OBJECT_CUT_DATA data;
    CUT_SORTER_LIST* list = &sorter.mainList;
    for (const CUT_DRAW_ROUTE& route : kRoutes) {
        if (route.cutDrawType != type) continue;
        data.kind = route.kind;
        if (route.list == TO_FLEXCUT_LIST) list = &sorter.flexcutList;
        // Without the flag a drawing object stays in the main list but keeps its draw kind, so it
        // is ordered among the cuts.
        if (route.list == TO_DRAW_LIST && (sorter.flags & SORT_SEPARATE_DRAW) != 0) {
            list = &sorter.drawList;
        }
    }
    // What hole classification makes of the paths while the outline is
    // built is taken up by their entries: the paths stay as they are until
    // the entries are made.
    ENCLOSURE_MEMO memo;
    CQZ_MivoPathListReference paths;
    paths.owner = object;
    object->BuildOutline(paths);
    data.toolData = object->GetToolData();
    if (sorter.cutter != nullptr) {
        const auto* preset =
            dynamic_cast<const CQZ_MivoCutMaterialPreset*>(object->GetCutMaterialPreset());
        // The object's preset serves just to look up the cutter's own one, which the entries then
        // carry. With no cutter data.preset stays null.
        data.preset =
            sorter.cutter->GetMaterialPresetAt(sorter.cutter->FindMaterialPresetIndex(preset));
    }
    data.paintOrder = object->paintOrder;
    AddObjectPaths(sorter, *list, data, paths.paths);
    paths.Clear();
}

// Groups give no entry of their own: their children come in order.
void AddObject(CUT_OBJECT_SORTER& sorter, CQZ_MivoObject* object) {
    // An explicit stack takes the place of recursion, so deeply nested groups do not use up the
    // call stack.
    std::vector<CQZ_MivoObject*> pending{object};
    while (!pending.empty()) {
        CQZ_MivoObject* current = pending.back();
        pending.pop_back();
        if (current == nullptr) continue;
        if (current->HasChildObjects()) {
            // Children are pushed last to first because the stack pops from its end: a group of A,
            // B, C is pushed as C, B, A and visited as A, B, C. A nested group is fully worked
            // through before its next sibling.
            pending.insert(pending.end(), current->children.rbegin(), current->children.rend());
            continue;
        }
        AddLeafObject(sorter, current);
    }
}

CUT_SORT_CONTEXT ContextOf(const CUT_OBJECT_SORTER& sorter) {
    CUT_SORT_CONTEXT context;
    context.mode = sorter.mode;
    context.flags = sorter.flags;
    context.step = sorter.step;
    if (sorter.document != nullptr) {
        context.matWidth = sorter.document->matWidth;
        context.matHeight = sorter.document->matHeight;
        context.orientation = sorter.document->orientation;
    }
    context.originCorner = sorter.cutter != nullptr ? sorter.cutter->GetOriginCorner() : 0;
    return context;
}

void ClearLists(CUT_OBJECT_SORTER& sorter) {
    sorter.mainList.Clear();
    sorter.drawList.Clear();
    sorter.flexcutList.Clear();
    sorter.problems.clear();
}

}  // namespace

// The log is reset to null here, so a caller that wants problems logged has to set it after this
// call.
void InitCutObjectSorter(CUT_OBJECT_SORTER& sorter, PROJECT_DOCUMENT* document,
                         CQZ_MivoCutter* cutter) {
    ClearLists(sorter);
    sorter.objects.clear();
    sorter.mode = SORT_MODE_ROWS_UP;
    sorter.flags = SORT_NONE;
    sorter.step = 3.0;
    sorter.useMaterialPresets = 0;
    sorter.cutter = cutter;
    sorter.document = document;
    sorter.log = nullptr;
}

// An order type that matches no branch leaves mode as the caller passed it, and flags are only
// ever added, never cleared.
void GetCutSortDirection(CUT_OBJECT_SORTER& sorter, const CUT_ORDER_SETTINGS& settings, int& mode,
                         CUT_SORT_FLAGS& flags) {
    const int type = settings.orderType;
    if (type == CUT_ORDER_CLOSEST_TO_ORIGIN || type == CUT_ORDER_FARTHEST_FROM_ORIGIN) {
        const bool closest = type == CUT_ORDER_CLOSEST_TO_ORIGIN;
        if (!closest) flags |= SORT_FROM_FARTHEST;
        const std::int32_t corner =
            sorter.cutter != nullptr ? sorter.cutter->GetSortOriginCorner() : 0;
        const bool lowCorner = corner == 0 || corner == 1;
        const bool turned = sorter.document != nullptr && sorter.document->orientation == 1;
        const int base = turned ? SORT_MODE_ROWS_UP : SORT_MODE_COLUMNS_RIGHT;
        // Relies on each base mode being followed directly by its opposite in the enum. Unturned
        // with corner 0, closest gives SORT_MODE_COLUMNS_RIGHT + 0 and farthest gives + 1; with a
        // corner other than 0 or 1 the two swap.
        mode = base + (lowCorner == closest ? 0 : 1);
    } else if (type == CUT_ORDER_BACK_TO_FRONT) {
        mode = SORT_MODE_BACK_TO_FRONT;
    } else if (type == CUT_ORDER_FRONT_TO_BACK) {
        mode = SORT_MODE_FRONT_TO_BACK;
    }
    CQZ_MivoCutterSettings* settingsOfCutter =
        sorter.cutter != nullptr ? sorter.cutter->GetSettings() : nullptr;
    // With more than one holder, drawing gets a list of its own, which is emitted ahead of the
    // cutting.
    if (settingsOfCutter != nullptr && settingsOfCutter->toolHolderCount > 1) {
        flags |= SORT_SEPARATE_DRAW;
    }
    if (settings.innerPathsFirst) flags |= SORT_INNER_FIRST;
    if (settings.keepCompoundPaths) flags |= SORT_KEEP_COMPOUND;
    if (settings.minimizeRollerMovement) flags |= SORT_ROLLER_BANDS;
    // A threshold that is not a number would make every window meaningless.
    if (settings.rollerThreshold >= 0.0 && std::isfinite(settings.rollerThreshold)) {
        sorter.step = settings.rollerThreshold;
    }
}

void SortCutObjects(CUT_OBJECT_SORTER& sorter, int mode, CUT_SORT_FLAGS flags) {
    // Starting from empty lists makes a repeated sort rebuild its entries from the objects instead
    // of adding them twice; the problems of the previous sort go as well.
    ClearLists(sorter);
    sorter.mode = mode;
    sorter.flags = flags;
    {
        // The entries' test outlines count in the sorter's budget while
        // they nest.
        TEST_OUTLINE_BUDGET::IN_USE nesting(sorter.outlineBudget);
        for (CQZ_MivoObject* object : sorter.objects) AddObject(sorter, object);
    }
    // Nesting is finished for all lists at this point, so the outlines it tested against are let
    // go before the sorting starts.
    for (CUT_SORTER_LIST* list : {&sorter.drawList, &sorter.flexcutList, &sorter.mainList})
        list->ReleaseTestOutlines();
    CUT_SORT_CONTEXT context = ContextOf(sorter);
    // Set here because ContextOf sees a const sorter. Sorting can then append to the same list
    // that already holds the paths left out while the entries were built.
    context.problems = &sorter.problems;
    sorter.drawList.Sort(0, context);
    sorter.flexcutList.Sort(0, context);
    sorter.mainList.Sort(0, context);
    // Logged after the last sort, so that problems from building and from sorting are both
    // written.
    if (sorter.log != nullptr) {
        for (const CUT_SORT_PROBLEM& problem : sorter.problems) {
            sorter.log->Printf("Cut order: %s", ProblemText(problem.kind));
        }
    }
}

void ResortCutObjects(CUT_OBJECT_SORTER& sorter, int mode, CUT_SORT_FLAGS flags) {
    SortCutObjects(sorter, mode, flags);
}

bool EmitSortedCutObjects(CUT_OBJECT_SORTER& sorter, CQZ_MivoCutter* cutter,
                          CQZ_MivoHpglCommandBuilder* builder) {
    // This order decides what the device does first: drawing, then the main list, then
    // flex-cutting. It differs from the order in which SortCutObjects sorts the lists, which has
    // no bearing on the output.
    for (CUT_SORTER_LIST* list : {&sorter.drawList, &sorter.mainList, &sorter.flexcutList}) {
        // The main list is emitted even when empty, so its Emit runs once for every job.
        if (list != &sorter.mainList && list->IsEmpty()) continue;
        list->Emit(cutter, builder, sorter.log);
    }
    return true;
}

void DestroyCutObjectSorter(CUT_OBJECT_SORTER& sorter) {
    ClearLists(sorter);
    // The objects belong to the caller, so just the pointers are dropped, and the vector is then
    // asked to give back its storage.
    sorter.objects.clear();
    sorter.objects.shrink_to_fit();
}
