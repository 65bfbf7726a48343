/*
 * Lets the user pick a pen from the library's sets for the selected objects, and edit those sets.
 * The drop list chooses a set, SelectPenSet hands it to the pen list, and OK sends the list's
 * selected pen through ApplyPen to the selection, the stroke button and the default style. Menu
 * commands ask for a name or a confirmation first, then change the set, refresh the view and save.
 * The pen pointers held here and in the pen list lead into the library, so they are looked up
 * again when the shown set changes and dropped before a removal.
 */
#include "dialogs/pens/pen_color_dialog.h"

#include <algorithm>
#include <string>

#include "appcontrols/swatch/swatch_buttons.h"
#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "model/object/appearance_types.h"
#include "model/object/object_counters.h"
#include "model/object/style_record.h"
#include "model/services/pen_library.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/combo_box_messages.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/menu.h"
#include "resources/resource_ids.h"
#include "ui/controls/color_picker_service.h"
#include "ui/dialogs/message_box.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::uint32_t kRenameDialogNumber = 2162;
constexpr std::size_t kLongestFileNameBytes = 255;
constexpr std::u16string_view kPenSetExtension = u".pens";

void ShowError(HWND owner, std::uint32_t textId) {
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, owner, MB_OK | MB_ICONHAND, nullptr, nullptr),
                       res::IDS_ERROR, textId);
}

// Pens are the same when their unique ids match, whatever their addresses. Null matches nothing,
// not even another null.
bool SamePen(const CQZ_PenRecord* a, const CQZ_PenRecord* b) {
    return a != nullptr && b != nullptr && a->GetUniqueId() == b->GetUniqueId();
}

// The set's own pen with the pen's unique id, or null.
const CQZ_PenRecord* PenInSet(CQZ_PenSetRecord* set, const CQZ_PenRecord* pen) {
    if (set == nullptr || pen == nullptr) return nullptr;
    for (int i = 0; i < set->PenCount(); ++i)
        if (SamePen(set->PenAt(i), pen)) return set->PenAt(i);
    return nullptr;
}

}  // namespace

bool IsUsablePenSetFileName(std::u16string_view name) {
    if (name.empty() || name.find(u"..") != std::u16string_view::npos) return false;
    for (const char16_t c : name)
        if (c == u'/' || c == u'\\' || c < 0x20 || c == 0x7F) return false;
    const std::u16string file = std::u16string(name) + std::u16string(kPenSetExtension);
    // The extension takes 5 bytes, leaving 250 for the name: 250 ASCII letters pass and 251 fail,
    // while letters of two UTF-8 bytes stop fitting after 125.
    return platform::Utf16ToUtf8(file).size() <= kLongestFileNameBytes;
}

CQZ_MivoPenColorDialog::CQZ_MivoPenColorDialog(CQZ_PenLibrary* penLibrary,
                                               const CQZ_PenRecord* initial,
                                               CQZ_MivoWorkspaceUI* owner,
                                               CQZ_MivoControlStrokeButton4* button)
    : library(penLibrary), chosenPen(initial), workspace(owner), strokeButton(button) {
    scrollView.verticalBar = &scrollBar;
    scrollView.lineHeight = kPenRowHeight;
    penList.SetHost(&scrollView);
}

CQZ_MivoPenColorDialog::~CQZ_MivoPenColorDialog() {
    // The handlers point at this dialog, so they are removed before its members are destroyed.
    scrollBar.positionEvent.RemoveHandlersOf(this);
    menuButton.menuOpeningEvent.RemoveHandlersOf(this);
    menuButton.commandEvent.RemoveHandlersOf(this);
    // A menu from LoadMenuW that is not assigned to a window is not freed by the system.
    if (menuButton.menu != nullptr) DestroyMenu(menuButton.menu);
}

bool CQZ_MivoPenColorDialog::CreateControls() {
    bool ok = setList.AttachToDlgItem(res::IDC_PEN_SET_LIST, window, dialogNumber);
    ok &= penList.AttachToDlgItem(res::IDC_PEN_LIST, window, dialogNumber);
    ok &= scrollBar.AttachToDlgItem(res::IDC_PEN_LIST_SCROLL_BAR, window, dialogNumber);
    scrollBar.SetMaximum(0);
    scrollBar.lineStep = 1;
    scrollBar.pageValue = 5;
    scrollBar.positionEvent.AddHandler(this, &CQZ_MivoPenColorDialog::OnScrolled);
    menuButton.menu = LoadMenuW(nullptr, MAKEINTRESOURCEW(res::IDR_PENS_MENU));
    menuButton.useFirstSubmenu = true;
    ok &= menuButton.AttachToDlgItem(res::IDC_PEN_MENU_BUTTON, window, dialogNumber);
    menuButton.commandEvent.AddHandler(this, &CQZ_MivoPenColorDialog::OnMenuCommand);
    menuButton.menuOpeningEvent.AddHandler(this, &CQZ_MivoPenColorDialog::OnMenuOpening);
    menuButton.SetIcon(res::IDI_PEN_MENU);
    return ok;
}

bool CQZ_MivoPenColorDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    // Needs the pen set that UpdateControls has put into the pen list, so it comes last.
    UpdateScrollRange();
    return true;
}

// Rebuilds the drop list and opens the set that holds the chosen pen. Row i has to stay library
// set i, since CurrentListSet uses the row as the index. With no match row 0 is opened; if two
// sets hold the same id, the later one wins.
void CQZ_MivoPenColorDialog::UpdateControls() {
    setList.ResetContent();
    const int count = library != nullptr ? library->SetCount() : 0;
    int current = 0;
    for (int i = 0; i < count; ++i) {
        CQZ_PenSetRecord* set = library->SetAt(i);
        setList.AddString(set->GetName().c_str());
        if (const CQZ_PenRecord* own = PenInSet(set, chosenPen)) {
            current = i;
            // Swaps in the library's own object, as the pen given to the constructor may be
            // another one with the same id.
            chosenPen = own;
        }
    }
    setList.SetCurSel(count > 0 ? current : -1);
    SelectPenSet();
}

CQZ_PenSetRecord* CQZ_MivoPenColorDialog::CurrentListSet() {
    const int row = setList.GetCurSel();
    return library != nullptr && row >= 0 ? library->SetAt(row) : nullptr;
}

void CQZ_MivoPenColorDialog::SelectPenSet() {
    CQZ_PenSetRecord* set = CurrentListSet();
    // A pen that is not in the newly shown set is dropped, so OK has nothing to apply until one is
    // picked there.
    chosenPen = PenInSet(set, chosenPen);
    penList.penSet = set;
    penList.selectedPen = chosenPen;
    penList.Redraw();
}

void CQZ_MivoPenColorDialog::UpdateScrollRange() {
    RECT r{};
    penList.GetClientRect(r);
    const int height = r.bottom - r.top;
    int visible = height / kPenRowHeight;
    if (height % kPenRowHeight != 0) --visible;
    const int pens = penList.penSet != nullptr ? penList.penSet->PenCount() : 0;
    // A view exactly 5 rows high gives a maximum of 7 for 12 pens; with 3 pens the difference is
    // negative and the maximum becomes 0.
    scrollBar.SetMaximum(std::max(0, pens - visible));
}

void CQZ_MivoPenColorDialog::OnScrolled(long) {
    scrollView.OnScrolled();
}

// The workspace, the selection, the button and the default style may each be missing; whichever
// are there still get the pen. False is answered before anything is touched, and OnCommand then
// leaves the dialog open.
bool CQZ_MivoPenColorDialog::ApplyPen() {
    const CQZ_PenRecord* pen = penList.selectedPen;
    if (pen == nullptr) return false;
    chosenPen = pen;
    SELECTION_SET* selection =
        workspace != nullptr ? GetPageSelection(workspace->CurrentEditPage()) : nullptr;
    std::unique_ptr<CQZ_UndoAction_Mivo> action;
    if (workspace != nullptr) {
        CQZ_String name;
        name.LoadResource(res::IDS_UNDO_STROKE_PEN);
        action = workspace->CreateUndoAction(name, 0);
    }
    if (selection != nullptr && action != nullptr) {
        // The old appearance has to be recorded before SetPen overwrites it.
        selection->RecordSimpleAppearanceItems(*action, 2);
        action->BeginEdit(UNDO_EDIT_ITEMS);
    }
    // Counted from here: recording copies objects, which is no change.
    SetChangeCounter(0);
    if (selection != nullptr) selection->SetPen(pen);
    // If the counter is still 0, the action is dropped unrecorded and no empty undo step appears.
    const bool changed = GetChangeCounter() != 0;
    SetChangeCounter(0);
    if (strokeButton != nullptr) {
        CQZ_PenRecord* common = nullptr;
        const int answer = selection != nullptr ? selection->GetCommonPen(common) : QUERY_EMPTY;
        // Without a common pen the colour of the pen just chosen is shown; QUERY_MIXED tells the
        // button that the selection differs.
        const CQZ_Color colour = (common != nullptr ? common : pen)->GetColor();
        strokeButton->SetStrokeColor(&colour, answer == QUERY_MIXED);
    }
    if (STYLE_RECORD* style = GetDefaultStyle()) style->SetPen(pen);
    // A non-null action implies a workspace, so the calls below need no further test. The items
    // are committed and the edit closed before the undo list takes the action.
    if (changed && action != nullptr) {
        action->CommitItems();
        action->EndEdit(UNDO_EDIT_ITEMS);
        workspace->AddUndoAction(std::move(action));
        workspace->RedrawMat(MAT_REDRAW_NONE);
        workspace->UpdatePropertySections();
    }
    return true;
}

void CQZ_MivoPenColorDialog::EndWithResult(INT_PTR result) {
    EndModal(result);
}

bool CQZ_MivoPenColorDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyPen()) EndWithResult(IDOK);
        return true;
    case IDCANCEL: EndWithResult(IDCANCEL); return true;
    case res::IDC_PEN_SET_LIST:
        if (HIWORD(message.wParam) == CBN_SELCHANGE) SelectPenSet();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

void CQZ_MivoPenColorDialog::OnMenuOpening(CQZ_ControlButtonMenu* button) {
    if (button == nullptr || button->menu == nullptr) return;
    HMENU menu = GetSubMenu(button->menu, 0);
    CQZ_PenSetRecord* set = CurrentListSet();
    // This is where the lock takes effect in the dialog: with a locked set just the item for
    // adding a set stays enabled. An item for a new command that edits a set has to be greyed here
    // as well.
    const bool editable = set != nullptr && !set->IsLocked();
    const bool penEditable = editable && penList.selectedPen != nullptr;
    auto enable = [&](std::uint32_t id, bool on) {
        EnableMenuItem(menu, id, MF_BYCOMMAND | (on ? MF_ENABLED : MF_GRAYED));
    };
    enable(res::ID_PENS_ADD_SET, true);
    enable(res::ID_PENS_RENAME_SET, editable);
    enable(res::ID_PENS_REMOVE_SET, editable);
    enable(res::ID_PENS_ADD_COLOR, editable);
    enable(res::ID_PENS_RENAME_COLOR, penEditable);
    enable(res::ID_PENS_REMOVE_COLOR, penEditable);
}

void CQZ_MivoPenColorDialog::OnMenuCommand(unsigned long command) {
    switch (command) {
    case res::ID_PENS_ADD_SET: AddPenSet(); break;
    case res::ID_PENS_RENAME_SET: RenamePenSet(); break;
    case res::ID_PENS_REMOVE_SET: RemovePenSet(); break;
    case res::ID_PENS_ADD_COLOR: AddColor(); break;
    case res::ID_PENS_RENAME_COLOR: RenameColor(); break;
    case res::ID_PENS_REMOVE_COLOR: RemoveColor(); break;
    default: break;
    }
}

// Called through a plain function pointer, so the dialog comes back through the user data that
// AskName stored in the request.
bool CQZ_MivoPenColorDialog::ValidateName(const CQZ_String& text, std::int32_t mode, HWND owner,
                                          void* data) {
    auto* dialog = static_cast<CQZ_MivoPenColorDialog*>(data);
    const std::u16string_view name = text.view();
    if (mode == PEN_NAME_ADD_COLOR || mode == PEN_NAME_RENAME_COLOR) {
        if (name.empty()) {
            ShowError(owner, res::IDS_PEN_NAME_EMPTY);
            return false;
        }
        CQZ_PenSetRecord* set = dialog != nullptr ? dialog->CurrentListSet() : nullptr;
        // Names are compared within the shown set and without regard to case: beside "Red", a new
        // "RED" is refused.
        for (int i = 0; set != nullptr && i < set->PenCount(); ++i)
            if (WideCompareNoCase(set->PenAt(i)->GetName(), name) == 0) {
                ShowError(owner, res::IDS_PEN_NAME_IN_USE);
                return false;
            }
        return true;
    }
    if (name.empty()) {
        ShowError(owner, res::IDS_SAVE_CUT_NO_NAME);
        return false;
    }
    if (mode == PEN_NAME_ADD_SET) {
        // The name becomes the set's file name in the library's folder.
        if (!IsUsablePenSetFileName(name)) {
            ShowError(owner, res::IDS_PEN_SET_NAME_NOT_FILE);
            return false;
        }
        CQZ_PenLibrary* library = dialog != nullptr ? dialog->library : nullptr;
        for (int i = 0; library != nullptr && i < library->SetCount(); ++i)
            if (WideCompareNoCase(library->SetAt(i)->GetName(), name) == 0) {
                ShowError(owner, res::IDS_PEN_SET_NAME_IN_USE);
                return false;
            }
    }
    return true;
}

bool CQZ_MivoPenColorDialog::AskName(std::int32_t mode, const std::u16string& start,
                                     std::u16string& name) {
    // The request is a member used again for each question, so it is reset before being filled.
    nameRequest.Init();
    const bool pen = mode == PEN_NAME_ADD_COLOR || mode == PEN_NAME_RENAME_COLOR;
    nameRequest.captionId = pen ? res::IDS_PEN_NAME_CAPTION : res::IDS_PEN_SET_NAME_CAPTION;
    nameRequest.promptId = pen ? res::IDS_PEN_NAME_LABEL : res::IDS_PEN_SET_NAME_LABEL;
    nameRequest.validator = &CQZ_MivoPenColorDialog::ValidateName;
    nameRequest.userData = this;
    nameRequest.mode = mode;
    nameRequest.text = CQZ_String(start.c_str());
    CQZ_MivoRenameDialog prompt(&nameRequest);
    if (prompt.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME), window, kRenameDialogNumber, nullptr) !=
        IDOK)
        return false;
    // The prompt works on nameRequest through the pointer it was given, so the accepted text is
    // read from there; after a cancel the caller's name is left untouched.
    name = std::u16string(nameRequest.text.view());
    return true;
}

bool CQZ_MivoPenColorDialog::AskYes(std::uint32_t captionId, std::uint32_t questionId,
                                    const std::u16string& name) {
    // Starts at 0, which is not IDYES: No, Cancel and a box that gives no answer all count as a
    // refusal.
    int answer = 0;
    ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                      MB_YESNOCANCEL | MB_ICONEXCLAMATION | MB_SETFOREGROUND,
                                      nullptr, &answer),
                       captionId, questionId, name.c_str());
    return answer == IDYES;
}

void CQZ_MivoPenColorDialog::SaveSet(CQZ_PenSetRecord* set) {
    // A failed save is reported, but the change in memory stays.
    if (set != nullptr && !set->Save()) ShowError(window, res::IDS_PEN_SET_NOT_SAVED);
}

void CQZ_MivoPenColorDialog::AddColor() {
    CQZ_PenSetRecord* set = CurrentListSet();
    if (set == nullptr) return;
    CQZ_Color colour{0, 0, 0, 0, 0, 0, 0, 1.0, COLOR_MODEL_RGB};
    CQZ_ColorPickerService* picker = GetColorPickerService();
    // Colour and name are both obtained before the set is touched, so cancelling either leaves it
    // unchanged.
    if (picker == nullptr || picker->PickColor(window, &colour) != 1) return;
    std::u16string name;
    if (!AskName(PEN_NAME_ADD_COLOR, u"", name)) return;
    set->AddPen(colour, name);
    penList.Redraw();
    SaveSet(set);
}

void CQZ_MivoPenColorDialog::RenameColor() {
    CQZ_PenSetRecord* set = CurrentListSet();
    const CQZ_PenRecord* pen = penList.selectedPen;
    if (set == nullptr || pen == nullptr) return;
    const std::u16string old = pen->GetName();
    std::u16string name;
    // A cancelled or unchanged name ends here, without a needless write of the set's file.
    if (!AskName(PEN_NAME_RENAME_COLOR, old, name) || name == old) return;
    set->RenamePen(pen->GetUniqueId(), name);
    penList.Redraw();
    SaveSet(set);
}

void CQZ_MivoPenColorDialog::RemoveColor() {
    CQZ_PenSetRecord* set = CurrentListSet();
    const CQZ_PenRecord* pen = penList.selectedPen;
    if (set == nullptr || pen == nullptr) return;
    if (!AskYes(res::IDS_REMOVE_PEN_CAPTION, res::IDS_REMOVE_PEN_QUESTION, pen->GetName())) return;
    // Read while the pen still exists; RemovePen finds it by this id.
    const std::int32_t id = pen->GetUniqueId();
    // The list's pointers go before the pen does.
    chosenPen = nullptr;
    penList.selectedPen = nullptr;
    if (!set->RemovePen(id)) return;
    penList.Redraw();
    SaveSet(set);
}

void CQZ_MivoPenColorDialog::AddPenSet() {
    if (library == nullptr) return;
    std::u16string name;
    if (!AskName(PEN_NAME_ADD_SET, u"", name)) return;
    CQZ_PenSetRecord* set = library->AddSet(name);
    if (set == nullptr) return;
    // Rebuilds around the chosen pen, so the view stays on that pen's set; with no chosen pen the
    // first set is opened.
    UpdateControls();
    SaveSet(set);
}

void CQZ_MivoPenColorDialog::RenamePenSet() {
    CQZ_PenSetRecord* set = CurrentListSet();
    if (set == nullptr) return;
    const std::u16string old = set->GetName();
    std::u16string name;
    if (!AskName(PEN_NAME_RENAME_SET, old, name) || name == old) return;
    set->SetName(name);
    UpdateControls();
    SaveSet(set);
}

void CQZ_MivoPenColorDialog::RemovePenSet() {
    CQZ_PenSetRecord* set = CurrentListSet();
    if (set == nullptr || library == nullptr) return;
    if (!AskYes(res::IDS_REMOVE_PEN_SET_CAPTION, res::IDS_REMOVE_PEN_SET_QUESTION, set->GetName()))
        return;
    // These pointers lead to the set or its pens and would dangle once it is removed.
    chosenPen = nullptr;
    penList.selectedPen = nullptr;
    penList.penSet = nullptr;
    // Asked before the removal, while the set's address can still be compared.
    const bool wasCurrent = library->CurrentSet() == set;
    if (!library->RemoveSet(set)) {
        // Its file would bring it back at the next start: it stays.
        ShowError(window, res::IDS_PEN_SET_NOT_DELETED);
        // Puts the set back into the pen list, whose pointers were cleared above.
        UpdateControls();
        return;
    }
    if (wasCurrent) library->SetCurrentSet(library->SetAt(0));
    UpdateControls();
}
