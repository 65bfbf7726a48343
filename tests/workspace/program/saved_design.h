#pragma once
// A saved project's design as the program's own reader gives it back, for
// the tests of the running program that check what the user made.
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "geometry/math/box_2d.h"

struct PROJECT_DOCUMENT;
class CQZ_MivoObject;
class CQZ_MivoObjectShape;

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

// A project file of one page for the program to open: the mat in
// thousandths as the document keeps it (a new project's is 4000 by 3000,
// upright) and the objects, which the page takes over; false when it was
// not written.
bool WriteProject(const std::filesystem::path& file, std::int32_t matWidth, std::int32_t matHeight,
                  bool upright, const std::vector<CQZ_MivoObject*>& objects);

// A closed square of the page, an inch wide, its top left at (x, y) inches.
CQZ_MivoObjectShape* InchSquare(double x, double y);

// Two designs alike in their kinds, bounds, texts and groups.
void ExpectSameDesign(const std::vector<DESIGN_ITEM>& a, const std::vector<DESIGN_ITEM>& b);

}  // namespace program_driver
