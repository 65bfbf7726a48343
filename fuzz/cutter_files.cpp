// The cutter model's files from the user's folders: the input is read as a
// blade preset file, a material preset file and a cutter settings file; what
// was accepted is written and read back, and a second round trip must give
// the same bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "cutter/settings/cutter_settings.h"
#include "cutter/settings/settings_file.h"
#include "fuzz/fuzz_files.h"

namespace {

CQZ_FilePath PathIn(const std::string& name) {
    CQZ_FilePath path;
    path.SetPathUtf8(fuzz_files::Folder("cutter") + "/" + name);
    return path;
}

// Settings as the cutter model prepares them before reading its files.
struct Model {
    CQZ_MivoCutterSettings settings{nullptr, u"F"};
    Model() {
        settings.toolHolderCount = 2;
        settings.connectionKinds = 0x7FF;
        settings.toolData.BuildToolData();
    }
};

// Loads the presets and settings from `from`, saves them under `to`.
bool Resave(const std::string& from, const std::string& to) {
    Model model;
    CQZ_MivoCutterSettings& s = model.settings;
    const bool blades = s.bladePresets.LoadFromFile(PathIn(from + ".blade"), false);
    const bool materials = s.materialPresets.LoadFromFile(PathIn(from + ".cut"), false);
    s.materialPresets.ApplyFilter(MATERIAL_FILTER_ALL);
    const CQZ_String company(u"Tornwell");
    const bool settings = ReadCutterSettingsFile(PathIn(from + ".dat"), company, {&s}, nullptr);
    if (!blades && !materials && !settings) return false;
    s.connectionKinds = 0x7FF;
    return s.bladePresets.SaveToFile(PathIn(to + ".blade"), true) &&
           s.materialPresets.SaveToFile(PathIn(to + ".cut"), true) &&
           WriteCutterSettingsFile(PathIn(to + ".dat"), company, s.modelName, {&s});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    for (const char* kind : {".blade", ".cut", ".dat"})
        fuzz_files::Write(PathIn(std::string("in") + kind).GetPathUtf8(), data, size);
    if (!Resave("in", "1")) return 0;
    if (!Resave("1", "2") || !Resave("2", "3")) __builtin_trap();
    for (const char* kind : {".blade", ".cut", ".dat"}) {
        if (fuzz_files::ReadAll(PathIn(std::string("2") + kind).GetPathUtf8()) !=
            fuzz_files::ReadAll(PathIn(std::string("3") + kind).GetPathUtf8()))
            __builtin_trap();
    }
    return 0;
}
