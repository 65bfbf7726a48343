/*
 * Checks how a folder of SVG files becomes a list of stones, first with a fake importer that
 * builds objects from file names alone, then with the program's SVG importer. The library hands
 * each ".svg" file to the importer, unwraps a group around a lone shape, and settles on a default
 * stone. One test goes through the service that shows the stones to the model, so it needs the
 * model services in scope and frees the global libraries at its end. The last test swaps the
 * process-wide importer maker and puts the former one back.
 */
#include "library/resources/rhinestones.h"

#include <gtest/gtest.h>

#include "model/group/group.h"
#include "importexport/framework/import_job.h"
#include "importexport/svg/svg_importer.h"
#include "model/kinds/shape.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// Stands in for the SVG importer: a group named after the file, with two
// shapes when the name says "pair", none for "bad", else one shape.
class FakeStoneImporter : public CQZ_StoneImporter {
public:
    std::unique_ptr<CQZ_MivoObject> ImportSvg(const CQZ_FilePath& file) override {
        const std::u16string name = file.GetFileName();
        imported.push_back(name);
        // The name is already recorded here, so a refused file still counts as an attempt.
        if (name.find(u"bad") != std::u16string::npos) return nullptr;
        auto group = std::make_unique<CQZ_MivoObjectGroup>();
        group->name.Assign(std::u16string_view(name));
        group->AddChild(new CQZ_MivoObjectShape);
        if (name.find(u"pair") != std::u16string::npos) group->AddChild(new CQZ_MivoObjectShape);
        return group;
    }
    std::vector<std::u16string> imported;
};

// Stones are told apart by file name, extension included, because their place in the list depends
// on how the folder is read.
std::u16string NameOf(const RHINESTONE_LIBRARY_ENTRY* stone) {
    return stone->object->name.text;
}

}  // namespace

TEST(RhinestoneLibraryTest, StonesOfTheFolderWithStoneRoundAsDefault) {
    TempDir dir;
    // Of these five files "d.txt" never reaches the importer, and "c bad.svg" reaches it but
    // yields nothing: four attempts, three stones.
    for (const char* name : {"a single.svg", "b pair.SVG", "c bad.svg", "Stone Round.svg", "d.txt"})
        dir.write(name, "<svg/>");
    FakeStoneImporter importer;
    RHINESTONE_LIBRARY library;
    ASSERT_TRUE(library.LoadFolder(PathOf(dir.path()), importer));
    EXPECT_EQ(importer.imported.size(), 4u);  // only ".svg" files, any case
    ASSERT_EQ(library.stones.size(), 3u);
    std::vector<std::u16string> names;
    for (const auto& stone : library.stones) names.push_back(NameOf(stone.get()));
    // Sorting goes by code unit, so the capital S puts "Stone Round.svg" ahead of the lower-case
    // names.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names,
              (std::vector<std::u16string>{u"Stone Round.svg", u"a single.svg", u"b pair.SVG"}));
    ASSERT_NE(library.defaultStone, nullptr);
    EXPECT_EQ(NameOf(library.defaultStone), u"Stone Round.svg");
    for (const auto& stone : library.stones) {
        const std::u16string name = NameOf(stone.get());
        SCOPED_TRACE(std::string(name.begin(), name.end()));
        // A lone shape is taken out of its group; two stay grouped.
        const bool pair = name == u"b pair.SVG";
        // The fake names the group and not its shapes, so finding "a single.svg" here also shows
        // that the unwrapped shape gets the name.
        EXPECT_EQ(stone->object->children.size(), pair ? 2u : 0u);
        EXPECT_EQ(stone->object->parent, nullptr);
    }
}

TEST(RhinestoneLibraryTest, WithoutStoneRoundTheFirstIsDefault) {
    TempDir dir;
    dir.write("only.svg", "<svg/>");
    FakeStoneImporter importer;
    RHINESTONE_LIBRARY library;
    library.LoadFolder(PathOf(dir.path()), importer);
    ASSERT_EQ(library.stones.size(), 1u);
    // The default is a plain pointer to an entry that the list owns.
    EXPECT_EQ(library.defaultStone, library.stones[0].get());

    RHINESTONE_LIBRARY missing;
    // A folder that does not exist counts as success with no stones, and then there is no default
    // either.
    EXPECT_TRUE(missing.LoadFolder(PathOf(dir / "none"), importer));
    EXPECT_EQ(missing.defaultStone, nullptr);
    EXPECT_FALSE(missing.AddStone(nullptr));
    // Clearing has to reset the default along with the list, or it would point at a freed entry.
    library.Clear();
    EXPECT_EQ(library.defaultStone, nullptr);
    EXPECT_TRUE(library.stones.empty());
}

TEST(RhinestoneLibraryTest, ServiceShowsTheDefaultLibrary) {
    ScopedModelServices services;
    RHINESTONE_LIBRARY* library = CreateRhinestoneLibrary();
    ASSERT_NE(library, nullptr);
    // One default library exists at a time; a second request gets null instead of replacing the
    // first.
    EXPECT_EQ(CreateRhinestoneLibrary(), nullptr);
    auto stone = std::make_unique<RHINESTONE_LIBRARY_ENTRY>();
    stone->object = std::make_unique<CQZ_MivoObjectShape>();
    stone->object->name.Assign(std::u16string_view(u"Stone Round.svg"));
    library->AddStone(std::move(stone));
    InstallStoneLibraryService();
    CQZ_StoneLibraryService* service = ModelServices().stoneLibrary;
    ASSERT_NE(service, nullptr);
    const auto stones = service->GetDefaultStones();
    ASSERT_EQ(stones.size(), 1u);
    EXPECT_EQ(service->GetStoneName(stones[0]), u"Stone Round.svg");
    EXPECT_EQ(service->GetStoneObject(stones[0]), library->stones[0]->object.get());
    // This ends the life of `library` and its stones. The service outlives them and answers with
    // an empty list, so it must not hold on to the old library.
    FreeRhinestoneLibraries();
    EXPECT_TRUE(service->GetDefaultStones().empty());
}

// The stones of a real folder through the program's SVG importer.
TEST(RhinestoneLibraryTest, SvgFilesBecomeStones) {
    // The call returns the maker it replaces, kept so that the last line can restore it for later
    // tests.
    const IMPORTER_MAKER before = SetImporterMaker(IMPORTER_SVG, nullptr);
    EXPECT_EQ(MakeSvgStoneImporter(), nullptr);  // no importer, no stones
    InstallSvgImporter();
    std::unique_ptr<CQZ_StoneImporter> importer = MakeSvgStoneImporter();
    ASSERT_NE(importer, nullptr);
    const std::string circle =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"10\" height=\"10\">"
        "<circle cx=\"5\" cy=\"5\" r=\"4\"/></svg>";
    const std::string twoParts =
        "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"20\" height=\"10\">"
        "<rect x=\"0\" y=\"0\" width=\"8\" height=\"8\"/>"
        "<path d=\"M12 0 L20 0 L16 8 Z\"/></svg>";
    struct Case {
        // In the first case "broken.svg" is cut off and gives no stone, so three files make two.
        // In the second the upper-case extension counts, while "notes.txt" is skipped although it
        // holds a valid drawing.
        std::vector<std::pair<const char*, std::string>> files;
        const char16_t* defaultStone;
        std::size_t stones;
    };
    const Case cases[] = {
        {{{"A Heart.svg", twoParts}, {"Stone Round.svg", circle}, {"broken.svg", "<svg"}},
         u"Stone Round.svg",
         2},
        {{{"Only Square.SVG", twoParts}, {"notes.txt", circle}}, u"Only Square.SVG", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.defaultStone, c.defaultStone + 5));
        TempDir dir;
        for (const auto& [name, text] : c.files) dir.write(name, text);
        RHINESTONE_LIBRARY library;
        ASSERT_TRUE(library.LoadFolder(PathOf(dir.path()), *importer));
        ASSERT_EQ(library.stones.size(), c.stones);
        ASSERT_NE(library.defaultStone, nullptr);
        EXPECT_EQ(NameOf(library.defaultStone), c.defaultStone);
        for (const auto& stone : library.stones) {
            CQZ_MivoObject& object = *stone->object;
            const bool round = NameOf(stone.get()) == u"Stone Round.svg";
            // The lone circle is the stone itself; two parts stay a group.
            EXPECT_EQ(object.children.size(), round ? 0u : 2u);
            EXPECT_EQ(object.parent, nullptr);
            // A width above zero shows that real geometry was read, not just an empty object.
            EXPECT_GT(object.GetBounds().x1 - object.GetBounds().x0, 0.0);
        }
    }
    SetImporterMaker(IMPORTER_SVG, before);
}
