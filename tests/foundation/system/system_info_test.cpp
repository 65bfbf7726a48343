/*
 * Checks how the system description is put together from os-release text and kernel names, and how
 * kernel versions and processor speed are parsed. Most tests pass in fixed text or temporary
 * files, so the results do not depend on the machine; one test compares the answer with uname on
 * the running system.
 */
#include "foundation/system/system_info.h"

#include <gtest/gtest.h>
#include <sys/utsname.h>

#include "support/special_files.h"
#include "support/temp_dir.h"

namespace {

std::string Utf8(const CQZ_String& s) {
    return s.ToUtf8String();
}

TEST(OsRelease, ValuesAreUnquotedAndUnescaped) {
    // One line for each form: a comment, double quotes, escapes inside quotes, a CRLF ending,
    // single quotes, and a line with no equals sign.
    const std::string text =
        "# comment=no\n"
        "NAME=\"Debian GNU/Linux\"\n"
        "PRETTY_NAME=\"Say \\\"hi\\\" \\$x\"\n"
        "ID=debian\r\n"
        "VARIANT='Work station'\n"
        "BROKEN\n";
    EXPECT_EQ(OsReleaseValue(text, "NAME"), "Debian GNU/Linux");
    EXPECT_EQ(OsReleaseValue(text, "PRETTY_NAME"), "Say \"hi\" $x");
    EXPECT_EQ(OsReleaseValue(text, "ID"), "debian");
    EXPECT_EQ(OsReleaseValue(text, "VARIANT"), "Work station");
    // A key inside a comment line is not found, and gives the same empty answer as a missing key.
    EXPECT_EQ(OsReleaseValue(text, "comment"), "");
    EXPECT_EQ(OsReleaseValue(text, "MISSING"), "");
}

// The text runs: distribution, edition, system name, release with the build in brackets, a line
// break, then 64 or 32 and another line break.
TEST(SystemInfo, VersionTextFollowsTheLogLayout) {
    const KERNEL_INFO kernel{"Linux", "6.1.0-13-amd64", "#1 SMP Debian", "x86_64"};
    struct Case {
        std::string osRelease;
        KERNEL_INFO kernel;
        std::string expected;
    } cases[] = {
        {"PRETTY_NAME=\"Debian GNU/Linux 12 (bookworm)\"\nVARIANT=Server\n", kernel,
         "Debian GNU/Linux 12 (bookworm), Server, Linux, 6.1.0-13-amd64 (Build #1 SMP Debian)\n, "
         "64\n"},
        // No pretty name: name and version; no variant: the unknown edition.
        {"NAME=Fedora\nVERSION=\"39 (Workstation)\"\n",
         {"Linux", "6.5.6", "#1", "i686"},
         "Fedora 39 (Workstation), Edition unknown Edition, Linux, 6.5.6 (Build #1)\n, 32\n"},
        // Nothing readable at all.
        {"",
         {"Linux", "5.10", "#7", "aarch64"},
         "Linux, Edition unknown Edition, Linux, 5.10 (Build #7)\n, 64\n"},
    };
    for (const Case& c : cases) {
        CQZ_SystemInfo info;
        info.InitFrom(c.osRelease, c.kernel);
        CQZ_String text;
        info.AppendVersionText(text);
        EXPECT_EQ(Utf8(text), c.expected);
    }
}

TEST(SystemInfo, BuildTextIsCappedAt127Characters) {
    CQZ_SystemInfo info;
    info.InitFrom("", {"Linux", "6.1", std::string(400, 'v'), "x86_64"});
    EXPECT_EQ(info.BuildText().size(), 127u);
}

TEST(SystemInfo, DescribesTheRunningSystem) {
    struct utsname names {};
    ASSERT_EQ(uname(&names), 0);
    CQZ_String text;
    // The answer is false although the text is filled in, so it must not be read as a sign of
    // failure.
    EXPECT_FALSE(CQZ_SystemInfo::BuildVersionText(text));
    const std::string line = Utf8(text);
    EXPECT_NE(line.find(std::string(names.release) + " (Build "), std::string::npos) << line;
    // The width follows from a "64" in the machine name: x86_64 and aarch64 count as 64-bit, i686
    // as 32-bit.
    const bool wide = std::string(names.machine).find("64") != std::string::npos;
    EXPECT_TRUE(line.ends_with(wide ? ", 64\n" : ", 32\n")) << line;

    int major = 0, minor = 0;
    ParseKernelRelease(names.release, major, minor);
    EXPECT_GT(major, 0);
}

// Callers branch on a major version below 6 to take paths for very old
// Windows; whatever the kernel's numbers, the answer keeps them off those.
TEST(SystemInfo, WindowsVersionIsOneThatTakesNoOldSystemPath) {
    EXPECT_EQ(GetWindowsMajorVersion(), 10);
    EXPECT_EQ(GetWindowsMinorVersion(), 0);
}

TEST(SystemInfo, KernelReleaseNumbers) {
    // Parsing stops at the first part that is not a number and leaves the rest at 0, so "3.x"
    // gives 3 and 0.
    struct {
        const char* release;
        int major, minor;
    } cases[] = {{"6.1.0-13-amd64", 6, 1},
                 {"5.15", 5, 15},
                 {"4", 4, 0},
                 {"", 0, 0},
                 {"abc", 0, 0},
                 {"3.x", 3, 0}};
    for (const auto& c : cases) {
        // Starting at -1 shows that both numbers are written even when nothing can be parsed.
        int major = -1, minor = -1;
        ParseKernelRelease(c.release, major, minor);
        EXPECT_EQ(major, c.major) << c.release;
        EXPECT_EQ(minor, c.minor) << c.release;
    }
}

TEST(SystemInfo, ProcessorSpeed) {
    testing_support::TempDir dir;
    const std::string withMhz =
        dir.write("a", "processor\t: 0\ncpu MHz\t\t: 2399.998\ncpu MHz\t\t: 800.0\n");
    const std::string withoutMhz = dir.write("b", "processor\t: 0\nBogoMIPS\t: 50.00\n");
    const std::string freq = dir.write("freq", "3600000\n");
    const std::string missing = (dir / "missing").string();

    // The first "cpu MHz" line counts, rounded: 2399.998 gives 2400, and the later 800.0 is
    // ignored.
    EXPECT_EQ(GetProcessorMhzFrom(withMhz, missing), 2400u);
    // Without such a line the second file is used, which holds kHz: 3600000 / 1000 = 3600.
    EXPECT_EQ(GetProcessorMhzFrom(withoutMhz, freq), 3600u);
    EXPECT_EQ(GetProcessorMhzFrom(withoutMhz, missing), 260u);  // opened, nothing readable
    EXPECT_EQ(GetProcessorMhzFrom(missing, missing), 0u);
}

// The same path serves as both files. Any nonzero speed, even the 260 given for a file without a
// usable value, would mean that the special file had been opened.
TEST(SystemInfo, SystemFilesThatAreNotRegularFilesAreNotRead) {
    // Read as missing: nothing was opened.
    testing_support::ExpectRefusesSpecialFiles(
        [](const std::string& path) { return GetProcessorMhzFrom(path, path) != 0; });
}

}  // namespace
