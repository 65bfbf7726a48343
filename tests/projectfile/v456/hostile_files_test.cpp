// Small project files whose content would cost gigabytes or minutes read
// within a stated memory budget and a hang guard, in a child process.
#include <gtest/gtest.h>

#include <string>

#include "foundation/codecs/base64.h"
#include "foundation/files/app_folders.h"
#include "model/document/project_document.h"
#include "model/kinds/image.h"
#include "model/kinds/rhinestone.h"
#include "projectfile/v456/mesk_v456.h"
#include "model/render/render_flags.h"
#include "support/bounded_child.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "tests/model/kinds/picture_fixtures.h"
#include "tests/ui/draw/draw_canvas.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::PathOf;
using testing_support::RunBoundedChild;
using testing_support::TempDir;

// A version 5 project of one shape with rhinestones on its outline.
std::string StoneProject(const std::string& points, const std::string& fill) {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><vandrel version_major="1" version_minor="31"><mivo5_data mat_wu="12000" mat_hu="12000"><pages current="0"><page id="1" name="Page 1"><objects><group_folder id="1" name="Layer 1"><objects>
<shape id="2"><path_list emw="1" emh="1" emx="7"><pth i="1" t="u" s="3" pts=")" +
           points + R"("/></path_list><rhinestone name="" sizemm="3" spacingmm="2" fill=")" + fill +
           R"("/></shape>
</objects></group_folder></objects></page></pages></mivo5_data></vandrel></xml>
)";
}

// The rhinestone object of the layer's first member, or null.
CQZ_MivoObjectRhinestone* FirstStones(const PROJECT_DOCUMENT& document) {
    if (document.pages.empty()) return nullptr;
    const CQZ_MivoObject* root = document.pages[0]->root.get();
    if (root == nullptr || root->children.empty() || root->children[0]->children.empty())
        return nullptr;
    return dynamic_cast<CQZ_MivoObjectRhinestone*>(
        root->children[0]->children[0]->Rare().rhinestoneObject.get());
}

TEST(MeskV456HostileFiles, StonesOnAPathFarOffTheMatStopAtTheLimitAndReportTheRest) {
    if (testing_support::kSanitizedBuild)
        GTEST_SKIP() << "minutes under the sanitizer; the optimised build measures the bound";
    const struct {
        const char* name;
        std::string points;
        std::string fill;
    } cases[] = {
        {"outline of a sliver", "Mp:10,10 Lp:10,100000000 Lp:50,10 Z;", "false"},
        {"outline of a curve", "Mp:10,10 Cp:10,100000000 90000000,100000000 90,10 Z;", "false"},
        {"outline there and back", "Mp:10,10 Lp:10,100000000 Lp:10,10 Z;", "false"},
        {"filled sliver", "Mp:10,10 Lp:40,100000000 Lp:70,10 Z;", "true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const auto file = dir.write("stones.mesk5", StoneProject(c.points, c.fill));
        EXPECT_EQ(
            RunBoundedChild(MiB(512),
                            [&file] {
                                PROJECT_DOCUMENT document;
                                CQZ_MivoMeskV5 mesk;
                                if (!mesk.Read(PathOf(file), &document, MESK_READ_NONE))
                                    return false;
                                const CQZ_MivoObjectRhinestone* stones = FirstStones(document);
                                return stones != nullptr &&
                                       stones->stones.size() <= kMaxStonesPerDesign &&
                                       stones->stones.size() > 1000 && stones->stonesLeftOut > 0;
                            }),
            ChildOutcome::Accepted);
    }
}

// A version 5 project of one image whose picture the element embeds or
// links (by a path relative to the project); `size` states the picture's.
std::string ImageProject(
    const std::string& pictureAttributes,
    const std::string& size = R"(img_w="16384" img_h="16384" img_dpix="72" img_dpiy="72")") {
    return R"(<?xml version="1.0" encoding="UTF-8"?>
<xml><vandrel version_major="1" version_minor="31"><mivo5_data mat_wu="12000" mat_hu="12000"><pages current="0"><page id="1" name="Page 1"><objects><group_folder id="1" name="Layer 1"><objects>
<image id="2" )" +
           size + " " + pictureAttributes +
           R"(><transform a="1"/><path_list emw="1" emh="1" emx="7"><pth i="1" t="u" s="3" pts="Mp:0,0 Lp:50,0 Lp:50,50 Z;"/></path_list></image>
</objects></group_folder></objects></page></pages></mivo5_data></vandrel></xml>
)";
}

// The image of the layer's first member, or null.
CQZ_MivoObjectImage* FirstImage(const PROJECT_DOCUMENT& document) {
    if (document.pages.empty()) return nullptr;
    const CQZ_MivoObject* root = document.pages[0]->root.get();
    if (root == nullptr || root->children.empty() || root->children[0]->children.empty())
        return nullptr;
    return dynamic_cast<CQZ_MivoObjectImage*>(root->children[0]->children[0]);
}

class MeskV456HostilePictures : public ::testing::Test {
protected:
    void SetUp() override {
        saved = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(dir.path());
    }
    void TearDown() override { GetAppFolders().folders[APP_FOLDER_ASSETS] = saved; }

    // Reads the project in a child within the budget and draws its image
    // as the mat first shows it; the child answers `check` of the image read.
    ChildOutcome ReadWithin(std::uint64_t budget, const std::string& project,
                            const std::function<bool(const CQZ_MivoObjectImage*)>& check) {
        const auto file = dir.write("pictures.mesk5", project);
        return RunBoundedChild(budget, [&file, &check] {
            PROJECT_DOCUMENT document;
            CQZ_MivoMeskV5 mesk;
            mesk.Read(PathOf(file), &document, MESK_READ_NONE);
            CQZ_MivoObjectImage* image = FirstImage(document);
            if (image != nullptr) {
                draw_test::DrawCanvas mat(200, 200);
                image->Render(&mat.surface, RENDER_FILL, nullptr, nullptr);
            }
            return check(image);
        });
    }

    TempDir dir;
    CQZ_FilePath saved;
};

TEST_F(MeskV456HostilePictures, EmbeddedPictureAtTheSizeCapMakesItsThumbnailWithinLittleMemory) {
    // 16384 x 16384 grey pixels in some 260 KB: the whole picture would take a
    // GiB; its thumbnail is decoded at its own size, row by row.
    const picture_fixtures::Bytes png = picture_fixtures::UniformGreyPng(16384, 16384, 0x80);
    CQZ_ByteVector text;
    ASSERT_TRUE(Base64Encode(png.data(), png.size(), text));
    const std::string data(text.begin(), text.end());
    EXPECT_EQ(ReadWithin(MiB(256),
                         ImageProject("img_data_type=\"png\" img_data_sz=\"" +
                                      std::to_string(png.size()) + "\" img_data=\"" + data + "\""),
                         [](const CQZ_MivoObjectImage* image) {
                             return image != nullptr && image->displayWidth == 720 &&
                                    image->displayHeight == 720 &&
                                    image->displayCopy.pixels.size() == 720u * 720 * 4 &&
                                    image->displayCopy.pixels[0] == 0x80;
                         }),
              ChildOutcome::Accepted);
}

TEST_F(MeskV456HostilePictures, EmbeddedPictureAtTheSizeCapOpensWithinTheBoundWhateverItsSize) {
    // The picture's own size decides its display copy: taken whole, as an
    // element that states no size (or a small one) or a picture of few
    // inches made it, it was decoded, encoded again and drawn through a
    // second copy: 3.2 GB, 8 s.
    const picture_fixtures::Bytes png = picture_fixtures::UniformGreyPng(16384, 16384, 0x80);
    CQZ_ByteVector text;
    ASSERT_TRUE(Base64Encode(png.data(), png.size(), text));
    const std::string data(text.begin(), text.end());
    // A picture whose size the element does not state takes its own.
    const struct {
        const char* size;
        std::uint32_t displaySide;
        int pictureSide;  // 0: any but the placeholder's
    } cases[] = {
        {"", 720, 16384},
        {R"(img_w="0" img_h="0")", 720, 0},
        {R"(img_w="50" img_h="50")", 720, 0},
        {R"(img_w="16384" img_h="16384" img_dpix="2400" img_dpiy="2400")", 4096, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(
            ReadWithin(MiB(1536),
                       ImageProject("img_data_type=\"png\" img_data=\"" + data + "\"", c.size),
                       [&c](const CQZ_MivoObjectImage* image) {
                           return image != nullptr && image->pictureWidth > 1 &&
                                  (c.pictureSide == 0 ||
                                   (image->pictureWidth == c.pictureSide &&
                                    image->pictureHeight == c.pictureSide)) &&
                                  image->displayWidth == int(c.displaySide) &&
                                  image->displayCopy.pixels.size() ==
                                      std::size_t(c.displaySide) * c.displaySide * 4;
                       }),
            ChildOutcome::Accepted);
    }
}

TEST_F(MeskV456HostilePictures, LinkedTiffOfManySamplesIsRefusedWithinLittleMemory) {
    // 171 bytes: a scheme libtiff does not know and 65534 samples a pixel,
    // which asked libtiff for a strip of 8 GB.
    const picture_fixtures::Bytes tiff =
        picture_fixtures::GreyTiff(360, 360, picture_fixtures::Bytes(5, 0x80), 72, 50000, 65534);
    ASSERT_EQ(tiff.size(), 171u);
    dir.write("many.tif", std::string(tiff.begin(), tiff.end()));
    EXPECT_EQ(ReadWithin(MiB(128), ImageProject("rel=\"many.tif\""),
                         [](const CQZ_MivoObjectImage* image) {
                             // Read, with the transparent placeholder for the picture.
                             return image != nullptr && image->displayCopy.HasPixels() &&
                                    image->displayCopy.pixels[3] == 0;
                         }),
              ChildOutcome::Accepted);
}

}  // namespace
