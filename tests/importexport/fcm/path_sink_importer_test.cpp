// The sink operations the piece-by-piece cut-file readers drive: paths
// committed and closed where their ends meet, dots as circles, pictures
// placed on their rectangle.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "foundation/files/app_folders.h"
#include "geometry/math/box_2d.h"
#include "geometry/path/bezier_path.h"
#include "geometry/path/path_list.h"
#include "importexport/fcm/path_sink_importer.h"
#include "model/group/group.h"
#include "model/kinds/shape.h"
#include "model/object/object_types.h"
#include "raster/png/image_png.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

// Gives the tests a way to call BeginGroup and CommitPath. The scale of 2 makes a coordinate that
// was left unscaled, or scaled twice, show in the results.
struct SinkUnderTest : CQZ_MivoObjectImporterPathSink {
    SinkUnderTest() { scale = 2.0; }
    std::unique_ptr<CQZ_MivoObjectGroup> Start() {
        // The caller owns the group, while the sink goes on reaching it through `groups`; it has
        // to stay alive as long as operations are sent to the sink.
        return std::unique_ptr<CQZ_MivoObjectGroup>(BeginGroup());
    }
    void Finish() { CommitPath(); }
};

}  // namespace

TEST(PathSinkImporter, PathsCloseWhereTheirEndsMeetAndDotsAreCircles) {
    SinkUnderTest sink;
    auto group = sink.Start();
    sink.CurveTo(1, 1, 2, 2, 3, 3);  // no object yet: nothing
    sink.BeginObject();
    sink.CurveTo(1, 1, 2, 2, 3, 3);  // no path yet: nothing
    sink.MoveTo(0, 0);
    sink.LineTo(10, 0);
    sink.LineTo(10, 10);
    // Scaled, the end is at (0.4, 0.2), and the square root of 0.16 + 0.04 is about 0.45. That is
    // near enough to the start to count as meeting.
    sink.LineTo(0.2, 0.1);  // 0.45 from the start once scaled
    // Starting a new path commits the one before it, which is when the closing is decided.
    sink.MoveTo(20, 0);
    sink.LineTo(30, 0);
    // Ends at (20, 10), 20 scaled units from its start at (20, 0), so this path stays open.
    sink.CurveTo(30, 5, 25, 10, 20, 10);
    // Drawn while a path is still pending; that path must be committed first for the dot to be
    // third in the list. Centre 50 and radius 5 scale to 100 and 10, hence 90 to 110.
    sink.AddDot(5, 50, 50);
    sink.EndObject();
    // An object without any path is still kept as a child, with an empty path list.
    sink.BeginObject();
    sink.EndObject();
    ASSERT_EQ(group->children.size(), 2u);
    CQZ_MivoPathList* list = sink.groups[0]->children[0]->GetPathList(PATH_LIST_OWN);
    ASSERT_EQ(list->paths.size(), 3u);
    EXPECT_TRUE(list->paths[0]->closed);  // ends 0.45 apart after scaling
    EXPECT_FALSE(list->paths[1]->closed);
    EXPECT_TRUE(list->paths[2]->closed);  // the dot
    const BOX_2D& dot = list->paths[2]->bounds;
    EXPECT_NEAR(dot.x0, 90.0, 1e-9);
    EXPECT_NEAR(dot.x1, 110.0, 1e-9);
    EXPECT_NEAR(dot.y0, 90.0, 1e-9);
    EXPECT_NEAR(dot.y1, 110.0, 1e-9);
    EXPECT_TRUE(sink.groups[0]->children[1]->GetPathList(PATH_LIST_OWN)->paths.empty());
}

TEST(PathSinkImporter, PicturesArePlacedOnTheirRectangle) {
    // Pictures are kept in the assets folder: one of the test's own.
    testing_support::TempDir dir;
    std::filesystem::create_directories(dir / "assets");
    // The folder table is shared by the whole program, so the old entry has to be put back for
    // later tests.
    const CQZ_FilePath savedAssets = GetAppFolders().folders[APP_FOLDER_ASSETS];
    GetAppFolders().folders[APP_FOLDER_ASSETS] = testing_support::PathOf(dir / "assets");
    // A destructor restores the folder even when an ASSERT returns early. Being declared before
    // the sink and the group, it runs after they are gone, and before the temporary folder is
    // removed.
    struct RESTORE {
        CQZ_FilePath saved;
        ~RESTORE() { GetAppFolders().folders[APP_FOLDER_ASSETS] = saved; }
    } restore{savedAssets};
    SinkUnderTest sink;
    sink.fileStem = u"design";
    auto group = sink.Start();
    // Tightly packed rows of 4 x 3 bytes. The bitmap holds just a pointer to them, so the vector
    // must outlive the AddImage call.
    const std::vector<std::uint8_t> pixels(4 * 2 * 3, 200);
    RAW_BITMAP bitmap;
    bitmap.width = 4;
    bitmap.height = 2;
    bitmap.bitsPerPixel = 24;
    bitmap.pixels = pixels.data();
    // 96 x 48 internal units at (48, 96) with the sink's scale of 2.
    ASSERT_TRUE(sink.AddImage(bitmap, BOX_2D{24, 48, 72, 72}));
    ASSERT_EQ(group->children.size(), 1u);
    CQZ_MivoObject* image = group->children[0];
    EXPECT_EQ(image->type, OBJECT_TYPE_IMAGE);
    EXPECT_EQ(sink.currentObject, image);
    EXPECT_EQ(sink.imageCounter, 1);
    double left = 0, top = 0, width = 0, height = 0;
    // Position and size come back in units of 96 internal ones: 48 / 96 = 0.5 from the left, 96 /
    // 96 = 1 from the top.
    image->GetPosition(left, top);
    image->GetSize(width, height);
    EXPECT_NEAR(left, 0.5, 1e-6);
    EXPECT_NEAR(top, 1.0, 1e-6);
    EXPECT_NEAR(width, 1.0, 1e-6);
    EXPECT_NEAR(height, 0.5, 1e-6);
    // A bitmap without size or pixels is refused, and no empty image object is left in the group.
    RAW_BITMAP empty;
    EXPECT_FALSE(sink.AddImage(empty, BOX_2D{0, 0, 1, 1}));
    EXPECT_EQ(group->children.size(), 1u);
}
