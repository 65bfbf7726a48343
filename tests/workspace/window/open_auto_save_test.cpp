// The auto-save snapshot after a project is read into a document: every page
// at once, whether the project opens into a new document, as a temporary copy
// or into the current one, so that the first edit, which writes only its own
// page, leaves a snapshot of the whole document.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "editing/autosave/auto_save.h"
#include "editing/undo/undo_action.h"
#include "support/file_path_of.h"
#include "tests/workspace/window/page_view_fixture.h"

using namespace page_view_test;
using testing_support::PathOf;

namespace {

namespace fs = std::filesystem;

class OpenAutoSaveTest : public PageViewTest {
protected:
    void SetUp() override {
        PageViewTest::SetUp();
        // The save's progress display is left to the save; nothing else may
        // ask anything.
        platform::headless::SetModalHandler([this](platform::HWND box) {
            if (platform::GetDlgItem(box, kPleaseWaitProgress) == nullptr) Answer(box);
        });
    }

    static constexpr int kPleaseWaitProgress = 2214;

    // The model of a document, its current page left out (a snapshot reads
    // back with its last page current).
    static std::vector<std::string> Model(const PROJECT_DOCUMENT& document) {
        std::vector<std::string> lines = undo_test::Describe(document);
        for (std::string& line : lines) {
            const std::size_t at = line.rfind(" current");
            if (line.rfind("page ", 0) == 0 && at != std::string::npos) line.erase(at);
        }
        return lines;
    }

    // The document as its auto-save snapshot gives it back; empty when there
    // is no snapshot.
    static std::vector<std::string> Snapshot(PROJECT_DOCUMENT& document) {
        CQZ_UndoManager_Mivo* manager = DocumentUndoManager(&document);
        if (manager == nullptr) return {};
        const fs::path index = fs::path(manager->GetFolder().GetPathUtf8()) / "_mivoauto_0";
        if (!fs::exists(index)) return {};
        PROJECT_DOCUMENT read;
        AUTO_SAVE record;
        if (!record.LoadSnapshot(&read, PathOf(index))) return {};
        return Model(read);
    }

    // A project of three pages, each with as many rectangles as its number.
    CQZ_FilePath SaveThreePages(const char* name) {
        PROJECT_DOCUMENT* source = NewDocument({u"One", u"Two", u"Three"});
        for (std::size_t page = 0; page < source->pages.size(); ++page) {
            for (std::size_t i = 0; i <= page; ++i) {
                const double x = 1.0 + static_cast<double>(i);
                source->pages[page]->AddObject(undo_test::Rect(x, 1, x + 0.5, 2), ADD_OBJECT_NONE,
                                               nullptr);
            }
        }
        const CQZ_FilePath path = PathOf(temp_ / name);
        EXPECT_TRUE(window->SaveProjectToFile(path, 0));
        window->documents->CloseDocument(source->number);
        return path;
    }

    // One edit of the current page through the window's undo protocol.
    void AddShape(double x) {
        PROJECT_DOCUMENT* document = window->GetCurrentDocument();
        std::unique_ptr<CQZ_UndoAction_Mivo> action =
            window->CreateUndoAction(CQZ_String(u"Add"), 0);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->BeginEdit(UNDO_EDIT_ITEMS));
        document->currentPage->AddObject(undo_test::Rect(x, 3, x + 1, 4), ADD_OBJECT_NONE,
                                         action.get());
        ASSERT_TRUE(action->CommitItems());
        ASSERT_TRUE(action->EndEdit(UNDO_EDIT_ITEMS));
        window->AddUndoAction(std::move(action));
    }
};

TEST_F(OpenAutoSaveTest, EveryReadSnapshotsEveryPageAndTheFirstEditKeepsThemAll) {
    struct CASE {
        const char* name;
        std::int32_t flags;
        // The pages of the current document before the read, with a
        // snapshot of them already written (none: no document).
        std::vector<std::u16string> before;
    } cases[] = {
        {"into a new document", 0, {}},
        {"beside an open document", 0, {u"Other"}},
        {"a temporary copy", OPEN_TEMPORARY_COPY, {}},
        {"into the current document", OPEN_INTO_CURRENT, {u"A", u"B", u"C"}},
        {"taking over the current document", OPEN_INTO_CURRENT | OPEN_USE_CURRENT, {u"A"}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const CQZ_FilePath path = SaveThreePages("three.mesk5");
        std::size_t pagesBefore = 0;
        if (!c.before.empty()) {
            PROJECT_DOCUMENT* open = NewDocument(c.before, 1);
            AutoSaveDocument(open, AUTO_SAVE_ALL_PAGES);
            ASSERT_EQ(Snapshot(*open), Model(*open));
            pagesBefore = open->pages.size();
        }
        ASSERT_TRUE(window->OpenProjectFile(path, c.flags));
        EXPECT_TRUE(captions.empty());
        PROJECT_DOCUMENT* document = window->GetCurrentDocument();
        ASSERT_NE(document, nullptr);
        if ((c.flags & OPEN_INTO_CURRENT) == 0) {
            EXPECT_EQ(document->pages.size(), 3u);
        } else {
            EXPECT_GE(document->pages.size(), pagesBefore);
        }
        // Before any edit, the snapshot holds what was read.
        EXPECT_EQ(Snapshot(*document), Model(*document));
        // The first edit writes its page; the others are still there.
        AddShape(4);
        EXPECT_EQ(Snapshot(*document), Model(*document));
        while (window->GetCurrentDocument() != nullptr)
            window->documents->CloseDocument(window->GetCurrentDocument()->number);
    }
}

}  // namespace
