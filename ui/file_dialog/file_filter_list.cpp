/*
 * Builds the rows of a file dialog's type list and writes them as null-separated filter text.
 * Every pattern enters a row through AddPatternToRow, which keeps the original beside its expanded
 * alternatives. Patterns can also be collected under a current description and turned into a row
 * by a later commit; until then they appear in the text only if the flags ask for them.
 */
#include "ui/file_dialog/file_filter_list.h"

#include "ui/file_dialog/file_type_table.h"

namespace {

std::u16string DescriptionOf(std::u16string_view pattern) {
    std::u16string description;
    GetFileTypeDescription(pattern, description);
    return description;
}

// Images with *.png and *.jpg becomes "Images", a null, "*.png;*.jpg", a null. The first flag
// spans all entries, so semicolons also separate one entry from the next.
void AppendRow(std::u16string& text, const FILE_FILTER_ROW& row) {
    text += row.description;
    text += u'\0';
    bool first = true;
    for (const FILE_FILTER_ENTRY& entry : row.entries) {
        for (const std::u16string& alternative : entry.alternatives) {
            if (!first) text += u';';
            text += alternative;
            first = false;
        }
    }
    text += u'\0';
}

}  // namespace

void AddPatternToRow(FILE_FILTER_ROW& row, std::u16string_view pattern) {
    FILE_FILTER_ENTRY entry;
    entry.pattern = pattern;
    const std::u16string expanded = ExpandFilePattern(pattern, true);
    size_t start = 0;
    // For "*.jpg;*.jpeg" start goes 0, 6, 13 and the loop ends past size 12. Allowing start to
    // equal the size makes an empty expansion yield one empty alternative.
    while (start <= expanded.size()) {
        size_t end = expanded.find(u';', start);
        if (end == std::u16string::npos) end = expanded.size();
        entry.alternatives.push_back(expanded.substr(start, end - start));
        start = end + 1;
    }
    row.entries.push_back(std::move(entry));
}

// Patterns collected but not yet committed are dropped here, so commit before setting the next
// description.
void FILE_FILTER_LIST::SetDescription(const char16_t* description) {
    currentDescription = description != nullptr ? description : u"";
    collected.clear();
}

// Only an absent pattern commits; an empty one is collected like any other. The description
// survives the commit.
bool FILE_FILTER_LIST::AddPatternOrCommit(std::optional<std::u16string_view> pattern) {
    if (pattern) {
        collected.emplace_back(*pattern);
        return true;
    }
    const bool added = AddGroup(currentDescription, collected);
    collected.clear();
    return added;
}

// An empty pattern list still adds a row, one without entries.
bool FILE_FILTER_LIST::AddGroup(const std::u16string& description,
                                const std::vector<std::u16string>& patterns) {
    auto row = std::make_unique<FILE_FILTER_ROW>();
    row->description = description;
    for (const std::u16string& pattern : patterns) AddPatternToRow(*row, pattern);
    rows.push_back(std::move(row));
    return true;
}

bool FILE_FILTER_LIST::AddPattern(std::u16string_view pattern) {
    auto row = std::make_unique<FILE_FILTER_ROW>();
    row->description = DescriptionOf(pattern);
    AddPatternToRow(*row, pattern);
    rows.push_back(std::move(row));
    return true;
}

bool FILE_FILTER_LIST::AddAllFiles() {
    auto row = std::make_unique<FILE_FILTER_ROW>();
    row->description = u"All Files (*.*)";
    AddPatternToRow(*row, u"*.*");
    rows.push_back(std::move(row));
    return true;
}

// Copies the original patterns and expands them afresh; a pattern found in two rows appears twice.
bool FILE_FILTER_LIST::AddAllReadableRow() {
    auto row = std::make_unique<FILE_FILTER_ROW>();
    row->description = u"All Readable Files";
    for (const auto& existing : rows) {
        for (const FILE_FILTER_ENTRY& entry : existing->entries)
            AddPatternToRow(*row, entry.pattern);
    }
    // Inserted only after the loop, which walks the same vector. Existing rows move down by one,
    // so indices taken earlier no longer match.
    rows.insert(rows.begin(), std::move(row));
    return true;
}

bool FILE_FILTER_LIST::AddRowFromTypeGroup(const FILE_TYPE_GROUP& group) {
    if (group.patterns.empty()) return false;
    auto row = std::make_unique<FILE_FILTER_ROW>();
    // The type table supplies the text only for a single unnamed pattern; several patterns without
    // a name get an empty description.
    row->description = group.patterns.size() == 1 && group.name.empty()
                           ? DescriptionOf(group.patterns.front())
                           : group.name;
    for (const std::u16string& pattern : group.patterns) AddPatternToRow(*row, pattern);
    rows.push_back(std::move(row));
    return true;
}

bool FILE_FILTER_LIST::GetCollectedPatternExtension(size_t index, std::u16string& extension) const {
    if (index >= collected.size()) return false;
    const std::u16string& pattern = collected[index];
    // The first dot counts: "*.tar.gz" gives "tar.gz", and a pattern without a dot gives an empty
    // extension.
    const size_t dot = pattern.find(u'.');
    extension = dot == std::u16string::npos ? u"" : pattern.substr(dot + 1);
    return true;
}

std::u16string BuildFilterString(const FILE_FILTER_LIST& list) {
    std::u16string text;
    BuildFilterText(list, text, FILTER_TEXT_END);
    return text;
}

// Appends to the text without clearing it. FILTER_TEXT_ONLY_COLLECTED leaves out the rows, but the
// all-files pair and the end mark still follow their own flags.
bool BuildFilterText(const FILE_FILTER_LIST& list, std::u16string& text, unsigned flags) {
    if (!(flags & FILTER_TEXT_ONLY_COLLECTED)) {
        for (const auto& row : list.rows) AppendRow(text, *row);
    }
    if (flags & (FILTER_TEXT_COLLECTED | FILTER_TEXT_ONLY_COLLECTED)) {
        for (const std::u16string& pattern : list.collected) {
            text += DescriptionOf(pattern);
            text += u'\0';
            text += pattern;
            text += u'\0';
        }
    }
    if (flags & FILTER_TEXT_ALL_FILES) {
        text += u"All Files";
        // Nulls are added as single characters because appending a literal stops at its
        // terminator.
        text += u'\0';
        text += u"*.*";
        text += u'\0';
    }
    // Each pair already ends in a null, so this one makes the double null that closes the list.
    if (flags & FILTER_TEXT_END) text += u'\0';
    return true;
}
