#pragma once
// The file types a media importer reads: a name, a value of the importer's
// own, and the extensions (without the dot) the importer's files carry, kept
// as given: no case folding, no removal of duplicates.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/files/file_path.h"

struct FILE_TYPE_FILTER {
    std::u16string name;
    std::uint64_t value = 0;
    std::vector<std::u16string> patterns;

    void ClearPatterns();
    // Replaces the patterns with copies of the other's; copying a filter
    // onto itself changes nothing.
    void CopyPatternsFrom(const FILE_TYPE_FILTER& other);
};

// Appends a copy of the text (exactly its length: embedded and missing
// terminators alike).
void AddFileTypeFilterPattern(FILE_TYPE_FILTER& filter, std::u16string_view text);
// The patterns become the path's extension alone, or none when the path has
// no extension ("name", "name.", ".profile", an empty path).
void SetFileTypeFilterFromPath(FILE_TYPE_FILTER& filter, const CQZ_FilePath& path);
// Empties the patterns and the name and gives their memory back.
void FreeFileTypeFilter(FILE_TYPE_FILTER& filter);
