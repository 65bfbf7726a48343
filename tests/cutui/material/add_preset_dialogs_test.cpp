// Add Preset and Add Blade Preset opened from the material controls: names
// that are refused, the replace question and its letter-case rules, and the
// settings a new preset offers and carries.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cutter/presets/blade_preset_manager.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "resources/resource_ids.h"
#include "support/image_compare.h"
#include "support/xml_lint.h"
#include "tests/cutui/material/material_fixture.h"

using namespace material_test;
using namespace platform;
using dialog_harness::DialogDriver;

namespace {

// Runs `open`; its first modal window goes to `script`, every later one is a
// message box whose text is kept and which is answered from `answers` in
// order (OK when they run out).
struct ModalRun {
    // Texts of the message boxes in the order they appeared. An empty list shows that nothing was
    // asked or refused.
    std::vector<std::u16string> messages;
    // Used up from the front, one for each message box.
    std::vector<int> answers;
    // Stays false if no modal window opened, which would otherwise look like a script without
    // failures.
    bool scripted = false;

    // A message box raised by a click in the script comes in while that script is still running,
    // so the handler is entered again from within itself. The first window is therefore remembered
    // before the script starts, or the box would be taken for the dialog.
    void Run(const std::function<void()>& open, const std::function<void(DialogDriver&)>& script) {
        HWND first = nullptr;
        headless::SetModalHandler([&](HWND modal) {
            if (first == nullptr) {
                first = modal;
                scripted = true;
                DialogDriver driver(modal);
                script(driver);
                // Open returns only when the dialog has ended, so one that the script left open is
                // cancelled.
                if (IsWindow(modal) && IsWindowVisible(modal)) driver.Click(IDCANCEL);
                return;
            }
            // The handler may be called again for the dialog itself, which must not be recorded as
            // a message.
            if (modal == first) return;
            char16_t text[512] = {};
            // The message text is the static control with id 0xFFFF.
            GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 512);
            messages.push_back(text);
            int answer = IDOK;
            if (!answers.empty()) {
                answer = answers.front();
                answers.erase(answers.begin());
            }
            // The answer doubles as the id of the button to click, so it has to be one that the
            // box offers.
            SendMessageW(GetDlgItem(modal, answer), BM_CLICK, 0, 0);
        });
        open();
        // The handler refers to locals of this call and must be removed before they end.
        headless::SetModalHandler(nullptr);
    }
};

class AddPresetTest : public MaterialControlsTest {
protected:
    CQZ_MivoCutMaterialPresetManager& Presets() { return *Settings().GetMaterialPresets(); }
    CQZ_MivoBladePresetManager& Holders() { return *Settings().GetBladePresets(); }
};

TEST_F(AddPresetTest, EmptyAndStandardNamesAreRefusedAndTheDialogStaysOpen) {
    Open();
    // The standard preset Cut is selected, and the dialog offers its name and type as the starting
    // values.
    Driver().Select(MATERIAL_ITEM_PRESET, 0);
    ModalRun run;
    run.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_PRESET); },
            [&](DialogDriver& dialog) {
                EXPECT_EQ(dialog.Caption(), u"Add Preset");
                EXPECT_EQ(dialog.Text(res::IDC_ADD_PRESET_NAME), u"Cut");
                EXPECT_EQ(dialog.Text(res::IDC_ADD_PRESET_TYPE), u"Cut");
                // One name for each refusal: nothing typed, the standard preset on show, and a
                // standard preset of the drawing kind, which is refused even though the type here
                // is Cut.
                for (const char16_t* name : {u"", u"Cut", u"< Custom Draw Preset >"}) {
                    dialog.SetText(res::IDC_ADD_PRESET_NAME, name);
                    dialog.Click(IDOK);
                    EXPECT_TRUE(IsWindowVisible(dialog.window));
                }
                dialog.Click(IDCANCEL);
            });
    EXPECT_TRUE(run.scripted);
    EXPECT_EQ(run.messages,
              (std::vector<std::u16string>{
                  u"Please enter a valid name for the preset.",
                  u"A standard preset called \"Cut\" already exists. Please choose a different name.",
                  u"A standard preset called \"< Custom Draw Preset >\" already exists. Please "
                  u"choose a different name."}));
    // Still the two user presets the test began with, so none of the refused names was added.
    EXPECT_EQ(Presets().CountUserPresets(), 2);
}

TEST_F(AddPresetTest, AUserPresetIsReplacedOnlyForTheExactNameAfterYes) {
    MaterialHost& group = Open();
    Driver().Select(MATERIAL_ITEM_PRESET, FirstUserPosition() + 1);  // Vinyl
    // The new preset is expected to carry this changed speed, not the one stored in Vinyl.
    MoveSlider(MATERIAL_ITEM_SPEED, 77);
    // No keeps the dialog open with the name; another letter case adds a preset.
    ModalRun run;
    // A single answer is enough, because only the exact name may ask. The lower-case name has to
    // go through without a question, which the message count of one confirms.
    run.answers = {IDNO};
    run.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_PRESET); },
            [&](DialogDriver& dialog) {
                dialog.SetText(res::IDC_ADD_PRESET_NAME, u"Vinyl");
                dialog.Click(IDOK);
                EXPECT_TRUE(IsWindowVisible(dialog.window));
                EXPECT_EQ(dialog.Text(res::IDC_ADD_PRESET_NAME), u"Vinyl");
                dialog.SetText(res::IDC_ADD_PRESET_NAME, u"vinyl");
                dialog.Click(IDOK);
            });
    ASSERT_EQ(run.messages.size(), 1u);
    EXPECT_EQ(run.messages[0],
              u"A preset called \"Vinyl\" already exists. Would you like to overwrite the old "
              u"preset?");
    ASSERT_EQ(Presets().CountUserPresets(), 3);
    const CQZ_MivoCutMaterialPreset* added = Presets().FindByName(u"vinyl", MATERIAL_FIND_USER);
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->speed, 77);
    // The new preset must also become the selected one, at the position the manager gives for it.
    EXPECT_EQ(Selection(MATERIAL_ITEM_PRESET), Presets().IndexOfPreset(added));
    EXPECT_TRUE(Driver().Visible(MATERIAL_ITEM_DELETE_PRESET));
    EXPECT_TRUE(testing_support::XmlLintAccepts(PresetFile("Cut")));

    // Yes replaces the old preset's values.
    MoveSlider(MATERIAL_ITEM_SPEED, 88);
    ModalRun replace;
    replace.answers = {IDYES};
    replace.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_PRESET); },
                [&](DialogDriver& dialog) {
                    dialog.SetText(res::IDC_ADD_PRESET_NAME, u"Vinyl");
                    dialog.Click(IDOK);
                });
    EXPECT_EQ(replace.messages.size(), 1u);
    // Still three: the two at the start and the lower-case vinyl. Only the speed of the exact
    // match changes, here to 88.
    EXPECT_EQ(Presets().CountUserPresets(), 3);
    EXPECT_EQ(Presets().FindByName(u"Vinyl", MATERIAL_FIND_USER)->speed, 88);
    EXPECT_TRUE(group.modified);
}

TEST_F(AddPresetTest, TheOfferedRowsFollowTheFeatures) {
    // The offset is offered as a list instead of an edit box. Both feature sets are put in place
    // before Open, so the controls are built with them.
    Settings().cutSettingsFeatures =
        (kBaseFeatures & ~FEATURE_BLADE_OFFSET_EDIT) | FEATURE_BLADE_OFFSET_LIST;
    Settings().materialFeatures = FEATURE_DEPTHS | FEATURE_PLUNGE_LIFT;
    Open();
    ModalRun run;
    run.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_PRESET); },
            [&](DialogDriver& dialog) {
                EXPECT_TRUE(dialog.Visible(res::IDC_ADD_PRESET_BLADE_OFFSET));
                EXPECT_TRUE(dialog.Visible(res::IDC_ADD_PRESET_CUTTING_DEPTH));
                EXPECT_TRUE(dialog.Visible(res::IDC_ADD_PRESET_LIFT_SPEED));
                EXPECT_FALSE(dialog.Visible(res::IDC_ADD_PRESET_BLADE_DEPTH));
                EXPECT_FALSE(dialog.Visible(res::IDC_ADD_PRESET_QUALITY));
                EXPECT_EQ(IsDlgButtonChecked(dialog.window, res::IDC_ADD_PRESET_CUTTING_DEPTH),
                          static_cast<UINT>(BST_CHECKED));
                cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
                ASSERT_NE(picture, nullptr);
                EXPECT_TRUE(
                    testing_support::MatchesExpectedImage(picture, "cutui/material/add_preset.png"));
                cairo_surface_destroy(picture);
                // Ticking the offset and clearing the speed makes the saved values differ from the
                // offered rows in both directions.
                dialog.Check(res::IDC_ADD_PRESET_BLADE_OFFSET, true);
                dialog.Check(res::IDC_ADD_PRESET_SPEED, false);
                dialog.SetText(res::IDC_ADD_PRESET_NAME, u"Deep");
                dialog.Click(IDOK);
            });
    EXPECT_TRUE(run.messages.empty());
    const CQZ_MivoCutMaterialPreset* deep = Presets().FindByName(u"Deep", MATERIAL_FIND_USER);
    ASSERT_NE(deep, nullptr);
    // With the list feature the offset is stored as a choice, and the bit for a plain offset value
    // must stay clear.
    EXPECT_TRUE(deep->HasBits(MATERIAL_BLADE_OFFSET_CHOICE));
    EXPECT_FALSE(deep->HasBits(MATERIAL_BLADE_OFFSET));
    // Comparing the masked value with both bits requires both depths. Testing it for non-zero
    // would pass with only one of them.
    EXPECT_EQ(deep->valueMask & (MATERIAL_START_DEPTH | MATERIAL_END_DEPTH),
              MATERIAL_START_DEPTH | MATERIAL_END_DEPTH);
    EXPECT_TRUE(deep->HasBits(MATERIAL_LIFT_SPEED));
    EXPECT_FALSE(deep->HasBits(MATERIAL_SPEED));
    // Speed was shown and left out, but the blade depth row was hidden, so its bit must be missing
    // from the offered mask too.
    EXPECT_FALSE(deep->offeredMask & MATERIAL_BLADE_DEPTH);
}

TEST_F(AddPresetTest, ABladePresetIsReplacedForAnyLetterCase) {
    MaterialHost& group = Open();
    // Passes the standard presets and one further row to reach the user preset Fine.
    const int fine = Holders().CountStandardPresets() + 1;
    Driver().Select(MATERIAL_ITEM_HOLDER, fine);
    Driver().Type(MATERIAL_ITEM_BLADE_OFFSET_BOX, u"0.381");
    ModalRun run;
    // In order: OK to the refusal of the empty name, No to the first replace question, Yes to the
    // second. After No the dialog has to keep the typed name, so the last click repeats the same
    // request.
    run.answers = {IDOK, IDNO, IDYES};
    run.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_HOLDER); },
            [&](DialogDriver& dialog) {
                EXPECT_EQ(dialog.Caption(), u"Add Blade Preset");
                // The typed 0.381 mm is exactly 15 steps of 0.0254 mm, and the dialog shows it
                // with two decimals.
                EXPECT_EQ(dialog.Text(res::IDC_ADD_BLADE_PRESET_OFFSET), u"0.38 mm");
                EXPECT_EQ(dialog.Text(res::IDC_ADD_BLADE_PRESET_TYPE), u"Cut");
                EXPECT_TRUE(dialog.Visible(res::IDC_ADD_BLADE_PRESET_OVERCUT));
                cairo_surface_t* picture = headless::CaptureWindow(dialog.window);
                ASSERT_NE(picture, nullptr);
                EXPECT_TRUE(testing_support::MatchesExpectedImage(
                    picture, "cutui/material/add_blade_preset.png"));
                cairo_surface_destroy(picture);
                dialog.SetText(res::IDC_ADD_BLADE_PRESET_NAME, u"");
                dialog.Click(IDOK);
                dialog.SetText(res::IDC_ADD_BLADE_PRESET_NAME, u"fINE");
                dialog.Click(IDOK);
                EXPECT_TRUE(IsWindowVisible(dialog.window));
                EXPECT_EQ(dialog.Text(res::IDC_ADD_BLADE_PRESET_NAME), u"fINE");
                dialog.Click(IDOK);
            });
    ASSERT_EQ(run.messages.size(), 3u);
    EXPECT_EQ(run.messages[0], u"Please enter a valid name for the preset.");
    EXPECT_EQ(run.messages[1],
              u"A preset called \"fINE\" already exists. Would you like to overwrite the old "
              u"preset?");
    ASSERT_EQ(Holders().CountUserPresets(), 1);
    // The box shows 15 steps as 0.38 mm, 14.96 steps stored rounded.
    EXPECT_EQ(Holders().GetUserPresetAt(0)->bladeOffset, 15);
    // Replacing changes the values but keeps the old spelling, although the name typed was fINE.
    EXPECT_EQ(Holders().GetUserPresetAt(0)->name.view(), u"Fine");
    // The tool must point to the preset that the manager holds, not to a copy.
    EXPECT_EQ(group.toolData->GetBladePreset(), Holders().GetUserPresetAt(0));
    EXPECT_TRUE(testing_support::XmlLintAccepts(PresetFile("Blade")));
}

TEST_F(AddPresetTest, ANewHolderIsAddedAndSelected) {
    MaterialHost& group = Open();
    Driver().Select(MATERIAL_ITEM_HOLDER, 0);
    Driver().Type(MATERIAL_ITEM_BLADE_OFFSET_BOX, u"0.45");
    ModalRun run;
    run.Run([&] { Driver().Click(MATERIAL_ITEM_ADD_HOLDER); },
            [&](DialogDriver& dialog) {
                dialog.SetText(res::IDC_ADD_BLADE_PRESET_NAME, u"Thick");
                dialog.Click(IDOK);
            });
    EXPECT_TRUE(run.messages.empty());
    const CQZ_MivoBladePreset* thick = Holders().FindUserByName(u"Thick", nullptr);
    ASSERT_NE(thick, nullptr);
    // 0.45 mm is 17.7 steps; the tool keeps whole steps (17, shown as 0.43 mm).
    EXPECT_EQ(thick->bladeOffset, 17);
    EXPECT_EQ(Selection(MATERIAL_ITEM_HOLDER), Holders().IndexOfPreset(thick));
    EXPECT_EQ(group.toolData->GetBladePreset(), thick);
    // A second cutter reads the presets folder, which proves that the new holder reached the disk
    // and not only the memory of the first one.
    CQZ_MivoCutter_Brantle other;
    other.settings.LoadBladePresets(GetAppFolders().folders[APP_FOLDER_PRESETS]);
    const CQZ_MivoBladePreset* read = other.settings.GetBladePresets()->FindUserByName(u"Thick", nullptr);
    ASSERT_NE(read, nullptr);
    EXPECT_TRUE(read->EqualValues(*thick));
}

}  // namespace
