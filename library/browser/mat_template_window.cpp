/*
 * Runs the modal window in which a mat template is chosen, sized and placed on the current page.
 * The settings record, kept in inches, is the shared state: controls are read into it and filled
 * from it, and its change counter tells the handlers whether anything needs redrawing. Choosing an
 * entry builds a template object from it, which the window owns and the preview only borrows, so
 * the preview's pointer is cleared before the object goes away. OK hands the object to the target,
 * which swaps it into the page as one undo step; Cancel leaves the page as it was.
 */
#include "library/browser/mat_template_window.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "appcontrols/preview/preview_zoom.h"
#include "editing/undo/undo_action.h"
#include "library/browser/library_workspace.h"
#include "library/entries/canvas_entry.h"
#include "library/managers/library_manager_set.h"
#include "model/document/mats_database.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/group/canvas_group.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/winsys.h"
#include "resources/resource_ids.h"
#include "workspace/window/later_subsystems.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kMatTemplateNumber = 2222;
constexpr std::uint32_t kTemplatesPaneNumber = 2225;
// Pixels between the pane and the "Settings" group, and the tab strip's height.
constexpr int kPaneGap = 8;
constexpr int kTabStripHeight = 28;
constexpr double kZoomStep = 0.1;
constexpr int kLengthPlaces = 3;
constexpr int kAnglePlaces = 2;

bool Checked(HWND dialog, std::uint32_t id) {
    return IsDlgButtonChecked(dialog, static_cast<int>(id)) == BST_CHECKED;
}

void Check(HWND dialog, std::uint32_t id, bool on) {
    CheckDlgButton(dialog, static_cast<int>(id), on ? BST_CHECKED : BST_UNCHECKED);
}

bool SameColour(const CQZ_Color& a, const CQZ_Color& b) {
    // The models are compared first, so a colour in another model counts as a change whatever its
    // values are.
    return a.model == b.model && !a.IsDifferent(b);
}

std::u16string LoadText(std::uint32_t id) {
    CQZ_String text;
    text.LoadResource(id);
    return std::u16string(text.view());
}

}  // namespace

// --- The main window as target ------------------------------------------------------------

CQZ_MivoWorkspaceMatTemplateTarget::CQZ_MivoWorkspaceMatTemplateTarget(CQZ_MivoWorkspaceUI* window)
    : window(window), library(std::make_unique<CQZ_MivoWorkspaceLibraryTarget>(window)) {}

CQZ_MivoWorkspaceMatTemplateTarget::~CQZ_MivoWorkspaceMatTemplateTarget() = default;

PROJECT_DOCUMENT* CQZ_MivoWorkspaceMatTemplateTarget::GetDocument() {
    return window != nullptr ? window->GetCurrentDocument() : nullptr;
}

CQZ_MivoMyLibraryManager_Canvas* CQZ_MivoWorkspaceMatTemplateTarget::GetManager() {
    LIBRARY_MANAGER_SET* managers = FindLibraryManagers();
    // Null while there are no library managers; the code that fills the size list allows for that.
    return managers != nullptr ? &managers->matTemplates : nullptr;
}

CQZ_MivoLibraryWorkspace* CQZ_MivoWorkspaceMatTemplateTarget::GetWorkspace() {
    return library.get();
}

void* CQZ_MivoWorkspaceMatTemplateTarget::GetContentContext() {
    return library->GetContentContext();
}

void CQZ_MivoWorkspaceMatTemplateTarget::ReplacePageTemplate(
    std::unique_ptr<CQZ_MivoObjectCanvas> object) {
    // Without a window there is no document and so no page, which is why the window is used
    // untested once the page has been checked.
    PROJECT_DOCUMENT* document = GetDocument();
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    // No template before or after: nothing changes, nothing to undo.
    if (page == nullptr || (object == nullptr && page->canvasObject == nullptr)) return;
    // The page before and after, so that Undo brings the old template back.
    std::unique_ptr<CQZ_UndoAction_Mivo> action =
        window->CreateUndoAction(CQZ_String(LoadText(res::IDS_UNDO_MAT_TEMPLATE)), 0);
    // The edit is begun before the template is replaced and ended after it, otherwise both states
    // of the page would be the same. Without an action the template is still replaced, only with
    // no undo step.
    if (action != nullptr) action->BeginEdit(UNDO_EDIT_SNAPSHOT);
    page->SetCanvas(std::move(object));
    if (action != nullptr) {
        action->EndEdit(UNDO_EDIT_SNAPSHOT);
        // The window takes the action over here, so the edit had to be ended first.
        window->AddUndoAction(std::move(action));
    }
    if (window->panels != nullptr) window->panels->RefreshDocumentSection();
    window->RedrawMatFull();
}

void CQZ_MivoWorkspaceMatTemplateTarget::RedrawMat() {
    if (window != nullptr) window->RedrawMatFull();
}

// --- CQZ_MivoMyCanvasUI ---------------------------------------------------------------------

CQZ_MivoMyCanvasUI::CQZ_MivoMyCanvasUI(CQZ_MivoMatTemplateTarget* target)
    : target(target), preview([this] { return Document(); }) {
    // The preview was given a function and not a document, so it follows the target's current
    // document each time it asks.
    InitCanvasSettings(settings);
    settings.width = 1.0;
    settings.height = 1.0;
    preview.SetScrollHost(&scrollView);
}

CQZ_MivoMyCanvasUI::~CQZ_MivoMyCanvasUI() {
    // The events hold a pointer to this object. The handlers go first, so that no control can call
    // back while the members are being destroyed.
    horizontalBar.positionEvent.RemoveHandlersOf(this);
    verticalBar.positionEvent.RemoveHandlersOf(this);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &angleBox, &widthBox, &heightBox})
        box->valueEvent.RemoveHandlersOf(this);
    // The design is the window's own template object, which is about to be destroyed with the
    // members.
    preview.design = nullptr;
}

PROJECT_DOCUMENT* CQZ_MivoMyCanvasUI::Document() {
    return target != nullptr ? target->GetDocument() : nullptr;
}

PAGE_DATA* CQZ_MivoMyCanvasUI::Page() {
    PROJECT_DOCUMENT* document = Document();
    return document != nullptr ? document->currentPage : nullptr;
}

bool CQZ_MivoMyCanvasUI::AttachControls() {
    removeButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_REMOVE, window, dialogNumber);
    zoomInButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_ZOOM_IN, window, dialogNumber);
    zoomOutButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_ZOOM_OUT, window, dialogNumber);
    fitTemplateButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_FIT_TEMPLATE, window, dialogNumber);
    fitMatButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_FIT_MAT, window, dialogNumber);
    nameLabel.AttachToDlgItem(res::IDC_MAT_TEMPLATE_NAME, window, dialogNumber);
    horizontalBar.AttachToDlgItem(res::IDC_MAT_TEMPLATE_HSCROLL, window, dialogNumber);
    verticalBar.AttachToDlgItem(res::IDC_MAT_TEMPLATE_VSCROLL, window, dialogNumber);
    scrollView.horizontalBar = &horizontalBar;
    scrollView.verticalBar = &verticalBar;
    horizontalBar.positionEvent.AddHandler(this, &CQZ_MivoMyCanvasUI::OnScrollBar);
    verticalBar.positionEvent.AddHandler(this, &CQZ_MivoMyCanvasUI::OnScrollBar);
    preview.AttachToDlgItem(res::IDC_MAT_TEMPLATE_PREVIEW, window, dialogNumber);
    // The constructor linked them before the preview had a window. SetScrollHost drops the earlier
    // link first, so calling it twice does no harm.
    preview.SetScrollHost(&scrollView);
    xBox.AttachToDlgItem(res::IDC_MAT_TEMPLATE_X, window, dialogNumber);
    yBox.AttachToDlgItem(res::IDC_MAT_TEMPLATE_Y, window, dialogNumber);
    angleBox.AttachToDlgItem(res::IDC_MAT_TEMPLATE_ANGLE, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_MAT_TEMPLATE_W, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_MAT_TEMPLATE_H, window, dialogNumber);
    viewList.AttachToDlgItem(res::IDC_MAT_TEMPLATE_VIEW, window, dialogNumber);
    sizeList.AttachToDlgItem(res::IDC_MAT_TEMPLATE_SIZE, window, dialogNumber);
    keepProportions.AttachToDlgItem(res::IDC_MAT_TEMPLATE_KEEP_PROPORTIONS, window, dialogNumber);
    mirrorHorizontal.AttachToDlgItem(res::IDC_MAT_TEMPLATE_MIRROR_H, window, dialogNumber);
    mirrorVertical.AttachToDlgItem(res::IDC_MAT_TEMPLATE_MIRROR_V, window, dialogNumber);
    useFill.AttachToDlgItem(res::IDC_MAT_TEMPLATE_FILL, window, dialogNumber);
    fillColor.AttachToDlgItem(res::IDC_MAT_TEMPLATE_FILL_COLOR, window, dialogNumber);
    return true;
}

bool CQZ_MivoMyCanvasUI::SetUpControls() {
    zoomInButton.SetIconById(res::IDI_CUT_ZOOM_IN);
    zoomOutButton.SetIconById(res::IDI_CUT_ZOOM_OUT);
    fitTemplateButton.SetIconById(res::IDI_CUT_ZOOM_DESIGN);
    fitMatButton.SetIconById(res::IDI_CUT_ZOOM_MAT);
    viewList.ResetContent();
    sizeList.ResetContent();
    // Row 0 is the custom size and must stay first: FillSizes deletes only the rows after it, and
    // ApplySize takes row n as listed size n - 1.
    sizeList.AddStringById(res::IDS_ROTATED_CUSTOM);
    sizeList.SetCurSel(0);
    // A template may start to the left of or above the mat's corner, so positions take a minus
    // sign; sizes and the angle do not.
    xBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    yBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::SignedDecimal));
    for (CQZ_ControlEditBoxMeasure* box : {&widthBox, &heightBox, &angleBox})
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    PROJECT_DOCUMENT* document = Document();
    const bool metric = document != nullptr && document->displayUnits != UNITS_INCHES;
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &angleBox, &widthBox, &heightBox}) {
        box->returnFlags |= EDIT_RETURN_NEXT_CONTROL;
        // Typed values reach OnControlNotify through the owner dialog, and spun ones through
        // OnBoxStepped, so both take the same path from there on.
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        box->ownerDialog = this;
        box->valueEvent.AddHandler(this, &CQZ_MivoMyCanvasUI::OnBoxStepped);
    }
    angleBox.CreateSpinArrows(0.0, 360.0, 1.0);
    // The limits are in the displayed unit, so metric boxes need the larger numbers to reach about
    // as far.
    const double reach = metric ? 1000.0 : 100.0;
    xBox.CreateSpinArrows(-reach, reach, 1.0);
    yBox.CreateSpinArrows(-reach, reach, 1.0);
    const double largest = metric ? 2000.0 : 200.0;
    widthBox.CreateSpinArrows(0.01, largest, 1.0);
    heightBox.CreateSpinArrows(0.01, largest, 1.0);
    return true;
}

// Sets how many displayed units make an inch. Values are multiplied by the factor for showing and
// divided by it when read: at 25.4 a stored 2 is shown as 50.8, and a typed 50.8 is stored as 2.
void CQZ_MivoMyCanvasUI::SetUnits(std::int32_t unitKind) {
    MEASURE_UNIT unit = MEASURE_UNIT::Inch;
    switch (unitKind) {
    case UNITS_INCHES: unitFactor = kInchFactor; break;
    case 1:
        unitFactor = kMillimetreFactor;
        unit = MEASURE_UNIT::Millimetre;
        break;
    case 2:
        unitFactor = kCentimetreFactor;
        unit = MEASURE_UNIT::Centimetre;
        break;
    default: break;
    }
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &widthBox, &heightBox})
        box->SetUnit(static_cast<int>(unit), true);
    // Angles are degrees in every unit system, so this box is never scaled by the factor.
    angleBox.SetUnit(static_cast<int>(MEASURE_UNIT::None), false);
}

void CQZ_MivoMyCanvasUI::ShowSize() {
    widthBox.SetDouble(settings.width * unitFactor, 0, kLengthPlaces, true);
    heightBox.SetDouble(settings.height * unitFactor, 0, kLengthPlaces, true);
}

void CQZ_MivoMyCanvasUI::ShowSettings() {
    // Fills the controls from the settings; ApplyControls goes the other way.
    xBox.SetDouble(settings.x * unitFactor, 0, kLengthPlaces, true);
    yBox.SetDouble(settings.y * unitFactor, 0, kLengthPlaces, true);
    ShowSize();
    angleBox.SetDouble(settings.angle, 0, kAnglePlaces, true);
    Check(window, res::IDC_MAT_TEMPLATE_KEEP_PROPORTIONS, settings.keepProportions);
    Check(window, res::IDC_MAT_TEMPLATE_MIRROR_H, settings.flipHorizontal);
    Check(window, res::IDC_MAT_TEMPLATE_MIRROR_V, settings.flipVertical);
    Check(window, res::IDC_MAT_TEMPLATE_FILL, settings.useFillColor);
    fillColor.SetColor(settings.fillColor, true);
}

void CQZ_MivoMyCanvasUI::UpdateControls() {
    PAGE_DATA* page = Page();
    // With no page the controls keep what they show. A page also proves that there is a document,
    // which the next line uses untested.
    if (page == nullptr) return;
    SetUnits(Document()->displayUnits);
    CQZ_MivoFileEntry* found = nullptr;
    if (CQZ_MivoObjectCanvas* placed = page->canvasObject.get()) {
        // The placed template's values become the starting point, so that opening the window and
        // changing one field keeps the others.
        CopyCanvasSettings(settings, placed->canvasSettings);
        settings.keepProportions = placed->canvasSettings.keepProportions;
        auto* pane = dynamic_cast<CQZ_MivoMyCanvasViewUI_MyLibrary*>(templatesPane);
        // Other kinds are not looked up in the pane: their settings are shown, but no entry is
        // chosen.
        if (placed->canvasSettings.kind == CANVAS_KIND_LINE && pane != nullptr) {
            const CQZ_FilePath& source = placed->canvasPath;
            // The title together with the file name is tried first, the full path only when that
            // finds nothing.
            found = pane->FindEntryByTitle(placed->name, CQZ_String(source.GetFileName()));
            if (found == nullptr) found = pane->FindEntryByPath(source);
            if (found != nullptr) {
                // The tree shows the template's folder; the folder's own
                // entry of the template is the one to choose.
                pane->SelectFolderEntry(found->Parent());
                if (CQZ_MivoFileEntry* again = pane->FindEntryByPath(source)) found = again;
            }
        }
    }
    ShowSettings();
    // False keeps the size taken from the page instead of the template's natural one. A null entry
    // empties the preview and disables the settings.
    SelectTemplate(found, false);
}

void CQZ_MivoMyCanvasUI::RefreshControls() {
    if (PROJECT_DOCUMENT* document = Document()) SetUnits(document->displayUnits);
    ShowSettings();
    // The entry is the one already chosen, so SelectTemplate skips its rebuild and only enables
    // the controls and redraws; the size stays although true is passed.
    if (chosenEntry != nullptr) SelectTemplate(chosenEntry, true);
}

void CQZ_MivoMyCanvasUI::EnableSettings(bool enable) {
    for (CQZ_Control* control :
         {static_cast<CQZ_Control*>(&viewList), static_cast<CQZ_Control*>(&sizeList),
          static_cast<CQZ_Control*>(&xBox), static_cast<CQZ_Control*>(&yBox),
          static_cast<CQZ_Control*>(&angleBox), static_cast<CQZ_Control*>(&widthBox),
          static_cast<CQZ_Control*>(&heightBox), static_cast<CQZ_Control*>(&keepProportions),
          static_cast<CQZ_Control*>(&mirrorHorizontal), static_cast<CQZ_Control*>(&mirrorVertical),
          static_cast<CQZ_Control*>(&useFill), static_cast<CQZ_Control*>(&fillColor)})
        if (control->window != nullptr) control->Enable(enable);
}

// Lists the entry's views and selects the one named in the settings, or the first when that name
// is not among them.
void CQZ_MivoMyCanvasUI::FillViews(CQZ_MivoFileEntryMivoCanvas* entry) {
    viewList.ResetContent();
    int selected = 0;
    for (std::size_t i = 0; i < entry->mats.size(); ++i) {
        // The list needs a terminated string, which a view does not promise, hence the copy.
        const std::u16string name(entry->mats[i]->name.view());
        viewList.AddString(name.c_str());
        if (entry->mats[i]->name.view() == settings.variantName.view()) selected = static_cast<int>(i);
    }
    if (!entry->mats.empty()) {
        viewList.SetCurSel(selected);
        // The name is written back, so that after falling back to the first view the settings name
        // what the list shows. An entry without views leaves the name alone.
        settings.variantName = entry->mats[static_cast<std::size_t>(selected)]->name;
    }
}

void CQZ_MivoMyCanvasUI::FillSizes(CQZ_MivoFileEntryMivoCanvas* entry) {
    while (sizeList.GetCount() > 1) sizeList.DeleteLast();
    CQZ_MivoMyLibraryManager_Canvas* manager = target != nullptr ? target->GetManager() : nullptr;
    // The old sizes go even when no database is open, so that the rows of the list and the entry's
    // sizes stay in step.
    entry->ClearMatSizes();
    if (manager != nullptr && manager->matDatabase != nullptr && manager->matDatabase->IsOpen())
        ReadMatSizes(*manager->matDatabase, *entry, settings);
    // Row 0 stands for the custom size, so a size name that is not found ends up there, while the
    // third listed size is row 3.
    int selected = 0;
    for (std::size_t i = 0; i < entry->matSizes.size(); ++i) {
        const std::u16string name(entry->matSizes[i].name.view());
        sizeList.AddString(name.c_str());
        if (entry->matSizes[i].name.view() == settings.sizeName.view())
            selected = static_cast<int>(i) + 1;
    }
    sizeList.SetCurSel(selected);
}

int CQZ_MivoMyCanvasUI::SelectedViewIndex() {
    const int index = viewList.GetCurSel();
    // An empty list has no selection and answers below zero; the first view stands in for it.
    return index < 0 ? 0 : index;
}

// Builds the object that the preview shows and OK places. It needs the view list filled and its
// row selected, since the view is found through that row.
void CQZ_MivoMyCanvasUI::BuildTemplateObject(CQZ_MivoFileEntryMivoCanvas* entry, bool resetSize) {
    // The preview lets go of the old object before it is deleted.
    preview.design = nullptr;
    templateObject.reset();
    void* context = target != nullptr ? target->GetContentContext() : nullptr;
    CQZ_MivoObject* view = nullptr;
    const std::size_t index = static_cast<std::size_t>(SelectedViewIndex());
    // The row only finds the set; the set's own index is what the entry looks the object up by.
    if (index < entry->mats.size()) view = entry->GetMatObject(entry->mats[index]->index, context);
    // A template without sets is its one view: a copy of its design.
    if (view == nullptr && entry->Container() != nullptr)
        if (CQZ_MivoObject* whole = entry->GetContent(context)) view = whole->CreateCopy(true);
    // Nothing could be loaded: the template object stays empty and the preview shows the bare mat.
    if (view == nullptr) return;
    // Moved to the origin, so that the position on the mat comes from the settings alone.
    view->SetPosition(0.0, 0.0);
    const double width = view->GetWidth();
    const double height = view->GetHeight();
    // A newly chosen template brings its natural size, read above before the settings could scale
    // it. Otherwise the size in the settings stays and is imposed on the view below.
    if (resetSize) {
        if (width != settings.width || height != settings.height) ++settings.changeCount;
        settings.width = width;
        settings.height = height;
        settings.flipHorizontal = false;
        settings.flipVertical = false;
    }
    auto canvas = std::make_unique<CQZ_MivoObjectCanvas>();
    canvas->AddChild(view);
    // The design is already a child here, so the settings act on a canvas that has its content.
    canvas->ApplyCanvasSettings(settings);
    // UpdateControls finds the template again by this path and name when the window is opened for
    // a page that has it.
    canvas->canvasPath = entry->path;
    canvas->name = entry->title;
    templateObject = std::move(canvas);
}

void CQZ_MivoMyCanvasUI::RedrawPreview() {
    // The object may have been rebuilt or dropped since the last drawing, so the pointer is set
    // anew; null draws the mat alone.
    preview.design = templateObject.get();
    if (preview.window != nullptr) {
        RECT client{};
        ::platform::GetClientRect(preview.window, &client);
        // Relayout also chooses the zoom that fits the width, so a redraw from here gives up the
        // zoom the user had set.
        preview.Relayout(client.right, client.bottom);
    }
    preview.Refresh(true);
}

void CQZ_MivoMyCanvasUI::SelectTemplate(CQZ_MivoFileEntry* entry, bool resetSize) {
    EnableSettings(entry != nullptr);
    // A null entry is let through even when none was chosen, because Remove relies on the clearing
    // below after it has forgotten the entry itself.
    if (entry != chosenEntry || entry == nullptr) {
        chosenEntry = entry;
        preview.design = nullptr;
        templateObject.reset();
        SetWindowTextW(nameLabel.window, u"");
        // An entry of another kind, or none, leaves the name empty and the preview with the bare
        // mat.
        if (auto* mat = dynamic_cast<CQZ_MivoFileEntryMivoCanvas*>(entry);
            mat != nullptr && entry->kind == MIVO_ENTRY_MAT_TEMPLATE) {
            // The order matters: FillViews selects the row and sets the view name, and
            // BuildTemplateObject then loads the view of that row.
            FillViews(mat);
            FillSizes(mat);
            BuildTemplateObject(mat, resetSize);
            // A natural size taken over by BuildTemplateObject has yet to reach the boxes.
            ShowSize();
            settings.flipHorizontal = settings.flipVertical = false;
            Check(window, res::IDC_MAT_TEMPLATE_MIRROR_H, false);
            Check(window, res::IDC_MAT_TEMPLATE_MIRROR_V, false);
            const std::u16string name = entry->title.ToWString();
            SetWindowTextW(nameLabel.window, name.c_str());
        }
    }
    RedrawPreview();
}

// Drops the chosen entry when it is the folder or lies anywhere below it; a null folder drops any
// entry. It follows the parent links, so the entries must still be alive. The template object
// stays, so the preview and OK go on working without the entry.
void CQZ_MivoMyCanvasUI::ForgetEntriesOf(CQZ_MivoFileEntry* folder) {
    if (chosenEntry == nullptr) return;
    for (CQZ_MivoFileEntry* up = chosenEntry; up != nullptr; up = up->Parent()) {
        if (folder == nullptr || up == folder) {
            chosenEntry = nullptr;
            return;
        }
    }
}

void CQZ_MivoMyCanvasUI::ChooseTemplate(CQZ_MivoFileEntry* entry) {
    xBox.SetDouble(0.0, 0, kLengthPlaces, true);
    yBox.SetDouble(0.0, 0, kLengthPlaces, true);
    // Carries the two zeros into the settings before the object is built from them. The position
    // is read before the sizes are checked, so a size that is too small does not stop it.
    ApplyControls();
    SelectTemplate(entry, true);
}

void CQZ_MivoMyCanvasUI::ApplySettingsAndRedraw() {
    // Without an object the change simply waits in the settings, and the next object built takes
    // it along.
    if (templateObject == nullptr) return;
    templateObject->ApplyCanvasSettings(settings);
    RedrawPreview();
}

void CQZ_MivoMyCanvasUI::OnViewSelected() {
    auto* mat = dynamic_cast<CQZ_MivoFileEntryMivoCanvas*>(chosenEntry);
    // Also the way out when no entry is chosen, since the cast of null is null.
    if (mat == nullptr) return;
    const std::size_t index = static_cast<std::size_t>(SelectedViewIndex());
    if (index < mat->mats.size()) settings.variantName = mat->mats[index]->name;
    // False keeps the current size, so a template that was resized does not jump back when another
    // view is picked.
    BuildTemplateObject(mat, false);
    FillSizes(mat);
    // Forced, because the object is new and must be drawn even if no setting has changed.
    ApplySize(true);
}

// Takes the size from the selected row, or from the two boxes when that is the custom row.
void CQZ_MivoMyCanvasUI::ApplySize(bool force) {
    const int index = sizeList.GetCurSel();
    // The counter is compared at the end, which shows in one test whether any of the branches
    // changed something.
    const int before = settings.changeCount;
    auto* mat = dynamic_cast<CQZ_MivoFileEntryMivoCanvas*>(chosenEntry);
    if (index > 0 && mat != nullptr && static_cast<std::size_t>(index) <= mat->matSizes.size()) {
        // Row 0 is the custom size, so row 1 is the first entry of the list.
        const MAT_SIZE& size = mat->matSizes[static_cast<std::size_t>(index - 1)];
        if (size.name.view() != settings.sizeName.view() || size.width != settings.width ||
            size.height != settings.height)
            ++settings.changeCount;
        settings.sizeName = size.name;
        settings.width = size.width;
        settings.height = size.height;
        settings.flipHorizontal = settings.flipVertical = false;
        ShowSize();
    } else if (index == 0) {
        // An empty box, or a size below the least one allowed, leaves that side as it was.
        double typed = 0.0;
        if (widthBox.GetDouble(typed) && typed / unitFactor >= kLeastTemplateSize)
            SetCanvasWidth(settings, typed / unitFactor);
        if (heightBox.GetDouble(typed) && typed / unitFactor >= kLeastTemplateSize)
            SetCanvasHeight(settings, typed / unitFactor);
    }
    if (settings.changeCount != before || force) ApplySettingsAndRedraw();
}

void CQZ_MivoMyCanvasUI::OnPositionEdited(CQZ_ControlEditBoxMeasure& box, double& field) {
    double typed = 0.0;
    // No number was typed: the old value stands in, so nothing counts as changed and the box is
    // filled with it again.
    if (!box.GetDouble(typed)) typed = field * unitFactor;
    const double inches = typed / unitFactor;
    const bool changed = inches != field;
    if (changed) {
        field = inches;
        ++settings.changeCount;
    }
    // Written back even without a change, so that the box shows the value in the usual form.
    box.SetDouble(typed, 0, kLengthPlaces, true);
    if (changed) ApplySettingsAndRedraw();
}

void CQZ_MivoMyCanvasUI::OnLengthEdited(bool width) {
    CQZ_ControlEditBoxMeasure& box = width ? widthBox : heightBox;
    double typed = 0.0;
    bool changed = false;
    if (box.GetDouble(typed) && typed / unitFactor >= kLeastTemplateSize) {
        const int before = settings.changeCount;
        if (width)
            SetCanvasWidth(settings, typed / unitFactor);
        else
            SetCanvasHeight(settings, typed / unitFactor);
        // The counter tells a new size from the old one typed again.
        changed = settings.changeCount != before;
    }
    // Too small (or no number): the box shows the size it had.
    box.SetDouble((width ? settings.width : settings.height) * unitFactor, 0, kLengthPlaces, true);
    if (changed && templateObject != nullptr) {
        // With kept proportions the other side has moved too, so both boxes are filled.
        if (settings.keepProportions) ShowSize();
        ApplySettingsAndRedraw();
    }
    // The size was typed, so it is no longer the listed one and the list goes back to the custom
    // row.
    if (changed) sizeList.SetCurSel(0);
}

void CQZ_MivoMyCanvasUI::OnAngleEdited() {
    double typed = 0.0;
    if (!angleBox.GetDouble(typed)) {
        // Without a number the box shows the stored angle again.
        angleBox.SetDouble(settings.angle, 0, kAnglePlaces, true);
        return;
    }
    const double before = SetCanvasAngle(settings, typed);
    angleBox.SetDouble(typed, 0, kLengthPlaces, true);
    // Compared with what the settings hold after the call, not with the typed number, so only a
    // real turn is redrawn.
    if (before != settings.angle) ApplySettingsAndRedraw();
}

void CQZ_MivoMyCanvasUI::OnBoxStepped(CQZ_ControlEditBox* box) {
    // Passes the box's window on as the sender, just as a typed value would arrive.
    OnControlNotify(0, reinterpret_cast<LPARAM>(box->window));
}

void CQZ_MivoMyCanvasUI::OnScrollBar(long) {
    scrollView.OnScrolled();
}

bool CQZ_MivoMyCanvasUI::OnControlNotify(WPARAM, LPARAM control) {
    const auto sender = reinterpret_cast<HWND>(control);
    // A box that is not attached has a null window as well, so a null sender would match it below.
    if (sender == nullptr) return false;
    if (sender == xBox.window) OnPositionEdited(xBox, settings.x);
    else if (sender == yBox.window) OnPositionEdited(yBox, settings.y);
    else if (sender == widthBox.window) OnLengthEdited(true);
    else if (sender == heightBox.window) OnLengthEdited(false);
    else if (sender == angleBox.window) OnAngleEdited();
    else return false;
    return true;
}

// Reads the controls into the settings and answers false for a size that is too small. What was
// read before that point stays taken. The keep proportions box is not read here, since OnCommand
// stores it with each click.
bool CQZ_MivoMyCanvasUI::ApplyControls() {
    double typed = 0.0;
    // Counts a change only when the value differs, so reading untouched controls does not ask for
    // a redraw.
    const auto take = [this](double& field, double value) {
        if (value != field) {
            field = value;
            ++settings.changeCount;
        }
    };
    // A box without a number leaves its setting as it is.
    if (xBox.GetDouble(typed)) take(settings.x, typed / unitFactor);
    if (yBox.GetDouble(typed)) take(settings.y, typed / unitFactor);
    if (widthBox.GetDouble(typed)) {
        if (typed / unitFactor < kLeastTemplateSize) return false;
        SetCanvasWidth(settings, typed / unitFactor);
    }
    if (heightBox.GetDouble(typed)) {
        if (typed / unitFactor < kLeastTemplateSize) return false;
        SetCanvasHeight(settings, typed / unitFactor);
    }
    if (angleBox.GetDouble(typed)) SetCanvasAngle(settings, typed);
    const auto flag = [&](bool& field, std::uint32_t id) {
        const bool on = Checked(window, id);
        if (on != field) {
            field = on;
            ++settings.changeCount;
        }
    };
    flag(settings.flipHorizontal, res::IDC_MAT_TEMPLATE_MIRROR_H);
    flag(settings.flipVertical, res::IDC_MAT_TEMPLATE_MIRROR_V);
    flag(settings.useFillColor, res::IDC_MAT_TEMPLATE_FILL);
    if (!SameColour(fillColor.color, settings.fillColor)) {
        settings.fillColor = fillColor.color;
        ++settings.changeCount;
    }
    // True says that the sizes were acceptable, not that something changed.
    return true;
}

bool CQZ_MivoMyCanvasUI::ApplyAndRedraw() {
    // A size that is too small stops here, before the mat is redrawn.
    if (!ApplyControls()) return false;
    if (target != nullptr) target->RedrawMat();
    return true;
}

void CQZ_MivoMyCanvasUI::Remove() {
    preview.design = nullptr;
    templateObject.reset();
    // With the object and the entry gone, this call empties the name, disables the settings and
    // shows the bare mat. The page itself changes only with OK, which then hands over no object
    // and so takes its template off.
    chosenEntry = nullptr;
    SelectTemplate(nullptr, true);
}

void CQZ_MivoMyCanvasUI::EndWithResult(int result) {
    if (result == IDOK) {
        // Brings the object up to the latest settings, as it is about to leave the window.
        if (templateObject != nullptr) templateObject->ApplyCanvasSettings(settings);
        // The object passes to the target next and may be deleted there, so the preview must not
        // keep pointing to it.
        preview.design = nullptr;
        // An empty object is passed on as well: that is how a removed template is taken off the
        // page.
        if (target != nullptr) target->ReplacePageTemplate(std::move(templateObject));
    }
    preview.design = nullptr;
    EndModal(result);
}

bool CQZ_MivoMyCanvasUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control's number, the high word of wParam its notification code.
    const std::uint32_t id = commandId & 0xFFFF;
    const std::uint32_t code = HIWORD(message.wParam);
    switch (id) {
    case IDOK:
        // When the check fails the window stays open, so the values can be corrected.
        if (Validate()) EndWithResult(IDOK);
        return true;
    case IDCANCEL: EndWithResult(IDCANCEL); return true;
    case res::IDC_MAT_TEMPLATE_REMOVE: Remove(); return true;
    case res::IDC_MAT_TEMPLATE_ZOOM_IN: preview.Zoom(PREVIEW_ZOOM_IN, kZoomStep); return true;
    case res::IDC_MAT_TEMPLATE_ZOOM_OUT: preview.Zoom(PREVIEW_ZOOM_OUT, kZoomStep); return true;
    case res::IDC_MAT_TEMPLATE_FIT_TEMPLATE:
        preview.Zoom(PREVIEW_ZOOM_FIT_OBJECTS, kZoomStep);
        return true;
    case res::IDC_MAT_TEMPLATE_FIT_MAT: preview.Zoom(PREVIEW_ZOOM_FIT_PAGE, kZoomStep); return true;
    case res::IDC_MAT_TEMPLATE_VIEW:
        // Combo boxes also report opening, closing and focus; only a new selection counts.
        if (code == CBN_SELCHANGE) OnViewSelected();
        return true;
    case res::IDC_MAT_TEMPLATE_SIZE:
        if (code == CBN_SELCHANGE) ApplySize(false);
        return true;
    case res::IDC_MAT_TEMPLATE_KEEP_PROPORTIONS: {
        const bool on = Checked(window, id);
        // A notice that brings no change is dropped, so nothing is redrawn for it.
        if (on == settings.keepProportions) return true;
        settings.keepProportions = on;
        if (templateObject != nullptr) {
            // Only the boxes are filled again here; the settings already hold both sides.
            if (on) ShowSize();
            ApplySettingsAndRedraw();
        }
        return true;
    }
    case res::IDC_MAT_TEMPLATE_MIRROR_H:
    case res::IDC_MAT_TEMPLATE_MIRROR_V: {
        const bool horizontal = id == res::IDC_MAT_TEMPLATE_MIRROR_H;
        // A reference, so the steps below serve both directions and write to the right field.
        bool& field = horizontal ? settings.flipHorizontal : settings.flipVertical;
        const bool on = Checked(window, id);
        // Must stop here when nothing changed: the mirror call below turns the object itself over,
        // and one call too many would turn it back.
        if (on == field) return true;
        field = on;
        ++settings.changeCount;
        if (templateObject != nullptr) {
            // The object is mirrored directly and not rebuilt from the settings, so only the
            // preview has to follow.
            if (horizontal)
                templateObject->MirrorHorizontal(false, 0.0);
            else
                templateObject->MirrorVertical(false, 0.0);
            RedrawPreview();
        }
        return true;
    }
    case res::IDC_MAT_TEMPLATE_FILL: {
        const bool on = Checked(window, id);
        if (on == settings.useFillColor) return true;
        settings.useFillColor = on;
        ++settings.changeCount;
        // Needs no test for a template, as ApplySettingsAndRedraw does nothing without one.
        ApplySettingsAndRedraw();
        return true;
    }
    case res::IDC_MAT_TEMPLATE_FILL_COLOR:
        // The control may report without a new colour, and then there is nothing to draw.
        if (!SameColour(fillColor.color, settings.fillColor)) {
            settings.fillColor = fillColor.color;
            ++settings.changeCount;
            ApplySettingsAndRedraw();
        }
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoMyCanvasUI::SelectPane(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size()) return false;
    // Only records the pane; showing, hiding and sizing are left to the dialog's own version.
    currentPane = panes[static_cast<std::size_t>(index)];
    return true;
}

bool CQZ_MivoMyCanvasUI::ReloadPanes() {
    for (CQZ_MivoMyCanvasViewUI* pane : panes) pane->Reload();
    return true;
}

bool CQZ_MivoMyCanvasUI::ResetPanes() {
    for (CQZ_MivoMyCanvasViewUI* pane : panes) pane->Reset();
    return true;
}

bool CQZ_MivoMyCanvasUI::ListTemplateFileIds(std::vector<std::int32_t>& ids) {
    if (templatesPane != nullptr) templatesPane->ListFileIds(ids);
    return false;
}

// Answers the top of the "Settings" group in client pixels, or 0 without the group. The pane's
// height is derived from it, both at the start and after a resize.
int CQZ_MivoMyCanvasUI::GetSettingsTop() {
    HWND group = GetDlgItem(window, static_cast<int>(res::IDC_MAT_TEMPLATE_SETTINGS));
    if (group == nullptr) return 0;
    RECT box{};
    GetWindowRect(group, &box);
    POINT corner{box.left, box.top};
    // GetWindowRect answers in screen coordinates, while the pane is placed in those of the
    // window.
    ScreenToClient(window, &corner);
    return corner.y;
}

// --- CQZ_MivoMyCanvasDialog -----------------------------------------------------------------

CQZ_MivoMyCanvasDialog::CQZ_MivoMyCanvasDialog(CQZ_MivoMatTemplateTarget* target)
    : CQZ_MivoMyCanvasUI(target) {}

CQZ_MivoMyCanvasDialog::~CQZ_MivoMyCanvasDialog() {
    preview.design = nullptr;
}

INT_PTR CQZ_MivoMyCanvasDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_MAT_TEMPLATE), owner, kMatTemplateNumber, nullptr);
}

std::u16string CQZ_MivoMyCanvasDialog::Tabs::GetPaneTitle(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= owner.panes.size()) return {};
    return owner.panes[static_cast<std::size_t>(index)]->GetTitle();
}

int CQZ_MivoMyCanvasDialog::Tabs::GetCurrentPane() {
    for (std::size_t i = 0; i < owner.panes.size(); ++i)
        if (owner.panes[i] == owner.currentPane) return static_cast<int>(i);
    // No pane is current yet, so no tab is either.
    return -1;
}

bool CQZ_MivoMyCanvasDialog::OnInitDialog() {
    tabBar.AttachToDlgItem(res::IDC_MAT_TEMPLATE_TABS, window, dialogNumber);
    menuButton.AttachToDlgItem(res::IDC_MAT_TEMPLATE_MENU, window, dialogNumber);
    CreateControls();
    InitControls();
    RECT client{};
    ::platform::GetClientRect(window, &client);
    // OnSize measures growth from this first size, so it must be stored before the first call of
    // SelectPane.
    initialClient = client;
    const int width = client.right - client.left;
    RECT group{};
    if (HWND settingsGroup = GetDlgItem(window, static_cast<int>(res::IDC_MAT_TEMPLATE_SETTINGS)))
        GetWindowRect(settingsGroup, &group);
    // The pane is as wide as the "Settings" group below it, or as the whole window when that group
    // is not there.
    paneWidth = group.right > group.left ? group.right - group.left : width;
    basePaneHeight = std::max(client.bottom - GetSettingsTop() - kPaneGap, 0);
    // With the group at 300 the pane runs from 28 to 292, so it is 264 high; OnSize reaches the
    // same 300 - 8 - 28.
    const int paneBottom = std::max(GetSettingsTop() - kPaneGap, kTabStripHeight);

    ownedTemplatesPane = std::make_unique<CQZ_MivoMyCanvasView_MyLibrary>(
        this, target != nullptr ? target->GetWorkspace() : nullptr,
        LoadText(res::IDS_MAT_TEMPLATES_TAB), target != nullptr ? target->GetManager() : nullptr);
    // A borrowed pointer to the owned pane, which the pane list shares.
    templatesPane = ownedTemplatesPane.get();
    const RECT paneRect{0, kTabStripHeight, paneWidth, paneBottom};
    templatesPane->CreateChild(MAKEINTRESOURCEW(res::IDD_MAT_TEMPLATE_PANE), &paneRect, this,
                               kTemplatesPaneNumber, true);
    panes.push_back(templatesPane);
    // Kept hidden until SelectPane has given it its size.
    if (templatesPane->CQZ_Dialog::window != nullptr) ShowWindow(templatesPane->CQZ_Dialog::window, SW_HIDE);
    // The tab strip and the menu button must be in the layout before SelectPane, because that
    // already runs OnSize.
    AddControlLayoutEntry(layout, &tabBar, false, false, true, false);
    AddControlLayoutEntry(layout, &menuButton, true, false, false, false);
    SelectPane(0);
    if (templatesPane->CQZ_Dialog::window != nullptr) ShowWindow(templatesPane->CQZ_Dialog::window, SW_SHOW);
    // Comes last, since it looks the page's template up in the pane that was created above.
    UpdateControls();
    return true;
}

bool CQZ_MivoMyCanvasDialog::SelectPane(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= panes.size()) return false;
    CQZ_MivoMyCanvasViewUI* previous = currentPane;
    // The old pane is hidden first, as the panes share one place in the window.
    if (previous != nullptr && previous->CQZ_Dialog::window != nullptr)
        ShowWindow(previous->CQZ_Dialog::window, SW_HIDE);
    // Must be set before OnSize is called, which sizes whichever pane is current.
    currentPane = panes[static_cast<std::size_t>(index)];
    RECT client{};
    ::platform::GetClientRect(window, &client);
    OnSize(client.right - client.left, client.bottom - client.top);
    if (currentPane->CQZ_Dialog::window != nullptr)
        ShowWindow(currentPane->CQZ_Dialog::window, SW_SHOW);
    return true;
}

bool CQZ_MivoMyCanvasDialog::OnSize(int width, int height) {
    // The growth since the window opened: from 800 to 900 wide gives dx = 100. Shrinking below the
    // first size counts as 0, so the controls do not move closer together than they began.
    const int dx = initialClient.left + width - initialClient.right;
    const int dy = initialClient.top + height - initialClient.bottom;
    ApplyControlLayout(layout, std::max(dx, 0), std::max(dy, 0));
    if (currentPane != nullptr && currentPane->CQZ_Dialog::window != nullptr) {
        // The pane ends above the "Settings" group, which keeps its place.
        const int shownHeight = std::max(GetSettingsTop() - kPaneGap - kTabStripHeight, 0);
        // The zeros are ignored because the move is switched off; only the size changes.
        SetWindowPos(currentPane->CQZ_Dialog::window, nullptr, 0, 0, paneWidth, shownHeight,
                     SWP_NOMOVE | SWP_NOZORDER);
        currentPane->OnSize(paneWidth, shownHeight);
        InvalidateRect(window, nullptr, 1);
    }
    return false;
}

bool CQZ_MivoMyCanvasDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    return CQZ_MivoMyCanvasUI::PreTranslateMessage(message);
}

bool CQZ_MivoMyCanvasDialog::OnMouseMove(int x, int y, WPARAM keys) {
    // Without a current pane the movement counts as not handled.
    return currentPane != nullptr && currentPane->OnMouseMove(x, y, keys);
}

bool CQZ_MivoMyCanvasDialog::ShowPaneMenu(HWND button) {
    if (currentPane == nullptr) return false;
    currentPane->ShowOptionsMenu(button);
    return true;
}

bool CQZ_MivoMyCanvasDialog::OnDownloadFinished(const CQZ_FilePath& path) {
    const std::u16string name = path.GetFileName();
    const std::size_t dot = name.rfind(u'.');
    // Tested before the extension is cut out: without a dot the position would wrap round to 0 and
    // the whole name would pass for the extension.
    if (dot == std::u16string::npos || templatesPane == nullptr) return false;
    std::u16string extension = name.substr(dot + 1);
    // Only the letters A to Z are lowered, which is enough to match "Rose.MIVOPAT".
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (extension == u"mivopat") templatesPane->OnDownloadFinished(path);
    return false;
}

bool CQZ_MivoMyCanvasDialog::ReloadTestFolder() {
    return templatesPane != nullptr && templatesPane->ReloadTestFolder();
}

bool RunMatTemplateWindow(CQZ_MivoWorkspaceUI& window) {
    // The target is declared first and so destroyed last: the dialog keeps a pointer to it
    // throughout its life.
    CQZ_MivoWorkspaceMatTemplateTarget target(&window);
    CQZ_MivoMyCanvasDialog dialog(&target);
    return dialog.Run(window.GetHwnd()) == IDOK;
}
