/*
 * Edits the patterns of one filter by copying text into strings the filter owns, so a caller's
 * buffer need not outlive the call; setting from a path clears before it appends, so that no
 * earlier extension stays behind.
 */
#include "ui/file_dialog/file_type_filter.h"

void FILE_TYPE_FILTER::ClearPatterns() {
    patterns.clear();
}

void FILE_TYPE_FILTER::CopyPatternsFrom(const FILE_TYPE_FILTER& other) {
    if (&other == this) return;
    patterns = other.patterns;
}

void AddFileTypeFilterPattern(FILE_TYPE_FILTER& filter, std::u16string_view text) {
    filter.patterns.emplace_back(text);
}

void SetFileTypeFilterFromPath(FILE_TYPE_FILTER& filter, const CQZ_FilePath& path) {
    filter.ClearPatterns();
    const std::u16string extension = path.GetExtension();
    if (!extension.empty()) AddFileTypeFilterPattern(filter, extension);
}

void FreeFileTypeFilter(FILE_TYPE_FILTER& filter) {
    // Swapped with empty ones: clearing alone would keep the memory.
    std::vector<std::u16string>().swap(filter.patterns);
    std::u16string().swap(filter.name);
}
