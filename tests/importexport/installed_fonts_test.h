#pragma once
// A test whose pictures keep their pixels in an asset folder of its own and
// whose texts are set in the fonts installed on the machine, as the program
// sets those of imported files.
#include <gtest/gtest.h>

#include "model/text/font_cache.h"
#include "tests/model/kinds/image_test_support.h"

namespace image_test {

class InstalledFontsTest : public AssetFolderTest {
protected:
    void SetUp() override {
        AssetFolderTest::SetUp();
        ASSERT_TRUE(EnumerateSystemFonts(fonts_.allFonts));
        savedFonts_ = g_currentFontCache;
        g_currentFontCache = &fonts_;
    }
    void TearDown() override {
        g_currentFontCache = savedFonts_;
        AssetFolderTest::TearDown();
    }
    FONT_CACHE fonts_;
    FONT_CACHE* savedFonts_ = nullptr;
};

}  // namespace image_test
