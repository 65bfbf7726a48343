// Pictures as large as the picture cap allows load within a stated memory
// bound: the display copy comes from a reduced decode, never from a second
// copy of the whole picture.
#include <gtest/gtest.h>

#include <string>

#include "image_test_support.h"
#include "model/kinds/image.h"
#include "support/bounded_child.h"
#include "tests/model/kinds/picture_fixtures.h"

namespace {

using image_test::PathOf;
using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

class ImageBoundsTest : public image_test::AssetFolderTest {};

TEST_F(ImageBoundsTest, PictureAtTheCapLoadsWithinTheBound) {
    const picture_fixtures::Bytes png = picture_fixtures::UniformGreyPng(16384, 16384, 0x80);
    const auto file = temp.write("large.png", std::string(png.begin(), png.end()));
    EXPECT_EQ(RunBoundedChild(MiB(1184),
                              [&file] {
                                  CQZ_MivoObjectImage image;
                                  return image.LoadFromFile(PathOf(file), nullptr) &&
                                         image.pictureWidth == 16384 && image.displayWidth == 720 &&
                                         image.displayHeight == 720;
                              }),
              ChildOutcome::Accepted);
}

}  // namespace
