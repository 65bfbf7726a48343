// The undo action and its items against a real document: a scripted edit
// sequence undone and redone object by object, the files of the undo folder,
// damaged and unwritable files, and the appearance items of every kind.
#include <fstream>

#include "editing/undo/object_items.h"
#include "editing/undo/page_layer_items.h"
#include "foundation/text/log_file.h"
#include "model/group/group.h"
#include "model/group/group_folder.h"
#include "support/xml_lint.h"
#include "tests/editing/undo/undo_test_support.h"

namespace undo_test {
namespace {

using States = std::vector<std::vector<std::string>>;

// The fixture adds one thing to UndoTest: a script of seven edits shared by the model test and the
// folder test. Changing the number or kind of its edits changes the file counts expected further
// down.
class UndoActionTest : public UndoTest {
protected:
    // Runs the scripted sequence and answers the model after every step,
    // the state before the first one first.
    States RunScript() {
        // Seven edits follow. With a lower limit than seven the oldest would be trimmed, and the
        // actions would no longer line up with the states.
        Manager().SetActionLimit(50);
        CQZ_MivoObject* first = Rect(1, 1, 2, 2);
        CQZ_MivoObject* second = Rect(3, 1, 4, 3);
        // With no action passed, nothing is recorded: both rectangles belong to the state before
        // the first edit, and undoing the whole script leaves them on the page.
        Page()->AddObject(first, ADD_OBJECT_NONE, nullptr);
        Page()->AddObject(second, ADD_OBJECT_NONE, nullptr);
        States states{Describe(*document)};

        Edit("Move", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            // The transform item is built after the move, so the old transform has to be saved
            // before anything changes it; without this call the item would have no earlier matrix
            // to go back to.
            first->SaveTransformState();
            first->transform.Translate(0.5 * kUnits, 0.25 * kUnits);
            first->ApplyIdentityPathTransform(TRANSFORM_NONE);
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectTransform>(first));
        });
        states.push_back(Describe(*document));

        // A snapshot edit adds no items: the page is written whole before and after the change,
        // which is why the lambda ignores its action.
        Edit("Resize", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
            second->transform.Scale(2.0, 1.5);
            second->ApplyIdentityPathTransform(TRANSFORM_NONE);
        });
        second = nullptr;  // the snapshot's Undo replaces the page's objects
        states.push_back(Describe(*document));

        Edit("Fill", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            // From here on the objects are fetched from the page by position, so that no edit
            // depends on a pointer kept from an earlier one.
            CQZ_MivoObject* target = Page()->root->children[0];
            // This item is built before the change, because it takes the old appearance from the
            // object as it stands. The transform item above works the other way round, from a
            // saved state.
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(target));
            target->SetFillColor(Colour(200, 30, 40));
        });
        states.push_back(Describe(*document));

        Edit("Rename layer", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            CQZ_MivoObject* layer = Page()->root->children[1];
            // The flag 1 makes the item cover the name. The ampersand and the angle brackets in
            // the new name have to be escaped in the items file, which the folder test then checks
            // for well-formed XML.
            action.AddItem(
                std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectLayerAttributes>(layer, 1));
            layer->name.AssignString(CQZ_String::FromUtf8("Outline & <cut>"));
        });
        states.push_back(Describe(*document));

        Edit("Add", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            // No item is added by hand here. AddObject receives the action and records the new
            // folder in it, together with the rectangle inside.
            auto* folder = new CQZ_MivoObjectGroupFolder;
            folder->AddChild(Rect(5, 5, 6, 7));
            EXPECT_TRUE(Page()->AddObject(folder, ADD_OBJECT_NONE, &action));
        });
        states.push_back(Describe(*document));

        Edit("Delete", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            EXPECT_TRUE(Page()->DeleteObject(Page()->root->children[0], nullptr, &action));
        });
        states.push_back(Describe(*document));

        // This is the document's only page, so deleting it makes the document put an empty
        // replacement in its place. Undo therefore has to remove a page as well as bring one back.
        Edit("Delete page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            EXPECT_TRUE(document->DeletePage(Page(), &action));
        });
        states.push_back(Describe(*document));
        return states;
    }
};

TEST_F(UndoActionTest, ScriptedEditsUndoAndRedoBackToTheSameModel) {
    const States states = RunScript();
    // One state comes before the first edit, so eight states mean seven steps. Action i leads from
    // states[i] to states[i + 1].
    const auto steps = static_cast<std::int32_t>(states.size()) - 1;
    ASSERT_EQ(Manager().GetActionCount(), steps);
    // Neighbouring states must differ. Otherwise an Undo that did nothing would pass the
    // comparisons below.
    for (std::size_t i = 1; i < states.size(); ++i) EXPECT_NE(states[i], states[i - 1]) << i;

    // Step 7 undoes action 6 and must give states[6]; step 1 undoes action 0 and must give
    // states[0]. The trace names the edit that failed.
    for (std::int32_t step = steps; step >= 1; --step) {
        SCOPED_TRACE(Manager().GetAction(step - 1)->name.ToUtf8String());
        EXPECT_TRUE(Manager().Undo());
        EXPECT_EQ(Describe(*document), states[step - 1]);
    }
    // With the index at 0 there is nothing left to undo, and the manager says so by answering
    // false. The same holds for Redo at the other end.
    EXPECT_FALSE(Manager().Undo());
    for (std::int32_t step = 1; step <= steps; ++step) {
        SCOPED_TRACE(Manager().GetAction(step - 1)->name.ToUtf8String());
        EXPECT_TRUE(Manager().Redo());
        EXPECT_EQ(Describe(*document), states[step]);
    }
    EXPECT_FALSE(Manager().Redo());
    // And back once more: the files are read again on every step.
    for (std::int32_t step = steps; step >= 1; --step) ASSERT_TRUE(Manager().Undo());
    EXPECT_EQ(Describe(*document), states[0]);
}

TEST_F(UndoActionTest, TheUndoFolderHoldsWellFormedPageAndItemsFiles) {
    RunScript();
    const auto names = FileNames();
    int undoFiles = 0, redoFiles = 0, itemsFiles = 0;
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // Searching backwards from position 0 can match at the start only, so this is a test for
        // the prefix; the bool adds 0 or 1.
        undoFiles += name.rfind("_undo", 0) == 0;
        redoFiles += name.rfind("_redo", 0) == 0;
        itemsFiles += name.rfind("cp_", 0) == 0;
        // On failure the first 2000 characters of the file are printed, enough to see what broke
        // without flooding the log.
        EXPECT_TRUE(testing_support::XmlLintAccepts(Folder() / name))
            << testing_support::readFile(Folder() / name).substr(0, 2000);
    }
    // The script has one snapshot edit, which leaves one page file from before and one from after.
    // The other six edits leave one items file each, so 1 + 1 + 6 files are expected.
    EXPECT_EQ(undoFiles, 1);
    EXPECT_EQ(redoFiles, 1);
    EXPECT_EQ(itemsFiles, 6);
    // The folder is private to the user.
    struct stat info {};
    ASSERT_EQ(::stat(Folder().c_str(), &info), 0);
    // The mask keeps the nine permission bits: read, write and enter for the owner, nothing for
    // group and others.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_EQ(Manager().ScanUndoFolder(), 1);
}

TEST_F(UndoActionTest, DroppingTheRedoTailAndTrimmingDeleteTheItemsFiles) {
    Manager().SetActionLimit(2);
    // AddObject records the new rectangle in the action it is given, so each edit made with this
    // lambda has something to write to its items file.
    auto addShape = [&](CQZ_UndoAction_Mivo& action) {
        Page()->AddObject(Rect(0, 0, 1, 1), ADD_OBJECT_NONE, &action);
    };
    // The path is copied out at once. The manager may delete the action during a later Edit, and
    // the pointer returned by this one must not be used after that.
    const std::string a = Edit("A", UNDO_EDIT_ITEMS, addShape)->itemsFile.GetPathUtf8();
    const std::string b = Edit("B", UNDO_EDIT_ITEMS, addShape)->itemsFile.GetPathUtf8();
    EXPECT_TRUE(std::filesystem::exists(a));
    const std::string c = Edit("C", UNDO_EDIT_ITEMS, addShape)->itemsFile.GetPathUtf8();
    EXPECT_FALSE(std::filesystem::exists(a));  // trimmed to two
    EXPECT_TRUE(std::filesystem::exists(b));

    // Undoing C leaves its file alone, because Redo would still need it. Only the next new action
    // makes C unreachable and its file useless.
    ASSERT_TRUE(Manager().Undo());
    EXPECT_TRUE(std::filesystem::exists(c));
    const std::string d = Edit("D", UNDO_EDIT_ITEMS, addShape)->itemsFile.GetPathUtf8();
    EXPECT_FALSE(std::filesystem::exists(c));  // the redo tail
    EXPECT_TRUE(std::filesystem::exists(d));
    // A, B and D remain. C was undone before it was dropped, while A stays on the page although
    // its action was trimmed and can no longer be undone.
    EXPECT_EQ(Page()->root->children.size(), 3u);

    Manager().DeleteUndoFiles(false);
    EXPECT_TRUE(FileNames().empty());
}

// Each round makes a good snapshot, damages its file from before the edit, and expects Undo to
// fail as a whole: a page read halfway must not replace the one in memory.
TEST_F(UndoActionTest, ADamagedSnapshotFailsWithoutChangingThePage) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    Page()->AddObject(Rect(3, 3, 4, 4), ADD_OBJECT_NONE, nullptr);
    struct Damage {
        const char* what;
        // The function receives the path of the page file that Undo is about to read.
        std::function<void(const std::filesystem::path&)> apply;
    };
    const std::vector<Damage> damages = {
        {"truncated",
         [](const std::filesystem::path& file) {
             // Cutting the file in half leaves its elements unclosed, so it is no longer
             // well-formed XML.
             std::filesystem::resize_file(file, std::filesystem::file_size(file) / 2);
         }},
        {"removed", [](const std::filesystem::path& file) { std::filesystem::remove(file); }},
        {"an outline that does not read",
         [](const std::filesystem::path& file) {
             std::string text = testing_support::readFile(file);
             const auto at = text.find("<path_list");
             // An ASSERT leaves this lambda only, not the test. The checks after the damage still
             // run and would then report a successful Undo too.
             ASSERT_NE(at, std::string::npos) << text.substr(0, 1000);
             const auto end = text.find("</path_list>", at);
             ASSERT_NE(end, std::string::npos);
             // The replaced range stops before the closing tag, so the file stays well-formed.
             // Only the outline data is wrong, which the XML reader itself cannot notice.
             text.replace(at, end - at, "<path_list><pth pts=\"M?:1,1 \" />");
             std::ofstream(file, std::ios::trunc) << text;
         }},
        {"no page element",
         [](const std::filesystem::path& file) {
             // Opening the stream this way empties the file first. What is left is well-formed and
             // names a page, but holds no page to restore.
             std::ofstream(file) << "<xml><mivo_undo_page pg=\"1\"></mivo_undo_page></xml>\n";
         }},
        {"another page's id",
         [](const std::filesystem::path& file) {
             // Here a page element is present, but its id is not that of the page that was edited,
             // so its contents must not be taken.
             std::ofstream(file) << "<xml><mivo_undo_page pg=\"999\"><page id=\"999\" />"
                                    "</mivo_undo_page></xml>\n";
         }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.what);
        CQZ_UndoAction_Mivo* action =
            Edit("Move all", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
                // Every object is moved, so that a restore of even one of them would show in the
                // comparison with the state after the edit.
                for (CQZ_MivoObject* layer : Page()->root->children) {
                    layer->transform.Translate(kUnits, 0.0);
                    layer->ApplyIdentityPathTransform(TRANSFORM_NONE);
                }
            });
        const auto after = Describe(*document);
        // The damage comes after the edit is complete and before Undo reads the file, so writing
        // succeeded and only reading can fail.
        damage.apply(action->beforePageFile.GetPathUtf8());
        EXPECT_FALSE(Manager().Undo());
        EXPECT_EQ(Describe(*document), after);
        // The two rectangles must still be there: neither lost because the old page was cleared
        // too early, nor doubled because new objects were added beside them.
        EXPECT_EQ(Page()->root->children.size(), 2u);
    }
}

TEST_F(UndoActionTest, ActionsMadeInOneTickGetTheirOwnPageFiles) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    // Two actions made directly after each other can see the same tick count, so the clock alone
    // cannot keep their names apart. All three paths of each action have to differ.
    auto first = NewAction("First");
    auto second = NewAction("Second");
    EXPECT_NE(first->beforePageFile.GetPath(), second->beforePageFile.GetPath());
    EXPECT_NE(first->afterPageFile.GetPath(), second->afterPageFile.GetPath());
    EXPECT_NE(first->itemsFile.GetPath(), second->itemsFile.GetPath());

    // A file left in the folder by an earlier run is never overwritten.
    const auto taken = Folder() / ("_redo" + std::to_string(GetTickCount32() + 5000));
    // The file has the name form of a page file, with a number 5000 above the present tick count.
    // Its contents are compared at the end to show that nothing wrote to it.
    std::ofstream(taken) << "kept";
    for (int i = 0; i < 20; ++i) {
        auto action = NewAction("Next");
        EXPECT_NE(action->afterPageFile.GetPathUtf8(), taken.string());
    }
    EXPECT_EQ(testing_support::readFile(taken), "kept");
}

TEST_F(UndoActionTest, AFileThatCannotBeWrittenIsReportedAndNeverUndoneAsDone) {
    Page()->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    // An undo folder that is a plain file: nothing can be written below it.
    const auto blocked = temp.write("blocked", "not a folder");
    const CQZ_FilePath folder(CQZ_String::FromUtf8(blocked.string()).ToWString());
    auto snapshot = std::make_unique<CQZ_UndoAction_Mivo>(document.get(), CQZ_String(), folder, 0);
    // The snapshot fails at its first step, writing the page as it was before the edit. EndEdit
    // must not turn that into a success, and FilesWritten keeps reporting the failure.
    EXPECT_FALSE(snapshot->BeginEdit(UNDO_EDIT_SNAPSHOT));
    EXPECT_FALSE(snapshot->EndEdit(UNDO_EDIT_SNAPSHOT));
    EXPECT_FALSE(snapshot->FilesWritten());

    auto items = std::make_unique<CQZ_UndoAction_Mivo>(document.get(), CQZ_String(), folder, 0);
    items->BeginEdit(UNDO_EDIT_ITEMS);
    // The rectangle is added to the page even though its record cannot be written: the edit itself
    // goes through, and only CommitItems reports the failure.
    Page()->AddObject(Rect(0, 0, 1, 1), ADD_OBJECT_NONE, items.get());
    EXPECT_FALSE(items->CommitItems());
    EXPECT_FALSE(items->FilesWritten());

    // Taken after both edits, because this is the state that the failing Undo calls must leave as
    // it is.
    const auto after = Describe(*document);
    Manager().AddAction(std::move(snapshot));
    Manager().AddAction(std::move(items));
    for (int step = 0; step < 2; ++step) {
        // The index moves even when an action fails, so the first pass takes the items action,
        // added last, and the second pass the snapshot.
        EXPECT_FALSE(Manager().Undo());
        EXPECT_EQ(Describe(*document), after);
    }
    EXPECT_EQ(testing_support::readFile(blocked), "not a folder");
}

TEST_F(UndoActionTest, AppearanceItemsRestoreEveryKindOfObject) {
    struct Kind {
        const char* what;
        // Each call makes a new object, which the page then takes over. The lambdas may return
        // pointers to derived classes; they convert to the base pointer here.
        std::function<CQZ_MivoObject*()> make;
    };
    const std::vector<Kind> kinds = {
        {"shape", [] { return Rect(0, 0, 1, 1); }},
        {"group",
         [] {
             auto* group = new CQZ_MivoObjectGroup;
             group->AddChild(Rect(0, 0, 1, 1));
             group->AddChild(Rect(2, 0, 3, 1));
             return group;
         }},
        {"folder",
         [] {
             auto* folder = new CQZ_MivoObjectGroupFolder;
             folder->AddChild(Rect(0, 0, 1, 1));
             return folder;
         }},
        {"plain object", [] { return new CQZ_MivoObject; }},
    };
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.what);
        CQZ_MivoObject* object = kind.make();
        // Objects of earlier rounds stay on the page, so each comparison also shows that the item
        // left them alone.
        ASSERT_TRUE(Page()->AddObject(object, ADD_OBJECT_NONE, nullptr));
        const auto before = Describe(*document);
        Edit("Colour", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
            // One item for the parent has to cover everything changed below it: fill, name, and
            // the fills of the children of a group or folder. For the shape and the plain object
            // the child loop has nothing to do.
            action.AddItem(std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(object));
            object->SetFillColor(Colour(10, 200, 90));
            object->name.AssignString(CQZ_String::FromUtf8("renamed"));
            for (CQZ_MivoObject* child : object->children) {
                child->SetFillColor(Colour(1, 2, 3));
            }
        });
        const auto after = Describe(*document);
        // If the edit did not show in the description, the two comparisons below would prove
        // nothing.
        ASSERT_NE(before, after);
        EXPECT_TRUE(Manager().Undo());
        EXPECT_EQ(Describe(*document), before);
        EXPECT_TRUE(Manager().Redo());
        EXPECT_EQ(Describe(*document), after);
    }
}

TEST_F(UndoActionTest, AMiddlePageComesBackAtItsPlaceAsTheCurrentPage) {
    for (int i = 0; i < 2; ++i) {
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
    }
    // The document starts with one page and two were added, so index 1 has a neighbour on either
    // side and a page restored at the front or the end would be noticed.
    PAGE_DATA* middle = document->pages[1].get();
    middle->AddObject(Rect(1, 1, 2, 2), ADD_OBJECT_NONE, nullptr);
    // The id is kept because the pointer must not be used once the page is deleted. Later checks
    // go by position or by id.
    const std::int32_t middleId = middle->id;
    const auto before = Describe(*document);
    Edit("Delete page", UNDO_EDIT_ITEMS,
         [&](CQZ_UndoAction_Mivo& action) { document->DeletePage(middle, &action); });
    ASSERT_EQ(document->pages.size(), 2u);
    ASSERT_TRUE(Manager().Undo());
    ASSERT_EQ(document->pages.size(), 3u);
    // The page that comes back has to carry its old id, since Redo finds the page to delete by
    // that id.
    EXPECT_EQ(document->pages[1]->id, middleId);
    EXPECT_EQ(document->currentPage, document->pages[1].get());
    EXPECT_EQ(document->pages[1]->root->children.size(), 1u);
    ASSERT_TRUE(Manager().Redo());
    ASSERT_EQ(document->pages.size(), 2u);
    EXPECT_EQ(FindUndoPage(document.get(), middleId), nullptr);
    (void)before;
}

TEST_F(UndoActionTest, PageStepsFindTheirPageByIdAfterPagesMoved) {
    // Each page holds objects of its own: the page ids in order, with how
    // many objects each holds, show which page a step took.
    const auto pagesNow = [&] {
        std::vector<std::pair<std::int32_t, std::size_t>> now;
        for (const auto& page : document->pages)
            now.emplace_back(page->id, page->root->children.size());
        return now;
    };
    const auto addPage = [&](int objects) {
        document->pages.push_back(std::make_unique<PAGE_DATA>(document.get()));
        for (int i = 0; i < objects; ++i) {
            document->pages.back()->AddObject(Rect(i, 1, i + 1, 2), ADD_OBJECT_NONE, nullptr);
        }
        return document->pages.back()->id;
    };
    struct Case {
        const char* name;
        bool deleteOnlyPage;
    };
    const Case cases[] = {
        {"undo of deleting the only page, after a page was added before its replacement", true},
        {"redo of deleting a page, after it was moved to the end", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The actions of the previous case go before the pages they refer to, so each case starts
        // with an empty list and an empty document.
        Manager().Clear();
        document->DeleteAllPages();
        if (c.deleteOnlyPage) {
            const std::int32_t only = addPage(1);
            // The pages are added straight to the vector, which sets no current page, so the test
            // chooses one itself.
            document->currentPage = document->pages[0].get();
            Edit("Delete page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
                document->DeletePage(document->pages[0].get(), &action);
            });
            ASSERT_EQ(document->pages.size(), 1u) << "the replacement page";
            const std::int32_t replacement = document->pages[0]->id;
            // A page made without undo, moved in front of the replacement.
            const std::int32_t other = addPage(2);
            ASSERT_TRUE(document->MovePage(1, 0));
            // The pages are now other, replacement. Undo has to take out the replacement by its
            // id: removing whatever stands at index 0 would take `other` and its two objects. The
            // deleted page then comes back at index 0, giving only, other.
            ASSERT_TRUE(Manager().Undo());
            const std::vector<std::pair<std::int32_t, std::size_t>> wanted = {{only, 1},
                                                                              {other, 2}};
            EXPECT_EQ(pagesNow(), wanted);
            EXPECT_EQ(FindUndoPage(document.get(), replacement), nullptr);
        } else {
            const std::int32_t a = addPage(1);
            const std::int32_t b = addPage(2);
            const std::int32_t d = addPage(3);
            document->currentPage = document->pages[1].get();
            Edit("Delete page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
                document->DeletePage(document->pages[1].get(), &action);
            });
            ASSERT_TRUE(Manager().Undo());
            // The target position counts the page itself: moving index 1 to 3 turns a, b, d into
            // a, d, b.
            ASSERT_TRUE(document->MovePage(1, 3));
            const std::vector<std::pair<std::int32_t, std::size_t>> moved = {
                {a, 1}, {d, 3}, {b, 2}};
            ASSERT_EQ(pagesNow(), moved);
            // When the delete was recorded b stood at index 1, where d stands now. Going by
            // position would delete d with its three objects; going by id leaves a and d.
            ASSERT_TRUE(Manager().Redo());
            const std::vector<std::pair<std::int32_t, std::size_t>> wanted = {{a, 1}, {d, 3}};
            EXPECT_EQ(pagesNow(), wanted);
        }
    }
}

}  // namespace
}  // namespace undo_test
