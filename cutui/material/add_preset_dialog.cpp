/*
 * Lets the user name a new material preset, tick which of its values it carries, and store it. The
 * kRows table ties each row's check box and value text to preset bits, and the same row index
 * picks the text in ValueText. UpdateControls turns the preset's masks into visible rows and
 * ticks; ApplyControls turns the ticks back into valueMask and looks the name up in the manager. A
 * free name is added there, then saved and closed by OnCommand, while a user preset of that name
 * goes through AskToReplace, which saves and closes by itself.
 */
#include "cutui/material/add_preset_dialog.h"

#include "cutter/models/cutter.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "foundation/files/app_folders.h"
#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "platform/winsys/dialog.h"
#include "platform/winsys/message_box.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// The rows in template order: check box, value text, the preset's bits, and
// whether the box starts checked whatever the preset includes.
struct ROW_INFO {
    std::uint32_t check;
    std::uint32_t value;
    // May join two bits, either of which is enough to show the row.
    std::uint32_t bits;
    bool startsChecked;
};
// Indexed by the ROW_ values below and in step with the dialog's rows array, so an entry cannot be
// moved or inserted on its own.
constexpr ROW_INFO kRows[CQZ_MivoCutAddPreset4Dialog::kRowCount] = {
    {res::IDC_ADD_PRESET_SPEED, res::IDC_ADD_PRESET_SPEED_VALUE, MATERIAL_SPEED, false},
    {res::IDC_ADD_PRESET_PRESSURE, res::IDC_ADD_PRESET_PRESSURE_VALUE, MATERIAL_PRESSURE, false},
    {res::IDC_ADD_PRESET_SECOND_PRESSURE, res::IDC_ADD_PRESET_SECOND_PRESSURE_VALUE,
     MATERIAL_SCORE_PRESSURE, false},
    {res::IDC_ADD_PRESET_HOLDER, res::IDC_ADD_PRESET_HOLDER_VALUE, MATERIAL_HOLDER, false},
    {res::IDC_ADD_PRESET_BLADE_OFFSET, res::IDC_ADD_PRESET_BLADE_OFFSET_VALUE,
     MATERIAL_BLADE_OFFSET | MATERIAL_BLADE_OFFSET_CHOICE, false},
    {res::IDC_ADD_PRESET_OVERCUT, res::IDC_ADD_PRESET_OVERCUT_VALUE,
     MATERIAL_OVERCUT | MATERIAL_OVERCUT_CHOICE, false},
    {res::IDC_ADD_PRESET_MULTI_CUT, res::IDC_ADD_PRESET_MULTI_CUT_VALUE, MATERIAL_MULTI_CUT, false},
    {res::IDC_ADD_PRESET_QUALITY, res::IDC_ADD_PRESET_QUALITY_VALUE, MATERIAL_QUALITY, false},
    {res::IDC_ADD_PRESET_CUTTING_DEPTH, res::IDC_ADD_PRESET_CUTTING_DEPTH_VALUE,
     MATERIAL_START_DEPTH | MATERIAL_END_DEPTH, true},
    {res::IDC_ADD_PRESET_UP_SPEED, res::IDC_ADD_PRESET_UP_SPEED_VALUE, MATERIAL_UP_SPEED, true},
    {res::IDC_ADD_PRESET_PLUNGE_SPEED, res::IDC_ADD_PRESET_PLUNGE_SPEED_VALUE,
     MATERIAL_PLUNGE_SPEED, true},
    {res::IDC_ADD_PRESET_LIFT_SPEED, res::IDC_ADD_PRESET_LIFT_SPEED_VALUE, MATERIAL_LIFT_SPEED,
     true},
    {res::IDC_ADD_PRESET_BLADE_DEPTH, res::IDC_ADD_PRESET_BLADE_DEPTH_VALUE, MATERIAL_BLADE_DEPTH,
     true},
};

// Positions in kRows, to be changed together with it: ROW_CUTTING_DEPTH is 8, the ninth entry. A
// mismatch would put one value's text beside another value's check box.
enum : std::size_t {
    ROW_SPEED,
    ROW_PRESSURE,
    ROW_SECOND_PRESSURE,
    ROW_HOLDER,
    ROW_BLADE_OFFSET,
    ROW_OVERCUT,
    ROW_MULTI_CUT,
    ROW_QUALITY,
    ROW_CUTTING_DEPTH,
    ROW_UP_SPEED,
    ROW_PLUNGE_SPEED,
    ROW_LIFT_SPEED,
    ROW_BLADE_DEPTH,
};

}  // namespace

CQZ_MivoCutAddPreset4Dialog::CQZ_MivoCutAddPreset4Dialog(
    PROJECT_DOCUMENT* doc, CQZ_MivoCutter* cutter_, CQZ_MivoCutMaterialPresetManager* manager_,
    std::unique_ptr<CQZ_MivoCutMaterialPreset> preset_)
    : document(doc), cutter(cutter_), manager(manager_), preset(std::move(preset_)) {}

bool CQZ_MivoCutAddPreset4Dialog::OnInitDialog() {
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoCutAddPreset4Dialog::CreateControls() {
    nameBox.AttachToDlgItem(res::IDC_ADD_PRESET_NAME, window, dialogNumber);
    typeText.AttachToDlgItem(res::IDC_ADD_PRESET_TYPE, window, dialogNumber);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        rows[i].check.AttachToDlgItem(kRows[i].check, window, dialogNumber);
        rows[i].value.AttachToDlgItem(kRows[i].value, window, dialogNumber);
    }
    return true;
}

// Formats one row's value for display. The text stays empty for an unknown row, or when the
// preset, the cutter or its settings are missing.
CQZ_String CQZ_MivoCutAddPreset4Dialog::ValueText(std::size_t row) const {
    CQZ_String text;
    CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    if (!preset || !cutter || !settings) return text;
    const CQZ_MivoCutMaterialPreset& p = *preset;
    switch (row) {
    // The formatter takes a slider position, so the stored speed is converted first; the pressure
    // rows do the same.
    case ROW_SPEED: cutter->FormatSpeed(cutter->SpeedToSlider(p.speed), text); break;
    case ROW_UP_SPEED: cutter->FormatSpeed(cutter->SpeedToSlider(p.upSpeed), text); break;
    case ROW_PRESSURE: cutter->FormatPressure(cutter->PressureToSlider(p.pressure), text); break;
    case ROW_SECOND_PRESSURE:
        cutter->FormatPressure(cutter->PressureToSlider(p.scorePressure), text);
        break;
    case ROW_HOLDER: text.AssignString(p.holder); break;
    case ROW_BLADE_OFFSET:
        // offeredMask decides the source: the exact value in device units when its bit is offered,
        // otherwise the list choice. ApplyControls prefers the same one, so the text matches what
        // the preset will carry.
        text.Format(u"%.2f mm", (p.offeredMask & MATERIAL_BLADE_OFFSET)
                                    ? settings->FromDeviceUnitsX(p.bladeOffset, UNIT_MM)
                                    : settings->GetBladeOffsetChoiceMm(p.bladeOffsetChoice));
        break;
    case ROW_OVERCUT:
        text.Format(u"%.2f mm", (p.offeredMask & MATERIAL_OVERCUT)
                                    ? settings->FromDeviceUnitsX(p.overcut, UNIT_MM)
                                    : settings->GetOvercutChoiceMm(p.overcutChoice));
        break;
    case ROW_MULTI_CUT: text.Format(u"%d", p.multiCut); break;
    case ROW_QUALITY: {
        // FormatQualityIndex takes a tool rather than a number, so a temporary one is built just
        // to carry the index.
        CQZ_MivoCutterSettingsToolData tool(0, TOOL_HOLDER_BLADE, settings);
        tool.qualityIndex = p.quality;
        settings->FormatQualityIndex(text, tool);
        break;
    }
    case ROW_CUTTING_DEPTH:
        // Two numbers appear only when both depth bits are offered: 2 and 10 read "2, 10".
        if ((p.offeredMask & MATERIAL_START_DEPTH) && (p.offeredMask & MATERIAL_END_DEPTH)) {
            text.Format(u"%d, %d", p.startDepth, p.endDepth);
        } else {
            text.Format(u"%d", p.startDepth);
        }
        break;
    case ROW_PLUNGE_SPEED: text.Format(u"%d", p.plungeSpeed); break;
    case ROW_LIFT_SPEED: text.Format(u"%d", p.liftSpeed); break;
    // Stored from 0 but shown from 1, so a stored 0 reads "1".
    case ROW_BLADE_DEPTH: text.Format(u"%d", p.bladeDepth + 1); break;
    default: break;
    }
    return text;
}

void CQZ_MivoCutAddPreset4Dialog::UpdateControls() {
    if (!preset) return;
    typeText.SetTextFromResource(preset->type == PRESET_TYPE_DRAW ? res::IDS_PRESET_TYPE_DRAW
                                                                  : res::IDS_TOOL_KIND_CUT);
    for (std::size_t i = 0; i < kRowCount; ++i) {
        const bool offered = (preset->offeredMask & kRows[i].bits) != 0;
        // The rows the template hides stay hidden when nothing is offered.
        rows[i].check.Show(offered);
        rows[i].value.Show(offered);
        if (!offered) continue;
        // offeredMask says which rows exist, valueMask which start ticked. With its bit missing
        // from valueMask, the speed row starts clear, but the plunge speed row starts ticked all
        // the same.
        const bool checked = kRows[i].startsChecked || (preset->valueMask & kRows[i].bits) != 0;
        // The tick lives only in the button itself, and ApplyControls reads it back by the same
        // identifier.
        CheckDlgButton(window, static_cast<int>(kRows[i].check),
                       checked ? BST_CHECKED : BST_UNCHECKED);
        const CQZ_String text = ValueText(i);
        rows[i].value.text.AssignString(text);
        SetWindowTextW(rows[i].value.window, text.c_str());
    }
    nameBox.SetText(preset->name.c_str(), true);
    // With the whole name selected, the first key typed replaces the suggestion.
    nameBox.SelectAllText();
}

// Saves through the cutter's settings, so without a cutter nothing is written and the result is
// false. Both callers come here after the manager's preset has been added or overwritten.
bool CQZ_MivoCutAddPreset4Dialog::SavePresets() {
    CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    if (!manager || !settings) return false;
    manager->SetModified(true);
    return settings->SaveMaterialPresets(GetAppFolders().folders[APP_FOLDER_PRESETS]);
}

// Handles a name that a user preset already has. Any answer but Yes leaves that preset, the pages
// and the dialog as they were.
void CQZ_MivoCutAddPreset4Dialog::AskToReplace(CQZ_MivoCutMaterialPreset& existing) {
    int answer = IDNO;
    ShowMessageBoxById(
        InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION, nullptr, &answer),
        res::IDS_REPLACE_PRESET_CAPTION, res::IDS_REPLACE_PRESET_QUESTION, preset->name.c_str());
    if (answer != IDYES) return;
    // The pages' objects are updated while preset still exists, since the reset below destroys it.
    // Empty page slots and pages without a root are skipped.
    if (document) {
        for (const auto& page : document->pages) {
            if (page && page->root) page->root->UpdateCutMaterialPreset(page->root.get(), preset.get());
        }
    }
    // Overwrites the object in place, so the manager keeps its entry and pointers to it stay
    // valid.
    existing.Assign(*preset);
    manager->SetCurrentPreset(&existing);
    // Must follow the page update and Assign, which both read the preset. It also makes a later
    // ApplyControls return at its first check.
    preset.reset();
    SavePresets();
    EndModal(IDOK);
}

bool CQZ_MivoCutAddPreset4Dialog::ApplyControls() {
    if (!preset || !manager) return false;
    CQZ_String name;
    nameBox.GetTextFull(name);
    if (name.IsEmpty()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PRESET_NAME_MISSING);
        return false;
    }
    CQZ_MivoCutMaterialPreset& p = *preset;
    // Set before the name lookups because AskToReplace takes the name for its question from the
    // preset.
    p.name.AssignString(name);
    // Rebuilt from nothing, so a row the user has cleared loses its bits.
    p.valueMask = 0;
    for (std::size_t i = 0; i < kRowCount; ++i) {
        if (IsDlgButtonChecked(window, static_cast<int>(kRows[i].check)) != BST_CHECKED) continue;
        // Hidden rows are not skipped by the loop; this mask gives them 0 even if their box is
        // ticked, so only offered values can be carried.
        std::uint32_t bits = kRows[i].bits & p.offeredMask;
        // A value is carried as the value itself when offered, else as the list entry.
        if (i == ROW_BLADE_OFFSET && (bits & MATERIAL_BLADE_OFFSET)) bits = MATERIAL_BLADE_OFFSET;
        // With both overcut bits offered the choice bit is dropped, so valueMask never holds the
        // two together.
        if (i == ROW_OVERCUT && (bits & MATERIAL_OVERCUT)) bits = MATERIAL_OVERCUT;
        p.valueMask |= bits;
    }
    // Tested before the user presets: standard and custom ones cannot be replaced from here, so
    // the user gets an error and the dialog stays open.
    if (manager->FindByName(name.c_str(), MATERIAL_FIND_STANDARD | MATERIAL_FIND_CUSTOM)) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_STANDARD_PRESET_EXISTS, name.c_str());
        return false;
    }
    if (CQZ_MivoCutMaterialPreset* existing = manager->FindByName(name.c_str(), MATERIAL_FIND_USER)) {
        AskToReplace(*existing);
        // False even after Yes, because AskToReplace has then saved and ended the dialog; true
        // would make OnCommand do both again.
        return false;
    }
    // Kept for SetCurrentPreset, as the unique_ptr gives the object up in the next call.
    CQZ_MivoCutMaterialPreset* added = preset.get();
    if (!manager->AddUserPreset(std::move(preset), MATERIAL_OPTION_MARK_MODIFIED)) return false;
    // Comes after the add, so that the filter is refreshed with the new preset already in the
    // manager.
    manager->RefreshFilter();
    manager->SetCurrentPreset(added);
    return true;
}

bool CQZ_MivoCutAddPreset4Dialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) {
            // ApplyControls only adds the preset to the manager; writing it out is left to this
            // branch.
            SavePresets();
            EndModal(IDOK);
        }
        return true;
    // The preset is still owned by the dialog here, so cancelling discards it without touching the
    // manager.
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoCutAddPreset4Dialog::OnClose() {
    EndModal(IDCANCEL);
    return true;
}
