/*
 * Pins down how pen sets are read, written, searched and edited, and how a library gathers the
 * sets of a folder. The first tests work on a single set: hand-written XML goes in, or a set built
 * in memory is saved and loaded again. The later ones put a library over a temporary folder of
 * .pens files and check which set answers a colour search, where a stray pen lands and what a
 * repeated load does. The default library is one shared object, so the test that creates it also
 * frees it. The last test walks through an editing session: add, rename, remove, save, reload,
 * delete.
 */
#include "library/resources/pen_sets.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Components are fractions from 0 to 1, not bytes. Alpha and model are set by hand to match an
// opaque RGB pen; a pen loaded from a file is expected to carry model 1 too.
CQZ_Color RgbColour(double r, double g, double b) {
    CQZ_Color colour{};
    colour.SetRgb(r, g, b);
    colour.alpha = 1.0;
    colour.model = 1;
    return colour;
}

// The caller owns the new pen until it is moved into a set with AddPen. No id is assigned here.
std::unique_ptr<PEN_INFO> NewPen(const char16_t* name, double r, double g, double b) {
    auto pen = std::make_unique<PEN_INFO>();
    pen->name = name;
    pen->colour = RgbColour(r, g, b);
    return pen;
}

}  // namespace

TEST(PenSetTest, FileReadingFollowsTheFormat) {
    TempDir dir;
    // Two pen_set elements in one file feed a single PEN_SET. The later name wins, the lock of the
    // first stays because the second has no lock attribute, and the pens of both are collected.
    // The "other" element is not counted as a pen.
    const auto file =
        dir.write("two.pens",
                  "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
                  "<pen_set name=\"First\" lock=\"TRUE\"><pen r=\"300\" g=\"x\" name=\"A\"/>"
                  "<other r=\"1\"/></pen_set>"
                  "<pen_set name=\"Second\"><pen r=\"1\" g=\"2\" b=\"255\" name=\"B\"/>"
                  "</pen_set>\n</xml>\n");
    PEN_SET set;
    ASSERT_TRUE(set.LoadFile(PathOf(file)));
    EXPECT_EQ(set.name, u"Second");
    EXPECT_TRUE(set.lock);
    ASSERT_EQ(set.pens.size(), 2u);
    EXPECT_DOUBLE_EQ(set.pens[0]->colour.red, 44 / 255.0);  // the low 8 bits of 300
    // "x" is not a number and reads as 0 instead of failing the file; the pen also lacks its b
    // attribute and is still accepted.
    EXPECT_EQ(set.pens[0]->colour.green, 0.0);
    EXPECT_EQ(set.pens[0]->colour.model, 1);
    EXPECT_EQ(set.pens[1]->name, u"B");
    // A loaded pen carries the id of the set that holds it, while its own id differs from that of
    // its neighbour.
    EXPECT_EQ(set.pens[1]->setId, set.setId);
    EXPECT_NE(set.pens[0]->uniqueId, set.pens[1]->uniqueId);

    // Both an unclosed document and a file that does not exist make LoadFile return false.
    PEN_SET broken;
    EXPECT_FALSE(broken.LoadFile(PathOf(dir.write("broken.pens", "<xml><pen_set name=\"x\">"))));
    EXPECT_FALSE(broken.LoadFile(PathOf(dir / "missing.pens")));
}

TEST(PenSetTest, WrittenSetReadsBackAndPassesTheReferenceParser) {
    TempDir dir;
    PEN_SET set;
    // The name holds an ampersand, quotes, angle brackets and a non-ASCII letter, so it only
    // survives if the writer escapes markup and encodes the text properly.
    set.name = u"Mine & \"yours\" <é>";
    set.lock = true;
    set.AddPen(NewPen(u"Rot", 1.0, 0.0, 0.0));
    // These fractions fall on whole bytes (0.2 * 255 = 51, 0.4 * 255 = 102, 0.6 * 255 = 153), so
    // the 8-bit file format loses nothing of them.
    set.AddPen(NewPen(u"a<b", 0.2, 0.4, 0.6));
    const CQZ_FilePath file = PathOf(dir / "mine.pens");
    ASSERT_TRUE(set.WriteXml(&file));
    // Saving to a given path makes the set remember that path as its file.
    EXPECT_EQ(set.file.GetPath(), file.GetPath());
    const std::string text = dir.read("mine.pens");
    // rfind with start position 0 can only match at the very beginning, so this tests a prefix.
    EXPECT_EQ(text.rfind("<xml version=\"1.0\" encoding=\"UTF-8\">\n<pen_set name=\"", 0), 0u);
    EXPECT_NE(text.find("<pen r=\"255\" g=\"0\" b=\"0\" name=\"Rot\" />\n"), std::string::npos)
        << text;
    EXPECT_TRUE(testing_support::XmlLintAccepts(dir / "mine.pens"));

    PEN_SET read;
    ASSERT_TRUE(read.LoadFile(file));
    EXPECT_EQ(read.name, set.name);
    EXPECT_TRUE(read.lock);
    ASSERT_EQ(read.pens.size(), 2u);
    EXPECT_EQ(read.pens[1]->name, u"a<b");
    CQZ_Color written = set.pens[1]->colour, back = read.pens[1]->colour;
    EXPECT_EQ(written.ToColorRef(), back.ToColorRef());
}

TEST(PenSetTest, NearestPenAndExactPen) {
    PEN_SET set;
    set.AddPen(NewPen(u"red", 1, 0, 0));
    set.AddPen(NewPen(u"blue", 0, 0, 1));
    set.AddPen(NewPen(u"blue", 0, 0, 1));
    std::int32_t distance = -1;
    // Only green differs from the red pen: 0.5 becomes 128 of 255, and the distance is that plain
    // byte step, not its square.
    EXPECT_EQ(set.FindNearestPen(RgbColour(1, 0.5, 0), &distance), set.pens[0].get());
    EXPECT_EQ(distance, 128);
    // Two pens hold the same blue; the one added first is returned.
    EXPECT_EQ(set.FindNearestPen(RgbColour(0, 0, 1), &distance), set.pens[1].get());
    EXPECT_EQ(distance, 0);
    EXPECT_EQ(set.FindPen(RgbColour(0, 0, 1), u"blue"), set.pens[1].get());
    // Names are compared with regard to case, so the right colour alone is not enough.
    EXPECT_EQ(set.FindPen(RgbColour(0, 0, 1), u"Blue"), nullptr);
    PEN_SET empty;
    // An empty set returns null and still writes the distance: the 0 left by the earlier search is
    // replaced by 9999999.
    EXPECT_EQ(empty.FindNearestPen(RgbColour(0, 0, 1), &distance), nullptr);
    EXPECT_EQ(distance, 9999999);
    EXPECT_TRUE(set.RemovePen(set.pens[0]->uniqueId));
    // An id that no pen has removes nothing and returns false, so two of the three pens remain.
    EXPECT_FALSE(set.RemovePen(-5));
    EXPECT_EQ(set.pens.size(), 2u);
}

class PenLibraryTest : public ::testing::Test {
protected:
    // name and pens are pasted in as raw XML, so callers must pass text that is already well
    // formed. The file starts without version or encoding, which the loader accepts.
    void WriteSet(const std::string& file, const char* name, const char* pens) {
        dir.write(file,
                  std::string("<xml><pen_set name=\"") + name + "\">" + pens + "</pen_set></xml>");
    }
    // Declared before the library so that it is destroyed after it: the folder outlives the
    // library loaded from it.
    TempDir dir;
    PEN_LIBRARY library;
};

TEST_F(PenLibraryTest, StandardSetAnswersAndTakesOtherPens) {
    WriteSet("a.pens", "Exact", "<pen r=\"0\" g=\"0\" b=\"255\" name=\"blue\"/>");
    // The extension matches in any case, so "b.PENS" counts while "c.pen" does not. "d.pens"
    // cannot be parsed and yields no set, yet the folder load still succeeds.
    WriteSet("b.PENS", "Standard", "<pen r=\"255\" g=\"0\" b=\"0\" name=\"red\"/>");
    dir.write("c.pen", "<xml/>");
    dir.write("d.pens", "not xml");
    ASSERT_TRUE(library.LoadFolder(PathOf(dir.path())));
    ASSERT_EQ(library.sets.size(), 2u);
    ASSERT_NE(library.defaultSet, nullptr);
    EXPECT_EQ(library.defaultSet->name, u"Standard");
    // The standard set answers even when another holds the exact colour.
    const CQZ_PenRecord* pen = library.FindNearestPen(RgbColour(0, 0, 1));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetName(), u"red");

    PEN_INFO other;
    other.colour = RgbColour(0, 1, 0);
    ASSERT_TRUE(library.AddOtherPen(&other));
    EXPECT_EQ(library.sets.size(), 2u);  // no "<Other>" set
    // The pen lives on the stack, so the library stores one of its own under the same unique id,
    // and that one takes on the name of its new set.
    EXPECT_EQ(library.defaultSet->pens.back()->uniqueId, other.uniqueId);
    EXPECT_EQ(library.defaultSet->pens.back()->setName, u"Standard");
    EXPECT_FALSE(library.AddOtherPen(nullptr));
}

TEST_F(PenLibraryTest, WithoutStandardTheNearestOfAllSetsAndAnOtherSet) {
    WriteSet("a.pens", "One", "<pen r=\"250\" g=\"0\" b=\"0\" name=\"dark\"/>");
    WriteSet("b.pens", "Two", "<pen r=\"255\" g=\"0\" b=\"0\" name=\"red\"/>");
    library.LoadFolder(PathOf(dir.path()));
    // The pen in "One" is 5 steps of red away (250 against 255) and the one in "Two" is exact, so
    // the search has to compare across sets and not stop at the first.
    const CQZ_PenRecord* pen = library.FindNearestPen(RgbColour(1, 0, 0));
    ASSERT_NE(pen, nullptr);
    EXPECT_EQ(pen->GetName(), u"red");
    EXPECT_EQ(library.FindPen(u"Two", RgbColour(1, 0, 0), u"red"), pen);
    EXPECT_EQ(library.FindPen(u"Three", RgbColour(1, 0, 0), u"red"), nullptr);
    PEN_INFO other;
    // With no set named "Standard" to take the pen, a third set called "<Other>" is created and
    // becomes the default.
    ASSERT_TRUE(library.AddOtherPen(&other));
    ASSERT_EQ(library.sets.size(), 3u);
    EXPECT_EQ(library.defaultSet->name, u"<Other>");
}

TEST_F(PenLibraryTest, LoadingAFolderAgainAddsNothing) {
    WriteSet("a.pens", "Standard", "<pen r=\"1\" name=\"p\"/><pen r=\"2\" name=\"q\"/>");
    WriteSet("b.pens", "Two", "<pen r=\"3\" name=\"s\"/>");
    library.LoadFolder(PathOf(dir.path()));
    PEN_SET* standard = library.defaultSet;
    library.LoadFolder(PathOf(dir.path()));
    ASSERT_EQ(library.sets.size(), 2u);
    // The default set must be the same object after the second load, not an equal replacement, so
    // pointers to it stay good.
    EXPECT_EQ(library.defaultSet, standard);
    std::size_t pens = 0;
    for (const auto& set : library.sets) pens += set->pens.size();
    // Two pens plus one; appending on the second load would give 6.
    EXPECT_EQ(pens, 3u);
}

TEST(PenLibrariesTest, OneDefaultLibrary) {
    PEN_LIBRARY* library = CreateDefaultPenLibrary();
    ASSERT_NE(library, nullptr);
    // While a default library exists a second creation returns null and leaves the first in place.
    // Freeing clears it, so later tests can create their own.
    EXPECT_EQ(CreateDefaultPenLibrary(), nullptr);
    EXPECT_EQ(GetDefaultPenLibrary(), library);
    FreePenLibraries();
    EXPECT_EQ(GetDefaultPenLibrary(), nullptr);
}

namespace {

// What the pen colour dialog does through the library's set interface:
// a new set kept as "<name>.pens" in the folder, its pens added, renamed
// and removed, saved, read again by a fresh library, and removed with its
// file; a file that cannot be deleted keeps its set.
TEST_F(PenLibraryTest, SetsAreAddedSavedAndRemovedWithTheirFiles) {
    // The folder is set directly, without loading, because a new set needs a place for its file.
    library.folder = PathOf(dir.path());
    CQZ_PenSetRecord* set = library.AddSet(u"Fabric");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(library.SetCount(), 1);
    const CQZ_PenRecord* red = set->AddPen(RgbColour(1, 0, 0), u"Red");
    set->AddPen(RgbColour(0, 0, 1), u"Blue");
    ASSERT_NE(red, nullptr);
    EXPECT_TRUE(set->RenamePen(red->GetUniqueId(), u"Scarlet"));
    EXPECT_FALSE(set->RenamePen(-1, u"Nobody"));
    // Renaming did not move the first pen, so index 1 is still Blue and only Scarlet is left to
    // save.
    EXPECT_TRUE(set->RemovePen(set->PenAt(1)->GetUniqueId()));
    ASSERT_TRUE(set->Save());
    const std::filesystem::path file = dir.path() / "Fabric.pens";
    ASSERT_TRUE(std::filesystem::exists(file));

    PEN_LIBRARY again;
    ASSERT_TRUE(again.LoadFolder(PathOf(dir.path())));
    ASSERT_EQ(again.SetCount(), 1);
    EXPECT_EQ(again.SetAt(0)->GetName(), u"Fabric");
    ASSERT_EQ(again.SetAt(0)->PenCount(), 1);
    EXPECT_EQ(again.SetAt(0)->PenAt(0)->GetName(), u"Scarlet");

    // Made current first, so that the removal also has to clear the current set.
    library.SetCurrentSet(set);
    EXPECT_EQ(library.CurrentSet(), set);
    // A folder that refuses the deletion: the set stays.
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_read |
                                                 std::filesystem::perms::owner_exec);
    // The result is kept and the rights restored before anything is checked, so a failing check
    // cannot leave the folder locked for the clean-up.
    const bool refused = !library.RemoveSet(set);
    std::filesystem::permissions(dir.path(), std::filesystem::perms::owner_all);
    if (refused) {  // root may delete anyway
        EXPECT_EQ(library.SetCount(), 1);
        EXPECT_TRUE(std::filesystem::exists(file));
    }
    // Removal is tried again only if the set survived; after a successful first call the pointer
    // must not be used.
    if (library.SetCount() == 1) {
        EXPECT_TRUE(library.RemoveSet(set));
    }
    EXPECT_EQ(library.SetCount(), 0);
    EXPECT_EQ(library.CurrentSet(), nullptr);
    EXPECT_FALSE(std::filesystem::exists(file));
}

}  // namespace
