/*
 * Feeds small XML texts through ReadInstallerConfiguration and checks the returned bool together
 * with the Installer globals it fills. As those globals outlive a call, they are set again before
 * each read, so that no result can come from the case before. A text that parses gives true even
 * when it holds no known element or value.
 */
#include "foundation/prefs/installer_config.h"

#include <gtest/gtest.h>

#include "support/temp_dir.h"

using testing_support::TempDir;

namespace {

TEST(InstallerConfiguration, Cases) {
    TempDir dir;
    struct Case {
        const char* label;
        const char* text;
        bool result;
        // Bundle names map to numbers, such as dravo to 7. An absent, empty or unknown name gives
        // 0, and so does Dravo, as the match heeds case. With two elements the later one counts:
        // ravelo and cm give 4 and 2.
        std::int32_t bundle;
        std::int32_t units;
    } cases[] = {
        {"example", "<xml><mivo_install bundle=\"dravo\" units=\"mm\"/></xml>", true, 7, 1},
        {"later wins",
         "<r><mivo_install bundle=\"pexa\"/><mivo_install bundle=\"ravelo\" units=\"cm\"/></r>",
         true, 4, 2},
        {"case matters", "<r><mivo_install bundle=\"Dravo\" units=\"inch\"/></r>", true, 0, 0},
        {"inches", "<r><mivo_install units=\"in\" other=\"x\"/></r>", true, 0, 0},
        {"empty attributes", "<r><mivo_install bundle=\"\" units=\"\"/></r>", true, 0, 0},
        {"no element", "<r><install bundle=\"dravo\"/></r>", true, 0, 0},
        {"other bundles", "<r><mivo_install bundle=\"keltamo\"/></r>", true, 5, 0},
        {"not well-formed", "<r><mivo_install bundle=\"dravo\"></r>", false, 0, 0},
        {"truncated", "<r><mivo_install bund", false, 0, 0},
        {"binary", "\x01\x02\xFF\xFE", false, 0, 0},
        {"empty", "", false, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        InstallerDefaultUnits = 0;
        // No case expects 3, so a 0 afterwards shows that the reader itself cleared the bundle, on
        // malformed XML as well.
        InstallerBundleNumber = 3;
        const CQZ_FilePath file(
            CQZ_String::FromUtf8(dir.write("Installer.xml", c.text).string()).ToWString());
        EXPECT_EQ(ReadInstallerConfiguration(file), c.result);
        EXPECT_EQ(InstallerBundleNumber, c.bundle);
        EXPECT_EQ(InstallerDefaultUnits, c.units);
    }
    InstallerDefaultUnits = 0;
    InstallerBundleNumber = 3;
    // A file that does not exist still clears the bundle: the call returns false, yet 3 has become
    // 0.
    EXPECT_FALSE(ReadInstallerConfiguration(CQZ_FilePath(u"/nowhere/Installer.xml")));
    EXPECT_EQ(InstallerBundleNumber, 0);
    EXPECT_EQ(InstallerDefaultUnits, 0);
    EXPECT_FALSE(ReadInstallerConfiguration(CQZ_FilePath()));
}

}  // namespace

namespace {

TEST(InstallerConfiguration, MatAndAboutEntries) {
    TempDir dir;
    struct Case {
        const char* label;
        const char* text;
        std::int32_t matWidth;
        std::int32_t matHeight;
        // Turned on by about="n"; the values y and N and a missing entry leave it false.
        bool about;
    } cases[] = {
        {"a3 mat and hidden about",
         "<r><mivo_install bundle=\"dravo\" mat=\"a3\" about=\"n\" product=\"x\"/></r>", 16540, 11690,
         true},
        {"case matters", "<r><mivo_install mat=\"A3\" about=\"N\"/></r>", 0, 0, false},
        {"other words", "<r><mivo_install mat=\"a4\" about=\"y\"/></r>", 0, 0, false},
        {"absent", "<r><mivo_install bundle=\"pexa\"/></r>", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // The first case sets all three globals. Without this clearing, the later cases, which
        // expect zeros, could see its 16540 by 11690.
        InstallerDefaultMatWidth = 0;
        InstallerDefaultMatHeight = 0;
        InstallerAboutFlag = false;
        const CQZ_FilePath file(
            CQZ_String::FromUtf8(dir.write("Installer.xml", c.text).string()).ToWString());
        EXPECT_TRUE(ReadInstallerConfiguration(file));
        EXPECT_EQ(InstallerDefaultMatWidth, c.matWidth);
        EXPECT_EQ(InstallerDefaultMatHeight, c.matHeight);
        EXPECT_EQ(InstallerAboutFlag, c.about);
    }
}

}  // namespace
