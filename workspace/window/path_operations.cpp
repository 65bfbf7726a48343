// The Path menu's shape operations: the five booleans, break apart and
// merge, object, stroke and text to path, split, join and unjoin. Each is
// one page-snapshot step, or none when nothing changed.
#include <cstdint>
#include <exception>
#include <functional>
#include <iterator>
#include <memory>
#include <utility>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/prefs/preferences.h"
#include "model/document/page_data.h"
#include "model/kinds/shape.h"
#include "model/object/object.h"
#include "model/object/object_counters.h"
#include "model/object/transform_flags.h"
#include "resources/resource_ids.h"
#include "shapeops/object_bool_op.h"
#include "shapeops/object_break_apart.h"
#include "shapeops/object_convert_path.h"
#include "shapeops/object_merge.h"
#include "shapeops/object_segment_join.h"
#include "shapeops/object_stroke_path.h"
#include "shapeops/split_path.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_dialogs.h"
#include "workspace/window/workspace_ui.h"

namespace {

using BooleanRun = CQZ_MivoObject* (CQZ_MivoObjectUtilsBoolOp::*)(std::uint32_t);

// The page's selected objects handed to the operation; the selection is
// cleared, as the sources may be deleted.
void TakeSelection(CQZ_MivoObjectUtilsBase& operation, SELECTION_SET& selection) {
    const std::vector<CQZ_MivoObject*> listed = selection.objects;
    for (CQZ_MivoObject* object : listed) operation.AddObject(object, LEAVES_ALL);
    selection.Clear();
}

}  // namespace

void CQZ_MivoWorkspaceUI::RunBooleanCommand(const char16_t* name, int which) {
    static constexpr BooleanRun kRuns[] = {
        &CQZ_MivoObjectUtilsBoolOp::Union, &CQZ_MivoObjectUtilsBoolOp::Intersection,
        &CQZ_MivoObjectUtilsBoolOp::Exclude, &CQZ_MivoObjectUtilsBoolOp::FrontMinusBack,
        &CQZ_MivoObjectUtilsBoolOp::BackMinusFront};
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr || which < 0 || which >= static_cast<int>(std::size(kRuns))) return;
    EndToolOperation();
    auto action = BeginCommandEdit(name, UNDO_EDIT_SNAPSHOT);
    page->RenumberObjects();
    CQZ_MivoObjectUtilsBoolOp operation;
    const std::vector<CQZ_MivoObject*> selected = selection->objects;
    TakeSelection(operation, *selection);
    std::uint32_t flags = BOOL_OP_REPLACE_SOURCES;
    if (CQZ_Preferences::Global().auto_simplify) flags |= BOOL_OP_SIMPLIFY;
    CQZ_MivoObject* result = nullptr;
    try {
        result = (operation.*kRuns[which])(flags);
    } catch (const std::exception&) {
        // Clipper's own exceptions and memory exhaustion: the operations
        // build their result before they touch the page, so the sources are
        // still in place. Nothing enters the history.
        SetChangeCounter(0);
        for (CQZ_MivoObject* object : selected) selection->Add(object, false, false);
        RedrawMat(MAT_REDRAW_NONE);
        ShowErrorBoxById(GetHwnd(), res::IDS_ERROR, res::IDS_SHAPE_OPERATION_FAILED);
        return;
    }
    if (result == nullptr) {
        // No shape: nothing enters the history (the selection stays cleared).
        SetChangeCounter(0);
        return;
    }
    page->RenumberObjects();
    selection->Add(result, false, false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    AdjustObjectMenus(true, selection);
    AdjustPathMenu(true, selection);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnPathUnion() {
    RunBooleanCommand(u"Union", 0);
}
void CQZ_MivoWorkspaceUI::OnPathIntersection() {
    RunBooleanCommand(u"Intersection", 1);
}
void CQZ_MivoWorkspaceUI::OnPathExclude() {
    RunBooleanCommand(u"Exclude", 2);
}
void CQZ_MivoWorkspaceUI::OnPathFrontMinusBack() {
    RunBooleanCommand(u"Front minus back", 3);
}
void CQZ_MivoWorkspaceUI::OnPathBackMinusFront() {
    RunBooleanCommand(u"Back minus front", 4);
}

void CQZ_MivoWorkspaceUI::EditSelection(const char16_t* name, bool bake,
                                        CQZ_MivoObjectUtilsBase& operation,
                                        const std::function<void()>& run) {
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(name, UNDO_EDIT_SNAPSHOT);
    page->RenumberObjects();
    if (bake) selection->BakeParentTransforms(TRANSFORM_BAKE);
    TakeSelection(operation, *selection);
    run();
    page->RenumberObjects();
    AdjustObjectMenus(true, selection);
    AdjustPathMenu(true, selection);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnPathBreakApart() {
    CQZ_MivoObjectUtilsBreakApart operation;
    EditSelection(u"Break apart", true, operation, [&] { operation.Run(); });
}

void CQZ_MivoWorkspaceUI::OnPathMerge() {
    CQZ_MivoObjectUtilsMerge operation;
    EditSelection(u"Merge", false, operation, [&] { operation.Merge(BOOL_OP_REPLACE_SOURCES); });
}

void CQZ_MivoWorkspaceUI::OnPathObjectToPath() {
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Object to Path", UNDO_EDIT_SNAPSHOT);
    CQZ_MivoObjectUtilsPath operation;
    TakeSelection(operation, *selection);
    if (!operation.ConvertToPaths()) {
        SetChangeCounter(0);
        return;
    }
    page->RenumberObjects();
    RedrawMat(MAT_REDRAW_NONE);
    OnSelectionChanged();
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnPathTextToPath() {
    PAGE_DATA* page = CurrentEditPage();
    if (GetPageSelection(page) == nullptr) return;
    EndToolOperation();
    auto action = BeginCommandEdit(u"Text to path", UNDO_EDIT_SNAPSHOT);
    page->ConvertSelectedTexts();
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
}

void CQZ_MivoWorkspaceUI::OnPathStrokeToPath() {
    CQZ_MivoObjectUtilsStrokePath operation;
    // The step carries the Close Path command's name.
    EditSelection(u"Close path", true, operation, [&] {
        const std::vector<CQZ_MivoObject*> listed = operation.sources;
        for (CQZ_MivoObject* source : listed) operation.StrokeToPath(source);
    });
}

void CQZ_MivoWorkspaceUI::OnPathJoin() {
    CQZ_MivoObjectUtilsPathSegmentJoin operation;
    EditSelection(u"Join Paths", true, operation, [&] { operation.JoinSegments(); });
}

void CQZ_MivoWorkspaceUI::OnPathUnjoin() {
    SELECTION_SET* selection = GetPageSelection(CurrentEditPage());
    if (selection == nullptr) return;
    EndToolOperation();
    // The pieces are only named: nothing changes and nothing is recorded.
    CQZ_MivoObjectUtilsPathSegmentUnjoin operation;
    TakeSelection(operation, *selection);
    operation.CollectResults();
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnPathSplit() {
    PAGE_DATA* page = CurrentEditPage();
    SELECTION_SET* selection = GetPageSelection(page);
    if (selection == nullptr) return;
    EndToolOperation();
    if (selection->objects.empty()) return;
    auto action = BeginCommandEdit(u"Split path", UNDO_EDIT_SNAPSHOT);
    const std::vector<CQZ_MivoObject*> listed = selection->objects;
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> halves;
    for (CQZ_MivoObject* object : listed) {
        std::pair<CQZ_MivoObjectShape*, CQZ_MivoObjectShape*> pair{nullptr, nullptr};
        const std::int32_t result = SplitPathAtSelectedNodes(pair, object);
        if (result != SPLIT_PATH_OK) {
            // Nothing was replaced yet: the halves made so far go, and the
            // page is as it was.
            SetChangeCounter(0);
            ShowErrorBoxById(GetHwnd(), res::IDS_ERROR,
                             result == SPLIT_PATH_CANNOT_SPLIT ? res::IDS_PATH_CANNOT_BE_SPLIT
                                                               : res::IDS_SPLIT_SELECT_TWO_POINTS);
            return;
        }
        halves.emplace_back(pair.first);
        halves.emplace_back(pair.second);
    }
    selection->Clear();
    // A text on a path goes with its path, and emptied containers with it.
    for (CQZ_MivoObject* object : listed) page->DeleteObject(object, nullptr, nullptr);
    for (std::unique_ptr<CQZ_MivoObjectShape>& half : halves) {
        if (AddObjectToPage(half.get(), PAGE_INSERT_NO_UNDO, 0.0, 0.0) ||
            page->AddObject(half.get(), ADD_OBJECT_NONE, nullptr)) {
            half.release();
        }
    }
    page->RenumberObjects();
    FinishCommandEdit(std::move(action), UNDO_EDIT_SNAPSHOT, nullptr);
    RedrawMat(MAT_REDRAW_NONE);
    UpdatePropertiesBar(false);
}

void CQZ_MivoWorkspaceUI::OnPathSimplify() {
    PAGE_DATA* page = CurrentEditPage();
    if (GetPageSelection(page) == nullptr) return;
    ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_SIMPLIFY,
                        CreateWorkspaceDialog(WORKSPACE_DIALOG_SIMPLIFY, *this, page));
}

void CQZ_MivoWorkspaceUI::OnPathOffset() {
    PAGE_DATA* page = CurrentEditPage();
    if (page == nullptr) return;
    ShowWorkspaceDialog(*this, WORKSPACE_DIALOG_PATH_OFFSET,
                        CreateWorkspaceDialog(WORKSPACE_DIALOG_PATH_OFFSET, *this, page));
}
