/*
 * Holds three fixed colour lists as compile-time constants and copies them into containers owned
 * by the caller. The two thread lists go through one shared template that empties the table and
 * then adds the rows in order, so a thread's index in the table equals its row here. The palette
 * is a bare list of colours and is added behind whatever the vector already holds. Since colours
 * are looked up by position, reordering or removing a row changes the colour of each design that
 * refers to a later row.
 */
#include "importexport/embroidery/thread_tables.h"

#include <iterator>

namespace {

// One row of a thread list. The colour has red in the lowest byte: Sunflower, 0x00CCFF, is red
// 0xFF, green 0xCC and blue 0x00. The name points to a string literal, so it stays valid for the
// whole run of the program.
struct NAMED_THREAD {
    const char16_t* name;
    std::int32_t number;
    std::uint32_t color;
};

// The row order is not the order of the thread numbers: row 0 is number 2 and row 1 is number 1.
// The declared size must match the rows. Too many rows fail to compile, but too few compile
// quietly and leave trailing rows with a null name and colour 0.
constexpr NAMED_THREAD kJanomeThreads[kJanomeThreadCount] = {
    {u"Black", 2, 0x000000},
    {u"White", 1, 0xF0F0F0},
    {u"Sunflower", 239, 0x00CCFF},
    {u"Hazel", 254, 0x1E65E6},
    {u"Green Dust", 264, 0x9DE3C4},
    {u"Green", 226, 0x367323},
    {u"Navy Blue", 232, 0x501607},
    {u"Emerald Green", 250, 0x8FB54C},
    {u"Pink", 201, 0xA069F6},
    {u"Vermillion", 202, 0x2047FF},
    {u"Cinnamon", 236, 0x88A1E2},
    {u"Dark Gray", 252, 0x615B59},
    {u"Gold", 3, 0x5DC3E4},
    {u"Violet Blue", 261, 0xBD3162},
    {u"Olive Green", 219, 0x33592F},
    {u"Peach", 212, 0x81B3FA},
    {u"Pale Pink", 211, 0xB799F9},
    {u"Salmon", 256, 0x969CF0},
    {u"Olive Drab", 268, 0x6691A3},
    {u"Wine Red", 215, 0x330597},
    {u"Pale Violet", 209, 0xC79CAC},
    {u"Sky", 217, 0xC8C265},
    {u"Silver Gray", 220, 0xE5E5E5},
    {u"Pale Sky", 216, 0xCCB8A0},
    {u"Pale Aqua", 227, 0xBDD698},
    {u"Blue", 207, 0x842F0B},
    {u"Powder Blue", 229, 0xFEF398},
    {u"Baby Blue", 228, 0xE3E1B2},
    {u"Cardinal Red", 244, 0x2709FF},
    {u"Blue Ink", 262, 0x9C3214},
    {u"Burgundy", 242, 0x4300A8},
    {u"Orange", 203, 0x0066FF},
    {u"Coral", 234, 0x486000},
    {u"Umber", 237, 0x7494B5},
    {u"Pale Yellow", 210, 0xB5F5FD},
    {u"Blond", 238, 0x8BDBF5},
    {u"Old Gold", 272, 0x3297C7},
    {u"Gray", 221, 0x9B9B88},
    {u"Purple", 208, 0x965AAB},
    {u"Orchid Pink", 240, 0xE3BDFF},
    {u"Peony Purple", 241, 0x7E00C3},
    {u"Red", 225, 0x0000FF},
    {u"Floral Pink", 266, 0xAF71EE},
    {u"Moss Green", 246, 0x418560},
    {u"Meadow Green", 247, 0x189460},
    {u"Opal Green", 245, 0xCBEEC6},
    {u"Aquamarine", 249, 0xB5D25B},
    {u"Yellow", 204, 0x17FFFF},
    {u"Peacock Green", 251, 0x7B9104},
    {u"Dark Sepia", 260, 0x25265C},
    {u"Ivory White", 253, 0xDCFFFF},
    {u"Burnt Orange", 235, 0x275AFF},
    {u"Cocoa Brown", 257, 0x3D6CA7},
    {u"Brown", 214, 0x45649C},
    {u"Sienna", 258, 0x305AB4},
    {u"Dark Brown", 205, 0x051A48},
    {u"Meadow", 269, 0x18890C},
    {u"Bright Blue", 230, 0xE2A970},
    {u"Slate Blue", 231, 0x78541D},
    {u"Solar Blue", 263, 0xA75F16},
    {u"Yellow Green", 218, 0x1CC27F},
    {u"Dark Green", 248, 0x0D4806},
    {u"Wine", 267, 0x543184},
    {u"Crimson", 265, 0xA333FD},
    {u"Salmon Pink", 233, 0xBBBBFF},
    {u"Mustard", 270, 0x97F2F7},
    {u"Bright Green", 206, 0x52B500},
    {u"Canary Yellow", 275, 0x21F1FC},
    {u"Toast", 255, 0x5A96E6},
    {u"Beige", 213, 0xA4BDD7},
    {u"Honey Dew", 273, 0x009DFF},
    {u"Tangerine", 274, 0x5EBAFF},
    {u"Ocean Blue", 222, 0xB55702},
    {u"Sepia", 259, 0x37396E},
    {u"Royal Purple", 243, 0x710554},
    {u"Yellow Orcher", 271, 0x0099CC},
    {u"Beige Gray", 223, 0xB0BAD0},
    {u"Bamboo", 224, 0x81BEE3},
};

// These threads carry no catalogue number, so the number is 0 in each row and cannot tell two of
// them apart; only the row position and the name do.
constexpr NAMED_THREAD kHusqvarnaThreads[kHusqvarnaThreadCount] = {
    {u"Black", 0, 0x000000},
    {u"Blue", 0, 0xFF0000},
    {u"Light Green", 0, 0x00FF00},
    {u"Red", 0, 0x0000FF},
    {u"Purple", 0, 0xFF00FF},
    {u"Yellow", 0, 0x00FFFF},
    {u"Gray", 0, 0x7F7F7F},
    {u"Light Blue", 0, 0xFF9A33},
    {u"Green", 0, 0x66CC33},
    {u"Orange", 0, 0x007FFF},
    {u"Pink", 0, 0xB4A0FF},
    {u"Brown", 0, 0x004B99},
    {u"White", 0, 0xFFFFFF},
    {u"Dark Blue", 0, 0x7F0000},
    {u"Dark Green", 0, 0x007F00},
    {u"Dark Red", 0, 0x00007F},
    {u"Light Red", 0, 0x7F7FFF},
    {u"Dark Purple", 0, 0x7F007F},
    {u"Light Purple", 0, 0xFF7FFF},
    {u"Dark Yellow", 0, 0x00C8C8},
    {u"Light Yellow", 0, 0x99FFFF},
    {u"Dark Gray", 0, 0x3C3C3C},
    {u"Light Gray", 0, 0xC0C0C0},
    {u"Dark Orange", 0, 0x003FE8},
    {u"Light Orange", 0, 0x41A5FF},
    {u"Dark Pink", 0, 0x7A66FF},
    {u"Light Pink", 0, 0xCCCCFF},
    {u"Dark Brown", 0, 0x002873},
    {u"Light Brown", 0, 0x0A5AAF},
};

// Entries 0 and 20 are both black, so a colour value does not lead back to a single index. Keep
// the duplicate, because dropping it would shift the entries after it.
constexpr std::uint32_t kPecPalette[kPecPaletteSize] = {
    0x000000, 0x7C1F0E, 0xA3550A, 0x778730, 0xAF6B4B, 0x1F17ED, 0x005CD1, 0x973691,
    0xCB9AE4, 0xAC5F91, 0x7DD69D, 0x00A9E8, 0x35BAFE, 0x00FFFF, 0x1FBC70, 0x0098BA,
    0xA8A8A8, 0x006F7B, 0xB3FFFF, 0x56554F, 0x000000, 0x913D0B, 0x760177, 0x333129,
    0x01132A, 0x8A4AF6, 0x2476B2, 0xC4BBFC, 0x0F37FE, 0xF0F0F0, 0x8A1C6A, 0xC4DDA8,
    0xBB8425, 0x43B3FE, 0x8DF0FF, 0x60A6D0, 0x0054D1, 0x49BA66, 0x464A13, 0x878787,
    0xC6CAD8, 0x075643, 0xC5E3FE, 0xBC93F9, 0x223800, 0xD4AFB2, 0xB06A68, 0xB9E3EF,
    0x6638F7, 0x644CB5, 0x1A2B13, 0x5501C7, 0x329EFE, 0xEBDEA8, 0x1A6700, 0x90294E,
    0x207E2F, 0xDED9FD, 0x11D9FF, 0xA65B09, 0x70F9F0, 0x5BF3E3, 0x64C8FF, 0x96C8FF,
    0xC8C8FF,
};

// Taking the array by reference lets N follow the declared size, so no separate count can go out
// of step with the rows.
template <size_t N>
void FillThreads(THREAD_TABLE& table, const NAMED_THREAD (&rows)[N]) {
    // Clearing first means a second fill replaces the rows instead of doubling them.
    table.ClearThreads();
    for (const NAMED_THREAD& row : rows) table.threads.emplace_back(row.color, row.name, row.number);
}

}  // namespace

void FillJanomeThreads(THREAD_TABLE& table) {
    FillThreads(table, kJanomeThreads);
}

void FillHusqvarnaThreads(THREAD_TABLE& table) {
    FillThreads(table, kHusqvarnaThreads);
}

// Nothing is cleared here. With 3 colours already in the vector, palette entry 0 lands at index 3,
// and a second call adds another 65.
void FillPecPalette(std::vector<std::uint32_t>& colors) {
    colors.insert(colors.end(), std::begin(kPecPalette), std::end(kPecPalette));
}
