// The Effects menu's warp commands against a recording factory: each opens
// its kind's dialog with the kind's template and log number 2982 and deletes
// it; kinds without a template, and the commands without a dialog, open
// nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "tests/workspace/window/page_commands_fixture.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/effect_dialogs.h"
#include "workspace/window/workspace_dialogs.h"

namespace {

// Drives the warp commands against a factory that records instead of showing anything. A command
// asks RecordingFactory for a kind and gets a RecordingDialog, whose DoModal files a SHOWN row and
// returns at once, so no script has to play the user. Factory and dialogs write into the one
// RECORD held by the fixture, which has to outlive them and is emptied between cases.
struct SHOWN {
    std::int32_t kind;
    std::uintptr_t templateId;
    std::uint32_t logNumber;
    bool owned;  // the main window as owner
};

// Asking, showing and deleting are recorded apart, because a dialog can be made and deleted
// without being shown.
struct RECORD {
    std::vector<std::int32_t> made;  // kinds asked for
    std::vector<SHOWN> shown;
    int deleted = 0;
    SELECTION_SET* selection = nullptr;
};

class RecordingDialog : public CQZ_Dialog {
public:
    RecordingDialog(RECORD& record, std::int32_t kind, platform::HWND main)
        : record_(record), kind_(kind), main_(main) {}
    // Counting here proves that the dialog object itself is gone, not merely that DoModal
    // returned.
    ~RecordingDialog() override { ++record_.deleted; }
    platform::INT_PTR DoModal(const char16_t* dialogTemplate, platform::HWND owner,
                              std::uint32_t number, EVENT_HANDLER*) override {
        // The template is a resource number carried in a pointer, so the cast gives the number
        // back: 817 arrives as a pointer of value 817 and is not dereferenced.
        record_.shown.push_back({kind_, reinterpret_cast<std::uintptr_t>(dialogTemplate), number,
                                 owner == main_});
        return platform::IDCANCEL;
    }

private:
    RECORD& record_;
    std::int32_t kind_;
    platform::HWND main_;
};

class RecordingFactory : public CQZ_WorkspaceDialogFactory {
public:
    explicit RecordingFactory(RECORD& record) : record_(record) {}
    std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG, CQZ_MivoWorkspaceUI&,
                                       PAGE_DATA*) override {
        // Other workspace dialogs get null and leave no row in the record.
        return nullptr;
    }
    std::unique_ptr<CQZ_Dialog> CreateEffectDialog(std::int32_t kind,
                                                   CQZ_MivoWorkspaceUI& workspace,
                                                   SELECTION_SET* selection) override {
        record_.made.push_back(kind);
        record_.selection = selection;
        // DoModal compares its owner with this handle, so owned is true when the command passes
        // the same main window to both.
        return std::make_unique<RecordingDialog>(record_, kind, workspace.GetHwnd());
    }

private:
    RECORD& record_;
};

class EffectCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        InstallWorkspaceDialogFactory(std::make_unique<RecordingFactory>(record_));
    }
    void TearDown() override {
        // The recording factory refers to record_, which dies with the fixture, so it is taken out
        // first.
        InstallWorkspaceDialogFactory(nullptr);
        PageCommandsTest::TearDown();
    }
    RECORD record_;
};

TEST_F(EffectCommandsTest, EachCommandShowsItsKindsTemplateAndDeletesTheDialog) {
    struct CASE {
        std::uint32_t command;
        std::int32_t kind;
        std::uintptr_t templateId;
    };
    // Commands do not run parallel to kinds (33448 is kind 2 but 33447 is kind 5), so the pairs
    // are spelled out. The gaps at 8, 10, 12 and 13 are kinds without a template.
    const CASE cases[] = {
        {33446, 1, 817}, {33448, 2, 819},  {33477, 3, 861},  {33574, 4, 943},  {33447, 5, 820},
        {33577, 6, 942}, {33575, 7, 941},  {33430, 9, 805},  {33441, 11, 806}, {33436, 14, 811},
        {33438, 15, 807}, {33437, 16, 808}, {33431, 17, 809}, {33439, 18, 810},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.command);
        // Without the reset the second command would find two kinds in made. Assigning in place
        // keeps the address the factory refers to.
        record_ = {};
        EXPECT_TRUE(window_->OnCommand(c.command));
        ASSERT_EQ(record_.made, std::vector<std::int32_t>{c.kind});
        // Compares addresses: the factory must be handed the window's own selection, not a copy.
        EXPECT_EQ(record_.selection, &Selection());
        // Stops the test here on an empty list, since shown[0] is read next.
        ASSERT_EQ(record_.shown.size(), 1u);
        EXPECT_EQ(record_.shown[0].templateId, c.templateId);
        EXPECT_EQ(record_.shown[0].logNumber, 2982u);
        EXPECT_TRUE(record_.shown[0].owned);
        EXPECT_EQ(record_.deleted, 1);
    }
}

TEST_F(EffectCommandsTest, NestRunsUnderItsOwnTemplateAndLogNumber) {
    EXPECT_TRUE(window_->OnCommand(33579));
    ASSERT_EQ(record_.made, std::vector<std::int32_t>{FX_DIALOG_NEST});
    ASSERT_EQ(record_.shown.size(), 1u);
    EXPECT_EQ(record_.shown[0].templateId, 946u);
    EXPECT_EQ(record_.shown[0].logNumber, 2230u);
    EXPECT_TRUE(record_.shown[0].owned);
    EXPECT_EQ(record_.deleted, 1);
}

// Extrude has its own kind constant and log number but comes through the same CreateEffectDialog
// call as the warps.
TEST_F(EffectCommandsTest, ExtrudeRunsUnderTemplate497AndLogNumber2920) {
    EXPECT_TRUE(window_->OnCommand(33343));
    ASSERT_EQ(record_.made, std::vector<std::int32_t>{kExtrudeDialogKind});
    ASSERT_EQ(record_.shown.size(), 1u);
    EXPECT_EQ(record_.shown[0].templateId, 497u);
    EXPECT_EQ(record_.shown[0].logNumber, 2920u);
    EXPECT_TRUE(record_.shown[0].owned);
    EXPECT_EQ(record_.deleted, 1);
}

TEST_F(EffectCommandsTest, NothingOpensWithoutATemplateOrForTheEmptyCommands) {
    // Kinds without a template are neither shown nor kept.
    for (std::int32_t kind : {0, 8, 10, 12, 13, 19, 20}) {
        SCOPED_TRACE(kind);
        record_ = {};
        // Bypasses the factory and hands over a finished dialog. Ownership moves with the pointer,
        // so a kind that is not shown must still count one deletion.
        ShowEffectDialog(*window_, kind,
                         std::make_unique<RecordingDialog>(record_, kind, window_->GetHwnd()));
        EXPECT_TRUE(record_.shown.empty());
        EXPECT_EQ(record_.deleted, 1);
    }
    // "Sepia", "Border Wizard" and "Bridge..." open nothing.
    for (std::uint32_t command : {33538u, 33581u, 33423u}) {
        SCOPED_TRACE(command);
        record_ = {};
        window_->OnCommand(command);
        EXPECT_TRUE(record_.made.empty());
        EXPECT_TRUE(record_.shown.empty());
    }
    // Without a document the commands open nothing.
    while (window_->GetCurrentDocument() != nullptr)
        window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    record_ = {};
    // Calls the method directly, so the missing document is met by the command itself and not by
    // the dispatch in OnCommand.
    window_->EffectWave();
    EXPECT_TRUE(record_.made.empty());
}

}  // namespace
