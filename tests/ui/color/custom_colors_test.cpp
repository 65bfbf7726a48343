// The custom-colour file: round trips in every model, the older form with
// magenta under a second "m", and the reader's rules for odd files.
#include "ui/color/custom_colors.h"

#include <gtest/gtest.h>

#include <charconv>
#include <string>

#include "support/file_path_of.h"
#include "support/temp_dir.h"

namespace {

using testing_support::PathOf;
using testing_support::TempDir;

// In the files' "C" form, whatever the locale.
std::string Number(double value) {
    // The shortest text of a double takes at most 24 characters, so 32 always suffice. to_chars
    // writes no terminating zero, hence the string built from two pointers.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

// The slots are shared by the whole process, so each test that uses them clears them first;
// otherwise colours from an earlier test could make it pass or fail.
void ClearSlots() {
    for (CQZ_Color& slot : CUSTOM_COLOR_SLOTS) slot = CQZ_Color{};
}

TEST(ConvertRgbToHsv, FollowsTheHexcone) {
    struct Case {
        double r, g, b;
        double h, s, v;
    };
    // Hue is in degrees, saturation and value run from 0 to 1. For 0.2, 0.4, 0.4 the value is the
    // largest part, 0.4, the saturation is (0.4 - 0.2) / 0.4 = 0.5, and the hue lies midway
    // between green and blue at 180. Greys have no hue and black has no largest part to divide by,
    // so both report 0. Magenta lies 60 degrees before red and must come out as 300, not -60.
    const Case cases[] = {
        {1, 0, 0, 0, 1, 1},    {0, 0, 0, 0, 0, 0},
        {0, 1, 0, 120, 1, 1},  {0, 0, 1, 240, 1, 1},
        {1, 0, 1, 300, 1, 1},  {0.5, 0.5, 0.5, 0, 0, 0.5},
        {1, 0.5, 0, 30, 1, 1}, {0.2, 0.4, 0.4, 180, 0.5, 0.4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r << "," << c.g << "," << c.b);
        const HSV_VALUE hsv = ConvertRgbToHsv(c.r, c.g, c.b);
        EXPECT_NEAR(hsv.hue, c.h, 1e-9);
        EXPECT_NEAR(hsv.saturation, c.s, 1e-9);
        EXPECT_NEAR(hsv.value, c.v, 1e-9);
    }
}

TEST(CustomColors, RoundTripInEveryModel) {
    TempDir dir;
    ClearSlots();
    CUSTOM_COLOR_SLOTS[0].model = COLOR_MODEL_CMYK;
    CUSTOM_COLOR_SLOTS[0].SetCmyk(0.1, 0.6, 0.3, 0.05);
    CUSTOM_COLOR_SLOTS[1].model = COLOR_MODEL_RGB;
    CUSTOM_COLOR_SLOTS[1].SetRgb(0.25, 0.5, 0.75);
    CUSTOM_COLOR_SLOTS[2].model = COLOR_MODEL_HSV;
    // The colour is set as RGB under an HSV tag, so the writer has to work out h, s and v itself;
    // the text check below expects 0, 1, 1 for this red.
    CUSTOM_COLOR_SLOTS[2].SetRgb(1, 0, 0);
    CUSTOM_COLOR_SLOTS[3].model = COLOR_MODEL_GREY;  // kept by its RGB values
    CUSTOM_COLOR_SLOTS[3].SetRgb(0.5, 0.5, 0.5);
    // Loading overwrites the slots, so the expected colours are kept in a copy.
    CQZ_Color saved[kCustomColorCount];
    std::copy(std::begin(CUSTOM_COLOR_SLOTS), std::end(CUSTOM_COLOR_SLOTS), saved);
    const CQZ_FilePath file = PathOf(dir / "ColorPicker.dat");
    ASSERT_TRUE(SaveCustomColors(file));

    const std::string text = dir.read("ColorPicker.dat");
    EXPECT_NE(text.find("<c m=\"hsv\" h=\"0\" s=\"1\" v=\"1\"/>"), std::string::npos) << text;
    ClearSlots();
    // Clearing also reset the models, so they are put back here. The loop below compares colours;
    // it does not show that loading restores a model.
    for (int i = 0; i < kCustomColorCount; ++i) CUSTOM_COLOR_SLOTS[i].model = saved[i].model;
    // The file loads again (magenta no longer repeats "m").
    ASSERT_TRUE(LoadCustomColors(file)) << text;
    for (int i = 0; i < kCustomColorCount; ++i) {
        SCOPED_TRACE(i);
        CQZ_Color& slot = CUSTOM_COLOR_SLOTS[i];
        // Inks are compared only where they were the stored form; the other slots are judged by
        // their final colour.
        if (saved[i].model == COLOR_MODEL_CMYK) {
            EXPECT_NEAR(slot.cyan, saved[i].cyan, 1e-9);
            EXPECT_NEAR(slot.magenta, saved[i].magenta, 1e-9);
            EXPECT_NEAR(slot.yellow, saved[i].yellow, 1e-9);
            EXPECT_NEAR(slot.black, saved[i].black, 1e-9);
        }
        // Eight bits per component hide the tiny rounding of a trip through HSV or decimal text.
        EXPECT_EQ(slot.ToColorRef(), saved[i].ToColorRef());
    }
}

TEST(CustomColors, ReadsFilesOfOlderWritersWithMagentaUnderM) {
    TempDir dir;
    ClearSlots();
    // Each element has "m" twice: the first names the model, the second is magenta. Strict XML
    // forbids a repeated attribute, so the reader has to be more lenient than that. The root is an
    // ordinary "xml" element with a closing tag, not a declaration, and the second colour adds
    // single quotes and spaces around the equals sign.
    const auto file = dir.write("old.dat",
                                "<xml version=\"1.0\" encoding=\"UTF-8\">\n<custom>"
                                "<c m=\"cmyk\" c=\"0\" m=\"1\" y=\"1\" k=\"0\"/>"
                                "<c m='cmyk' c='0.5' m = '0.25' y='0' k='0'/>"
                                "</custom>\n</xml>\n");
    ASSERT_TRUE(LoadCustomColors(PathOf(file)));
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[0].magenta, 1.0);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[0].yellow, 1.0);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[1].cyan, 0.5);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[1].magenta, 0.25);
}

TEST(CustomColors, SlotsFollowElementPositions) {
    TempDir dir;
    ClearSlots();
    std::string many;
    // Blue rises by 0.05 per element, so a slot's blue tells which element filled it: element 15
    // gives 0.75.
    for (int i = 0; i < 20; ++i)
        many += "<c m=\"rgb\" r=\"0\" g=\"0\" b=\"" + Number(i / 20.0) + "\"/>";
    // Slot numbers start again at 0 in the second list, and every child element counts, whether or
    // not it is a colour. The HSV green after the "note" therefore lands in slot 3 and the unknown
    // "lab" falls on slot 4.
    const auto file = dir.write("slots.dat", "<xml><custom>" + many +
                                                 "</custom><custom><c m=\"rgb\" r=\"0.5\" g=\"0\" "
                                                 "b=\"0\"/><c m=\"rgb\" r=\"0.25\" g=\"0\" "
                                                 "b=\"0\"/><note/><c m=\"hsv\" h=\"120\" s=\"1\" "
                                                 "v=\"1\"/><c m=\"lab\" r=\"0\"/></custom></xml>");
    // A colour that the first list must replace: slot 4 has to end with blue 0.2, not the 0.3 set
    // here.
    CUSTOM_COLOR_SLOTS[4].SetRgb(0.1, 0.2, 0.3);
    ASSERT_TRUE(LoadCustomColors(PathOf(file)));
    // The second "custom" overwrites the first one's slots 0, 1 and 3.
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[0].red, 0.5);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[1].red, 0.25);
    // The "note" uses up index 2, which keeps the first list's colour.
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[2].blue, 2 / 20.0);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[3].green, 1.0);
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[3].red, 0.0);
    // An unknown model leaves the slot as the first list set it.
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[4].blue, 4 / 20.0);
    // Only sixteen slots are filled from twenty elements.
    EXPECT_DOUBLE_EQ(CUSTOM_COLOR_SLOTS[15].blue, 15 / 20.0);
}

TEST(CustomColors, HostileComponentsStillGiveColours) {
    TempDir dir;
    struct Case {
        const char* element;
        double red, cyan, magenta;
    };
    // A component that is not a number counts as 0, and the rest are held to the range 0 to 1. In
    // the second case red becomes 0 and green and blue become 1, which is cyan ink without
    // magenta.
    const Case cases[] = {
        {"<c m=\"rgb\" r=\"nan\" g=\"0\" b=\"0\"/>", 0, 0, 0},
        {"<c m=\"rgb\" r=\"-nan\" g=\"inf\" b=\"1\"/>", 0, 1, 0},
        // Held to 1: full cyan and magenta print as blue.
        {"<c m=\"cmyk\" c=\"1e300\" mg=\"1e300\" y=\"0\" k=\"0\"/>", 0.1804, 1, 1},
        {"<c m=\"cmyk\" c=\"nan\" mg=\"-5\" y=\"0\" k=\"0\"/>", 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.element);
        // Without this, a colour left by the case before could satisfy the checks of the next one.
        ClearSlots();
        const auto file =
            dir.write("odd.dat", std::string("<xml><custom>") + c.element + "</custom></xml>");
        ASSERT_TRUE(LoadCustomColors(PathOf(file)));
        const CQZ_Color& slot = CUSTOM_COLOR_SLOTS[0];
        EXPECT_DOUBLE_EQ(slot.red, c.red);
        EXPECT_DOUBLE_EQ(slot.cyan, c.cyan);
        EXPECT_DOUBLE_EQ(slot.magenta, c.magenta);
        // These parts are only checked for range. A NaN fails as well, because every comparison
        // with it is false.
        for (double part : {slot.green, slot.blue, slot.yellow, slot.black})
            EXPECT_TRUE(part >= 0.0 && part <= 1.0) << part;
    }
}

TEST(CustomColors, BadFilesLeaveTheSlotsWhite) {
    TempDir dir;
    struct Case {
        const char* name;
        const char* content;  // null: no file
    };
    // An empty file counts as a failure, not as a list without colours, and so does one that ends
    // inside a tag.
    const Case cases[] = {{"missing.dat", nullptr},
                          {"broken.dat", "<xml><custom><c m=\"rgb\" r=\"0\""},
                          {"empty.dat", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ClearSlots();
        // Sets a model beforehand, to show that a failed load changes neither the colour nor the
        // model.
        CUSTOM_COLOR_SLOTS[7].model = COLOR_MODEL_RGB;
        if (c.content != nullptr) dir.write(c.name, c.content);
        EXPECT_FALSE(LoadCustomColors(PathOf(dir / c.name)));
        EXPECT_EQ(CUSTOM_COLOR_SLOTS[7].ToColorRef(), 0xFFFFFFu);
        EXPECT_EQ(CUSTOM_COLOR_SLOTS[7].model, COLOR_MODEL_RGB);
    }
}

}  // namespace
