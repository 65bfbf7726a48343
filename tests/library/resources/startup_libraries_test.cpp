/*
 * Runs the start-up load of line styles, rhinestones, patterns, pens, palettes and gradients
 * against temporary program and user folders, and checks the global lists it fills. The fixture
 * writes the files, LoadAll loads one kind after another, and Count reduces the lists to numbers
 * that can be compared between loads. The lists are process-wide, so the fixture frees them after
 * each test. Other tests cover a maker that gives no SVG importer, the release of the lists when
 * the loading object dies, and the installing of the factory and services.
 */
#include "library/resources/startup_libraries.h"

#include <gtest/gtest.h>

#include "foundation/files/app_folders.h"
#include "library/patterns/pattern_fill.h"
#include "library/resources/pen_sets.h"
#include "library/resources/rhinestones.h"
#include "library/resources/stroke_sets.h"
#include "model/kinds/picture_codec.h"
#include "model/kinds/shape.h"
#include "model/render/gradient_presets.h"
#include "model/services/user_stroke_set.h"
#include "projectfile/v456/attribute_elements.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/services/scoped_model_services.h"
#include "ui/color/palettes.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

class OneShapeStoneImporter : public CQZ_StoneImporter {
public:
    std::unique_ptr<CQZ_MivoObject> ImportSvg(const CQZ_FilePath&) override {
        // The shape has neither group nor name, so the "Stone Round.svg" expected later must come
        // from the library, which names the stone after its file.
        return std::make_unique<CQZ_MivoObjectShape>();
    }
};

std::unique_ptr<CQZ_StoneImporter> MakeOneShapeStoneImporter() {
    return std::make_unique<OneShapeStoneImporter>();
}

class StartupLibrariesTest : public ::testing::Test {
protected:
    // Pens and palettes get one file in the program folder and one in the user folder, so their
    // counts show that both places are read.
    void SetUp() override {
        dir.write("program/Pens/Standard.pens",
                  "<xml><pen_set name=\"Standard\"><pen r=\"255\" name=\"red\"/></pen_set></xml>");
        dir.write("program/Rhinestones/Stone Round.svg", "<svg/>");
        dir.write("program/Rhinestones/Stone Square.svg", "<svg/>");
        dir.write("program/Palettes/basic.pal",
                  "<xml><palette name=\"Basic\"><c m=\"rgb\" r=\"1\" g=\"2\" b=\"3\" n=\"x\"/>"
                  "</palette></xml>");
        dir.write("user/Pens/mine.pens",
                  "<xml><pen_set name=\"Mine\"><pen g=\"255\" name=\"green\"/></pen_set></xml>");
        dir.write("user/Palettes/mine.pal",
                  "<xml><palette name=\"Mine\"><c m=\"rgb\" r=\"4\" g=\"5\" b=\"6\" n=\"y\"/>"
                  "</palette></xml>");
        dir.write("user/Line Styles/custom_strokes.xml",
                  "<xml><custom_stroke p0=\"3\" p1=\"1\"/></xml>");
        // This folder stays empty: the gradients counted later come from no file written here.
        std::filesystem::create_directories(dir / "user/Gradients");
        folders.folders[APP_FOLDER_PROGRAM] = PathOf(dir / "program");
        folders.folders[APP_FOLDER_PENS] = PathOf(dir / "user/Pens");
        folders.folders[APP_FOLDER_PALETTES] = PathOf(dir / "user/Palettes");
        folders.folders[APP_FOLDER_LINE_STYLES] = PathOf(dir / "user/Line Styles");
        folders.folders[APP_FOLDER_GRADIENTS] = PathOf(dir / "user/Gradients");
    }
    // This also runs after the test in which the dying library object has already freed lists, so
    // these calls must cope with having nothing left to free.
    void TearDown() override {
        FreeStrokeSets();
        FreeRhinestoneLibraries();
        FreePenLibraries();
        PaletteCollections().clear();
        DestroyGradientPresets();
    }
    void LoadAll(CQZ_StartupLibraries& libraries) {
        for (STARTUP_LIBRARY library :
             {STARTUP_LIBRARY_LINE_STYLES, STARTUP_LIBRARY_RHINESTONES, STARTUP_LIBRARY_PATTERNS,
              STARTUP_LIBRARY_PENS, STARTUP_LIBRARY_PALETTES, STARTUP_LIBRARY_GRADIENTS})
            libraries.Load(library, folders);
    }
    // The order of the fields is the order of the numbers in the expected value, and the defaulted
    // comparison covers all six.
    struct Counts {
        std::size_t patterns, stones, penSets, pens, palettes, gradients;
        bool operator==(const Counts&) const = default;
    };
    // Call this after LoadAll: the lists are used without a null check, and front() needs at least
    // one palette collection.
    Counts Count() {
        Counts counts{};
        counts.patterns = FindUserStrokeSet()->patterns.size();
        counts.stones = FindDefaultRhinestoneLibrary()->stones.size();
        for (const auto& set : GetDefaultPenLibrary()->sets) {
            ++counts.penSets;
            counts.pens += set->pens.size();
        }
        counts.palettes = PaletteCollections().front()->palettes.size();
        counts.gradients = FindGradientPresets()->gradients.size();
        return counts;
    }
    ScopedModelServices services;
    TempDir dir;
    APP_FOLDERS folders;
};

}  // namespace

TEST_F(StartupLibrariesTest, LoadsEveryLibraryAndASecondLoadLeavesTheSame) {
    CQZ_MivoStartupLibraries libraries(&MakeOneShapeStoneImporter);
    LoadAll(libraries);
    const Counts first = Count();
    // Seven patterns are the six built-in ones and the one in custom_strokes.xml. The pen sets
    // "Standard" and "Mine" hold one pen each, which gives two sets and two pens.
    EXPECT_EQ(first, (Counts{7, 2, 2, 2, 2, 2}));
    EXPECT_EQ(std::u16string(FindDefaultRhinestoneLibrary()->defaultStone->object->name.text),
              u"Stone Round.svg");
    EXPECT_EQ(ModelServices().defaultPenLibrary, GetDefaultPenLibrary());
    ASSERT_NE(ModelServices().userStrokeSet, nullptr);
    // Index 6 is the first place after the built-in patterns, so this is the user's own; the
    // service must give out the very object in the list.
    EXPECT_EQ(ModelServices().userStrokeSet->PatternAt(6), FindUserStrokeSet()->patterns[6].get());
    DASH_PATTERN* userPattern = FindUserStrokeSet()->patterns[6].get();

    LoadAll(libraries);
    EXPECT_EQ(Count(), first);
    // The same address, not just an equal pattern: a reload must not replace an object that others
    // may point to.
    EXPECT_EQ(FindUserStrokeSet()->patterns[6].get(), userPattern);

    // A pen file the user adds between loads comes in on the next one.
    dir.write("user/Pens/more.pens", "<xml><pen_set name=\"More\"><pen b=\"9\"/></pen_set></xml>");
    LoadAll(libraries);
    EXPECT_EQ(Count().penSets, 3u);
}

TEST_F(StartupLibrariesTest, WithoutAnSvgImporterNoStones) {
    CQZ_MivoStartupLibraries libraries(
        []() -> std::unique_ptr<CQZ_StoneImporter> { return nullptr; });
    libraries.Load(STARTUP_LIBRARY_RHINESTONES, folders);
    // The library is created even when nothing can be imported, so the service has an empty list
    // to answer from.
    ASSERT_NE(FindDefaultRhinestoneLibrary(), nullptr);
    EXPECT_TRUE(FindDefaultRhinestoneLibrary()->stones.empty());
    EXPECT_TRUE(ModelServices().stoneLibrary->GetDefaultStones().empty());
}

TEST_F(StartupLibrariesTest, TheProgramsEndFreesTheLists) {
    SetPatternCacheFolder(PathOf(dir / "cache"));
    CQZ_Image picture;
    picture.width = picture.height = 2;
    picture.bitsPerPixel = 32;
    // Two by two pixels of four bytes each make 16 bytes.
    picture.pixels.assign(16, 90);
    std::vector<std::uint8_t> png;
    ASSERT_TRUE(EncodePng(picture, png));
    // Declared outside the block so that its cache path can still be asked about after the
    // libraries are gone.
    PATTERN_FILL fill;
    {
        // The end of this block destroys the object, which stands for the end of the program.
        CQZ_MivoStartupLibraries libraries(&MakeOneShapeStoneImporter);
        LoadAll(libraries);
        ASSERT_TRUE(
            fill.SetFromFile(PathOf(dir.write("tile.png", std::string(png.begin(), png.end())))));
        ASSERT_EQ(PatternCacheReferences(fill.cachePath), 1);
    }
    EXPECT_EQ(FindUserStrokeSet(), nullptr);
    EXPECT_EQ(FindDefaultRhinestoneLibrary(), nullptr);
    EXPECT_EQ(GetDefaultPenLibrary(), nullptr);
    EXPECT_EQ(ModelServices().defaultPenLibrary, nullptr);
    // The count drops to zero although `fill` is still alive, so the release does not wait for the
    // fills.
    EXPECT_EQ(PatternCacheReferences(fill.cachePath), 0);
    SetPatternCacheFolder(CQZ_FilePath());
}

TEST_F(StartupLibrariesTest, InstallingGivesTheProjectFilesTheirServices) {
    // Cleared first, so that a non-null value afterwards can come only from the installing.
    SetMeskAttributeServices(nullptr);
    InstallStartupLibraries();
    EXPECT_NE(GetMeskAttributeServices(), nullptr);
    EXPECT_NE(MakeStartupLibraries(), nullptr);
    SetMeskAttributeServices(nullptr);
    SetStartupLibrariesFactory(nullptr);
}
