#pragma once
// Image tests work in an asset folder of their own and build their pictures
// in memory.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "foundation/files/app_folders.h"
#include "model/kinds/picture.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace image_test {

using testing_support::PathOf;

// A picture of one opaque grey at the resolution.
inline CQZ_Image Picture(std::uint32_t width, std::uint32_t height, int dpi) {
    CQZ_Image picture;
    picture.width = width;
    picture.height = height;
    picture.bitsPerPixel = 32;
    picture.resolutionX = picture.resolutionY = dpi;
    picture.pixels.assign(std::size_t(width) * height * 4, 0x80);
    for (std::size_t alpha = 3; alpha < picture.pixels.size(); alpha += 4)
        picture.pixels[alpha] = 0xFF;
    return picture;
}

// Sets one pixel (R, G, B, A bytes) of the picture.
inline void SetPixel(CQZ_Image& picture, std::uint32_t x, std::uint32_t y, std::uint32_t rgb,
                     std::uint8_t alpha = 255) {
    std::uint8_t* p = &picture.pixels[(std::size_t(y) * picture.width + x) * 4];
    p[0] = (rgb >> 16) & 0xFF;
    p[1] = (rgb >> 8) & 0xFF;
    p[2] = rgb & 0xFF;
    p[3] = alpha;
}

// The asset folder points into a temporary folder for the test's life.
class AssetFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(temp / "assets");
        saved = GetAppFolders().folders[APP_FOLDER_ASSETS];
        GetAppFolders().folders[APP_FOLDER_ASSETS] = PathOf(temp / "assets");
    }
    void TearDown() override { GetAppFolders().folders[APP_FOLDER_ASSETS] = saved; }

    testing_support::TempDir temp;
    CQZ_FilePath saved;
};

}  // namespace image_test
