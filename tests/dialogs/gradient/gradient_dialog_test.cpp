// The Gradient dialog on the main window's selection: where it starts,
// Reverse, OK as one undo step, the presets it adds and removes as files,
// the names it refuses, and the common dialog checks.
#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "appcontrols/swatch/swatch_buttons.h"
#include "dialogs/gradient/gradient_dialog.h"
#include "dialogs/gradient/gradient_preset_names.h"
#include "foundation/files/app_folders.h"
#include "model/render/gradient_presets.h"
#include "support/temp_dir.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;

// Runs `open`; each modal window but a message box gets the next script
// (a script that leaves its window open gets Cancel); message boxes are
// recorded and answered with OK.
std::vector<std::u16string> RunModals(const std::function<void()>& open,
                                      std::deque<std::function<void(DialogDriver&)>> scripts) {
    std::vector<std::u16string> boxes;
    // The handler is called for every modal window while open() runs. A window opened from inside
    // a script, such as the name prompt, therefore comes back here and takes the next script.
    headless::SetModalHandler([&](HWND modal) {
        // A child with this id is taken as the text of a message box, and its presence is what
        // tells a message box from a dialog.
        if (HWND text = GetDlgItem(modal, 0xFFFF); text != nullptr) {
            char16_t buffer[512] = {};
            GetWindowTextW(text, buffer, 512);
            boxes.push_back(buffer);
            SendMessageW(GetDlgItem(modal, IDOK), BM_CLICK, 0, 0);
            return;
        }
        DialogDriver driver(modal);
        if (!scripts.empty()) {
            // The script leaves the queue before it runs, because it may open another window that
            // enters this handler again and must find the following script in front.
            auto script = std::move(scripts.front());
            scripts.pop_front();
            script(driver);
        }
        // A script that pressed OK may have closed its window already, and then no Cancel is sent.
        if (IsWindow(modal) && IsWindowVisible(modal)) SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
    });
    open();
    // The handler holds references to locals of this function, so it must be gone before they are.
    headless::SetModalHandler(nullptr);
    return boxes;
}

// GetDlgItem searches direct children only, so this takes the pane's own window and not the
// dialog's.
void ClickIn(HWND pane, std::uint32_t id) {
    SendMessageW(GetDlgItem(pane, static_cast<int>(id)), BM_CLICK, 0, 0);
}

// Gives each test a new global preset store with the built-ins and a temporary gradients folder,
// so that names and files can be compared as whole lists.
class GradientDialogTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        DestroyGradientPresets();
        store_ = CreateGradientPresets();
        store_->AddBuiltIns();
        // This is a reference into the global folder table, so the old path is copied to
        // savedFolder_ before it is overwritten.
        CQZ_FilePath& folder = GetAppFolders().folders[APP_FOLDER_GRADIENTS];
        savedFolder_ = folder;
        folder.SetPathUtf8(temp_.path().string());
    }
    void TearDown() override {
        GetAppFolders().folders[APP_FOLDER_GRADIENTS].SetPath(savedFolder_.GetPath());
        DestroyGradientPresets();
        DialogsTest::TearDown();
    }
    // Runs the dialog as the section would, on the current selection.
    std::vector<std::u16string> Run(std::deque<std::function<void(DialogDriver&)>> scripts,
                                    CQZ_MivoControlFillButton4* button = nullptr) {
        return RunModals([&] { RunGradientDialog(*window_, button); }, std::move(scripts));
    }
    // The dialog object behind its window.
    static CQZ_MivoGradientDialog& Of(DialogDriver& driver) {
        // The window's user data is read as a CQZ_Dialog pointer, so the cast goes to that base
        // first. The dynamic_cast then gives null if some other kind of dialog is open.
        auto* dialog = dynamic_cast<CQZ_MivoGradientDialog*>(
            reinterpret_cast<CQZ_Dialog*>(GetWindowLongPtrW(driver.window, GWLP_USERDATA)));
        EXPECT_NE(dialog, nullptr);
        return *dialog;
    }
    // The names come in store order, built-ins first and then the presets in the order they were
    // added.
    std::vector<std::u16string> Names() const {
        std::vector<std::u16string> names;
        for (const auto& preset : store_->gradients) names.emplace_back(preset->name.view());
        return names;
    }

    // Points to the global store and does not own it; after DestroyGradientPresets in TearDown it
    // must not be read.
    GRADIENT_PRESETS* store_ = nullptr;
    testing_support::TempDir temp_;
    CQZ_FilePath savedFolder_;
};

TEST(GradientPresetNameTest, RefusesNamesThatAreNoPlainFileName) {
    struct CASE {
        std::u16string name;
        bool usable;
    };
    // The rule is about file names, not titles: separators, control characters, a leading dot and
    // an empty name are out, while inner dots, spaces and accents are allowed.
    const CASE cases[] = {
        {u"Sunset", true},          {u"Caf\u00e9 2", true},     {u"a.b", true},
        {u"", false},               {u"../x", false},           {u"..", false},
        {u"a/b", false},            {u"a\\b", false},           {u"x\u0001y", false},
        {u"tab\there", false},      {u".hidden", false},        {std::u16string(250, u'a'), true},
        {std::u16string(251, u'a'), false},  // 251 + ".grad" > 255 bytes
        {std::u16string(126, u'\u00e9'), false},  // two bytes each
    };
    // The limit counts UTF-8 bytes with the extension. 250 letters and the 5 of ".grad" make 255
    // and pass; 126 accented letters are 252 bytes, 257 with the extension, and fail.
    for (const CASE& c : cases)
        EXPECT_EQ(IsUsableGradientPresetName(c.name), c.usable) << NarrowFromWide(c.name);
    CQZ_FilePath folder(u"/presets");
    // The part after the dot is replaced by the extension, so two names that differ only there
    // share one file.
    EXPECT_EQ(GradientPresetPath(folder, u"a.b").GetPath(), u"/presets/a.grad");
    EXPECT_EQ(GradientPresetPath(folder, u"Sunset").GetPath(), u"/presets/Sunset.grad");
}

TEST_F(GradientDialogTest, NamesOfUserPresetsAreTakenInAnyCaseBuiltInsAreNot) {
    // The preset goes into the store without a file being written, so the clashes below come from
    // the store's entries and not from the disk.
    auto mine = std::make_unique<CQZ_MivoGradient>();
    mine->name = CQZ_String(u"Mine");
    mine->file = GradientPresetPath(CQZ_FilePath(u"/p"), u"Mine");
    store_->gradients.push_back(std::move(mine));
    const CQZ_FilePath folder(u"/p");
    // A built-in's name is free for the user, so the store may hold two presets called BW Linear.
    EXPECT_EQ(CheckGradientPresetName(store_, folder, u"BW Linear"), GRADIENT_NAME_OK);
    EXPECT_EQ(CheckGradientPresetName(store_, folder, u"mINE"), GRADIENT_NAME_TAKEN);
    // "mine.x" leads to mine.grad, which is Mine.grad when case is ignored, so the clash is one of
    // files although the titles differ.
    EXPECT_EQ(CheckGradientPresetName(store_, folder, u"mine.x"), GRADIENT_NAME_TAKEN);
    EXPECT_EQ(CheckGradientPresetName(store_, folder, u"Mine 2"), GRADIENT_NAME_OK);
    EXPECT_EQ(CheckGradientPresetName(store_, folder, u"../x"), GRADIENT_NAME_INVALID);
}

TEST_F(GradientDialogTest, StartsBlackToWhiteLinearAndReverseMirrorsTheStops) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    Run({[](DialogDriver& driver) {
        EXPECT_EQ(driver.Caption(), u"Gradient");
        CQZ_MivoGradientDialog& dialog = Of(driver);
        // g refers to the dialog's own gradient, so it shows every later change made by the
        // controls.
        const CQZ_MivoGradient& g = dialog.gradient;
        EXPECT_EQ(g.type, GRADIENT_LINEAR);
        ASSERT_EQ(g.stops.size(), 2u);
        EXPECT_FLOAT_EQ(g.stops[0]->offset, 0.0f);
        EXPECT_DOUBLE_EQ(g.stops[0]->color.red, 0.0);
        EXPECT_DOUBLE_EQ(g.stops[1]->color.red, 1.0);
        // An uneven offset makes the mirroring visible: 1 becomes 1 - 1 = 0 and 0.25 becomes 1 -
        // 0.25 = 0.75. The stops also swap places, so the offsets still rise.
        dialog.gradient.stops[0]->offset = 0.25f;
        ClickIn(dialog.settingsPane.GetHwnd(), res::IDC_GRADIENT_REVERSE);
        ASSERT_EQ(g.stops.size(), 2u);
        EXPECT_FLOAT_EQ(g.stops[0]->offset, 0.0f);
        EXPECT_DOUBLE_EQ(g.stops[0]->color.red, 1.0);
        EXPECT_FLOAT_EQ(g.stops[1]->offset, 0.75f);
        EXPECT_DOUBLE_EQ(g.stops[1]->color.red, 0.0);
        // Radial shows in the preview only; the settings strip stays linear.
        SendMessageW(GetDlgItem(dialog.settingsPane.GetHwnd(), res::IDC_GRADIENT_TYPE),
                     CB_SETCURSEL, 1, 0);
        // CB_SETCURSEL does not notify the parent, so the message that a user's choice would cause
        // is sent by hand.
        SendMessageW(dialog.settingsPane.GetHwnd(), WM_COMMAND,
                     MAKEWPARAM(res::IDC_GRADIENT_TYPE, CBN_SELCHANGE), 0);
        EXPECT_EQ(g.type, GRADIENT_RADIAL);
        EXPECT_TRUE(dialog.settingsPane.strip.drawAsLinear);
        EXPECT_FALSE(dialog.previewStrip.drawAsLinear);
    }});
    // The script left the dialog open and RunModals cancelled it, so changes made inside the
    // dialog alone record no step.
    EXPECT_EQ(Actions(), 0);
}

TEST_F(GradientDialogTest, OkIsOneUndoStepAndShowsTheGradientOnTheButton) {
    CQZ_MivoObject* square = undo_test::Rect(1, 1, 2, 2);
    Add({square});
    // Taken after Add, so that a step recorded by adding the square is not counted as one of the
    // dialog's.
    const int before = Actions();
    Run({[](DialogDriver& driver) {
        ClickIn(Of(driver).settingsPane.GetHwnd(), res::IDC_GRADIENT_REVERSE);
        driver.Click(IDOK);
    }});
    EXPECT_EQ(Actions(), before + 1);
    CQZ_MivoGradient* applied = nullptr;
    ASSERT_EQ(square->GetGradient(applied), 0);
    ASSERT_NE(applied, nullptr);
    EXPECT_DOUBLE_EQ(applied->stops.front()->color.red, 1.0);  // reversed
    EXPECT_DOUBLE_EQ(LastUsedGradient().stops.front()->color.red, 1.0);
    // The selection's gradient is common now: the next run starts from it.
    Run({[](DialogDriver& driver) {
        EXPECT_DOUBLE_EQ(Of(driver).gradient.stops.front()->color.red, 1.0);
    }});
    Undo();
    CQZ_MivoGradient* after = nullptr;
    square->GetGradient(after);
    // The state before OK is either no gradient at all or one that starts black, and both are
    // accepted.
    EXPECT_TRUE(after == nullptr || after->stops.front()->color.red == 0.0);
    // Nothing selected: nothing recorded, no step.
    Page().ClearSelection();
    // Counted again because the Undo above has changed the number.
    const int steps = Actions();
    Run({[](DialogDriver& driver) { driver.Click(IDOK); }});
    EXPECT_EQ(Actions(), steps);
}

TEST_F(GradientDialogTest, AddPresetWritesAFileThatReadsBackEqualAndRefusesBadNames) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    CQZ_MivoGradientDialog* dialog = nullptr;
    // Makes a prompt script for one name. The inner lambda copies the name, because the script
    // runs after this call has returned.
    const auto type = [](const std::u16string& name) {
        return [name](DialogDriver& prompt) {
            EXPECT_EQ(prompt.Caption(), u"Gradient Title");
            EXPECT_EQ(prompt.Text(res::IDC_RENAME_PROMPT), u"Gradient Name");
            prompt.SetText(res::IDC_RENAME_TEXT, name);
            prompt.Click(IDOK);
        };
    };
    const std::vector<std::u16string> boxes = Run({
        [&](DialogDriver& driver) {
            dialog = &Of(driver);
            // Offset and type move away from their defaults, so the file read back below can be
            // told from a fresh gradient.
            dialog->gradient.stops[0]->offset = 0.3f;
            dialog->gradient.type = GRADIENT_RADIAL;
            // Each click returns only when its prompt has closed. The three clicks thus use up the
            // next three scripts in order while this first one is still running.
            driver.Click(res::IDC_GRADIENT_ADD_PRESET);  // "a.b": saved as a.grad
            driver.Click(res::IDC_GRADIENT_ADD_PRESET);  // refusals, then a built-in's name
            driver.Click(res::IDC_GRADIENT_ADD_PRESET);  // cancelled
        },
        type(u"a.b"),
        [&](DialogDriver& prompt) {
            // The prompt stays open after each refusal. "A.B" clashes with the saved "a.b" through
            // its file name, and the other three are no file names at all, which gives one
            // "already exists" box and then three "valid name" boxes.
            for (const char16_t* refused : {u"A.B", u"../x", u"", u"a/b"}) {
                prompt.SetText(res::IDC_RENAME_TEXT, refused);
                prompt.Click(IDOK);
                EXPECT_TRUE(IsWindowVisible(prompt.window));
            }
            prompt.SetText(res::IDC_RENAME_TEXT, u"BW Linear");
            prompt.Click(IDOK);
        },
        [](DialogDriver&) {},
    });
    EXPECT_EQ(boxes, (std::vector<std::u16string>{u"A gradient with that name already exists.",
                                                  u"Please enter a valid name for the gradient.",
                                                  u"Please enter a valid name for the gradient.",
                                                  u"Please enter a valid name for the gradient."}));
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"BW Linear", u"BW Radial", u"a.b",
                                                    u"BW Linear"}));
    ASSERT_TRUE(std::filesystem::exists(temp_.path() / "a.grad"));
    EXPECT_TRUE(std::filesystem::exists(temp_.path() / "BW Linear.grad"));
    // Only the two accepted names left files; the refusals and the cancelled prompt wrote nothing.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(temp_.path()),
                            std::filesystem::directory_iterator()),
              2);
    CQZ_MivoGradient reread;
    ASSERT_TRUE(reread.LoadFromFile(GradientPresetPath(
        GetAppFolders().folders[APP_FOLDER_GRADIENTS], u"a.b")));
    // Index 2 is the first preset added, after the two built-ins. Type and offset are also checked
    // by themselves, so a difference that Equals overlooked there would still show.
    EXPECT_TRUE(reread.Equals(*store_->gradients[2]));
    EXPECT_EQ(reread.type, GRADIENT_RADIAL);
    EXPECT_FLOAT_EQ(reread.stops.front()->offset, 0.3f);
    EXPECT_FALSE(store_->gradients[2]->builtIn);
    EXPECT_NE(store_->gradients[2]->id, store_->gradients[3]->id);
    // A fresh start reads the folder back in.
    GRADIENT_PRESETS again;
    // This store is separate from the global one, so its 4 gradients are the two built-ins plus
    // the two files.
    again.AddBuiltIns();
    again.LoadFolder(GetAppFolders().folders[APP_FOLDER_GRADIENTS]);
    EXPECT_EQ(again.gradients.size(), 4u);
}

TEST_F(GradientDialogTest, APresetThatCannotBeWrittenIsReportedAndNotKept) {
    // Neither "missing" nor "folder" exists in the temporary directory, so the preset's file has
    // nowhere to go.
    GetAppFolders().folders[APP_FOLDER_GRADIENTS].SetPathUtf8(
        (temp_.path() / "missing" / "folder").string());
    const std::vector<std::u16string> boxes = Run({
        [](DialogDriver& driver) { driver.Click(res::IDC_GRADIENT_ADD_PRESET); },
        [](DialogDriver& prompt) {
            prompt.SetText(res::IDC_RENAME_TEXT, u"Lost");
            prompt.Click(IDOK);
        },
    });
    EXPECT_EQ(boxes,
              std::vector<std::u16string>{u"The gradient could not be saved as a preset."});
    // An entry kept without its file would vanish at the next start, so the failed preset must not
    // stay in the list.
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"BW Linear", u"BW Radial"}));
}

TEST_F(GradientDialogTest, PickingAPresetCopiesItAndOnlyUserPresetsCanBeRemoved) {
    const CQZ_FilePath path =
        GradientPresetPath(GetAppFolders().folders[APP_FOLDER_GRADIENTS], u"Mine");
    auto mine = std::make_unique<CQZ_MivoGradient>();
    mine->name = CQZ_String(u"Mine");
    // A red end has no green, which tells this preset from a gradient that ends in white.
    mine->stops[1]->color.SetRgb(1, 0, 0);
    // Saving has to come before the move into the store, which leaves this pointer empty.
    ASSERT_TRUE(mine->SaveToFile(&path));
    store_->gradients.push_back(std::move(mine));
    Run({[&](DialogDriver& driver) {
        CQZ_MivoGradientDialog& dialog = Of(driver);
        CQZ_MivoGradientPresetsPane& pane = dialog.presetsPane;
        const HWND remove = GetDlgItem(pane.GetHwnd(), res::IDC_GRADIENT_PRESET_REMOVE);
        EXPECT_FALSE(IsWindowEnabled(remove));
        // The list is clicked by pixel position: y 40 falls on the second row and y 70 on the
        // third. Another row height would send these clicks to other presets.
        SendMessageW(pane.presetList.window, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 40));  // BW Radial
        EXPECT_EQ(dialog.gradient.type, GRADIENT_RADIAL);
        EXPECT_FALSE(IsWindowEnabled(remove));
        SendMessageW(pane.presetList.window, WM_LBUTTONDOWN, 0, MAKELPARAM(10, 70));  // Mine
        EXPECT_EQ(dialog.gradient.type, GRADIENT_LINEAR);
        EXPECT_DOUBLE_EQ(dialog.gradient.stops[1]->color.green, 0.0);
        EXPECT_TRUE(IsWindowEnabled(remove));
        ClickIn(pane.GetHwnd(), res::IDC_GRADIENT_PRESET_REMOVE);
        EXPECT_FALSE(IsWindowEnabled(remove));
    }});
    EXPECT_EQ(Names(), (std::vector<std::u16string>{u"BW Linear", u"BW Radial"}));
    // Were the file left behind, the preset would return the next time the folder is read.
    EXPECT_FALSE(path.Exists());
}

TEST_F(GradientDialogTest, TheDialogPassesTheDialogChecks) {
    Add({undo_test::Rect(1, 1, 2, 2)});
    dialog_harness::DialogChecks(
        {"gradient", [&] { RunGradientDialog(*window_, nullptr); }, [&] { return State(); }, 0,
         u""});
}

}  // namespace
