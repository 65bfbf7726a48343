// The per-model preference values the cutter settings write (nothing reads
// them back: the settings come from the settings file).
#include <string>

#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/settings_words.h"
#include "foundation/prefs/prefs_manager.h"
#include "platform/text/utf.h"

namespace {

// Stores one model's settings as separate preference values named by the caller's prefix plus a
// fixed suffix. SaveToPrefs drives the small writer class, which joins the name and hands the
// value to the preferences manager. Port values go through WriteLastPortPrefs, and a derived model
// adds its own in SaveExtraToPrefs. Settings held as codes are stored as words, and a code without
// a word writes nothing. The writer only refers to the manager, which must outlive it.
class PrefsWriter {
public:
    // A null prefix becomes empty text, since a std::u16string must not be built from a null
    // pointer.
    PrefsWriter(CQZ_PrefsManager& prefs, const char16_t* prefix)
        : prefs_(prefs), prefix_(prefix ? prefix : u"") {}

    void Int(const char16_t* suffix, std::int32_t value) {
        prefs_.WriteInt(Name(suffix).c_str(), value);
    }
    void UInt(const char16_t* suffix, std::uint32_t value) {
        prefs_.WriteInt(Name(suffix).c_str(), value);
    }
    void Bool(const char16_t* suffix, bool value) { prefs_.WriteBool(Name(suffix).c_str(), value); }
    void Double(const char16_t* suffix, double value) {
        prefs_.WriteDouble(Name(suffix).c_str(), value);
    }
    // Nothing for a value without a word.
    void Word(const char16_t* suffix, const char* word) {
        if (word) prefs_.WriteString(Name(suffix).c_str(), platform::Utf8ToUtf16(word).c_str());
    }

private:
    // The suffixes bring their own underscore: prefix "m1" and suffix "_cutmode" give
    // "m1_cutmode".
    std::u16string Name(const char16_t* suffix) const { return prefix_ + suffix; }

    CQZ_PrefsManager& prefs_;
    std::u16string prefix_;
};

}  // namespace

bool CQZ_MivoCutterSettings::SaveToPrefs(CQZ_PrefsManager& prefs, const char16_t* prefix) {
    PrefsWriter out(prefs, prefix);
    out.Int(u"_units_inchx", unitsPerInchX);
    out.Int(u"_units_inchy", unitsPerInchY);
    out.Int(u"_laser_offsetx", sensorOffsetX);
    out.Int(u"_laser_offsety", sensorOffsetY);
    out.Int(u"_compensation_bladewidth", bladeWidth);
    out.Int(u"_compensation_minangle", compensationMinAngle);
    out.Int(u"_origin_offset_x", originOffsetX);
    out.Int(u"_origin_offset_y", originOffsetY);
    out.Int(u"_rtool_offsetx", toolOffsetX);
    out.Int(u"_rtool_offsety", toolOffsetY);
    out.Int(u"_tool_surfaceh", surfaceHeight);
    // An override gets the prefix as the caller passed it, possibly null; the fallback to empty
    // text exists only inside the writer.
    SaveExtraToPrefs(prefs, prefix);
    out.Bool(u"_use_software_speedforce", useSoftwareSpeedForce);
    out.Word(u"_cutmode", WordOfCode(kCutModeWords, cutMode));
    out.Word(u"_aftercut", WordOfCode(kAfterCutWords, afterCut));
    out.Double(u"_aftercut_advance", afterCutAdvance);
    out.Bool(u"_cut_selection", cutSelectionOnly);
    out.Bool(u"_cut_mirrorh", mirrorHorizontal);
    out.Bool(u"_cut_mirrorv", mirrorVertical);
    out.UInt(u"_comm_baudrate", portSettings.baudRate);
    for (const CONNECTION_KIND_INFO& info : kConnectionKinds) {
        // Ports are saved just for the kinds whose bit is set in connectionKinds.
        if (info.kind == CONNECTION_PRINT_SERVER || !(connectionKinds & info.bit)) continue;
        WriteLastPortPrefs(PortRecord(info.record), prefs, prefix);
    }
    const CONNECTION_KIND_INFO* current = FindConnectionKind(connectionKind);
    // The lookup can give null for an unknown kind, and AirPrint has a null word; in both cases no
    // connection type is written.
    if (current && current->kind != CONNECTION_PRINT_SERVER)
        out.Word(u"_last_connection_type", current->lastWord);
    out.Word(u"_command_lang", WordOfCode(kCommandLanguageWords, commandLanguage));
    out.Int(u"_p2c_regmarks", printCutRegMarkLayout);
    out.Int(u"_scoring_pressurev", scorePressure);
    out.Int(u"_preview_speedv", previewSpeed);
    out.Bool(u"_use_move_speed", useMoveSpeed);
    out.Int(u"_move_speedv", moveSpeed);
    out.Bool(u"_use_simple_speed_force", useSimpleSpeedForce);
    // This value and the next use word tables of their own for the preferences, not the ones the
    // settings file uses.
    out.Word(u"_origin_curve_resolution", WordOfCode(kCurveResolutionPrefsWords, curveResolution));
    out.Word(u"_comm_speed", WordOfCode(kCommSpeedPrefsWords, commSpeed));
    // Only positions 2 and 3 of the five jog steps are stored, by default 50 and 300.
    out.Int(u"_jog_normal", jogSteps[2]);
    out.Int(u"_jog_fast", jogSteps[3]);
    return true;
}
