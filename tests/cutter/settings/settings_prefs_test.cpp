// The per-model preference values the settings write, and the preset values.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cutter/settings/cutter_settings.h"
#include "foundation/prefs/prefs_manager.h"
#include "platform/text/utf.h"

namespace {

// Records the name and value of every write, in order; reads come from the same log.
class RecordingPrefs : public CQZ_PrefsManager {
public:
    // Signed and unsigned values are logged in the same decimal form, so the tests do not show
    // which of the two overloads was called.
    bool WriteInt(const char16_t* name, std::int32_t value) override {
        return Log(name, std::to_string(value));
    }
    bool WriteInt(const char16_t* name, std::uint32_t value) override {
        return Log(name, std::to_string(value));
    }
    bool WriteBool(const char16_t* name, bool value) override {
        return Log(name, value ? "1" : "0");
    }
    bool WriteDouble(const char16_t* name, double value) override {
        // std::to_string writes six decimals, so 9.0 would be logged as "9.000000". An expected
        // value without decimals therefore also shows that it was written as an integer.
        return Log(name, std::to_string(value));
    }
    bool WriteString(const char16_t* name, const char16_t* text) override {
        return Log(name, platform::Utf16ToUtf8(text));
    }

    // Keeps the order of writing and repeats a name for each write, so a comparison with a list
    // also catches a value written twice or in the wrong place.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& [name, value] : log) names.push_back(name);
        return names;
    }
    std::string ValueOf(const std::string& name) const {
        for (const auto& [n, value] : log) {
            // The first entry with the name wins. In the settings test the usb port names are
            // written twice, and this would return the earlier value.
            if (n == name) return value;
        }
        // A marker and not an empty string, so that a name never written differs from one written
        // with empty text.
        return "(none)";
    }

    std::vector<std::pair<std::string, std::string>> log;

private:
    // Reports success every time, so the tests here do not cover how a save reacts to a write that
    // fails.
    bool Log(const char16_t* name, const std::string& value) {
        log.emplace_back(platform::Utf16ToUtf8(name), value);
        return true;
    }
};

}  // namespace

// Saves settings with four connection kinds enabled and compares the full sequence of names, then
// a few values whose words or source matter.
TEST(CutterSettingsPrefs, ValuesAreWrittenInOrderWithTheirWords) {
    CQZ_MivoCutterSettings s(nullptr, u"M");
    // The four bits produce only three groups of port names below: usb, serial and the file
    // record, which reuses the usb names. The print server adds no group, although it is the
    // selected kind.
    s.connectionKinds = 0x1 | 0x2 | 0x400 | 0x200;  // USB, serial, print server, file
    s.connectionKind = CONNECTION_PRINT_SERVER;
    s.commSpeed = 1;
    // A number of its own for the serial record shows that the value comes from that record.
    s.PortRecord(PORT_RECORD_SERIAL).number = 3;
    RecordingPrefs prefs;
    ASSERT_TRUE(s.SaveToPrefs(prefs, u"M"));
    // The "M_" in front of each name comes from the second argument of SaveToPrefs. The vector
    // comparison is exact, so adding, dropping or moving a value in the save means editing this
    // list.
    const std::vector<std::string> expected = {"M_units_inchx",
                                               "M_units_inchy",
                                               "M_laser_offsetx",
                                               "M_laser_offsety",
                                               "M_compensation_bladewidth",
                                               "M_compensation_minangle",
                                               "M_origin_offset_x",
                                               "M_origin_offset_y",
                                               "M_rtool_offsetx",
                                               "M_rtool_offsety",
                                               "M_tool_surfaceh",
                                               "M_use_software_speedforce",
                                               "M_cutmode",
                                               "M_aftercut",
                                               "M_aftercut_advance",
                                               "M_cut_selection",
                                               "M_cut_mirrorh",
                                               "M_cut_mirrorv",
                                               "M_comm_baudrate",
                                               "M_last_com_port_usb",
                                               "M_last_bsd_path_usb",
                                               "M_last_name_usb",
                                               "M_last_com_port_serial",
                                               "M_last_bsd_path_serial",
                                               "M_last_name_serial",
                                               "M_last_com_port_usb",
                                               "M_last_bsd_path_usb",
                                               "M_last_name_usb",  // the file record
                                               "M_command_lang",
                                               "M_p2c_regmarks",
                                               "M_scoring_pressurev",
                                               "M_preview_speedv",
                                               "M_use_move_speed",
                                               "M_move_speedv",
                                               "M_use_simple_speed_force",
                                               "M_origin_curve_resolution",
                                               "M_comm_speed",
                                               "M_jog_normal",
                                               "M_jog_fast"};
    EXPECT_EQ(prefs.Names(), expected);
    EXPECT_EQ(prefs.ValueOf("M_cutmode"), "wysiwyg");
    // The preferences use whole words here, while the settings file has short codes for its
    // comm_sp and crv_res attributes, such as "f" and "n". The two forms cannot be exchanged.
    EXPECT_EQ(prefs.ValueOf("M_comm_speed"), "medium");
    EXPECT_EQ(prefs.ValueOf("M_origin_curve_resolution"), "normal");
    EXPECT_EQ(prefs.ValueOf("M_last_com_port_serial"), "3");
}

// Type 7 is neither cut nor draw. The preset is still saved, but without a type value, so no
// made-up word gets into the preferences.
TEST(PresetPrefs, NameValuesAndTypeWords) {
    const struct {
        int type;
        const char* word;  // "(none)": no type value
    } cases[] = {{PRESET_TYPE_CUT, "cut"}, {PRESET_TYPE_DRAW, "draw"}, {7, "(none)"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.type);
        RecordingPrefs prefs;
        CQZ_MivoCutMaterialPreset material(u"Felt", 5, 6, c.type);
        material.SaveToPrefs(prefs, u"mp");
        // Counted before the blade preset is saved to the same log: name, speed and pressure make
        // 3, and a known type makes 4.
        EXPECT_EQ(prefs.Names().size(), c.type == 7 ? 3u : 4u);
        EXPECT_EQ(prefs.ValueOf("mp_name"), "Felt");
        EXPECT_EQ(prefs.ValueOf("mp_speed"), "5");
        EXPECT_EQ(prefs.ValueOf("mp_pressure"), "6");
        EXPECT_EQ(prefs.ValueOf("mp_type"), c.word);
        CQZ_MivoBladePreset blade(u"Fine", 9, 1, 3, c.type);
        blade.SaveToPrefs(prefs, u"bp");
        // The blade values share the log but have the prefix "bp", so these lookups cannot hit the
        // material preset's entries.
        EXPECT_EQ(prefs.ValueOf("bp_offset"), "9");
        EXPECT_EQ(prefs.ValueOf("bp_type"), c.word);
    }
}
