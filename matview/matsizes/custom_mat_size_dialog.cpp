// The Custom Page Size dialog.
#include "matview/matsizes/custom_mat_size_dialog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "matview/matsizes/custom_mat_sizes.h"
#include "model/document/project_document.h"
#include "platform/text/wide_format.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// Lets the user edit a page size in one of three units while the result is held in thousandths of
// an inch. Run builds the dialog and shows it; OnInitDialog attaches the controls, finds the
// shared store and fills the boxes. From then on the size lives in the edit boxes, and unit tells
// how to read them, so numbers and unit must change together. OK goes through ApplyControls, which
// checks both numbers and then saves a preset if asked. Preset changes go straight into the shared
// store, so Cancel does not undo them and presetsChanged reports them separately.
constexpr std::int32_t kSmallestSize = 1000;  // one inch
constexpr int kPresetColumnWidth = 200;
constexpr int kUnitListDropHeight = 80;

// The unit list's rows, in CUSTOM_MAT_UNIT order.
constexpr const char16_t* kUnitRows[] = {u"inches", u"cm", u"mm"};
// A preset row's format by the entry's unit.
constexpr const char16_t* kPresetFormats[] = {u"%s (%.2f x %.2f inch)", u"%s (%.2f x %.2f cm)",
                                              u"%s (%.2f x %.2f mm)"};

// The result is used as an index into kPresetFormats and as a row of the unit list, so a value
// outside 0 to 2, such as -1 or 3, becomes inches.
std::int32_t ValidUnit(std::int32_t unit) {
    return unit >= CUSTOM_MAT_INCHES && unit <= CUSTOM_MAT_MILLIMETRES ? unit : CUSTOM_MAT_INCHES;
}

// The unit list's row for a document's display unit.
std::int32_t UnitOfDocument(std::int32_t documentUnits) {
    switch (documentUnits) {
    case UNITS_MILLIMETRES: return CUSTOM_MAT_MILLIMETRES;
    case UNITS_CENTIMETRES: return CUSTOM_MAT_CENTIMETRES;
    default: return CUSTOM_MAT_INCHES;
    }
}

// Both the arrow ranges and the check on OK take their upper limits from here, which keeps them in
// agreement.
MAT_SIZE_THOUSANDTHS LargestSize() {
    MAT_SIZE_THOUSANDTHS largest;
    GetMaxMatSize(largest.width, largest.height);
    return largest;
}

// The value is zeroed first, so a read that fails without writing leaves 0. Callers here ignore
// the result and go on with the number; on OK a 0 is then refused as smaller than one inch.
bool ReadNumber(CQZ_ControlEditBox& box, double& value) {
    value = 0.0;
    return box.GetDouble(value);
}

}  // namespace

double MatSizeUnitsPerInch(std::int32_t unit) {
    switch (unit) {
    case CUSTOM_MAT_CENTIMETRES: return 2.54;
    case CUSTOM_MAT_MILLIMETRES: return 25.4;
    default: return 1.0;
    }
}

// Goes through inches: 210 mm / 25.4 * 1000 is 8267.7, which is cut to 8267.
std::int32_t MatSizeThousandths(double value, std::int32_t unit) {
    const double thousandths = value / MatSizeUnitsPerInch(unit) * 1000.0;
    // This has to come before the clamp, which passes NaN through, and converting NaN to an
    // integer is undefined. The 0 returned lies below the smallest size, so ApplyControls refuses
    // it.
    if (!std::isfinite(thousandths)) return 0;
    // Far outside every limit either way; keeps the conversion defined.
    const double bounded = std::clamp(thousandths, -2.0e9, 2.0e9);
    // The nudge points away from zero, so 15499.9999999 becomes 15500 while 15499.9 still becomes
    // 15499.
    return static_cast<std::int32_t>(std::trunc(bounded + (bounded >= 0 ? 1e-6 : -1e-6)));
}

CQZ_String MatSizePresetText(const CUSTOM_MAT_SIZE& entry) {
    const std::int32_t unit = ValidUnit(entry.unit);
    // Entries hold thousandths of an inch whatever their unit, which only selects how they are
    // shown. A width of 12000 with unit cm is multiplied by 0.00254 and reads 30.48.
    const double factor = MatSizeUnitsPerInch(unit) / 1000.0;
    CQZ_String text;
    text.Assign(FormatWide(kPresetFormats[unit], entry.name.c_str(), entry.width * factor,
                           entry.height * factor));
    return text;
}

CQZ_MivoCustomMatSizeDialog::CQZ_MivoCustomMatSizeDialog(std::int32_t matWidth,
                                                         std::int32_t matHeight,
                                                         std::int32_t documentUnits)
    : unit(UnitOfDocument(documentUnits)), width(matWidth), height(matHeight) {}

CUSTOM_MAT_SIZE_OUTCOME CQZ_MivoCustomMatSizeDialog::Run(HWND owner, std::int32_t matWidth,
                                                         std::int32_t matHeight,
                                                         std::int32_t documentUnits) {
    CQZ_MivoCustomMatSizeDialog dialog(matWidth, matHeight, documentUnits);
    const INT_PTR result = dialog.DoModal(MAKEINTRESOURCEW(res::IDD_CUSTOM_MAT_SIZE), owner,
                                          kCustomMatSizeDialogNumber, nullptr);
    CUSTOM_MAT_SIZE_OUTCOME outcome;
    // Copied whatever the result, because presets removed before a Cancel are gone from the store
    // all the same.
    outcome.presetsChanged = dialog.presetsChanged;
    // A failed OK may already have overwritten width and height, for instance when the preset name
    // was missing, so they count only if the dialog really ended with IDOK.
    if (result == IDOK) outcome.size = MAT_SIZE_THOUSANDTHS{dialog.width, dialog.height};
    return outcome;
}

bool CQZ_MivoCustomMatSizeDialog::OnInitDialog() {
    widthBox.AttachToDlgItem(res::IDC_MAT_SIZE_WIDTH, window, dialogNumber);
    heightBox.AttachToDlgItem(res::IDC_MAT_SIZE_HEIGHT, window, dialogNumber);
    nameBox.AttachToDlgItem(res::IDC_MAT_SIZE_PRESET_NAME, window, dialogNumber);
    savePresetBox.AttachToDlgItem(res::IDC_MAT_SIZE_SAVE_PRESET, window, dialogNumber);
    presetList.AttachToDlgItem(res::IDC_MAT_SIZE_PRESETS, window, dialogNumber);
    removeButton.AttachToDlgItem(res::IDC_MAT_SIZE_REMOVE, window, dialogNumber);
    removeAllButton.AttachToDlgItem(res::IDC_MAT_SIZE_REMOVE_ALL, window, dialogNumber);
    unitList.AttachToDlgItem(res::IDC_MAT_SIZE_UNITS, window, dialogNumber);

    for (CQZ_ControlEditBox* box : {&widthBox, &heightBox}) {
        box->SetFilterMode(static_cast<std::uint32_t>(EDIT_FILTER::UnsignedDecimal));
    }
    for (const char16_t* row : kUnitRows) unitList.AddString(row);
    unitList.SetDropHeight(kUnitListDropHeight);
    // The name box starts disabled to match the unchecked "Save Preset" box; OnCommand keeps the
    // two in step afterwards.
    nameBox.SetText(u"", false);
    nameBox.Enable(false);
    SendMessageW(savePresetBox.window, BM_SETCHECK, BST_UNCHECKED, 0);

    CQZ_String column;
    column.LoadResource(res::IDS_MAT_SIZE_PRESETS_COLUMN);
    // LVCOLUMNW takes a pointer to writable text, so the caption is copied into a string that
    // lives until the insert message has returned.
    std::u16string columnText(column.view());
    LVCOLUMNW header;
    header.mask = LVCF_TEXT | LVCF_WIDTH;
    header.cx = kPresetColumnWidth;
    header.pszText = columnText.data();
    SendMessageW(presetList.window, LVM_INSERTCOLUMNW, 0, reinterpret_cast<LPARAM>(&header));
    // May be null when no store exists yet. The list then stays empty, and SavePreset makes the
    // store once there is something to put in it.
    store = FindFreeMatSizeEntry();
    FillPresets();

    unitList.SetCurSel(unit);
    // Thousandths to the shown unit: with cm, 8500 * 0.00254 shows as 21.59.
    const double perInch = MatSizeUnitsPerInch(unit) / 1000.0;
    ShowSizes(width * perInch, height * perInch);
    removeButton.Enable(false);
    return true;
}

// Expects numbers already converted to the current unit, and unit itself already set, since the
// arrow ranges are worked out from it. In cm the arrows run from 2.54 upwards in steps of 1.
void CQZ_MivoCustomMatSizeDialog::ShowSizes(double shownWidth, double shownHeight) {
    const MAT_SIZE_THOUSANDTHS largest = LargestSize();
    const double perInch = MatSizeUnitsPerInch(unit);
    widthBox.CreateSpinArrows(perInch, largest.width / 1000.0 * perInch, 1.0);
    heightBox.CreateSpinArrows(perInch, largest.height / 1000.0 * perInch, 1.0);
    widthBox.SetDouble(shownWidth, 0, 2, true);
    heightBox.SetDouble(shownHeight, 0, 2, true);
}

// Each row carries a plain pointer to an entry the store owns. Adding entries does not move them,
// but removing one leaves its row pointing at freed memory, so the list must be refilled after
// every removal.
void CQZ_MivoCustomMatSizeDialog::FillPresets() {
    presetList.DeleteAllItems();
    if (store == nullptr) return;
    int row = 0;
    for (const auto& entry : store->entries) {
        CQZ_String text = MatSizePresetText(*entry);
        std::u16string buffer(text.view());
        LIST_VIEW_ITEM item;
        item.mask = LVIF_TEXT | LVIF_PARAM;
        item.item = row++;
        item.text = buffer.data();
        item.userValue = reinterpret_cast<std::intptr_t>(entry.get());
        presetList.InsertItem(item);
    }
}

// Converts the numbers in the boxes rather than width and height, so a size typed but not yet
// confirmed survives the switch: 8.50 inches becomes 21.59 cm.
void CQZ_MivoCustomMatSizeDialog::ChangeUnit(std::int32_t newUnit) {
    newUnit = ValidUnit(newUnit);
    double w = 0.0, h = 0.0;
    ReadNumber(widthBox, w);
    ReadNumber(heightBox, h);
    // Needs the old unit, so it is computed before unit is overwritten; ShowSizes in turn needs
    // the new one.
    const double factor = MatSizeUnitsPerInch(newUnit) / MatSizeUnitsPerInch(unit);
    unit = newUnit;
    ShowSizes(w * factor, h * factor);
}

void CQZ_MivoCustomMatSizeDialog::UpdateRemoveButton() {
    removeButton.Enable(presetList.GetSelectedIndex() >= 0);
}

void CQZ_MivoCustomMatSizeDialog::RemoveSelectedPreset() {
    const int row = presetList.GetSelectedIndex();
    if (row < 0) return;
    LIST_VIEW_ITEM item;
    item.mask = LVIF_PARAM;
    item.item = row;
    if (!presetList.GetItem(item)) return;
    // The row's entry; the store refuses one it does not hold.
    RemoveCustomMatSize(store, reinterpret_cast<const CUSTOM_MAT_SIZE*>(item.userValue));
    // Rebuilding drops the row of the deleted entry and renumbers those after it. The button is
    // updated last because it depends on the selection in the rebuilt list.
    FillPresets();
    presetsChanged = true;
    UpdateRemoveButton();
}

void CQZ_MivoCustomMatSizeDialog::RemoveAllPresets() {
    // Cancel cannot bring the saved sizes back: ask before they all go.
    if (store != nullptr && !store->entries.empty()) {
        // Starts as No, so nothing is removed unless the message box stores a Yes.
        int answer = IDNO;
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION,
                                          nullptr, &answer),
                           res::IDS_MAT_SIZE_REMOVE_ALL_TITLE, res::IDS_MAT_SIZE_REMOVE_ALL_PROMPT);
        if (answer != IDYES) return;
    }
    if (store != nullptr) ClearCustomMatSizes(store);
    FillPresets();
    presetsChanged = true;
    UpdateRemoveButton();
}

bool CQZ_MivoCustomMatSizeDialog::SavePresetChecked() {
    return SendMessageW(savePresetBox.window, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

// Both numbers are checked before either member changes. False leaves the dialog open for another
// try.
bool CQZ_MivoCustomMatSizeDialog::ApplyControls() {
    double typed[2] = {0.0, 0.0};
    ReadNumber(widthBox, typed[0]);
    ReadNumber(heightBox, typed[1]);
    const MAT_SIZE_THOUSANDTHS size{MatSizeThousandths(typed[0], unit),
                                    MatSizeThousandths(typed[1], unit)};
    const MAT_SIZE_THOUSANDTHS largest = LargestSize();
    const double perInch = MatSizeUnitsPerInch(unit);
    const std::int32_t sizes[2] = {size.width, size.height};
    const std::int32_t limits[2] = {largest.width, largest.height};
    for (int i = 0; i < 2; ++i) {
        // The comparison is made in thousandths, after conversion: 2.54 cm gives 1000 and passes,
        // 2.53 cm gives 996 and is refused. The error box shows the limits converted back to the
        // current unit.
        if (sizes[i] < kSmallestSize || sizes[i] > limits[i]) {
            ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_MAT_SIZE_OUT_OF_RANGE,
                             kSmallestSize / 1000.0 * perInch, limits[i] / 1000.0 * perInch);
            return false;
        }
    }
    width = size.width;
    height = size.height;
    if (!SavePresetChecked()) return true;
    return SavePreset(size);
}

bool CQZ_MivoCustomMatSizeDialog::SavePreset(const MAT_SIZE_THOUSANDTHS& size) {
    nameBox.GetTextFull(presetName);
    if (presetName.IsEmpty()) {
        ShowErrorBoxById(window, res::IDS_INVALID_INPUT, res::IDS_MAT_SIZE_NAME_MISSING);
        return false;
    }
    // AddMatSizeEntry returns null when a store of kind 0 already exists, so the search after it
    // picks up one that was made since the dialog opened.
    if (store == nullptr) store = AddMatSizeEntry();
    if (store == nullptr) store = FindFreeMatSizeEntry();
    if (store == nullptr) return false;
    // The lookup ignores case, so "a4" finds "A4". Overwriting keeps the entry's place and its
    // stored spelling; adding only when nothing is found keeps names unique.
    if (CUSTOM_MAT_SIZE* existing = FindMatSizeByName(store, presetName.c_str())) {
        int answer = 0;
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window,
                                          MB_YESNOCANCEL | MB_ICONEXCLAMATION, nullptr, &answer),
                           res::IDS_INVALID_INPUT, res::IDS_MAT_SIZE_NAME_EXISTS,
                           presetName.c_str());
        // No, Cancel and an unset answer all lead back to the open dialog, where another name can
        // be typed.
        if (answer != IDYES) return false;
        existing->width = size.width;
        existing->height = size.height;
        existing->unit = unit;
    } else {
        auto entry = std::make_unique<CUSTOM_MAT_SIZE>();
        InitCustomMatSize(*entry);
        entry->name.AssignString(presetName);
        entry->width = size.width;
        entry->height = size.height;
        entry->unit = unit;
        // The list is not refilled here, because a true result makes OnCommand end the dialog.
        store->entries.push_back(std::move(entry));
    }
    presetsChanged = true;
    return true;
}

void CQZ_MivoCustomMatSizeDialog::Finish(INT_PTR result) {
    finishedWith = result;
    EndModal(result);
}

bool CQZ_MivoCustomMatSizeDialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    const auto code = static_cast<UINT>(HIWORD(message.wParam));
    switch (commandId) {
    case IDOK:
        // When the input is refused the command still counts as handled, and the dialog stays
        // open.
        if (ApplyControls()) Finish(IDOK);
        return true;
    case IDCANCEL: Finish(IDCANCEL); return true;
    case res::IDC_MAT_SIZE_SAVE_PRESET: nameBox.Enable(SavePresetChecked()); return true;
    case res::IDC_MAT_SIZE_REMOVE: RemoveSelectedPreset(); return true;
    case res::IDC_MAT_SIZE_REMOVE_ALL: RemoveAllPresets(); return true;
    case res::IDC_MAT_SIZE_UNITS:
        // A drop list sends other notifications through the same command, for example when it
        // opens; only a changed selection may trigger a conversion.
        if (code != CBN_SELCHANGE) return false;
        ChangeUnit(unitList.GetCurSel());
        return true;
    default: return false;
    }
}

bool CQZ_MivoCustomMatSizeDialog::OnNotify(WPARAM controlId, NMHDR* header) {
    if (controlId != res::IDC_MAT_SIZE_PRESETS || header == nullptr) return false;
    // LVN_ITEMCHANGED also covers selection by keyboard, which sends no click.
    if (header->code == NM_CLICK || header->code == LVN_ITEMCHANGED) UpdateRemoveButton();
    return false;
}

// Closing the window counts as Cancel and goes through Finish, so finishedWith is set on this path
// too.
bool CQZ_MivoCustomMatSizeDialog::OnClose() {
    Finish(IDCANCEL);
    return true;
}
