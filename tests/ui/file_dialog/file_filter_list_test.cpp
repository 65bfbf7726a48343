// File-type filters: pattern forms, the file-type table and the filter text
// handed to the file dialogs.
#include "ui/file_dialog/file_filter_list.h"

#include <gtest/gtest.h>

#include "ui/file_dialog/file_type_table.h"

namespace {

using namespace std::string_literals;

// Normalizing only adds or strips the leading star and dot and keeps the letter case. Expanding
// also replaces a known extension by its whole family in lower case, so *.JPG normalizes to itself
// but expands to *.jpg;*.jpeg.
TEST(FilePatterns, NormalizeAndExpand) {
    struct Case {
        std::u16string pattern;
        bool withStar;
        std::u16string normalized;
        std::u16string expanded;
    };
    const Case cases[] = {
        {u"*.svg", true, u"*.svg", u"*.svg"},
        {u"*.svg", false, u"svg", u"svg"},
        {u"svg", true, u"*.svg", u"*.svg"},
        {u".svg", false, u"svg", u"svg"},
        {u"*.html", true, u"*.html", u"*.htm;*.html"},
        {u"*.html", false, u"html", u"htm;html"},
        {u"*.JPG", true, u"*.JPG", u"*.jpg;*.jpeg"},
        {u"*.tiff", false, u"tiff", u"tif;tiff"},
        {u"*.mpg", true, u"*.mpg", u"*.mpg;*.mpeg;*.mp3"},
        {u"*.*", true, u"*.*", u"*.*"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pattern.begin(), c.pattern.end()));
        EXPECT_EQ(NormalizePattern(c.pattern, c.withStar), c.normalized);
        EXPECT_EQ(ExpandFilePattern(c.pattern, c.withStar), c.expanded);
    }
}

// The look-up is case-sensitive, and a miss leaves the caller's string as it was. A hit can name
// another extension than the one asked for: *.pct yields PICT (*.pict).
TEST(FileTypeTable, ExactLookUp) {
    std::u16string description = u"untouched";
    EXPECT_FALSE(GetFileTypeDescription(u"*.JPG", description));
    EXPECT_EQ(description, u"untouched");
    EXPECT_FALSE(GetFileTypeDescription(u"*.xyz", description));
    ASSERT_TRUE(GetFileTypeDescription(u"*.jpg", description));
    EXPECT_EQ(description, u"JPEG (*.jpg)");
    ASSERT_TRUE(GetFileTypeDescription(u"*.pct", description));
    EXPECT_EQ(description, u"PICT (*.pict)");
    ASSERT_TRUE(GetFileTypeDescription(u"*.xxx", description));
    EXPECT_EQ(description, u"Singer (*.xxx)");
}

// A group without patterns adds no row. A pattern missing from the table gets an empty
// description, so its row starts directly with a terminator, and a nameless group takes the
// table's description for its pattern.
TEST(FileFilterList, RowsFromPatternsAndGroups) {
    FILE_FILTER_LIST list;
    list.AddPattern(u"*.jpg");
    list.AddPattern(u"*.xyz");
    EXPECT_FALSE(list.AddRowFromTypeGroup(FILE_TYPE_GROUP{u"Nothing", {}}));
    list.AddRowFromTypeGroup(FILE_TYPE_GROUP{u"", {u"*.svg"}});
    list.AddRowFromTypeGroup(FILE_TYPE_GROUP{u"Vector", {u"*.svg", u"*.pdf"}});
    // The s suffix keeps the embedded terminators; as a plain literal the expected text would end
    // at the first one.
    EXPECT_EQ(BuildFilterString(list),
              u"JPEG (*.jpg)\0*.jpg;*.jpeg\0"
              u"\0*.xyz\0"
              u"SVG (*.svg)\0*.svg\0"
              u"Vector\0*.svg;*.pdf\0\0"s);
    // The row stores the pattern as it was given. The extra *.jpeg appears only when the text is
    // built.
    ASSERT_EQ(list.rows[0]->entries.size(), 1u);
    EXPECT_EQ(list.rows[0]->entries[0].pattern, u"*.jpg");
}

// Patterns gather under the current description until a nullopt turns them into a row and empties
// the collection. Their index starts at 0, so with two collected, 1 is the last and 2 is refused.
TEST(FileFilterList, CollectedGroupsAndAllReadable) {
    FILE_FILTER_LIST list;
    list.SetDescription(u"Images");
    list.AddPatternOrCommit(u"*.png");
    list.AddPatternOrCommit(u"*.tiff");
    std::u16string extension;
    ASSERT_TRUE(list.GetCollectedPatternExtension(1, extension));
    EXPECT_EQ(extension, u"tiff");
    EXPECT_FALSE(list.GetCollectedPatternExtension(2, extension));
    list.AddPatternOrCommit(std::nullopt);
    EXPECT_TRUE(list.collected.empty());
    list.SetDescription(u"Empty");
    list.AddPatternOrCommit(std::nullopt);  // a row without entries
    list.AddAllReadableRow();

    // The text is appended to what the string already holds. The row of all readable files comes
    // first although it was added last, and it merges the patterns of the other rows.
    std::u16string text = u"head"s;
    BuildFilterText(list, text, FILTER_TEXT_ALL_FILES | FILTER_TEXT_END);
    EXPECT_EQ(text,
              u"head"
              u"All Readable Files\0*.png;*.tif;*.tiff\0"
              u"Images\0*.png;*.tif;*.tiff\0"
              u"Empty\0\0"
              u"All Files\0*.*\0\0"s);
}

// Each collected pattern becomes a row of its own and the description Open is not used.
// FILTER_TEXT_ONLY_COLLECTED also leaves out the existing rows, and without FILTER_TEXT_END the
// closing terminator is missing.
TEST(FileFilterList, CollectedPatternsAsRowsOfTheirOwn) {
    FILE_FILTER_LIST list;
    list.AddAllFiles();
    list.SetDescription(u"Open");
    list.AddPatternOrCommit(u"*.svg");
    list.AddPatternOrCommit(u"*.qq");
    std::u16string text;
    BuildFilterText(list, text, FILTER_TEXT_ONLY_COLLECTED);
    EXPECT_EQ(text, u"SVG (*.svg)\0*.svg\0\0*.qq\0"s);
    text.clear();
    BuildFilterText(list, text, FILTER_TEXT_COLLECTED | FILTER_TEXT_END);
    EXPECT_EQ(text, u"All Files (*.*)\0*.*\0SVG (*.svg)\0*.svg\0\0*.qq\0\0"s);
}

TEST(FileFilterList, HasNoSizeLimits) {
    // Long lists once overran fixed buffers: every row and pattern stays.
    FILE_FILTER_LIST list;
    list.SetDescription(u"Many");
    const std::u16string longPattern = u"*." + std::u16string(300, u'x');
    for (int i = 0; i < 600; ++i) list.AddPatternOrCommit(longPattern);
    list.AddPatternOrCommit(std::nullopt);
    ASSERT_EQ(list.rows.size(), 1u);
    ASSERT_EQ(list.rows[0]->entries.size(), 600u);
    EXPECT_EQ(list.rows[0]->entries.back().pattern, longPattern);
    const std::u16string text = BuildFilterString(list);
    // Description and its terminator, 600 patterns of 302 characters, 599 semicolons between them,
    // the row's terminator and the closing one: 181,806 in all. Equal patterns are not merged.
    EXPECT_EQ(text.size(), 4 + 1 + 600 * longPattern.size() + 599 + 1 + 1);
}

}  // namespace
