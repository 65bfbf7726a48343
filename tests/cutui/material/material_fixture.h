/*
 * Runs the material controls inside a real but headless dialog, so that tests act on them through
 * window messages and read the results from the settings. The test fixture owns one cutter, fills
 * its settings with known presets and opens a host on it; the host creates the controls its
 * feature words ask for and forwards commands, scrolls, steps and edit notices to the group.
 * Tests, host and group share the cutter's settings, so a change made by one is seen by the
 * others. Features and counts must therefore be set before the host is opened, as its controls are
 * created at that point.
 */
#pragma once
// The material controls in a small host dialog of the tests' own: a template
// with every item of the group, the build's own cutter with its standard
// presets, two user presets and a user holder, and the presets folder in a
// private temporary folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "cutter/models/brantle.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_controls.h"
#include "cutui/material/material_features.h"
#include "foundation/files/app_folders.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "tests/ui/dialogs/ui_dialog_test_support.h"
#include "ui/dialogs/dialog.h"

namespace material_test {

// Must equal the id in the dialog element of the template, because Open creates the window by this
// number.
constexpr std::uint32_t kHostTemplate = 9101;

// Every item of the group; the optional ones start hidden, as the hosts'
// templates have them.
inline const char* HostTemplate() {
    // The item ids have to match the control id constants through which the tests find each
    // window. A style with ~WS_VISIBLE takes visibility away, so such an item stays hidden until
    // it is shown by code. The Up Speed stepper has no such style, and the read-only test relies
    // on it being visible from the start.
    return R"(<dialog id='9101' caption='Material' width='250'
        style='WS_POPUP|WS_CAPTION|WS_SYSMENU|DS_MODALFRAME|WS_VISIBLE'>
      <rows labelwidth='60' spacing='3'>
        <row><label id='2143' text='Tool:' width='60'/><combo id='1807' style='CBS_DROPDOWNLIST'/></row>
        <row><label id='2450' text='Kind:' width='60'/><combo id='2451' style='CBS_DROPDOWNLIST'/></row>
        <row><label text='Preset:' width='60'/><combo id='1361' style='CBS_DROPDOWNLIST'/>
             <button id='1370' text='' width='14' style='BS_ICON'/><button id='1138' text='' width='14' style='BS_ICON'/></row>
        <row><label text='Holder:' width='60'/><combo id='1360' style='CBS_DROPDOWNLIST'/>
             <button id='1372' text='' width='14' style='BS_ICON|~WS_VISIBLE'/><button id='1139' text='' width='14' style='BS_ICON|~WS_VISIBLE'/></row>
        <row><label text='Lines:' width='60'/><combo id='1362' style='CBS_DROPDOWNLIST'/></row>
        <check id='2221' text='Prompt for pen color change' style='~WS_VISIBLE'/>
        <row><label id='1376' text='Speed:' width='60'/><control id='1364' class='msctls_trackbar32' style='WS_TABSTOP|TBS_HORZ|TBS_NOTICKS' height='14'/>
             <control id='2428' class='msctls_updown32' width='10' height='14'/><label id='1437' text='' width='40'/></row>
        <row><label id='1377' text='Pressure:' width='60'/><control id='1365' class='msctls_trackbar32' style='WS_TABSTOP|TBS_HORZ|TBS_NOTICKS' height='14'/>
             <control id='2427' class='msctls_updown32' width='10' height='14'/><label id='1438' text='' width='40'/></row>
        <row><label id='2265' text='Up Speed:' width='60'/><control id='1805' class='msctls_trackbar32' style='WS_TABSTOP|TBS_HORZ|TBS_NOTICKS' height='14'/>
             <control id='2429' class='msctls_updown32' width='10' height='14'/><label id='2266' text='' width='40'/></row>
        <row><label id='2460' text='Second Pressure:' width='60'/><control id='2458' class='msctls_trackbar32' style='WS_TABSTOP|TBS_HORZ|TBS_NOTICKS' height='14'/>
             <control id='2459' class='msctls_updown32' width='10' height='14'/><label id='2461' text='' width='40'/></row>
        <row><label id='1381' text='Blade Offset:' width='60' style='~WS_VISIBLE'/><edit id='1843' style='~WS_VISIBLE'/><combo id='1366' style='CBS_DROPDOWNLIST|~WS_VISIBLE'/></row>
        <row><label id='2008' text='Overcut:' width='60' style='~WS_VISIBLE'/><edit id='1380' style='~WS_VISIBLE'/><combo id='1367' style='CBS_DROPDOWNLIST|~WS_VISIBLE'/></row>
        <row><label id='2009' text='Quality:' width='60' style='~WS_VISIBLE'/><combo id='1368' style='CBS_DROPDOWNLIST|~WS_VISIBLE'/></row>
        <row><label id='2448' text='Blade Depth:' width='60' style='~WS_VISIBLE'/><combo id='2447' style='CBS_DROPDOWNLIST|~WS_VISIBLE'/></row>
        <row><label id='1417' text='Multi-Cut:' width='60' style='~WS_VISIBLE'/><combo id='1363' style='CBS_DROPDOWNLIST|~WS_VISIBLE'/></row>
        <row><label id='2199' text='Start Depth:' width='60'/><combo id='2193' style='CBS_DROPDOWNLIST'/></row>
        <row><label id='2200' text='End Depth:' width='60'/><combo id='2194' style='CBS_DROPDOWNLIST'/></row>
        <row><combo id='2195' style='CBS_DROPDOWNLIST'/><combo id='2196' style='CBS_DROPDOWNLIST'/>
             <combo id='2198' style='CBS_DROPDOWNLIST'/><combo id='2197' style='CBS_DROPDOWNLIST'/></row>
        <buttons><defbutton id='1' text='OK'/><button id='2' text='Cancel'/></buttons>
      </rows>
    </dialog>)";
}

// A host as the cut dialogs build one: the group beside the dialog, its
// creators chosen by the features, the host's messages routed to it.
class MaterialHost : public CQZ_Dialog, public CQZ_MivoCutSettingsMaterialControls4 {
public:
    // The dialog is the first base and so is already constructed when the controls base receives
    // this. The cutter is dereferenced for its ranges and must not be null; it also has to outlive
    // the host.
    explicit MaterialHost(CQZ_MivoCutter* cutter)
        : CQZ_MivoCutSettingsMaterialControls4(this, nullptr, cutter) {
        // The limits are read here, before any window exists, so they are ready when the sliders
        // are created.
        cutter->GetSpeedRange(speedMin, speedMax);
        cutter->GetPressureRange(pressureMin, pressureMax);
    }
    // Creation comes first, since UpdateControls works on controls that must already exist.
    bool OnInitDialog() override {
        CreateControls();
        UpdateControls();
        return true;
    }
    // The preset controls are created unconditionally and first; the other creators depend on the
    // feature bits. Blade depth is tested in the second word, features2, and the remaining bits in
    // features.
    bool CreateControls() override {
        CreateMaterialControls();
        InitMaterialControls();
        if (features & FEATURE_HOLDER) CreateHolderControls();
        // The edit box wins if both offset bits are set, so only one of the two offset controls is
        // created. The overcut below follows the same rule.
        if (features & FEATURE_BLADE_OFFSET_EDIT) {
            CreateBladeOffsetEdit();
        } else if (features & FEATURE_BLADE_OFFSET_LIST) {
            CreateBladeOffsetList();
        }
        if (features & FEATURE_OVERCUT_EDIT) {
            CreateOvercutEdit();
        } else if (features & FEATURE_OVERCUT_LIST) {
            CreateOvercutList();
        }
        if (features & FEATURE_QUALITY) CreateQualityList();
        if (features2 & FEATURE_BLADE_DEPTH) CreateBladeDepthList();
        if (features & FEATURE_MULTI_CUT) CreateMultiCutList();
        return true;
    }
    // The group's own OnCommand and OnNotify stay callable beside the dialog's.
    using CQZ_MivoCutSettingsMaterialControls4::OnCommand;
    using CQZ_MivoCutSettingsMaterialControls4::OnNotify;
    // The qualified name is needed: a plain UpdateControls() here would call this override again
    // without end. The same holds for ApplyControls.
    void UpdateControls() override { CQZ_MivoCutSettingsMaterialControls4::UpdateControls(); }
    bool ApplyControls() override { return CQZ_MivoCutSettingsMaterialControls4::ApplyControls(); }
    // OK and Cancel are reported as handled without closing the window or applying anything, so
    // tests call ApplyControls themselves. For other items the notice code is the high word of
    // wParam: 0x00010551 is item 1361 with code 1, a changed selection.
    bool OnCommand(std::uint32_t id, DIALOG_MESSAGE& message) override {
        if (id == platform::IDOK || id == platform::IDCANCEL) return true;
        return CQZ_MivoCutSettingsMaterialControls4::OnCommand(
            id, platform::HIWORD(message.wParam));
    }
    // Only the slider's handle is passed on. The scroll code and position in wParam are dropped,
    // so the group cannot depend on them.
    bool OnHScroll(platform::WPARAM, platform::HWND control) override { return OnScroll(control); }
    bool OnNotify(platform::WPARAM id, platform::NMHDR* header) override {
        return CQZ_MivoCutSettingsMaterialControls4::OnNotify(static_cast<std::uint32_t>(id),
                                                              header);
    }
    // The cast cuts off any fraction towards zero, so 1.0 becomes a step of 1 and 0.5 would become
    // no step.
    bool OnValueStep(std::uint32_t id, double value) override {
        OnStep(id, static_cast<int>(value));
        return true;
    }
    // The message parameter carries the window handle of the edit box, which tells the group which
    // value changed.
    bool OnControlNotify(platform::WPARAM, platform::LPARAM control) override {
        return OnEditChanged(reinterpret_cast<platform::HWND>(control));
    }
};

// The holder features every test starts from, without sliders of the second word.
constexpr std::uint32_t kBaseFeatures = FEATURE_HOLDER | FEATURE_MULTI_CUT |
                                        FEATURE_MATERIAL_CONTROLS | FEATURE_BLADE_OFFSET_EDIT |
                                        FEATURE_OVERCUT_EDIT | FEATURE_SPEED | FEATURE_PRESSURE;

// Gives each test its own cutter, presets and temporary folder. The host is declared last and so
// is destroyed before the cutter it points to.
class MaterialControlsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resources = std::make_unique<ui_test::LanguageResources>(HostTemplate());
        // The folder path is shared through GetAppFolders, so it is pointed at the temporary
        // folder before a test can save a preset.
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            platform::Utf8ToUtf16(temp.path().string()).c_str());
        CQZ_MivoCutterSettings& s = Settings();
        s.cutSettingsFeatures = kBaseFeatures;
        // The second feature word starts empty; a test that needs blade depth, depths or second
        // pressure sets it before Open.
        s.materialFeatures = 0;
        s.bladeDepthCount = 3;
        // The standard presets are set up before the user ones are added, and the tool data is
        // built after both resets.
        s.ResetBladePresets();
        s.ResetMaterialPresets();
        s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
        s.toolData.BuildToolData();
        // Vinyl is added before Alpha on purpose of order: the box lists Alpha first, so the tests
        // see sorting by name and not the order of adding.
        AddUserPreset(u"Vinyl", 30, 40, 2);
        AddUserPreset(u"Alpha", 50, 60, 1);
        // "Fine" carries an offset of 15 and an overcut of 20; the mask names both values as held
        // by the holder.
        auto fine = std::make_unique<CQZ_MivoBladePreset>(
            u"Fine", 15, 20, BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT, PRESET_TYPE_CUT);
        s.GetBladePresets()->AddUserPreset(std::move(fine));
    }
    void TearDown() override {
        // The host closes while the cutter and the folder path are still in place.
        host.reset();
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    // A user preset that carries speed, pressure and the passes.
    void AddUserPreset(const char16_t* name, int speed, int pressure, int passes) {
        auto preset = std::make_unique<CQZ_MivoCutMaterialPreset>(name, speed, pressure,
                                                                  PRESET_TYPE_CUT);
        preset->multiCut = passes;
        // The mask decides which values count as part of the preset. With the passes included,
        // choosing another pass count leaves the preset; a value outside the mask, such as blade
        // depth, does not.
        preset->valueMask = MATERIAL_SPEED | MATERIAL_PRESSURE | MATERIAL_MULTI_CUT;
        Settings().GetMaterialPresets()->AddUserPreset(std::move(preset), 0);
        // SetUp applies the filter before this preset exists, so it is refreshed after each
        // addition to take the new one in.
        Settings().GetMaterialPresets()->RefreshFilter();
    }
    CQZ_MivoCutterSettings& Settings() { return cutter.settings; }
    // Opens the host modeless with the options the test sets first.
    MaterialHost& Open(const std::function<void(MaterialHost&)>& options = nullptr) {
        // The new host is constructed before the assignment destroys an earlier one. A test that
        // changes the tool data between two hosts therefore resets the old host itself.
        host = std::make_unique<MaterialHost>(&cutter);
        // The options run after construction but before the window exists, which is the last
        // chance to change what the controls are built from. An empty function is skipped.
        if (options) options(*host);
        // A fatal assertion cannot be used here, since those need a function that returns void and
        // this one returns the host.
        EXPECT_TRUE(host->CreateModeless(platform::MAKEINTRESOURCEW(kHostTemplate), nullptr, 1));
        // Messages posted during creation are handled now, so the test starts from a settled
        // window.
        platform::headless::PumpMessages();
        return *host;
    }
    // The driver is made from the current window at each call, so a host must be open, and a
    // driver kept from an earlier host must not be used after a reset.
    dialog_harness::DialogDriver Driver() { return dialog_harness::DialogDriver(host->window); }
    // Moves a slider as a drag of its thumb ends.
    void MoveSlider(std::uint32_t id, int position) {
        platform::HWND slider = Driver().Item(id);
        // TBM_SETPOS moves the thumb without telling the parent, so the WM_HSCROLL that a real
        // drag would cause is sent by hand with the slider's handle.
        platform::SendMessageW(slider, platform::TBM_SETPOS, true, position);
        platform::SendMessageW(host->window, platform::WM_HSCROLL, 0,
                               reinterpret_cast<platform::LPARAM>(slider));
    }
    // Returns -1 when nothing is selected, the value of CB_ERR.
    int Selection(std::uint32_t id) {
        return static_cast<int>(
            platform::SendMessageW(Driver().Item(id), platform::CB_GETCURSEL, 0, 0));
    }
    int Count(std::uint32_t id) {
        return static_cast<int>(
            platform::SendMessageW(Driver().Item(id), platform::CB_GETCOUNT, 0, 0));
    }
    // Position of the first user preset: after the standard presets and the two custom ones.
    int FirstUserPosition() { return Settings().GetMaterialPresets()->CountStandardPresets() + 2; }
    // The prefix tells the two files apart: "Cut" gives Cut_Brantle.xml for material presets and
    // "Blade" gives Blade_Brantle.xml for holders.
    std::filesystem::path PresetFile(const char* prefix) {
        return temp.path() / (std::string(prefix) + "_Brantle.xml");
    }

    // Members are destroyed in reverse order, so the temporary folder, declared first, outlasts
    // the resources, the cutter and the host.
    testing_support::TempDir temp;
    std::unique_ptr<ui_test::LanguageResources> resources;
    CQZ_MivoCutter_Brantle cutter;
    std::unique_ptr<MaterialHost> host;
};

}  // namespace material_test
