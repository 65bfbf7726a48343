// The barcode encoder holder and the joining of split bars.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>

#include "dialogs/generators/barcode_dialog.h"
#include "dialogs/generators/barcode_encoder.h"
#include "geometry/units.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "support/temp_dir.h"

namespace {

// Reads in binary so that the bytes come back as written. A file that is not there gives an empty
// string, for which MeasureSymbol returns zeros, so a size check fails instead of throwing.
std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// One drawing unit per module: the symbol's width in modules and the
// bars' height.
struct SYMBOL_SIZE {
    double modules = 0.0;
    double barHeight = 0.0;
};

// Works on the exact text form of the SVG: the attributes in this order and the tag closed right
// after the height, so a rect with further attributes is passed over. The canvas width must be
// whole digits up to the quote: "108" gives 108, while "108.5" would leave modules at 0. barHeight
// ends as the tallest rect found.
SYMBOL_SIZE MeasureSymbol(const std::string& svg) {
    SYMBOL_SIZE size;
    const std::regex bar(
        "<rect x=\"([0-9.]+)\" y=\"([0-9.]+)\" width=\"([0-9.]+)\" height=\"([0-9.]+)\" />");
    const std::regex canvas("<svg width=\"([0-9]+)\"");
    std::smatch match;
    if (std::regex_search(svg, match, canvas)) size.modules = std::stod(match[1]);
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), bar); it != std::sregex_iterator();
         ++it) {
        size.barHeight = std::max(size.barHeight, std::stod((*it)[4]));
    }
    return size;
}

class BarcodeEncoderTest : public ::testing::Test {
protected:
    // Width and height keep the defaults of BARCODE_SETTINGS unless a test changes them. The
    // symbols of one test share the file that File() names.
    BARCODE_SETTINGS Settings(std::int32_t kind, const char16_t* text) {
        BARCODE_SETTINGS settings;
        settings.kind = kind;
        settings.text = CQZ_String(text);
        settings.outputFile.SetPathUtf8((dir_.path() / "bar.svg").string());
        return settings;
    }
    std::filesystem::path File() const { return dir_.path() / "bar.svg"; }

    testing_support::TempDir dir_;
};

TEST_F(BarcodeEncoderTest, TheDefaultsGiveALeastWidthAndTheBarHeight) {
    BARCODE_SETTINGS defaults;
    EXPECT_EQ(defaults.kind, 1);
    EXPECT_DOUBLE_EQ(defaults.width, 1.5);
    EXPECT_DOUBLE_EQ(defaults.height, 0.5);
    EXPECT_TRUE(defaults.text.view().empty());

    CQZ_ZintBarcode holder;
    // Any leftover will do here: BARCODE_OK below then shows that the call set the code itself.
    holder.errorCode = 99;
    ASSERT_TRUE(holder.CreateBarcodeFile(Settings(1, u"12345")));
    EXPECT_EQ(holder.errorCode, BARCODE_OK);
    const SYMBOL_SIZE size = MeasureSymbol(ReadText(File()));
    // The sizes come out at 72 modules to the inch: 1.5 x 72 = 108 wide and 0.5 x 72 = 36 high.
    // The width is checked as a lower bound, since data may need more modules than the preset.
    EXPECT_GE(size.modules, 108.0);
    EXPECT_DOUBLE_EQ(size.barHeight, 36.0);

    // A preset of 0 modules: the symbol takes what the data needs, which
    // for "12345" is less than 108.
    BARCODE_SETTINGS narrow = Settings(1, u"12345");
    // 0.01 x 72 = 0.72, less than one whole module.
    narrow.width = 0.01;
    ASSERT_TRUE(holder.CreateBarcodeFile(narrow));
    const SYMBOL_SIZE needed = MeasureSymbol(ReadText(File()));
    EXPECT_GT(needed.modules, 20.0);
    EXPECT_LT(needed.modules, 108.0);
}

TEST_F(BarcodeEncoderTest, KindsPickTheirSymbologyAndBadDataIsRefused) {
    EXPECT_EQ(BarcodeSymbology(0), 8);
    EXPECT_EQ(BarcodeSymbology(1), 20);
    EXPECT_EQ(BarcodeSymbology(2), 13);
    EXPECT_EQ(BarcodeSymbology(3), 16);
    EXPECT_EQ(BarcodeSymbology(4), 34);
    EXPECT_EQ(BarcodeSymbology(5), 37);
    // Kinds outside the table, above it or negative, fall back to the symbology of kind 1.
    EXPECT_EQ(BarcodeSymbology(7), 20);
    EXPECT_EQ(BarcodeSymbology(-1), 20);

    CQZ_ZintBarcode holder;
    // Kind 7 encodes as Code 128: letters are fine.
    EXPECT_TRUE(holder.CreateBarcodeFile(Settings(7, u"Abc-1")));
    EXPECT_TRUE(std::filesystem::exists(File()));
    // Without this the loop below would find the symbol just written and could not tell that a
    // refused one leaves no file.
    std::filesystem::remove(File());
    struct CASE {
        std::int32_t kind;
        const char16_t* text;
        std::int32_t code;
    };
    const CASE refused[] = {
        {4, u"12A45", BARCODE_INVALID_DATA},  // UPC takes digits only
        {1, u"", BARCODE_INVALID_DATA},       // nothing to encode
        {0, u"", BARCODE_INVALID_DATA},
        {2, u"12345678901234567890", BARCODE_TOO_LONG},
    };
    for (const CASE& c : refused) {
        SCOPED_TRACE(c.kind);
        EXPECT_FALSE(holder.CreateBarcodeFile(Settings(c.kind, c.text)));
        EXPECT_EQ(holder.errorCode, c.code);
        EXPECT_FALSE(std::filesystem::exists(File()));
    }
}

TEST_F(BarcodeEncoderTest, APathLongerThanZintsFieldIsRefusedAndNothingIsWritten) {
    BARCODE_SETTINGS settings = Settings(1, u"12345");
    // The directory and file name alone make 200 + 60 + 4 = 264 characters, yet each part stays
    // under the 255 that common file systems allow. So the directory can be created, and the
    // length of the whole path is what gets refused.
    const std::filesystem::path deep = dir_.path() / std::string(200, 'd');
    std::filesystem::create_directories(deep);
    const std::filesystem::path target = deep / (std::string(60, 'n') + ".svg");
    settings.outputFile.SetPathUtf8(target.string());
    CQZ_ZintBarcode holder;
    EXPECT_FALSE(holder.CreateBarcodeFile(settings));
    EXPECT_EQ(holder.errorCode, BARCODE_FILE_ACCESS);
    EXPECT_FALSE(std::filesystem::exists(target));
    // A name zint cannot write.
    settings.outputFile.SetPathUtf8((dir_.path() / "missing" / "bar.svg").string());
    EXPECT_FALSE(holder.CreateBarcodeFile(settings));
    EXPECT_EQ(holder.errorCode, BARCODE_FILE_ACCESS);
}

// Takes inches, top left corner first, and stores internal units. The outline is filled directly,
// so the bounds have to be updated before anything reads them. The caller takes over the raw
// pointer; the tests here hand it to a group.
CQZ_MivoObjectShape* Bar(double x0, double y0, double x1, double y1) {
    auto* shape = new CQZ_MivoObjectShape;
    shape->outline.AddRectangle({x0 * INTERNAL_UNITS_PER_INCH, y0 * INTERNAL_UNITS_PER_INCH,
                                 x1 * INTERNAL_UNITS_PER_INCH, y1 * INTERNAL_UNITS_PER_INCH});
    shape->UpdatePathBounds();
    return shape;
}

TEST(JoinSplitBars, PiecesAtOneLeftEdgeBecomeOneBarPairByPair) {
    std::unique_ptr<CQZ_MivoObject> group(new CQZ_MivoObjectGroup);
    // zint's white background starts where the first bar does: no bar.
    CQZ_MivoObjectShape* background = Bar(1.0, 0.0, 3.5, 1.2);
    background->EditFillColor()->SetRgb(1.0, 1.0, 1.0);
    group->AddChild(background);
    group->AddChild(Bar(1.0, 0.0, 1.1, 0.4));
    group->AddChild(Bar(1.0, 0.6, 1.1, 1.0));  // the same bar, split
    group->AddChild(Bar(2.0, 0.0, 2.2, 1.0));
    group->AddChild(Bar(3.0, 0.0, 3.1, 0.2));  // three pieces at x = 3
    group->AddChild(Bar(3.0, 0.3, 3.1, 0.5));
    group->AddChild(Bar(3.0, 0.7, 3.1, 0.9));
    JoinSplitBars(group.get());
    // Seven children went in. The two pieces at x = 1 become one, the three at x = 3 become two,
    // and the background and the bar at x = 2 stay: 1 + 1 + 1 + 2 = 5.
    ASSERT_EQ(group->children.size(), 5u);
    EXPECT_EQ(group->GetChild(0), background);
    // With the background gone the indexes move down: 0 is the joined bar, 1 the bar at x = 2, 2
    // the joined pair at x = 3 and 3 its leftover piece.
    group->RemoveChild(background, true, nullptr);
    auto inches = [](CQZ_MivoObject* object) {
        const BOX_2D& box = object->GetBounds();
        return BOX_2D{box.x0 / INTERNAL_UNITS_PER_INCH, box.y0 / INTERNAL_UNITS_PER_INCH,
                      box.x1 / INTERNAL_UNITS_PER_INCH, box.y1 / INTERNAL_UNITS_PER_INCH};
    };
    const BOX_2D joined = inches(group->GetChild(0));
    EXPECT_NEAR(joined.x0, 1.0, 1e-9);
    EXPECT_NEAR(joined.y0, 0.0, 1e-9);
    EXPECT_NEAR(joined.x1, 1.1, 1e-9);
    EXPECT_NEAR(joined.y1, 1.0, 1e-9);
    // One outline that spans the gap from 0.4 to 0.6, not two outlines in one shape.
    EXPECT_EQ(group->GetChild(0)->CountPaths(false), 1);
    // Only the first two pieces are joined, 0.0 to 0.2 with 0.3 to 0.5; the third keeps its own
    // extent.
    const BOX_2D pair = inches(group->GetChild(2));
    EXPECT_NEAR(pair.y0, 0.0, 1e-9);
    EXPECT_NEAR(pair.y1, 0.5, 1e-9);
    const BOX_2D third = inches(group->GetChild(3));
    EXPECT_NEAR(third.y0, 0.7, 1e-9);
    EXPECT_NEAR(third.y1, 0.9, 1e-9);
    // The group's bounds follow.
    const BOX_2D all = inches(group.get());
    EXPECT_NEAR(all.y1, 1.0, 1e-9);
}

TEST(JoinSplitBars, TheBarsAreFoundBelowTheImportersWrappers) {
    std::unique_ptr<CQZ_MivoObject> outer(new CQZ_MivoObjectGroup);
    auto* inner = new CQZ_MivoObjectGroup;
    outer->AddChild(inner);
    inner->AddChild(Bar(1.0, 0.0, 1.1, 0.4));
    inner->AddChild(Bar(2.0, 0.0, 2.1, 0.4));
    // The search goes down from the outer group to the one that holds the bars; started at that
    // group, it returns the group itself.
    EXPECT_EQ(BarcodeBarsGroup(outer.get()), inner);
    EXPECT_EQ(BarcodeBarsGroup(inner), inner);
    EXPECT_EQ(BarcodeBarsGroup(nullptr), nullptr);
}

}  // namespace
