/*
 * Pins down the behaviour the image filter classes share: default settings, cloning, change
 * notification and the exchange of settings as XML attributes, plus the 3 x 3 matrix product. The
 * clone checks lean on the defaults, because a setting that is not copied shows up as its default
 * value in the clone. For the attributes, WrittenAttributes sends a filter through a real file in
 * a temporary directory, and the returned text is either searched or parsed again into a fresh
 * filter. Handlers are registered on a filter by object address, so they are removed before the
 * test ends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/xml/xml_reader.h"
#include "foundation/xml/xml_writer.h"
#include "raster/filters/filter_black_white.h"
#include "raster/filters/filter_blur.h"
#include "raster/filters/filter_brightness.h"
#include "raster/filters/filter_closest_color.h"
#include "raster/filters/filter_grayscale.h"
#include "raster/filters/filter_halftone.h"
#include "raster/filters/filter_high_pass.h"
#include "raster/filters/filter_median.h"
#include "raster/filters/filter_quantize.h"
#include "raster/filters/filter_sharpen.h"
#include "support/temp_dir.h"

namespace {

TEST(ImageFilterFramework, NamesAndDefaultsOfEveryClass) {
    // The unique_ptr makes a row move-only, which is why the loop below takes rows by reference.
    // The flag is the answer expected from CreateControls.
    struct ROW {
        std::unique_ptr<CQZ_ImageFilter> filter;
        std::u16string name;
        bool createControls;
    };
    // Two classes share the name "Black & White", so a display name does not identify a class. The
    // type comparison in the loop does.
    ROW rows[] = {
        {std::make_unique<CQZ_ImageFilterBlackWhite>(), u"Black & White", true},
        {std::make_unique<CQZ_ImageFilterBrightness>(), u"Brightness/Contrast", false},
        {std::make_unique<CQZ_ImageFilterClosestColor>(), u"Closest Color", true},
        {std::make_unique<CQZ_ImageFilterGaussianBlur>(), u"Gaussian Blur", true},
        {std::make_unique<CQZ_ImageFilterGrayscale>(), u"Grayscale", true},
        {std::make_unique<CQZ_ImageFilterHalftone>(), u"Black & White", true},
        {std::make_unique<CQZ_ImageFilterHighPass>(), u"High Pass", true},
        {std::make_unique<CQZ_ImageFilterMedian2>(), u"Median", false},
        {std::make_unique<CQZ_ImageFilterQuantize2>(), u"Quantize", true},
        {std::make_unique<CQZ_ImageFilterSharpen>(), u"Sharpen", true},
    };
    for (const ROW& row : rows) {
        // Narrowing each UTF-16 unit to one char loses nothing here because the names are plain
        // ASCII.
        SCOPED_TRACE(std::string(row.name.begin(), row.name.end()));
        EXPECT_EQ(row.filter->displayName, row.name);
        EXPECT_EQ(row.filter->CreateControls(), row.createControls);
        EXPECT_FALSE(row.filter->OnNotify());
        std::unique_ptr<CQZ_ImageFilter> clone(row.filter->Clone());
        // Applied to a reference to a polymorphic object, typeid yields the dynamic type. Applied
        // to the two base pointers it would compare equal whatever Clone had created.
        const CQZ_ImageFilter& cloned = *clone;
        const CQZ_ImageFilter& original = *row.filter;
        EXPECT_EQ(typeid(cloned), typeid(original));
        EXPECT_EQ(clone->displayName, row.name);
    }
    EXPECT_EQ(CQZ_ImageFilterBlackWhite().threshold, 127);
    EXPECT_EQ(CQZ_ImageFilterHalftone().threshold, 100);
    EXPECT_EQ(CQZ_ImageFilterClosestColor().threshold, 100);
    EXPECT_EQ(CQZ_ImageFilterBrightness().midpoint, 127);
    EXPECT_EQ(CQZ_ImageFilterGaussianBlur().radius, 5.0);
    EXPECT_EQ(CQZ_ImageFilterHighPass().sigma, 4.0);
    EXPECT_EQ(CQZ_ImageFilterMedian2().radius, 2);
    EXPECT_EQ(CQZ_ImageFilterQuantize2().colorCount, 5);
    const CQZ_ImageFilterGrayscale grey;
    EXPECT_EQ(grey.shades, 255);
    EXPECT_EQ(grey.ditherMode, 0);
    EXPECT_EQ(grey.patternType, 1);
    EXPECT_EQ(grey.matrixSize, 8);
}

// Sets values that differ from the defaults, clones, and checks both sides: which settings travel
// and which start again at their default. A setting added to Clone later has to change the
// expectation here.
TEST(ImageFilterFramework, ClonesCopyOnlyTheirClassSettings) {
    CQZ_ImageFilterBlackWhite bw;
    bw.threshold = 60;
    bw.ditherMode = 2;
    bw.matrixSize = 4;
    // The caller owns the clone. The static_cast checks nothing at run time and relies on Clone
    // returning the same class, which the previous test verifies.
    std::unique_ptr<CQZ_ImageFilterBlackWhite> bwClone(
        static_cast<CQZ_ImageFilterBlackWhite*>(bw.Clone()));
    // Only the threshold travels: 60 arrives, while dither mode 2 falls back to 0 and matrix size
    // 4 to 8.
    EXPECT_EQ(bwClone->threshold, 60);
    EXPECT_EQ(bwClone->ditherMode, 0);
    EXPECT_EQ(bwClone->matrixSize, 8);

    CQZ_ImageFilterGrayscale grey;
    grey.method = 4;
    grey.shades = 3;
    std::unique_ptr<CQZ_ImageFilterGrayscale> greyClone(
        static_cast<CQZ_ImageFilterGrayscale*>(grey.Clone()));
    // Nothing set here is carried over: method 4 becomes 0 and 3 shades become 255.
    EXPECT_EQ(greyClone->method, 0);
    EXPECT_EQ(greyClone->shades, 255);

    CQZ_ImageFilterBrightness light;
    light.brightness = 10;
    light.contrast = -5;
    light.midpoint = 90;
    std::unique_ptr<CQZ_ImageFilterBrightness> lightClone(
        static_cast<CQZ_ImageFilterBrightness*>(light.Clone()));
    EXPECT_EQ(lightClone->brightness, 10);
    EXPECT_EQ(lightClone->contrast, -5);
    // Brightness and contrast are copied but the midpoint is not, so 90 returns to 127.
    EXPECT_EQ(lightClone->midpoint, 127);

    CQZ_ImageFilterHalftone half;
    half.threshold = 7;
    half.halftoneMode = 1;
    std::unique_ptr<CQZ_ImageFilterHalftone> halfClone(
        static_cast<CQZ_ImageFilterHalftone*>(half.Clone()));
    EXPECT_EQ(halfClone->threshold, 7);
    EXPECT_EQ(halfClone->halftoneMode, 0);

    CQZ_ImageFilterClosestColor closest;
    closest.threshold = 9;
    closest.targetColor = {1, 2, 3};
    std::unique_ptr<CQZ_ImageFilterClosestColor> closestClone(
        static_cast<CQZ_ImageFilterClosestColor*>(closest.Clone()));
    EXPECT_EQ(closestClone->threshold, 9);
    // The threshold travels but the colour does not: its last component was 3 and is 0 in the
    // clone.
    EXPECT_EQ(closestClone->targetColor[2], 0);

    CQZ_ImageFilterGaussianBlur blur;
    blur.radius = 2.5;
    std::unique_ptr<CQZ_ImageFilterGaussianBlur> blurClone(
        static_cast<CQZ_ImageFilterGaussianBlur*>(blur.Clone()));
    EXPECT_EQ(blurClone->radius, 2.5);

    CQZ_ImageFilterMedian2 median;
    median.radius = 9;
    std::unique_ptr<CQZ_ImageFilterMedian2> medianClone(
        static_cast<CQZ_ImageFilterMedian2*>(median.Clone()));
    EXPECT_EQ(medianClone->radius, 9);

    CQZ_ImageFilterHighPass high;
    high.sigma = 1.5;
    std::unique_ptr<CQZ_ImageFilterHighPass> highClone(
        static_cast<CQZ_ImageFilterHighPass*>(high.Clone()));
    // Unlike the blur's radius above, the width of the high pass is not copied: 1.5 returns to
    // 4.0.
    EXPECT_EQ(highClone->sigma, 4.0);

    CQZ_ImageFilterQuantize2 quantize;
    quantize.colorCount = 17;
    std::unique_ptr<CQZ_ImageFilterQuantize2> quantizeClone(
        static_cast<CQZ_ImageFilterQuantize2*>(quantize.Clone()));
    EXPECT_EQ(quantizeClone->colorCount, 5);
}

struct COUNTER {
    int calls = 0;
    CQZ_ImageFilter* last = nullptr;
    void OnChanged(CQZ_ImageFilter* filter) {
        ++calls;
        last = filter;
    }
};

TEST(ImageFilterFramework, ChangedFiresOnlyForADifferentValue) {
    CQZ_ImageFilterBlackWhite filter;
    COUNTER counter;
    filter.changed.AddHandler(&counter, &COUNTER::OnChanged);
    // 127 is already the default, so the call reports no change and must not notify.
    EXPECT_FALSE(filter.SetSetting(filter.threshold, 127));
    EXPECT_EQ(counter.calls, 0);
    // The field itself is passed, and SetSetting stores the new value in it. A differing value
    // gives true and exactly one notification, which carries the filter as its argument.
    EXPECT_TRUE(filter.SetSetting(filter.threshold, 128));
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.last, &filter);
    EXPECT_EQ(filter.threshold, 128);
    // The counter is declared after the filter and so is destroyed first. Removing its handler
    // keeps the filter from holding a stale pointer.
    filter.changed.RemoveHandlersOf(&counter);
}

// Writes the filter's attributes into an element and reads them back.
std::string WrittenAttributes(CQZ_ImageFilter& filter, const testing_support::TempDir& temp) {
    CQZ_XmlWriter writer;
    const auto path = temp / "filter.xml";
    CQZ_FilePath file;
    file.SetPathUtf8(path.string());
    XML_WRITE_OPTIONS options;
    options.declaration = 1;
    EXPECT_TRUE(writer.Open(file, &options, true));
    // The value of the name attribute is left open on purpose. WriteXml has to close that quote
    // before its first attribute and leave its own last value open, so that the quote written
    // after it completes the element. For brightness 10 and contrast -5 it adds: " brightness="10"
    // contrast="-5
    writer << "<filter name=\"x";
    filter.WriteXml(&writer);
    writer << "\"/>\n";
    // Closing comes before reading, so that the text read back is the complete file.
    EXPECT_TRUE(writer.Close());
    return temp.read("filter.xml");
}

TEST(ImageFilterFramework, AttributesContinueTheOpenOneAndReadBackInCNumbers) {
    testing_support::TempDir temp;
    CQZ_ImageFilterBrightness light;
    light.brightness = 10;
    light.contrast = -5;
    const std::string text = WrittenAttributes(light, temp);
    EXPECT_NE(text.find("<filter name=\"x\" brightness=\"10\" contrast=\"-5\"/>"),
              std::string::npos)
        << text;

    // Numbers follow the C prefixes: 0x20 is 2 * 16 = 32 and 010 is octal, 8. A missing attribute
    // leaves the default 127 alone, and -3 is taken as it stands, without the clamping to 0 that
    // the edit box applies.
    struct CASE {
        const char* attribute;
        int expected;
    } cases[] = {{" threshold=\"0x20\"", 32},
                 {" threshold=\"010\"", 8},
                 {" threshold=\"\"", 0},
                 {"", 127},
                 {" threshold=\"-3\"", -3}};
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.attribute);
        CQZ_XmlReader reader;
        const std::string xml = std::string("<root><filter") + c.attribute + "/></root>";
        CQZ_XmlElement root, element;
        ASSERT_TRUE(reader.OpenMemory(xml.data(), xml.size()) && reader.GetRootElement(root));
        XML_CHILD_LIST list;
        root.GetChildList(list);
        // The filter element is the first child of the root. In the blur case further down it is
        // the root itself.
        ASSERT_TRUE(list.GetChild(0, element));
        CQZ_ImageFilterBlackWhite filter;
        EXPECT_TRUE(filter.ReadXml(&element));
        EXPECT_EQ(filter.threshold, c.expected);
    }

    CQZ_ImageFilterGaussianBlur blur;
    blur.radius = 2.5;
    const std::string blurText = WrittenAttributes(blur, temp);
    CQZ_XmlReader reader;
    CQZ_XmlElement root, element;
    ASSERT_TRUE(reader.OpenMemory(blurText.data(), blurText.size()) && reader.GetRootElement(root));
    CQZ_ImageFilterGaussianBlur back;
    // 0 is neither the default 5.0 nor the written value, so 2.5 can only come from the attribute.
    // As 2.5 is exact in binary, the comparison needs no tolerance.
    back.radius = 0;
    EXPECT_TRUE(back.ReadXml(&root));
    EXPECT_EQ(back.radius, 2.5) << blurText;
    // Classes without attributes write nothing.
    CQZ_ImageFilterMedian2 median;
    // With nothing added by WriteXml, the helper's closing quote ends the name attribute directly.
    EXPECT_NE(WrittenAttributes(median, temp).find("<filter name=\"x\"/>"), std::string::npos);
}

// The first element is row 1 of a times column 1 of b: 1 * 2 + 2 * 1 + 3 * 0 = 4. With the
// operands swapped it would be 9, so the order is checked too.
TEST(ImageFilterFramework, MultipliesRowMajorMatrices) {
    const double a[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    const double b[9] = {2, 0, 1, 1, 3, 0, 0, 1, 4};
    double product[9];
    MultiplyMatrix3x3Into(a, b, product);
    const double expected[9] = {4, 9, 13, 13, 21, 28, 22, 34, 47};
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(product[i], expected[i]) << i;
    double inPlace[9] = {1, 2, 3, 4, 5, 6, 7, 8, 10};
    // The output is also the left operand. Writing results straight into it would spoil the row
    // still being read: the third element would become 4 * 1 + 9 * 0 + 3 * 4 = 16 instead of 13.
    MultiplyMatrix3x3Into(inPlace, b, inPlace);
    for (int i = 0; i < 9; ++i) EXPECT_DOUBLE_EQ(inPlace[i], expected[i]) << i;
}

}  // namespace
