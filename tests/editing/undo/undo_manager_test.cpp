// The undo manager's list rules with actions that only count their calls,
// the auto-save cadence, and the clean-up of the undo folder.
#include <fstream>

#include "tests/editing/undo/undo_test_support.h"

namespace undo_test {
namespace {

// The counts live outside the actions, so that a test can still read them after the manager has
// deleted the actions.
struct Calls {
    int undo = 0;
    int redo = 0;
    int added = 0;
    int deleted = 0;
};

class CountingAction : public CQZ_UndoActionBase {
public:
    CountingAction(Calls& calls, bool succeeds, bool typingAction = false)
        : calls_(calls), succeeds_(succeeds), typing_(typingAction) {}
    // Counting in the destructor shows when the manager really lets go of an action, not only that
    // it left the list.
    ~CountingAction() override { ++calls_.deleted; }
    bool Undo() override {
        ++calls_.undo;
        return succeeds_;
    }
    bool Redo() override {
        ++calls_.redo;
        return succeeds_;
    }
    void OnAdded() override { ++calls_.added; }
    bool IsTyping() const override { return typing_; }

private:
    // Held by reference, so the record has to outlive every action that counts into it.
    Calls& calls_;
    bool succeeds_;
    bool typing_;
};

std::unique_ptr<CQZ_UndoActionBase> Action(Calls& calls, bool succeeds = true) {
    return std::make_unique<CountingAction>(calls, succeeds);
}

TEST(UndoManagerList, TheIndexRedoTailAndMaximum) {
    // Declared before the manager and therefore destroyed after it: the actions still in the list
    // count their deletion into a live record.
    Calls calls;
    CQZ_UndoManager manager;
    EXPECT_FALSE(manager.Undo());
    EXPECT_EQ(manager.state, UNDO_STATE_IDLE);
    EXPECT_EQ(manager.GetCurrentIndex(), 0);

    for (int i = 0; i < 6; ++i) manager.AddAction(Action(calls));
    // A null action is ignored: the count of added actions below stays at 6.
    manager.AddAction(nullptr);
    EXPECT_EQ(calls.added, 6);
    EXPECT_EQ(calls.deleted, 1);  // the oldest, over the maximum of 5
    EXPECT_EQ(manager.GetActionCount(), 5);
    // The index is the number of actions that are done, and so also the position of the next one
    // to redo. After two undos it is 3, and GetAction(3) is the redo action.
    EXPECT_EQ(manager.GetCurrentIndex(), 5);
    EXPECT_FALSE(manager.Redo());  // right after AddAction
    EXPECT_EQ(calls.redo, 0);

    EXPECT_TRUE(manager.Undo());
    EXPECT_TRUE(manager.Undo());
    EXPECT_EQ(manager.GetCurrentIndex(), 3);
    EXPECT_EQ(manager.GetRedoAction(), manager.GetAction(3));
    EXPECT_TRUE(manager.Redo());
    EXPECT_EQ(calls.redo, 1);
    EXPECT_EQ(manager.GetCurrentIndex(), 4);

    // At index 4 one undone action is left. It is deleted, the new one takes its place, and the
    // count is 5 again, so nothing is trimmed.
    manager.AddAction(Action(calls));  // drops the one undone action
    EXPECT_EQ(calls.deleted, 2);
    EXPECT_EQ(manager.GetActionCount(), 5);
    EXPECT_FALSE(manager.redoAllowed);
    EXPECT_EQ(manager.GetRedoAction(), nullptr);

    manager.Clear();
    // Two actions were deleted before, and Clear deletes the remaining five.
    EXPECT_EQ(calls.deleted, 7);
    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    EXPECT_FALSE(manager.Redo());
}

TEST(UndoManagerList, AFailedActionStillMovesTheIndexButIsReported) {
    Calls calls;
    CQZ_UndoManager manager;
    manager.AddAction(Action(calls, false));
    EXPECT_FALSE(manager.Undo());
    // The index goes from 1 to 0 and back to 1 although both calls fail. A failing action
    // therefore cannot block the ones before it.
    EXPECT_EQ(manager.GetCurrentIndex(), 0);
    EXPECT_FALSE(manager.Redo());
    EXPECT_EQ(calls.redo, 1);
    EXPECT_EQ(manager.GetCurrentIndex(), 1);
    EXPECT_EQ(manager.state, UNDO_STATE_IDLE);
}

// The writer is a plain function without a context of its own, so it records the modes in a
// global, which the test clears before use.
std::vector<int> g_autoSaves;
void CountAutoSave(PROJECT_DOCUMENT*, std::int32_t mode) {
    g_autoSaves.push_back(mode);
}

// The document's manager outlives the test body: its actions count into the
// fixture's record, and the document goes before that record does.
class UndoManagerFiles : public UndoTest {
protected:
    ~UndoManagerFiles() override {
        document.reset();
        // The writer is set for the whole program, not for one document, so it is taken out again
        // for the tests that follow.
        SetUndoAutoSaveWriter(nullptr);
    }

    Calls calls;
};

TEST_F(UndoManagerFiles, AutoSaveFollowsTheFirstActionAndEverySixteenthOrdinaryOne) {
    SetUndoAutoSaveWriter(CountAutoSave);
    g_autoSaves.clear();
    // The counter is shared between managers; starting from 0 makes the result independent of
    // tests that ran earlier.
    UndoAutoSaveCounter() = 0;
    // The test adds 38 actions. The limit lies well above that, so none is trimmed and the deleted
    // count stays 0 until the document goes.
    Manager().SetActionLimit(500);
    Manager().AddAction(Action(calls));
    // The braces make a vector with the single element 2, the mode passed to the writer, not a
    // vector of two elements.
    EXPECT_EQ(g_autoSaves, std::vector<int>{2});
    // Typing actions never trigger one, however many there are.
    for (int i = 0; i < 20; ++i)
        Manager().AddAction(std::make_unique<CountingAction>(calls, true, true));
    EXPECT_EQ(g_autoSaves.size(), 1u);
    Manager().AddAction(Action(calls));
    EXPECT_EQ(g_autoSaves.size(), 2u);
    // Ordinary actions 1, 2 and 18 save: the first because it is the first, and from the second on
    // every sixteenth. These fifteen are numbers 3 to 17.
    for (int i = 0; i < 15; ++i) Manager().AddAction(Action(calls));
    EXPECT_EQ(g_autoSaves.size(), 2u);
    Manager().AddAction(Action(calls));
    EXPECT_EQ(g_autoSaves.size(), 3u);
    // Every action is the manager's until the document goes.
    EXPECT_EQ(calls.deleted, 0);
    document.reset();
    EXPECT_EQ(calls.deleted, calls.added);
}

TEST_F(UndoManagerFiles, DeleteUndoFilesKeepsOtherNamesAndScanFindsTheNewest) {
    for (const char* name : {"_undo7", "_undo12", "_redo7", "_redo12", "_redo3", "cp_4",
                             "_mivoauto_1", "_sa_2", "tmp_cp", "notes.txt"}) {
        std::ofstream(Folder() / name) << "x";
    }
    // The answer matches the three _redo files, not all five page files.
    EXPECT_EQ(Manager().ScanUndoFolder(), 3);
    // The newest is the one with the highest number: 12 wins over 7, although "7" sorts after "12"
    // as text, and over _redo3, although that file was written last.
    EXPECT_EQ(Manager().newestUndoPageFile.GetFileName(), u"_undo12");
    EXPECT_EQ(Manager().newestRedoPageFile.GetFileName(), u"_redo12");
    Manager().DeleteUndoFiles(true);
    // Page files, items files and the two auto-save names are removed by their prefixes. The
    // temporary items file and names of other origin stay.
    EXPECT_EQ(FileNames(), (std::vector<std::string>{"notes.txt", "tmp_cp"}));
    EXPECT_TRUE(std::filesystem::exists(Folder()));  // not empty, so it stays
}

TEST_F(UndoManagerFiles, TheUndoRootIsPrivateAndPurgingKeepsLiveFolders) {
    const std::filesystem::path root = Manager().undoRoot.GetPathUtf8();
    EXPECT_EQ(root, temp.path() / "ru");
    EXPECT_EQ(std::filesystem::status(root).permissions() & std::filesystem::perms::all,
              std::filesystem::perms::owner_all);
    // A folder that belongs to no open document and a loose file in the root: purging has to
    // remove both, the folder with its contents.
    std::filesystem::create_directory(root / "424242");
    std::ofstream(root / "424242" / "_undo1") << "x";
    std::ofstream(root / "loose") << "x";
    PurgeUndoFolders();
    EXPECT_FALSE(std::filesystem::exists(root / "424242"));
    EXPECT_FALSE(std::filesystem::exists(root / "loose"));
    EXPECT_TRUE(std::filesystem::exists(Folder()));  // holds the document folder

    // A root that others may enter is not used.
    std::filesystem::permissions(root, std::filesystem::perms::others_exec,
                                 std::filesystem::perm_options::add);
    // One permission bit for others is enough to refuse the root. The manager then has neither
    // root nor folder, instead of falling back to another place.
    CQZ_UndoManager_Mivo exposed(document.get(), 0);
    EXPECT_TRUE(exposed.undoRoot.IsEmpty());
    EXPECT_TRUE(exposed.GetFolder().IsEmpty());
}

}  // namespace
}  // namespace undo_test
