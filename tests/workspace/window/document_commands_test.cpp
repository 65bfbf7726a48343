// The main window's documents on the headless display: close, close all,
// quit and open with scripted answers to the save-changes question, saves
// on the worker thread (and saves that fail), and undo and redo with the
// Edit menu's texts.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "editing/selection/selection_set.h"
#include "editing/undo/undo_action.h"
#include "editing/undo/undo_manager.h"
#include "foundation/files/app_folders.h"
#include "matview/view/mat_view.h"
#include "model/document/data_list.h"
#include "model/document/project_document.h"
#include "geometry/units.h"
#include "model/kinds/image.h"
#include "model/object/appearance_types.h"
#include "model/text/font_list.h"
#include "model/text/glyph.h"
#include "model/text/glyph_attributes.h"
#include "model/text/glyph_loading.h"
#include "model/text/group_text.h"
#include "platform/winsys/file_chooser.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/menu.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "projectfile/choice/mesk_choice.h"
#include "resources/resource_ids.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "ui/progress/progress_hud.h"
#include "support/temp_dir.h"
#include "tests/workspace/window/start_up_home.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/services/document_service_fakes.h"
#include "tests/model/text/glyph_test_support.h"
#include "tests/projectfile/mesk_test_support.h"
#include "tools/options/footer.h"
#include "workspace/startup/document_services.h"
#include "workspace/window/welcome_page.h"
#include "workspace/window/workspace_dialog5.h"

using namespace platform;
using testing_support::TempDir;
using undo_test::Describe;

namespace {

// The control whose presence tells the progress display from a message box in the modal handlers
// below.
constexpr int kPleaseWaitProgress = 2214;

// "Undo (Group)".
std::u16string Composed(const char16_t* base, const char* name) {
    // The part in brackets is a string object before the base is added, because two plain literals
    // cannot be joined with a plus sign.
    return base + (u" (" + CQZ_String::FromUtf8(name).ToWString() + u")");
}

// The main window whose last step of quitting is only counted, and whose
// page takes what a job placed when `acceptObjects` says so.
class ScriptedWorkspace : public CQZ_MivoWorkspaceDialog5 {
public:
    // Does not call the base class, so a test can run the whole quit sequence, go on using the
    // window afterwards, and check how often the last step was reached.
    void Shutdown(bool quit) override {
        (void)quit;
        ++shutdowns;
    }
    // Three ways out, tried in this order: the window's real insertion, a refusal, or a record. A
    // refusal returns false and leaves the object with the caller; the record takes ownership of
    // it.
    bool AddObjectToPage(CQZ_MivoObject* object, std::uint32_t flags, double x, double y) override {
        if (placeOnPage) return CQZ_MivoWorkspaceDialog5::AddObjectToPage(object, flags, x, y);
        if (!acceptObjects) return false;
        placed.emplace_back(object);
        placedFlags.push_back(flags);
        return true;
    }
    // Where the save's write ran, and whether a progress display was up.
    void RunProjectSaveJob(CQZ_DialogWorkerThreadParams* params) override {
        // Both notes are made on the thread that runs the job, before the write begins. The tests
        // read them after the save has returned, so the two threads do not touch the vectors at
        // the same time.
        saveThreads.push_back(std::this_thread::get_id());
        saveHadProgress.push_back(params->hud != nullptr);
        CQZ_MivoWorkspaceDialog5::RunProjectSaveJob(params);
    }
    int shutdowns = 0;
    bool placeOnPage = false;  // the window's own insertion instead of the record
    bool acceptObjects = true;
    // One entry for each write that was started, failed ones included, so the size also serves as
    // the number of saves.
    std::vector<std::thread::id> saveThreads;
    std::vector<bool> saveHadProgress;
    // Owns the objects the record took; placedFlags runs parallel to it, entry for entry, so the
    // two are cleared together.
    std::vector<std::unique_ptr<CQZ_MivoObject>> placed;
    std::vector<std::uint32_t> placedFlags;
};

// Gives each test a new window whose dialogs are answered by a script: answers_ holds the button
// ids to press, in order, and the counters and captions tell what was shown. A question beyond the
// script fails the test instead of blocking it.
class DocumentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Opened to everyone because one test repeats its saves as an unprivileged user, who must
        // be able to get to the files in here even when root created them.
        std::filesystem::permissions(temp_.path(), std::filesystem::perms::all);
        workspace_test::PrepareStartUpHome(env_, temp_);
        // One temporary folder for the whole program: the work folders of
        // pictures and undo files are made once per process.
        static TempDir runtime;
        std::filesystem::permissions(runtime.path(), std::filesystem::perms::all);
        // Set anew for each test, though the folder stays the same one for the whole process. It
        // has to be in place before the window below is made, since start-up may already use it.
        env_.Set("XDG_RUNTIME_DIR", runtime.path().string());
        InstallDocumentServices();
        // Questions take the next scripted answer; error boxes are counted
        // and closed; the progress display is noted and left to the job.
        headless::SetModalHandler([this](HWND box) {
            // The progress display asks nothing. Returning leaves it up, and the job that opened
            // it takes it down.
            if (GetDlgItem(box, kPleaseWaitProgress) != nullptr) return;
            char16_t caption[128] = {};
            GetWindowTextW(box, caption, 128);
            // Captions of questions and of plain boxes go into the same list, so its last entry is
            // the latest box of either kind.
            captions_.push_back(caption);
            // A box without a Yes button counts as an error box, whatever its caption. The warning
            // about a cut object on a tall mat is therefore counted in errorBoxes_ too.
            if (GetDlgItem(box, IDYES) == nullptr) {
                ++errorBoxes_;
                SendMessageW(GetDlgItem(box, IDOK), BM_CLICK, 0, 0);
                return;
            }
            // Called while the question is still on the screen and before its button is pressed,
            // so a test can change the state under an open question.
            if (onQuestion_) onQuestion_();
            ++questions_;
            // No is the way out when the script has run dry or names a button the box lacks: the
            // test is marked as failed, but the box still closes and the run goes on.
            int answer = IDNO;
            if (answers_.empty()) {
                ADD_FAILURE() << "a question the script does not answer";
            } else {
                answer = answers_.front();
                answers_.pop_front();
            }
            if (GetDlgItem(box, answer) == nullptr) {
                ADD_FAILURE() << "the question has no button " << answer;
                answer = IDNO;
            }
            SendMessageW(GetDlgItem(box, answer), BM_CLICK, 0, 0);
        });
        // Without a handler a file dialog ends as cancelled, which the close test relies on when
        // it answers Yes for a document that has no file.
        headless::SetFileDialogHandler(nullptr);
        window_ = std::make_unique<ScriptedWorkspace>();
        window_->CreateModeless(MAKEINTRESOURCEW(res::IDD_WORKSPACE), nullptr, 0);
        ASSERT_NE(window_->GetHwnd(), nullptr);
        window_->workerParams.settleDelay = std::chrono::milliseconds(0);
        // Start-up leaves no document behind in the shared list.
        while (Current() != nullptr) window_->documents->CloseDocument(Current()->number);
    }

    void TearDown() override {
        // The window goes first, while the handlers are still installed, so a box raised during
        // its destruction would still be answered.
        window_.reset();
        headless::SetModalHandler(nullptr);
        headless::SetFileDialogHandler(nullptr);
    }

    PROJECT_DOCUMENT* Current() { return window_->GetCurrentDocument(); }
    std::size_t Count() { return window_->documents->documents.size(); }

    // A new current document with one page, saved nowhere yet.
    PROJECT_DOCUMENT* NewDocument(const char* name) {
        // Adds the document to the shared list without recording an undo step, so it counts as
        // unchanged until an edit is made. The list becomes the owner.
        auto document = std::make_unique<PROJECT_DOCUMENT>();
        document->name = CQZ_String::FromUtf8(name);
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        document->currentPage = document->pages.back().get();
        // Taken before the move, which leaves the local pointer empty. The document itself does
        // not move, so the returned pointer is valid until the document is closed.
        PROJECT_DOCUMENT* kept = document.get();
        window_->documents->AddDocument(std::move(document));
        return kept;
    }

    // One edit through the window's edit protocol.
    void Edit(const char* name, std::int32_t flags,
              const std::function<void(CQZ_UndoAction_Mivo&)>& edit) {
        // The order is the protocol: create the action, begin, edit, commit the items, end with
        // the same flags, then hand the action to the window. A failed assertion in here leaves
        // this helper, not the test that called it.
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            window_->CreateUndoAction(CQZ_String::FromUtf8(name), 0);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->BeginEdit(flags));
        edit(*action);
        // Item edits collect their changes in the action and have to commit them before the end.
        // Snapshot edits record no items, so there is nothing to commit.
        if (flags == UNDO_EDIT_ITEMS) {
            ASSERT_TRUE(action->CommitItems());
        }
        ASSERT_TRUE(action->EndEdit(flags));
        // The window takes over the action. From here on the step can be undone, the Edit menu
        // names it, and the document counts as unsaved.
        window_->AddUndoAction(std::move(action));
    }

    // Adds a one-inch square with its top at 1 inch, so AddShape(3) covers 3 to 4 across and 1 to
    // 2 down. It is the short way for the tests to make a document changed.
    void AddShape(double x) {
        Edit("Add shape", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            Current()->currentPage->AddObject(undo_test::Rect(x, 1, x + 1, 2), ADD_OBJECT_NONE,
                                              &action);
        });
    }

    std::u16string ItemText(UINT id) {
        // Starts zeroed, so an item that cannot be found gives an empty text, which matches none
        // of the expected ones.
        char16_t text[160] = {};
        GetMenuStringW(window_->editMenu.menu, id, text, 160, MF_BYCOMMAND);
        return text;
    }
    bool ItemEnabled(UINT id) {
        return (GetMenuState(window_->editMenu.menu, id, MF_BYCOMMAND) & MF_GRAYED) == 0;
    }

    testing_support::EnvGuard env_;
    TempDir temp_;
    std::unique_ptr<ScriptedWorkspace> window_;
    // Used up from the front. Answers left over stay for the next question, so tests with several
    // cases fill the queue afresh in each one.
    std::deque<int> answers_;
    std::function<void()> onQuestion_;
    std::vector<std::u16string> captions_;
    // Counts just the boxes with a Yes button; the others go into errorBoxes_. Neither is reset by
    // the handler, so a test that loops sets them back itself.
    int questions_ = 0;
    int errorBoxes_ = 0;
};

TEST_F(DocumentCommandsTest, CloseAsksOnlyForAChangedDocumentAndFollowsTheAnswer) {
    struct Case {
        const char* name;
        bool changed;
        std::vector<int> answers;
        int questions;
        bool closed;
        std::int32_t outcome;
    };
    const std::vector<Case> cases = {
        {"unchanged", false, {}, 0, true, kActionProceed},
        {"changed, Cancel", true, {IDCANCEL}, 1, false, kActionCancelled},
        {"changed, No", true, {IDNO}, 1, true, kActionProceed},
        // A new document has no file: Yes shows the save dialog, which the
        // user cancels, and the close is cancelled with it.
        {"changed, Yes, save dialog cancelled", true, {IDYES}, 1, false, kActionCancelled},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A second document stays behind, so closing takes the list from 2 to 1 and another
        // document has to become the current one.
        NewDocument("Other");
        PROJECT_DOCUMENT* document = NewDocument("Closing");
        if (c.changed) AddShape(1);
        answers_.assign(c.answers.begin(), c.answers.end());
        questions_ = 0;
        captions_.clear();
        const std::size_t before = Count();
        // The return value is true even when the user cancels. What became of the close is told by
        // actionOutcome, which is checked further down.
        EXPECT_TRUE(window_->CloseProject());
        EXPECT_EQ(questions_, c.questions);
        if (c.questions > 0) {
            EXPECT_EQ(captions_.back(), u"Save Changes");
        }
        EXPECT_EQ(Count(), c.closed ? before - 1 : before);
        // After a close the pointer is merely compared, not followed, because the document it
        // pointed to is gone by then.
        EXPECT_EQ(Current() == document, !c.closed);
        EXPECT_EQ(window_->actionOutcome.load(), c.outcome);
        while (Current() != nullptr) window_->documents->CloseDocument(Current()->number);
    }
}

// Each No closes one document at once and a Cancel keeps the rest. With three changed documents,
// No then Cancel means two questions, two documents left and no shutdown; three times No empties
// the list and reaches the shutdown once.
TEST_F(DocumentCommandsTest, QuitAsksForEachChangedDocumentAndACancelStopsIt) {
    struct Case {
        const char* name;
        std::vector<int> answers;
        int questions;
        std::size_t left;
        int shutdowns;
    };
    const std::vector<Case> cases = {
        {"No to all three", {IDNO, IDNO, IDNO}, 3, 0, 1},
        {"Cancel at the second", {IDNO, IDCANCEL}, 2, 2, 0},
        {"Cancel at the first", {IDCANCEL}, 1, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const char* name : {"One", "Two", "Three"}) {
            NewDocument(name);
            AddShape(2);
        }
        answers_.assign(c.answers.begin(), c.answers.end());
        questions_ = 0;
        window_->shutdowns = 0;
        window_->OnExit();
        EXPECT_EQ(questions_, c.questions);
        EXPECT_EQ(Count(), c.left);
        EXPECT_EQ(window_->shutdowns, c.shutdowns);
        if (c.left == 0) {
            // Closing the last document leaves the title without a name.
            char16_t title[64] = {};
            GetWindowTextW(window_->GetHwnd(), title, 64);
            EXPECT_EQ(std::u16string(title), u"Lumeza Pro: ");
        }
        while (Current() != nullptr) window_->documents->CloseDocument(Current()->number);
    }
}

TEST_F(DocumentCommandsTest, CloseAllAsksForEachChangedDocument) {
    NewDocument("Kept");
    AddShape(1);
    NewDocument("Plain");
    NewDocument("Edited");
    AddShape(3);
    // "Edited" first (No), "Plain" without a question, then "Kept" (Cancel).
    answers_ = {IDNO, IDCANCEL};
    window_->CloseAllProjects();
    EXPECT_EQ(questions_, 2);
    // The Cancel came at the third document. The two closed before it are not brought back, so one
    // of three is left.
    ASSERT_EQ(Count(), 1u);
    EXPECT_EQ(Current()->name.ToUtf8String(), "Kept");
}

// A close or quit called off in the Save Changes question is forgotten: the
// next save writes the project and leaves it open, and the program running.
TEST_F(DocumentCommandsTest, ACalledOffCloseIsNotCarriedOutByTheNextSave) {
    const std::filesystem::path file = temp_ / "Open.mesk5";
    // Gives the save an existing file to write over, so the document can be saved under a path
    // that is already there.
    temp_.write("Open.mesk5", "old");
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const std::vector<Case> cases = {
        {"Close Project", [&] { window_->CloseProject(); }},
        {"Close All Projects", [&] { window_->CloseAllProjects(); }},
        {"Exit", [&] { window_->OnExit(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument("Open");
        // With a path of its own the document is saved without a file dialog. A dialog would end
        // as cancelled here and SaveProject would return false.
        document->SetFilePath(path);
        AddShape(1);
        answers_ = {IDCANCEL};
        questions_ = 0;
        window_->shutdowns = 0;
        c.command();
        EXPECT_EQ(questions_, 1);
        ASSERT_EQ(Current(), document);

        // The list of writes keeps growing over the three cases, so the check looks for one more
        // than before instead of a fixed number.
        const std::size_t saves = window_->saveThreads.size();
        EXPECT_TRUE(window_->SaveProject());
        EXPECT_EQ(window_->saveThreads.size(), saves + 1);
        // Matters most for Exit: had the cancelled quit been remembered, the successful save would
        // now carry it out and the counter would be 1.
        EXPECT_EQ(window_->shutdowns, 0);
        // The same pointer must still be current. Had the cancelled close been carried out, this
        // document would no longer be in the list.
        ASSERT_EQ(Current(), document);
        EXPECT_FALSE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(document));
        while (Current() != nullptr) window_->documents->CloseDocument(Current()->number);
    }
}

TEST_F(DocumentCommandsTest, SaveWritesTheProjectBehindTheProgressDisplayAndClosesAfterYes) {
    const std::filesystem::path file = temp_ / "projects" / "Saved.mesk5";
    std::filesystem::create_directories(file.parent_path());
    temp_.write("projects/Saved.mesk5", "old");
    PROJECT_DOCUMENT* document = NewDocument("Saved");
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    document->SetFilePath(path);
    // Two steps, so the file read back below must hold two objects. They also make the document
    // unsaved, which the save then has to clear.
    AddShape(1);
    AddShape(3);
    ASSERT_TRUE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(document));

    // Although the write happens on another thread, the call returns when it is finished, so the
    // results can be checked right away.
    EXPECT_TRUE(window_->SaveProject());
    // Written on the worker thread while the progress display was up.
    ASSERT_EQ(window_->saveThreads.size(), 1u);
    EXPECT_NE(window_->saveThreads[0], std::this_thread::get_id());
    EXPECT_TRUE(window_->saveHadProgress[0]);
    EXPECT_EQ(errorBoxes_, 0);
    EXPECT_FALSE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(document));
    EXPECT_EQ(window_->recentProjects.Count(), 1);
    // The file holds the document: read back, it has the same objects.
    PROJECT_DOCUMENT reread;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(path, &reread, MESK_READ_NONE));
    ASSERT_EQ(reread.pages.size(), 1u);
    EXPECT_EQ(reread.pages[0]->root->children.size(), 2u);

    // A changed document whose file saves: Yes saves and closes it.
    AddShape(5);
    // Yes has to run the second write first and close afterwards. The order shows in the file: it
    // must hold the third shape, although the document is already gone when it is read.
    answers_ = {IDYES};
    window_->CloseProject();
    EXPECT_EQ(questions_, 1);
    EXPECT_EQ(window_->saveThreads.size(), 2u);
    EXPECT_EQ(Count(), 0u);
    PROJECT_DOCUMENT third;
    ASSERT_TRUE(reader.Read(path, &third, MESK_READ_NONE));
    EXPECT_EQ(third.pages[0]->root->children.size(), 3u);
}

TEST_F(DocumentCommandsTest, EnterInTheSaveChangesQuestionSavesAndCloses) {
    const std::filesystem::path file = temp_ / "Kept.mesk5";
    temp_.write("Kept.mesk5", "old");
    PROJECT_DOCUMENT* document = NewDocument("Kept");
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    document->SetFilePath(path);
    AddShape(1);
    std::u16string caption, text;
    int focused = 0;
    // Replaces the fixture's handler, because this test presses a key where the other one clicks a
    // button. The script and questions_ play no part here.
    headless::SetModalHandler([&](HWND box) {
        if (GetDlgItem(box, kPleaseWaitProgress) != nullptr) return;
        char16_t buffer[128] = {};
        GetWindowTextW(box, buffer, 128);
        caption = buffer;
        // The control with id 0xFFFF carries the question's text, which is compared below.
        GetWindowTextW(GetDlgItem(box, 0xFFFF), buffer, 128);
        text = buffer;
        // The focus has to be read before the key is pressed, since Enter closes the box and the
        // focus moves on.
        focused = GetDlgCtrlID(GetFocus());
        headless::PressKey(VK_RETURN);
    });
    window_->CloseProject();
    EXPECT_EQ(caption, u"Save Changes");
    EXPECT_EQ(text, u"Save changes before closing?");
    EXPECT_EQ(focused, IDYES);
    // Enter answered Yes: the project was written, then closed.
    EXPECT_EQ(Count(), 0u);
    PROJECT_DOCUMENT reread;
    CQZ_MivoMeskReader reader;
    ASSERT_TRUE(reader.Read(path, &reread, MESK_READ_NONE));
    ASSERT_EQ(reread.pages.size(), 1u);
    EXPECT_EQ(reread.pages[0]->root->children.size(), 1u);
}

TEST_F(DocumentCommandsTest, SaveIntoAReadOnlyFolderFailsKeepsTheDocumentChangedAndTheOldFile) {
    const std::filesystem::path folder = temp_ / "locked";
    temp_.write("locked/Locked.mesk5", "previous contents");
    // Anyone may write the file, but with mode 0555 nobody except root may create or rename
    // anything in its folder. A save that needs a new file there fails, and the old file stays
    // whole.
    ASSERT_EQ(::chmod((folder / "Locked.mesk5").c_str(), 0666), 0);
    ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
    PROJECT_DOCUMENT* document = NewDocument("Locked");
    CQZ_FilePath path;
    path.SetPathUtf8((folder / "Locked.mesk5").string());
    document->SetFilePath(path);
    AddShape(1);
    // As a user who may write the file but not the folder (the tests may run
    // as root, who may write anywhere). Each bit is one expectation met.
    const int result = mesk_test::RunUnprivileged([&] {
        // The results leave the unprivileged run as a single number, one bit for each check that
        // held.
        int bits = 0;
        if (!window_->SaveProject()) bits |= 1;
        if (errorBoxes_ == 1) bits |= 2;
        if (CQZ_MivoWorkspaceUI::IsDocumentUnsaved(document)) bits |= 4;
        // A save that failed leaves the outcome undecided, unlike a cancelled one. The second
        // attempt, by way of the close question, has to end in the same state.
        if (window_->actionOutcome.load() == kActionUndecided) bits |= 8;
        // Yes to closing: the save fails again and the document stays open.
        answers_ = {IDYES};
        window_->CloseProject();
        if (Count() == 1 && Current() == document) bits |= 16;
        if (window_->actionOutcome.load() == kActionUndecided) bits |= 32;
        // Both counts run on from the first attempt: two saves were started and each one showed
        // its own error box.
        if (errorBoxes_ == 2 && window_->saveThreads.size() == 2) bits |= 64;
        return bits;
    });
    ::chmod(folder.c_str(), 0755);
    // All seven bits together make 1 + 2 + 4 + 8 + 16 + 32 + 64 = 127. A smaller number tells what
    // failed: 111 lacks 16, so the document did not stay open as the current one.
    EXPECT_EQ(result, 127);
    EXPECT_EQ(testing_support::readFile(folder / "Locked.mesk5"), "previous contents");
}

TEST_F(DocumentCommandsTest, UndoAndRedoRestoreEachKindOfEditAndNameItInTheMenu) {
    struct Case {
        const char* name;
        std::int32_t flags;
        // Receives the page, its selection and the open action; each case leaves unnamed what it
        // does not use.
        std::function<void(PAGE_DATA&, SELECTION_SET&, CQZ_UndoAction_Mivo&)> edit;
    };
    const std::vector<Case> cases = {
        {"Add shape", UNDO_EDIT_ITEMS,
         [](PAGE_DATA& page, SELECTION_SET&, CQZ_UndoAction_Mivo& action) {
             // Passing the action lets the page record the new object as an item, which is what
             // undo later takes away.
             page.AddObject(undo_test::Rect(4, 4, 6, 5), ADD_OBJECT_NONE, &action);
         }},
        {"Group", UNDO_EDIT_SNAPSHOT,
         [](PAGE_DATA& page, SELECTION_SET&, CQZ_UndoAction_Mivo&) {
             // A structural edit: the page snapshot carries it.
             page.root->children[0]->name.Assign(u"renamed");
             // No action is passed, so nothing is recorded item by item. Undo has to bring back
             // both the old name and the old number of objects from the page snapshot.
             page.AddObject(undo_test::Rect(7, 1, 8, 2), ADD_OBJECT_NONE, nullptr);
         }},
        {"Move", UNDO_EDIT_ITEMS,
         [](PAGE_DATA&, SELECTION_SET& selection, CQZ_UndoAction_Mivo& action) {
             // The order counts: the transform is begun before the move, so that the old positions
             // are known, and recorded after it, when the new ones are.
             selection.BeginTransform();
             selection.NudgeRight(96);
             selection.RecordTransformItems(action);
         }},
        {"Fill", UNDO_EDIT_ITEMS,
         [](PAGE_DATA&, SELECTION_SET& selection, CQZ_UndoAction_Mivo& action) {
             // Recorded before the colour changes, the other way round from the move above, so the
             // action can note the old appearance.
             selection.RecordAppearanceItems(action);
             for (CQZ_MivoObject* object : selection.GetObjects())
                 object->SetFillColor(undo_test::Colour(200, 10, 10));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument("History");
        PAGE_DATA& page = *document->currentPage;
        // Added without an action, so the object belongs to the starting state and the history is
        // still empty when Undo is checked below.
        page.AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
        auto& selection = *dynamic_cast<SELECTION_SET*>(page.selection.get());
        selection.Add(page.root->children[0], false, false);
        window_->UpdateUndoMenu();
        EXPECT_FALSE(ItemEnabled(res::ID_EDIT_UNDO));
        // A description of the document as a list of strings. Comparing such lists covers the
        // whole content without looking into each object.
        const std::vector<std::string> before = Describe(*document);

        Edit(c.name, c.flags,
             [&](CQZ_UndoAction_Mivo& action) { c.edit(page, selection, action); });
        const std::vector<std::string> after = Describe(*document);
        // Without a difference the comparisons after undo and redo would hold even if neither did
        // anything, so the test stops here in that case.
        ASSERT_NE(before, after);
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), Composed(u"Undo", c.name));
        EXPECT_TRUE(ItemEnabled(res::ID_EDIT_UNDO));
        EXPECT_EQ(ItemText(res::ID_EDIT_REDO), u"Redo");
        EXPECT_FALSE(ItemEnabled(res::ID_EDIT_REDO));

        EXPECT_TRUE(window_->OnEditUndo());
        EXPECT_EQ(Describe(*document), before);
        // With its one step undone, the item loses the name in brackets and turns grey, while Redo
        // takes the name over.
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), u"Undo");
        EXPECT_FALSE(ItemEnabled(res::ID_EDIT_UNDO));
        EXPECT_EQ(ItemText(res::ID_EDIT_REDO), Composed(u"Redo", c.name));
        EXPECT_TRUE(ItemEnabled(res::ID_EDIT_REDO));

        window_->OnEditRedo();
        EXPECT_EQ(Describe(*document), after);
        EXPECT_TRUE(ItemEnabled(res::ID_EDIT_UNDO));
        EXPECT_FALSE(ItemEnabled(res::ID_EDIT_REDO));

        // A new edit after an Undo drops the redo candidate.
        window_->OnEditUndo();
        // The shape is a step of its own. Redoing the older step on top of it would no longer fit
        // the page, so the Redo item has to lose both its name and its state.
        AddShape(9);
        EXPECT_EQ(ItemText(res::ID_EDIT_REDO), u"Redo");
        EXPECT_FALSE(ItemEnabled(res::ID_EDIT_REDO));
        window_->documents->CloseDocument(document->number);
    }
    // Without a document both items show their plain texts, greyed.
    window_->UpdateUndoMenu();
    EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), u"Undo");
    EXPECT_FALSE(ItemEnabled(res::ID_EDIT_UNDO));
    // Without a document there is nothing to record, and the caller gets a null pointer it has to
    // check for, as Edit does.
    EXPECT_EQ(window_->CreateUndoAction(CQZ_String(u"None"), 0), nullptr);
}

// Two actions created one right after the other may see the same clock value. If their file names
// came from the time alone, the second would write over the first one's pages and items and undo
// would restore the wrong state.
TEST_F(DocumentCommandsTest, ActionsMadeInOneTickKeepFilesOfTheirOwn) {
    NewDocument("Ticks");
    auto first = window_->CreateUndoAction(CQZ_String(u"A"), 0);
    auto second = window_->CreateUndoAction(CQZ_String(u"B"), 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first->beforePageFile.GetPath(), second->beforePageFile.GetPath());
    EXPECT_NE(first->afterPageFile.GetPath(), second->afterPageFile.GetPath());
    EXPECT_NE(first->itemsFile.GetPath(), second->itemsFile.GetPath());
}

TEST_F(DocumentCommandsTest, AlreadyOpenYesReloadsTheDocumentFoundNotTheCurrentOne) {
    const std::filesystem::path file = temp_ / "Open.mesk5";
    PROJECT_DOCUMENT* open = NewDocument("Open");
    CQZ_FilePath path;
    path.SetPathUtf8(file.string());
    // Added without an undo step, so the file written next holds one shape and the shape added
    // after it is the only step.
    open->currentPage->AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    // Writes the file and ties the document to this path, by which the open below recognises that
    // the project is already there.
    ASSERT_TRUE(window_->SaveProjectToFile(path, 0));
    AddShape(3);  // an undo step: the open asks whether to revert
    ASSERT_EQ(open->currentPage->root->children.size(), 2u);
    // Also changed, so reloading this one by mistake would lose its shape. It is the document that
    // must survive.
    PROJECT_DOCUMENT* other = NewDocument("Other unsaved");
    AddShape(5);
    // While the question is up another document becomes current.
    onQuestion_ = [&] { window_->documents->currentDocument = other; };
    answers_ = {IDYES};
    EXPECT_TRUE(window_->OpenProjectFile(path, 0));
    EXPECT_EQ(questions_, 1);
    // Still two: the document found is replaced by the version in the file, not joined by a third.
    ASSERT_EQ(Count(), 2u);
    bool otherKept = false;
    PROJECT_DOCUMENT* reloaded = nullptr;
    // The reload may put a new object in place of the old one, so the earlier pointer is not used
    // again. The document is looked up by its path.
    for (const auto& document : window_->documents->documents) {
        if (document.get() == other) otherKept = true;
        if (document->filePath.GetPath() == path.GetPath()) reloaded = document.get();
    }
    EXPECT_TRUE(otherKept);
    ASSERT_NE(reloaded, nullptr);
    // Back to the saved version: one shape, no history.
    EXPECT_EQ(reloaded->currentPage->root->children.size(), 1u);
    EXPECT_FALSE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(reloaded));
}

TEST_F(DocumentCommandsTest, OpenOfAMissingOrDamagedFileReportsItAndKeepsTheDocuments) {
    // Breaks off in the middle of a tag, so the reader cannot get through the file.
    temp_.write("Damaged.mesk5", "<xml><mivo5_data");
    struct Case {
        const char* name;
        std::string file;
    };
    const std::vector<Case> cases = {
        {"missing", (temp_ / "Missing.mesk5").string()},
        {"damaged", (temp_ / "Damaged.mesk5").string()},
    };
    PROJECT_DOCUMENT* current = NewDocument("Current");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errorBoxes_ = 0;
        CQZ_FilePath path;
        path.SetPathUtf8(c.file);
        // Both ways of opening are tried, as a new document and into the current one. Each failure
        // shows one box, so the count after the loop is 2.
        for (std::int32_t flags : {std::int32_t{0}, std::int32_t{OPEN_INTO_CURRENT}}) {
            SCOPED_TRACE(flags);
            EXPECT_FALSE(window_->OpenProjectFile(path, flags));
            EXPECT_EQ(Count(), 1u);
            EXPECT_EQ(Current(), current);
        }
        EXPECT_EQ(errorBoxes_, 2);
        EXPECT_EQ(captions_.back(), u"Error");
    }
}

TEST_F(DocumentCommandsTest, OpenedProjectBecomesCurrentWithoutHistory) {
    PROJECT_DOCUMENT* source = NewDocument("Source");
    source->currentPage->AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    CQZ_FilePath path;
    path.SetPathUtf8((temp_ / "Copy.mesk5").string());
    ASSERT_TRUE(window_->SaveProjectToFile(path, 0));
    // Closed first, so that the open below reads the file instead of finding the project already
    // there.
    window_->documents->CloseDocument(source->number);
    ASSERT_EQ(Count(), 0u);

    EXPECT_TRUE(window_->OpenProjectFile(path, 0));
    ASSERT_EQ(Count(), 1u);
    // The name comes from the file, Copy.mesk5 without its ending, and not from the document it
    // was saved from, which was called Source.
    EXPECT_EQ(Current()->name.ToUtf8String(), "Copy");
    EXPECT_EQ(Current()->currentPage->root->children.size(), 1u);
    EXPECT_FALSE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(Current()));
    EXPECT_EQ(window_->recentProjects.Count(), 1);

    // A temporary copy keeps no path, counts as changed and is deleted once read.
    window_->documents->CloseDocument(Current()->number);
    EXPECT_TRUE(window_->OpenProjectFile(path, OPEN_TEMPORARY_COPY));
    EXPECT_FALSE(std::filesystem::exists(temp_ / "Copy.mesk5"));
    EXPECT_TRUE(Current()->filePath.IsEmpty());
    EXPECT_TRUE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(Current()));
}

TEST_F(DocumentCommandsTest, OpenReadsScoreLinesAsCutLinesUnlessThePrimaryCutterScores) {
    PROJECT_DOCUMENT* source = NewDocument("Scores");
    CQZ_MivoObjectShape* line = undo_test::Rect(1, 1, 2, 2);
    // The line is stored in the file as a score line, so whatever type it has after opening was
    // decided by the open.
    line->SetCutDrawType(CUT_DRAW_TYPE_SCORE);
    source->currentPage->AddObject(line, ADD_OBJECT_NONE, nullptr);
    CQZ_FilePath path;
    path.SetPathUtf8((temp_ / "Scores.mesk5").string());
    ASSERT_TRUE(window_->SaveProjectToFile(path, 0));
    window_->documents->CloseDocument(source->number);

    service_fakes::FakeCutter cutter;
    service_fakes::FakeCutterList cutters;
    // Puts the fake list in the place of the model's cutter list for the rest of this test.
    // Declared after the fakes, it is destroyed before them, so the services do not point at dead
    // objects.
    ScopedModelServices installed(&MODEL_SERVICES::cutterList, &cutters);
    struct Case {
        const char* name;
        CQZ_CutterRecord* primary;
        bool scores;
        int type;  // of the line once opened
    };
    const Case cases[] = {
        {"no cutter", nullptr, false, CUT_DRAW_TYPE_CUT},
        {"a cutter that cannot score", &cutter, false, CUT_DRAW_TYPE_CUT},
        {"a cutter that scores", &cutter, true, CUT_DRAW_TYPE_SCORE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the open, because the cutter is looked at while the file is being read.
        // Changing it later would not touch a document already open.
        cutters.primary = c.primary;
        cutter.scores = c.scores;
        ASSERT_TRUE(window_->OpenProjectFile(path, 0));
        ASSERT_NE(Current(), nullptr);
        // Refers into the open document, so it must not be used after the close at the end of the
        // round.
        const CHILD_LIST& objects = Current()->currentPage->root->children;
        ASSERT_EQ(objects.size(), 1u);
        EXPECT_EQ(objects[0]->cutDrawType, c.type);
        // A line turned into a cut line is drawn dashed.
        EXPECT_EQ(objects[0]->Rare().customStroke != nullptr, c.type == CUT_DRAW_TYPE_CUT);
        window_->documents->CloseDocument(Current()->number);
    }
}

TEST_F(DocumentCommandsTest, OpenedGlyphsFindTheirFacesInTheProgramsFonts) {
    FONT_INFO face;
    ASSERT_TRUE(face.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
    FONT_LIST& fonts = window_->documents->fontCache.allFonts;
    // The font may be in the program's list already. It is added just when the lookup finds no
    // index, and the flag makes sure the test removes nothing that it did not add.
    const bool added = IndexOfFontName(fonts, face.name.view()) < 0;
    if (added) fonts.push_back(CopyOfFont(face));
    PROJECT_DOCUMENT* source = NewDocument("Lettering");
    for (char16_t code : {u'Z', u'v'}) {
        auto glyph = glyph_tests::LoadGlyph(face, code);
        ASSERT_NE(glyph, nullptr);
        // The page takes over the glyph, hence the release.
        ASSERT_TRUE(source->currentPage->AddObject(glyph.release(), ADD_OBJECT_NONE, nullptr));
    }
    CQZ_FilePath path;
    path.SetPathUtf8((temp_ / "Lettering.mesk5").string());
    ASSERT_TRUE(window_->SaveProjectToFile(path, 0));
    window_->documents->CloseDocument(source->number);

    ASSERT_TRUE(window_->OpenProjectFile(path, 0));
    ASSERT_NE(Current(), nullptr);
    std::vector<std::string> faces;
    // Glyphs do not lie on the page itself but one level down, as members of the text objects.
    // Members of another type are passed over.
    for (CQZ_MivoObject* text : Current()->currentPage->root->children) {
        for (CQZ_MivoObject* member : text->children) {
            if (auto* glyph = dynamic_cast<CQZ_MivoObjectGlyph*>(member))
                faces.push_back(glyph->font.name.ToUtf8String());
        }
    }
    const std::string name = face.name.ToUtf8String();
    EXPECT_EQ(faces, (std::vector<std::string>{name, name}));
    // The index is looked up again, because opening the project may have changed the list since
    // the font was added.
    if (added) fonts.erase(fonts.begin() + IndexOfFontName(fonts, face.name.view()));
}

TEST_F(DocumentCommandsTest, ImageAndImportJobsPlaceTheirObjectOrReportTheFailure) {
    const std::string picture = testing_support::dataFile("gdi_drawing.png").string();
    // The program's folders are set once per process: the pictures' work
    // files go to a folder of this test.
    CQZ_FilePath& assets = GetAppFolders().folders[APP_FOLDER_ASSETS];
    // The folder is a setting of the whole process. This copy puts it back at the end, since the
    // test's own folder is deleted with the test.
    const CQZ_FilePath savedAssets = assets;
    std::filesystem::create_directories(temp_ / "assets");
    assets.SetPathUtf8((temp_ / "assets").string());
    temp_.write("not-a-picture.png", "plain text");
    struct Case {
        const char* name;
        std::int32_t kind;
        std::string file;
        bool accept;
        int placed;
        int errors;
    };
    const std::vector<Case> cases = {
        {"picture", JOB_IMAGE_LOAD, picture, true, 1, 0},
        {"picture the page refuses", JOB_IMAGE_LOAD, picture, false, 0, 1},
        {"not a picture", JOB_IMAGE_LOAD, (temp_ / "not-a-picture.png").string(), true, 0, 1},
        // No importer is installed: an import yields nothing.
        {"import", JOB_IMPORT, picture, true, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        window_->placed.clear();
        window_->placedFlags.clear();
        window_->acceptObjects = c.accept;
        errorBoxes_ = 0;
        CQZ_DialogWorkerThreadParams& job = window_->workerParams;
        // The window has a single set of job parameters, used again in every round, so it is reset
        // before it is filled in.
        job.Reset();
        job.jobKind = c.kind;
        job.dialog = window_.get();
        // Made with new because the job frees it: after the run firstPayload has to be null, and
        // this pointer must not be used any more.
        auto* path = new CQZ_FilePath;
        path->SetPathUtf8(c.file);
        job.firstPayload = path;
        job.firstText.Assign(u"*.svg");
        auto settings = std::make_unique<PROGRESS_HUD_SETTINGS>();
        settings->ownerWindow = window_->GetHwnd();
        job.hud = new CQZ_ProgressHUD(std::move(settings));
        // Returns when the job is over, with the object placed or the failure reported, so the
        // checks can follow directly.
        window_->RunWorkerThread(&job);
        EXPECT_EQ(job.firstPayload, nullptr);   // the job's file is freed
        EXPECT_EQ(job.secondPayload, nullptr);  // the object was handed on or deleted
        // Stops the test when the number is wrong, since the checks below reach for the first
        // entry.
        ASSERT_EQ(static_cast<int>(window_->placed.size()), c.placed);
        EXPECT_EQ(errorBoxes_, c.errors);
        if (c.placed > 0) {
            EXPECT_NE(dynamic_cast<CQZ_MivoObjectImage*>(window_->placed[0].get()), nullptr);
            EXPECT_EQ(window_->placedFlags[0], 0x50u);
        }
    }
    // Frees the picture objects while their work folder still exists; the setting goes back to the
    // old folder after that.
    window_->placed.clear();
    assets = savedAssets;
}

}  // namespace

namespace {

// The box of an object in inches: left, top, right, bottom.
std::vector<double> Box(CQZ_MivoObject* object) {
    // Bounds are kept in internal units. Dividing by the units per inch gives numbers that compare
    // directly with those passed to Rect: Rect(1, 2, 4, 6) gives 1, 2, 4, 6.
    const BOX_2D& box = object->GetBounds();
    return {box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
            box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
}

}  // namespace

TEST_F(DocumentCommandsTest, NewObjectsGoOntoThePageAsOneStepAndAloneSelected) {
    window_->placeOnPage = true;
    struct Case {
        const char* name;
        std::uint32_t flags;
        double x, y;       // the given point (inches)
        double left, top;  // where the object lies on the page
        bool step;         // one undo step "Add shape"
        int cutType;
    };
    // The object given is 3 by 4 inches at 1, 2. Without a position flag it stays there and x and
    // y are ignored; at the origin 7, 8 are ignored and it goes to 0, 0; at the given point its
    // top left corner moves to 10, 5.
    const Case cases[] = {
        {"where it stands", 0, 0, 0, 1, 2, true, 0},
        {"at the origin", PAGE_INSERT_AT_ORIGIN, 7, 8, 0, 0, true, 0},
        {"at the given point", PAGE_INSERT_AT_POINT, 10, 5, 10, 5, true, 0},
        {"without an undo step", PAGE_INSERT_NO_UNDO, 0, 0, 1, 2, false, 0},
        {"a copy", PAGE_INSERT_COPY, 0, 0, 1, 2, true, 0},
        {"as the cut line of print and cut", PAGE_INSERT_PRINT_AND_CUT, 0, 0, 1, 2, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument("Insert");
        PAGE_DATA& page = *document->currentPage;
        CQZ_MivoObject* before = undo_test::Rect(20, 20, 21, 21);
        page.AddObject(before, ADD_OBJECT_NONE, nullptr);
        SELECTION_SET& selection = *GetPageSelection(&page);
        // Selected beforehand, so the check that the new object alone is selected also proves that
        // the older selection was dropped.
        selection.Add(before, false, false);
        std::unique_ptr<CQZ_MivoObject> given(undo_test::Rect(1, 2, 4, 6));
        ASSERT_TRUE(window_->AddObjectToPage(given.get(), c.flags, c.x, c.y));
        const bool copied = (c.flags & PAGE_INSERT_COPY) != 0;
        // Ownership depends on the copy flag. With it the page gets an object of its own and the
        // caller keeps the one given; without it the page has taken the object, and the release
        // keeps it from being deleted twice.
        CQZ_MivoObject* added = copied ? page.root->children.back() : given.release();
        ASSERT_EQ(page.root->children.size(), 2u);
        EXPECT_EQ(page.root->children.back(), added);
        // After a release the pointer is null, so the right side is false; for a copy it is still
        // set and differs from the object on the page.
        EXPECT_EQ(copied, given != nullptr && added != given.get());
        EXPECT_EQ(selection.GetObjects(), std::vector<CQZ_MivoObject*>{added});
        const std::vector<double> box = Box(added);
        EXPECT_DOUBLE_EQ(box[0], c.left);
        EXPECT_DOUBLE_EQ(box[1], c.top);
        EXPECT_DOUBLE_EQ(box[2] - box[0], 3);
        // Starts at 10, a value no case expects, so a call that left it untouched would be
        // noticed.
        int cutType = 10;
        added->GetCutDrawType(cutType);
        EXPECT_EQ(cutType, c.cutType);
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO),
                  c.step ? Composed(u"Undo", "Add shape") : std::u16string(u"Undo"));
        if (c.step) {
            // Undo leaves just the older object. The pointer to the added one is not followed
            // after this.
            EXPECT_TRUE(window_->OnEditUndo());
            EXPECT_EQ(page.root->children.size(), 1u);
        }
        window_->documents->CloseDocument(document->number);
    }
    EXPECT_EQ(errorBoxes_, 0) << "a cut object on a short mat warns of nothing";
    // Without a page or an object nothing is taken.
    std::unique_ptr<CQZ_MivoObject> kept(undo_test::Rect(0, 0, 1, 1));
    // A refused object stays with the caller, so the unique_ptr still owns it and deletes it.
    EXPECT_FALSE(window_->AddObjectToPage(kept.get(), 0, 0, 0));
    NewDocument("Empty");
    EXPECT_FALSE(window_->AddObjectToPage(nullptr, 0, 0, 0));
}

TEST_F(DocumentCommandsTest, ObjectsPlacedInARunLieSideBySideAtTheFirstsTop) {
    window_->placeOnPage = true;
    PAGE_DATA& page = *NewDocument("Run")->currentPage;
    // The first object goes to 10, 5. The next ones follow at its right edge, 10 + 3 = 13, and
    // then at 13 + 1 = 14.
    const double widths[] = {3, 1, 2};
    double expectedLeft = 10;
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The objects start with tops at 40, 45 and 50, so a common top of 5 cannot come about by
        // chance.
        CQZ_MivoObject* object = undo_test::Rect(50, 40 + i * 5, 50 + widths[i], 42 + i * 5);
        ASSERT_TRUE(window_->AddObjectToPage(
            object, i == 0 ? PAGE_INSERT_AT_POINT : PAGE_INSERT_BESIDE_PREVIOUS, 10, 5));
        EXPECT_DOUBLE_EQ(Box(object)[0], expectedLeft);
        EXPECT_DOUBLE_EQ(Box(object)[1], 5);
        expectedLeft += widths[i];
    }
    EXPECT_EQ(page.root->children.size(), 3u);
}

TEST_F(DocumentCommandsTest, CutObjectsOnATallMatWarnAndAreAddedAllTheSame) {
    window_->placeOnPage = true;
    struct Case {
        std::int32_t matHeight;  // thousandths of an inch
        int cutType;
        bool warned;
    };
    // A mat 12 inches high warns for types 0 and 3 but not for type 1. At 4250, which is 4.25
    // inches, there is no warning even for type 0.
    const Case cases[] = {
        {12000, 0, true}, {12000, 3, true}, {12000, 1, false}, {4250, 0, false}, {4000, 3, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.matHeight << " " << c.cutType);
        PROJECT_DOCUMENT* document = NewDocument("Mat");
        document->matHeight = c.matHeight;
        CQZ_MivoObject* object = undo_test::Rect(0, 0, 10, 10);
        // Set before the object is added, because the window looks at the type at that moment to
        // decide whether to warn.
        object->SetCutDrawType(c.cutType);
        captions_.clear();
        errorBoxes_ = 0;
        ASSERT_TRUE(window_->AddObjectToPage(object, 0, 0, 0));
        // The warning comes once the caller's input is done.
        EXPECT_EQ(errorBoxes_, 0);
        // Lets the posted warning run. Before this call the count must still be 0, or the box
        // would have come up in the middle of the insertion.
        headless::PumpMessages();
        EXPECT_EQ(errorBoxes_, c.warned ? 1 : 0);
        if (c.warned) {
            ASSERT_FALSE(captions_.empty());
            EXPECT_EQ(captions_.back(), u"Warning");
        }
        // The warning does not stop anything: the object is on the page whether or not a box was
        // shown.
        EXPECT_EQ(document->currentPage->root->children.size(), 1u);
        window_->documents->CloseDocument(document->number);
    }
}

TEST_F(DocumentCommandsTest, TypedCharactersMakeOneTextAtTheInsertionPointOneStepEach) {
    // A reference to the program's default text format, which the test changes. Font and size are
    // saved here and put back at the end, so that later tests find them as they were.
    GLYPH_ATTRIBUTES& format = DefaultGlyphAttributes();
    FONT_INFO savedFont;
    savedFont.CopyFrom(format.font);
    const double savedSize = format.fontSize;
    FONT_INFO sans;
    ASSERT_TRUE(sans.LoadFromFile(testing_support::PathOf(testing_support::kDejaVuSans)));
    format.font.CopyFrom(sans);
    format.fontSize = 1;

    PROJECT_DOCUMENT* document = NewDocument("Typing");
    document->textInsertX = 1.5;
    document->textInsertY = 2.0;
    PAGE_DATA& page = *document->currentPage;
    for (char16_t c : std::u16string(u"Hi!"))
        EXPECT_TRUE(window_->AddGlyphToPage(c, TOOL_TYPE_TEXT));
    // Three characters, one object: the second and third have to join the text that the first one
    // started.
    ASSERT_EQ(page.root->children.size(), 1u);
    auto* text = dynamic_cast<CQZ_MivoObjectGroupText*>(page.root->children[0]);
    ASSERT_NE(text, nullptr);
    std::u16string typed;
    text->GetText(typed, 0, false);
    EXPECT_EQ(typed, u"Hi!");
    EXPECT_EQ(GetPageSelection(&page)->GetObjects(), std::vector<CQZ_MivoObject*>{text});
    // The text starts at the insertion point, its line on it.
    EXPECT_NEAR(Box(text)[0], 1.5, 0.15);
    // The insertion point lies on the line the letters stand on. Their top is therefore above 2.0,
    // a smaller number, and their bottom close to it.
    EXPECT_LT(Box(text)[1], 2.0);
    EXPECT_GT(Box(text)[3], 1.8);
    // Each character is its own step.
    EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), Composed(u"Undo", "Add text"));
    EXPECT_TRUE(window_->OnEditUndo());
    // Emptied first, so the text read next is not mixed up with the one from before the undo.
    typed.clear();
    text->GetText(typed, 0, false);
    // A single undo takes back the last character and leaves the text object in place, so the
    // pointer to it can still be used.
    EXPECT_EQ(typed, u"Hi");
    window_->documents->CloseDocument(document->number);
    EXPECT_FALSE(window_->AddGlyphToPage(u'x', TOOL_TYPE_TEXT)) << "without a page";
    format.font.CopyFrom(savedFont);
    format.fontSize = savedSize;
}

TEST_F(DocumentCommandsTest, StartUpOpensTheProjectTheCommandLineNames) {
    PROJECT_DOCUMENT* source = NewDocument("Named");
    source->currentPage->AddObject(undo_test::Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    CQZ_FilePath saved;
    saved.SetPathUtf8((temp_ / "Named.mesk5").string());
    ASSERT_TRUE(window_->SaveProjectToFile(saved, 0));
    // Closed so that the list is empty, the one state in which start-up opens anything.
    window_->documents->CloseDocument(source->number);
    CQZ_FilePath missing;
    missing.SetPathUtf8((temp_ / "gone.mesk5").string());
    struct Case {
        const char* name;
        STARTUP_OPEN_REQUEST::Kind kind;
        const CQZ_FilePath* path;
        const char* documentName;  // a prefix of it
        std::size_t objects;
        int errors;
    };
    // A project that cannot be opened still leaves the user with an untitled document, after one
    // error box. Opening into the first project brings the saved object in but keeps the untitled
    // name.
    const Case cases[] = {
        {"nothing named", STARTUP_OPEN_REQUEST::None, nullptr, "Untitled", 0, 0},
        {"a project", STARTUP_OPEN_REQUEST::OpenProject, &saved, "Named", 1, 0},
        {"a project that is gone", STARTUP_OPEN_REQUEST::OpenProject, &missing, "Untitled", 0, 1},
        {"into the first project", STARTUP_OPEN_REQUEST::OpenIntoCurrent, &saved, "Untitled", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        errorBoxes_ = 0;
        STARTUP_OPEN_REQUEST request;
        request.kind = c.kind;
        // With nothing named there is no path to copy and the request keeps its empty one.
        if (c.path != nullptr) request.path = *c.path;
        window_->OpenStartupFiles(request);
        ASSERT_EQ(Count(), 1u);
        // Searching backwards from position 0 can match at the very start alone, so this tests for
        // a prefix. A number after Untitled does not matter.
        EXPECT_EQ(Current()->name.ToUtf8String().rfind(c.documentName, 0), 0u)
            << Current()->name.ToUtf8String();
        ASSERT_NE(Current()->currentPage, nullptr);
        EXPECT_EQ(Current()->currentPage->root->children.size(), c.objects);
        EXPECT_EQ(errorBoxes_, c.errors);
        // The project is activated: the selection tool with its options.
        EXPECT_EQ(Current()->toolData.toolType, TOOL_TYPE_ARROW);
        ASSERT_TRUE(window_->footer);
        EXPECT_EQ(window_->footer->shownId, FOOTER_SECTION_ARROW);
        // Start-up opens only into an empty list.
        window_->OpenStartupFiles(request);
        EXPECT_EQ(Count(), 1u);
        window_->documents->CloseDocument(Current()->number);
    }
}

namespace {

// The file chooser answers with `file` (nothing: the user cancels) and
// keeps the request it was shown.
void AnswerChooser(std::optional<std::u16string> file, std::vector<FILE_CHOOSER_REQUEST>& shown) {
    // The answer is copied into the handler, which outlives this call. The list is held by
    // reference, so the caller's vector has to live as long as the handler may be called.
    headless::SetFileDialogHandler([file, &shown](const FILE_CHOOSER_REQUEST& request) {
        shown.push_back(request);
        // An empty result is how the chooser reports that the user cancelled.
        if (!file) return std::optional<FILE_CHOOSER_RESULT>();
        return std::optional<FILE_CHOOSER_RESULT>(FILE_CHOOSER_RESULT{{*file}, 0});
    });
}

}  // namespace

TEST_F(DocumentCommandsTest, DeleteKeyAndTheMatMenusDeleteRemoveTheSelectionAsOneUndoableStep) {
    struct Case {
        const char* name;
        std::function<void()> press;
    };
    const std::vector<Case> cases = {
        {"Delete key",
         [&] {
             // Keys go to the window that has the focus, so the mat view needs it first. The key
             // is then handled when the messages are pumped.
             SetFocus(window_->matView.GetHwnd());
             headless::PressKey(VK_DELETE);
             headless::PumpMessages();
         }},
        {"the mat menu's Delete", [&] { window_->OnCommand(res::ID_MATMENU_DELETE); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PROJECT_DOCUMENT* document = NewDocument("Deleting");
        // Adding a document to the list does not activate it by itself, so the test does this by
        // hand before it picks the selection tool.
        window_->OnDocumentActivated(0);
        window_->SetCurrentTool(TOOL_TYPE_ARROW, false);
        PAGE_DATA& page = *document->currentPage;
        CQZ_MivoObject* kept = undo_test::Rect(1, 1, 2, 2);
        CQZ_MivoObject* first = undo_test::Rect(3, 1, 4, 2);
        CQZ_MivoObject* second = undo_test::Rect(5, 1, 6, 2);
        for (CQZ_MivoObject* shape : {kept, first, second})
            page.AddObject(shape, ADD_OBJECT_NONE, nullptr);
        SELECTION_SET& selection = *GetPageSelection(&page);
        // Taken with all three shapes on the page, so comparing it after the undo shows that both
        // deleted ones are back in their old state.
        const std::vector<std::string> before = Describe(*document);

        // Nothing selected: nothing goes and no step is recorded.
        c.press();
        EXPECT_EQ(page.root->children.size(), 3u);
        // An empty selection must not leave a step behind, or the user would have to undo
        // something that never happened.
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), u"Undo");

        selection.Add(first, false, false);
        selection.Add(second, false, false);
        c.press();
        // Both selected shapes go with one press. From here on the pointers to them are not used
        // again; the checks go by number and description.
        ASSERT_EQ(page.root->children.size(), 1u);
        EXPECT_EQ(page.root->children[0], kept);
        EXPECT_TRUE(selection.GetObjects().empty());
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), Composed(u"Undo", "Delete shape"));
        EXPECT_TRUE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(document));

        // One step brings both back where they were; redo takes them again.
        EXPECT_TRUE(window_->OnEditUndo());
        EXPECT_EQ(Describe(*document), before);
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), u"Undo");
        window_->OnEditRedo();
        EXPECT_EQ(page.root->children.size(), 1u);
        EXPECT_EQ(ItemText(res::ID_EDIT_UNDO), Composed(u"Undo", "Delete shape"));
        window_->documents->CloseDocument(document->number);
    }
    // Without a document the key does nothing.
    SetFocus(window_->matView.GetHwnd());
    // With the list empty there is no page and no selection. The key has to pass without a crash
    // and without creating a document.
    headless::PressKey(VK_DELETE);
    headless::PumpMessages();
    EXPECT_EQ(Count(), 0u);
}

TEST_F(DocumentCommandsTest, OpenProjectOpensTheProjectChosenInTheFileChooser) {
    PROJECT_DOCUMENT* source = NewDocument("Chosen");
    source->currentPage->AddObject(undo_test::Rect(1, 1, 3, 2), ADD_OBJECT_NONE, nullptr);
    source->currentPage->AddObject(undo_test::Rect(4, 1, 5, 2), ADD_OBJECT_NONE, nullptr);
    CQZ_FilePath path;
    path.SetPathUtf8((temp_ / "Chosen.mesk5").string());
    ASSERT_TRUE(window_->SaveProjectToFile(path, 0));
    window_->documents->CloseDocument(source->number);
    PROJECT_DOCUMENT* current = NewDocument("Current");

    struct Case {
        const char* name;
        std::function<void()> command;
    };
    const std::vector<Case> cases = {
        {"File > Open Project",
         [&] { SendMessageW(window_->GetHwnd(), WM_COMMAND, res::ID_FILE_OPEN_PROJECT, 0); }},
        {"the welcome page's Open Project",
         [&] {
             window_->ShowWelcomeScreen(true);
             // An assertion inside this lambda ends the lambda and not the test; the check on the
             // number of choosers shown then stops the case.
             ASSERT_NE(window_->welcomeWindow, nullptr);
             HWND button =
                 GetDlgItem(window_->welcomeWindow->GetHwnd(), res::IDC_WELCOME_OPEN_PROJECT);
             ASSERT_NE(button, nullptr);
             SendMessageW(button, BM_CLICK, 0, 0);
             // The chooser may open from a posted message instead of inside the click, so the
             // messages are run before the caller looks at the result.
             headless::PumpMessages();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cancelled: nothing opens.
        std::vector<FILE_CHOOSER_REQUEST> shown;
        // The list is new for each command but shared by the two runs below, so it holds one
        // request after the cancelled run and two after the second.
        AnswerChooser(std::nullopt, shown);
        c.command();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].mode, FILE_CHOOSER_MODE::Open);
        EXPECT_FALSE(shown[0].multiple);
        // Projects only: every project, then the file type's own row.
        ASSERT_EQ(shown[0].filters.size(), 2u);
        EXPECT_EQ(shown[0].filters[0].description, u"All Lumeza Projects (*.mesk5)");
        EXPECT_EQ(shown[0].filters[0].patterns, std::vector<std::u16string>{u"*.mesk5"});
        EXPECT_EQ(shown[0].filters[1].description, u"Lumeza (*.mesk5)");
        EXPECT_EQ(shown[0].filters[1].patterns, std::vector<std::u16string>{u"*.mesk5"});
        EXPECT_EQ(Count(), 1u);
        EXPECT_EQ(Current(), current);

        // Chosen: the project opens as a new current document, the one
        // before kept as it was.
        AnswerChooser(path.GetPath(), shown);
        c.command();
        ASSERT_EQ(shown.size(), 2u);
        ASSERT_EQ(Count(), 2u);
        // The comparison shows that a new document was added and made current, and that the
        // project was not read into the one already there.
        ASSERT_NE(Current(), current);
        EXPECT_EQ(Current()->name.ToUtf8String(), "Chosen");
        EXPECT_EQ(Current()->filePath.GetPath(), path.GetPath());
        EXPECT_EQ(Current()->currentPage->root->children.size(), 2u);
        EXPECT_FALSE(CQZ_MivoWorkspaceUI::IsDocumentUnsaved(Current()));
        EXPECT_EQ(errorBoxes_, 0);
        window_->documents->CloseDocument(Current()->number);
        // Makes the earlier document current again by hand, so the next command starts from the
        // same state as the first.
        window_->documents->currentDocument = current;
    }

    // A chosen file the reader refuses is reported; nothing opens.
    temp_.write("Broken.mesk5", "<xml><mivo5_data");
    std::vector<FILE_CHOOSER_REQUEST> shown;
    CQZ_FilePath broken;
    broken.SetPathUtf8((temp_ / "Broken.mesk5").string());
    AnswerChooser(broken.GetPath(), shown);
    EXPECT_FALSE(window_->RunOpenProjectDialog());
    // The count was still 0 at the end of the loop above, so this one box belongs to the broken
    // file.
    EXPECT_EQ(errorBoxes_, 1);
    EXPECT_EQ(Count(), 1u);
    EXPECT_EQ(Current(), current);
}

TEST_F(DocumentCommandsTest, SaveWithoutAProjectOffersAnUntitledNameAndWritesNothing) {
    ASSERT_EQ(Current(), nullptr);
    // Save stays offered without a project, as the menu always shows it.
    EXPECT_EQ(
        GetMenuState(window_->fileMenu.menu, res::ID_FILE_SAVE_PROJECT, MF_BYCOMMAND) & MF_GRAYED,
        0u);
    // The path the second round chooses. It does not exist beforehand, so any file found there
    // later would have been written by the save.
    const std::filesystem::path target = temp_ / "Chosen.mesk5";
    for (const bool chosen : {false, true}) {
        SCOPED_TRACE(chosen ? "a name chosen" : "cancelled");
        std::vector<FILE_CHOOSER_REQUEST> shown;
        AnswerChooser(chosen
                          ? std::optional<std::u16string>(testing_support::PathOf(target).GetPath())
                          : std::nullopt,
                      shown);
        SendMessageW(window_->GetHwnd(), WM_COMMAND, res::ID_FILE_SAVE_PROJECT, 0);
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(shown[0].mode, FILE_CHOOSER_MODE::Save);
        // Without a project there is no name to offer, so the chooser starts with a general one
        // that already has the project ending.
        EXPECT_EQ(shown[0].initialName, u"Untitled.mesk5");
        // There is nothing to write: no file appears, no project opens, and
        // the save counts as not done.
        EXPECT_FALSE(std::filesystem::exists(target));
        EXPECT_EQ(Count(), 0u);
        EXPECT_EQ(errorBoxes_, 0);
        // The two rounds end differently even though neither writes: cancelling the chooser counts
        // as the user's decision, while a chosen name with nothing to save leaves the outcome
        // undecided.
        EXPECT_EQ(window_->actionOutcome.load(), chosen ? kActionUndecided : kActionCancelled);
    }
}
