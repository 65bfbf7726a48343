/*
 * Shows the type, offset and overcut of a new blade preset, lets the user set its name and type,
 * and gives it to the preset manager. UpdateControls carries the preset's values to the controls,
 * and ApplyControls reads the name and type back on OK. A free name makes ApplyControls return
 * true and OnCommand close the dialog; a replacement closes it from within ApplyControls. The
 * dialog's own preset pointer is empty after either.
 */
#include "cutui/material/add_blade_preset_dialog.h"

#include "cutter/models/cutter.h"
#include "cutter/presets/blade_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "platform/winsys/message_box.h"
#include "resources/resource_ids.h"
#include "ui/dialogs/message_box.h"

using namespace platform;

namespace {

// A holder of the manager named so in any letter case: a user holder first.
CQZ_MivoBladePreset* FindHolderNamed(const CQZ_MivoBladePresetManager& manager,
                                     const CQZ_String& name) {
    if (CQZ_MivoBladePreset* user = manager.FindUserByName(name.c_str(), nullptr)) return user;
    for (std::int32_t i = 0; i < manager.CountStandardPresets(); ++i) {
        CQZ_MivoBladePreset* standard = manager.GetStandardPresetAt(i);
        if (standard->name.IsEqual(name.c_str(), false)) return standard;
    }
    // Null tells ApplyControls that the name is free and the preset can be added as a new one.
    return nullptr;
}

}  // namespace

// Only the preset is owned here; the other pointers are borrowed and must outlive the dialog.
CQZ_MivoCutAddBladePreset4Dialog::CQZ_MivoCutAddBladePreset4Dialog(
    PROJECT_DOCUMENT* doc, CQZ_MivoCutter* cutter_, CQZ_MivoBladePresetManager* manager_,
    std::unique_ptr<CQZ_MivoBladePreset> preset_)
    : document(doc), cutter(cutter_), manager(manager_), preset(std::move(preset_)) {}

bool CQZ_MivoCutAddBladePreset4Dialog::OnInitDialog() {
    // The order matters: controls must be attached before the list is filled, and the list needs
    // its entries before UpdateControls selects one.
    CreateControls();
    InitControls();
    UpdateControls();
    return true;
}

bool CQZ_MivoCutAddBladePreset4Dialog::CreateControls() {
    nameBox.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_NAME, window, dialogNumber);
    typeLabel.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_TYPE_LABEL, window, dialogNumber);
    typeText.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_TYPE, window, dialogNumber);
    offsetLabel.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_OFFSET_LABEL, window, dialogNumber);
    offsetText.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_OFFSET, window, dialogNumber);
    overcutLabel.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_OVERCUT_LABEL, window, dialogNumber);
    overcutText.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_OVERCUT, window, dialogNumber);
    typeList.AttachToDlgItem(res::IDC_ADD_BLADE_PRESET_TYPE_LIST, window, dialogNumber);
    return true;
}

bool CQZ_MivoCutAddBladePreset4Dialog::InitControls() {
    typeList.ResetContent();
    // The entry index doubles as the preset type in SetCurSel and GetCurSel, so each text must
    // stand at the index equal to its PRESET_TYPE value.
    typeList.AddString(u"Cut");
    typeList.AddString(u"Draw");
    return true;
}

void CQZ_MivoCutAddBladePreset4Dialog::UpdateControls() {
    CQZ_MivoCutterSettings* settings = cutter ? cutter->GetSettings() : nullptr;
    // Lengths are converted by the cutter's settings, so without a cutter nothing is filled in,
    // not even the name.
    if (!preset || !settings) return;
    const CQZ_MivoBladePreset& p = *preset;
    typeList.SetCurSel(p.type);
    typeText.SetTextFromResource(p.type == PRESET_TYPE_DRAW ? res::IDS_PRESET_TYPE_DRAW
                                                            : res::IDS_TOOL_KIND_CUT);
    typeText.Show(true);
    typeLabel.Show(true);
    // Reveals label and value together; a preset with neither bit of a pair never gets here for
    // that pair.
    const auto show = [](CQZ_ControlStaticText& label, CQZ_ControlStaticText& value,
                         double millimetres) {
        value.text.Format(u"%.2f mm", millimetres);
        SetWindowTextW(value.window, value.text.c_str());
        label.Show(true);
        value.Show(true);
    };
    // The exact value in device units wins over the list choice when both bits are set. Either way
    // the text is in millimetres, so 0.25 reads "0.25 mm".
    if (p.HasBits(BLADE_PRESET_OFFSET)) {
        show(offsetLabel, offsetText, settings->FromDeviceUnitsX(p.bladeOffset, UNIT_MM));
    } else if (p.HasBits(BLADE_PRESET_OFFSET_CHOICE)) {
        show(offsetLabel, offsetText, settings->GetBladeOffsetChoiceMm(p.bladeOffsetChoice));
    }
    if (p.HasBits(BLADE_PRESET_OVERCUT)) {
        show(overcutLabel, overcutText, settings->FromDeviceUnitsX(p.overcut, UNIT_MM));
    } else if (p.HasBits(BLADE_PRESET_OVERCUT_CHOICE)) {
        show(overcutLabel, overcutText, settings->GetOvercutChoiceMm(p.overcutChoice));
    }
    nameBox.SetText(p.name.c_str(), true);
}

bool CQZ_MivoCutAddBladePreset4Dialog::ApplyControls() {
    // A replacement empties preset, so another OK after it stops here.
    if (!preset || !manager) return false;
    const int type = typeList.GetCurSel();
    // Any other index leaves the type the preset came with.
    if (type == PRESET_TYPE_CUT || type == PRESET_TYPE_DRAW) preset->type = type;
    CQZ_String name;
    nameBox.GetTextFull(name);
    if (name.IsEmpty()) {
        ShowErrorBoxById(window, res::IDS_ERROR, res::IDS_PRESET_NAME_MISSING);
        return false;
    }
    preset->name.AssignString(name);
    if (CQZ_MivoBladePreset* existing = FindHolderNamed(*manager, name)) {
        // Starting from No means that only an explicit Yes replaces anything.
        int answer = IDNO;
        ShowMessageBoxById(InitMessageBox(new MESSAGE_BOX, window, MB_YESNO | MB_ICONEXCLAMATION,
                                          nullptr, &answer),
                           res::IDS_REPLACE_PRESET_CAPTION, res::IDS_REPLACE_PRESET_QUESTION,
                           name.c_str());
        if (answer == IDYES) {
            // The values are copied into the existing object, so pointers to it stay valid. The
            // name is not copied: typing "DEEP" over "deep" keeps "deep".
            existing->type = preset->type;
            existing->bladeOffset = preset->bladeOffset;
            existing->bladeOffsetChoice = preset->bladeOffsetChoice;
            existing->overcut = preset->overcut;
            existing->overcutChoice = preset->overcutChoice;
            manager->SetCurrentPreset(existing);
            preset.reset();
            EndModal(IDOK);
        }
        // False for both answers: after Yes the dialog has already been ended above, after No it
        // stays open for another name.
        return false;
    }
    // Taken before the move, which gives up ownership; the object itself keeps its address, so the
    // pointer can be made current afterwards.
    CQZ_MivoBladePreset* added = preset.get();
    if (!manager->AddUserPreset(std::move(preset))) return false;
    manager->SetCurrentPreset(added);
    return true;
}

bool CQZ_MivoCutAddBladePreset4Dialog::OnCommand(std::uint32_t commandId, DIALOG_MESSAGE& message) {
    // The mask keeps the low word, where WM_COMMAND carries the control identifier.
    switch (commandId & 0xFFFF) {
    case IDOK:
        if (ApplyControls()) EndModal(IDOK);
        // Handled even when the name was refused, so OK does not go on to the base class.
        return true;
    case IDCANCEL: EndModal(IDCANCEL); return true;
    default: return CQZ_Dialog::OnCommand(commandId, message);
    }
}

bool CQZ_MivoCutAddBladePreset4Dialog::OnClose() {
    // Closing the window counts as Cancel: nothing is stored and the preset is destroyed with the
    // dialog.
    EndModal(IDCANCEL);
    return true;
}
