// The jog pad's pictures: every mode with every pressed part, at the pad's
// size and twice it, and the hit shapes they give.
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>

#include "appcontrols/bladepad/blade_pad_pictures.h"
#include "support/image_compare.h"

namespace {

// The caller owns the returned surface and must destroy it; the context is released here, once
// drawing is done. A new cairo image surface starts zeroed, which is black in RGB24, so a spot
// that Compose leaves unpainted shows up black in the comparison.
cairo_surface_t* Composed(const CQZ_BladePadPictures& pictures, std::int32_t mode,
                          BLADE_PAD_PART pressed) {
    cairo_surface_t* target =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, pictures.Size(), pictures.Size());
    cairo_t* cr = cairo_create(target);
    pictures.Compose(cr, mode, pressed);
    cairo_destroy(cr);
    return target;
}

TEST(BladePadPictures, EachModeAndPressedPartAtOneAndTwiceTheSize) {
    for (int scale : {1, 2}) {
        CQZ_BladePadPictures pictures;
        ASSERT_TRUE(pictures.Make(160 * scale));
        for (std::int32_t mode : {0, 1, 2}) {
            for (BLADE_PAD_PART part : {BLADE_PAD_NONE, BLADE_PAD_UP, BLADE_PAD_DOWN,
                                        BLADE_PAD_RIGHT, BLADE_PAD_LEFT, BLADE_PAD_CENTRE}) {
                // The centre shows pressed only where it is a button.
                if (part == BLADE_PAD_CENTRE && mode == 0) continue;
                // The direction arms are drawn pressed in mode 2 alone. With the centre rule above
                // this leaves one picture for mode 0, two for mode 1 and six for mode 2: nine at
                // each scale, eighteen in all.
                if (part != BLADE_PAD_NONE && part != BLADE_PAD_CENTRE && mode != 2) continue;
                // The part goes into the file name as its enum number, so renumbering
                // BLADE_PAD_PART would pair pictures with the wrong expected images.
                const std::string name = "bladepad/mode" + std::to_string(mode) + "_part" +
                                         std::to_string(part) + "_x" + std::to_string(scale) +
                                         ".png";
                cairo_surface_t* picture = Composed(pictures, mode, part);
                EXPECT_TRUE(testing_support::MatchesExpectedImage(picture, name)) << name;
                cairo_surface_destroy(picture);
            }
        }
    }
}

TEST(BladePadPictures, HitShapesFollowThePressedPictures) {
    CQZ_BladePadPictures pictures;
    ASSERT_TRUE(pictures.Make(160));
    struct CASE {
        int x, y, mode;
        BLADE_PAD_PART part;
    };
    // The arms are probed 48 pixels from the centre at 80,80. The point 40,40 lies on the diagonal
    // between up and left and belongs to neither, and x -1 and 160 are the first columns outside
    // the pad.
    const CASE cases[] = {
        {32, 80, 2, BLADE_PAD_LEFT},   {80, 32, 2, BLADE_PAD_UP},
        {128, 80, 2, BLADE_PAD_RIGHT}, {80, 128, 2, BLADE_PAD_DOWN},
        {80, 80, 2, BLADE_PAD_CENTRE}, {80, 80, 1, BLADE_PAD_CENTRE},
        {80, 80, 0, BLADE_PAD_NONE},   {80, 80, 3, BLADE_PAD_NONE},
        {2, 2, 2, BLADE_PAD_NONE},     {40, 40, 2, BLADE_PAD_NONE},
        {-1, 80, 2, BLADE_PAD_NONE},   {160, 80, 2, BLADE_PAD_NONE},
    };
    for (const CASE& c : cases)
        EXPECT_EQ(pictures.PartAt(c.x, c.y, c.mode), c.part) << c.x << "," << c.y << " " << c.mode;
    // The pad pictures by mode.
    EXPECT_EQ(CQZ_BladePadPictures::PadPictureOf(0), 451);
    EXPECT_EQ(CQZ_BladePadPictures::PadPictureOf(3), 451);
    EXPECT_EQ(CQZ_BladePadPictures::PadPictureOf(1), 452);
    EXPECT_EQ(CQZ_BladePadPictures::PadPictureOf(2), 456);
    // A failed Make also drops the pictures of the earlier successful one, so this has to come
    // after the checks that use them.
    EXPECT_FALSE(pictures.Make(0));
    EXPECT_EQ(pictures.Picture(451), nullptr);
}

}  // namespace
