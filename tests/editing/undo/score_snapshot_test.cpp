// Score lines read back from the program's own snapshots stay score lines
// (whole-page undo and redo, a restored page, an appearance item, a page
// snapshot as auto-save writes it), while a project file opened with the
// score-to-cut flag still turns them into dashed cut lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/undo/object_items.h"
#include "editing/undo/snapshot_files.h"
#include "foundation/xml/xml_reader.h"
#include "model/object/appearance_types.h"
#include "model/object/dash_pattern.h"
#include "projectfile/base/mesk_xml_writer.h"
#include "projectfile/choice/mesk_choice.h"
#include "projectfile/v456/mesk_v456.h"
#include "support/file_path_of.h"
#include "tests/editing/undo/undo_test_support.h"
#include "tests/model/services/user_stroke_set_fake.h"

namespace undo_test {
namespace {

using testing_support::PathOf;

// Checks that a score line's cut/draw type survives the trip through undo, redo, an appearance
// item, a page snapshot and a restored page, and that reading a project with
// MESK_READ_SCORE_TO_CUT turns it into a dashed cut line. The fixture installs a stroke set and
// fills the page with one score rectangle and one ordinary one, and Lines() reduces a page to
// strings that can be compared. The cases of the first test run in turn on one document, so each
// starts from what the case before it left. The second test writes the document once and reads it
// into a new document for each flag.
class ScoreSnapshotTest : public UndoTest {
protected:
    // A user stroke set as the library has it: solid, then 6 on 6 off, the
    // pattern a converted score line takes.
    ScoreSnapshotTest() {
        InstallMeskV456Factory();  // the project files by extension, as the program has them
        // Order matters: the solid pattern goes in first, so the dash pattern is the one
        // PatternAt(1) returns in the project file test.
        strokes.Add(DASH_PATTERN{});
        DASH_PATTERN dash;
        dash.lengths[0] = dash.lengths[1] = 6.0;
        dash.Normalize();
        strokes.Add(dash);
        services.Install(&MODEL_SERVICES::userStrokeSet, &strokes);
        Manager().SetActionLimit(50);
        // The score rectangle has to be the first child and the ordinary one the second, since the
        // tests reach them as children[0] and children[1].
        CQZ_MivoObject* score = Rect(1, 1, 3, 2);
        score->cutDrawType = CUT_DRAW_TYPE_SCORE;
        Page()->AddObject(score, ADD_OBJECT_NONE, nullptr);
        Page()->AddObject(Rect(4, 1, 5, 2), ADD_OBJECT_NONE, nullptr);
    }
    // Objects may point at the set's patterns: the document goes first.
    ~ScoreSnapshotTest() override { document.reset(); }

    // Cut/draw type and whether a custom stroke is set, per object of the
    // page.
    static std::vector<std::string> Lines(PAGE_DATA* page) {
        std::vector<std::string> lines;
        // A missing page gives an empty list, which fails the comparison instead of crashing the
        // test.
        if (page == nullptr) return lines;
        for (CQZ_MivoObject* object : page->root->children) {
            lines.push_back(std::to_string(object->cutDrawType) +
                            (object->Rare().customStroke != nullptr ? " dashed" : " plain"));
        }
        return lines;
    }

    // As a member of the derived class this would be destroyed before the base's document, hence
    // the reset in the destructor.
    service_fakes::FakeUserStrokeSet strokes;
};

TEST_F(ScoreSnapshotTest, SnapshotsGiveScoreLinesBackAsScoreLines) {
    const std::vector<std::string> written = Lines(Page());
    // Pins the starting state to literal values, so the later comparisons with it can't pass on a
    // page that was wrong from the start.
    ASSERT_EQ(written, (std::vector<std::string>{"2 plain", "0 plain"}));
    struct Case {
        const char* name;
        std::function<std::vector<std::string>()> readBack;
    };
    const Case cases[] = {
        {"whole-page undo and redo",
         [&] {
             Edit("Rename", UNDO_EDIT_SNAPSHOT, [&](CQZ_UndoAction_Mivo&) {
                 // The edit touches just the name of the other object; the score line is rewritten
                 // because the snapshot covers the whole page.
                 Page()->root->children[1]->name.Assign(u"renamed");
             });
             EXPECT_TRUE(Manager().Undo());
             EXPECT_EQ(Lines(Page()), written) << "after the undo";
             EXPECT_TRUE(Manager().Redo());
             return Lines(Page());
         }},
        {"an appearance item",
         [&] {
             Edit("Fill", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
                 CQZ_MivoObject* score = Page()->root->children[0];
                 // The item is added while the object still has its old fill, because the undo has
                 // to bring that state back.
                 action.AddItem(
                     std::make_unique<CQZ_UndoActionItem_Mivo_EditObjectAppearance>(score));
                 score->SetFillColor(Colour(200, 30, 40));
             });
             EXPECT_TRUE(Manager().Undo());
             EXPECT_EQ(Lines(Page()), written) << "after the undo";
             EXPECT_TRUE(Manager().Redo());
             return Lines(Page());
         }},
        {"a page snapshot as auto-save writes it",
         [&] {
             const CQZ_FilePath file = PathOf(temp.path() / "page_snapshot");
             CQZ_MivoMeskXmlWriter writer;
             EXPECT_TRUE(OpenSnapshotWriter(writer, file));
             // The wrapper element is written by hand around the page, and the reading side looks
             // for it by the same name before it descends to the page element.
             writer << "<mivo_auto_page p=\"0\" >\n";
             CQZ_MivoMeskV5 out;
             PrepareSnapshotMesk(out, document.get());
             out.WritePage(Page(), writer);
             writer << "</mivo_auto_page>\n";
             // Closed before the file is opened for reading, so that everything written has
             // reached it.
             EXPECT_TRUE(writer.Close());
             CQZ_XmlReader reader;
             CQZ_XmlElement element, pageElement;
             EXPECT_TRUE(OpenSnapshotFile(file, reader, u"mivo_auto_page", element));
             EXPECT_TRUE(FindChildElement(element, u"page", pageElement));
             // Declared before the page that points at it, so the page is destroyed first.
             PROJECT_DOCUMENT recovered;
             PAGE_DATA page(&recovered);
             CQZ_MivoMeskV5 in;
             PrepareSnapshotMesk(in, &recovered);
             EXPECT_TRUE(in.ReadPage(&page, pageElement));
             return Lines(&page);
         }},
        {"a deleted page restored",
         [&] {
             Edit("Delete page", UNDO_EDIT_ITEMS, [&](CQZ_UndoAction_Mivo& action) {
                 EXPECT_TRUE(document->DeletePage(Page(), &action));
             });
             EXPECT_TRUE(Manager().Undo());
             // Ends on the undo, as a redo would delete the page again. The empty check keeps
             // front() from being called on an empty vector when the page did not come back.
             return document->pages.empty() ? std::vector<std::string>{}
                                            : Lines(document->pages.front().get());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.readBack(), written);
    }
}

TEST_F(ScoreSnapshotTest, AProjectFileOpenedWithTheFlagStillConvertsScoreLines) {
    const std::filesystem::path file = temp.path() / "scored.mesk5";
    std::unique_ptr<CQZ_MivoMesk> writer = SelectMeskWriter(PathOf(file));
    ASSERT_NE(writer, nullptr);
    ASSERT_TRUE(writer->Write(PathOf(file), document.get(), MESK_WRITE_NO_PREVIEW));
    struct Case {
        MESK_READ_FLAGS flags;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {MESK_READ_NONE, {"2 plain", "0 plain"}},
        {MESK_READ_SCORE_TO_CUT, {"0 dashed", "0 plain"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.flags);
        PROJECT_DOCUMENT opened;
        std::unique_ptr<CQZ_MivoMesk> reader = SelectMeskReader(PathOf(file));
        ASSERT_TRUE(reader->Read(PathOf(file), &opened, c.flags));
        ASSERT_FALSE(opened.pages.empty());
        EXPECT_EQ(Lines(opened.pages.front().get()), c.lines);
        if (c.flags == MESK_READ_SCORE_TO_CUT) {
            // Compares pointers: the converted object refers to the set's own pattern, not to an
            // equal copy.
            EXPECT_EQ(opened.pages.front()->root->children[0]->Rare().customStroke,
                      strokes.PatternAt(1));
        }
    }
}

}  // namespace
}  // namespace undo_test
