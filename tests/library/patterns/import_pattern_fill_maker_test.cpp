// Picture fills of imported designs become pattern fills: tiles of the
// picture's own size times the file's scale, turned and offset as the file
// says; an importer's gradient picture fills its object.
#include "library/patterns/import_pattern_fill_maker.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "importexport/fcm/path_sink_importer.h"
#include "importexport/framework/import_pattern_fills.h"
#include "library/patterns/pattern_fill.h"
#include "model/group/group.h"
#include "model/kinds/picture.h"
#include "model/kinds/picture_codec.h"
#include "model/object/appearance_types.h"
#include "raster/png/image_png.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;

namespace {

// Every test runs with the library's own maker installed and the pattern cache inside the
// temporary folder. The maker is one setting shared by the whole test program, so a test may
// replace it freely but must leave the restoring to TearDown.
class ImportPatternFillsTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetPatternCacheFolder(PathOf(dir / "cache"));
        // Passing null clears the maker and hands back the one that was in place, which TearDown
        // installs again. This has to come before InstallImportPatternFills, or the wrong maker
        // would be remembered.
        previous = InstallImportPatternFillMaker(nullptr);
        InstallImportPatternFills();
    }
    void TearDown() override {
        InstallImportPatternFillMaker(previous);
        SetPatternCacheFolder(CQZ_FilePath());
    }
    CQZ_FilePath WritePng(const std::string& name, int w, int h, int dpi) {
        CQZ_Image picture;
        picture.width = w;
        picture.height = h;
        picture.bitsPerPixel = 32;
        picture.resolutionX = picture.resolutionY = dpi;
        picture.pixels.assign(std::size_t(w) * h * 4, 180);
        std::vector<std::uint8_t> png;
        EXPECT_TRUE(EncodePng(picture, png));
        return PathOf(dir.write(name, std::string(png.begin(), png.end())));
    }
    // The cast is unchecked: it holds only for records that really are PATTERN_FILL objects, and a
    // null record must be ruled out first, as the tests do with ASSERT_NE.
    static const PATTERN_FILL& Fill(const CQZ_PatternFillPtr& record) {
        return *static_cast<const PATTERN_FILL*>(record.get());
    }
    testing_support::TempDir dir;
    CQZ_ImportPatternFillMaker* previous = nullptr;
};

TEST_F(ImportPatternFillsTest, TilesTakeThePicturesSizeTimesTheScaleTurnedAndOffset) {
    CQZ_ImportPatternFillMaker* maker = ImportPatternFillMaker();
    ASSERT_NE(maker, nullptr);
    const CQZ_FilePath picture = WritePng("texture.png", 144, 72, 72);
    IMPORT_PATTERN_PLACEMENT placement;
    placement.scale = 2.0;
    placement.rotation = 30.0;
    placement.offsetX = 0.5;
    placement.offsetY = 0.25;
    CQZ_PatternFillPtr fill = maker->MakePatternFill(picture, placement);
    ASSERT_NE(fill, nullptr);
    // 144 pixels at 72 dots per inch are 2 inches, times the scale 2 gives 4; the height is 72 /
    // 72 * 2 = 2.
    EXPECT_DOUBLE_EQ(Fill(fill).tileWidth, 4.0);
    EXPECT_DOUBLE_EQ(Fill(fill).tileHeight, 2.0);
    EXPECT_DOUBLE_EQ(Fill(fill).rotation, 30.0);
    EXPECT_DOUBLE_EQ(Fill(fill).originX, 0.5);
    EXPECT_DOUBLE_EQ(Fill(fill).originY, 0.25);

    // Values a damaged file gives keep the picture's own size, unturned.
    placement.scale = std::nan("");
    placement.rotation = INFINITY;
    fill = maker->MakePatternFill(WritePng("fine.png", 300, 150, 300), placement);
    ASSERT_NE(fill, nullptr);
    // The scale that is not a number counts as 1, so 300 pixels at 300 dots per inch stay 1 inch
    // wide and 150 pixels stay 0.5 inch high.
    EXPECT_DOUBLE_EQ(Fill(fill).tileWidth, 1.0);
    EXPECT_DOUBLE_EQ(Fill(fill).tileHeight, 0.5);
    EXPECT_DOUBLE_EQ(Fill(fill).rotation, 0.0);

    // Not a picture: no fill.
    EXPECT_EQ(maker->MakePatternFill(PathOf(dir.write("note.png", "not a picture")), {}), nullptr);
}

struct GradientSink : CQZ_MivoObjectImporterPathSink {
    // The group comes from BeginGroup as a raw pointer and belongs to the caller from here on.
    std::unique_ptr<CQZ_MivoObjectGroup> Start() {
        fileStem = u"design";
        return std::unique_ptr<CQZ_MivoObjectGroup>(BeginGroup());
    }
};

TEST_F(ImportPatternFillsTest, AnImportersGradientPictureFillsItsObject) {
    GradientSink sink;
    auto group = sink.Start();
    sink.BeginObject();
    sink.MoveTo(0, 0);
    sink.LineTo(10, 0);
    sink.LineTo(10, 10);
    ASSERT_NE(sink.currentObject, nullptr);
    // Three bytes a pixel and 108 bytes a row, a multiple of four, so the rows need no padding.
    // The bitmap only points at these bytes, so the vector has to outlive both AddGradientFill
    // calls.
    const std::vector<std::uint8_t> pixels(36 * 18 * 3, 90);
    RAW_BITMAP bitmap;
    bitmap.width = 36;
    bitmap.height = 18;
    bitmap.bitsPerPixel = 24;
    bitmap.pixels = pixels.data();
    ASSERT_TRUE(sink.AddGradientFill(bitmap));
    CQZ_MivoObject* object = sink.currentObject;
    EXPECT_EQ(object->fillType, FILL_TYPE_PATTERN);
    CQZ_PatternFillRecord* record = nullptr;
    object->QueryPatternFill(record);
    ASSERT_NE(record, nullptr);
    // 36 x 18 pixels at 72 dots per inch.
    EXPECT_DOUBLE_EQ(record->GetTileWidth(), 0.5);
    EXPECT_DOUBLE_EQ(record->GetTileHeight(), 0.25);

    // Without a maker the object keeps its plain fill.
    InstallImportPatternFillMaker(nullptr);
    // A second object is needed because the first one already carries a pattern fill, which would
    // hide whether this call changed anything.
    sink.BeginObject();
    sink.MoveTo(0, 0);
    sink.LineTo(5, 5);
    EXPECT_FALSE(sink.AddGradientFill(bitmap));
    // Read through the sink again: `object` still points at the first object.
    EXPECT_NE(sink.currentObject->fillType, FILL_TYPE_PATTERN);
}

}  // namespace
