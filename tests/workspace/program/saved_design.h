#pragma once
// A saved project's design as the program's own reader gives it back, for
// the tests of the running program that check what the user made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/math/box_2d.h"

struct PROJECT_DOCUMENT;

namespace program_driver {

// An object of the design: its kind, its bounds in inches, its text when it
// is one, and the objects of a group.
struct DESIGN_ITEM {
    std::int32_t type = 0;
    BOX_2D bounds{};
    std::u16string text;
    std::vector<DESIGN_ITEM> children;
};

// Reads a saved project through the program's own reader; false when the
// reader refuses the file or it has no current page.
bool ReadSavedProject(const std::filesystem::path& file, PROJECT_DOCUMENT& document);

// The objects of the project file's current page, layers looked through;
// false when the reader refuses the file.
bool ReadDesign(const std::filesystem::path& file, std::vector<DESIGN_ITEM>& items);

// Two designs alike in their kinds, bounds, texts and groups.
void ExpectSameDesign(const std::vector<DESIGN_ITEM>& a, const std::vector<DESIGN_ITEM>& b);

}  // namespace program_driver
