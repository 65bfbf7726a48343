#pragma once
// The built-in thread colour tables of the embroidery formats that store a
// maker's thread number instead of a colour.
#include <cstdint>
#include <vector>

#include "importexport/embroidery/embroidery_pattern.h"

constexpr int kJanomeThreadCount = 78;
constexpr int kHusqvarnaThreadCount = 29;
constexpr int kPecPaletteSize = 65;

// Replace the table's threads with the Janome rows (JEF and SEW codes 1 to 78
// select rows 0 to 77).
void FillJanomeThreads(THREAD_TABLE& table);
// Replace the table's threads with the Husqvarna rows (HUS codes 0 to 28).
void FillHusqvarnaThreads(THREAD_TABLE& table);
// Append the PEC palette's 65 colours (0x00BBGGRR).
void FillPecPalette(std::vector<std::uint32_t>& colors);
