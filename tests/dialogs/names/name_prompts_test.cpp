// The name prompts: Save Workspace through the main window's command,
// Rename Workspace, the general Rename dialog with and without a validator,
// and the shortcut warning; each also through the common dialog checks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dialogs/names/rename_dialog.h"
#include "dialogs/names/shortcut_warning_dialog.h"
#include "dialogs/names/workspace_name_dialogs.h"
#include "foundation/prefs/preferences.h"
#include "foundation/prefs/workspace_layout.h"
#include "platform/winsys/menu.h"
#include "tests/dialogs/dialogs_fixture.h"

namespace {

using dialog_harness::DialogDriver;
using namespace platform;

// What the message boxes of a run said, answered in turn from `answers`
// (the last answer repeats).
struct BOXES {
    std::vector<std::u16string> texts;
};

// Runs `open`; the first modal window goes to `script`, later ones are
// message boxes answered with the buttons of `answers` in turn.
BOXES Answering(const std::function<void()>& open, const std::function<void(DialogDriver&)>& script,
          std::vector<int> answers = {IDOK}) {
    BOXES boxes;
    HWND first = nullptr;
    std::size_t next = 0;
    headless::SetModalHandler([&](HWND modal) {
        if (first == nullptr) {
            first = modal;
            DialogDriver driver(modal);
            script(driver);
            if (IsWindow(modal) && IsWindowVisible(modal))
                SendMessageW(modal, WM_COMMAND, IDCANCEL, 0);
            return;
        }
        char16_t text[512] = {};
        GetWindowTextW(GetDlgItem(modal, 0xFFFF), text, 512);
        boxes.texts.push_back(text);
        const int answer = answers[std::min(next++, answers.size() - 1)];
        SendMessageW(GetDlgItem(modal, answer), BM_CLICK, 0, 0);
    });
    open();
    headless::SetModalHandler(nullptr);
    return boxes;
}

bool Open(const DialogDriver& dialog) {
    return IsWindow(dialog.window) && IsWindowVisible(dialog.window);
}

class NamePromptsTest : public DialogsTest {
protected:
    void SetUp() override {
        DialogsTest::SetUp();
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
    }
    void TearDown() override {
        ClearWorkspaceLayouts(CQZ_Preferences::Global());
        CQZ_Preferences::Global().shortcut_warn = true;
        DialogsTest::TearDown();
    }
    static std::vector<std::u16string> Saved() {
        std::vector<std::u16string> names;
        for (const auto& layout : CQZ_Preferences::Global().workspaceLayouts)
            names.emplace_back(layout->name.view());
        return names;
    }
    // The Workspace menu's entries for the saved workspaces.
    std::vector<std::u16string> MenuEntries() {
        std::vector<std::u16string> entries;
        for (UINT id = 6000; id < 6100; ++id) {
            char16_t text[128] = {};
            if (GetMenuStringW(window_->workspaceLayoutMenu.menu, id, text, 128, MF_BYCOMMAND) <= 0)
                break;
            entries.emplace_back(text);
        }
        return entries;
    }
};

TEST_F(NamePromptsTest, SaveWorkspaceRefusesAnEmptyNameAndSavesATypedOne) {
    const BOXES boxes = Answering([&] { window_->SaveWorkspace(); }, [](DialogDriver& dialog) {
        EXPECT_EQ(dialog.Caption(), u"Save Workspace");
        EXPECT_EQ(dialog.Text(res::IDC_SAVE_WORKSPACE_NAME), u"My Workspace");
        dialog.SetText(res::IDC_SAVE_WORKSPACE_NAME, u"");
        dialog.Click(IDOK);
        EXPECT_TRUE(Open(dialog)) << "an empty name closed the prompt";
        dialog.Type(res::IDC_SAVE_WORKSPACE_NAME, u"Caf\u00e9 Abend");
        dialog.Click(IDOK);
        EXPECT_FALSE(Open(dialog));
    });
    EXPECT_EQ(boxes.texts, std::vector<std::u16string>{u"Please enter a name for your workspace"});
    EXPECT_EQ(Saved(), std::vector<std::u16string>{u"Caf\u00e9 Abend"});
    ASSERT_NE(window_->workspaceLayoutMenu.menu, nullptr);
    EXPECT_EQ(MenuEntries(), std::vector<std::u16string>{u"Caf\u00e9 Abend"});
    // Cancel saves nothing.
    Answering([&] { window_->SaveWorkspace(); },
        [](DialogDriver& dialog) { dialog.SetText(res::IDC_SAVE_WORKSPACE_NAME, u"Other"); });
    EXPECT_EQ(Saved().size(), 1u);
}

TEST_F(NamePromptsTest, SaveWorkspaceUnderATakenNameInOtherCaseAsksBeforeReplacing) {
    Answering([&] { window_->SaveWorkspace(); }, [](DialogDriver& dialog) { dialog.Click(IDOK); });
    ASSERT_EQ(Saved(), std::vector<std::u16string>{u"My Workspace"});
    CQZ_Preferences::Global().workspaceLayouts[0]->matWidth = 1;
    // No keeps the prompt open and the list as it was; Yes replaces.
    const BOXES boxes = Answering(
        [&] { window_->SaveWorkspace(); },
        [&](DialogDriver& dialog) {
            dialog.Type(res::IDC_SAVE_WORKSPACE_NAME, u"my workspace");
            dialog.Click(IDOK);
            EXPECT_TRUE(Open(dialog));
            EXPECT_EQ(CQZ_Preferences::Global().workspaceLayouts[0]->matWidth, 1);
            dialog.Click(IDOK);
            EXPECT_FALSE(Open(dialog));
        },
        {IDNO, IDYES});
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_EQ(boxes.texts[0],
              u"A workspace with that name already exists. Would you like to replace it?");
    EXPECT_EQ(Saved(), std::vector<std::u16string>{u"My Workspace"});
    EXPECT_NE(CQZ_Preferences::Global().workspaceLayouts[0]->matWidth, 1);
}

TEST_F(NamePromptsTest, RenameWorkspaceRefusesEmptyAndTakenNamesItsOwnIncluded) {
    auto& layouts = CQZ_Preferences::Global().workspaceLayouts;
    for (const char16_t* name : {u"First", u"Second"}) {
        layouts.push_back(std::make_unique<WORKSPACE_LAYOUT>());
        layouts.back()->name = CQZ_String(name);
    }
    WORKSPACE_LAYOUT* second = layouts[1].get();
    CQZ_MivoRenameWorkspaceDialog dialog(second);
    const BOXES boxes = Answering(
        [&] {
            EXPECT_EQ(dialog.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME_WORKSPACE),
                                     window_->GetHwnd(), 2113, nullptr),
                      IDOK);
        },
        [](DialogDriver& d) {
            EXPECT_EQ(d.Text(res::IDC_RENAME_WORKSPACE_NAME), u"Second");
            for (const char16_t* refused : {u"Second", u"", u"fIRST"}) {
                d.SetText(res::IDC_RENAME_WORKSPACE_NAME, refused);
                d.Click(IDOK);
                EXPECT_TRUE(Open(d)) << std::string(refused, refused + 1);
            }
            d.SetText(res::IDC_RENAME_WORKSPACE_NAME, u"Third");
            d.Click(IDOK);
        });
    EXPECT_EQ(boxes.texts,
              (std::vector<std::u16string>{u"A workspace with that name already exists.",
                                           u"Please enter a name for your workspace",
                                           u"A workspace with that name already exists."}));
    EXPECT_EQ(Saved(), (std::vector<std::u16string>{u"First", u"Third"}));
    EXPECT_TRUE(second->modified);
}

// A validator that refuses "bad" and records what it was asked.
struct VALIDATOR_LOG {
    std::vector<std::u16string> asked;
    std::vector<std::int32_t> modes;
};
bool RefuseBad(const CQZ_String& text, std::int32_t mode, HWND owner, void* data) {
    auto* log = static_cast<VALIDATOR_LOG*>(data);
    log->asked.emplace_back(text.view());
    log->modes.push_back(mode);
    EXPECT_NE(owner, nullptr);
    return text.view() != u"bad";
}

TEST_F(NamePromptsTest, RenameAsksTheValidatorAndWithoutOneAcceptsAnyText) {
    VALIDATOR_LOG log;
    RENAME_REQUEST request;
    request.Init();
    request.captionId = res::IDS_ERROR;  // any string of the table
    request.text = CQZ_String(u"start");
    request.validator = RefuseBad;
    request.userData = &log;
    request.mode = 7;
    bool accepted = false;
    Answering([&] { accepted = RunRenameDialog(request, window_->GetHwnd()); },
        [](DialogDriver& dialog) {
            EXPECT_EQ(dialog.Caption(), u"Error");
            EXPECT_EQ(dialog.Text(res::IDC_RENAME_PROMPT), u"Please enter name");
            EXPECT_EQ(dialog.Text(res::IDC_RENAME_TEXT), u"start");
            dialog.SetText(res::IDC_RENAME_TEXT, u"bad");
            dialog.Click(IDOK);
            EXPECT_TRUE(Open(dialog));
            EXPECT_EQ(dialog.Text(res::IDC_RENAME_TEXT), u"bad");
            dialog.SetText(res::IDC_RENAME_TEXT, u"gut");
            dialog.Click(IDOK);
        });
    EXPECT_TRUE(accepted);
    EXPECT_EQ(log.asked, (std::vector<std::u16string>{u"bad", u"gut"}));
    EXPECT_EQ(log.modes, (std::vector<std::int32_t>{7, 7}));
    EXPECT_EQ(request.text.view(), u"gut");

    RENAME_REQUEST open;
    open.Init();
    open.text = CQZ_String(u"x");
    Answering([&] { accepted = RunRenameDialog(open, window_->GetHwnd()); },
        [](DialogDriver& dialog) {
            dialog.SetText(res::IDC_RENAME_TEXT, u"");
            dialog.Click(IDOK);
        });
    EXPECT_TRUE(accepted);
    EXPECT_TRUE(open.text.view().empty());
    // Cancel leaves the request's text alone.
    open.text = CQZ_String(u"kept");
    Answering([&] { accepted = RunRenameDialog(open, window_->GetHwnd()); },
        [](DialogDriver& dialog) { dialog.SetText(res::IDC_RENAME_TEXT, u"new"); });
    EXPECT_FALSE(accepted);
    EXPECT_EQ(open.text.view(), u"kept");
}

TEST_F(NamePromptsTest, DoNotShowAgainTurnsTheShortcutWarningOff) {
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    int shown = 0;
    const auto warn = [&] { RunShortcutWarningDialog(window_->GetHwnd()); };
    Answering(warn, [&](DialogDriver& dialog) {
        ++shown;
        EXPECT_EQ(dialog.Caption(), u"Shortcut Warning");
        dialog.Click(IDOK);
    });
    EXPECT_TRUE(prefs.shortcut_warn);
    Answering(warn, [&](DialogDriver& dialog) {
        ++shown;
        dialog.Check(res::IDC_SHORTCUT_WARNING_QUIET, true);
        dialog.Click(IDOK);
    });
    EXPECT_FALSE(prefs.shortcut_warn);
    Answering(warn, [&](DialogDriver&) { ++shown; });
    EXPECT_EQ(shown, 2);
}

TEST_F(NamePromptsTest, ThePromptsPassTheDialogChecks) {
    const auto saved = [] { return "saved " + std::to_string(Saved().size()); };
    dialog_harness::DialogChecks({"save_workspace", [&] { window_->SaveWorkspace(); }, saved,
                                  res::IDC_SAVE_WORKSPACE_NAME, u"Caf\u00e9"});
    // A record outside the list: its own name is free, so Enter takes it.
    WORKSPACE_LAYOUT spare;
    spare.name = CQZ_String(u"Spare");
    dialog_harness::DialogChecks({"rename_workspace",
                                  [&] {
                                      CQZ_MivoRenameWorkspaceDialog dialog(&spare);
                                      dialog.DoModal(MAKEINTRESOURCEW(res::IDD_RENAME_WORKSPACE),
                                                     window_->GetHwnd(), 2113, nullptr);
                                  },
                                  saved, res::IDC_RENAME_WORKSPACE_NAME, u"Nacht"});
    RENAME_REQUEST request;
    request.Init();
    request.text = CQZ_String(u"Preset");
    dialog_harness::DialogChecks({"rename",
                                  [&] {
                                      RENAME_REQUEST copy = request;
                                      RunRenameDialog(copy, window_->GetHwnd());
                                  },
                                  saved, res::IDC_RENAME_TEXT, u"Verlauf 2"});
    dialog_harness::DialogChecks({"shortcut_warning",
                                  [&] {
                                      CQZ_Preferences::Global().shortcut_warn = true;
                                      RunShortcutWarningDialog(window_->GetHwnd());
                                  },
                                  saved, 0, u""});
}

}  // namespace
