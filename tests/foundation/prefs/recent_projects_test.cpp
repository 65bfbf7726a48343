/*
 * Follows the recent-projects list from its order in memory through the saved XML file to the menu
 * that shows it. New entries go to the front of a list, Assign reverses the order, Save writes
 * from the back, and Load puts each element it reads in front of the one before. Most checks
 * therefore turn on which end is the newest. Tests that write the file use a fixture that points
 * the global RecentProjectsFilePath into a temporary folder. The last test looks at another duty
 * of the list: clearing temporary files that dead processes left beside the listed projects.
 */
#include "foundation/prefs/recent_projects.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "foundation/files/cloud_drive_file_data.h"
#include "platform/files/file_system.h"
#include "platform/files/temporary_files.h"
#include "support/temp_dir.h"

using testing_support::TempDir;

namespace {

CQZ_FilePath Local(const std::u16string& path) {
    return CQZ_FilePath(path);
}

// A null copy gives a cloud reference that has no local copy.
CQZ_FilePath Cloud(int kind, const std::u16string& path, const char16_t* copy) {
    CQZ_FilePath ref(path);
    ref.SetCloudKind(kind, copy);
    return ref;
}

// Lists the paths front first, so one comparison checks both the entries and their order.
std::vector<std::u16string> Paths(const CQZ_RecentProjectList& list) {
    std::vector<std::u16string> out;
    for (const auto& e : list.entries) out.push_back(e->GetPath());
    return out;
}

// Save and Load take their path from a global, so each test gets its own file here and the old
// path is put back afterwards.
class RecentFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old path has to be copied before SetPath overwrites it, or TearDown would have
        // nothing to restore.
        saved_.Assign(RecentProjectsFilePath);
        RecentProjectsFilePath.SetPath(
            CQZ_String::FromUtf8((dir / "Recent" / "RecentProjects.dat").string()).ToWString());
        // Save does not create this folder: DamagedFilesLeaveTheListAlone expects it to fail when
        // the folder is missing.
        std::filesystem::create_directories(dir / "Recent");
    }
    void TearDown() override { RecentProjectsFilePath.Assign(saved_); }
    std::string FileText() { return dir.read("Recent/RecentProjects.dat"); }
    void WriteFile(const std::string& text) { dir.write("Recent/RecentProjects.dat", text); }

    TempDir dir;
    CQZ_FilePath saved_;
};

TEST(RecentProjectList, AddMovesMatchesToTheFront) {
    CQZ_RecentProjectList list;
    list.Add(Local(u"/p/a.mesk"));
    list.Add(Local(u"/p/b.mesk"));
    list.Add(Local(u"/P/A.MESK"));  // same file in other letter case: replaces it
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{u"/P/A.MESK", u"/p/b.mesk"}));

    // A cloud file is known by its local copy; a local entry with the same text differs.
    list.Add(Cloud(FILE_LOCATION_GOOGLE_DRIVE, u"gd:x", u"/cache/x.mesk"));
    // The local copies differ only in letter case, so this replaces gd:x although the paths
    // differ. With the local gd:x2 added next, the list holds two local files, one cloud file and
    // one more local entry: 4.
    list.Add(Cloud(FILE_LOCATION_GOOGLE_DRIVE, u"gd:x2", u"/CACHE/X.mesk"));
    list.Add(Local(u"gd:x2"));
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list.entries[0]->GetLocationKind(), FILE_LOCATION_LOCAL);
    EXPECT_EQ(list.entries[1]->GetPath(), u"gd:x2");
    EXPECT_EQ(list.entries[1]->GetLocationKind(), FILE_LOCATION_GOOGLE_DRIVE);
    // A cloud reference without a local copy matches nothing.
    list.Add(Cloud(FILE_LOCATION_SKYDRIVE, u"sd:y", nullptr));
    // Equal in every argument to the one before, yet both stay, which takes the count from 4 to 6.
    list.Add(Cloud(FILE_LOCATION_SKYDRIVE, u"sd:y", nullptr));
    EXPECT_EQ(list.Count(), 6);

    // Adding an entry of the list itself keeps that very object.
    CQZ_FilePath* last = list.entries.back().get();
    // The argument is a reference to an object the list owns. Add has to move that object to the
    // front; storing a copy and deleting the original would change the address compared next.
    list.Add(*last);
    EXPECT_EQ(list.entries.front().get(), last);
    EXPECT_EQ(list.Count(), 6);
}

TEST(RecentProjectList, TheMaximumBoundsTheSearch) {
    CQZ_RecentProjectList list;
    // Leaves l at index 0 and a at index 11. The maximum of 10 limits how far Add looks for a
    // match, not how many entries the list may hold.
    for (int i = 0; i < 12; ++i) list.Add(Local(u"/p/" + std::u16string(1, u'a' + i)));
    EXPECT_EQ(list.Count(), 12);  // never cut
    list.Add(Local(u"/p/a"));     // entry 11: beyond the searched 10, so a second copy
    EXPECT_EQ(list.Count(), 13);
    list.Add(Local(u"/p/l"));  // entry 1: found
    EXPECT_EQ(list.Count(), 13);

    CQZ_RecentProjectList copy;
    copy.maximum = 3;
    // The 3 does not survive: after Assign the limit reads 10 again, and the first entry of the
    // copy is the last one of the source.
    copy.Assign(list);
    EXPECT_EQ(copy.maximum, 10);
    EXPECT_EQ(copy.entries.front()->GetPath(), list.entries.back()->GetPath());

    // Valid indexes run from 0 to Count() - 1, so with 13 entries both -1 and 13 are refused.
    // Removing index 0 takes out l, which the last Add moved to the front, and brings the second
    // copy of a back to the front.
    EXPECT_FALSE(list.RemoveAt(-1));
    EXPECT_FALSE(list.RemoveAt(13));
    EXPECT_TRUE(list.RemoveAt(0));
    EXPECT_EQ(list.entries[0]->GetPath(), u"/p/a");
    list.Reset();
    EXPECT_EQ(list.Count(), 0);
}

TEST(RecentProjectList, RemoveMissingKeepsExistingFilesInOrder) {
    TempDir dir;
    const std::u16string a = CQZ_String::FromUtf8(dir.write("a.mesk", "x").string()).ToWString();
    const std::u16string b = CQZ_String::FromUtf8(dir.write("b.mesk", "x").string()).ToWString();
    CQZ_RecentProjectList list;
    list.Add(Local(a));
    list.Add(Local(u"/nowhere/c.mesk"));
    // An empty path names no existing file, so it goes the same way as the missing one.
    list.Add(Local(u""));
    list.Add(Local(b));
    list.RemoveMissing();
    // b was added last and so stands before a; removing the two entries between them must not
    // change that.
    EXPECT_EQ(Paths(list), (std::vector<std::u16string>{b, a}));
}

TEST_F(RecentFileTest, SavingWritesTheLastEntriesNewestFirst) {
    CQZ_RecentProjectList menuList;
    for (int i = 0; i < 12; ++i)
        menuList.Add(Local(u"/p/" + std::u16string(1, u'a' + i) + u".mesk"));
    // The preferences' copy has the newest last; the file names it first.
    CQZ_RecentProjectList prefsList;
    // Adding a to l leaves l in front, and Assign turns that round, so prefsList ends with l. Save
    // starts at that end and stops after 10 entries, l down to c, which leaves out b and a.
    prefsList.Assign(menuList);
    ASSERT_TRUE(prefsList.Save());
    const std::string text = FileText();
    // The opening xml tag is an ordinary element, not an XML declaration with question marks, so
    // it needs the closing tag checked below. Position 0 also proves that nothing comes before it.
    EXPECT_EQ(text.find("<xml version=\"1.0\" encoding=\"UTF-8\">\n<recent_projects>\n<recent "
                        "path=\"/p/l.mesk\" t=\"l\" />\n"),
              0u)
        << text;
    EXPECT_NE(text.find("<recent path=\"/p/c.mesk\" t=\"l\" />\n</recent_projects>\n"),
              std::string::npos);
    EXPECT_EQ(text.find("/p/b.mesk"), std::string::npos);  // only 10 are saved
    // The closing tag and its two line breaks make 8 characters.
    EXPECT_EQ(text.substr(text.size() - 8), "\n</xml>\n");

    CQZ_RecentProjectList loaded;
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.Count(), 10);
    // l is read first and then pushed back by each later element, so it ends up last, just as in
    // prefsList.
    EXPECT_EQ(loaded.entries.back()->GetPath(), u"/p/l.mesk");
    EXPECT_EQ(loaded.entries.front()->GetPath(), u"/p/c.mesk");
}

// Assign reverses once, while Save and Load together keep the order. If one of the three changed
// direction, a comparison here would fail.
TEST_F(RecentFileTest, AssignSaveAndLoadKeepTheOrder) {
    CQZ_RecentProjectList a;
    a.Add(Local(u"C"));
    a.Add(Local(u"B"));
    a.Add(Local(u"A"));  // A, B, C
    CQZ_RecentProjectList copy;
    copy.Assign(a);
    EXPECT_EQ(Paths(copy), (std::vector<std::u16string>{u"C", u"B", u"A"}));
    ASSERT_TRUE(copy.Save());
    CQZ_RecentProjectList loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(Paths(loaded), Paths(copy));
}

TEST_F(RecentFileTest, CloudAndMemoryEntriesRoundTrip) {
    CQZ_RecentProjectList list;
    // The path and the id hold characters that have a meaning in XML, so the writer must escape
    // them and the reader must turn them back.
    CQZ_FilePath gd = Cloud(FILE_LOCATION_GOOGLE_DRIVE, u"Drive <one> & \"two\"", u"/cache/g.mesk");
    gd.googleDrive->SetId(u"id&1");
    gd.googleDrive->SetModifiedTime(u"2024-01-02");
    gd.googleDrive->revision = 7;
    list.Add(gd);
    list.Add(Cloud(FILE_LOCATION_SKYDRIVE, u"sky", u"/cache/s.mesk"));
    ASSERT_TRUE(list.Save());
    const std::string text = FileText();
    // This compares exact text, so the order of the attributes counts as well: path, t, cp, id,
    // mt, rv.
    EXPECT_NE(text.find("<recent path=\"Drive &lt;one&gt; &amp; &quot;two&quot;\" t=\"gd\" "
                        "cp=\"/cache/g.mesk\" "
                        "id=\"id&amp;1\" mt=\"2024-01-02\" rv=\"7\" />"),
              std::string::npos)
        << text;
    // No id or time was set for this entry, and both attributes are left out. The revision is
    // written even when it is 0.
    EXPECT_NE(text.find("t=\"sd\" cp=\"/cache/s.mesk\" rv=\"0\" />"), std::string::npos);

    CQZ_RecentProjectList loaded;
    ASSERT_TRUE(loaded.Load());
    ASSERT_EQ(loaded.Count(), 2);
    // Save writes the Drive entry first because it is at the back. Load then puts sky in front of
    // it, so it is at index 1 again.
    const CQZ_FilePath& back = *loaded.entries[1];
    EXPECT_EQ(back.GetPath(), u"Drive <one> & \"two\"");
    ASSERT_EQ(back.GetLocationKind(), FILE_LOCATION_GOOGLE_DRIVE);
    EXPECT_EQ(back.localCopy->GetPath(), u"/cache/g.mesk");
    EXPECT_EQ(back.googleDrive->GetId()->view(), u"id&1");
    EXPECT_EQ(back.googleDrive->revision, 7);
}

TEST_F(RecentFileTest, TheReaderAcceptsMoreThanTheWriterWrites) {
    // Four elements count. Names are case-sensitive, which drops Recent, and the element under
    // other is outside recent_projects. The first element read ends at index 3, just before the
    // kept entry, and the last one, which has no path, at index 0.
    WriteFile(
        "<xml><recent_projects>"
        "<recent path=\"/d.mesk\" t=\"db\" cp=\"/cache/d.mesk\" id=\"i\" rv=\"r5\" lw=\"w\"/>"
        "<recent path=\"mem\" t=\"uidoc\" bm=\"aGVsbG8=\" cp=\"/cache/m.mesk\"/>"
        "<recent path=\"/g.mesk\" t=\"gd\" rv=\"x\"/>"
        "<recent t=\"l\"/>"
        "<Recent path=\"/ignored\"/>"
        "</recent_projects><other><recent path=\"/also-ignored\"/></other></xml>");
    CQZ_RecentProjectList list;
    list.Add(Local(u"/kept.mesk"));
    ASSERT_TRUE(list.Load());
    ASSERT_EQ(list.Count(), 5);  // loading adds to what the list holds
    EXPECT_EQ(list.entries[4]->GetPath(), u"/kept.mesk");
    const CQZ_FilePath& db = *list.entries[3];
    ASSERT_EQ(db.GetLocationKind(), FILE_LOCATION_DROPBOX);
    // For Dropbox rv is kept as text, while a Google Drive revision is a number.
    EXPECT_EQ(db.dropBox->revision->view(), u"r5");
    EXPECT_EQ(db.dropBox->secondText->view(), u"w");
    const CQZ_FilePath& mem = *list.entries[2];
    ASSERT_EQ(mem.GetLocationKind(), FILE_LOCATION_MEMORY);
    // Loading decodes the base64 text in bm. The bytes are compared by their stored size, so the
    // check does not count on a terminating zero.
    EXPECT_EQ(std::string(reinterpret_cast<char*>(mem.memoryData->bytes), mem.memoryData->size),
              "hello");
    EXPECT_EQ(mem.localCopy->GetPath(), u"/cache/m.mesk");
    EXPECT_EQ(list.entries[1]->GetLocationKind(), FILE_LOCATION_LOCAL);  // "gd" without "cp"
    EXPECT_TRUE(list.entries[0]->IsEmpty());  // no "path": an empty entry
}

TEST_F(RecentFileTest, DamagedFilesLeaveTheListAlone) {
    // The last case nests entities: a is 10 letters, b is ten a, c ten b and d ten c, so d stands
    // for 10,000 letters and the path for 60,000 once expanded.
    const std::string cases[] = {
        "",
        "<xml><recent_projects><recent path=\"/a\"",  // truncated
        "\xFF\xFE\x00<\x00x\x00",                     // binary
        "<!DOCTYPE x [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\"><!ENTITY d "
        "\"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\">]>"
        "<xml><recent_projects><recent path=\"&d;&d;&d;&d;&d;&d;\"/></recent_projects></xml>",
    };
    for (const std::string& bytes : cases) {
        WriteFile(bytes);
        CQZ_RecentProjectList list;
        list.Add(Local(u"/kept"));
        // The result is not compared, because a reader may accept part of a damaged file. What
        // counts is that the kept entry stays last and that at most one entry came in front of it.
        list.Load();
        EXPECT_EQ(list.entries.back()->GetPath(), u"/kept");
        EXPECT_LE(list.Count(), 2);
    }
    std::filesystem::remove(dir / "Recent" / "RecentProjects.dat");
    CQZ_RecentProjectList list;
    // For a missing file the result does matter: Load must return false and add nothing.
    EXPECT_FALSE(list.Load());
    EXPECT_EQ(list.Count(), 0);
    // A folder that cannot be written: Save fails and keeps any old file.
    RecentProjectsFilePath.SetPath(
        CQZ_String::FromUtf8((dir / "missing" / "x.dat").string()).ToWString());
    list.Add(Local(u"/a"));
    EXPECT_FALSE(list.Save());
}

TEST_F(RecentFileTest, AHugeFileLoadsInReasonableTime) {
    // The program writes at most the maximum; a file with far more entries
    // keeps what a complete read would show (the file's last entries, last
    // one first) without a quadratic number of moves.
    std::string text = "<xml><recent_projects>";
    const int count = 20000;
    for (int i = 0; i < count; ++i)
        text += "<recent path=\"/p" + std::to_string(i) + "\" t=\"l\"/>";
    text += "</recent_projects></xml>";
    WriteFile(text);
    CQZ_RecentProjectList list;
    ASSERT_TRUE(list.Load());
    // Load may keep more than the maximum, so only a lower bound is required.
    ASSERT_GE(list.Count(), 10);
    // Element 19999 is read last and stands at index 0, so index i holds number 19999 - i, down to
    // 19990 at index 9.
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(list.entries[i]->GetPath(),
                  u"/p" + CQZ_String::FromUtf8(std::to_string(count - 1 - i)).ToWString());
}

// Records what the recent-projects menu asks of a menu.
class FakeMenu : public CQZ_MenuInterface {
public:
    std::vector<std::pair<std::int32_t, std::u16string>> items;
    // A log of calls in order. Plain appends and RemoveAllItems are not logged and show only in
    // items.
    std::vector<std::string> calls;
    bool CreateSubMenu() override {
        calls.push_back("create");
        return true;
    }
    bool AppendItem(std::int32_t id, const char16_t* text, bool ownerDraw) override {
        // The text is copied into a string, so it must not be null and must end with a zero, but
        // it need not outlive the call.
        items.emplace_back(id, text);
        if (ownerDraw) calls.push_back("owner-draw");
        return true;
    }
    bool RemoveAllItems() override {
        items.clear();
        return true;
    }
    bool RemoveItemAt(int position) override {
        // The position must name an existing item, since erase does not check it.
        items.erase(items.begin() + position);
        calls.push_back("remove " + std::to_string(position));
        return true;
    }
    int ItemCount() const override { return static_cast<int>(items.size()); }
    bool SetSubMenuAt(int position, CQZ_MenuInterface& /*sub*/, std::int32_t id) override {
        calls.push_back("hang " + std::to_string(position) + " " + std::to_string(id));
        return true;
    }
    void DestroyMenu() override { calls.push_back("destroy"); }
};

TEST_F(RecentFileTest, TheMenuShowsAndRemovesEntries) {
    FakeMenu parent, sub;
    // The menu goes on using sub in Rebuild and Destroy. Locals are destroyed in reverse order, so
    // sub, declared first, outlives it.
    CQZ_RecentProjectMenu menu(&sub);
    ASSERT_TRUE(menu.AttachToMenu(parent, 26));
    EXPECT_EQ(menu.firstCommandId, 5000);
    EXPECT_EQ(parent.calls, (std::vector<std::string>{"hang 26 3000"}));
    EXPECT_EQ(sub.calls, (std::vector<std::string>{"create"}));
    EXPECT_EQ(menu.GetEntry(5000), nullptr);  // nothing shown yet

    for (int i = 0; i < 12; ++i) menu.list.Add(Local(u"/p/" + std::u16string(1, u'a' + i)));
    // Shows 10 of the 12 entries. Entry i gets the id 5000 + i, so l to c take 5000 to 5009, and
    // 5010 finds nothing although the list has an entry at index 10.
    ASSERT_TRUE(menu.Rebuild());
    ASSERT_EQ(sub.items.size(), 10u);
    EXPECT_EQ(sub.items[0], (std::pair<std::int32_t, std::u16string>{5000, u"/p/l"}));
    EXPECT_EQ(sub.items[9].first, 5009);
    EXPECT_EQ(menu.GetEntry(5000)->GetPath(), u"/p/l");
    EXPECT_EQ(menu.GetEntry(4999), nullptr);
    EXPECT_EQ(menu.GetEntry(5010), nullptr);

    menu.RemoveItem(4999);  // outside: ignored
    // The id 5001 means index 1, which is k. The entries behind it move up, so j now answers to
    // 5001. The call also saves the list: the file is read below without a Save in this test.
    menu.RemoveItem(5001);
    EXPECT_EQ(menu.list.Count(), 11);
    EXPECT_EQ(menu.GetEntry(5001)->GetPath(), u"/p/j");
    // Saved as the preferences would save it: the newest entry first in the file.
    EXPECT_NE(FileText().find("<recent_projects>\n<recent path=\"/p/l\""), std::string::npos)
        << FileText();
    CQZ_RecentProjectList loaded;
    ASSERT_TRUE(loaded.Load());
    EXPECT_EQ(loaded.entries.back()->GetPath(), u"/p/l");
    // Destroy empties the list as well as the menu.
    menu.Destroy();
    EXPECT_EQ(sub.calls.back(), "destroy");
    EXPECT_EQ(menu.list.Count(), 0);
}

}  // namespace

namespace {

// A project's temporary file of a save whose process is gone, untouched
// for an hour.
std::filesystem::path LeftByAKilledSave(const std::filesystem::path& project) {
    const pid_t child = ::fork();
    // Uses _exit so that the child skips the exit handlers and buffered output it inherited from
    // the test program.
    if (child == 0) _exit(0);
    std::uint64_t start = 0;
    // Until waitpid collects it, the ended child keeps its process id, so the id cannot pass to
    // another process while the start time is read. The loop tries up to 1000 times, about a
    // millisecond apart.
    for (int i = 0; i < 1000 && !platform::ProcessStartTime(child, start); ++i) ::usleep(1000);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The name carries both the id and the start time, because an id alone may later belong to
    // another process.
    const std::filesystem::path left =
        project.parent_path() /
        platform::TemporaryNameFor(project.filename().string(), child, start, "abcdefgh");
    std::ofstream(left) << "<xml>";
    // Has to follow the write, which would set the time to now again. The unnamed stream above is
    // already closed at the end of its statement.
    std::filesystem::last_write_time(
        left, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
    return left;
}

}  // namespace

TEST(RecentProjectList, StaleSaveFilesOfListedProjectsGoOthersStay) {
    TempDir dir;
    std::filesystem::create_directories(dir / "a");
    std::filesystem::create_directories(dir / "b");
    const std::filesystem::path first = dir.write("a/one.mesk5", "x");
    const std::filesystem::path second = dir.write("b/two.mesk5", "x");
    const std::filesystem::path unlisted = dir.write("a/three.mesk5", "x");
    const std::filesystem::path staleFirst = LeftByAKilledSave(first);
    const std::filesystem::path staleSecond = LeftByAKilledSave(second);
    // This one lies in the same folder as staleFirst, so a cleanup that went by folder instead of
    // by project name would delete it too.
    const std::filesystem::path staleUnlisted = LeftByAKilledSave(unlisted);
    // A save of this process under way.
    platform::AtomicFile live;
    ASSERT_EQ(live.Open(first.string()), 0);

    CQZ_RecentProjectList list;
    list.Add(CQZ_FilePath(CQZ_String::FromUtf8(first.string()).ToWString()));
    list.Add(CQZ_FilePath(CQZ_String::FromUtf8(second.string()).ToWString()));
    // Neither the file nor its folder exists; the cleanup has to get past this entry, and it adds
    // nothing to the count.
    list.Add(CQZ_FilePath(CQZ_String::FromUtf8((dir / "gone" / "x.mesk5").string()).ToWString()));
    EXPECT_EQ(list.RemoveStaleSaveFiles(), 2);
    EXPECT_FALSE(std::filesystem::exists(staleFirst));
    EXPECT_FALSE(std::filesystem::exists(staleSecond));
    EXPECT_TRUE(std::filesystem::exists(staleUnlisted)) << "only listed projects are looked at";
    // Belongs to the same project as staleFirst, but its process is still running, so it has to
    // stay.
    EXPECT_TRUE(std::filesystem::exists(live.TemporaryPath()));
    EXPECT_TRUE(std::filesystem::exists(first));
    live.Discard();
}
