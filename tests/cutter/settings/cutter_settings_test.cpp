// Cutter settings: reset by group mask, unit conversions, ports, the preset
// list texts and loading the preset files more than once.
#include "cutter/settings/cutter_settings.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/text/utf.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// UTF-8 lets the tests compare with plain literals and makes gtest print readable text on a
// failure.
std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

// The order is kept, because the list tests compare positions as well as texts.
std::vector<std::string> Texts(const std::vector<CQZ_String>& list) {
    std::vector<std::string> texts;
    for (const CQZ_String& text : list) texts.push_back(N(text));
    return texts;
}

// Every field Reset touches, set away from its default.
void Scramble(CQZ_MivoCutterSettings& s) {
    // 7 is none of the defaults checked below, so a field that equals its default afterwards must
    // have been reset.
    s.unitsPerInch = s.unitsPerInchX = s.unitsPerInchY = 7;
    s.bladeWidth = s.compensationMinAngle = 7;
    s.printCutRegMarkLayout = 7;
    s.originOffsetX = s.originOffsetY = 7;
    s.sensorOffsetX = s.sensorOffsetY = 7;
    s.scorePressure = 7;
    s.previewSpeed = 7;
    s.portSettings.baudRate = 7;
    s.portSettings.flags = 7;
    s.connectionKind = CONNECTION_TCP;
    s.PortRecord(PORT_RECORD_SERIAL).kind = 7;
    s.PortRecord(PORT_RECORD_SERIAL).number = 7;
    s.cutMode = CQZ_MivoCutterSettings::CUTMODE_CENTER;
    s.curveResolution = 7;
    s.afterCut = 7;
    s.afterCutAdvance = 7;
    s.mirrorVertical = true;
    s.commandLanguage = 7;
    s.commSpeed = 7;
    s.useSimpleSpeedForce = true;
    s.jogSteps[4] = 7;
    s.useMoveSpeed = true;
    s.moveSpeed = 7;
    // This field belongs to no group of the table: the test expects it back at 0x1 after a reset
    // with any of the table's masks.
    s.connectionKinds = 0x7FF;
}

}  // namespace

// Each row pairs one mask bit with a check that the group's fields hold their defaults. The same
// check serves both ways: it has to pass for the row's own mask and fail for the other rows'
// masks. A new group needs its fields in Scramble as well as a row here.
TEST(CutterSettings, ResetTouchesOnlyTheGroupsOfItsMask) {
    struct Case {
        std::int32_t mask;
        bool (*reset)(const CQZ_MivoCutterSettings&);  // the group's values are back
    } cases[] = {
        {0x1,
         [](const CQZ_MivoCutterSettings& s) {
             return s.unitsPerInchX == 1016 && s.unitsPerInch == 1016;
         }},
        {0x2,
         [](const CQZ_MivoCutterSettings& s) {
             return s.bladeWidth == 28 && s.compensationMinAngle == 33;
         }},
        {0x4, [](const CQZ_MivoCutterSettings& s) { return s.printCutRegMarkLayout == 1; }},
        {0x8,
         [](const CQZ_MivoCutterSettings& s) {
             return s.originOffsetX == 0 && s.originOffsetY == 0;
         }},
        {0x10, [](const CQZ_MivoCutterSettings& s) { return s.sensorOffsetX == 0; }},
        {0x20, [](const CQZ_MivoCutterSettings& s) { return s.scorePressure == 5; }},
        {0x40, [](const CQZ_MivoCutterSettings& s) { return s.previewSpeed == 5; }},
        {0x80,
         [](const CQZ_MivoCutterSettings& s) {
             return s.portSettings.baudRate == 9600 && s.portSettings.flags == 4 &&
                    s.connectionKind == CONNECTION_USB;
         }},
        {0x100,
         [](const CQZ_MivoCutterSettings& s) {
             // The row only reads the record. The cast is there because the check receives const
             // settings and PortRecord is called on a non-const object.
             const DEVICE_PORT& port =
                 const_cast<CQZ_MivoCutterSettings&>(s).PortRecord(PORT_RECORD_SERIAL);
             return port.kind == DEVICE_PORT_SERIAL && port.number == 0;
         }},
        {0x200,
         [](const CQZ_MivoCutterSettings& s) {
             return s.cutMode == CQZ_MivoCutterSettings::CUTMODE_WYSIWYG;
         }},
        {0x800, [](const CQZ_MivoCutterSettings& s) { return s.curveResolution == 1; }},
        {0x1000,
         [](const CQZ_MivoCutterSettings& s) {
             return s.afterCut == 0 && s.afterCutAdvance == 1.0 && !s.mirrorVertical;
         }},
        {0x2000, [](const CQZ_MivoCutterSettings& s) { return s.commandLanguage == 0; }},
        {0x4000, [](const CQZ_MivoCutterSettings& s) { return s.commSpeed == 2; }},
        {0x8000, [](const CQZ_MivoCutterSettings& s) { return !s.useSimpleSpeedForce; }},
        {0x10000, [](const CQZ_MivoCutterSettings& s) { return s.jogSteps[4] == 1016; }},
        {0x20000,
         [](const CQZ_MivoCutterSettings& s) { return !s.useMoveSpeed && s.moveSpeed == 5; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mask);
        // A new, scrambled object for each mask, so that groups reset by an earlier case can't
        // count for this one.
        CQZ_MivoCutterSettings s(nullptr, u"M");
        Scramble(s);
        s.Reset(c.mask);
        EXPECT_TRUE(c.reset(s));
        EXPECT_EQ(s.connectionKinds, 0x1u);
        // The other groups must still be scrambled. The port settings (0x80) and the serial port
        // record (0x100), for example, are reset separately.
        for (const Case& other : cases) {
            if (other.mask == c.mask) continue;
            EXPECT_FALSE(other.reset(s)) << "group " << other.mask;
        }
    }
    CQZ_MivoCutterSettings s(nullptr, u"M");
    Scramble(s);
    // These two bits have no row in the table, and setting them leaves all the listed groups as
    // they were.
    s.Reset(0x400 | 0x100000);
    for (const Case& c : cases) EXPECT_FALSE(c.reset(s)) << "group " << c.mask;
}

TEST(CutterSettings, MillimetreInchAndStepConversions) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    // The axes get different resolutions so that a conversion using the wrong one shows: 25.4 mm
    // is 1016 steps along X but would be 1000 along Y.
    s.unitsPerInchX = 1016;
    s.unitsPerInchY = 1000;
    const struct {
        const char* label;
        // A pointer to member function lets one table cover both directions and both axes.
        double (CQZ_MivoCutterSettings::*convert)(double, std::int32_t) const;
        double value;
        std::int32_t unit;
        double expected;
    } cases[] = {
        {"25.4 mm to X steps", &CQZ_MivoCutterSettings::ToDeviceUnitsX, 25.4, UNIT_MM, 1016},
        {"2 in to Y steps", &CQZ_MivoCutterSettings::ToDeviceUnitsY, 2, UNIT_INCH, 2000},
        {"1000 Y steps to in", &CQZ_MivoCutterSettings::FromDeviceUnitsY, 1000, UNIT_INCH, 1.0},
        {"508 X steps to mm", &CQZ_MivoCutterSettings::FromDeviceUnitsX, 508, UNIT_MM, 12.7},
        {"unit 2 to steps", &CQZ_MivoCutterSettings::ToDeviceUnitsX, 3.5, 2, 3.5},
        {"unit 2 from steps", &CQZ_MivoCutterSettings::FromDeviceUnitsY, 3.5, 2, 3.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Going back, 508 X steps are half an inch, 12.7 mm. Unit 2 means device steps, so those
        // values pass through unchanged, fractions included.
        EXPECT_DOUBLE_EQ((s.*c.convert)(c.value, c.unit), c.expected);
    }
    // Origin offsets are kept as whole steps, and halves round away from zero on both sides: -0.5
    // becomes -1 and 0.5 becomes 1.
    ASSERT_TRUE(s.SetOriginOffset(-0.5, 0.5, 2));
    EXPECT_EQ(s.originOffsetX, -1);
    EXPECT_EQ(s.originOffsetY, 1);
    double x = 0, y = 0;
    // 1 mm is 1016 / 25.4 = 40 steps along X but 1000 / 25.4 = 39.37 along Y. Reading back in unit
    // 2 shows the rounded steps.
    s.SetOriginOffset(1.0, -1.0, UNIT_MM);
    s.GetOriginOffset(x, y, 2);
    EXPECT_EQ(x, 40);   // 40.0 rounds to 40
    EXPECT_EQ(y, -39);  // -39.37 rounds to -39

    // BuildToolData fills the list that GetCutToolData reads, so it has to run before the pointer
    // is dereferenced.
    s.toolData.BuildToolData();
    CQZ_MivoCutterSettingsToolData& tool = *s.GetCutToolData(0);
    tool.SetBladeOffsetMm(0.25);
    // The blade offset is held in steps at 1016 per inch: 0.25 / 25.4 * 1016 = 10. At the Y
    // resolution it would be 9.84.
    EXPECT_DOUBLE_EQ(tool.bladeOffset, 10.0);
    EXPECT_DOUBLE_EQ(tool.GetBladeOffsetMm(), 0.25);
    tool.SetOvercutMm(1.0);
    EXPECT_DOUBLE_EQ(s.GetOvercutMm(tool), 1.0);
    // The overcut uses the same resolution: 1 mm is 40 steps.
    EXPECT_EQ(s.GetOvercutSteps(tool), 40);
}

// Kinds without a port record of their own, here file, print server and the unknown 42, fall back
// to the USB record, so the caller gets a valid pointer for each of them.
TEST(CutterSettings, ConnectionPortOfTheCurrentKind) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    const struct {
        std::int32_t kind;
        std::int32_t record;
    } cases[] = {{CONNECTION_USB, PORT_RECORD_USB},
                 {CONNECTION_SERIAL, PORT_RECORD_SERIAL},
                 {CONNECTION_TCP, PORT_RECORD_TCP},
                 {CONNECTION_BLUETOOTH_LE, PORT_RECORD_BLUETOOTH_LE},
                 {CONNECTION_FILE, PORT_RECORD_USB},
                 {CONNECTION_PRINT_SERVER, PORT_RECORD_USB},
                 {42, PORT_RECORD_USB}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        s.connectionKind = c.kind;
        // The addresses are compared: the result is the settings' own record and not a copy, so a
        // change made through it changes the settings.
        EXPECT_EQ(s.GetConnectionPort(), &s.PortRecord(c.record));
    }
    // SetCurrentPort writes to the record of the current connection kind, so the kind has to be
    // chosen first.
    s.connectionKind = CONNECTION_SERIAL;
    DEVICE_PORT port;
    port.kind = DEVICE_PORT_SERIAL;
    port.number = 3;
    port.path.Assign(u"/dev/ttyS2");
    s.SetCurrentPort(&port);
    EXPECT_EQ(s.PortRecord(PORT_RECORD_SERIAL).number, 3);
    // A null port clears the record instead of leaving it alone. The kind stays serial, while the
    // number goes back to 0 and the path becomes empty.
    s.SetCurrentPort(nullptr);
    EXPECT_EQ(s.PortRecord(PORT_RECORD_SERIAL).kind, DEVICE_PORT_SERIAL);
    EXPECT_EQ(s.PortRecord(PORT_RECORD_SERIAL).number, 0);
    EXPECT_TRUE(s.PortRecord(PORT_RECORD_SERIAL).path.IsEmpty());
}

// The constructor derives the names from the model, and SetModelName derives them again. Presets
// loaded after a rename therefore come from different files.
TEST(CutterSettings, PresetFileNamesFollowTheModelName) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    EXPECT_EQ(N(s.bladePresetFileName), "Blade_M.xml");
    s.SetModelName(u"X");
    EXPECT_EQ(N(s.bladePresetFileName), "Blade_X.xml");
    EXPECT_EQ(N(s.materialPresetFileName), "Cut_X.xml");
}

// The fourth constructor argument is a bit mask that decides what follows the name. Mask 1 prints
// one value: 508 steps at 1016 per inch are 12.70 mm. Mask 0xC prints 0.00 mm twice although 2 and
// 3 are passed, and mask 0 prints no brackets at all.
TEST(CutterSettings, BladePresetListTexts) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    s.ResetBladePresets();
    CQZ_MivoBladePresetManager& m = *s.GetBladePresets();
    m.AddUserPreset(std::make_unique<CQZ_MivoBladePreset>(u"Offset only", 508, 0, 1, 0));
    m.AddUserPreset(std::make_unique<CQZ_MivoBladePreset>(u"Choices", 2, 3, 0xC, 0));
    m.AddUserPreset(std::make_unique<CQZ_MivoBladePreset>(u"Bare", 5, 5, 0, 0));
    const struct {
        const char* label;
        bool showValues, listUser;
        std::vector<std::string> texts;
    } cases[] = {
        {"values shown",
         true,
         true,
         {"Blade (0.30 mm, 1.00 mm)", "Pen (0.00 mm, 0.00 mm)", "< Custom Cut Preset >",
          "Offset only (12.70 mm)", "Choices (0.00 mm, 0.00 mm)", "Bare"}},
        {"names only",
         false,
         true,
         {"Blade", "Pen", "< Custom Cut Preset >", "Offset only", "Choices", "Bare"}},
        {"standard only", true, false, {"Blade (0.30 mm, 1.00 mm)", "Pen (0.00 mm, 0.00 mm)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        s.showPresetValues = c.showValues;
        // This switch also controls the custom preset entry: without user presets the list ends
        // after the two standard ones.
        s.listUserBladePresets = c.listUser;
        // The old entry must be gone afterwards, which shows that filling replaces the list and
        // doesn't append to it.
        std::vector<CQZ_String> list = {CQZ_String(u"old")};
        s.FillBladePresetList(list);
        EXPECT_EQ(Texts(list), c.texts);
    }
}

TEST(CutterSettings, MaterialAndToolNumberListTexts) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    s.ResetBladePresets();
    s.ResetMaterialPresets();
    s.GetMaterialPresets()->AddUserPreset(
        std::make_unique<CQZ_MivoCutMaterialPreset>(u"Vinyl", 1, 2, 0), 0);
    // The filter is applied after the preset is added and before the list is filled. Under the cut
    // filter the list still holds "Pen" and the custom draw preset.
    s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_CUT);
    std::vector<CQZ_String> list;
    s.FillMaterialPresetList(list);
    // The order is standard presets, the two custom ones, then the user's. The blade list has a
    // single custom entry.
    EXPECT_EQ(Texts(list), (std::vector<std::string>{"Cut", "Pen", "< Custom Cut Preset >",
                                                     "< Custom Draw Preset >", "Vinyl"}));
    const struct {
        int count;
        std::vector<std::string> texts;
    } numbers[] = {{0, {}}, {3, {"1", "2", "3"}}};
    // The list still holds the material texts when the first case starts, so a count of 0 has to
    // empty it. Tool numbers are shown starting at 1.
    for (const auto& c : numbers) {
        SCOPED_TRACE(c.count);
        s.toolNumberCount = c.count;
        s.FillToolNumberList(list);
        EXPECT_EQ(Texts(list), c.texts);
    }
}

TEST(CutterSettings, StandardAndCustomPresetsTakeTheModelDefaults) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    // Both switches are set before the resets, which create the presets from the settings as they
    // stand at that moment.
    s.presetsHaveUpSpeed = true;
    s.presetsHaveScorePressure = true;
    s.ResetBladePresets();
    s.ResetMaterialPresets();
    s.GetMaterialPresets()->ApplyFilter(MATERIAL_FILTER_ALL);
    CQZ_MivoCutMaterialPresetManager& m = *s.GetMaterialPresets();
    // Index 1 is the pen, as in the list order "Cut", "Pen". Its holder is the custom draw preset,
    // which in turn has "Pen" as its own holder.
    const CQZ_MivoCutMaterialPreset& pen = *m.GetStandardPresetAt(1);
    EXPECT_EQ(N(pen.holder), "< Custom Draw Preset >");
    EXPECT_TRUE(pen.HasBits(MATERIAL_HOLDER | MATERIAL_UP_SPEED));
    const CQZ_MivoCutMaterialPreset& cut = m.GetCustomCutPreset();
    EXPECT_EQ(cut.speed, 20);
    EXPECT_EQ(cut.pressure, 10);
    // The same 5 that Reset gives the settings' score pressure.
    EXPECT_EQ(cut.scorePressure, 5);
    // The holders are names, not pointers. "Blade" and "Pen" are the names of the two standard
    // blade presets, so renaming those means changing these too.
    EXPECT_EQ(N(cut.holder), "Blade");
    EXPECT_EQ(N(m.GetCustomDrawPreset().holder), "Pen");
    EXPECT_EQ(m.GetCustomDrawPreset().speed, 10);
}

TEST(CutterSettings, LoadingPresetsAndBuildingToolDataTwiceGivesTheSameLists) {
    TempDir dir;
    // The file names have to match the model name "M". Each file holds one preset, which is the
    // single user preset counted below; the two standard ones don't come from the files.
    dir.write("Blade_M.xml",
              "<?xml version=\"1.0\"?><xml><blade_presets name=\"b\"><preset name=\"Deep\" "
              "bo=\"30\" ov=\"9\" type=\"cut\"/></blade_presets></xml>");
    dir.write("Cut_M.xml",
              "<?xml version=\"1.0\"?><xml><cut_material_presets name=\"c\"><preset "
              "name=\"Vinyl\" speed=\"4\"/></cut_material_presets></xml>");
    CQZ_MivoCutterSettings s(nullptr, u"M");
    // The holder count sizes the tool data, so it is set before BuildToolData runs: two holders
    // give two cut and two draw records.
    s.toolHolderCount = 2;
    // The second round has to end with the same counts. Loading or building that appended would
    // give 2 user presets and 4 tool records.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(s.LoadBladePresets(PathOf(dir.path())));
        ASSERT_TRUE(s.LoadMaterialPresets(PathOf(dir.path())));
        ASSERT_TRUE(s.toolData.BuildToolData());
        EXPECT_EQ(s.GetBladePresets()->CountStandardPresets(), 2);
        EXPECT_EQ(s.GetBladePresets()->CountUserPresets(), 1);
        EXPECT_EQ(s.GetMaterialPresets()->CountStandardPresets(), 2);
        EXPECT_EQ(s.GetMaterialPresets()->CountUserPresets(), 1);
        EXPECT_EQ(s.toolData.cutToolData.size(), 2u);
        EXPECT_EQ(s.toolData.drawToolData.size(), 2u);
        EXPECT_EQ(s.toolData.holderKinds, (std::vector<std::int32_t>{0, 1}));
    }
    // The holder's kind selects the list: holder 1 has kind 1 and yields its draw record, while
    // holder 0 has kind 0 and yields its cut record.
    EXPECT_EQ(s.toolData.GetToolDataByIndex(1), s.GetDrawToolData(1));
    EXPECT_EQ(s.toolData.GetToolDataByIndex(0), s.GetCutToolData(0));
    // The two lookups treat a bad index differently. GetToolDataByIndex returns null past the last
    // holder, so its callers have to check, while GetCutToolData falls back to the first record.
    EXPECT_EQ(s.toolData.GetToolDataByIndex(2), nullptr);
    EXPECT_EQ(s.GetCutToolData(9), s.GetCutToolData(0));
    // With two holders the valid indices are 0 and 1, so 2 is refused.
    EXPECT_FALSE(s.SetCurrentToolHolder(2));
    EXPECT_TRUE(s.SetCurrentToolHolder(1));
    EXPECT_EQ(s.GetCurrentToolHolder(), 1);
}
