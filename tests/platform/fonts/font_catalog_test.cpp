#include "platform/fonts/font_catalog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/text/utf.h"
#include "support/installed_fonts.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

using namespace platform;
using testing_support::runCommand;
using testing_support::shellQuote;

namespace {

// The installed outline fonts as fc-list reports them: each face's family
// names (comma-separated) with its PostScript name.
std::map<std::string, std::set<std::string>> FcListFamilies() {
    std::map<std::string, std::set<std::string>> families;
    // The doubled backslashes reach fc-list as \t and \n, which it turns into a tab and a line
    // end. Bitmap fonts are filtered out by the pattern.
    const auto result = runCommand(
        "fc-list --format '%{family}\\t%{postscriptname}\\n' :scalable=true:outline=true");
    EXPECT_EQ(result.exitCode, 0);
    std::istringstream lines(result.output);
    std::string line;
    while (std::getline(lines, line)) {
        const std::size_t tab = line.find('\t');
        if (tab == std::string::npos) continue;
        // A face can have several family names: "A,B", a tab and "X" put X under both A and B.
        // Faces of the same family gather in one set.
        std::istringstream names(line.substr(0, tab));
        std::string family;
        while (std::getline(names, family, ',')) {
            families[family].insert(line.substr(tab + 1));
        }
    }
    return families;
}

// The format has no line end, so the output is the bare name and can be compared directly. Quoting
// keeps a pattern with spaces, such as "Times New Roman", one argument.
std::string FcMatchPostScriptName(const std::string& pattern) {
    return runCommand("fc-match --format '%{postscriptname}' " + shellQuote(pattern)).output;
}

std::string Utf8(const std::u16string& text) {
    return Utf16ToUtf8(text);
}

class FontCatalogTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test; a failure here keeps the tests from running on an
    // empty list.
    static void SetUpTestSuite() { ASSERT_TRUE(EnumerateFontFamilies(families_)); }
    static std::vector<FONT_FAMILY_INFO> families_;

    // Compares the exact spelling, case included. The pointer leads into the shared list and stays
    // valid as long as that list is not changed; null means the family is not listed.
    static const FONT_FAMILY_INFO* Family(const std::string& name) {
        for (const auto& family : families_) {
            if (Utf8(family.family) == name) return &family;
        }
        return nullptr;
    }
};

std::vector<FONT_FAMILY_INFO> FontCatalogTest::families_;

TEST_F(FontCatalogTest, FamilyListIsWhatFcListReportsSortedWithoutDuplicates) {
    const auto expected = FcListFamilies();
    ASSERT_FALSE(expected.empty());
    std::set<std::string> listed;
    for (std::size_t i = 0; i < families_.size(); ++i) {
        const std::string name = Utf8(families_[i].family);
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.insert(name).second) << "listed twice";
        if (i > 0) {
            // Strictly less, ignoring case: this checks the order and also rules out two
            // neighbours that differ only in case.
            EXPECT_LT(WideCompareNoCase(families_[i - 1].family, families_[i].family), 0);
        }
        const auto found = expected.find(name);
        // Has to stop the test on failure, because the iterator is dereferenced next.
        ASSERT_NE(found, expected.end()) << "not reported by fc-list";
        // The PostScript name is that of one of the family's faces.
        EXPECT_EQ(found->second.count(Utf8(families_[i].postScriptName)), 1u)
            << Utf8(families_[i].postScriptName);
    }
    // The loop above shows that each listed family is known to fc-list; this is the other
    // direction, that none is missing.
    for (const auto& [name, names] : expected) EXPECT_EQ(listed.count(name), 1u) << name;
}

TEST_F(FontCatalogTest, FamiliesCarryTheirRegularFace) {
    struct Case {
        const char* family;
        const char* postScriptName;
        const char* format;
        bool fixedPitch;
    };
    const Case cases[] = {
        {"DejaVu Sans", "DejaVuSans", "TrueType", false},
        {"DejaVu Sans Mono", "DejaVuSansMono", "TrueType", true},
        {"Liberation Sans", "LiberationSans", "TrueType", false},
        {"Liberation Serif", "LiberationSerif", "TrueType", false},
        {"Nimbus Sans", "NimbusSans-Regular", "CFF", false},  // the Type 1 copy ranks after
        {"C059", "C059-Roman", "CFF", false},
        {"TeX Gyre Heros", "TeXGyreHeros-Regular", "CFF", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.family);
        const FONT_FAMILY_INFO* family = Family(c.family);
        ASSERT_NE(family, nullptr);
        EXPECT_EQ(Utf8(family->postScriptName), c.postScriptName);
        // Checked against fontconfig as well as the table, so a failure here alone points to the
        // expected names differing from this machine's setup.
        EXPECT_EQ(Utf8(family->postScriptName), FcMatchPostScriptName(c.family));
        EXPECT_EQ(family->format, c.format);
        EXPECT_EQ(family->weight, FW_NORMAL);
        EXPECT_FALSE(family->italic);
        EXPECT_EQ(family->fixedPitch, c.fixedPitch);
        // The family has to survive the conversion to a LOGFONTW: same face name, normal weight,
        // and a pitch that follows the fixedPitch flag.
        const LOGFONTW font = LogFontOfFamily(*family);
        EXPECT_EQ(LogFontFaceName(font), family->family);
        EXPECT_EQ(font.lfWeight, FW_NORMAL);
        EXPECT_EQ(font.lfPitchAndFamily, c.fixedPitch ? FIXED_PITCH : VARIABLE_PITCH);
    }
}

// Reduces the families to their names, in list order, so that two enumerations can be compared.
std::vector<std::u16string> FamilyNames(const std::vector<FONT_FAMILY_INFO>& families) {
    std::vector<std::u16string> names;
    for (const FONT_FAMILY_INFO& family : families) names.push_back(family.family);
    return names;
}

// The start-up reads the family list ahead on a helper thread: the next
// enumeration takes it, once, unless fonts were added to the process since.
TEST(FontFamiliesAhead, TheListReadAheadIsTakenUnlessAFontWasAddedSince) {
    std::vector<FONT_FAMILY_INFO> fresh, ahead, again;
    ASSERT_TRUE(EnumerateFontFamilies(fresh));
    PrepareFontFamilies();
    ASSERT_TRUE(EnumerateFontFamilies(ahead));
    EXPECT_EQ(FamilyNames(ahead), FamilyNames(fresh));
    // The list read ahead was used up by the previous call, so this one has to enumerate anew and
    // still give the same names.
    ASSERT_TRUE(EnumerateFontFamilies(again));
    EXPECT_EQ(FamilyNames(again), FamilyNames(fresh));

    // The order matters: the list is read ahead first and the font added after it, so a list taken
    // without a check would lack the new family.
    PrepareFontFamilies();
    testing_support::TempDir temp;
    const auto file = temp.write("peja.ttf", testing_support::RenamedFontBytes('P'));
    ASSERT_TRUE(AddPrivateFontFile(file.string()));
    std::vector<FONT_FAMILY_INFO> added;
    ASSERT_TRUE(EnumerateFontFamilies(added));
    const std::vector<std::u16string> names = FamilyNames(added);
    EXPECT_NE(std::find(names.begin(), names.end(), u"PejaVu Sans"), names.end());
    // The added font must come on top of the installed ones, not replace them.
    EXPECT_GT(names.size(), fresh.size());
}

TEST(FontMatchTest, FacesByFamilyWeightAndItalicThroughTheAliases) {
    struct Case {
        const char16_t* family;
        std::int32_t weight;
        bool italic;
        const char* postScriptName;
        const char* family0;
        bool installed;
        const char* fcPattern;  // the same request for fc-match
    };
    // The lower-case "liberation serif" shows that case does not matter in a request and that the
    // answer carries the font's own spelling. A weight of 0 gives the regular face. For "Arial" a
    // face is still found, but it is reported as Liberation Sans with the family marked as not
    // installed.
    const Case cases[] = {
        {u"Liberation Sans", 400, false, "LiberationSans", "Liberation Sans", true,
         "Liberation Sans"},
        {u"Liberation Sans", 700, false, "LiberationSans-Bold", "Liberation Sans", true,
         "Liberation Sans:bold"},
        {u"Liberation Sans", 400, true, "LiberationSans-Italic", "Liberation Sans", true,
         "Liberation Sans:italic"},
        {u"liberation serif", 700, true, "LiberationSerif-BoldItalic", "Liberation Serif", true,
         "Liberation Serif:bold:italic"},
        {u"TeX Gyre Heros", 0, false, "TeXGyreHeros-Regular", "TeX Gyre Heros", true,
         "TeX Gyre Heros"},
        // Not installed: the metric-compatible families stand in.
        {u"Arial", 400, false, "LiberationSans", "Liberation Sans", false, "Arial"},
        {u"Arial", 700, false, "LiberationSans-Bold", "Liberation Sans", false, "Arial:bold"},
        {u"Times New Roman", 400, false, "LiberationSerif", "Liberation Serif", false,
         "Times New Roman"},
        {u"Helvetica", 700, false, "NimbusSans-Bold", "Nimbus Sans", false, "Helvetica:bold"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.family) + " " + std::to_string(c.weight) + (c.italic ? " italic" : ""));
        FONT_FACE_REQUEST request;
        request.family = c.family;
        request.weight = c.weight;
        request.italic = c.italic;
        FONT_FACE_LOCATION location;
        ASSERT_TRUE(MatchFontFace(request, location));
        EXPECT_EQ(Utf8(location.postScriptName), c.postScriptName);
        // Asking fc-match the same question shows that the match follows fontconfig's choice,
        // aliases included.
        EXPECT_EQ(Utf8(location.postScriptName), FcMatchPostScriptName(c.fcPattern));
        EXPECT_EQ(Utf8(location.family), c.family0);
        EXPECT_EQ(location.familyInstalled, c.installed);
        EXPECT_FALSE(location.file.empty());
    }
}

TEST(FontMatchTest, AnUnknownOrEmptyFamilyStillGivesAFace) {
    // Both requests must succeed with the default sans-serif face. The familyInstalled flag, not
    // the return value, is how a caller learns that the family was not there.
    for (const char16_t* family : {u"", u"No Such Family 12345"}) {
        SCOPED_TRACE(Utf8(family));
        FONT_FACE_REQUEST request;
        request.family = family;
        FONT_FACE_LOCATION location;
        ASSERT_TRUE(MatchFontFace(request, location));
        EXPECT_FALSE(location.familyInstalled);
        EXPECT_EQ(Utf8(location.postScriptName), FcMatchPostScriptName("sans-serif"));
    }
}

TEST(FontMatchTest, PostScriptNamesFindTheirFaceExactly) {
    FONT_FACE_LOCATION location;
    ASSERT_TRUE(FindFaceByPostScriptName(u"NimbusSans-Bold", location));
    EXPECT_EQ(Utf8(location.family), "Nimbus Sans");
    EXPECT_EQ(location.weight, FW_BOLD);
    EXPECT_FALSE(location.italic);
    EXPECT_NE(location.file.find("NimbusSans-Bold"), std::string::npos);

    // The search takes the whole name with its exact case: neither a lower-case spelling nor the
    // name without its "-Bold" ending finds the bold face found above.
    for (const char16_t* missing : {u"nimbussans-bold", u"NimbusSans", u"NoSuchFont-Bold", u""}) {
        SCOPED_TRACE(Utf8(missing));
        EXPECT_FALSE(FindFaceByPostScriptName(missing, location));
    }

    // In a request, an installed PostScript name decides over the family.
    FONT_FACE_REQUEST request;
    request.family = u"Liberation Sans";
    request.postScriptName = u"DejaVuSans-Bold";
    ASSERT_TRUE(MatchFontFace(request, location));
    EXPECT_EQ(Utf8(location.postScriptName), "DejaVuSans-Bold");
    // Liberation Sans is installed, yet the flag is false: it tells whether the face found belongs
    // to the requested family, and this one comes from DejaVu Sans.
    EXPECT_FALSE(location.familyInstalled);
    // The request keeps its family, so an unknown PostScript name falls back to matching by family
    // instead of failing.
    request.postScriptName = u"NoSuchFont-Bold";
    ASSERT_TRUE(MatchFontFace(request, location));
    EXPECT_EQ(Utf8(location.postScriptName), "LiberationSans");
    EXPECT_TRUE(location.familyInstalled);
}

}  // namespace
