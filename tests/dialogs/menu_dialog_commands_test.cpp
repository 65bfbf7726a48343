// The main window's dialog commands of the Object, Effects, Layer and Text
// menus, Symmetrical Mirror and the generators, against a recording factory:
// each asks for its dialog, runs it with its template, log number and the
// main window as owner, and deletes it; without the command's page, page
// count or selection no dialog is made, and a dialog the factory does not
// build shows nothing.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "model/document/page_data.h"
#include "model/document/project_document.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/workspace/window/page_commands_fixture.h"
#include "ui/dialogs/dialog.h"
#include "workspace/window/workspace_dialogs.h"

namespace {

// Checks which dialog a menu command asks for and how it is run, without building a real dialog.
// The fixture installs a recording factory; a command calls it, gets a dialog that only notes its
// DoModal arguments and answers IDCANCEL, and then destroys it. Factory and dialogs write to one
// record owned by the fixture, which tests clear before a command when they need a fresh count.
// The commands, dialogs, templates and log numbers expected are kept in one table that several
// tests walk through.
struct MENU_DIALOG_SHOWN {
    WORKSPACE_DIALOG dialog;
    std::uintptr_t templateId;
    std::uint32_t logNumber;
    bool owned;  // the main window as owner
};

// Outlives the dialogs, so it can be read after a command has destroyed its own. Assigning {}
// resets it in place, which keeps the references held by the factory valid but also clears watched
// and buildNone; a test sets those again after each reset.
struct MENU_DIALOG_RECORD {
    std::vector<WORKSPACE_DIALOG> made;
    std::vector<MENU_DIALOG_SHOWN> shown;
    int deleted = 0;
    // The page passed with the latest request. The layer properties request has no page and stores
    // null here.
    PAGE_DATA* page = nullptr;
    CQZ_MivoObject* layer = nullptr;
    // The paint number of the watched object when the dialog was made.
    CQZ_MivoObject* watched = nullptr;
    // Stays -1 when no dialog was requested or no object is watched.
    std::int32_t watchedOrder = -1;
    bool buildNone = false;  // the factory builds no dialog
};

// Stands in for a real dialog and opens no window. It needs the main window's handle only to
// compare it with the owner it is run with.
class MenuRecordingDialog : public CQZ_Dialog {
public:
    MenuRecordingDialog(MENU_DIALOG_RECORD& record, WORKSPACE_DIALOG dialog, platform::HWND main)
        : record_(record), dialog_(dialog), main_(main) {}
    // The count shows that the command released its dialog and did not keep it.
    ~MenuRecordingDialog() override { ++record_.deleted; }
    platform::INT_PTR DoModal(const char16_t* dialogTemplate, platform::HWND owner,
                              std::uint32_t number, EVENT_HANDLER*) override {
        // A template made from a number is a pointer whose value is that number, so casting it
        // back gives the resource id. It must not be read as a string.
        record_.shown.push_back({dialog_, reinterpret_cast<std::uintptr_t>(dialogTemplate),
                                 number, owner == main_});
        // The command sees a cancelled dialog.
        return platform::IDCANCEL;
    }

private:
    MENU_DIALOG_RECORD& record_;
    WORKSPACE_DIALOG dialog_;
    platform::HWND main_;
};

class MenuRecordingFactory : public CQZ_WorkspaceDialogFactory {
public:
    explicit MenuRecordingFactory(MENU_DIALOG_RECORD& record) : record_(record) {}
    std::unique_ptr<CQZ_Dialog> Create(WORKSPACE_DIALOG dialog, CQZ_MivoWorkspaceUI& workspace,
                                       PAGE_DATA* page) override {
        return Make(dialog, workspace, page);
    }
    std::unique_ptr<CQZ_Dialog> CreateLayerPropertiesDialog(CQZ_MivoWorkspaceUI& workspace,
                                                            CQZ_MivoObject* layer) override {
        // Noted here because Make has no parameter for the layer; everything else is recorded the
        // same way as for the other dialogs.
        record_.layer = layer;
        return Make(WORKSPACE_DIALOG_LAYER_PROPERTIES, workspace, nullptr);
    }

private:
    // Shared by both factory methods. The request is recorded before buildNone is looked at, so
    // made can hold an entry while shown stays empty.
    std::unique_ptr<CQZ_Dialog> Make(WORKSPACE_DIALOG dialog, CQZ_MivoWorkspaceUI& workspace,
                                     PAGE_DATA* page) {
        record_.made.push_back(dialog);
        record_.page = page;
        // The paint number is copied at this moment, which shows whether the command numbered the
        // page before asking for the dialog and not afterwards.
        if (record_.watched != nullptr) record_.watchedOrder = record_.watched->paintOrder;
        if (record_.buildNone) return nullptr;
        return std::make_unique<MenuRecordingDialog>(record_, dialog, workspace.GetHwnd());
    }
    MENU_DIALOG_RECORD& record_;
};

class DialogCommandsTest : public PageCommandsTest {
protected:
    void SetUp() override {
        PageCommandsTest::SetUp();
        // The factory keeps a reference to record_, so it has to be removed again in TearDown,
        // while the fixture still exists.
        InstallWorkspaceDialogFactory(std::make_unique<MenuRecordingFactory>(record_));
    }
    void TearDown() override {
        InstallWorkspaceDialogFactory(nullptr);
        PageCommandsTest::TearDown();
    }
    // Puts one rectangle on the current page and selects it. The selection is cleared after
    // adding, so it ends up holding just this shape, whatever adding the object did to it.
    CQZ_MivoObject* AddSelectedRect() {
        CQZ_MivoObject* shape = undo_test::Rect(1, 1, 2, 2);
        EXPECT_TRUE(Page().AddObject(shape, ADD_OBJECT_NONE, nullptr));
        Page().ClearSelection();
        Selection().Add(shape, false, false);
        return shape;
    }
    // Appends to the document directly. The current page stays the first one, so tests can still
    // compare against Page().
    void AddSecondPage() {
        document_->pages.push_back(std::make_unique<PAGE_DATA>(document_));
    }
    MENU_DIALOG_RECORD record_;
};

struct MENU_COMMAND_CASE {
    std::uint32_t command;
    WORKSPACE_DIALOG dialog;
    std::uintptr_t templateId;
    std::uint32_t logNumber;
};

// One row per command: 32964, for example, must ask for the Move dialog and run it with template
// 851 and log number 2117. The tests that walk the table pick up a new row by themselves, but it
// must work with one selected rectangle and two pages, the state the first of them sets up.
const MENU_COMMAND_CASE kMenuDialogCommands[] = {
    {32964, WORKSPACE_DIALOG_MOVE, 851, 2117},
    {32965, WORKSPACE_DIALOG_ROTATE, 852, 2118},
    {32966, WORKSPACE_DIALOG_SCALE, 853, 2119},
    {33130, WORKSPACE_DIALOG_DUPLICATE, 381, 2130},
    {33458, WORKSPACE_DIALOG_ROTATED_DUPLICATE, 842, 2962},
    {33209, WORKSPACE_DIALOG_SHADOW_LAYER, 818, 2154},
    {33152, WORKSPACE_DIALOG_LATTICE, 392, 2139},
    {33131, WORKSPACE_DIALOG_RHINESTONES, 388, 2137},
    {33482, WORKSPACE_DIALOG_LINE_FILL, 862, 2992},
    {33483, WORKSPACE_DIALOG_PIERCE, 863, 2993},
    {33515, WORKSPACE_DIALOG_OBJECT_ON_PATH, 868, 2997},
    {33513, WORKSPACE_DIALOG_KNOCKOUT, 867, 2996},
    {33419, WORKSPACE_DIALOG_TILING, 648, 2960},
    {33488, WORKSPACE_DIALOG_FONT_PREVIEW, 866, 2995},
    {32949, WORKSPACE_DIALOG_SEND_LAYER, 303, 2114},
    // Symmetrical Mirror shares Nest's log number.
    {33602, WORKSPACE_DIALOG_SYMMETRICAL_MIRROR, 944, 2230},
    {33429, WORKSPACE_DIALOG_PUZZLE_GENERATOR, 812, 2983},
    {33643, WORKSPACE_DIALOG_BARCODE, 987, 2243},
    {33582, WORKSPACE_DIALOG_QR_CODE, 945, 2231},
};

TEST_F(DialogCommandsTest, EachCommandShowsItsDialogWithItsTemplateAndLogNumber) {
    // The selection is needed by Lattice and Rhinestones and the second page by Send Layer;
    // without them those rows would make no dialog.
    AddSelectedRect();
    AddSecondPage();
    for (const MENU_COMMAND_CASE& c : kMenuDialogCommands) {
        SCOPED_TRACE(c.command);
        record_ = {};
        EXPECT_TRUE(window_->OnCommand(c.command));
        // Stops the test on a mismatch, as the checks below index into the record. Comparing the
        // whole vector also catches a command that asks for two dialogs.
        ASSERT_EQ(record_.made, std::vector<WORKSPACE_DIALOG>{c.dialog});
        EXPECT_EQ(record_.page, &Page());
        ASSERT_EQ(record_.shown.size(), 1u);
        EXPECT_EQ(record_.shown[0].templateId, c.templateId);
        EXPECT_EQ(record_.shown[0].logNumber, c.logNumber);
        EXPECT_TRUE(record_.shown[0].owned);
        // Already counted when OnCommand returns, so the dialog does not outlive its command.
        EXPECT_EQ(record_.deleted, 1);
    }
}

TEST_F(DialogCommandsTest, WithoutADocumentNoCommandMakesADialog) {
    // Closing one document may make another current, so this repeats until none is left.
    while (window_->GetCurrentDocument() != nullptr)
        window_->documents->CloseDocument(window_->GetCurrentDocument()->number);
    for (const MENU_COMMAND_CASE& c : kMenuDialogCommands) {
        SCOPED_TRACE(c.command);
        record_ = {};
        window_->OnCommand(c.command);
        EXPECT_TRUE(record_.made.empty());
        EXPECT_TRUE(record_.shown.empty());
    }
}

TEST_F(DialogCommandsTest, ADialogTheFactoryDoesNotBuildShowsNothing) {
    AddSelectedRect();
    for (const MENU_COMMAND_CASE& c : kMenuDialogCommands) {
        SCOPED_TRACE(c.command);
        record_ = {};
        // Has to follow the reset, which turns it off again.
        record_.buildNone = true;
        window_->OnCommand(c.command);
        EXPECT_TRUE(record_.shown.empty());
    }
    // Without any factory the commands do nothing either.
    InstallWorkspaceDialogFactory(nullptr);
    // The rectangle is still selected, so the layer properties call would have something to work
    // on; the missing factory is the reason nothing opens. Shadow Layer, 33209, stands for the
    // table's commands here.
    record_ = {};
    window_->OnCommand(33209);
    window_->OnLayerProperties(nullptr);
    EXPECT_TRUE(record_.made.empty());
}

TEST_F(DialogCommandsTest, LatticeAndRhinestonesNeedASelection) {
    // Lattice and Rhinestones. No shape has been added in this test, so the selection is empty.
    for (std::uint32_t command : {33152u, 33131u}) {
        SCOPED_TRACE(command);
        record_ = {};
        window_->OnCommand(command);
        EXPECT_TRUE(record_.made.empty());
    }
    // The other selection dialogs open on an empty selection.
    record_ = {};
    // Line Fill, as an example of a dialog that opens anyway.
    window_->OnCommand(33482);
    EXPECT_EQ(record_.made, std::vector<WORKSPACE_DIALOG>{WORKSPACE_DIALOG_LINE_FILL});
}

TEST_F(DialogCommandsTest, SendLayerToPageNeedsASecondPage) {
    AddSelectedRect();
    // With a single page there is no other page to send to, so no dialog is requested. The record
    // stays empty and needs no reset before the second try.
    window_->OnCommand(32949);
    EXPECT_TRUE(record_.made.empty());
    AddSecondPage();
    window_->OnCommand(32949);
    EXPECT_EQ(record_.made, std::vector<WORKSPACE_DIALOG>{WORKSPACE_DIALOG_SEND_LAYER});
}

TEST_F(DialogCommandsTest, ObjectOnPathAndKnockoutSeeThePageNumberedInPaintOrder) {
    CQZ_MivoObject* shape = AddSelectedRect();
    for (std::uint32_t command : {33515u, 33513u}) {
        SCOPED_TRACE(command);
        record_ = {};
        // Zeroed for each command. Otherwise the second pass would find the 2 left by the first
        // and prove nothing.
        shape->paintOrder = 0;
        record_.watched = shape;
        window_->OnCommand(command);
        ASSERT_EQ(record_.made.size(), 1u);
        // The root paints first (1); the only object after it.
        EXPECT_EQ(record_.watchedOrder, 2);
    }
}

TEST_F(DialogCommandsTest, LayerPropertiesTakesTheLayerOrANonEmptySelection) {
    // Neither a layer nor a selection: nothing.
    window_->OnLayerProperties(nullptr);
    EXPECT_TRUE(record_.made.empty());

    // The layer panel's layer works with an empty selection.
    CQZ_MivoObject* shape = AddSelectedRect();
    // Leaves the layer argument as the only thing the dialog can work on.
    Page().ClearSelection();
    window_->OnLayerProperties(shape);
    ASSERT_EQ(record_.made, std::vector<WORKSPACE_DIALOG>{WORKSPACE_DIALOG_LAYER_PROPERTIES});
    EXPECT_EQ(record_.layer, shape);
    ASSERT_EQ(record_.shown.size(), 1u);
    EXPECT_EQ(record_.shown[0].templateId, 298u);
    EXPECT_EQ(record_.shown[0].logNumber, 2110u);
    EXPECT_TRUE(record_.shown[0].owned);
    EXPECT_EQ(record_.deleted, 1);

    // No layer: the selection, which now holds the shape.
    record_ = {};
    Selection().Add(shape, false, false);
    window_->OnLayerProperties(nullptr);
    ASSERT_EQ(record_.made, std::vector<WORKSPACE_DIALOG>{WORKSPACE_DIALOG_LAYER_PROPERTIES});
    // The layer is passed on as null; the selected shape is not put in its place.
    EXPECT_EQ(record_.layer, nullptr);
    EXPECT_EQ(record_.shown.size(), 1u);
}

}  // namespace
