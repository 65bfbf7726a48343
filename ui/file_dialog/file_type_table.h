#pragma once
// The file-type table (pattern -> description) that names filter rows, and
// the pattern forms the filters are built from.
#include <string>
#include <string_view>

// Looks the whole pattern up, case-sensitive ("*.JPG" is not "*.jpg"); false,
// leaving `description` alone, when the table has no such row.
bool GetFileTypeDescription(std::u16string_view pattern, std::u16string& description);

// Drops one leading "*" and then one leading "."; puts "*." in front with
// `withStar`. "*.svg" gives "*.svg" or "svg".
std::u16string NormalizePattern(std::u16string_view pattern, bool withStar);
// As NormalizePattern, except that some patterns stand for several
// extensions ("*.jpg" gives "*.jpg;*.jpeg"), compared without regard to case.
std::u16string ExpandFilePattern(std::u16string_view pattern, bool withStar);
