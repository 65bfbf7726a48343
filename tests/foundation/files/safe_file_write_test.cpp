#include "foundation/files/safe_file_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iterator>
#include <string>

#include "foundation/files/file_path.h"
#include "foundation/text/of_stream.h"
#include "support/file_path_of.h"
#include "support/special_targets.h"
#include "support/temp_dir.h"

namespace fs = std::filesystem;
using testing_support::PathOf;
using testing_support::TempDir;

TEST(SafeFileWrite, LeavesOldFileOnFailure) {
    TempDir dir;
    dir.write("doc.xml", "old contents");
    ASSERT_EQ(::chmod((dir / "doc.xml").c_str(), 0640), 0);
    const CQZ_FilePath doc = PathOf(dir / "doc.xml");

    {
        // Abandoned half way: the old file is whole, the temporary file gone.
        CQZ_SafeFileWrite write;
        ASSERT_TRUE(write.Begin(doc, true));
        EXPECT_TRUE(write.Write("new", 3));
        EXPECT_TRUE(fs::exists(write.TemporaryPath()));
        EXPECT_EQ(fs::path(write.TemporaryPath()).parent_path(), dir.path());
    }
    EXPECT_EQ(dir.read("doc.xml"), "old contents");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);

    CQZ_SafeFileWrite write;
    ASSERT_TRUE(write.Begin(doc, true));
    ASSERT_TRUE(write.Write("new contents", 12));
    ASSERT_TRUE(write.Commit());
    EXPECT_EQ(dir.read("doc.xml"), "new contents");
    struct stat st;
    ASSERT_EQ(::stat((dir / "doc.xml").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);  // the replaced file's permissions

    // A rename that fails is reported, and the temporary file goes.
    CQZ_SafeFileWrite late;
    const CQZ_FilePath later = PathOf(dir / "later");
    ASSERT_TRUE(late.Begin(later, true));
    ASSERT_TRUE(late.Write("x", 1));
    dir.write("later/inside.txt", "in the way");
    EXPECT_FALSE(late.Commit());
    EXPECT_NE(late.Error(), 0);
    EXPECT_FALSE(fs::exists(late.TemporaryPath()));
    EXPECT_EQ(dir.read("later/inside.txt"), "in the way");

    // Without replace, a file that appears meanwhile is kept.
    CQZ_SafeFileWrite fresh;
    ASSERT_TRUE(fresh.Begin(PathOf(dir / "fresh.txt"), false));
    ASSERT_TRUE(fresh.Write("mine", 4));
    dir.write("fresh.txt", "theirs");
    EXPECT_FALSE(fresh.Commit());
    EXPECT_EQ(fresh.Error(), EEXIST);
    EXPECT_EQ(dir.read("fresh.txt"), "theirs");

    // A target in a missing folder fails at once and creates nothing.
    CQZ_SafeFileWrite nowhere;
    EXPECT_FALSE(nowhere.Begin(PathOf(dir / "no" / "x"), true));
    EXPECT_EQ(nowhere.Error(), ENOENT);
    EXPECT_FALSE(nowhere.Commit());
    EXPECT_FALSE(PathOf(dir / "no" / "x").WriteData("x", 1, true));
}

// Saving and exporting over a cutter's device node, a FIFO, a socket or a
// link to one: through the whole-file write (PDF export, project parts) and
// through a stream of the writer's own (text exports).
TEST(SafeFileWrite, SpecialTargetsAreWrittenInPlaceOrRefusedNeverReplaced) {
    struct Road {
        const char* what;
        std::function<bool(const CQZ_FilePath&, const std::string&)> write;
    };
    const Road roads[] = {
        {"whole-file write",
         [](const CQZ_FilePath& target, const std::string& bytes) {
             return target.WriteData(bytes.data(), static_cast<std::uint32_t>(bytes.size()), true);
         }},
        {"stream of its own",
         [](const CQZ_FilePath& target, const std::string& bytes) {
             CQZ_OFStream stream;
             if (!stream.OpenReplacing(target, true, std::ios::binary, 0)) return false;
             stream << bytes;
             return stream.Close();
         }},
    };
    for (const Road& road : roads) {
        SCOPED_TRACE(road.what);
        testing_support::ExpectWritesKeepSpecialTargets(
            [&](const std::string& path, const std::string& bytes) {
                return road.write(PathOf(path), bytes);
            });
    }
}
