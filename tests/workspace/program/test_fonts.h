#pragma once
// The fonts of the program's tests: a fontconfig set-up of a test's own
// that knows two fonts only, and the fonts a saved project names.
#include <filesystem>
#include <string>
#include <vector>

namespace program_driver {

// Writes a set-up under `folder` that knows DejaVu Sans and DejaVu Serif
// only, so that the program's font lists hold those two in the order of
// their names; the path to give FONTCONFIG_FILE.
std::string TwoFontsConfig(const std::filesystem::path& folder);

// The names of the fonts the saved project's elements name, in file order
// (each glyph names its font).
std::vector<std::string> SavedFontNames(const std::filesystem::path& file);

}  // namespace program_driver
