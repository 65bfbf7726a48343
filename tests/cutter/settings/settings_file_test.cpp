// The cutter settings file: its exact form, a full round trip (the file port
// included), the reading rules of single attributes, hostile files, and
// writing no reference to a deleted preset.
#include "cutter/settings/settings_file.h"

#include <gtest/gtest.h>

#include <string>

#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/regmarks_settings.h"
#include "platform/text/utf.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"
#include "support/xml_lint.h"

using testing_support::PathOf;
using testing_support::TempDir;
using testing_support::XmlLintAccepts;

namespace {

// Gives the UTF-8 form, so expectations can compare with plain literals and gtest can print both
// sides.
std::string N(const CQZ_String& s) {
    return platform::Utf16ToUtf8(s.view());
}

// A registration-mark set that keeps what it is given.
class RecordingMarks : public CQZ_MivoRegMarksBase {
public:
    // Each getter returns the last value set, without rounding or clamping, so a difference after
    // a round trip comes from writing or reading the file and not from this class.
    std::int32_t GetLayout() const override { return layout; }
    void SetLayout(std::int32_t v) override { layout = v; }
    std::int32_t GetOffsetType() const override { return offsetType; }
    void SetOffsetType(std::int32_t v) override { offsetType = v; }
    double GetThickness() const override { return thickness; }
    void SetThickness(double v) override { thickness = v; }
    double GetSize() const override { return size; }
    void SetSize(double v) override { size = v; }
    double GetOffset() const override { return offset; }
    void SetOffset(double v) override { offset = v; }
    std::int32_t GetSensitivity() const override { return sensitivity; }
    void SetSensitivity(std::int32_t v) override { sensitivity = v; }
    bool GetSegmentMarksX() const override { return segX; }
    void SetSegmentMarksX(bool v) override { segX = v; }
    bool GetSegmentMarksY() const override { return segY; }
    void SetSegmentMarksY(bool v) override { segY = v; }
    double GetSegmentSpacingX() const override { return spacingX; }
    void SetSegmentSpacingX(double v) override { spacingX = v; }
    double GetSegmentSpacingY() const override { return spacingY; }
    void SetSegmentSpacingY(double v) override { spacingY = v; }
    // The ranges are constants that the setters above do not apply. The round trip relies on this
    // when it stores a sensitivity of -3.
    REGMARK_RANGE GetThicknessRange() const override { return {0, 100}; }
    REGMARK_RANGE GetSizeRange() const override { return {0, 100}; }
    REGMARK_RANGE GetOffsetRange() const override { return {0, 100}; }
    // Does nothing, so a reset during preparation or reading would leave the values below as they
    // are.
    void ResetSettings() override {}

    // Layout starts at 1 because the reading cases need a start value that differs from 11: "3ta"
    // must change it to 11, and an empty layout must leave 1.
    std::int32_t layout = 1, offsetType = 0, sensitivity = 0;
    double thickness = 0.5, size = 5, offset = 0.25, spacingX = 0, spacingY = 0;
    bool segX = false, segY = false;
};

// Settings of one model with registration marks, presets and tool data, as
// the cutter model prepares them before reading its file.
class MarkedSettings : public CQZ_MivoCutterSettings {
public:
    // The base class gets a null first argument and the model name, which must equal the n
    // attribute of the model element that a test wants to read.
    explicit MarkedSettings(const char16_t* name, int holders = 1)
        : CQZ_MivoCutterSettings(nullptr, name) {
        // The holder count is set before BuildToolData runs, so that the tool data is built for
        // that many holders. The round trip passes 2 and then uses the tools of holders 0 and 1.
        toolHolderCount = holders;
        ResetBladePresets();
        ResetMaterialPresets();
        materialPresets.ApplyFilter(MATERIAL_FILTER_ALL);
        toolData.BuildToolData();
    }
    // Hands out the address of the member below, so the file code works on the same object that
    // the tests inspect through marks. The settings object keeps ownership, and the pointer is
    // valid only as long as it lives.
    CQZ_MivoRegMarksBase* GetRegMarks() override { return &marks; }
    RecordingMarks marks;
};

// Goes into the c attribute on writing and selects the cutter_prefs element on reading. The
// comparison is case-sensitive: the damaged-file test expects "tornwell" not to match.
const CQZ_String kCompany(u"Tornwell");

// Saves one settings object as a complete file, with its own model as the current one, and returns
// the bytes read back from disk. Calls that use the default name replace the same file, so a test
// that needs the earlier text must keep the returned string or pass another name.
std::string Write(const TempDir& dir, CQZ_MivoCutterSettings& settings,
                  const char* name = "Brantle.dat") {
    const auto file = dir / name;
    // EXPECT is used because ASSERT macros can only stand in functions that return void. After a
    // failed save the function therefore goes on and reads whatever is at the path.
    EXPECT_TRUE(WriteCutterSettingsFile(PathOf(file), kCompany, settings.modelName, {&settings}));
    return testing_support::readFile(file);
}

// Returns the reader's result without checking it, since some tests expect false. The current
// model name is optional, and a null pointer means that the caller does not want it.
bool Read(const std::filesystem::path& file, CQZ_MivoCutterSettings& settings,
          CQZ_String* current = nullptr) {
    return ReadCutterSettingsFile(PathOf(file), kCompany, {&settings}, current);
}

// Wraps a fragment in a company and a model element that match kCompany and model M, so a case has
// to spell out only the part it is about. The fragment is inserted unescaped and must be markup
// already. The prefix before it is 74 bytes long, which matters to the case that cuts the text at
// byte 70.
std::string SettingsFile(const std::string& model) {
    return "<?xml version=\"1.0\"?>\n<xml><cutter_prefs c=\"Tornwell\" m=\"M\">\n<model n=\"M\">" +
           model + "</model></cutter_prefs></xml>";
}

}  // namespace

// Compares the whole file byte for byte, so attribute order, spaces before closing brackets and
// line breaks are all part of what is fixed here. Any change to the writer's form must be matched
// in the expected text.
TEST(CutterSettingsFile, OneModelOneHolderHasTheExactForm) {
    TempDir dir;
    // Uses the base class and not MarkedSettings, so no registration marks are supplied and the
    // expected text has no regmarks element.
    CQZ_MivoCutterSettings plain(nullptr, u"M");
    plain.ResetBladePresets();
    plain.ResetMaterialPresets();
    // The single holder has a cut and a draw side, which appear as the tool element with holder
    // "b" and the tool_draw element with holder "p", both with i="0". No preset is selected, so
    // neither carries a preset attribute.
    plain.toolData.BuildToolData();
    const std::string text = Write(dir, plain);
    // Adjacent literals join without a separator, so the file has a line break only where \n is
    // written. The tool, tool_draw and connection start tags therefore share one line.
    const std::string expected =
        "<?xml version=\"1.0\" encoding=\"UTF-8\" ?>\n"
        "<xml version=\"1.0\" encoding=\"UTF-8\">\n"
        "<cutter_prefs c=\"Tornwell\" m=\"M\">\n"
        "<model n=\"M\" >\n"
        "<settings uid=\"1016\" uix=\"1016\" uiy=\"1016\" lx=\"0\" ly=\"0\" cbw=\"28\" cma=\"33\""
        " box=\"0\" boy=\"0\" rtox=\"0\" rtoy=\"0\" tlsh=\"300\" use_softsp=\"false\""
        " cutmode=\"wysiwyg\" aftercut=\"rewind\" aftercut_adv=\"1\" cut_sel=\"false\""
        " cut_mh=\"false\" cut_mv=\"false\">\n"
        "<tool i=\"0\" holder=\"b\" bl_off=\"12\" bl_offi=\"0\" bl_ov=\"40\" bl_ovi=\"0\" qi=\"0\""
        " force_cd=\"false\" bp_prompt=\"false\" spc=\"0\" spu=\"0\" prs=\"0\" prsc=\"0\""
        " multic=\"1\" zdepth0=\"0\" zdepth1=\"0\" sp_plunge=\"0\" sp_lift=\"0\" />"
        "<tool_draw i=\"0\" holder=\"p\" bl_off=\"0\" bl_offi=\"0\" bl_ov=\"0\" bl_ovi=\"0\""
        " qi=\"0\" force_cd=\"false\" bp_prompt=\"false\" spc=\"0\" spu=\"0\" prs=\"0\""
        " prsc=\"0\" multic=\"1\" zdepth0=\"0\" zdepth1=\"0\" sp_plunge=\"0\" sp_lift=\"0\" />"
        "<connection baud=\"9600\" last=\"usb\" cmd_lang=\"custom\" comm_sp=\"f\" crv_res=\"n\""
        " p2c_regmark=\"1\" score_pr=\"5\" use_move_sp=\"false\" move_spv=\"5\""
        " use_simple_sp=\"false\" jog_n=\"50\" jog_f=\"300\" >\n"
        "<conn_usb><devport t=\"usb\" p=\"0\" path=\"\" n=\"\" />\n</conn_usb>"
        "</connection>\n"
        "</settings>\n</model>\n"
        "</cutter_prefs>\n</xml>\n";
    EXPECT_EQ(text, expected);
    // The comparison above shows only that the text is the expected one; this shows that an XML
    // parser also accepts it.
    EXPECT_TRUE(XmlLintAccepts(dir / "Brantle.dat"));
}

// Fills one object with values, writes it, reads the file into a second object and compares the
// two. Fields with no check of their own, such as unitsPerInchX, are covered by the last step,
// where the second object must produce the same bytes again.
TEST(CutterSettingsFile, EverySettingRoundTripsTheFilePortIncluded) {
    TempDir dir;
    // The angle brackets force the writer to escape the model name. The reader must undo this, or
    // it would neither find the model nor report the right current name.
    MarkedSettings out(u"Model <1>", 2);
    out.unitsPerInch = 100;
    out.unitsPerInchX = 200;
    out.unitsPerInchY = 300;
    out.sensorOffsetX = -4;
    out.originOffsetY = 6;
    out.toolOffsetX = 7;
    out.surfaceHeight = 8;
    out.useSoftwareSpeedForce = true;
    out.cutMode = CQZ_MivoCutterSettings::CUTMODE_CENTER;
    out.afterCut = 2;
    out.afterCutAdvance = 0.5;
    out.mirrorHorizontal = true;
    // Turns on the low eleven bits, so that the connection kinds compared below are written. The
    // reading object keeps its own default set until after the ports have been compared, so their
    // data must be read whatever that set holds.
    out.connectionKinds = 0x7FF;
    out.connectionKind = CONNECTION_FILE;
    out.portSettings.baudRate = 115200;
    out.commandLanguage = 3;
    out.commSpeed = 0;
    out.curveResolution = 2;
    out.printCutRegMarkLayout = 11;
    out.scorePressure = 9;
    out.useMoveSpeed = true;
    out.moveSpeed = 12;
    out.jogSteps[2] = 77;
    out.jogSteps[3] = 88;
    // Gives every listed port record its own values, so that two mixed-up records would show.
    // Record 2, for example, gets number 3, the path /dev/port2 & "x" and the name "name 2". The
    // ampersand and quotes test the escaping inside attributes.
    for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
        DEVICE_PORT& port = out.PortRecord(info.record);
        port.number = static_cast<std::int32_t>(info.record + 1);
        port.path.Format(u"/dev/port%d & \"x\"", info.record);
        port.name.Format(u"name %d", info.record);
    }
    out.PortRecord(PORT_RECORD_FILE).kind = DEVICE_PORT_FILE;
    out.marks.layout = 11;
    out.marks.offsetType = 2;
    out.marks.sensitivity = -3;
    // Only the Y flag and, below, only the X spacing are changed, so a reader that swaps the two
    // axes fails the checks.
    out.marks.segY = true;
    out.marks.spacingX = 12.5;
    // Zero speeds and pressures read as the custom presets' values: give every tool its own.
    for (int holder = 0; holder < 2; ++holder) {
        // Both tools of holder 0 get 10, 20, 30 and 40, and both of holder 1 get 11, 21, 31 and
        // 41, so values that reach the wrong holder show up.
        for (CQZ_MivoCutterSettingsToolData* tool :
             {out.GetCutToolData(holder), out.GetDrawToolData(holder)}) {
            tool->cutSpeed = 10 + holder;
            tool->upSpeed = 20 + holder;
            tool->pressure = 30 + holder;
            tool->scorePressure = 40 + holder;
        }
    }
    CQZ_MivoCutterSettingsToolData& pen = *out.GetDrawToolData(1);
    pen.bladeOffset = 3.5;
    pen.passes = 3;
    pen.plungeSpeed = 4;
    // Index 1 is the standard preset named "Pen" in both managers, which is the name expected
    // after reading.
    pen.SetMaterialPreset(out.materialPresets.GetStandardPresetAt(1));
    pen.SetBladePreset(out.bladePresets.GetStandardPresetAt(1));
    Write(dir, out);
    ASSERT_TRUE(XmlLintAccepts(dir / "Brantle.dat"));

    // Built with the same model name, to be matched at all, and with the same holder count, so
    // that the elements with i="1" have a holder of their own. An index beyond the count can land
    // on holder 0, as the "i 7" case below shows.
    MarkedSettings in(u"Model <1>", 2);
    CQZ_String current;
    ASSERT_TRUE(Read(dir / "Brantle.dat", in, &current));
    EXPECT_EQ(N(current), "Model <1>");
    EXPECT_EQ(in.unitsPerInch, 100);
    EXPECT_EQ(in.unitsPerInchY, 300);
    EXPECT_EQ(in.sensorOffsetX, -4);
    EXPECT_EQ(in.originOffsetY, 6);
    EXPECT_EQ(in.toolOffsetX, 7);
    EXPECT_EQ(in.surfaceHeight, 8);
    EXPECT_TRUE(in.useSoftwareSpeedForce);
    EXPECT_EQ(in.cutMode, CQZ_MivoCutterSettings::CUTMODE_CENTER);
    EXPECT_EQ(in.afterCut, 2);
    EXPECT_EQ(in.afterCutAdvance, 0.5);
    EXPECT_TRUE(in.mirrorHorizontal);
    EXPECT_EQ(in.connectionKind, CONNECTION_FILE);
    EXPECT_EQ(in.portSettings.baudRate, 115200u);
    EXPECT_EQ(in.commandLanguage, 3);
    EXPECT_EQ(in.commSpeed, 0);
    EXPECT_EQ(in.curveResolution, 2);
    EXPECT_EQ(in.printCutRegMarkLayout, 11);
    EXPECT_EQ(in.scorePressure, 9);
    EXPECT_TRUE(in.useMoveSpeed);
    EXPECT_EQ(in.moveSpeed, 12);
    EXPECT_EQ(in.jogSteps[2], 77);
    EXPECT_EQ(in.jogSteps[3], 88);
    // Compares with the written object instead of repeating literals. The trace names the
    // connection's element, since the expectations are the same for each kind.
    for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
        SCOPED_TRACE(info.element);
        const DEVICE_PORT& a = out.PortRecord(info.record);
        const DEVICE_PORT& b = in.PortRecord(info.record);
        EXPECT_EQ(b.number, a.number);
        EXPECT_EQ(N(b.path), N(a.path));
        EXPECT_EQ(N(b.name), N(a.name));
    }
    EXPECT_EQ(in.PortRecord(PORT_RECORD_FILE).kind, DEVICE_PORT_FILE);
    EXPECT_EQ(in.marks.layout, 11);
    EXPECT_EQ(in.marks.offsetType, 2);
    EXPECT_EQ(in.marks.sensitivity, -3);
    EXPECT_TRUE(in.marks.segY);
    EXPECT_EQ(in.marks.spacingX, 12.5);
    const CQZ_MivoCutterSettingsToolData& readPen = *in.GetDrawToolData(1);
    // Passes and plunge speed keep the values from the file although both presets are found again,
    // unlike the blade offset checked below.
    EXPECT_EQ(readPen.passes, 3);
    EXPECT_EQ(readPen.plungeSpeed, 4);
    // ASSERT stops the test here, because the next line dereferences the pointer.
    ASSERT_NE(readPen.GetMaterialPreset(), nullptr);
    EXPECT_EQ(N(readPen.GetMaterialPreset()->name), "Pen");
    ASSERT_NE(readPen.GetBladePreset(), nullptr);
    EXPECT_EQ(N(readPen.GetBladePreset()->name), "Pen");
    EXPECT_EQ(readPen.bladeOffset, 0);  // the blade preset's value replaces the file's

    // Written again with the same kinds of connection, the file is the same.
    in.connectionKinds = out.connectionKinds;
    const std::string first = testing_support::readFile(dir / "Brantle.dat");
    EXPECT_EQ(Write(dir, in, "again.dat"), first);
}

// Each case reads one small fragment into a fresh object, so a value that the fragment does not
// mention is still the default, and "keeps" can be checked against it.
TEST(CutterSettingsFile, SingleAttributeReadingRules) {
    TempDir dir;
    // Numbers are taken whole or not at all: "12px" gives 0 and not 12, and 4294967296, which is 2
    // to the power of 32 and one more than 32 bits can hold, gives 0 as well. Such input replaces
    // the default with 0, whereas an unknown cut mode or an empty layout leaves the value alone.
    const struct {
        const char* label;
        std::string model;
        // A plain function pointer is enough, because the lambdas capture nothing and get the
        // settings as an argument.
        bool (*check)(MarkedSettings&);
    } cases[] = {
        {"TRUE is true", "<settings use_softsp=\"TRUE\"/>",
         [](MarkedSettings& s) { return s.useSoftwareSpeedForce; }},
        {"1 is false", "<settings use_softsp=\"1\"/>",
         [](MarkedSettings& s) { return !s.useSoftwareSpeedForce; }},
        {"unknown word keeps the cut mode", "<settings cutmode=\"Origin\"/>",
         [](MarkedSettings& s) { return s.cutMode == CQZ_MivoCutterSettings::CUTMODE_WYSIWYG; }},
        {"not a number is 0", "<settings uix=\"12px\" aftercut_adv=\"nan\"/>",
         [](MarkedSettings& s) { return s.unitsPerInchX == 0 && s.afterCutAdvance == 0; }},
        {"too large is 0", "<settings uiy=\"4294967296\"/>",
         [](MarkedSettings& s) { return s.unitsPerInchY == 0; }},
        {"empty last keeps the kind", "<settings><connection last=\"\"/></settings>",
         [](MarkedSettings& s) { return s.connectionKind == CONNECTION_USB; }},
        {"3ta is layout 11", "<settings><regmarks t=\"3ta\"/></settings>",
         [](MarkedSettings& s) { return s.marks.layout == 11; }},
        {"empty layout keeps it", "<settings><regmarks t=\"\"/></settings>",
         [](MarkedSettings& s) { return s.marks.layout == 1; }},
        {"spc 0 takes the custom preset's speed", "<settings><tool i=\"0\" spc=\"0\"/></settings>",
         [](MarkedSettings& s) { return s.GetCutToolData(0)->cutSpeed == 20; }},
        {"spc 30 sets the custom preset too", "<settings><tool i=\"0\" spc=\"30\"/></settings>",
         [](MarkedSettings& s) {
             // A speed other than 0 is stored twice, in the tool and in the custom cut preset. A 0
             // goes the other way: the case before this one expects the tool to take 20 from that
             // preset.
             return s.GetCutToolData(0)->cutSpeed == 30 &&
                    s.materialPresets.GetCustomCutPreset().speed == 30;
         }},
        {"tool without i changes nothing", "<settings><tool multic=\"9\"/></settings>",
         [](MarkedSettings& s) { return s.GetCutToolData(0)->passes == 1; }},
        {"i 7 reaches holder 0", "<settings><tool i=\"7\" multic=\"9\"/></settings>",
         [](MarkedSettings& s) { return s.GetCutToolData(0)->passes == 9; }},
        {"unknown user preset selects index 0",
         "<settings><tool i=\"0\" preset_m=\"Gone\" preset_m_lk=\"false\"/></settings>",
         [](MarkedSettings& s) {
             // A material name that matches no user preset falls back to the first standard
             // preset, not to null.
             return s.GetCutToolData(0)->GetMaterialPreset() ==
                    s.materialPresets.GetStandardPresetAt(0);
         }},
        {"unknown blade preset selects the custom cut",
         "<settings><tool i=\"0\" preset_h=\"Gone\" preset_h_lk=\"true\"/></settings>",
         [](MarkedSettings& s) {
             // Blade presets fall back differently from material presets. The addresses are
             // compared, so the tool must refer to the manager's own custom preset and not to an
             // equal copy.
             return s.GetCutToolData(0)->GetBladePreset() == &s.bladePresets.GetCustomCutPreset();
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir.write("case.dat", SettingsFile(c.model));
        // New settings for each case keep one case from changing the start values of the next, the
        // custom presets included.
        MarkedSettings s(u"M");
        ASSERT_TRUE(Read(file, s));
        EXPECT_TRUE(c.check(s));
    }
}

// Separates two outcomes that both leave the settings alone. The reader returns false if the file
// is damaged, too large or has no element for the company, and true if the company is found but
// holds nothing for this model.
TEST(CutterSettingsFile, FilesThatDoNotMatchOrAreDamagedLeaveTheSettings) {
    TempDir dir;
    // The truncated text ends right after "<model n=", inside a start tag. The oversized one is
    // well formed and only padded with 5 << 20, or 5242880, spaces, so its size is what makes it
    // fail. In the last case the first matching company element is empty, and the model in the
    // second must not be used.
    const struct {
        const char* label;
        std::string bytes;
        bool reads;
    } cases[] = {
        {"other company",
         "<xml><cutter_prefs c=\"tornwell\"><model n=\"M\"><settings uix=\"5\"/></model>"
         "</cutter_prefs></xml>",
         false},
        {"truncated", SettingsFile("<settings uix=\"5\"/>").substr(0, 70), false},
        {"oversized", SettingsFile("<settings uix=\"5\"/>" + std::string(5 << 20, ' ')), false},
        {"other model",
         "<xml><cutter_prefs c=\"Tornwell\"><model n=\"Q\"><settings uix=\"5\"/>"
         "</model></cutter_prefs></xml>",
         true},
        {"first company element wins",
         "<xml><cutter_prefs c=\"Tornwell\"/><cutter_prefs c=\"Tornwell\"><model n=\"M\">"
         "<settings uix=\"5\"/></model></cutter_prefs></xml>",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto file = dir.write("bad.dat", c.bytes);
        MarkedSettings s(u"M");
        EXPECT_EQ(Read(file, s), c.reads);
        // 1016 is the default. The complete fragments carry uix="5", so a 5 here would mean that a
        // value was taken from a file that should not have supplied it.
        EXPECT_EQ(s.unitsPerInchX, 1016);
    }
    MarkedSettings s(u"M");
    EXPECT_FALSE(Read(dir / "missing.dat", s));
}

// The tool selects presets that are then deleted, and the test itself never clears the selection,
// so writing must cope with a tool whose preset is gone.
TEST(CutterSettingsFile, ADeletedPresetLeavesNoReferenceInTheFile) {
    TempDir dir;
    MarkedSettings s(u"M");
    CQZ_MivoCutMaterialPresetManager& materials = s.materialPresets;
    materials.AddUserPreset(std::make_unique<CQZ_MivoCutMaterialPreset>(u"Vinyl", 3, 4, 0), 0);
    materials.ApplyFilter(MATERIAL_FILTER_ALL);
    s.bladePresets.AddUserPreset(std::make_unique<CQZ_MivoBladePreset>(u"Deep", 30, 9, 3, 0));
    s.GetCutToolData(0)->SetMaterialPreset(materials.GetUserPresetAt(0));
    s.GetCutToolData(0)->SetBladePreset(s.bladePresets.GetUserPresetAt(0));
    // Shows first that a living preset is written by name. Without this, the searches below would
    // also succeed if references were never written at all.
    EXPECT_NE(Write(dir, s).find("preset_m=\"Vinyl\""), std::string::npos);

    ASSERT_TRUE(materials.DeleteUserPreset(0, MATERIAL_OPTION_MARK_MODIFIED));
    ASSERT_TRUE(s.bladePresets.DeleteUserPresetAt(0));
    const std::string text = Write(dir, s);
    // Searches for the bare prefix, so preset_m_lk would be found as well as preset_m.
    EXPECT_EQ(text.find("preset_m"), std::string::npos);
    EXPECT_EQ(text.find("preset_h"), std::string::npos);

    // A standard preset can go away too. The reset sets up standard presets again, but the tool's
    // reference to the earlier one must not pass to its successor.
    s.GetCutToolData(0)->SetBladePreset(s.bladePresets.GetStandardPresetAt(0));
    s.ResetBladePresets();  // clears every preset, the standard ones included
    EXPECT_EQ(Write(dir, s).find("preset_h"), std::string::npos);
}

// Tries saves that cannot succeed, then checks that an unrelated good file in the same folder is
// unchanged and that nothing was added to the folder.
TEST(CutterSettingsFile, AFailedSaveReportsFalseAndLeavesTheOldFileWhole) {
    TempDir dir;
    MarkedSettings s(u"M");
    const std::string old = Write(dir, s);
    // A folder where the file should be cannot be replaced.
    std::filesystem::create_directory(dir / "taken.dat");
    EXPECT_FALSE(WriteCutterSettingsFile(PathOf(dir / "taken.dat"), kCompany, s.modelName, {&s}));
    // The folder "no" does not exist, so there is nowhere to create the file. The save must return
    // false and not create the folder, which would raise the count below.
    EXPECT_FALSE(
        WriteCutterSettingsFile(PathOf(dir / "no" / "x.dat"), kCompany, s.modelName, {&s}));
    // Marks the presets as changed, so that the save has something to write and really meets the
    // missing folder.
    s.bladePresets.SetModified(true);
    EXPECT_FALSE(s.SaveBladePresets(PathOf(dir / "no")));
    EXPECT_EQ(testing_support::readFile(dir / "Brantle.dat"), old);
    std::size_t files = 0;
    // The iterator does not descend into subfolders, so the folder taken.dat counts as one entry.
    for (const auto& entry : std::filesystem::directory_iterator(dir.path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 2u);  // Brantle.dat and the folder: no temporary file left behind
}
