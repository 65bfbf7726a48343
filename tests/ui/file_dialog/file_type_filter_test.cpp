// The file types of a media importer: patterns added, copied, taken from a
// path and freed.
#include "ui/file_dialog/file_type_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/text/utf.h"

namespace {

using namespace std::string_literals;
using Patterns = std::vector<std::u16string>;

FILE_TYPE_FILTER FilterWith(const Patterns& patterns) {
    FILE_TYPE_FILTER filter;
    filter.name = u"Pictures";
    filter.value = 7;
    for (const std::u16string& pattern : patterns) AddFileTypeFilterPattern(filter, pattern);
    return filter;
}

TEST(FileTypeFilter, PatternsAreKeptAsGiven) {
    struct Case {
        const char* what;
        Patterns added;
        Patterns kept;
    };
    const Case cases[] = {
        {"nothing", {}, {}},
        {"in order", {u"png", u"jpg", u"tif"}, {u"png", u"jpg", u"tif"}},
        {"duplicates stay", {u"png", u"png"}, {u"png", u"png"}},
        {"letter case stays", {u"PNG", u"png", u"Png"}, {u"PNG", u"png", u"Png"}},
        {"an empty pattern stays", {u""}, {u""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const FILE_TYPE_FILTER filter = FilterWith(c.added);
        EXPECT_EQ(filter.patterns, c.kept);
        EXPECT_EQ(filter.name, u"Pictures");
    }
}

TEST(FileTypeFilter, AddCopiesExactlyTheGivenLength) {
    FILE_TYPE_FILTER filter;
    const std::u16string text = u"svgz;pdf"s;
    AddFileTypeFilterPattern(filter, std::u16string_view(text).substr(0, 3));
    AddFileTypeFilterPattern(filter, u"a\0b"s);  // an embedded terminator is part of it
    ASSERT_EQ(filter.patterns.size(), 2u);
    EXPECT_EQ(filter.patterns[0], u"svg");
    EXPECT_EQ(filter.patterns[1], u"a\0b"s);
}

TEST(FileTypeFilter, PatternFromThePathsExtension) {
    struct Case {
        const char16_t* path;
        Patterns patterns;
    };
    const Case cases[] = {
        {u"/home/u/photo.png", {u"png"}},
        {u"/home/u/Photo.JPG", {u"JPG"}},      // letter case kept
        {u"/home/u/archive.tar.gz", {u"gz"}},  // the last dot only
        {u"relative.svg", {u"svg"}},
        {u"/home/u/folder.d/readme", {}},  // a dot in the folder is no extension
        {u"/home/u/.profile", {}},         // nor a leading dot of the name
        {u"/home/u/name.", {}},            // an empty extension adds nothing
        {u"/home/u/", {}},
        {u"", {}},  // an empty path
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(platform::Utf16ToUtf8(c.path));
        // Whatever the filter held before is replaced.
        FILE_TYPE_FILTER filter = FilterWith({u"old", u"older"});
        CQZ_FilePath path;
        path.SetPath(c.path);
        SetFileTypeFilterFromPath(filter, path);
        EXPECT_EQ(filter.patterns, c.patterns);
        EXPECT_EQ(filter.name, u"Pictures");  // the name is not the path's business
        EXPECT_EQ(filter.value, 7u);
    }
}

TEST(FileTypeFilter, CopyReplacesThePatternsOnly) {
    const FILE_TYPE_FILTER source = FilterWith({u"dxf", u"DXF", u"dxf"});
    FILE_TYPE_FILTER target = FilterWith({u"svg"});
    target.name = u"Vector";
    target.CopyPatternsFrom(source);
    EXPECT_EQ(target.patterns, source.patterns);
    EXPECT_EQ(target.name, u"Vector");

    // The copy is independent of its source.
    target.patterns[0] = u"changed";
    EXPECT_EQ(source.patterns[0], u"dxf");

    // From an empty filter, and onto itself.
    target.CopyPatternsFrom(FILE_TYPE_FILTER{});
    EXPECT_TRUE(target.patterns.empty());
    FILE_TYPE_FILTER self = FilterWith({u"eps", u"ai"});
    self.CopyPatternsFrom(self);
    EXPECT_EQ(self.patterns, (Patterns{u"eps", u"ai"}));
}

TEST(FileTypeFilter, ClearAndFree) {
    FILE_TYPE_FILTER filter = FilterWith({u"png", u"gif"});
    filter.ClearPatterns();
    EXPECT_TRUE(filter.patterns.empty());
    EXPECT_EQ(filter.name, u"Pictures");

    filter = FilterWith({u"png", u"gif"});
    FreeFileTypeFilter(filter);
    EXPECT_TRUE(filter.patterns.empty());
    EXPECT_EQ(filter.patterns.capacity(), 0u);
    EXPECT_TRUE(filter.name.empty());
    // A freed filter can be filled again.
    AddFileTypeFilterPattern(filter, u"bmp");
    EXPECT_EQ(filter.patterns, Patterns{u"bmp"});
}

}  // namespace
