// The arched, vertical and path text tools.
#include "tools/text/text_kind_tools.h"

#include <memory>
#include <utility>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "foundation/text/wide_string.h"
#include "geometry/path/path_list.h"
#include "geometry/units.h"
#include "matview/view/mat_view.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/group_path.h"
#include "model/kinds/path_object.h"
#include "model/object/object.h"
#include "model/object/object_types.h"
#include "model/object/pick_flags.h"
#include "model/text/glyph_attributes.h"
#include "model/text/group_text.h"
#include "model/text/group_text_path.h"
#include "tools/base/tool_workspace.h"
#include "tools/text/text_kinds.h"

namespace {

// Handles clicks for the arched, vertical and path text tools. A click is resolved to a text
// through TextOfHit, which gives the caret to that text; otherwise the arched and vertical tools
// start a new text at the point, and the path tool tries to build one on the object hit. Building
// on an object links text and path both ways and wraps them in a group within one undo step. Page
// positions are in inches and outlines in internal units, with kUnits converting between them.
constexpr double kUnits = INTERNAL_UNITS_PER_INCH;
constexpr double kPathTolerance = 3.0;
constexpr char16_t kTextOnPath[] = u"Text on path";
constexpr char16_t kCannotCreate[] =
    u"Cannot create text for chosen path. Please choose an ungrouped single line path to add "
    u"text to.";
constexpr char kTextPathName[] = "<Text Path>";

}  // namespace

bool CQZ_MivoToolUI_TextArch::OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t) {
    CLICK_SEARCH hit;
    // When the search fails, the click ends before any text is finished or started.
    if (!SearchClearingSelection(x, y, hit)) return false;
    if (CQZ_MivoObjectGroupText* text = TextOfHit(hit.found)) {
        return PlaceCaretIn(text, hit.x, hit.y, hit.edited, false);
    }
    FinishEditedText(hit.edited, nullptr);
    return StartNewText(hit.x, hit.y);
}

CQZ_MivoObjectGroupText* CQZ_MivoToolUI_TextArch::TextOfHit(CQZ_MivoObject* found) {
    return ResolveText(found, false);
}

// Fills the line as x0, y0, x1, y1 in internal units. A click at x = 2 with size 0.5 gives a line
// from 1.75 to 2.25 inches, both ends at the click's y.
void CQZ_MivoToolUI_TextVert::NewTextCaret(double x, double y, double size, double line[4]) const {
    line[0] = x * kUnits - kUnits / 2 * size;
    line[1] = y * kUnits;
    line[2] = x * kUnits + kUnits / 2 * size;
    line[3] = y * kUnits;
}

bool CQZ_MivoToolUI_TextPath::OnMouseDown(std::int32_t x, std::int32_t y, std::uint32_t) {
    PAGE_DATA* page = Page();
    if (page == nullptr || page->root == nullptr) return false;
    double px = 0, py = 0;
    EventPoint(x, y, px, py);
    // Taken before the click changes the selection, so it still refers to the text edited until
    // now.
    CQZ_MivoObjectGroupText* edited = SingleText();
    CQZ_MivoObject* found =
        page->root->FindChildAt(px, py, nullptr, kPathTolerance, kPathTolerance, PICK_NONE);
    if (found != nullptr) {
        // Remembered before the object is added to the selection, because the choice below depends
        // on the state before the click.
        const bool wasSelected = found->IsSelected();
        if (page->selection != nullptr && !wasSelected) page->selection->Add(found, false, false);
        if (CQZ_MivoObjectGroupText* text = TextOfHit(found)) {
            // A hit group is selected as a whole. A path that carries a text hands the selection
            // to that text, unless the path was already selected, in which case the selection
            // stays.
            CQZ_MivoObject* chosen = found->type == OBJECT_TYPE_GROUP_PATH ? found : text;
            if (found->type == OBJECT_TYPE_GROUP_PATH || !wasSelected) {
                page->ClearSelection();
                if (page->selection != nullptr) page->selection->Add(chosen, false, false);
            }
            return PlaceCaretIn(text, px, py, edited, false);
        }
        // Exactly one path is required, as the text runs along a single outline; a shape with a
        // hole has two and falls through to the error.
        if (found->GetPathList(PATH_LIST_ALL)->paths.size() == 1) {
            // The earlier text is finished first, so that its closing stays outside the undo step
            // PutTextOn opens.
            FinishEditedText(edited, nullptr);
            PutTextOn(found, px, py);
            return false;
        }
    }
    // Reached both when nothing was hit and when the object hit cannot carry a text.
    if (workspace != nullptr) workspace->ShowErrorBox(kTextOnPath, kCannotCreate);
    return false;
}

void CQZ_MivoToolUI_TextPath::PutTextOn(CQZ_MivoObject* object, double x, double y) {
    PAGE_DATA* page = Page();
    PROJECT_DOCUMENT* document = Document();
    if (page == nullptr || document == nullptr || workspace == nullptr) return;
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        workspace->CreateUndoAction(CQZ_String(kTextOnPath), 0);
    // The snapshot must begin before MakePathObject, the first call that changes the object.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    // Leaving here frees the action without adding it, so no undo step appears.
    if (!object->MakePathObject(false) || object->Rare().pathObject == nullptr) return;
    CQZ_MivoObjectPath* path = object->Rare().pathObject.get();
    double offset = 0;
    // Without a distance for the click, the text starts at the beginning of the path.
    if (!path->DistanceAlongPath(POINT_2D{x, y}, offset)) offset = 0;
    path->startLength = offset;
    POINT_2D point{0, 0}, ahead{0, 0};
    // Replaces the click by the point on the outline at that distance; the caret and the text
    // anchor use this point, not the raw click.
    path->PointAtLength(offset, point, ahead);
    // The document and the view's anchor take inches, while the caret line below takes internal
    // units.
    document->textInsertX = document->toolData.textAnchorX = point.x / kUnits;
    document->textInsertY = document->toolData.textAnchorY = point.y / kUnits;
    if (view != nullptr) {
        view->caretAnchorX = point.x / kUnits;
        view->caretAnchorY = point.y / kUnits;
        const double size = workspace->GetCurrentTextFormat().fontSize;
        view->SetCaretLine(point.x, point.y, point.x, point.y - kUnits * size);
        view->SetCaretActive(true);
    }
    page->ClearSelection();
    auto* text = new CQZ_MivoObjectGroupTextPath;
    // The two links belong together: the text finds its path through pathPartner, and ResolveText
    // gets from the path back to the text through textObject.
    text->EditRare().pathPartner = path;
    path->textObject = text;
    // The object leaves its old parent before the new group takes it, so it is never a child of
    // both.
    object->RemoveFromParent();
    auto* group = new CQZ_MivoObjectGroupPath;
    group->permGroup = true;
    group->AddChild(text);
    group->AddChild(object);
    group->SetLayerColor(object->LayerColor());
    group->name = CQZ_String::FromUtf8(kTextPathName);
    page->AddObject(group, ADD_OBJECT_NONE, nullptr);
    if (page->selection != nullptr) page->selection->Add(group, false, false);
    workspace->RefreshProperties(false);
    if (action != nullptr) {
        // Ended only once the group is on the page, so the step spans the whole change; the action
        // is then moved to the workspace.
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        workspace->AddUndoAction(std::move(action));
    }
}

// Passing true lets a click on the path itself reach the text it carries, which the arched and
// vertical tools do not allow.
CQZ_MivoObjectGroupText* CQZ_MivoToolUI_TextPath::TextOfHit(CQZ_MivoObject* found) {
    return ResolveText(found, true);
}
