// Which paths name a file of the private asset folder: regular files
// directly inside it, never a link, a sub-folder's file or a file elsewhere.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "model/kinds/image_assets.h"
#include "tests/model/kinds/image_test_support.h"

namespace {

using image_test::PathOf;

// Builds one small folder tree on disk and asks IsAssetFile about paths in and around it, row by
// row from a single table. The test treats temp / "assets" as the asset folder.
class ImageAssets : public image_test::AssetFolderTest {};

TEST_F(ImageAssets, OnlyRegularFilesDirectlyInside) {
    std::filesystem::create_directories(temp / "assets" / "sub");
    temp.write("assets/img_1_2.png", "png");
    temp.write("assets/sub/img_3_4.png", "png");
    temp.write("outside.png", "png");
    // The link sits directly in the folder and its target is a real regular file, so a check that
    // followed the link would wrongly say yes.
    ASSERT_EQ(::symlink((temp / "outside.png").c_str(), (temp / "assets" / "link.png").c_str()), 0);
    const std::string assets = (temp / "assets").string();
    struct Case {
        const char* name;
        std::string path;
        bool inside;
    };
    // outside.png exists, so the row with .. must fail because of where the path leads, not
    // because the file is missing.
    const Case cases[] = {
        {"a file of the folder", assets + "/img_1_2.png", true},
        {"a file of a sub-folder", assets + "/sub/img_3_4.png", false},
        {"a way out through ..", assets + "/../outside.png", false},
        {"a link to a file elsewhere", assets + "/link.png", false},
        {"a file that is not there", assets + "/gone.png", false},
        {"the folder itself", assets, false},
        {"a folder whose name only starts alike", assets + "x/img_1_2.png", false},
        {"a file elsewhere", (temp / "outside.png").string(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQZ_FilePath path;
        path.SetPathUtf8(c.path);
        EXPECT_EQ(IsAssetFile(path), c.inside);
    }
}

}  // namespace
