// The New Project dialog.
#include "dialogs/project/new_project_dialog.h"

#include <cmath>
#include <string>

#include "dialogs/transform/object_transform_dialog.h"
#include "foundation/prefs/preferences.h"
#include "matview/matsizes/custom_mat_size_dialog.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"
#include "platform/winsys/controls/edit_messages.h"
#include "platform/winsys/dialog.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"
#include "ui/events/dialog_notify_handler.h"
#include "workspace/window/workspace_ui.h"

using namespace platform;

namespace {

constexpr std::int32_t kFixedWidth = 4250;  // thousandths: every fixed row is 4.25 inches wide
// Whole inches, parallel to kFixedRows: one index, the page size code, serves both. The loops over
// seven codes and the fixedRowCount of 8 depend on this length, so a new size means changing all
// of them together.
constexpr int kFixedHeights[] = {1, 2, 3, 4, 6, 8, 12};
constexpr const char16_t* kFixedRows[] = {u"4.25\" x 1\"", u"4.25\" x 2\"", u"4.25\" x 3\"",
                                          u"4.25\" x 4\"", u"4.25\" x 6\"", u"4.25\" x 8\"",
                                          u"4.25\" x 12\""};
constexpr const char16_t* kSeparatorRow = u"------------------------------------------------------";
// In document unit order, so a row number is the displayUnits value itself. The custom row formats
// below run inches, centimetres, millimetres instead; an index for one must not be used for the
// other.
constexpr const char16_t* kUnitRows[] = {u"Inches", u"Mm", u"Cm"};
// A custom row's size by the entry's unit (CUSTOM_MAT_UNIT order).
constexpr const char16_t* kCustomRowFormats[] = {u"%s (%.2f\" x %.2f\")", u"%s (%.2f x %.2f cm)",
                                                 u"%s (%.2f x %.2f mm)"};
constexpr int kLongestText = 255;

// The dialog's width is the mat's short side, across the fixed rows
// 4.25 inches, and its height the long side: the document and its limits
// keep them the other way round.
std::int32_t ShortSide(const PROJECT_DOCUMENT& document) {
    // A 4.25 x 12 inch mat has matHeight 4250 and matWidth 12000. The side is short only for the
    // fixed rows: a custom or typed size may be wider than it is high, and nothing here swaps the
    // two.
    return document.matHeight;
}
std::int32_t LongSide(const PROJECT_DOCUMENT& document) {
    return document.matWidth;
}
bool SetSides(PROJECT_DOCUMENT& document, std::int32_t width, std::int32_t height) {
    return document.SetMatSizeThousandthsHW(width, height);
}
// The largest width and height in the dialog's sense.
void SideLimits(std::int32_t& width, std::int32_t& height) {
    // The arguments are crossed on purpose, to turn the document's sense of the limits into the
    // dialog's.
    GetMaxMatSize(height, width);
}

std::int32_t ValidDocumentUnit(std::int32_t unit) {
    // Anything outside 0 to 2 becomes inches, including the -1 of a list with no selection. The
    // result can therefore be used as a row of the units list.
    return unit >= 0 && unit <= 2 ? unit : 0;
}

std::int32_t ThousandthsOf(double inches) {
    const double value = inches * 1000.0;
    // The range test keeps the cast to 32 bits defined. The -1 it returns is below the minimum
    // length, so CheckTypedLength refuses it like any other bad size.
    if (!std::isfinite(value) || value > 2.0e9 || value < -2.0e9) return -1;
    // The small nudge makes up for floating-point error before truncation: 4249.9999999 becomes
    // 4250, not 4249. Real fractions are still cut off, so 4250.9 gives 4250.
    return static_cast<std::int32_t>(std::trunc(value + (value >= 0 ? 1e-6 : -1e-6)));
}

}  // namespace

// The dialog owns the new document until HandOver moves it into the workspace's list. The name
// given here is replaced by the name box's text on OK.
CQZ_MivoNewProjectDialog::CQZ_MivoNewProjectDialog(CQZ_MivoWorkspaceUI* owner)
    : document(std::make_unique<PROJECT_DOCUMENT>()), workspace(owner) {
    document->name.Assign(u"Untitled");
}

CQZ_MivoNewProjectDialog::~CQZ_MivoNewProjectDialog() = default;

bool CQZ_MivoNewProjectDialog::CreateControls() {
    nameBox.AttachToDlgItem(res::IDC_NEW_PROJECT_NAME, window, dialogNumber);
    widthBox.AttachToDlgItem(res::IDC_NEW_PROJECT_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_NEW_PROJECT_HEIGHT, window, dialogNumber);
    pageSizeList.AttachToDlgItem(res::IDC_NEW_PROJECT_PAGE_SIZE, window, dialogNumber);
    orientationList.AttachToDlgItem(res::IDC_NEW_PROJECT_ORIENTATION, window, dialogNumber);
    unitsList.AttachToDlgItem(res::IDC_NEW_PROJECT_UNITS, window, dialogNumber);
    for (CQZ_ControlDropList* list : {&pageSizeList, &orientationList, &unitsList})
        GiveListRoom(*list);
    for (CQZ_ControlEditBox* box :
         {static_cast<CQZ_ControlEditBox*>(&nameBox), static_cast<CQZ_ControlEditBox*>(&widthBox),
          static_cast<CQZ_ControlEditBox*>(&heightBox)})
        EnterRunsDefaultButton(*box);
    return true;
}

bool CQZ_MivoNewProjectDialog::InitControls() {
    std::int32_t widthLimit = 0, heightLimit = 0;
    SideLimits(widthLimit, heightLimit);
    const std::int32_t limits[2] = {widthLimit, heightLimit};
    CQZ_ControlEditBoxMeasure* boxes[2] = {&widthBox, &heightBox};
    for (int i = 0; i < 2; ++i) {
        boxes[i]->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
        SendMessageW(boxes[i]->window, EM_LIMITTEXT, kLongestText, 0);
        // One inch up to the mat limit, in inches for now; SetUnits makes the range again in the
        // chosen unit.
        boxes[i]->CreateSpinArrows(1.0, limits[i] / 1000.0, 1.0);
        AddDialogNotifyHandler(boxes[i]->valueEvent, this);
    }
    pageSizeList.ResetContent();
    pageSizeCodes.clear();
    for (int code = 0; code < 7; ++code) {
        pageSizeList.AddString(kFixedRows[code]);
        // pageSizeCodes maps a list row to its index in kFixedHeights. The separator gets no
        // entry.
        pageSizeCodes.push_back(code);
    }
    pageSizeList.AddString(kSeparatorRow);
    // Seven sizes and the separator, so custom rows begin at row 8. With two custom sizes they are
    // rows 8 and 9, and "Custom Size..." is row 10.
    fixedRowCount = 8;
    pageSizeList.AddStringById(res::IDS_CUSTOM_SIZE);
    // The count must be 0 before the rebuild, whose loop then runs once, removes the "Custom
    // Size..." row just added and puts it back after the custom rows.
    customRowCount = 0;
    RebuildCustomRows();
    pageSizeList.SetCurSel(0);
    orientationList.ResetContent();
    orientationList.AddStringById(res::IDS_ORIENTATION_LANDSCAPE);
    orientationList.AddStringById(res::IDS_ORIENTATION_PORTRAIT);
    orientationList.SetCurSel(0);
    unitsList.ResetContent();
    for (const char16_t* row : kUnitRows) unitsList.AddString(row);
    return true;
}

// Deletes from the end of the list, so the remaining row numbers do not shift, then adds the
// store's entries in their own order. CustomEntry relies on that order to turn a row into an entry
// index.
void CQZ_MivoNewProjectDialog::RebuildCustomRows() {
    // The last row ("Custom Size...") and the custom rows before it go.
    for (int i = 0; i <= customRowCount; ++i) {
        const int count = pageSizeList.GetCount();
        // Keeps the fixed sizes and the separator even if the list holds fewer rows than the count
        // says.
        if (count <= fixedRowCount) break;
        pageSizeList.DeleteString(count - 1);
    }
    customRowCount = 0;
    if (CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry()) {
        for (const auto& entry : store->entries) {
            const std::int32_t unit = entry->unit >= 0 && entry->unit <= 2 ? entry->unit : 0;
            // Sizes are stored in thousandths of an inch whatever the entry's unit. At 2.54 units
            // per inch, a width of 5000 is shown as 12.70.
            const double factor = MatSizeUnitsPerInch(unit) / 1000.0;
            const std::u16string text = FormatWide(
                kCustomRowFormats[unit], entry->name.c_str() != nullptr ? entry->name.c_str() : u"",
                entry->width * factor, entry->height * factor);
            pageSizeList.AddString(text.c_str());
            ++customRowCount;
        }
    }
    pageSizeList.AddStringById(res::IDS_CUSTOM_SIZE);
}

// Null for a fixed row, for "Custom Size...", for no selection, and when the store now has fewer
// entries than the list. The entry stays the store's, so the pointer should be used at once and
// not kept.
const CUSTOM_MAT_SIZE* CQZ_MivoNewProjectDialog::CustomEntry(int row) {
    const int index = row - fixedRowCount;
    if (index < 0 || index >= customRowCount) return nullptr;
    CUSTOM_MAT_SIZE_STORE* store = FindFreeMatSizeEntry();
    if (store == nullptr || static_cast<size_t>(index) >= store->entries.size()) return nullptr;
    return store->entries[static_cast<size_t>(index)].get();
}

int CQZ_MivoNewProjectDialog::CustomSizeRow() {
    return fixedRowCount + customRowCount;
}

int CQZ_MivoNewProjectDialog::GetPageSizeCode(int row) {
    // A row without a code counts as code 0. The separator, row 7, therefore acts as the 4.25 x 1
    // inch size.
    if (row < 0 || static_cast<size_t>(row) >= pageSizeCodes.size()) return 0;
    return pageSizeCodes[static_cast<size_t>(row)];
}

int CQZ_MivoNewProjectDialog::FindPageSizeRow(int code) {
    for (size_t row = 0; row < pageSizeCodes.size(); ++row)
        if (pageSizeCodes[row] == code) return static_cast<int>(row);
    return 0;
}

// unitFactor, the number of shown units in an inch, is set here and used by ShowSize,
// OnControlNotify and ApplyControls, so the boxes and the factor must change together. The arrows'
// lower end is one inch in the shown unit, the same minimum that CheckTypedLength enforces.
void CQZ_MivoNewProjectDialog::SetUnits(std::int32_t unit) {
    const DOCUMENT_UNIT_FACTOR chosen = DocumentUnitFactor(ValidDocumentUnit(unit));
    unitFactor = chosen.factor;
    std::int32_t widthLimit = 0, heightLimit = 0;
    SideLimits(widthLimit, heightLimit);
    widthBox.CreateSpinArrows(unitFactor, widthLimit / 1000.0 * unitFactor, 1.0);
    heightBox.CreateSpinArrows(unitFactor, heightLimit / 1000.0 * unitFactor, 1.0);
    widthBox.SetUnit(chosen.boxUnit, true);
    heightBox.SetUnit(chosen.boxUnit, true);
}

void CQZ_MivoNewProjectDialog::ShowSize(double widthInches, double heightInches, int places) {
    widthBox.SetDouble(widthInches * unitFactor, 0, places, true);
    heightBox.SetDouble(heightInches * unitFactor, 0, places, true);
}

void CQZ_MivoNewProjectDialog::UpdateControls() {
    SetUnits(document->displayUnits);
    CQZ_String name;
    if (workspace != nullptr && workspace->documents != nullptr)
        workspace->documents->NextUntitledName(name);
    else
        name.Assign(u"Untitled-1");
    nameBox.SetText(name.c_str(), true);

    const CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // An open document gives the new one its size, orientation and unit; the preferences serve
    // only when none is open.
    if (PROJECT_DOCUMENT* open = workspace != nullptr ? workspace->GetCurrentDocument() : nullptr) {
        SetSides(*document, ShortSide(*open), LongSide(*open));
        document->orientation = open->orientation;
        document->displayUnits = ValidDocumentUnit(open->displayUnits);
    } else {
        // Hundredths of an inch: the long side first.
        SetSides(*document, prefs.last_mat_yu * 10, prefs.last_mat_xu * 10);
        document->orientation = prefs.last_mat_orientation ? MAT_HORIZONTAL : MAT_VERTICAL;
        document->displayUnits = ValidDocumentUnit(prefs.last_mat_units);
    }
    // This must come before ShowSize, which multiplies inches by the factor set here.
    SetUnits(document->displayUnits);

    // "Custom Size..." is the fallback, kept unless the exact size matches a fixed row or a custom
    // entry. A mat of 4250 by 12000 finds code 6 and selects the last fixed size.
    int row = CustomSizeRow();
    bool fixed = false;
    if (ShortSide(*document) == kFixedWidth) {
        for (int code = 0; code < 7; ++code) {
            if (LongSide(*document) != kFixedHeights[code] * 1000) continue;
            row = FindPageSizeRow(code);
            fixed = true;
        }
    }
    for (int i = 0; !fixed && i < customRowCount; ++i) {
        const CUSTOM_MAT_SIZE* entry = CustomEntry(fixedRowCount + i);
        // The name must match the last one used as well as the size, so that of two entries with
        // equal sizes the right one is selected.
        if (entry != nullptr && entry->width == ShortSide(*document) &&
            entry->height == LongSide(*document) &&
            entry->name.IsEqual(
                prefs.last_mat_custom.c_str() != nullptr ? prefs.last_mat_custom.c_str() : u"",
                false)) {
            row = fixedRowCount + i;
            break;
        }
    }
    ShowSize(ShortSide(*document) / 1000.0, LongSide(*document) / 1000.0, 2);
    pageSizeList.SetCurSel(row);
    orientationList.SetCurSel(document->orientation == MAT_HORIZONTAL ? 0 : 1);
    unitsList.SetCurSel(document->displayUnits);
}

bool CQZ_MivoNewProjectDialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

// Only the boxes change here; the document takes its size on OK. Choosing "Custom Size..." finds
// no entry, so the boxes keep their numbers as a starting point for typing.
void CQZ_MivoNewProjectDialog::OnPageSizeChanged() {
    const int row = pageSizeList.GetCurSel();
    if (row >= 0 && row < fixedRowCount) {
        ShowSize(kFixedWidth / 1000.0, kFixedHeights[GetPageSizeCode(row)], 2);
        return;
    }
    if (const CUSTOM_MAT_SIZE* entry = CustomEntry(row))
        ShowSize(entry->width / 1000.0, entry->height / 1000.0, 3);
}

void CQZ_MivoNewProjectDialog::OnUnitsChanged() {
    document->displayUnits = ValidDocumentUnit(unitsList.GetCurSel());
    SetUnits(document->displayUnits);
}

bool CQZ_MivoNewProjectDialog::OnControlNotify(WPARAM, LPARAM control) {
    // Handed over: OK's hand-over moves the focus out of a box (Enter in
    // it runs OK), and the box's notice of it comes after the document went.
    if (document == nullptr) return true;
    const auto box = reinterpret_cast<HWND>(control);
    const bool isWidth = box == widthBox.window;
    if (!isWidth && box != heightBox.window) return false;
    CQZ_ControlEditBoxMeasure& measure = isWidth ? widthBox : heightBox;
    double typed = 0.0;
    if (!measure.GetDouble(typed)) return true;
    // The typed number is in the shown unit: with a factor of 25.4, 107.95 is 4.25 inches. The box
    // is then rewritten with three decimals.
    const double inches = typed / unitFactor;
    measure.SetDouble(unitFactor * inches, 0, 3, true);
    // Compared with the size the document had when the dialog opened.
    const double stored = (isWidth ? ShortSide(*document) : LongSide(*document)) / 1000.0;
    // The selected row decides which size OK uses, so a typed size has to move the list to "Custom
    // Size..." or the boxes would be ignored. The tolerance keeps rounding noise from counting as
    // a change.
    if (std::fabs(inches - stored) > 1e-9) pageSizeList.SetCurSel(CustomSizeRow());
    return true;
}

bool CQZ_MivoNewProjectDialog::CheckTypedLength(std::int32_t thousandths, std::int32_t limit) {
    // Both ends are allowed. The message gives the limits in the shown unit, so they can be
    // compared with what was typed.
    if (thousandths >= 1000 && thousandths <= limit) return true;
    ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_MAT_SIZE_OUT_OF_RANGE,
                     1.0 * unitFactor, limit / 1000.0 * unitFactor);
    return false;
}

bool CQZ_MivoNewProjectDialog::ApplyControls() {
    CQZ_String name;
    nameBox.GetTextFull(name);
    // An empty name is refused without a message, and the dialog stays open.
    if (name.IsEmpty()) return false;
    std::int32_t widthLimit = 0, heightLimit = 0;
    SideLimits(widthLimit, heightLimit);
    const int row = pageSizeList.GetCurSel();
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    // The boxes are read only when the row is neither a fixed size nor a custom entry. With no
    // selection the row is negative, which also leads to the typed size.
    if (row >= 0 && row < fixedRowCount) {
        const int height = kFixedHeights[GetPageSizeCode(row)] * 1000;
        if (heightLimit >= height && widthLimit >= kFixedWidth)
            SetSides(*document, kFixedWidth, height);
    } else if (const CUSTOM_MAT_SIZE* entry = CustomEntry(row)) {
        // Remembered so that UpdateControls can find this entry by name the next time.
        prefs.last_mat_custom = entry->name;
        SetSides(*document, entry->width, entry->height);
    } else {
        // The lengths start at 0, which is below the minimum and so is refused by the check.
        double typed[2] = {0.0, 0.0};
        widthBox.GetDouble(typed[0]);
        heightBox.GetDouble(typed[1]);
        const std::int32_t width = ThousandthsOf(typed[0] / unitFactor);
        const std::int32_t height = ThousandthsOf(typed[1] / unitFactor);
        if (!CheckTypedLength(width, widthLimit) || !CheckTypedLength(height, heightLimit))
            return false;
        SetSides(*document, width, height);
    }
    // The name, orientation and unit are written only after the size checks, so a refused size
    // leaves them as they were.
    document->name = name;
    document->orientation = orientationList.GetCurSel() == 1 ? MAT_VERTICAL : MAT_HORIZONTAL;
    document->displayUnits = ValidDocumentUnit(unitsList.GetCurSel());
    prefs.last_mat_units = document->displayUnits;
    return true;
}

void CQZ_MivoNewProjectDialog::HandOver() {
    // Without a workspace the document stays with the dialog and is freed with it.
    if (workspace == nullptr || workspace->documents == nullptr) return;
    workspace->SaveViewCentre();
    // From here on document is null, and OnControlNotify tests for that when a box loses the focus
    // during closing.
    workspace->documents->AddDocument(std::move(document));
    workspace->OnDocumentActivated(1);
}

bool CQZ_MivoNewProjectDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    switch (commandId & 0xFFFF) {
    case IDOK:
        // A refused entry still counts as handled: returning before EndModal keeps the dialog open
        // for correction.
        if (!ApplyControls()) return true;
        HandOver();
        EndModal(IDOK);
        return true;
    case IDCANCEL:
        // Dropped before the dialog ends, so a late notice from a box meets a null document and
        // returns early.
        document.reset();
        EndModal(IDCANCEL);
        return true;
    case res::IDC_NEW_PROJECT_PAGE_SIZE:
        // Windows sends this code for the user's choice, not for a selection set by CB_SETCURSEL,
        // so filling the lists does not overwrite the boxes.
        if (code == CBN_SELCHANGE) OnPageSizeChanged();
        return true;
    case res::IDC_NEW_PROJECT_UNITS:
        if (code == CBN_SELCHANGE) OnUnitsChanged();
        return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoNewProjectDialog::PreTranslateMessage(DIALOG_MESSAGE& message) {
    // Enter is tried first; the base class gets only the messages that test did not take.
    return RunDefaultOnEnter(*this, message) || CQZ_Dialog::PreTranslateMessage(message);
}
