#pragma once
// The rows of a file dialog's type filter: each a description and entries
// whose patterns expand to ";"-separated alternatives ("*.jpg" also finds
// ".jpeg"). Rows are built one at a time (a description, then patterns
// collected and committed) or from single patterns and type groups, and
// turned into the double-terminated filter text of the common dialogs.
// No list, row or collected group has a size limit.
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct FILE_FILTER_ENTRY {
    std::u16string pattern;                    // as given
    std::vector<std::u16string> alternatives;  // "*.jpg", "*.jpeg"
};

struct FILE_FILTER_ROW {
    std::u16string description;
    std::vector<FILE_FILTER_ENTRY> entries;
};

// A named group of patterns from the file-type groups of the importers.
struct FILE_TYPE_GROUP {
    std::u16string name;
    std::vector<std::u16string> patterns;
};

// BuildFilterText flags.
enum FILTER_TEXT_FLAGS : unsigned {
    FILTER_TEXT_COLLECTED = 1,  // also a row per collected pattern
    FILTER_TEXT_ALL_FILES = 2,  // "All Files" with "*.*"
    FILTER_TEXT_END = 4,        // the final terminator
    FILTER_TEXT_ONLY_COLLECTED = 8,
};

struct FILE_FILTER_LIST {
    std::vector<std::unique_ptr<FILE_FILTER_ROW>> rows;
    std::u16string currentDescription;
    std::vector<std::u16string> collected;

    void SetDescription(const char16_t* description);
    // With a pattern, collects it; without, commits the collected patterns
    // as a row under the current description and empties the collection.
    bool AddPatternOrCommit(std::optional<std::u16string_view> pattern);
    bool AddGroup(const std::u16string& description, const std::vector<std::u16string>& patterns);
    // A row named by the pattern's entry of the file-type table.
    bool AddPattern(std::u16string_view pattern);
    bool AddAllFiles();
    // Puts first a row holding every entry of every row already present.
    bool AddAllReadableRow();
    bool AddRowFromTypeGroup(const FILE_TYPE_GROUP& group);
    // The extension of a collected pattern (text after its first "."); false
    // past the collection.
    bool GetCollectedPatternExtension(size_t index, std::u16string& extension) const;
};

void AddPatternToRow(FILE_FILTER_ROW& row, std::u16string_view pattern);
// Per row: description, terminator, alternatives joined by ";", terminator;
// then the closing empty string.
std::u16string BuildFilterString(const FILE_FILTER_LIST& list);
// The same form appended to `text`, driven by FILTER_TEXT_FLAGS.
bool BuildFilterText(const FILE_FILTER_LIST& list, std::u16string& text, unsigned flags);
