// The material controls in a host dialog: a value that leaves the selected
// preset moves the tool onto the custom preset and keeps every other value;
// a value the preset holds or does not carry keeps it; the passes, the
// blade offset bounds, the kinds and the units; deleting a user preset.
#include <gtest/gtest.h>

#include "cutter/presets/blade_preset_manager.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "support/xml_lint.h"
#include "tests/cutui/material/material_fixture.h"

using namespace material_test;
using namespace platform;

namespace {

// The preset box lists the standard presets first, then the custom cut entry, the custom draw
// entry and the user presets. The test follows one tool from entry 0 to the custom cut entry and
// checks both the preset pointer in the tool data and the position in the box, since the two have
// to move together.
TEST_F(MaterialControlsTest, SliderOnABuiltInPresetMovesToTheCustomPresetAndKeepsTheRest) {
    MaterialHost& group = Open();
    Driver().Select(MATERIAL_ITEM_PRESET, 0);  // the built-in "Cut"
    // List index 2 stores 3 passes, as index 0 stands for one pass.
    Driver().Select(MATERIAL_ITEM_MULTI_CUT, 2);
    CQZ_MivoCutterSettingsToolData* tool = group.toolData;
    ASSERT_NE(tool, nullptr);
    const CQZ_MivoCutMaterialPreset* builtIn = Settings().GetMaterialPresets()->GetPresetAt(0);
    // "Cut" does not carry the passes: it stays selected.
    EXPECT_EQ(tool->GetMaterialPreset(), builtIn);
    EXPECT_EQ(tool->passes, 3);
    // Pressure and offset are read before the slider moves, because the custom preset has to take
    // over these values rather than bring its own.
    const int pressure = tool->pressure;
    const double offset = tool->bladeOffset;
    // The selections above may already have set the flag, so it is cleared to tie the later check
    // to the slider alone.
    group.modified = false;

    MoveSlider(MATERIAL_ITEM_SPEED, 50);
    // Positions count from 0, so the number of standard presets is also the position of the custom
    // cut entry that follows them.
    const int custom = Settings().GetMaterialPresets()->CountStandardPresets();
    EXPECT_EQ(tool->cutSpeed, 50);
    EXPECT_EQ(tool->GetMaterialPreset(), &Settings().GetMaterialPresets()->GetCustomCutPreset());
    EXPECT_EQ(Selection(MATERIAL_ITEM_PRESET), custom);
    EXPECT_EQ(tool->passes, 3);
    EXPECT_EQ(tool->pressure, pressure);
    EXPECT_DOUBLE_EQ(tool->bladeOffset, offset);
    EXPECT_TRUE(group.modified);
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_DELETE_PRESET));
    // The expected text comes from the cutter's own formatter, so the check holds whatever wording
    // the model uses for a speed.
    CQZ_String shown;
    cutter.FormatSpeed(50, shown);
    EXPECT_EQ(Driver().Text(MATERIAL_ITEM_SPEED_TEXT), shown.view());

    // Back to the built-in value: the custom preset stays.
    MoveSlider(MATERIAL_ITEM_SPEED, builtIn->speed);
    // The speed equals that of preset 0 again, yet the selection does not return to it. The holder
    // box behaves differently: a typed blade offset there can select a matching holder.
    EXPECT_EQ(tool->cutSpeed, builtIn->speed);
    EXPECT_EQ(Selection(MATERIAL_ITEM_PRESET), custom);

    // A stepper's arrow moves the pressure by one the same way.
    group.OnStep(MATERIAL_ITEM_PRESSURE_STEPPER, 1);
    EXPECT_EQ(tool->pressure, pressure + 1);
}

TEST_F(MaterialControlsTest, ListValuesThePresetHoldsOrDoesNotCarryKeepThePreset) {
    // The feature word has to be set before Open, because the host decides during its
    // initialisation which lists to create.
    Settings().materialFeatures = FEATURE_BLADE_DEPTH;
    MaterialHost& group = Open();
    // "Alpha" then "Vinyl" by name; "Vinyl" carries 2 passes.
    Driver().Select(MATERIAL_ITEM_PRESET, FirstUserPosition() + 1);
    CQZ_MivoCutterSettingsToolData* tool = group.toolData;
    // The pointer is kept so that the later checks compare identity, not just equal values: the
    // custom preset could hold the same numbers as Vinyl.
    const CQZ_MivoCutMaterialPreset* vinyl = tool->GetMaterialPreset();
    ASSERT_NE(vinyl, nullptr);
    EXPECT_EQ(vinyl->name.view(), u"Vinyl");
    EXPECT_EQ(tool->passes, 2);
    EXPECT_EQ(Selection(MATERIAL_ITEM_MULTI_CUT), 1);
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_DELETE_PRESET));

    // Selecting Vinyl may count as a change, so the flag is reset before the passes are chosen
    // again.
    group.modified = false;
    Driver().Select(MATERIAL_ITEM_MULTI_CUT, 1);  // the value Vinyl holds
    EXPECT_EQ(tool->GetMaterialPreset(), vinyl);
    EXPECT_FALSE(group.modified);

    // The blade depth is stored as the list index itself, 2 for index 2, whereas the passes are
    // stored as the index plus one.
    Driver().Select(MATERIAL_ITEM_BLADE_DEPTH, 2);  // Vinyl carries no blade depth
    EXPECT_EQ(tool->bladeDepth, 2);
    EXPECT_EQ(tool->GetMaterialPreset(), vinyl);

    Driver().Select(MATERIAL_ITEM_MULTI_CUT, 4);  // 5 times: Vinyl holds 2
    EXPECT_EQ(tool->passes, 5);
    EXPECT_EQ(tool->GetMaterialPreset(), &Settings().GetMaterialPresets()->GetCustomCutPreset());
    // The custom preset now holds a mix: speed 30 and pressure 40 from Vinyl, the depth 2 chosen
    // earlier, and the 5 passes that caused the move.
    EXPECT_EQ(tool->cutSpeed, 30);
    EXPECT_EQ(tool->pressure, 40);
    EXPECT_EQ(tool->bladeDepth, 2);
}

// The pass count drives the depth rows. With several passes there is a start and an end depth;
// with one pass the start row is renamed and the end row is hidden, label included.
TEST_F(MaterialControlsTest, PassesOffStoresOneAndOnePassNamesTheCuttingDepth) {
    Settings().materialFeatures = FEATURE_DEPTHS;
    MaterialHost& group = Open();
    ASSERT_EQ(Count(MATERIAL_ITEM_MULTI_CUT), 20);
    dialog_harness::DialogDriver dialog = Driver();
    // CB_GETLBTEXT takes no buffer length and copies the whole entry with its terminator, so the
    // array must be large enough for the first entry.
    char16_t first[32] = {};
    SendMessageW(dialog.Item(MATERIAL_ITEM_MULTI_CUT), CB_GETLBTEXT, 0,
                 reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::u16string(first), u"Off");

    // Index 3 gives 4 passes, so both depth rows are in use. This state comes first so that the
    // hiding below is a real change.
    dialog.Select(MATERIAL_ITEM_MULTI_CUT, 3);
    EXPECT_EQ(group.toolData->passes, 4);
    EXPECT_EQ(dialog.Text(MATERIAL_ITEM_START_DEPTH_LABEL), u"Start depth:");
    EXPECT_TRUE(dialog.Visible(MATERIAL_ITEM_END_DEPTH));

    dialog.Select(MATERIAL_ITEM_MULTI_CUT, 0);
    EXPECT_EQ(group.toolData->passes, 1);
    EXPECT_EQ(dialog.Text(MATERIAL_ITEM_START_DEPTH_LABEL), u"Cutting Depth:");
    EXPECT_FALSE(dialog.Visible(MATERIAL_ITEM_END_DEPTH));
    EXPECT_FALSE(dialog.Visible(MATERIAL_ITEM_END_DEPTH_LABEL));

    // No selection at all stores one pass when the host applies.
    group.toolData->passes = 7;
    // Index -1 clears the selection, and CB_SETCURSEL sends no selection notice to the parent. The
    // 7 written above therefore stays until ApplyControls reads the empty box and falls back to 1.
    SendMessageW(dialog.Item(MATERIAL_ITEM_MULTI_CUT), CB_SETCURSEL, static_cast<WPARAM>(-1), 0);
    EXPECT_TRUE(group.ApplyControls());
    EXPECT_EQ(group.toolData->passes, 1);
}

TEST_F(MaterialControlsTest, BladeOffsetIsKeptWithinItsBoundWhenTypedAndWhenApplied) {
    MaterialHost& group = Open();
    // The box takes millimetres while the tool data holds device units, so the limit is converted
    // before it is compared.
    const double bound = Settings().ToDeviceUnitsX(kMaxBladeOffsetMm, UNIT_MM);
    // Type also raises the edit notice, so the value is limited and stored at once, without Apply.
    Driver().Type(MATERIAL_ITEM_BLADE_OFFSET_BOX, u"1.0");
    EXPECT_DOUBLE_EQ(group.toolData->bladeOffset, bound);

    // A value written into the box without a notice (5 mm) reaches the tool
    // only through Apply, which keeps the same bound.
    Driver().SetText(MATERIAL_ITEM_BLADE_OFFSET_BOX, u"5");
    // The overcut box gets an excessive value in the same way, so a single Apply has to limit both
    // fields, each by its own maximum.
    Driver().SetText(MATERIAL_ITEM_OVERCUT_BOX, u"9");
    EXPECT_TRUE(group.ApplyControls());
    EXPECT_DOUBLE_EQ(group.toolData->bladeOffset, bound);
    EXPECT_DOUBLE_EQ(group.toolData->overcut, Settings().ToDeviceUnitsX(kMaxOvercutMm, UNIT_MM));
}

TEST_F(MaterialControlsTest, TypingAHoldersBladeOffsetSelectsThatHolder) {
    MaterialHost& group = Open();
    CQZ_MivoBladePresetManager& holders = *Settings().GetBladePresets();
    // The holder box has one custom entry after the standard holders, not two as in the preset
    // box, so the first user holder sits at the count plus 1. GetPresetAt uses the same numbering.
    const int fine = holders.CountStandardPresets() + 1;
    Driver().Select(MATERIAL_ITEM_HOLDER, fine);
    ASSERT_EQ(group.toolData->GetBladePreset(), holders.GetPresetAt(fine));
    // 15 is the offset, in device steps, that the fixture gives to "Fine".
    EXPECT_DOUBLE_EQ(group.toolData->bladeOffset, 15);
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_DELETE_HOLDER));

    // 0.254 mm is the 10 steps of the built-in "Blade" (same overcut).
    Driver().Type(MATERIAL_ITEM_BLADE_OFFSET_BOX, u"0.254");
    EXPECT_EQ(Selection(MATERIAL_ITEM_HOLDER), 0);
    EXPECT_EQ(group.toolData->GetBladePreset(), holders.GetPresetAt(0));
    // The delete button follows the selection: it was shown for the user holder and goes away once
    // typing has moved the box to a built-in one.
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_DELETE_HOLDER));
}

TEST_F(MaterialControlsTest, TheCustomDrawPresetSwitchesToTheDrawToolData) {
    // The second pressure is switched on so that its slider is visible for cutting, which gives
    // the later check for drawing something to hide.
    Settings().materialFeatures = FEATURE_SECOND_PRESSURE;
    MaterialHost& group = Open();
    EXPECT_EQ(group.toolData, Settings().GetCutToolData(0));
    EXPECT_EQ(Count(MATERIAL_ITEM_LINES), 3);
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_PEN_PROMPT));
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_SECOND_PRESSURE));

    // The custom draw entry follows the custom cut entry, hence the count plus 1.
    Driver().Select(MATERIAL_ITEM_PRESET, Settings().GetMaterialPresets()->CountStandardPresets() + 1);
    // Cut and draw settings are separate objects for each holder. Choosing a draw preset swaps the
    // pointer of the group instead of rewriting the cut data.
    EXPECT_EQ(group.toolData, Settings().GetDrawToolData(0));
    EXPECT_EQ(group.toolData->GetMaterialPreset(),
              &Settings().GetMaterialPresets()->GetCustomDrawPreset());
    EXPECT_EQ(Selection(MATERIAL_ITEM_KIND), 1);
    EXPECT_EQ(Settings().toolData.holderKinds[0], PRESET_TYPE_DRAW);
    EXPECT_EQ(Count(MATERIAL_ITEM_LINES), 2);
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_PEN_PROMPT));
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_SECOND_PRESSURE));

    // The check box writes to the shared settings rather than the tool data, and does so without
    // an Apply.
    Driver().Check(MATERIAL_ITEM_PEN_PROMPT, true);
    EXPECT_TRUE(Settings().promptPenColorChange);

    // The kind box records the kind for the tool and shows that tool data.
    Driver().Select(MATERIAL_ITEM_KIND, 0);
    EXPECT_EQ(group.toolData, Settings().GetCutToolData(0));
    EXPECT_EQ(Settings().toolData.holderKinds[0], PRESET_TYPE_CUT);
    EXPECT_EQ(Count(MATERIAL_ITEM_LINES), 3);
}

// The meaning of a line index depends on the kind. For cutting, 0 sets the prompt, 1 sets neither
// flag and 2 sets cut-and-draw; for drawing there is no prompt entry, so 0 sets neither flag and 1
// sets cut-and-draw.
TEST_F(MaterialControlsTest, TheLineBoxStoresTheLineFlagsOnApply) {
    MaterialHost& group = Open();
    struct CASE {
        bool draw;
        int line;
        bool cutAndDraw;
        bool prompt;
    };
    const CASE cases[] = {{false, 0, false, true},
                          {false, 1, false, false},
                          {false, 2, true, false},
                          {true, 0, false, false},
                          {true, 1, true, false}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.line);
        const int kind = c.draw ? 1 : 0;
        Driver().Select(MATERIAL_ITEM_KIND, kind);
        // The prompt starts cleared, so the true expected in the first case can only come from
        // Apply.
        group.toolData->bladePenPrompt = false;
        // The index is set by a plain message without a selection notice, which leaves
        // ApplyControls to read the box and write the flags.
        SendMessageW(Driver().Item(MATERIAL_ITEM_LINES), CB_SETCURSEL, static_cast<WPARAM>(c.line),
                     0);
        EXPECT_TRUE(group.ApplyControls());
        EXPECT_EQ(group.toolData->forceCutAndDraw, c.cutAndDraw);
        EXPECT_EQ(group.toolData->bladePenPrompt, c.prompt);
    }
    // A set prompt shows the first line and clears cut-and-draw.
    Driver().Select(MATERIAL_ITEM_KIND, 0);
    group.toolData->bladePenPrompt = true;
    // Both flags are set although the box can show only one line. ShowToolData settles this in
    // favour of the prompt and writes the result back to the tool data.
    group.toolData->forceCutAndDraw = true;
    group.ShowToolData(group.toolData);
    EXPECT_EQ(Selection(MATERIAL_ITEM_LINES), 0);
    EXPECT_FALSE(group.toolData->forceCutAndDraw);
}

TEST_F(MaterialControlsTest, ToolDataWithPresetsOutsideTheManagerTakesTheCustomPreset) {
    MaterialHost& group = Open();
    CQZ_MivoCutterSettingsToolData* tool = Settings().GetCutToolData(0);
    // With both pointers null there is no preset to find in either list, so the group has to
    // choose the entries itself.
    tool->SetMaterialPreset(nullptr);
    tool->SetBladePreset(nullptr);
    tool->cutSpeed = 42;
    group.ShowToolDataWithPresets(tool);
    CQZ_MivoCutMaterialPresetManager& presets = *Settings().GetMaterialPresets();
    EXPECT_EQ(tool->GetMaterialPreset(), &presets.GetCustomCutPreset());
    // The manager's own current preset must move as well, not just the pointer in the tool data.
    EXPECT_EQ(presets.GetCurrentPreset(nullptr), &presets.GetCustomCutPreset());
    EXPECT_EQ(Selection(MATERIAL_ITEM_PRESET), presets.CountStandardPresets());
    // The custom preset carries its holder, the built-in "Blade".
    EXPECT_EQ(Selection(MATERIAL_ITEM_HOLDER), 0);
    EXPECT_EQ(tool->GetBladePreset(), Settings().GetBladePresets()->GetPresetAt(0));
}

TEST_F(MaterialControlsTest, SetUnitsKeepsTheFactorForAnotherUnit) {
    MaterialHost& group = Open();
    struct CASE {
        std::int32_t unit;
        std::int32_t code;
        double factor;
    };
    // The order of the rows matters. Unit 2 leaves the factor at 2.54, and the unknown units 7 and
    // -1 then return code 1 and must still find 2.54. Unit 0 returns 1 as well, but sets the
    // factor to 1.0.
    const CASE cases[] = {{1, 2, 25.4}, {0, 1, 1.0}, {2, 3, 2.54}, {7, 1, 2.54}, {-1, 1, 2.54}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.unit);
        EXPECT_EQ(group.SetUnits(c.unit), c.code);
        EXPECT_DOUBLE_EQ(group.unitFactor, c.factor);
    }
}

TEST_F(MaterialControlsTest, DeletingTheFirstUserPresetSavesTheFileAndShowsTheCustomPreset) {
    MaterialHost& group = Open();
    const int first = FirstUserPosition();
    Driver().Select(MATERIAL_ITEM_PRESET, first);
    ASSERT_EQ(group.toolData->GetMaterialPreset()->name.view(), u"Alpha");
    ASSERT_TRUE(Driver().Visible(MATERIAL_ITEM_DELETE_PRESET));

    Driver().Click(MATERIAL_ITEM_DELETE_PRESET);
    CQZ_MivoCutMaterialPresetManager& presets = *Settings().GetMaterialPresets();
    ASSERT_EQ(presets.CountUserPresets(), 1);
    EXPECT_EQ(presets.GetUserPresetAt(0)->name.view(), u"Vinyl");
    // The first user position is the standard count plus 2, so two places back is the custom cut
    // entry.
    EXPECT_EQ(Selection(MATERIAL_ITEM_PRESET), first - 2);
    // With n standard presets, first is n + 2. After the deletion n standard, 2 custom and 1 user
    // entry remain, which is n + 3, or first + 1.
    EXPECT_EQ(Count(MATERIAL_ITEM_PRESET), first + 1);
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_DELETE_PRESET));
    // The tool kept Alpha's values on the custom preset.
    EXPECT_EQ(group.toolData->cutSpeed, 50);
    EXPECT_EQ(group.toolData->GetMaterialPreset(), &presets.GetCustomCutPreset());

    const std::filesystem::path file = PresetFile("Cut");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(testing_support::XmlLintAccepts(file));
    // A second cutter loads the folder afresh, so the comparison tests what was written to disk
    // and not what is still in memory.
    CQZ_MivoCutter_Brantle other;
    other.settings.LoadMaterialPresets(GetAppFolders().folders[APP_FOLDER_PRESETS]);
    CQZ_MivoCutMaterialPresetManager& read = *other.settings.GetMaterialPresets();
    ASSERT_EQ(read.CountUserPresets(), 1);
    EXPECT_TRUE(read.GetUserPresetAt(0)->EqualsValues(*presets.GetUserPresetAt(0)));
    EXPECT_EQ(read.GetUserPresetAt(0)->name.view(), u"Vinyl");
}

TEST_F(MaterialControlsTest, DeletingAUserHolderSavesTheHolderFileAndShowsTheCustomEntry) {
    MaterialHost& group = Open();
    CQZ_MivoBladePresetManager& holders = *Settings().GetBladePresets();
    auto second = std::make_unique<CQZ_MivoBladePreset>(
        u"Coarse", 25, 30, BLADE_PRESET_OFFSET | BLADE_PRESET_OVERCUT, PRESET_TYPE_CUT);
    holders.AddUserPreset(std::move(second));
    // The holder list was filled during Open, before "Coarse" existed, so it has to be built again
    // to show it.
    group.CreateHolderControls();
    const int standard = holders.CountStandardPresets();
    // Names run downwards: "Fine" before "Coarse".
    Driver().Select(MATERIAL_ITEM_HOLDER, standard + 1);
    ASSERT_EQ(group.toolData->GetBladePreset()->name.view(), u"Fine");
    Driver().Click(MATERIAL_ITEM_DELETE_HOLDER);
    ASSERT_EQ(holders.CountUserPresets(), 1);
    // The position equal to the standard count is the single custom entry, directly after the
    // built-in holders.
    EXPECT_EQ(Selection(MATERIAL_ITEM_HOLDER), standard);
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_DELETE_HOLDER));

    const std::filesystem::path file = PresetFile("Blade");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_TRUE(testing_support::XmlLintAccepts(file));
    CQZ_MivoCutter_Brantle other;
    other.settings.LoadBladePresets(GetAppFolders().folders[APP_FOLDER_PRESETS]);
    CQZ_MivoBladePresetManager& read = *other.settings.GetBladePresets();
    ASSERT_EQ(read.CountUserPresets(), 1);
    EXPECT_TRUE(read.GetUserPresetAt(0)->EqualValues(*holders.GetUserPresetAt(0)));
}

TEST_F(MaterialControlsTest, WithoutUserHoldersThereIsNoCustomEntryNorAddButton) {
    Settings().listUserBladePresets = false;
    Open();
    // The fixture still adds the user holder "Fine". The count shows that neither it nor a custom
    // entry is listed when the option is off.
    EXPECT_EQ(Count(MATERIAL_ITEM_HOLDER), Settings().GetBladePresets()->CountStandardPresets());
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_ADD_HOLDER));
}

TEST_F(MaterialControlsTest, OneToolHidesTheToolBoxAndTwoShowIt) {
    Open();
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_TOOL));
    // The first host keeps a pointer to tool data, so it is destroyed before the counts change and
    // BuildToolData runs again.
    host.reset();
    Settings().toolHolderCount = 2;
    Settings().toolNumberCount = 2;
    // The fixture built the tool data for the earlier counts, so this call must follow the new
    // counts and precede Open.
    Settings().toolData.BuildToolData();
    Open();
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_TOOL));
    EXPECT_EQ(Count(MATERIAL_ITEM_TOOL), 2);
    // Holder 1 is a pen holder: its draw tool data is shown.
    Driver().Select(MATERIAL_ITEM_TOOL, 1);
    EXPECT_EQ(host->toolData, Settings().GetDrawToolData(1));
    // Choosing a tool also changes the current holder in the shared settings, not just the data
    // shown in the group.
    EXPECT_EQ(Settings().GetCurrentToolHolder(), 1);
}

TEST_F(MaterialControlsTest, ReadOnlyDisablesThePresetBoxAndTheSlidersAndLeavesTheSteppers) {
    // The option is set before the window is created, so the controls are already read-only when
    // they are first built.
    Open([](MaterialHost& group) { group.readOnly = true; });
    EXPECT_FALSE(Driver().Enabled(MATERIAL_ITEM_PRESET));
    EXPECT_FALSE(Driver().Enabled(MATERIAL_ITEM_MULTI_CUT));
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_SPEED));
    EXPECT_FALSE(Driver().Enabled(MATERIAL_ITEM_SPEED));
    // The template shows the steppers of the rows the cutter lacks; read-only leaves them.
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_UP_SPEED_STEPPER));
    EXPECT_FALSE(Driver().Visible(MATERIAL_ITEM_UP_SPEED));
}

}  // namespace
