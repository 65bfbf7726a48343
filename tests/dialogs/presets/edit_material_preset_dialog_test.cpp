// The Edit Presets dialog on the headless display with its own templates:
// which tool's settings it shows for a selection or a material group, which
// rows the cutter's features bring, and what OK writes.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "cutter/jobs/material_groups.h"
#include "cutter/models/brantle.h"
#include "cutter/presets/cut_material_preset_manager.h"
#include "cutter/settings/cutter_settings.h"
#include "cutui/material/material_control_ids.h"
#include "cutui/material/material_features.h"
#include "dialogs/presets/edit_material_preset_dialog.h"
#include "editing/selection/selection_set.h"
#include "foundation/files/app_folders.h"
#include "geometry/units.h"
#include "model/document/project_document.h"
#include "model/kinds/shape.h"
#include "model/object/appearance_types.h"
#include "platform/text/utf.h"
#include "platform/winsys/controls/trackbar_messages.h"
#include "platform/winsys/headless/headless.h"
#include "support/temp_dir.h"
#include "tests/dialogs/support/dialog_harness.h"

namespace edit_material_preset_dialog_test {

using namespace platform;
using dialog_harness::DialogDriver;

// The cutter's own speeds, which the dialog leaves alone.
constexpr std::int32_t kFirstHolderSpeed = 4, kSecondHolderSpeed = 9;

// The outline is a square one inch on a side with a corner at the origin, given in internal units.
// The caller owns the shape, while the selection and the material groups in these tests hold plain
// pointers to it, so the returned pointer has to be kept for as long as either of them is in use.
std::unique_ptr<CQZ_MivoObjectShape> Square() {
    auto shape = std::make_unique<CQZ_MivoObjectShape>();
    shape->outline.AddRectangle(BOX_2D{0, 0, INTERNAL_UNITS_PER_INCH, INTERNAL_UNITS_PER_INCH});
    shape->ApplyIdentityPathTransform(TRANSFORM_NONE);
    return shape;
}

// The cast gives null both for an object without a preset and for one whose preset is of another
// class. Tests that expect a preset therefore check the result with ASSERT_NE before they read its
// name.
const CQZ_MivoCutMaterialPreset* PresetOf(CQZ_MivoObject& object) {
    return dynamic_cast<const CQZ_MivoCutMaterialPreset*>(object.GetCutMaterialPreset());
}

class EditMaterialPresetDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The presets folder is pointed at the temporary directory before the presets are reset,
        // so whatever reads or writes that folder from here on works under the test's own
        // directory.
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(
            Utf8ToUtf16(temp.path().string()).c_str());
        CQZ_MivoCutterSettings& s = Settings();
        // Two holders make 0 and 1 the valid holder indexes. The tests count on this: tool 1 must
        // reach the second holder, and tool 5 must lie beyond both.
        s.toolHolderCount = 2;
        s.ResetBladePresets();
        s.ResetMaterialPresets();
        s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
        // The tool data has to exist before the two lines below dereference it. The speeds go in
        // after the build and differ from each other (4 and 9), so a later check can tell which
        // holder was touched.
        s.toolData.BuildToolData();
        s.GetCutToolData(0)->cutSpeed = kFirstHolderSpeed;
        s.GetCutToolData(1)->cutSpeed = kSecondHolderSpeed;
    }
    // The handler that Run installs captures that call's locals by reference, so leaving it in
    // place would let a later dialog call into a finished frame. The folder path is cleared here
    // because the temporary directory goes away with the fixture, after TearDown.
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        GetAppFolders().folders[APP_FOLDER_PRESETS].SetPath(nullptr);
    }
    CQZ_MivoCutterSettings& Settings() { return *cutter.GetSettings(); }

    // Objects of the given cut/draw types and tool number, all selected.
    void Select(const std::vector<int>& types, int tool = 0) {
        for (int type : types) {
            // The vector owns the shapes and the selection gets the bare pointers. Growing the
            // vector moves the unique_ptrs but not the shapes, so pointers added earlier stay
            // valid. A second call adds to the objects already there instead of replacing them.
            objects.push_back(Square());
            objects.back()->SetCutDrawType(type);
            objects.back()->SetToolIndex(tool);
            selection.Add(objects.back().get(), false, true);
        }
    }

    // Opens the dialog for the target and plays the script from inside the modal call, then
    // returns the dialog's result. Because dialog is a local of this method, whatever a test wants
    // to compare afterwards has to be copied out by the script.
    INT_PTR Run(const EDIT_PRESET_TARGET& target,
                const std::function<void(CQZ_MivoEditMaterialPresetDialog&, DialogDriver&)>& script) {
        CQZ_MivoEditMaterialPresetDialog dialog(nullptr, &document, &cutter, target);
        INT_PTR result = -1;
        // Without this flag a dialog that never opened would let a test pass, since the
        // expectations inside the script would not have run.
        bool shown = false;
        headless::SetModalHandler([&](HWND window) {
            shown = true;
            DialogDriver driver(window);
            script(dialog, driver);
            // A script that clicked OK or Cancel has already closed the window, so this click is
            // for scripts that only look. It also covers a failed ASSERT in a script: that returns
            // from the script's lambda alone, and the dialog must still be ended for Run to come
            // back.
            if (IsWindow(window) && IsWindowVisible(window)) driver.Click(IDCANCEL);
        });
        result = dialog.Run(nullptr);
        EXPECT_TRUE(shown) << "the dialog did not open";
        return result;
    }

    // TBM_SETPOS moves the thumb without telling the parent, so the scroll message a user's drag
    // would cause is sent by hand. Its wParam is 0 and carries no position, which leaves the
    // slider itself, passed in lParam, as the source of the new value.
    static void MoveSpeed(DialogDriver& driver, int position) {
        HWND slider = driver.Item(MATERIAL_ITEM_SPEED);
        SendMessageW(slider, TBM_SETPOS, true, position);
        SendMessageW(driver.window, WM_HSCROLL, 0, reinterpret_cast<LPARAM>(slider));
    }

    // Declared first and so destroyed last: the directory outlasts the cutter, the document and
    // the other members.
    testing_support::TempDir temp;
    CQZ_MivoCutter_Brantle cutter;
    PROJECT_DOCUMENT document;
    SELECTION_SET selection{nullptr};
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> objects;
};

TEST_F(EditMaterialPresetDialogTest, TheSelectionChoosesPenOrBladeAndTheHolder) {
    // The types and the tool number describe the selection to build; the last three fields are
    // what the dialog's tool data must then show. The name only labels a failure.
    struct CASE {
        const char* name;
        std::vector<int> types;
        int tool;
        std::int32_t holderKind;
        std::int32_t presetType;
        std::int32_t holder;
    };
    // One cut object among drawn ones is enough to bring the blade and a cut preset; the pen needs
    // a selection of drawn objects. Tool 5 with two holders falls back to holder 0 and is not
    // clamped to the last one, 1.
    const CASE cases[] = {
        {"drawn objects", {CUT_DRAW_TYPE_DRAW, CUT_DRAW_TYPE_DRAW}, 0, TOOL_HOLDER_PEN,
         PRESET_TYPE_DRAW, 0},
        {"drawn and cut", {CUT_DRAW_TYPE_DRAW, CUT_DRAW_TYPE_CUT}, 0, TOOL_HOLDER_BLADE,
         PRESET_TYPE_CUT, 0},
        {"the second holder", {CUT_DRAW_TYPE_CUT}, 1, TOOL_HOLDER_BLADE, PRESET_TYPE_CUT, 1},
        {"a tool beyond the holders", {CUT_DRAW_TYPE_CUT}, 5, TOOL_HOLDER_BLADE, PRESET_TYPE_CUT,
         0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        // The selection is emptied before the shapes are freed, so it does not go on holding
        // pointers to deleted objects from the previous case.
        selection.Clear();
        objects.clear();
        Select(c.types, c.tool);
        Run({&selection, nullptr}, [&](CQZ_MivoEditMaterialPresetDialog& dialog, DialogDriver&) {
            ASSERT_NE(dialog.toolData, nullptr);
            EXPECT_EQ(dialog.toolData->GetHolderKind(), c.holderKind);
            ASSERT_NE(dialog.toolData->GetMaterialPreset(), nullptr);
            EXPECT_EQ(dialog.toolData->GetMaterialPreset()->type, c.presetType);
            EXPECT_EQ(dialog.toolData->holderIndex, c.holder);
            // A copy: the cutter's own settings are not what is edited.
            EXPECT_NE(dialog.toolData, Settings().GetCutToolData(c.holder));
            EXPECT_NE(dialog.toolData, Settings().GetDrawToolData(c.holder));
        });
    }
}

TEST_F(EditMaterialPresetDialogTest, TheFeatureWordsBringTheirRows) {
    // These rows depend on the two feature words: with both words 0 they must all be hidden while
    // the preset list stays. The second half of the test claims only six of them for the default
    // cutter and says nothing of quality, multi-cut and the two list forms of blade offset and
    // overcut.
    const std::uint32_t optional[] = {MATERIAL_ITEM_QUALITY,     MATERIAL_ITEM_MULTI_CUT,
                                      MATERIAL_ITEM_HOLDER,      MATERIAL_ITEM_LINES,
                                      MATERIAL_ITEM_BLADE_OFFSET_BOX,
                                      MATERIAL_ITEM_BLADE_OFFSET_LIST,
                                      MATERIAL_ITEM_OVERCUT_BOX, MATERIAL_ITEM_OVERCUT_LIST,
                                      MATERIAL_ITEM_SPEED,       MATERIAL_ITEM_PRESSURE};
    Select({CUT_DRAW_TYPE_CUT});
    Settings().cutSettingsFeatures = 0;
    Settings().materialFeatures = 0;
    CQZ_MivoCutter_Brantle bare;
    bare.GetSettings()->cutSettingsFeatures = 0;
    bare.GetSettings()->materialFeatures = 0;
    // The tool data is built after the feature words are cleared, so the dialog meets a cutter
    // that had no features from the start.
    bare.GetSettings()->toolData.BuildToolData();
    {
        SCOPED_TRACE("no features");
        // Run always passes the fixture's cutter, so this dialog is made and opened by hand. The
        // handler then has to click Cancel itself, or the modal call would not end.
        CQZ_MivoEditMaterialPresetDialog dialog(nullptr, &document, &bare, {&selection, nullptr});
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            EXPECT_TRUE(driver.Visible(MATERIAL_ITEM_PRESET));
            for (std::uint32_t item : optional) EXPECT_FALSE(driver.Visible(item)) << item;
            driver.Click(IDCANCEL);
        });
        dialog.Run(nullptr);
    }
    {
        SCOPED_TRACE("the build's cutter");
        const std::uint32_t shown[] = {MATERIAL_ITEM_HOLDER, MATERIAL_ITEM_LINES,
                                       MATERIAL_ITEM_BLADE_OFFSET_BOX, MATERIAL_ITEM_OVERCUT_BOX,
                                       MATERIAL_ITEM_SPEED, MATERIAL_ITEM_PRESSURE};
        // A new cutter keeps the feature words its constructor gave it, untouched by the zeros set
        // above.
        CQZ_MivoCutter_Brantle full;
        full.GetSettings()->toolData.BuildToolData();
        CQZ_MivoEditMaterialPresetDialog dialog(nullptr, &document, &full, {&selection, nullptr});
        headless::SetModalHandler([&](HWND window) {
            DialogDriver driver(window);
            for (std::uint32_t item : shown) EXPECT_TRUE(driver.Visible(item)) << item;
            // Holders are not added or deleted here.
            EXPECT_FALSE(driver.Visible(MATERIAL_ITEM_DELETE_HOLDER));
            EXPECT_FALSE(driver.Enabled(MATERIAL_ITEM_ADD_HOLDER));
            driver.Click(IDCANCEL);
        });
        dialog.Run(nullptr);
    }
}

TEST_F(EditMaterialPresetDialogTest, OkWritesThePresetToEverySelectedObject) {
    Select({CUT_DRAW_TYPE_CUT, CUT_DRAW_TYPE_CUT, CUT_DRAW_TYPE_CUT});
    // Cancel and an unchanged OK leave the objects without a preset.
    for (const INT_PTR button : {IDCANCEL, IDOK}) {
        const INT_PTR result =
            Run({&selection, nullptr}, [&](CQZ_MivoEditMaterialPresetDialog&, DialogDriver& driver) {
                driver.Click(static_cast<std::uint32_t>(button));
            });
        EXPECT_EQ(result, button);
        for (auto& object : objects) EXPECT_EQ(PresetOf(*object), nullptr);
    }
    std::u16string written;
    const INT_PTR result =
        Run({&selection, nullptr}, [&](CQZ_MivoEditMaterialPresetDialog& dialog, DialogDriver& driver) {
            // 17 differs from both holder speeds, 4 and 9, so it counts as a change and would be
            // noticed if it reached the cutter's own tool.
            MoveSpeed(driver, 17);
            ASSERT_TRUE(dialog.WasModified());
            // The name is copied into a string of the test because the tool data is reached
            // through the dialog, which is gone once Run returns. It is read after the slider has
            // moved, so it is the name OK is about to write.
            written = dialog.toolData->GetMaterialPreset()->name.c_str();
            driver.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
    ASSERT_FALSE(written.empty());
    for (auto& object : objects) {
        ASSERT_NE(PresetOf(*object), nullptr);
        EXPECT_EQ(std::u16string(PresetOf(*object)->name.c_str()), written);
        // Starting from -1 makes the comparison fail if the getter leaves the value alone. Writing
        // a preset must not turn a cut object into another type.
        int type = -1;
        object->GetCutDrawType(type);
        EXPECT_EQ(type, CUT_DRAW_TYPE_CUT);
    }
    EXPECT_NE(Settings().GetCutToolData(0)->cutSpeed, 17) << "the cutter's own tool changed";
    EXPECT_EQ(Settings().GetCutToolData(0)->cutSpeed, kFirstHolderSpeed);
    EXPECT_EQ(Settings().GetCutToolData(1)->cutSpeed, kSecondHolderSpeed);
}

TEST_F(EditMaterialPresetDialogTest, OkWritesThePresetToTheGroupItsLayerAndChildren) {
    CQZ_MivoCutMaterialPresetManager& presets = *Settings().GetMaterialPresets();
    // The group starts on standard preset 0 and the script picks number 1, so the lines below need
    // at least two. Starting on the other preset is what makes the pick a change.
    ASSERT_GE(presets.CountStandardPresets(), 2);
    CUT_MATERIAL_GROUP group;
    group.Assign(*presets.GetStandardPresetAt(0));
    // The group's tool number plays the part that the objects' tool index plays for a selection: 1
    // must open the dialog on the second holder.
    group.toolNumber = 1;
    auto layer = Square();
    group.object = layer.get();
    std::vector<std::unique_ptr<CQZ_MivoObjectShape>> childObjects;
    for (int i = 0; i < 2; ++i) {
        childObjects.push_back(Square());
        // Each child group is given its parent and is owned by the parent's list. The shapes it
        // points at belong to childObjects, and the layer's shape to layer.
        group.children.push_back(std::make_unique<CUT_MATERIAL_GROUP>(&group));
        group.children.back()->object = childObjects.back().get();
    }
    // The second standard preset, by its place in the list (standard presets first).
    const CQZ_MivoCutMaterialPreset& chosen = *presets.GetStandardPresetAt(1);
    const INT_PTR result =
        Run({nullptr, &group}, [&](CQZ_MivoEditMaterialPresetDialog& dialog, DialogDriver& driver) {
            ASSERT_NE(dialog.toolData, nullptr);
            EXPECT_EQ(dialog.toolData->holderIndex, 1);
            driver.Select(MATERIAL_ITEM_PRESET, 1);
            EXPECT_TRUE(dialog.WasModified());
            driver.Click(IDOK);
        });
    EXPECT_EQ(result, IDOK);
    EXPECT_TRUE(group.name.IsEqual(chosen.name.c_str(), true));
    // The group stands for the layer and its two children, so OK has three objects to write to,
    // and three group names: the group's own and one for each child.
    for (CQZ_MivoObject* object :
         {static_cast<CQZ_MivoObject*>(layer.get()), static_cast<CQZ_MivoObject*>(childObjects[0].get()),
          static_cast<CQZ_MivoObject*>(childObjects[1].get())}) {
        ASSERT_NE(PresetOf(*object), nullptr);
        EXPECT_TRUE(PresetOf(*object)->name.IsEqual(chosen.name.c_str(), true));
    }
    for (const auto& child : group.children)
        EXPECT_TRUE(child->name.IsEqual(chosen.name.c_str(), true));
}

TEST_F(EditMaterialPresetDialogTest, CuttersOfKind57GetTheDepthTemplate) {
    EXPECT_EQ(CQZ_MivoEditMaterialPresetDialog::TemplateFor(&cutter), kEditPresetsTemplate);
    Select({CUT_DRAW_TYPE_CUT});
    // TemplateFor goes by the cutter's kind at the time of the call, so changing it on the same
    // cutter switches the template. It has to be set before Run builds the dialog.
    cutter.kind = kDepthCutterKind;
    EXPECT_EQ(CQZ_MivoEditMaterialPresetDialog::TemplateFor(&cutter), kEditPresetsDepthsTemplate);
    Run({&selection, nullptr}, [&](CQZ_MivoEditMaterialPresetDialog&, DialogDriver& driver) {
        EXPECT_EQ(driver.Caption(), u"Edit Presets");
        // The items are only compared with null: this proves that the depth template has these
        // rows, not that they are visible.
        EXPECT_NE(driver.Item(MATERIAL_ITEM_START_DEPTH), nullptr);
        EXPECT_NE(driver.Item(MATERIAL_ITEM_PLUNGE_SPEED), nullptr);
    });
}

// The checks every dialog passes, for both templates.
TEST_F(EditMaterialPresetDialogTest, PassesTheDialogChecks) {
    Select({CUT_DRAW_TYPE_CUT});
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = DefWindowProcW;
    wc.lpszClassName = u"EditPresetsTestOwner";
    RegisterClassExW(&wc);
    // The checks run the dialog over a real, visible owner window. A failed class registration is
    // not tested separately; it would show up as a null owner in the assertion below.
    HWND owner = CreateWindowExW(0, u"EditPresetsTestOwner", u"", WS_POPUP | WS_VISIBLE, 0, 0,
                                 800, 600, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(owner, nullptr);
    // Sums up what the dialog may change: one letter per object, "p" with a preset and "-"
    // without, then the first holder's cut speed. The single object here starts as "-4" and would
    // read "p4" once a preset is written.
    auto describe = [&] {
        std::string state;
        for (auto& object : objects) state += PresetOf(*object) != nullptr ? "p" : "-";
        return state + std::to_string(Settings().GetCutToolData(0)->cutSpeed);
    };
    for (const auto& [name, kind] : {std::pair{"edit_presets", 0}, std::pair{"edit_presets_depths", 57}}) {
        // The lambda below hands over the shared cutter each time it opens a dialog, so the kind
        // must be in place before the checks start. Kind 0 gives the plain template and 57 the one
        // with depths.
        cutter.kind = kind;
        dialog_harness::DialogChecks({name,
                                      [&] {
                                          CQZ_MivoEditMaterialPresetDialog dialog(
                                              nullptr, &document, &cutter, {&selection, nullptr});
                                          dialog.Run(owner);
                                      },
                                      describe, MATERIAL_ITEM_BLADE_OFFSET_BOX, u"0.25", true});
    }
    // The lambda above uses the owner for each dialog it opens, so the window is destroyed only
    // after both rounds.
    DestroyWindow(owner);
}

}  // namespace edit_material_preset_dialog_test
