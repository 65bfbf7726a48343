// The "rhinestone", "linefill", "pierce" and "cmpreset" children in their
// per-version forms: what each version writes, what it reads back, stones
// found by name, and words outside their lists.
#include <gtest/gtest.h>

#include <memory>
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

    // A library without stones, or none at all, chooses no stone: the name
    // and the rest are kept as read and written back unchanged.
    const std::string unknown =
        "<rhinestone name=\"x\" sizemm=\"9\" spacingmm=\"9\" fill=\"true\"/>";
    library.services.stones.clear();
    const RHINESTONE_SETTINGS empty = ReadStones(6, unknown);
    EXPECT_EQ(empty.stone, nullptr);
    EXPECT_EQ(empty.stoneName, u"x");
    EXPECT_EQ(empty.stoneSize, 9.0);
    EXPECT_EQ(empty.spacing, 9.0);
    EXPECT_EQ(empty.fill, 1);
    for (int version : {4, 5, 6}) {
        SCOPED_TRACE(version);
        const std::string text = Written([&](CQZ_XmlWriter& writer) {
            WriteRhinestoneSettings(MESK_V456_FORM{version}, empty, writer);
        });
        EXPECT_NE(text.find("<rhinestone name=\"x\""), std::string::npos) << text;
        EXPECT_NE(text.find("sizemm=\"9\" spacingmm=\"9\""), std::string::npos) << text;
    }
    SetMeskAttributeServices(nullptr);
    EXPECT_EQ(ReadStones(5, unknown).stoneName, u"x");
    EXPECT_EQ(ReadStones(5, unknown).stoneSize, 9.0);
    // A stone of the library takes the library's name.
    SetMeskAttributeServices(&library.services);
    library.services.stones = {library.first};
    const RHINESTONE_SETTINGS found = ReadStones(5, unknown);
    EXPECT_EQ(found.stone, library.first);
    EXPECT_TRUE(found.stoneName.empty());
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

// Services that make no line-fill and no preset record.
class DecliningServices : public FakeAttributeServices {
public:
    std::unique_ptr<CQZ_LineFillSettingsRecord> MakeLineFill(const MESK_LINE_FILL&) override {
        return nullptr;
    }
    std::unique_ptr<CQZ_CutMaterialPresetRecord> MakeCutPreset(const MESK_CUT_PRESET&) override {
        return nullptr;
    }
};

TEST(MeskV456Attachments, LineFillsAndPresetsNothingMakesAreKeptAsRead) {
    const std::string lineFill =
        "<linefill t=\"fl\" s=\"0.2\" a=\"30.5\" h=\"1\" k=\"false\" "
        "d=\"true\" or=\"bl\" orx=\"0.1\" ory=\"0.2\" ra=\"5.5\" "
        "fds=\"0.01\" fda=\"12\" fdl=\"1.5\" />";
    const std::string preset = "<cmpreset t=\"d\" n=\"Card &amp; &lt;stock&gt;\" l=\"false\" />";
    for (bool declining : {false, true}) {
        SCOPED_TRACE(declining ? "declining services" : "no services");
        std::unique_ptr<DecliningServices> services;
        if (declining) services = std::make_unique<DecliningServices>();
        const MESK_V456_FORM form{6};
        CQZ_MivoObject object;
        MESK_LINE_FILL lines = NewMeskLineFill();
        ASSERT_TRUE(ReadLineFill(form, lines, Parsed(lineFill).root));
        ASSERT_TRUE(GiveLineFillToObject(lines, object));
        ASSERT_NE(object.GetLineFillSettings(), nullptr);
        EXPECT_EQ(object.GetLineFillSettings()->GetKeepFlag(), 0);
        MESK_CUT_PRESET read;
        ASSERT_TRUE(ReadCutMaterialPreset(form, read, Parsed(preset).root));
        ASSERT_TRUE(GiveCutPresetToObject(read, object));
        ASSERT_NE(object.GetCutMaterialPreset(), nullptr);
        EXPECT_EQ(object.GetCutMaterialPreset()->GetAction(), PRESET_ACTION_DRAW);
        // The object's copies (as a copy of the object takes them) write the same.
        CQZ_MivoObject copy;
        copy.SetLineFillSettings(object.GetLineFillSettings(), false, nullptr);
        copy.SetCutMaterialPreset(object.GetCutMaterialPreset());
        for (CQZ_MivoObject* written : {&object, &copy}) {
            // The writer's frame ends the text with a line break of its own.
            EXPECT_EQ(
                Written([&](CQZ_XmlWriter& writer) { WriteLineFill(form, *written, writer); }),
                lineFill + "\n\n");
            EXPECT_EQ(Written([&](CQZ_XmlWriter& writer) {
                          WriteCutMaterialPreset(form, *written, writer);
                      }),
                      preset + "\n\n");
        }
    }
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
