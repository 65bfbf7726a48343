// The appearance and layer attributes of object elements in versions 4 to
// 6: what each version writes and reads back, the name limit, colours,
// cut/draw words, pens, custom strokes, score to cut and the group flags.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/group/group.h"
#include "model/object/color_values.h"
#include "model/object/object.h"
#include "projectfile/context/mesk_context.h"
#include "tests/projectfile/v456/attribute_test_support.h"

namespace {

using attribute_test::FakeAttributeServices;
using attribute_test::FakePen;
using attribute_test::FakeUserStrokeSet;
using attribute_test::Parsed;
using attribute_test::Written;

std::string ObjectText(const MESK_V456_FORM& form, CQZ_MivoObject& object) {
    return Written([&](CQZ_XmlWriter& writer) {
        writer << "<object";
        WriteAppearance(form, object, writer);
        writer << "\" />";
    });
}

// Reads the attributes of an element text into the object.
bool ReadInto(const MESK_V456_FORM& form, const std::string& text, CQZ_MivoObject& object,
              bool scoreToCut = false) {
    Parsed parsed(text);
    if (!parsed.ok) return false;
    MESK_CONTEXT context;
    context.scoreConversion = scoreToCut;
    return ReadAppearance(form, context, object, parsed.root);
}

std::string Element(const std::string& attributes) {
    return "<object " + attributes + " />";
}

TEST(MeskV456Appearance, EachVersionRoundTripsItsSet) {
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const MESK_V456_FORM form{version};
        CQZ_MivoObjectGroup source;
        source.id = 4711;
        source.name.Assign(u"Layer <1> & \"quoted\"");
        source.EditGlyphFields().altName.Assign(u"Library");
        source.StoreLayerColor(MakeRgbColor(1.0, 0.0, 0.0));
        source.visible = false;
        source.locked = true;
        source.expanded = true;
        source.fillType = 3;
        source.StoreFillColor(MakeRgbColor(0.2, 0.4, 0.6));
        source.fillAlpha = 0.3;
        source.strokeType = 0;
        source.StoreStrokeColor(MakeRgbColor(0.0, 1.0, 0.0));
        source.strokeAlpha = 0.7;
        source.strokeWidth = 2.5;
        source.strokeMiter = 4.0;
        source.strokeCap = 2;
        source.strokeJoin = 1;
        source.cutDrawType = 6;
        source.style = 3;
        source.shadowType = 2;
        source.shadowSize = 0.1;
        source.keepAspectRatio = true;
        source.weld = true;
        source.toolIndex = 3;
        source.permGroup = true;
        source.rotateType = 1;
        source.clipMode = 2;
        source.SetPcGroup(true);

        const std::string text = ObjectText(form, source);
        EXPECT_EQ(text.find("clip=") != std::string::npos, version >= 5) << text;
        EXPECT_EQ(text.find("pc_group=") != std::string::npos, version >= 5);
        CQZ_MivoObjectGroup read;
        ASSERT_TRUE(ReadInto(form, text, read)) << text;
        EXPECT_EQ(read.id, source.id);
        EXPECT_EQ(read.name.ToWString(), source.name.ToWString());
        EXPECT_EQ(read.GlyphFields().altName.ToWString(), u"Library");
        EXPECT_EQ(CQZ_Color(read.LayerColor()).ToColorRef(), 0x0000FFu);
        EXPECT_FALSE(read.visible);
        EXPECT_TRUE(read.locked);
        EXPECT_TRUE(read.expanded);
        EXPECT_EQ(read.fillType, 3);
        EXPECT_EQ(read.FillColorRef(), source.FillColorRef());
        EXPECT_EQ(read.fillAlpha, 0.3);
        EXPECT_EQ(read.strokeType, 0);
        EXPECT_EQ(read.strokeAlpha, 0.7);
        EXPECT_EQ(read.strokeWidth, 2.5);
        EXPECT_EQ(read.strokeMiter, 4.0);
        EXPECT_EQ(read.strokeCap, 2);
        EXPECT_EQ(read.strokeJoin, 1);
        EXPECT_EQ(read.cutDrawType, 6);
        EXPECT_EQ(read.style, 3);
        EXPECT_EQ(read.shadowType, 2);
        EXPECT_EQ(read.shadowSize, 0.1);
        EXPECT_TRUE(read.keepAspectRatio);
        EXPECT_TRUE(read.weld);
        EXPECT_EQ(read.toolIndex, 3);
        EXPECT_TRUE(read.permGroup);
        EXPECT_EQ(read.rotateType, 1);
        EXPECT_EQ(read.clipMode, version >= 5 ? 2 : 0);
        EXPECT_EQ(read.IsPcGroup(), version >= 5);
    }
}

TEST(MeskV456Appearance, CutDrawWordsFollowTheVersion) {
    struct Case {
        int version;
        std::int32_t type;
        const char* written;  // the value between the quotes
        std::int32_t readBack;
    };
    const Case cases[] = {
        {4, 6, "flexcut", 6}, {4, 8, "", 0},     {5, 8, "creasing", 8},
        {5, 9, "", 0},        {6, 9, "none", 9}, {6, 7, "flexcutpexa", 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.version << " " << c.type);
        const MESK_V456_FORM form{c.version};
        CQZ_MivoObject object;
        object.cutDrawType = c.type;
        const std::string text = ObjectText(form, object);
        EXPECT_NE(text.find(std::string("cutdraw_type=\"") + c.written + "\""), std::string::npos)
            << text;
        CQZ_MivoObject read;
        ReadInto(form, text, read);
        EXPECT_EQ(read.cutDrawType, c.readBack);
    }
    CQZ_MivoObject object;
    object.cutDrawType = 1;
    ReadInto(MESK_V456_FORM{4}, Element("cutdraw_type=\"creasing\""), object);
    EXPECT_EQ(object.cutDrawType, 1) << "a word version 4 does not know leaves the type";
}

TEST(MeskV456Appearance, LongNamesStayInMemoryOnly) {
    const MESK_V456_FORM form{5};
    CQZ_MivoObject object;
    object.name.Assign(std::u16string(200, u'n'));
    const std::string text = ObjectText(form, object);
    EXPECT_NE(text.find(" name=\"\""), std::string::npos) << text;
    EXPECT_EQ(object.name.Length(), 200u);

    CQZ_MivoObject read;
    read.name.Assign(u"kept");
    ReadInto(form, Element("name=\"" + std::string(128, 'x') + "\""), read);
    EXPECT_EQ(read.name.ToWString(), u"kept");
    ReadInto(form, Element("name=\"" + std::string(127, 'x') + "\""), read);
    EXPECT_EQ(read.name.Length(), 127u);
}

TEST(MeskV456Appearance, CmykColourIsWrittenAsRgbAndReadAsRgb) {
    const MESK_V456_FORM form{5};
    CQZ_MivoObject object;
    object.EditFillColor()->SetCmyk(0.0, 1.0, 1.0, 0.0);
    object.EditFillColor()->model = COLOR_MODEL_CMYK;
    const std::uint32_t packed = CQZ_Color(object.FillColor()).ToColorRef();
    const std::string text = ObjectText(form, object);
    EXPECT_NE(text.find("fill_color=\"" + std::to_string(packed) + "\""), std::string::npos);
    CQZ_MivoObject read;
    ReadInto(form, text, read);
    EXPECT_EQ(read.FillColor().model, COLOR_MODEL_RGB);
    EXPECT_EQ(read.FillColor().cyan, 0.0);
    EXPECT_EQ(read.FillColor().alpha, 1.0);
    EXPECT_EQ(read.FillColorRef(), packed);
}

TEST(MeskV456Appearance, SelectedNeverComesFromTheAttribute) {
    CQZ_MivoObject object;
    object.selected = true;
    ReadInto(MESK_V456_FORM{5}, Element("selected=\"true\""), object);
    EXPECT_FALSE(object.selected);
}

TEST(MeskV456Appearance, PensAreFoundInTheLibraryOrDropped) {
    FakeAttributeServices services;
    services.pens.push_back(
        std::make_unique<FakePen>(MakeRgbColor(1.0, 0.0, 0.0), u"Red", u"Basic", 7));
    const MESK_V456_FORM form{5};

    CQZ_MivoObject source;
    source.SetPen(services.pens[0].get());
    const std::string text = ObjectText(form, source);
    CQZ_MivoObject read;
    ReadInto(form, text, read);
    ASSERT_NE(read.Rare().pen, nullptr) << text;
    EXPECT_EQ(read.Rare().pen->GetUniqueId(), 7);

    ReadInto(form,
             Element("stroke_pen_color=\"255\" stroke_pen_name=\"Red\" "
                     "stroke_pen_set_name=\"Missing\""),
             read);
    EXPECT_EQ(read.Rare().pen, nullptr) << "a set that does not exist removes the pen";

    read.SetPen(services.pens[0].get());
    ReadInto(form, Element("stroke_pen_color=\"255\" stroke_pen_set_name=\"Missing\""), read);
    EXPECT_NE(read.Rare().pen, nullptr) << "without all three attributes the pen stays";
}

TEST(MeskV456Appearance, CustomStrokesComeFromTheUserSet) {
    FakeUserStrokeSet set;
    const MESK_V456_FORM form{6};
    struct Case {
        const char* name;
        std::string attributes;
        bool expectStroke;
        std::int32_t count;
        std::size_t setSize;
    };
    const Case cases[] = {
        {"a built-in style", "stroke_sz=\"2\" stroke_d1=\"6\" stroke_g1=\"6\"", true, 2, 2},
        {"an odd length is repeated", "stroke_sz=\"4\" stroke_d1=\"2\" stroke_g1=\"1\"", false, 0,
         2},
        {"a new custom style is added",
         "stroke_sz=\"4\" stroke_custom=\"true\" stroke_d1=\"2\" stroke_g1=\"1\"", true, 2, 3},
        {"a size of 0 leaves the stroke", "stroke_sz=\"0\" stroke_d1=\"9\"", true, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        set.patterns.resize(2);
        CQZ_MivoObject object;
        object.SetCustomStroke(set.PatternAt(1), false);
        ReadInto(form, Element(c.attributes), object);
        EXPECT_EQ(object.Rare().customStroke != nullptr, c.expectStroke);
        if (object.Rare().customStroke != nullptr) {
            EXPECT_EQ(object.Rare().customStroke->count, c.count);
        }
        EXPECT_EQ(set.patterns.size(), c.setSize);
    }
}

TEST(MeskV456Appearance, CustomStrokeRoundTripAndVersionFiveDropsAnEmptyOne) {
    FakeUserStrokeSet set;
    DASH_PATTERN custom;
    custom.custom = 1;
    for (int i = 0; i < 10; ++i) custom.lengths[i] = i + 1.5;
    custom.Normalize();
    DASH_PATTERN* stored = set.Add(custom);
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        CQZ_MivoObject object;
        object.SetCustomStroke(stored, false);
        const std::string text = ObjectText(MESK_V456_FORM{version}, object);
        CQZ_MivoObject read;
        ReadInto(MESK_V456_FORM{version}, text, read);
        ASSERT_NE(read.Rare().customStroke, nullptr) << text;
        EXPECT_EQ(read.Rare().customStroke->count, 8) << "only eight lengths travel";
        EXPECT_NE(read.Rare().customStroke, stored) << "a changed style is added as a new one";
    }
    DASH_PATTERN empty;
    empty.custom = 1;
    DASH_PATTERN* emptyStored = set.Add(empty);
    CQZ_MivoObject object;
    object.EditRare().customStroke = emptyStored;
    const std::string text = ObjectText(MESK_V456_FORM{5}, object);
    EXPECT_EQ(text.find("stroke_sz"), std::string::npos);
    EXPECT_EQ(object.Rare().customStroke, nullptr);
}

TEST(MeskV456Appearance, ScoreLinesBecomeDashedCutLines) {
    FakeUserStrokeSet set;
    const std::string text = Element(
        "cutdraw_type=\"score\" stroke_sz=\"2\" stroke_custom=\"true\" stroke_d1=\"1\" "
        "stroke_g1=\"3\"");
    CQZ_MivoObject converted;
    ReadInto(MESK_V456_FORM{5}, text, converted, true);
    EXPECT_EQ(converted.cutDrawType, 0);
    EXPECT_EQ(converted.Rare().customStroke, set.PatternAt(1));

    CQZ_MivoObject kept;
    ReadInto(MESK_V456_FORM{5}, text, kept, false);
    EXPECT_EQ(kept.cutDrawType, 2);
}

TEST(MeskV456Appearance, PrintAndCutGroupFlag) {
    const MESK_V456_FORM form{5};
    CQZ_MivoObjectGroup group;
    ReadInto(form, Element("pc_group=\"TRUE\""), group);
    EXPECT_TRUE(group.IsPcGroup());
    ReadInto(form, Element("pc_group=\"\""), group);
    EXPECT_FALSE(group.IsPcGroup());
}

TEST(MeskV456Appearance, TheCallerClosesTheLastValue) {
    for (int version : {4, 5}) {
        SCOPED_TRACE(version);
        CQZ_MivoObject object;
        const std::string text = Written([&](CQZ_XmlWriter& writer) {
            WriteAppearance(MESK_V456_FORM{version}, object, writer);
        });
        ASSERT_FALSE(text.empty());
        EXPECT_EQ(text.substr(0, 5), " id=\"");
        EXPECT_NE(text.find_last_of('"'), text.size() - 1) << text;
    }
}

}  // namespace
