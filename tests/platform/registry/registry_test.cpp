/*
 * Exercises a registry kept in one file: changes are made through key handles, held in memory, and
 * written out when a key is closed. Tests set the store file, change values, close the key, then
 * set the file again to drop what is in memory and see what really reached the disk. Others plant
 * files of their own, built with a valid check sum where the damage is meant to lie deeper. The
 * store and its last problem are shared by the whole process, so the fixture points the store at a
 * temporary folder and back again.
 */
#include "platform/registry/registry.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <vector>

#include "support/little_endian.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

using namespace platform;
using testing_support::Append32;
using testing_support::TempDir;

namespace {

constexpr const char16_t* kKey = u"SOFTWARE\\Tornwell\\ZevadezOde";

// Gives each test an empty store in a folder of its own. The helpers use the key kKey and take the
// handle to work on, which the test must close itself to have its changes saved.
class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override { RegistrySetStoreFile(file()); }
    // Runs before the temporary folder is destroyed, so the store no longer points into it by
    // then.
    void TearDown() override { RegistrySetStoreFile(RegistryDefaultStoreFile()); }
    // The "cfg" folder does not exist at first, so in tests that do not make it, the first save
    // has to.
    std::filesystem::path file() const { return dir / "cfg" / "registry.dat"; }

    // Re-reads the file as a fresh process would.
    void Reload() { RegistrySetStoreFile(file()); }

    // Creates the key if it is missing, even for read access, so a test may open it on an empty
    // store. On failure the test is marked as failed and the result may be null.
    HKEY Open(std::uint32_t access = KEY_READ_WRITE) {
        HKEY key = nullptr;
        EXPECT_EQ(RegCreateKeyExW(HKEY_CURRENT_USER, kKey, access, &key), REG_STATUS_SUCCESS);
        return key;
    }
    // A failed assertion here leaves this helper but not the test that called it.
    void SetDword(HKEY key, const char16_t* name, std::uint32_t v) {
        ASSERT_EQ(
            RegSetValueExW(key, name, REG_DWORD, reinterpret_cast<const std::uint8_t*>(&v), 4),
            REG_STATUS_SUCCESS);
    }
    // False covers every failure alike: a missing value, a handle without read access, or stored
    // data longer than four bytes.
    bool GetDword(HKEY key, const char16_t* name, std::uint32_t& v) {
        std::uint32_t size = 4;
        return RegQueryValueExW(key, name, nullptr, reinterpret_cast<std::uint8_t*>(&v), &size) ==
               0;
    }

    TempDir dir;
};

TEST_F(RegistryTest, ValuesOfEveryTypeSurviveAReload) {
    HKEY key = Open();
    const std::uint8_t binary[] = {0, 1, 2, 0xFF};
    const char16_t text[] = u"Grüße";
    // The literal adds a terminator of its own, so the array holds a, NUL, b, NUL, NUL: 10 bytes,
    // ending in the double NUL that closes a string list.
    const char16_t multi[] = u"a\0b\0";
    SetDword(key, u"count", 42);
    ASSERT_EQ(RegSetValueExW(key, u"blob", REG_BINARY, binary, sizeof binary), 0);
    ASSERT_EQ(RegSetValueExW(key, u"text", REG_SZ, reinterpret_cast<const std::uint8_t*>(text),
                             sizeof text),
              0);
    ASSERT_EQ(RegSetValueExW(key, u"list", REG_MULTI_SZ,
                             reinterpret_cast<const std::uint8_t*>(multi), sizeof multi),
              0);
    // A null pointer is accepted with a length of zero and must store an empty value, not skip it.
    ASSERT_EQ(RegSetValueExW(key, u"empty", REG_BINARY, nullptr, 0), 0);
    ASSERT_EQ(RegCloseKey(key), REG_STATUS_SUCCESS);

    struct stat st;
    ASSERT_EQ(::stat(file().c_str(), &st), 0);
    // The settings are for their owner alone: no bits for the group or for others.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    Reload();
    key = Open(KEY_READ);
    std::uint32_t v = 0;
    EXPECT_TRUE(GetDword(key, u"COUNT", v));  // names ignore case
    EXPECT_EQ(v, 42u);
    struct Expect {
        const char16_t* name;
        std::uint32_t type;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {u"blob", REG_BINARY, {binary, binary + sizeof binary}},
        {u"text",
         REG_SZ,
         {reinterpret_cast<const std::uint8_t*>(text),
          reinterpret_cast<const std::uint8_t*>(text) + sizeof text}},
        {u"list",
         REG_MULTI_SZ,
         {reinterpret_cast<const std::uint8_t*>(multi),
          reinterpret_cast<const std::uint8_t*>(multi) + sizeof multi}},
        {u"empty", REG_BINARY, {}},
    };
    for (const Expect& c : cases) {
        std::uint32_t type = 0, size = 0;
        // With no buffer the query succeeds and gives the type and size, which the second query
        // then uses.
        ASSERT_EQ(RegQueryValueExW(key, c.name, &type, nullptr, &size), 0);
        EXPECT_EQ(type, c.type);
        std::vector<std::uint8_t> got(size);
        ASSERT_EQ(RegQueryValueExW(key, c.name, &type, got.data(), &size), 0);
        EXPECT_EQ(got, c.bytes);
    }
    RegCloseKey(key);
}

TEST_F(RegistryTest, QueriesFollowTheSizeProtocol) {
    HKEY key = Open();
    const std::uint8_t eight[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_EQ(RegSetValueExW(key, u"d", REG_BINARY, eight, 8), 0);

    std::uint8_t buffer[4] = {9, 9, 9, 9};
    std::uint32_t size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"d", nullptr, buffer, &size), REG_STATUS_MORE_DATA);
    EXPECT_EQ(size, 8u);
    EXPECT_EQ(buffer[0], 9);  // untouched
    // The refused query has put 8 here; left so, it would claim more room than the 4 bytes of the
    // buffer.
    size = 4;
    EXPECT_EQ(RegQueryValueExW(key, u"missing", nullptr, buffer, &size), REG_STATUS_NOT_FOUND);
    EXPECT_EQ(RegDeleteValueW(key, u"missing"), REG_STATUS_NOT_FOUND);
    // Deleting ignores case as well: "D" removes the value stored as "d".
    EXPECT_EQ(RegDeleteValueW(key, u"D"), REG_STATUS_SUCCESS);
    EXPECT_EQ(RegQueryValueExW(key, u"d", nullptr, nullptr, &size), REG_STATUS_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AccessRightsAndHandlesAreChecked) {
    HKEY reader = Open(KEY_READ);
    std::uint32_t v = 1;
    // Rights belong to the handle and not to the key: the same key refuses writes here and reads
    // through the next handle.
    EXPECT_EQ(RegSetValueExW(reader, u"x", REG_DWORD, reinterpret_cast<std::uint8_t*>(&v), 4),
              REG_STATUS_ACCESS_DENIED);
    HKEY writer = Open(KEY_WRITE);
    std::uint32_t size = 4;
    EXPECT_EQ(RegQueryValueExW(writer, u"x", nullptr, reinterpret_cast<std::uint8_t*>(&v), &size),
              REG_STATUS_ACCESS_DENIED);
    EXPECT_EQ(RegCloseKey(writer), 0);
    EXPECT_EQ(RegCloseKey(reader), 0);
    // A closed handle must be recognised as such, not used again.
    EXPECT_EQ(RegCloseKey(reader), REG_STATUS_INVALID_HANDLE);
    EXPECT_EQ(RegQueryValueExW(nullptr, u"x", nullptr, nullptr, &size), REG_STATUS_INVALID_HANDLE);
    HKEY missing = nullptr;
    // Unlike RegCreateKeyExW, opening does not make the key.
    EXPECT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, u"SOFTWARE\\Nobody", KEY_READ, &missing),
              REG_STATUS_NOT_FOUND);
}

TEST_F(RegistryTest, KeysNestAndEnumerate) {
    HKEY key = Open();
    HKEY child = nullptr;
    // The path is relative to the open key, and both missing levels are made in one call.
    ASSERT_EQ(RegCreateKeyExW(key, u"Layouts\\One", KEY_READ_WRITE, &child), 0);
    SetDword(child, u"a", 1);
    SetDword(key, u"b", 2);
    RegCloseKey(child);
    std::u16string name;
    // Only direct children are listed, so "One" does not appear beside "Layouts".
    EXPECT_EQ(RegEnumKeyW(key, 0, &name), 0);
    EXPECT_EQ(name, u"Layouts");
    EXPECT_EQ(RegEnumKeyW(key, 1, &name), REG_STATUS_NO_MORE_ITEMS);
    // Values are listed per key: "a" belongs to the child and does not show here.
    EXPECT_EQ(RegEnumValueW(key, 0, &name), 0);
    EXPECT_EQ(name, u"b");
    // Deleting a key takes the keys below it along, and the name ignores case.
    EXPECT_EQ(RegDeleteKeyW(key, u"LAYOUTS"), 0);
    HKEY gone = nullptr;
    EXPECT_EQ(RegOpenKeyExW(key, u"Layouts\\One", KEY_READ, &gone), REG_STATUS_NOT_FOUND);
    RegCloseKey(key);
}

TEST_F(RegistryTest, ChangesOfAnotherProcessAreKept) {
    HKEY key = Open();
    // Still unsaved when the process forks, so both processes have it in memory at that moment.
    SetDword(key, u"mine", 1);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Setting the store again makes the child begin from the file, as a separate program
        // would, without the value inherited from its parent.
        RegistrySetStoreFile(file());
        HKEY other = nullptr;
        std::uint32_t v = 2;
        int status = RegCreateKeyExW(HKEY_CURRENT_USER, kKey, KEY_WRITE, &other);
        status |=
            RegSetValueExW(other, u"theirs", REG_DWORD, reinterpret_cast<std::uint8_t*>(&v), 4);
        // The child leaves through _exit, so it runs no destructors and does not remove the
        // temporary folder its parent still uses.
        status |= RegCloseKey(other);
        ::_exit(status == 0 ? 0 : 1);
    }
    int status = 0;
    // Waiting first fixes the order: the child's value is on disk before the parent saves.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    // The parent loaded its view before the child wrote, so this save has to merge with the file
    // instead of replacing it.
    ASSERT_EQ(RegCloseKey(key), 0);

    Reload();
    key = Open(KEY_READ);
    std::uint32_t v = 0;
    EXPECT_TRUE(GetDword(key, u"mine", v));
    EXPECT_EQ(v, 1u);
    EXPECT_TRUE(GetDword(key, u"theirs", v));
    EXPECT_EQ(v, 2u);
    RegCloseKey(key);
}

TEST_F(RegistryTest, DamagedFilesAreSetAsideAndTheStoreStartsEmpty) {
    // A good file to damage in several ways.
    HKEY key = Open();
    SetDword(key, u"v", 7);
    RegCloseKey(key);
    std::string good = dir.read("cfg/registry.dat");
    ASSERT_GT(good.size(), 24u);

    std::string flipped = good;
    // A single changed bit in the middle, with the size left as it was.
    flipped[flipped.size() / 2] ^= 0x40;
    std::string hugeLength = good;
    // Bytes 12 to 15 hold the payload length, after eight bytes of signature and four of version.
    hugeLength[12] = hugeLength[13] = hugeLength[14] = hugeLength[15] = '\xFF';
    std::string newer = good;
    // The low byte of the version, which turns 1 into 9.
    newer[8] = 9;
    // The truncated case loses the four bytes of the check sum and the last byte of the payload.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"garbage", "not a settings file at all"},
        {"truncated", good.substr(0, good.size() - 5)},
        {"flipped", flipped},
        {"huge length", hugeLength},
        {"newer version", newer},
        {"trailing bytes", good + "x"},
    };
    for (const auto& [label, bytes] : cases) {
        SCOPED_TRACE(label);
        // Clears what the case before left behind, so that exactly one file set aside can be
        // expected below.
        std::filesystem::remove_all(dir / "cfg");
        dir.write("cfg/registry.dat", bytes);
        Reload();
        key = Open();
        std::uint32_t v = 0;
        EXPECT_FALSE(GetDword(key, u"v", v));
        EXPECT_NE(RegistryLastProblem().find("damaged"), std::string::npos);
        // The damaged bytes are kept beside the new file.
        int aside = 0;
        for (const auto& entry : std::filesystem::directory_iterator(dir / "cfg")) {
            if (entry.path().filename().string().find("registry.dat.damaged-") == 0) {
                ++aside;
                EXPECT_EQ(dir.read("cfg/" + entry.path().filename().string()), bytes);
            }
        }
        EXPECT_EQ(aside, 1);
        // The store must be usable straight after the damage: a new value is saved and found
        // again.
        SetDword(key, u"v", 8);
        EXPECT_EQ(RegCloseKey(key), 0);
        Reload();
        key = Open(KEY_READ);
        EXPECT_TRUE(GetDword(key, u"v", v));
        EXPECT_EQ(v, 8u);
        RegCloseKey(key);
    }
}

// Hostile files with a correct check sum: the counts and sizes inside the
// payload are all that stands between them and the reader.
namespace hostile {

// The common reflected CRC-32, worked out bit by bit. It starts from all ones and inverts the
// result, so no data at all gives 0 and "123456789" gives 0xCBF43926. It must agree with the
// store's own check sum, or the planted files would be refused for the wrong reason.
std::uint32_t Crc32(const std::string& data) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (unsigned char byte : data) {
        crc ^= byte;
        for (int k = 0; k < 8; ++k) crc = (crc & 1) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
    }
    return crc ^ 0xFFFFFFFFu;
}
// Texts are stored as a byte count and the bytes, without a terminator: "v" becomes 1, 0, 0, 0,
// 'v'.
void Text(std::string& out, const std::string& text) {
    Append32(out, static_cast<std::uint32_t>(text.size()));
    out += text;
}
// Wraps a payload as a whole file: signature, version 1, payload length, payload, and a check sum
// over the payload alone. That is 20 bytes around it, so an empty payload makes a file of 20
// bytes.
std::string File(const std::string& payload) {
    std::string out = "ZVREGSTO";
    Append32(out, 1);
    Append32(out, static_cast<std::uint32_t>(payload.size()));
    out += payload;
    Append32(out, Crc32(payload));
    return out;
}
// One key holding one DWORD value "v" = 5, with the given path and name bytes.
std::string OneValue(const std::string& path, const std::string& name) {
    // Fields in order: key count, path, value count, name, type, data size, data. The last eight
    // bytes are thus the size and the number itself, which a test below relies on.
    std::string p;
    Append32(p, 1);
    Text(p, path);
    Append32(p, 1);
    Text(p, name);
    Append32(p, REG_DWORD);
    Append32(p, 4);
    Append32(p, 5);
    return p;
}

}  // namespace hostile

TEST_F(RegistryTest, HostilePayloadsWithAGoodCheckSumAreRefused) {
    using namespace hostile;
    std::string hugeKeys;
    // A payload of four bytes that claims 4294967295 keys: the count has to be checked against the
    // bytes left, not used to set memory aside.
    Append32(hugeKeys, 0xFFFFFFFFu);
    std::string hugeValues;
    Append32(hugeValues, 1);
    Text(hugeValues, "HKEY_CURRENT_USER");
    Append32(hugeValues, 0xFFFFFFFFu);
    std::string hugeText;
    Append32(hugeText, 1);
    // A length close to the 32-bit maximum with no text behind it.
    Append32(hugeText, 0xFFFFFFF0u);
    std::string hugeData = OneValue("HKEY_CURRENT_USER", "v");
    // Overwrites the two low bytes of the data size, turning 4 into 65535 while only four bytes
    // follow.
    hugeData[hugeData.size() - 8] = hugeData[hugeData.size() - 7] = '\xFF';
    const std::pair<const char*, std::string> refused[] = {
        {"key count past the end", hugeKeys},
        {"value count past the end", hugeValues},
        {"text length past the end", hugeText},
        {"data length past the end", hugeData},
        {"no payload", ""},
    };
    for (const auto& [label, payload] : refused) {
        SCOPED_TRACE(label);
        std::filesystem::remove_all(dir / "cfg");
        dir.write("cfg/registry.dat", File(payload));
        Reload();
        HKEY key = Open(KEY_READ);
        std::uint32_t v = 0;
        EXPECT_FALSE(GetDword(key, u"v", v));
        EXPECT_NE(RegistryLastProblem().find("damaged"), std::string::npos);
        RegCloseKey(key);
    }

    // Well-formed records with odd texts load; nothing in them escapes the tree.
    const std::string path = "HKEY_CURRENT_USER\\\\SOFTWARE\\Tornwell\\ZevadezOde\\";
    // The path has a doubled separator and one at its end, yet must lead to the same key as kKey.
    // The last name is built with an explicit length, since otherwise it would stop at the NUL.
    const std::pair<const char*, std::string> accepted[] = {
        {"stray separators", OneValue(path, "v")},
        {"invalid UTF-8 in a name", OneValue(path, "v\xFF\xFE")},
        {"a NUL inside a name", OneValue(path, std::string("v\0w", 3))},
    };
    for (const auto& [label, payload] : accepted) {
        SCOPED_TRACE(label);
        std::filesystem::remove_all(dir / "cfg");
        dir.write("cfg/registry.dat", File(payload));
        Reload();
        HKEY key = Open();
        // Odd texts are not damage: the file is taken as it is and no problem is noted.
        EXPECT_TRUE(RegistryLastProblem().empty());
        std::u16string name;
        ASSERT_EQ(RegEnumValueW(key, 0, &name), REG_STATUS_SUCCESS);
        std::uint32_t v = 0;
        // c_str() ends at the first NUL, so "v\0w" would be looked up as "v". For such a name it
        // is enough that it was listed.
        EXPECT_TRUE(GetDword(key, name.c_str(), v) || name.find(u'\0') != std::u16string::npos);
        SetDword(key, u"other", 1);
        // Saving proves that the odd names can be written out again, and the reload below that the
        // result is readable.
        EXPECT_EQ(RegCloseKey(key), REG_STATUS_SUCCESS);  // and writes back whole
        Reload();
        key = Open(KEY_READ);
        EXPECT_TRUE(GetDword(key, u"other", v));
        RegCloseKey(key);
    }
}

TEST_F(RegistryTest, AFailedWriteIsReportedAndKeepsTheChanges) {
    // The folder cannot be made: a file stands where it should be.
    dir.write("blocked", "");
    // "blocked" is a file, so no folder of that name can be made to hold the store.
    RegistrySetStoreFile(dir / "blocked" / "registry.dat");
    HKEY key = Open();
    SetDword(key, u"v", 1);
    // Setting the value succeeded, as it touches memory alone; the failure appears when closing
    // the key tries to save.
    EXPECT_EQ(RegCloseKey(key), REG_STATUS_WRITE_FAULT);
    EXPECT_NE(RegistryLastProblem().find("not saved"), std::string::npos);
    key = Open(KEY_READ);
    std::uint32_t v = 0;
    EXPECT_TRUE(GetDword(key, u"v", v));  // still pending in memory
    RegCloseKey(key);
}

TEST_F(RegistryTest, ALinkAtATemporaryNameIsNeverFollowed) {
    // A link planted at the name a save once used for its temporary file.
    std::filesystem::create_directories(dir / "cfg");
    const auto victim = dir.write("victim.txt", "precious");
    // Builds the name from the store file and this process's id, so it matches what a save in this
    // same process would have used.
    std::filesystem::path planted = file();
    planted += ".tmp-" + std::to_string(::getpid());
    std::filesystem::create_symlink(victim, planted);
    HKEY key = Open();
    SetDword(key, u"v", 1);
    ASSERT_EQ(RegCloseKey(key), REG_STATUS_SUCCESS);
    // Writing through the link would have replaced this text.
    EXPECT_EQ(dir.read("victim.txt"), "precious");
    // symlink_status looks at the entry itself, so a link moved into the store's place would be
    // noticed.
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(file())));
    Reload();
    key = Open(KEY_READ);
    std::uint32_t v = 0;
    EXPECT_TRUE(GetDword(key, u"v", v));
    RegCloseKey(key);
}

TEST_F(RegistryTest, AFolderOthersCanWriteIsTightenedOrRefused) {
    const auto modeOf = [](const std::filesystem::path& path) {
        struct stat st {};
        ::stat(path.c_str(), &st);
        // Four octal digits keep the sticky bit, which the second half of the test checks.
        return st.st_mode & 07777;
    };
    // The user's own folder is tightened, and that is reported.
    std::filesystem::create_directories(dir / "cfg");
    // Set by chmod because the mode of a newly made folder is reduced by the process's umask.
    ASSERT_EQ(::chmod((dir / "cfg").c_str(), 0777), 0);
    HKEY key = Open();
    SetDword(key, u"v", 1);
    EXPECT_EQ(RegCloseKey(key), REG_STATUS_SUCCESS);
    // Only the write bits of the group and others are taken away: 0777 becomes 0755.
    EXPECT_EQ(modeOf(dir / "cfg"), 0755u);
    EXPECT_NE(RegistryLastProblem().find("could be written by other users"), std::string::npos);

    // A shared folder (sticky, as /tmp) is left alone and not written to.
    std::filesystem::create_directories(dir / "shared");
    ASSERT_EQ(::chmod((dir / "shared").c_str(), 01777), 0);
    RegistrySetStoreFile(dir / "shared" / "registry.dat");
    key = Open();
    SetDword(key, u"v", 1);
    // The folder is refused when saving, so the value could be set but the close reports the
    // failure.
    EXPECT_EQ(RegCloseKey(key), REG_STATUS_WRITE_FAULT);
    EXPECT_NE(RegistryLastProblem().find("can be written by other users"), std::string::npos);
    EXPECT_EQ(modeOf(dir / "shared"), 01777u);
    EXPECT_FALSE(std::filesystem::exists(dir / "shared" / "registry.dat"));
}

// Values of 16 KiB in a store limited to 1 MiB: the arithmetic of 1 MiB
// values against the default limit of 64 MiB, at a test's cost.
constexpr std::uint64_t kSmallLimit = 1u << 20;
// Returns the status instead of asserting success, so a test can find the very call that meets the
// limit.
std::int32_t SetBlock(HKEY key, const std::u16string& name) {
    static const std::vector<std::uint8_t> block(16u << 10, 0x5A);
    return RegSetValueExW(key, name.c_str(), REG_BINARY, block.data(),
                          static_cast<std::uint32_t>(block.size()));
}
// Appends the decimal digits one at a time, widening each: u"b" and 62 give u"b62".
std::u16string Numbered(const char16_t* prefix, int n) {
    std::u16string name = prefix;
    for (char c : std::to_string(n)) name += static_cast<char16_t>(c);
    return name;
}

TEST_F(RegistryTest, AChangePastTheFileSizeLimitIsRefusedWhereItIsMade) {
    RegistrySetStoreFile(file(), kSmallLimit);
    HKEY key = Open();
    SetDword(key, u"small", 3);
    int stored = 0;
    std::int32_t status = REG_STATUS_SUCCESS;
    // The bound lies beyond the 64 blocks that could fit at all, so the loop ends even if nothing
    // is refused.
    for (; stored < 70; ++stored) {
        status = SetBlock(key, Numbered(u"b", stored));
        if (status != REG_STATUS_SUCCESS) break;
    }
    // 64 blocks alone fill the limit; the records around them leave room for 63.
    EXPECT_EQ(status, REG_STATUS_QUOTA_LIMIT);
    EXPECT_EQ(stored, 63);
    EXPECT_NE(RegistryLastProblem().find("size limit of 1 MiB"), std::string::npos);
    // The refused block must not spoil the store: the 63 before it are still saved.
    ASSERT_EQ(RegCloseKey(key), REG_STATUS_SUCCESS);  // what fits is written
    EXPECT_LE(std::filesystem::file_size(file()), kSmallLimit);

    RegistrySetStoreFile(file(), kSmallLimit);  // and read back whole at the next start
    key = Open(KEY_READ);
    EXPECT_TRUE(RegistryLastProblem().empty());
    std::uint32_t v = 0;
    EXPECT_TRUE(GetDword(key, u"small", v));
    std::uint32_t size = 0;
    // The blocks count from 0, so "b62" is the last of the 63 that were accepted.
    EXPECT_EQ(RegQueryValueExW(key, u"b62", nullptr, nullptr, &size), REG_STATUS_SUCCESS);
    EXPECT_EQ(size, 16u << 10);
    RegCloseKey(key);

    // The default limit is kept in the same place.
    Reload();
    key = Open();
    // The value alone is as large as the whole file may be, leaving no room for its name or the
    // header.
    const std::vector<std::uint8_t> huge(kRegistryMaxFileSize);
    EXPECT_EQ(RegSetValueExW(key, u"huge", REG_BINARY, huge.data(),
                             static_cast<std::uint32_t>(huge.size())),
              REG_STATUS_QUOTA_LIMIT);
    EXPECT_NE(RegistryLastProblem().find("size limit of 64 MiB"), std::string::npos);
    RegCloseKey(key);
}

TEST_F(RegistryTest, AWritePastTheFileSizeLimitKeepsTheLastGoodFile) {
    // Each instance stays within the limit; together they would pass it.
    RegistrySetStoreFile(file(), kSmallLimit);
    HKEY key = Open();
    // 62 blocks make 1015808 bytes. The two written below add 32768, which is exactly 1 MiB before
    // any names or headers are counted.
    for (int i = 0; i < 62; ++i) ASSERT_EQ(SetBlock(key, Numbered(u"mine", i)), 0);
    // Meanwhile another instance saved two values of its own.
    std::string payload;
    Append32(payload, 1);
    hostile::Text(payload, "HKEY_CURRENT_USER\\SOFTWARE\\Tornwell\\ZevadezOde");
    Append32(payload, 2);
    for (int i = 0; i < 2; ++i) {
        hostile::Text(payload, "theirs" + std::to_string(i));
        Append32(payload, REG_BINARY);
        Append32(payload, 16u << 10);
        payload.append(16u << 10, 'T');
    }
    const std::string theirs = hostile::File(payload);
    // Written straight to the file while the key is open, so this instance first meets it when
    // saving.
    dir.write("cfg/registry.dat", theirs);

    // Each side fits alone, so the limit has to be checked again on the merged content and not
    // just when a value is set.
    EXPECT_EQ(RegCloseKey(key), REG_STATUS_WRITE_FAULT);
    EXPECT_NE(RegistryLastProblem().find("size limit"), std::string::npos);
    // Compared inside EXPECT_TRUE, which keeps both 32 KiB texts out of a failure message.
    EXPECT_TRUE(dir.read("cfg/registry.dat") == theirs);
}

TEST_F(RegistryTest, AStoreThatIsNotARegularFileIsNeitherReadNorReplaced) {
    std::filesystem::create_directories(dir / "cfg");
    ASSERT_EQ(::mkfifo(file().c_str(), 0600), 0);
    HKEY key = nullptr;
    // Opening a pipe to read normally blocks until someone writes to it, which would hang the
    // program at start.
    EXPECT_TRUE(testing_support::ReturnsWithoutAWriter(file().string(), [&] { key = Open(); }));
    EXPECT_NE(RegistryLastProblem().find("cannot be read"), std::string::npos);
    SetDword(key, u"v", 1);
    // Saving by renaming a new file into place would silently replace the pipe, so the save has to
    // be refused too.
    EXPECT_EQ(RegCloseKey(key), REG_STATUS_WRITE_FAULT);
    EXPECT_EQ(std::filesystem::status(file()).type(), std::filesystem::file_type::fifo);
}

// Needs no fixture: it computes a path and opens no store.
TEST(RegistryLocation, FollowsXdgConfigHome) {
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // Copied before the variable changes, because the pointer from getenv may not outlive setenv.
    const std::string saved = old ? old : "";
    ::setenv("XDG_CONFIG_HOME", "/some/config", 1);
    EXPECT_EQ(RegistryDefaultStoreFile(),
              std::filesystem::path("/some/config/zevadezode/registry.dat"));
    // An unset variable is unset again and not left empty, so later tests find the environment as
    // it was.
    if (old)
        ::setenv("XDG_CONFIG_HOME", saved.c_str(), 1);
    else
        ::unsetenv("XDG_CONFIG_HOME");
}

}  // namespace
