// The text sections: arch radius, start angle and text position of the
// selected arched texts, and the start offset of a text on a path.
#include "tools/options/text_sections.h"

#include <functional>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "geometry/units.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "model/object/object_counters.h"
#include "model/text/group_text_arch.h"
#include "resources/resource_ids.h"
#include "tools/base/tool_workspace.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"

using namespace platform;

namespace {

// Keeps the footer boxes for arched text and text on a path in step with the page's selection.
// UpdateControls takes the document's unit factor first, then ShowSelection converts the stored
// values with it, writes them into the boxes and remembers the resulting text. An edit comes back
// through OnCommand or OnControlNotify and reaches the selection's setter by way of RunTextStep,
// which wraps it in an undo action. The remembered text tells a real edit from a mere
// notification, so code that writes a box must renew it too.
SELECTION_SET* PageSelection(PROJECT_DOCUMENT* document) {
    PAGE_DATA* page = document != nullptr ? document->currentPage : nullptr;
    // Null stands for no document, no page or a selection of another class alike, so callers have
    // one pointer to test.
    return page != nullptr ? dynamic_cast<SELECTION_SET*>(page->selection.get()) : nullptr;
}

// The unit factor of the document unit and the box's unit.
void FollowDocumentUnit(PROJECT_DOCUMENT* document, CQZ_ControlEditBoxMeasure& box,
                        double& factor) {
    if (document == nullptr) return;
    const char16_t* unitText = nullptr;
    const CQZ_DisplayUnits unit = DocumentDisplayUnits(document);
    // Without a known factor the box keeps the unit it had.
    if (DocumentUnitFactor(unit, factor, unitText))
        box.SetUnit(static_cast<int>(MeasureUnitOf(unit)), false);
}

// One undoable change of the selected texts: the change counter from 0, the
// action begun, the change; handed to the workspace when it succeeded and
// changed something. Answers the change's own answer.
bool RunTextStep(CQZ_ToolWorkspace* workspace, std::uint32_t nameId,
                 const std::function<bool(SELECTION_SET&, CQZ_UndoAction_Mivo*)>& change) {
    PROJECT_DOCUMENT* document = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr;
    SELECTION_SET* selection = PageSelection(document);
    if (selection == nullptr) return false;
    CQZ_String name;
    name.LoadResource(nameId);
    // Must come before the change: the test below reads the counter to learn whether this step
    // altered anything, and a count left from an earlier step would file an empty undo action.
    SetChangeCounter(0);
    std::unique_ptr<CQZ_UndoAction_Mivo> action = workspace->CreateUndoAction(name, 0);
    if (action != nullptr) action->BeginEdit(0);
    const bool done = change(*selection, action.get());
    // A change may succeed and still alter nothing; the action is then destroyed with its pointer
    // on return and the undo list gains no step. The caller is told true all the same.
    if (done && GetChangeCounter() > 0 && action != nullptr) {
        action->CommitItems();
        action->EndEdit(0);
        workspace->AddUndoAction(std::move(action));
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->RefreshProperties(false);
    }
    return done;
}

// The box still shows what the section wrote into it (a focus change
// commits nothing then).
bool Unchanged(CQZ_ControlEditBox& box, const std::u16string& shown) {
    std::u16string text;
    box.GetTextString(text);
    // Compares text, not numbers: where a box shows fewer digits than the stored value has, a
    // number read back would differ from it and an untouched box would overwrite the exact value.
    return text == shown;
}

// Reads the text back from the box instead of formatting it a second time, so that Unchanged
// compares with exactly what the box made of the number.
std::u16string TextOfBox(CQZ_ControlEditBox& box) {
    std::u16string text;
    box.GetTextString(text);
    return text;
}

}  // namespace

// --- Arched text -----------------------------------------------------------------------------

bool CQZ_MivoFooterSectionUI_ToolTextArch::CreateControls() {
    radiusBox.AttachToDlgItem(res::IDC_FOOTER_ARCH_RADIUS, window, dialogNumber);
    angleBox.AttachToDlgItem(res::IDC_FOOTER_ARCH_ANGLE, window, dialogNumber);
    positionList.AttachToDlgItem(res::IDC_FOOTER_ARCH_POSITION, window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolTextArch::InitControls() {
    radiusBox.CreateSpinArrows(0.1, 99999, 0.25);
    angleBox.SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    angleBox.CreateSpinArrows(-360, 360, 5);
    for (CQZ_ControlEditBox* box : {static_cast<CQZ_ControlEditBox*>(&radiusBox), &angleBox}) {
        // Both halves are needed: the hook makes the box notify its dialog, and the registration
        // brings that notification to this section's OnControlNotify.
        box->SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, box);
        AddDialogNotifyHandler(box->valueEvent, this);
    }
    // Emptied first so that a second call does not double the entries. Their order is a rule: the
    // list index itself is stored as the arch type, 0 for the first entry and 1 for the second.
    positionList.ResetContent();
    positionList.AddStringById(res::IDS_ARCH_OUTSIDE);
    positionList.AddStringById(res::IDS_ARCH_INSIDE);
    return true;
}

void CQZ_MivoFooterSectionUI_ToolTextArch::UpdateControls() {
    // The factor has to be current before ShowSelection multiplies by it.
    FollowDocumentUnit(Document(), radiusBox, unitFactor);
    ShowSelection(PageSelection(Document()));
}

// The first arched text among the selected objects supplies all three values, even when others
// differ. With none selected the default radius, angle 0 and position 0 are shown.
void CQZ_MivoFooterSectionUI_ToolTextArch::ShowSelection(SELECTION_SET* selection) {
    double radius = DefaultArchSettings().radius;
    double angle = 0.0;
    int position = 0;
    if (selection != nullptr) {
        for (CQZ_MivoObject* object : selection->objects) {
            auto* arch = dynamic_cast<CQZ_MivoObjectGroupTextArch*>(object);
            if (arch == nullptr) continue;
            radius = arch->archRadius;
            angle = arch->archAngle;
            position = arch->archType;
            break;
        }
    }
    // Stored radius times factor gives the shown one: 2 at a factor of 25.4 shows as 50.8. The
    // angle needs no conversion.
    radiusBox.SetDouble(radius * unitFactor, 0, 3, true);
    angleBox.SetDouble(angle, 0, 2, true);
    positionList.SetCurSel(position);
    shownRadius = TextOfBox(radiusBox);
    shownAngle = TextOfBox(angleBox);
}

bool CQZ_MivoFooterSectionUI_ToolTextArch::OnCommand(std::uint32_t commandId,
                                                     DIALOG_MESSAGE& message) {
    if (commandId != res::IDC_FOOTER_ARCH_POSITION || HIWORD(message.wParam) != CBN_SELCHANGE)
        return false;
    const int index = positionList.GetCurSel();
    // A negative index means that no entry is chosen; the message still counts as handled.
    if (index < 0) return true;
    // Set ahead of the step and whatever its answer, so a position picked with nothing selected
    // still becomes the default.
    DefaultArchSettings().type = index;
    RunTextStep(Workspace(), res::IDS_UNDO_ARCH_POSITION,
                [index](SELECTION_SET& selection, CQZ_UndoAction_Mivo* action) {
                    return selection.SetArchType(index, action);
                });
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolTextArch::OnControlNotify(WPARAM, LPARAM control) {
    const auto changed = reinterpret_cast<HWND>(control);
    double shown = 0.0;
    // A box that was never attached may have a null window too, and a null sender would match it.
    if (changed == nullptr) return true;
    if (changed == radiusBox.window && !Unchanged(radiusBox, shownRadius) &&
        radiusBox.GetDouble(shown)) {
        // The reverse of ShowSelection: 50.8 shown at 25.4 gives 2 again.
        const double radius = shown / unitFactor;
        if (RunTextStep(Workspace(), res::IDS_UNDO_ARCH_RADIUS,
                        [radius](SELECTION_SET& selection, CQZ_UndoAction_Mivo* action) {
                            return selection.SetArchRadius(radius, action);
                        }))
            DefaultArchSettings().radius = radius;
    } else if (changed == angleBox.window && !Unchanged(angleBox, shownAngle) &&
               angleBox.GetDouble(shown)) {
        RunTextStep(Workspace(), res::IDS_UNDO_ARCH_ANGLE,
                    [shown](SELECTION_SET& selection, CQZ_UndoAction_Mivo* action) {
                        return selection.SetArchAngle(shown, action);
                    });
    }
    return true;
}

// --- Text on a path --------------------------------------------------------------------------

bool CQZ_MivoFooterSectionUI_ToolTextPath::CreateControls() {
    offsetBox.AttachToDlgItem(res::IDC_FOOTER_TEXT_PATH_OFFSET, window, dialogNumber);
    return true;
}

bool CQZ_MivoFooterSectionUI_ToolTextPath::InitControls() {
    offsetBox.CreateSpinArrows(0, 99999, 0.25);
    offsetBox.SetNotifyHook(&CQZ_ControlEditBox::NotifyOwnerDialog, &offsetBox);
    AddDialogNotifyHandler(offsetBox.valueEvent, this);
    return true;
}

void CQZ_MivoFooterSectionUI_ToolTextPath::UpdateControls() {
    FollowDocumentUnit(Document(), offsetBox, unitFactor);
    ShowSelection(PageSelection(Document()));
}

void CQZ_MivoFooterSectionUI_ToolTextPath::ShowSelection(SELECTION_SET* selection) {
    const double offset = selection != nullptr ? selection->GetTextOnPathStart() : 0.0;
    // Two conversions: internal units to inches, then inches to the document's unit.
    // OnControlNotify undoes them in the opposite order.
    offsetBox.SetDouble(offset / INTERNAL_UNITS_PER_INCH * unitFactor, 0, 3, true);
    shownOffset = TextOfBox(offsetBox);
}

bool CQZ_MivoFooterSectionUI_ToolTextPath::OnControlNotify(WPARAM, LPARAM control) {
    double shown = 0.0;
    if (reinterpret_cast<HWND>(control) != offsetBox.window || offsetBox.window == nullptr ||
        Unchanged(offsetBox, shownOffset) || !offsetBox.GetDouble(shown))
        return true;
    const double offset = shown / unitFactor * INTERNAL_UNITS_PER_INCH;
    const bool accepted =
        RunTextStep(Workspace(), res::IDS_UNDO_TEXT_PATH_OFFSET,
                    [offset](SELECTION_SET& selection, CQZ_UndoAction_Mivo* action) {
                        return selection.SetTextOnPathStart(offset, action);
                    });
    // Once accepted, the box is rewritten from the stored offset, which also renews shownOffset so
    // that the next focus change commits nothing. After a refusal the typed text stays in the box.
    if (accepted) {
        ShowSelection(PageSelection(Document()));
    } else {
        ShowErrorBoxById(nullptr, res::IDS_INVALID_INPUT, res::IDS_START_OFFSET_POSITIVE);
    }
    return true;
}
