/*
 * Edits one pattern fill record and gives it to the selected objects. Opening attaches the
 * controls, makes the two panes, records the undo state and then loads the selection's common fill
 * into the record. ChoosePattern notes the picked entry; Preview and OK both go through
 * ApplyControls, which reads the boxes and that entry into the record before it is set on the
 * selection. OK and Cancel meet in EndWithResult, which keeps or rolls back the changes. The
 * record holds lengths in inches, and only the boxes use the document's unit.
 */
#include "library/browser/patterns_fill_window.h"

#include <algorithm>
#include <cmath>

#include "appcontrols/swatch/swatch_buttons.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "library/browser/patterns_content_panes.h"
#include "library/entries/pattern_container_entry.h"
#include "library/entries/pattern_image_entry.h"
#include "model/document/project_document.h"
#include "model/object/object.h"
#include "model/object/style_record.h"
#include "foundation/text/log_file.h"
#include "platform/winsys/controls/button_messages.h"
#include "platform/winsys/painting.h"
#include "platform/winsys/window.h"
#include "platform/winsys/window_position.h"
#include "resources/resource_ids.h"
#include "ui/controls/measure_units.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

// Three decimals in every box.
constexpr int kPlaces = 3;
// The spin arrows' ranges.
constexpr double kLengthMinimum = 0.001;
constexpr double kLengthMaximum = 99.0;
constexpr double kLengthStep = 0.1;
constexpr double kAngleMaximum = 360.0;
constexpr double kAngleStep = 5.0;
// Document unit kinds.
constexpr std::int32_t kUnitInches = 0;
constexpr std::int32_t kUnitCentimetres = 2;

// How one document unit is shown; factor is the number of these units in an inch, so inches are
// multiplied by it for display and shown values divided by it.
struct UNIT_KIND {
    double factor;
    int measureUnit;
    const char16_t* label;
};

const UNIT_KIND* UnitKindOf(std::int32_t kind) {
    static const UNIT_KIND kinds[] = {
        {1.0, static_cast<int>(MEASURE_UNIT::Inch), u"inch"},
        {25.4, static_cast<int>(MEASURE_UNIT::Millimetre), u"mm"},
        {2.54, static_cast<int>(MEASURE_UNIT::Centimetre), u"cm"},
    };
    // The kind is the table index, so the rows must stay in the order of the kind numbers: 1 gives
    // the millimetre row. A number outside 0 to 2 gives null, which callers have to handle.
    if (kind < kUnitInches || kind > kUnitCentimetres) return nullptr;
    return &kinds[kind];
}

// A box without a window reads as unchecked.
bool Checked(CQZ_Control& box) {
    return box.window != nullptr && SendMessageW(box.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void SetChecked(CQZ_Control& box, bool on) {
    if (box.window != nullptr)
        SendMessageW(box.window, BM_SETCHECK, on ? BST_CHECKED : BST_UNCHECKED, 0);
}

// Everything below the panes, which keeps to the bottom edge.
constexpr std::uint32_t kSettingsItems[] = {
    1551, 1552, 1553, 1554, 1555, 1556, 1557, 1558, 1559, 1560, 1561, 1562, 1596, 1528, 1529,
    1530, 1531, 1532, 1533, 1534, 1535, 1536, 1537, 1538, 1539, 1540, 1541, 1542, 1543, 1544,
    1545, 1546, 1547, 1548, 1549, 1550};

// Multiplying by a unit factor and dividing again can leave a difference in the last bits; the
// tolerance keeps that from counting as an edit.
bool Differs(double a, double b) {
    return std::fabs(a - b) > 1e-9;
}

}  // namespace

// --- The window's data and settings -----------------------------------------------

CQZ_MivoMyPatternsUI::CQZ_MivoMyPatternsUI(CQZ_MivoWorkspaceUI* workspace,
                                           SELECTION_SET* selection,
                                           CQZ_MivoControlFillButton4* fillButton,
                                           CQZ_UndoAction_Mivo* givenAction)
    : workspace(workspace), selection(selection), fillButton(fillButton),
      givenAction(givenAction) {}

// Defined here because the header only forward-declares CQZ_UndoAction_Mivo, and destroying the
// unique_ptr to it needs the complete type.
CQZ_MivoMyPatternsUI::~CQZ_MivoMyPatternsUI() = default;

namespace {

// Walks groups down to their leaves and stores an entry for each leaf only; the group itself gets
// none. A group of two objects, one of them a group of three, gives four entries.
void RememberFills(CQZ_MivoObject* object,
                   std::vector<std::pair<CQZ_MivoObject*, std::unique_ptr<CQZ_PatternFillRecord>>>& out) {
    if (object == nullptr) return;
    if (!object->children.empty()) {
        for (CQZ_MivoObject* child : object->children) RememberFills(child, out);
        return;
    }
    CQZ_PatternFillRecord* fill = nullptr;
    object->QueryPatternFill(fill);
    // A clone is kept because a preview replaces the object's fill. A null entry means the object
    // had no pattern fill, and Cancel passes that null back to it.
    out.emplace_back(object, fill != nullptr ? std::unique_ptr<CQZ_PatternFillRecord>(fill->Clone())
                                             : nullptr);
}

}  // namespace

// Has to run before the first preview, since it takes the state that Cancel returns to. The
// remembered fills hold plain object pointers, so the objects must outlive the window.
void CQZ_MivoMyPatternsUI::BeginUndo() {
    openingFills.clear();
    if (selection != nullptr)
        for (CQZ_MivoObject* object : selection->objects) RememberFills(object, openingFills);
    // A second call keeps an action already begun, but the list of fills is taken afresh.
    if (givenAction == nullptr && ownAction == nullptr) {
        ownAction = CreateUndoAction();
        if (ownAction != nullptr && selection != nullptr) {
            // The appearance goes into the action while the objects are still untouched;
            // EndWithResult commits the changed state and closes this edit on OK.
            selection->RecordSimpleAppearanceItems(*ownAction, 1);
            ownAction->BeginEdit(UNDO_EDIT_ITEMS);
        }
    }
    // What the objects look like now, for Cancel after a Preview.
    if (CQZ_UndoAction_Mivo* action = UndoActionInUse()) action->CommitItemsToTempFile();
}

// The given action wins over the window's own. Null is possible when neither exists, so callers
// test it.
CQZ_UndoAction_Mivo* CQZ_MivoMyPatternsUI::UndoActionInUse() const {
    return givenAction != nullptr ? givenAction : ownAction.get();
}

// Without a workspace there is no action, and Cancel then relies on the remembered fills alone.
std::unique_ptr<CQZ_UndoAction_Mivo> CQZ_MivoMyPatternsUI::CreateUndoAction() {
    if (workspace == nullptr) return nullptr;
    return workspace->CreateUndoAction(CQZ_String(u"Fill Pattern"), 0);
}

// Takes over the action; with no workspace to receive it, the action is destroyed on return.
void CQZ_MivoMyPatternsUI::AddUndoAction(std::unique_ptr<CQZ_UndoAction_Mivo> action) {
    if (workspace != nullptr) workspace->AddUndoAction(std::move(action));
}

// Falls back to inches when there is no workspace or no current document.
std::int32_t CQZ_MivoMyPatternsUI::DocumentUnit() {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    return document != nullptr ? document->displayUnits : kUnitInches;
}

void CQZ_MivoMyPatternsUI::RedrawMat() {
    if (workspace == nullptr) return;
    workspace->RedrawMatFull();
    workspace->RefreshLayersSection(true);
}

int CQZ_MivoMyPatternsUI::CountSelected() {
    return selection != nullptr ? selection->CountLeafObjects(nullptr) : 0;
}

// Must run once the dialog window exists and before SetUpControls, which writes to the title
// texts' windows and fills the drop list.
bool CQZ_MivoMyPatternsUI::AttachControls() {
    struct MEASURE {
        CQZ_ControlEditBoxMeasure* box;
        std::uint32_t item;
    };
    for (const MEASURE& m : {MEASURE{&xBox, res::IDC_PATTERN_X}, MEASURE{&yBox, res::IDC_PATTERN_Y},
                             MEASURE{&widthBox, res::IDC_PATTERN_WIDTH},
                             MEASURE{&heightBox, res::IDC_PATTERN_HEIGHT},
                             MEASURE{&offsetBox, res::IDC_PATTERN_OFFSET}})
        m.box->AttachToDlgItem(m.item, window, dialogNumber);
    rotateBox.AttachToDlgItem(res::IDC_PATTERN_ROTATE, window, dialogNumber);
    skewBox.AttachToDlgItem(res::IDC_PATTERN_SKEW, window, dialogNumber);
    offsetTypeList.AttachToDlgItem(res::IDC_PATTERN_OFFSET_TYPE, window, dialogNumber);
    xUnit.AttachToDlgItem(res::IDC_PATTERN_X_UNIT, window, dialogNumber);
    yUnit.AttachToDlgItem(res::IDC_PATTERN_Y_UNIT, window, dialogNumber);
    widthUnit.AttachToDlgItem(res::IDC_PATTERN_WIDTH_UNIT, window, dialogNumber);
    heightUnit.AttachToDlgItem(res::IDC_PATTERN_HEIGHT_UNIT, window, dialogNumber);
    offsetUnit.AttachToDlgItem(res::IDC_PATTERN_OFFSET_UNIT, window, dialogNumber);
    mirrorHBox.AttachToDlgItem(res::IDC_PATTERN_MIRROR_H, window, dialogNumber);
    mirrorVBox.AttachToDlgItem(res::IDC_PATTERN_MIRROR_V, window, dialogNumber);
    imageControl.AttachToDlgItem(res::IDC_PATTERN_IMAGE, window, dialogNumber);
    titleText.AttachToDlgItem(res::IDC_PATTERN_TITLE, window, dialogNumber);
    subtitleText.AttachToDlgItem(res::IDC_PATTERN_SUBTITLE, window, dialogNumber);
    return true;
}

void CQZ_MivoMyPatternsUI::SetUpControls() {
    SetWindowTextW(titleText.window, u"");
    SetWindowTextW(subtitleText.window, u"");
    for (CQZ_ControlEditBox* box : {static_cast<CQZ_ControlEditBox*>(&xBox),
                                    static_cast<CQZ_ControlEditBox*>(&yBox),
                                    static_cast<CQZ_ControlEditBox*>(&widthBox),
                                    static_cast<CQZ_ControlEditBox*>(&heightBox),
                                    static_cast<CQZ_ControlEditBox*>(&offsetBox)}) {
        // The filter and arrows are set up before RefreshControls puts the fill's values into the
        // boxes.
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->CreateSpinArrows(kLengthMinimum, kLengthMaximum, kLengthStep);
    }
    for (CQZ_ControlEditBox* box : {&rotateBox, &skewBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        box->CreateSpinArrows(0.0, kAngleMaximum, kAngleStep);
    }
    // The list index is used directly as the fill's offset type, so the three strings have to be
    // added in the order None, Row, Column, matching the PATTERN_OFFSET values.
    offsetTypeList.ResetContent();
    offsetTypeList.AddStringById(res::IDS_TRACE_EDIT_NONE);
    offsetTypeList.AddStringById(res::IDS_PATTERN_ROW_OFFSET);
    offsetTypeList.AddStringById(res::IDS_PATTERN_COLUMN_OFFSET);
    offsetTypeList.SetCurSel(PATTERN_OFFSET_NONE);
}

// Sets the factor that ShowLength and ReadLength share, so it must run before a length is shown.
// The boxes still hold their old numbers afterwards and need to be filled again.
void CQZ_MivoMyPatternsUI::SetUnits(std::int32_t unitKind) {
    const UNIT_KIND* unit = UnitKindOf(unitKind);
    if (unit != nullptr) unitFactor = unit->factor;
    const int measureUnit =
        unit != nullptr ? unit->measureUnit : static_cast<int>(MEASURE_UNIT::Inch);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &widthBox, &heightBox, &offsetBox})
        box->SetUnit(measureUnit, false);
}

void CQZ_MivoMyPatternsUI::UpdateUnitLabels() {
    const UNIT_KIND* unit = UnitKindOf(DocumentUnit());
    const char16_t* label = unit != nullptr ? unit->label : u"";
    for (CQZ_ControlStaticText* text : {&xUnit, &yUnit, &widthUnit, &heightUnit, &offsetUnit})
        if (text->window != nullptr) SetWindowTextW(text->window, label);
}

// In a centimetre document a tile width of 2 inches is shown as 2 * 2.54 = 5.08.
void CQZ_MivoMyPatternsUI::ShowLength(CQZ_ControlEditBoxMeasure& box, double inches) {
    box.SetDouble(inches * unitFactor, 0, kPlaces, true);
}

// The reverse of ShowLength: 5.08 in a centimetre document gives 5.08 / 2.54 = 2 inches. When the
// box has no number, the caller's value is left as it was.
bool CQZ_MivoMyPatternsUI::ReadLength(CQZ_ControlEditBoxMeasure& box, double& inches) {
    double shown = 0.0;
    if (!box.GetDouble(shown)) return false;
    inches = shown / unitFactor;
    return true;
}

void CQZ_MivoMyPatternsUI::RefreshControls() {
    // The unit comes first, as each ShowLength below multiplies by the factor it sets.
    SetUnits(DocumentUnit());
    ShowLength(xBox, fill.originX);
    ShowLength(yBox, fill.originY);
    ShowLength(widthBox, fill.tileWidth);
    ShowLength(heightBox, fill.tileHeight);
    rotateBox.SetDouble(fill.rotation, 0, kPlaces, true);
    skewBox.SetDouble(fill.skew, 0, kPlaces, true);
    // The clamp keeps the list on a real entry when the record holds a type outside the three; the
    // record itself is not changed.
    offsetTypeList.SetCurSel(std::clamp<std::int32_t>(fill.offsetType, PATTERN_OFFSET_NONE,
                                                      PATTERN_OFFSET_COLUMN));
    ShowLength(offsetBox, fill.offset);
    const bool offsetShown = fill.offsetType != PATTERN_OFFSET_NONE;
    offsetBox.Show(offsetShown);
    offsetUnit.Show(offsetShown);
    SetChecked(mirrorHBox, fill.mirrorH);
    SetChecked(mirrorVBox, fill.mirrorV);
    // Source type 1 is a picture file, the same number ApplyControls writes for an image entry.
    // Such fills are looked up in the Load Image pane and skip the library.
    if (fill.sourceType == 1) {
        ChooseFillImage();
        return;
    }
    if (myPatternsPane == nullptr) return;
    CQZ_MivoFileEntry* found = myPatternsPane->FindEntryByPath(fill.sourcePath);
    // A pattern the library does not list is tried as a picture file instead, so that the fill can
    // still have a chosen entry.
    if (found == nullptr) {
        ChooseFillImage();
        return;
    }
    // Open the pattern's folder, then take the entry as that folder lists it.
    if (found->Parent() != nullptr && found->Parent()->kind != MIVO_ENTRY_ROOT)
        myPatternsPane->SelectFolderEntry(found->Parent());
    else
        myPatternsPane->SelectProductLibrary();
    // Looked up anew because the folder was just selected; the first pointer is not used past that
    // point. If the second search finds nothing, the chosen entry stays as it was.
    if (CQZ_MivoFileEntry* again = myPatternsPane->FindEntryByPath(fill.sourcePath))
        ChoosePattern(again);
}

// Tries the imported copy first, then the source file, and adds the file to the pane only when
// neither is listed, which avoids a second entry for the same picture. On failure the chosen entry
// and the current pane stay unchanged.
bool CQZ_MivoMyPatternsUI::ChooseFillImage() {
    if (loadImagePane == nullptr || fill.sourcePath.IsEmpty()) return false;
    CQZ_MivoFileEntry* entry = loadImagePane->FindImageEntryByPath(fill.importCopyPath);
    if (entry == nullptr) entry = loadImagePane->FindImageEntryByPath(fill.sourcePath);
    if (entry == nullptr) entry = loadImagePane->AddImageFile(fill.sourcePath, fill.importCopyPath);
    if (entry == nullptr) return false;
    ChoosePattern(entry);
    // The call is virtual: in the dialog it also hides the old pane and sizes and shows the Load
    // Image pane, which is index 1 in panes.
    SelectPane(1);
    return true;
}

void CQZ_MivoMyPatternsUI::UpdateControls() {
    if (selection != nullptr) {
        CQZ_PatternFillRecord* common = nullptr;
        selection->GetCommonPatternFill(common);
        // The cast lets through only a PATTERN_FILL. With no common fill, or a record of another
        // type, the window's record keeps its current values and those are shown.
        if (auto* pattern = dynamic_cast<PATTERN_FILL*>(common)) fill.Assign(*pattern);
    }
    RefreshControls();
}

void CQZ_MivoMyPatternsUI::ShowImage(const CQZ_Image* image) {
    if (imageControl.window == nullptr) return;
    // The reset happens for a null image too, so the control is repainted without waiting for a
    // new picture.
    imageControl.Reset();
    if (image != nullptr && imageControl.SetImage(*image, 0)) imageControl.FitImage();
    imageControl.Paint();
}

void CQZ_MivoMyPatternsUI::ShowPatternPreview(CQZ_MivoFileEntry* entry) {
    SetWindowTextW(subtitleText.window, u"");
    if (entry == nullptr) {
        SetWindowTextW(titleText.window, u"");
        return;
    }
    // Only these two entry types supply a picture. For another type the title and picture stay as
    // they are, though the subtitle is already cleared.
    std::unique_ptr<CQZ_Image> image;
    if (auto* pattern = dynamic_cast<CQZ_MivoFileEntryMivoPattern*>(entry))
        image = pattern->TakeImage();
    else if (auto* picture = dynamic_cast<CQZ_MivoFileEntryPattern*>(entry))
        image = picture->TakeImage();
    else
        return;
    SetWindowTextW(titleText.window, entry->title.ToWString().c_str());
    ShowImage(image.get());
}

// A null entry is ignored, so an earlier choice stands. The pointer is kept without ownership and
// ApplyControls reads its path later, so the entry has to stay alive until then.
void CQZ_MivoMyPatternsUI::ChoosePattern(CQZ_MivoFileEntry* entry) {
    if (entry == nullptr) return;
    chosenEntry = entry;
    ShowPatternPreview(entry);
}

// Only shows or hides the offset box and its unit; the record takes the new type later, in
// ApplyControls.
void CQZ_MivoMyPatternsUI::OnOffsetTypeChanged() {
    const int type = offsetTypeList.GetCurSel();
    const bool shown = type == PATTERN_OFFSET_ROW || type == PATTERN_OFFSET_COLUMN;
    offsetBox.Show(shown);
    offsetUnit.Show(shown);
}

// Returns false while no pattern is chosen, or when the chosen file cannot be set on the record;
// Preview and OK then do nothing further. A box without a readable number leaves its field as it
// was.
bool CQZ_MivoMyPatternsUI::ApplyControls() {
    if (chosenEntry == nullptr) return false;
    // Counts a change only when the value really differs. With a width of 1.0 in the record,
    // reading 1.0 leaves the counter alone, while 1.5 is stored and raises it by one.
    auto take = [&](double& field, double value) {
        if (Differs(field, value)) {
            field = value;
            ++fill.changeCounter;
        }
    };
    double value = 0.0;
    if (ReadLength(xBox, value)) take(fill.originX, value);
    if (ReadLength(yBox, value)) take(fill.originY, value);
    if (ReadLength(widthBox, value)) take(fill.tileWidth, value);
    if (ReadLength(heightBox, value)) take(fill.tileHeight, value);
    if (rotateBox.GetDouble(value)) take(fill.rotation, value);
    if (skewBox.GetDouble(value)) take(fill.skew, value);
    const int type = offsetTypeList.GetCurSel();
    // An index outside the three entries is ignored and the old type stays. This comes before the
    // offset is read, because the new type decides whether the offset box counts.
    if (type >= PATTERN_OFFSET_NONE && type <= PATTERN_OFFSET_COLUMN && type != fill.offsetType) {
        fill.offsetType = type;
        ++fill.changeCounter;
    }
    // None keeps the offset that was set, for a later Row or Column Offset.
    if (fill.offsetType != PATTERN_OFFSET_NONE && ReadLength(offsetBox, value))
        take(fill.offset, value);
    if (!fill.SetFromFile(chosenEntry->path)) return false;
    // Saved so that RefreshControls knows where to look for the source next time: 1 for a picture
    // file, 2 for a library pattern.
    fill.sourceType = chosenEntry->kind == MIVO_ENTRY_PATTERN_IMAGE ? 1 : 2;
    fill.mirrorH = Checked(mirrorHBox);
    fill.mirrorV = Checked(mirrorVBox);
    return true;
}

// Leaves the undo action uncommitted, so repeated previews add no undo steps and Cancel still
// returns to the state from when the window opened.
void CQZ_MivoMyPatternsUI::PreviewOnSelection() {
    if (!ApplyControls()) return;
    if (selection != nullptr) selection->SetPatternFill(&fill);
    RedrawMat();
}

// If the controls cannot be applied, the window stays open. The fill is set before EndWithResult,
// because the action is committed there and has to see the objects with their new fill.
void CQZ_MivoMyPatternsUI::ApplyToSelection() {
    TraceDebugMessage("GET DATA");
    if (!ApplyControls()) return;
    TraceDebugMessage("SET FILL");
    if (selection != nullptr) selection->SetPatternFill(&fill);
    EndWithResult(PATTERN_FILL_OK);
}

void CQZ_MivoMyPatternsUI::EndWithResult(int result) {
    if (result == PATTERN_FILL_OK) {
        // A given action belongs to the section that began it, which
        // finishes it; the window's own becomes the step.
        if (ownAction != nullptr) {
            // With nothing selected no object changed, so the action is dropped below instead of
            // adding an empty step to the undo history.
            if (CountSelected() > 0) {
                ownAction->CommitItems();
                ownAction->EndEdit(UNDO_EDIT_ITEMS);
                // The commit and the end of the edit come first, as the action now leaves this
                // window's hands.
                AddUndoAction(std::move(ownAction));
            }
            ownAction.reset();
        }
        if (fillButton != nullptr) {
            fillButton->kind = FILL_SWATCH_PATTERN;
            CQZ_Image image;
            // The button counts as a pattern swatch even if the thumbnail fails to load; only its
            // picture is then left alone.
            if (fill.LoadSourceImage(fill.thumbnailPath, image, false)) fillButton->SetPattern(image);
        }
        // The default style gets the fill on OK even when no object is selected. Preview and
        // Cancel do not touch it.
        if (STYLE_RECORD* style = GetDefaultStyle()) style->SetPatternFill(&fill);
    } else {
        // Back to what the objects had when the window opened.
        if (CQZ_UndoAction_Mivo* action = UndoActionInUse()) action->Undo();
        // Comes after the undo so that the remembered fills have the last word, including null for
        // objects that had none.
        for (auto& [object, opening] : openingFills) object->SetPatternFill(opening.get());
        // Dropped without AddUndoAction, so Cancel leaves no step. A given action is undone above
        // but stays with its owner.
        ownAction.reset();
    }
    RedrawMat();
}

bool CQZ_MivoMyPatternsUI::OnDownloadFinished(const CQZ_FilePath& path) {
    // Letters A to Z are lowered before the comparison, so a file ending in MIVOPAT is accepted as
    // well.
    std::u16string extension = path.GetExtension();
    for (char16_t& c : extension)
        if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c - u'A' + u'a');
    if (extension == u"mivopat" && myPatternsPane != nullptr)
        myPatternsPane->OnDownloadFinished(path);
    return false;
}

bool CQZ_MivoMyPatternsUI::ReloadTestFolder() {
    return myPatternsPane != nullptr && myPatternsPane->ReloadTestFolder();
}

// Only moves the pointer; the dialog's override does the hiding, sizing and showing. An index out
// of range changes nothing.
bool CQZ_MivoMyPatternsUI::SelectPane(int index) {
    if (index < 0 || index >= static_cast<int>(panes.size())) return false;
    currentPane = panes[static_cast<std::size_t>(index)];
    return true;
}

bool CQZ_MivoMyPatternsUI::ReloadPanes() {
    for (CQZ_MivoMyPatternsViewUI* pane : panes) pane->Reload();
    return true;
}

bool CQZ_MivoMyPatternsUI::ResetPanes() {
    for (CQZ_MivoMyPatternsViewUI* pane : panes) pane->Reset();
    return true;
}

bool CQZ_MivoMyPatternsUI::ListPatternFileIds(std::vector<std::int32_t>& ids) {
    if (myPatternsPane != nullptr) myPatternsPane->ListFileIds(ids);
    return false;
}

// GetWindowRect answers in screen coordinates, so the corner is converted to the window's client
// area, where the panes are placed. The result is 0 when the group is not there.
int CQZ_MivoMyPatternsUI::GetSettingsTop() {
    HWND group = GetDlgItem(window, res::IDC_PATTERN_ORIGIN_GROUP);
    if (group == nullptr) return 0;
    RECT rect{};
    GetWindowRect(group, &rect);
    POINT corner{rect.left, rect.top};
    ScreenToClient(window, &corner);
    return corner.y;
}

bool CQZ_MivoMyPatternsUI::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The low word is the control's id; the high word of a command can carry a notification code,
    // which would keep the cases from matching.
    const std::uint32_t id = commandId & 0xFFFF;
    switch (id) {
    case res::IDC_PATTERN_OK: ApplyToSelection(); return true;
    case res::IDC_PATTERN_CANCEL: EndWithResult(PATTERN_FILL_CANCEL); return true;
    case res::IDC_PATTERN_PREVIEW: PreviewOnSelection(); return true;
    case IDOK:
        // Enter presses the default button.
        ApplyToSelection();
        return true;
    case res::IDC_PATTERN_OFFSET_TYPE:
        // A drop list sends other notifications as well, such as for opening and closing; they are
        // taken here without effect.
        if (HIWORD(message.wParam) == CBN_SELCHANGE) OnOffsetTypeChanged();
        return true;
    default:
        // The cancel id (Escape) is not handled: the window stays open.
        return CQZ_Dialog::OnCommand(commandId, message);
    }
}

// Rewrites the sender's number at three decimals. Value and box are both in the shown unit, so no
// conversion is needed; a box without a number is left alone.
bool CQZ_MivoMyPatternsUI::OnControlNotify(WPARAM code, LPARAM control) {
    const auto from = reinterpret_cast<HWND>(control);
    for (CQZ_ControlEditBoxMeasure* box : {&xBox, &yBox, &widthBox, &heightBox}) {
        if (box->window != nullptr && box->window == from) {
            double shown = 0.0;
            if (box->GetDouble(shown)) box->SetDouble(shown, 0, kPlaces, true);
            return true;
        }
    }
    return CQZ_Dialog::OnControlNotify(code, control);
}

// --- The window's frame ---------------------------------------------------------------

int CQZ_MivoMyPatternsTabsOwner::GetPaneCount() {
    return static_cast<int>(dialog->panes.size());
}

std::u16string CQZ_MivoMyPatternsTabsOwner::GetPaneTitle(int index) {
    if (index < 0 || index >= GetPaneCount()) return {};
    return dialog->panes[static_cast<std::size_t>(index)]->Title();
}

int CQZ_MivoMyPatternsTabsOwner::GetCurrentPane() {
    const auto& panes = dialog->panes;
    const auto at = std::find(panes.begin(), panes.end(), dialog->currentPane);
    // Gives -1 when no pane is current, as before the first SelectPane.
    return at == panes.end() ? -1 : static_cast<int>(at - panes.begin());
}

// Goes through the virtual SelectPane, so a tab change runs the same steps as a pane change made
// by the window itself.
void CQZ_MivoMyPatternsTabsOwner::SelectPane(int index) {
    dialog->SelectPane(index);
}

CQZ_MivoMyPatternsDialog::CQZ_MivoMyPatternsDialog(CQZ_MivoWorkspaceUI* workspace,
                                                   SELECTION_SET* selection,
                                                   CQZ_MivoControlFillButton4* fillButton,
                                                   CQZ_UndoAction_Mivo* givenAction)
    : CQZ_MivoMyPatternsUI(workspace, selection, fillButton, givenAction) {}

CQZ_MivoMyPatternsDialog::~CQZ_MivoMyPatternsDialog() {
    // Undoes the AddHandler made in OnInitDialog, so the button's event holds no handler of this
    // object while it is being torn down.
    menuButton.clickedEvent.RemoveHandlersOf(this);
    // The panes' windows are children of this one: they go first.
    ownedMyPatterns.reset();
    ownedLoadImage.reset();
}

// Blocks until the window closes; EndWithResult supplies the PATTERN_FILL result through EndModal.
INT_PTR CQZ_MivoMyPatternsDialog::Run(HWND owner) {
    return DoModal(MAKEINTRESOURCEW(res::IDD_PATTERN_FILL), owner, kPatternFillDialogNumber,
                   nullptr);
}

bool CQZ_MivoMyPatternsDialog::CreatePanes() {
    CQZ_String myPatterns, loadImage;
    myPatterns.LoadResource(res::IDS_PATTERNS_TAB_MY_PATTERNS);
    loadImage.LoadResource(res::IDS_PATTERNS_TAB_LOAD_IMAGE);
    ownedMyPatterns = std::make_unique<CQZ_MivoMyPatternsView_MyLibrary>(
        this, workspace, std::u16string(myPatterns.view()));
    ownedLoadImage = std::make_unique<CQZ_MivoMyPatternsView_Image>(
        this, workspace, std::u16string(loadImage.view()));
    myPatternsPane = ownedMyPatterns.get();
    loadImagePane = ownedLoadImage.get();
    // This order fixes the pane indices: 0 is My Patterns, the pane opened first, and 1 is Load
    // Image, which ChooseFillImage selects by number. The list only borrows the panes; the two
    // unique_ptrs own them.
    panes = {myPatternsPane, loadImagePane};
    return true;
}

bool CQZ_MivoMyPatternsDialog::CreateControls() {
    tabBar.AttachToDlgItem(res::IDC_PATTERNS_TABS, window, dialogNumber);
    menuButton.AttachToDlgItem(res::IDC_PATTERNS_MENU, window, dialogNumber);
    originGroup.AttachToDlgItem(res::IDC_PATTERN_ORIGIN_GROUP, window, dialogNumber);
    return AttachControls();
}

bool CQZ_MivoMyPatternsDialog::InitControls() {
    CreatePanes();
    SetUpControls();
    return true;
}

// The order matters: controls are attached before they are set up, panes are made before their
// windows, and the undo state is taken before the user can preview.
bool CQZ_MivoMyPatternsDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    // Measured before SelectPane, whose call to OnSize works out the growth from this opening
    // size.
    GetClientRect(window, &initialClient);
    const int width = initialClient.right - initialClient.left;
    // The panes fill the space between the tab strip and the settings.
    const int settingsTop = GetSettingsTop();
    // With the settings starting at 336, the panes get 336 - 8 - 28 = 300 in height. The lower
    // bound of 0 covers a missing settings group.
    basePaneHeight = std::max(settingsTop - kPatternPaneGap - kPatternTabStripHeight, 0);
    const RECT paneRect{0, kPatternTabStripHeight, width, settingsTop - kPatternPaneGap};
    for (CQZ_MivoMyPatternsViewUI* pane : panes) {
        pane->CreateIn(this, paneRect);
        // Both panes share the same rectangle, so they start hidden and SelectPane shows just one.
        if (pane->window != nullptr) ShowWindow(pane->window, SW_HIDE);
    }
    menuButton.clickedEvent.AddHandler(this, &CQZ_MivoMyPatternsDialog::ShowPaneMenu);
    // The tab strip grows with the width; the menu button keeps to the
    // right edge; the settings keep to the bottom.
    AddControlLayoutEntry(layout, &tabBar, false, false, true, false);
    AddControlLayoutEntry(layout, &menuButton, true, false, false, false);
    for (std::uint32_t item : kSettingsItems)
        if (HWND control = GetDlgItem(window, item))
            CreateControlPlaceholder(layout, control, true, false, false);
    // My Patterns is the default; UpdateControls below can still switch to Load Image when the
    // fill comes from a picture file.
    SelectPane(0);
    BeginUndo();
    UpdateControls();
    UpdateUnitLabels();
    return true;
}

bool CQZ_MivoMyPatternsDialog::SelectPane(int index) {
    if (index < 0 || index >= static_cast<int>(panes.size())) return false;
    // Noted before the base call replaces it. Choosing the current pane again hides nothing but
    // still lays it out.
    CQZ_MivoMyPatternsViewUI* previous = currentPane;
    CQZ_MivoMyPatternsUI::SelectPane(index);
    if (previous != nullptr && previous != currentPane && previous->window != nullptr)
        ShowWindow(previous->window, SW_HIDE);
    RECT client{};
    GetClientRect(window, &client);
    // The new pane may have missed earlier size changes, since OnSize only treats the current one,
    // so it is sized before it is shown.
    OnSize(client.right - client.left, client.bottom - client.top);
    if (currentPane->window != nullptr) ShowWindow(currentPane->window, SW_SHOW);
    tabBar.Redraw();
    return true;
}

// Works from the growth since opening, not since the last call. A client area opened 600 high and
// now 700 gives dy = 100, and the pane becomes 100 higher than its base height.
bool CQZ_MivoMyPatternsDialog::OnSize(int width, int height) {
    const int dx = initialClient.left + width - initialClient.right;
    const int dy = initialClient.top + height - initialClient.bottom;
    // Growth is held at 0 or more, so a window smaller than at opening keeps the opening layout
    // instead of pushing the settings into the panes.
    ApplyControlLayout(layout, std::max(dx, 0), std::max(dy, 0));
    // The settings below the panes move down with the bottom edge.
    if (currentPane != nullptr && currentPane->window != nullptr) {
        const int paneHeight = basePaneHeight + std::max(dy, 0);
        // The position arguments are ignored because of SWP_NOMOVE; the pane stays just below the
        // tab strip and only its size changes.
        SetWindowPos(currentPane->window, nullptr, 0, 0, width, std::max(paneHeight, 0),
                     SWP_NOMOVE | SWP_NOZORDER);
        currentPane->LayoutPanes();
        InvalidateRect(window, nullptr, true);
    }
    return false;
}

bool CQZ_MivoMyPatternsDialog::OnMouseMove(int x, int y, WPARAM keys) {
    return currentPane != nullptr && currentPane->OnMouseMove(x, y, keys);
}

bool CQZ_MivoMyPatternsDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // For WM_DRAWITEM, wParam is the control's id and lParam points to the drawing data, so just
    // the menu button's own request is drawn here.
    if (message.message == WM_DRAWITEM && message.wParam == res::IDC_PATTERNS_MENU &&
        message.lParam != 0)
        menuButton.DrawButton(*reinterpret_cast<const DRAWITEMSTRUCT*>(message.lParam));
    return false;
}

// The menu depends on the pane in front; without a current pane the click does nothing.
void CQZ_MivoMyPatternsDialog::ShowPaneMenu(CQZ_MivoMenuButton* button) {
    if (currentPane != nullptr) currentPane->ShowOptionsMenu(button);
}

void CQZ_MivoMyPatternsDialog::ChoosePattern(CQZ_MivoFileEntry* entry) {
    CQZ_MivoMyPatternsUI::ChoosePattern(entry);
}

void CQZ_MivoMyPatternsDialog::EndWithResult(int result) {
    // The fills, the undo action and the redraw are dealt with first; only then is the modal run
    // told to end with the result.
    CQZ_MivoMyPatternsUI::EndWithResult(result);
    EndModal(result);
}
