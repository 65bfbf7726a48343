// The "rhinestone", "linefill", "pierce" and "cmpreset" children in their
// per-version forms: what each version writes, what it reads back, stones
// found by name, and words outside their lists.
#include <gtest/gtest.h>

#include <string>

#include "foundation/prefs/rhinestone_settings.h"
#include "model/object/object.h"
#include "tests/model/services/stone_library_fake.h"
#include "tests/projectfile/v456/attribute_test_support.h"

namespace {

using attribute_test::FakeAttributeServices;
using attribute_test::FakeLineFill;
using attribute_test::FakePreset;
using attribute_test::Parsed;
using attribute_test::Written;

RHINESTONE_SETTINGS DefaultStones() {
    RHINESTONE_SETTINGS settings;
    settings.Init();
    return settings;
}

// Every carried field away from its default.
RHINESTONE_SETTINGS ChangedStones(const RHINESTONE_LIBRARY_ENTRY* stone) {
    RHINESTONE_SETTINGS s = DefaultStones();
    s.stone = stone;
    s.stoneSize = 4.5;
    s.spacing = 0.3;
    s.fill = 1;
    s.evenSpacing = 1;
    s.outline = 0;
    s.corner = 1;
    s.adjustDirection = 2;
    s.adjustAmount = 12;
    s.outlineSize = 3;
    s.outlineSizeMm = 1.25;
    s.fillStoneSize = 2.2;
    s.fillSpacing = 0.7;
    s.fillEvenSpacing = 0;
    s.fillCorner = 1;
    s.fillAdjustDirection = 1;
    s.fillAdjustAmount = 44;
    s.fillPattern = 5;
    s.stagger = 1;
    s.fillAngle = -15;
    s.fadeLength = 0.5;
    s.fadeGap = 0.1;
    s.fadeAmount = 60;
    s.originCorner = 4;
    s.originX = 0.25;
    s.originY = -0.5;
    return s;
}

struct StoneLibrary {
    service_fakes::FakeStoneLibrary names;
    FakeAttributeServices services;
    const RHINESTONE_LIBRARY_ENTRY* first = nullptr;
    const RHINESTONE_LIBRARY_ENTRY* second = nullptr;
    StoneLibrary() {
        first = names.Add(u"Stone Round.svg", new CQZ_MivoObject);
        second = names.Add(u"Stone Heart.svg", new CQZ_MivoObject);
        services.stones = {first, second};
    }
};

RHINESTONE_SETTINGS ReadStones(int version, const std::string& text) {
    RHINESTONE_SETTINGS settings = DefaultStones();
    Parsed parsed(text);
    EXPECT_TRUE(parsed.ok) << text;
    EXPECT_TRUE(ReadRhinestone(MESK_V456_FORM{version}, settings, parsed.root));
    return settings;
}

TEST(MeskV456Attachments, RhinestonesCarryTheFieldsOfTheirVersion) {
    StoneLibrary library;
    const RHINESTONE_SETTINGS changed = ChangedStones(library.second);
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const std::string text = Written([&](CQZ_XmlWriter& writer) {
            WriteRhinestoneSettings(MESK_V456_FORM{version}, changed, writer);
        });
        EXPECT_NE(text.find("name=\"Stone Heart.svg\""), std::string::npos) << text;
        const RHINESTONE_SETTINGS read = ReadStones(version, text);
        RHINESTONE_SETTINGS expected = DefaultStones();
        expected.stone = changed.stone;
        expected.stoneSize = changed.stoneSize;
        expected.spacing = changed.spacing;
        expected.fill = changed.fill;
        if (version >= 5) expected.evenSpacing = changed.evenSpacing;
        if (version == 6) expected = changed;
        EXPECT_TRUE(read == expected);
        EXPECT_EQ(text.find("aa=") != std::string::npos, version >= 5);
        EXPECT_EQ(text.find("fill_pat=") != std::string::npos, version == 6);
    }
}

TEST(MeskV456Attachments, AVersionFiveRhinestoneReadAsVersionSixKeepsTheRest) {
    StoneLibrary library;
    const std::string text = Written([&](CQZ_XmlWriter& writer) {
        WriteRhinestoneSettings(MESK_V456_FORM{5}, ChangedStones(library.first), writer);
    });
    const RHINESTONE_SETTINGS read = ReadStones(6, text);
    EXPECT_EQ(read.outline, 1);
    EXPECT_EQ(read.fillPattern, 3);
    EXPECT_EQ(read.adjustAmount, 50);
    EXPECT_EQ(read.stoneSize, 4.5);
}

TEST(MeskV456Attachments, StonesAreFoundByNameOrTheFirstIsTaken) {
    StoneLibrary library;
    EXPECT_EQ(ReadStones(5, "<rhinestone name=\"Stone Heart.svg\"/>").stone, library.second);
    EXPECT_EQ(ReadStones(5, "<rhinestone name=\"stone heart.svg\"/>").stone, library.first);
    EXPECT_EQ(ReadStones(5, "<rhinestone name=\"\"/>").stone, library.first);
    EXPECT_EQ(ReadStones(5, "<rhinestone/>").stone, library.first);

    library.services.stones.clear();
    const RHINESTONE_SETTINGS empty =
        ReadStones(6, "<rhinestone name=\"x\" sizemm=\"9\" spacingmm=\"9\" fill=\"true\"/>");
    EXPECT_EQ(empty.stone, nullptr);
    EXPECT_EQ(empty.stoneSize, 3.2) << "an empty library stops the reading";
    EXPECT_EQ(empty.spacing, 2.0);
}

TEST(MeskV456Attachments, WordsOutsideTheirListsAreWrittenEmptyAndNotRead) {
    StoneLibrary library;
    RHINESTONE_SETTINGS settings = ChangedStones(library.first);
    settings.originCorner = 0;
    settings.fillPattern = 6;
    const std::string text = Written([&](CQZ_XmlWriter& writer) {
        WriteRhinestoneSettings(MESK_V456_FORM{6}, settings, writer);
    });
    EXPECT_NE(text.find(" org=\"\""), std::string::npos) << text;
    EXPECT_NE(text.find(" fill_pat=\"\""), std::string::npos);
    const RHINESTONE_SETTINGS read = ReadStones(6, text);
    EXPECT_EQ(read.originCorner, 1);
    EXPECT_EQ(read.fillPattern, 3);
    EXPECT_EQ(ReadStones(6, "<rhinestone aast=\"MP\" org=\"br\"/>").adjustDirection, 0);
    EXPECT_EQ(ReadStones(6, "<rhinestone aast=\"MP\" org=\"br\"/>").originCorner, 4);
}

TEST(MeskV456Attachments, LineFillsPerVersion) {
    FakeAttributeServices services;
    MESK_LINE_FILL changed = NewMeskLineFill();
    EXPECT_EQ(changed.angle, 45.0) << "a new record takes the preferences' values";
    changed.kind = 1;
    changed.spacing = 0.2;
    changed.angle = 30.5;
    changed.crossHatch = 1;
    changed.keepOutline = false;
    changed.alternate = true;
    changed.originCorner = 3;
    changed.originX = 0.1;
    changed.originY = 0.2;
    changed.ra = 5.5;
    changed.fds = 0.01;
    changed.fda = 12.0;
    changed.fdl = 1.5;
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const MESK_V456_FORM form{version};
        CQZ_MivoObject object;
        ASSERT_TRUE(GiveLineFillToObject(changed, object));
        const std::string text =
            Written([&](CQZ_XmlWriter& writer) { WriteLineFill(form, object, writer); });
        Parsed parsed(text);
        ASSERT_TRUE(parsed.ok) << text;
        MESK_LINE_FILL read = NewMeskLineFill();
        EXPECT_TRUE(ReadLineFill(form, read, parsed.root));
        MESK_LINE_FILL expected = NewMeskLineFill();
        expected.spacing = changed.spacing;
        expected.angle = changed.angle;
        expected.crossHatch = changed.crossHatch;
        expected.keepOutline = changed.keepOutline;
        expected.alternate = changed.alternate;
        if (version == 6) expected = changed;
        EXPECT_TRUE(read == expected) << text;
    }
    MESK_LINE_FILL read = NewMeskLineFill();
    Parsed parsed("<linefill fda=\"12.5\" or=\"\" t=\"x\"/>");
    ReadLineFill(MESK_V456_FORM{6}, read, parsed.root);
    EXPECT_EQ(read.fda, 12.0);
    EXPECT_EQ(read.originCorner, 1);
    EXPECT_EQ(read.kind, 3);
}

TEST(MeskV456Attachments, PierceAndPresets) {
    FakeAttributeServices services;
    CQZ_MivoObject object;
    const double spacing = 0.3;
    object.SetPierceSettings(&spacing, false);
    MESK_CUT_PRESET preset;
    preset.type = 1;
    preset.name.Assign(u"Card & <stock>");
    preset.library = false;
    ASSERT_TRUE(GiveCutPresetToObject(preset, object));

    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const MESK_V456_FORM form{version};
        const std::string text = Written([&](CQZ_XmlWriter& writer) {
            writer << "<object>";
            WritePierce(form, object, writer);
            WriteCutMaterialPreset(form, object, writer);
            writer << "</object>";
        });
        EXPECT_EQ(text.find("cmpreset") != std::string::npos, version >= 5) << text;
        Parsed parsed(text);
        ASSERT_TRUE(parsed.ok) << text;
        XML_CHILD_LIST children;
        parsed.root.GetChildList(children);
        CQZ_XmlElement pierce;
        ASSERT_TRUE(children.GetChild(0, pierce));
        double read = 0.05;
        EXPECT_TRUE(ReadPierce(form, read, pierce));
        EXPECT_EQ(read, 0.3);
        if (version < 5) continue;
        CQZ_XmlElement presetElement;
        ASSERT_TRUE(children.GetChild(1, presetElement));
        MESK_CUT_PRESET readPreset;
        EXPECT_TRUE(ReadCutMaterialPreset(form, readPreset, presetElement));
        EXPECT_EQ(readPreset.type, 1);
        EXPECT_EQ(readPreset.name.ToWString(), u"Card & <stock>");
        EXPECT_FALSE(readPreset.library);
    }
    Parsed foreign("<cmpreset t=\"d\" n=\"x\"/>");
    MESK_CUT_PRESET untouched;
    EXPECT_FALSE(ReadCutMaterialPreset(MESK_V456_FORM{4}, untouched, foreign.root));
    EXPECT_EQ(untouched.type, 0);
    Parsed emptyName("<cmpreset n=\"\"/>");
    MESK_CUT_PRESET named;
    named.name.Assign(u"kept");
    ReadCutMaterialPreset(MESK_V456_FORM{5}, named, emptyName.root);
    EXPECT_EQ(named.name.ToWString(), u"kept");
}

TEST(MeskV456Attachments, NothingIsWrittenWithoutSettings) {
    FakeAttributeServices services;
    CQZ_MivoObject object;
    for (int version : {4, 5, 6}) {
        const MESK_V456_FORM form{version};
        EXPECT_EQ(Written([&](CQZ_XmlWriter& writer) {
                      WriteRhinestone(form, object, writer);
                      WriteLineFill(form, object, writer);
                      WritePierce(form, object, writer);
                      WriteCutMaterialPreset(form, object, writer);
                      WritePatternFill(form, MESK_CONTEXT{}, object, writer);
                      WriteGradientFill(form, object, writer);
                  }).find('<'),
                  std::string::npos);
    }
}

}  // namespace
