// The list of built-in resources one start asked for, which the next start
// reads ahead: requests are listed in the order they first came, reading
// ahead is no request, the program's list comes back as written, and a list
// of another build or a damaged one is not used.
#include "platform/resources/startup_reading.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/resources/built_in_resources.h"
#include "platform/resources/resource_module.h"
#include "resources/resource_index.h"
#include "support/temp_dir.h"

namespace {

using platform::BuiltInResources;

// The first index entries of three different elements.
std::vector<const res::IndexedResource*> ThreeElements() {
    std::vector<const res::IndexedResource*> found;
    for (const res::IndexedResource& entry : res::kResourceIndex) {
        bool seen = false;
        for (const res::IndexedResource* other : found) seen = seen || other->element == entry.element;
        if (!seen) found.push_back(&entry);
        if (found.size() == 3) break;
    }
    return found;
}

TEST(StartupReading, RequestsAreListedInTheOrderTheyFirstCame) {
    BuiltInResources files;
    const std::vector<const res::IndexedResource*> entries = ThreeElements();
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_TRUE(files.AskedFor().empty());
    ASSERT_NE(files.Holding(entries[1]->kind, entries[1]->id), nullptr);
    ASSERT_NE(files.Holding(entries[0]->kind, entries[0]->id), nullptr);
    ASSERT_NE(files.Holding(entries[1]->kind, entries[1]->id), nullptr);
    EXPECT_EQ(files.AskedFor(),
              (std::vector<std::size_t>{entries[1]->element, entries[0]->element}));
    // Reading ahead reads, but asks for nothing; an element out of range is
    // left out.
    files.ReadElements({entries[2]->element, BuiltInResources::ElementCount(), 1u << 30});
    EXPECT_EQ(files.ElementsRead(), 3u);
    EXPECT_EQ(files.AskedFor().size(), 2u);
    // What was read ahead is found without reading again, and is a request
    // once asked for.
    ASSERT_NE(files.Holding(entries[2]->kind, entries[2]->id), nullptr);
    EXPECT_EQ(files.ElementsRead(), 3u);
    EXPECT_EQ(files.AskedFor().back(), entries[2]->element);
}

TEST(StartupReading, TheProgramsListComesBackAsWritten) {
    std::u16string text;
    ASSERT_TRUE(platform::ProgramModule().FindString(res::kResourceIndex[0].id, text));
    testing_support::TempDir dir;
    const std::string path = (dir / "cache" / "zevadezode" / "start-up-resources").string();
    ASSERT_TRUE(platform::WriteStartupReadingList(path));
    const std::vector<std::size_t> asked = platform::ProgramBuiltInResources().AskedFor();
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(platform::ReadStartupReadingList(path), asked);
    // Written again over the first.
    ASSERT_TRUE(platform::WriteStartupReadingList(path));
    EXPECT_EQ(platform::ReadStartupReadingList(path), asked);
}

TEST(StartupReading, AListOfAnotherBuildOrADamagedOneIsNotUsed) {
    testing_support::TempDir dir;
    const std::string good = (dir / "good").string();
    ASSERT_TRUE(platform::WriteStartupReadingList(good));
    std::string header = dir.read("good");
    header = header.substr(0, header.find('\n') + 1);
    ASSERT_GT(header.size(), 10u);
    std::string otherBuild = header;
    otherBuild[otherBuild.size() - 2] = otherBuild[otherBuild.size() - 2] == '1' ? '2' : '1';
    const std::string outOfRange = std::to_string(BuiltInResources::ElementCount());
    struct Case {
        const char* name;
        std::string text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"another build", otherBuild + "3\n"},
        {"no header", "3\n4\n"},
        {"not a number", header + "3\n4x\n"},
        {"negative", header + "-3\n"},
        {"out of range", header + "3\n" + outOfRange + "\n"},
        {"cut short", header + "3\n4"},
        {"too large", header + std::string(70000, '1') + "\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(platform::ReadStartupReadingList(dir.write(c.name, c.text).string()).empty());
    }
    EXPECT_TRUE(platform::ReadStartupReadingList((dir / "missing").string()).empty());
    EXPECT_TRUE(platform::ReadStartupReadingList(dir.path().string()).empty());
    const std::string fifo = (dir / "pipe").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    EXPECT_TRUE(platform::ReadStartupReadingList(fifo).empty());  // never blocks
    // The header alone is an empty list, and a good one reads.
    EXPECT_TRUE(platform::ReadStartupReadingList(dir.write("alone", header).string()).empty());
    EXPECT_EQ(platform::ReadStartupReadingList(dir.write("two", header + "3\n4\n").string()),
              (std::vector<std::size_t>{3, 4}));
}

}  // namespace
