// Pictures loaded from a module: a decoding is kept and shared by the loads
// that follow (decoded ahead or by an earlier load), and what one load's
// caller does to its copy reaches no other load.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "controls/control_test_support.h"
#include "platform/winsys/gdi/gdi_bitmaps.h"
#include "platform/winsys/gdi/gdi_objects.h"
#include "platform/winsys/resource_access.h"

namespace {

using namespace platform;
using winsys_test::DiamondPng;
using winsys_test::TestResources;

std::vector<std::uint8_t> PixelsOf(HBITMAP bitmap, int& width, int& height) {
    DIBSECTION dib{};
    if (GetObjectW(bitmap, sizeof dib, &dib) != static_cast<int>(sizeof dib) ||
        dib.dsBm.bmBits == nullptr)
        return {};
    width = dib.dsBm.bmWidth;
    height = std::abs(dib.dsBm.bmHeight);
    const auto* bits = static_cast<const std::uint8_t*>(dib.dsBm.bmBits);
    return {bits, bits + static_cast<std::size_t>(dib.dsBm.bmWidthBytes) * height};
}

TEST(ResourcePictures, LoadsShareOneDecodingAndKeepTheirCopiesApart) {
    TestResources resources;
    resources.Add("<picture id='2' file='d.png'/><picture id='3' file='same.png'/>"
                  "<picture id='4' file='broken.png'/>",
                  {{"d.png", DiamondPng(16, 0.8, 0.1, 0.1)},
                   {"same.png", DiamondPng(16, 0.8, 0.1, 0.1)},
                   {"broken.png", std::string("\x89PNG\r\n\x1a\n not a picture", 25)}});
    const ResourceModule* module = ResourcesOf(resources.instance());
    ASSERT_NE(module, nullptr);

    HBITMAP first = LoadBitmapW(resources.instance(), MAKEINTRESOURCEW(2));
    ASSERT_NE(first, nullptr);
    int width = 0, height = 0;
    std::vector<std::uint8_t> original = PixelsOf(first, width, height);
    ASSERT_EQ(width, 16);
    ASSERT_EQ(height, 16);
    // The caller draws over its copy: later loads still get the picture.
    DIBSECTION dib{};
    GetObjectW(first, sizeof dib, &dib);
    std::memset(dib.dsBm.bmBits, 0x33, original.size());

    for (std::uint32_t id : {2u, 3u}) {
        SCOPED_TRACE(id);
        HBITMAP again = LoadBitmapW(resources.instance(), MAKEINTRESOURCEW(id));
        ASSERT_NE(again, nullptr);
        int w = 0, h = 0;
        EXPECT_EQ(PixelsOf(again, w, h), original);
        DeleteObject(again);
    }
    // Threads loading it at once each get the picture.
    {
        std::vector<std::vector<std::uint8_t>> loaded(8);
        std::vector<std::jthread> threads;
        for (std::vector<std::uint8_t>& pixels : loaded) {
            threads.emplace_back([&resources, &pixels] {
                HBITMAP bitmap = LoadBitmapW(resources.instance(), MAKEINTRESOURCEW(2));
                int w = 0, h = 0;
                if (bitmap != nullptr) pixels = PixelsOf(bitmap, w, h);
                DeleteObject(bitmap);
            });
        }
        threads.clear();
        for (const std::vector<std::uint8_t>& pixels : loaded) EXPECT_EQ(pixels, original);
    }
    // A size asked for scales the kept decoding.
    HANDLE scaled = LoadImageW(resources.instance(), MAKEINTRESOURCEW(2), IMAGE_BITMAP, 8, 8, 0);
    ASSERT_NE(scaled, nullptr);
    int w = 0, h = 0;
    PixelsOf(static_cast<HBITMAP>(scaled), w, h);
    EXPECT_EQ(w, 8);
    EXPECT_EQ(h, 8);
    DeleteObject(scaled);

    // A picture that does not decode is not kept as one.
    EXPECT_EQ(LoadBitmapW(resources.instance(), MAKEINTRESOURCEW(4)), nullptr);
    EXPECT_EQ(LoadIconW(resources.instance(), MAKEINTRESOURCEW(4)), nullptr);
    DeleteObject(first);
}

}  // namespace
