// Start-up: the files the command line names, the language module chosen by
// the language code (and by the installer's one-shot language file), and
// the edition settings of the installer's bundle number.
#include "workspace/startup/startup_callbacks.h"

#include <gtest/gtest.h>

#include "foundation/prefs/preferences.h"
#include "foundation/text/language_module.h"
#include "model/document/project_document.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// The dropped files are really written, because a bare argument has to name an existing file.
// Nothing is created under /x or in the Import folder, so the /i, /ii and /o rows also show that a
// switch gives its request without the file being there.
TEST(StartupCommandLine, ChoosesWhatToOpenByArgumentsAndExtension) {
    TempDir temp;
    const std::string project = temp.write("card.MESK5", "x").string();
    const std::string drawing = temp.write("logo.svg", "<svg/>").string();
    const std::string oldProject = temp.write("old.mesk2", "x").string();
    const std::string order = temp.write("spring.mivoorder", "x").string();
    const std::string secondOrder = temp.write("summer.MIVOORDER2", "x").string();
    const CQZ_FilePath importFolder = PathOf(temp / "Import");
    const std::string importedLogo = (temp / "Import" / "logo.svg").string();
    // Widens byte by byte, which is right for ASCII paths only; a multi-byte UTF-8 character would
    // become several wrong units.
    auto wide = [](const std::string& text) { return std::u16string(text.begin(), text.end()); };
    struct Case {
        const char* name;
        // Element 0 is the program's own name, so what is to be opened starts at element 1.
        COMMAND_LINE arguments;
        STARTUP_OPEN_REQUEST::Kind kind;
        // Compared for refused requests as well: a request of kind None must also leave its path
        // empty.
        std::string path;
    };
    // The /i row traced: "logo" has no folder and no extension, and comes back as logo.svg inside
    // importFolder. "../../etc/x" would climb out of that folder, so it gives None and an empty
    // path.
    const std::vector<Case> cases = {
        {"no argument", {u"prog"}, STARTUP_OPEN_REQUEST::None, ""},
        {"an existing project", {u"prog", wide(project)}, STARTUP_OPEN_REQUEST::OpenProject, project},
        {"an older project", {u"prog", wide(oldProject)}, STARTUP_OPEN_REQUEST::OpenProject, oldProject},
        {"a single SVG file does nothing", {u"prog", wide(drawing)}, STARTUP_OPEN_REQUEST::None, ""},
        {"a project that does not exist", {u"prog", wide((temp / "gone.mesk5").string())},
         STARTUP_OPEN_REQUEST::None, ""},
        {"/i imports name.svg from the import folder", {u"prog", u"/i", u"logo"},
         STARTUP_OPEN_REQUEST::ImportSvg, importedLogo},
        {"/i refuses a name that leaves the import folder", {u"prog", u"/i", u"../../etc/x"},
         STARTUP_OPEN_REQUEST::None, ""},
        {"/ii with MESK5 in capitals opens into the current document",
         {u"prog", u"/ii", u"/x/card.MESK5"}, STARTUP_OPEN_REQUEST::OpenIntoCurrent, "/x/card.MESK5"},
        {"/ii with an SVG imports it", {u"prog", u"/ii", u"/x/a.SVG"},
         STARTUP_OPEN_REQUEST::ImportSvg, "/x/a.SVG"},
        {"/ii with another extension", {u"prog", u"/ii", u"/x/a.pdf"}, STARTUP_OPEN_REQUEST::None, ""},
        {"/o opens whatever its extension", {u"prog", u"/o", u"/x/a.txt"},
         STARTUP_OPEN_REQUEST::OpenProject, "/x/a.txt"},
        {"switches compare exactly", {u"prog", u"/O", u"/x/a.mesk5"}, STARTUP_OPEN_REQUEST::None, ""},
        {"a store order", {u"prog", wide(order)}, STARTUP_OPEN_REQUEST::OpenStoreOrder, order},
        {"the second account's order in capitals", {u"prog", wide(secondOrder)},
         STARTUP_OPEN_REQUEST::OpenStoreOrder, secondOrder},
        {"an order that does not exist", {u"prog", wide((temp / "gone.mivoorder").string())},
         STARTUP_OPEN_REQUEST::None, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const STARTUP_OPEN_REQUEST request = ParseStartupCommandLine(c.arguments, importFolder);
        EXPECT_EQ(request.kind, c.kind);
        EXPECT_EQ(request.path.GetPathUtf8(), c.path);
    }
}

// Works on the language module of the whole process, with bundles written to a temporary Lang
// folder. Tests tell which bundle is loaded by reading string 801 through Caption.
class LanguageModuleTest : public ::testing::Test {
protected:
    // The module is global and would otherwise stay loaded for the tests that follow.
    void TearDown() override { SetLanguageModule(nullptr); }

    // A bundle whose "Restart Required" caption is `text`.
    void WriteBundle(const std::string& file, const std::string& text) {
        // The text goes into the XML unescaped, so callers must pass none of its special
        // characters. Id 801 has to agree with the one Caption looks up.
        temp_.write("Lang/" + file,
                    "<?xml version=\"1.0\" encoding=\"UTF-8\"?><resources><stringtable>"
                    "<string id=\"801\">" + text + "</string></stringtable></resources>");
    }
    // Empty when no module is loaded, and also when the module lacks the string; the tests take an
    // empty caption as the sign of an unloaded module.
    std::u16string Caption() {
        std::u16string text;
        const platform::ResourceModule* module = GetLanguageModule();
        if (module != nullptr) module->FindString(801, text);
        return text;
    }

    TempDir temp_;
    // Built from temp_, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    CQZ_FilePath folder_ = PathOf(temp_ / "Lang");
};

// The rows run on one module state, so their order counts. "EN" comes after "FR" and must empty
// the caption that "FR" set; "fr" follows "ZH-HANS" and unloads although a French bundle exists,
// as codes are matched with their case. "ZH-HANS" and "ZH" share one bundle.
TEST_F(LanguageModuleTest, CodesLoadTheirBundlesAndOthersUnload) {
    WriteBundle("MIVO5_FR.xml", "Redemarrage");
    WriteBundle("MIVO5_ZH_HANT.xml", "Hant");
    WriteBundle("MIVO5_ZH.xml", "Hans");
    struct Case {
        const char16_t* code;
        // True for unloading too: a code without a bundle of its own is a success, not a failure.
        bool result;
        std::u16string caption;  // empty: no module loaded
    };
    const std::vector<Case> cases = {
        {u"FR", true, u"Redemarrage"}, {u"EN", true, u""},      {u"ZH-HANT", true, u"Hant"},
        {u"ZH-HANS", true, u"Hans"},   {u"fr", true, u""},      {u"ZH", true, u"Hans"},
        {u"en", true, u""},            {u"", true, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code, c.code + std::char_traits<char16_t>::length(c.code)));
        EXPECT_EQ(LoadLanguageModule(c.code, &folder_), c.result);
        EXPECT_EQ(Caption(), c.caption);
    }
}

// Unlike "fr" or an empty code, "DE" is a known language whose bundle is absent here. That is the
// failing case: the call returns false and the French text stays.
TEST_F(LanguageModuleTest, AMissingBundleKeepsTheLoadedModule) {
    WriteBundle("MIVO5_FR.xml", "Redemarrage");
    ASSERT_TRUE(LoadLanguageModule(u"FR", &folder_));
    EXPECT_FALSE(LoadLanguageModule(u"DE", &folder_));
    EXPECT_EQ(Caption(), u"Redemarrage");
}

TEST_F(LanguageModuleTest, SetupFileChoosesTheBundleOnceAndIsConsumed) {
    WriteBundle("MIVO5_ZH_HANT.xml", "Hant");
    struct Case {
        std::string text;
        std::u16string code;
    };
    // "zh_hant;and more text" is cut at the semicolon, put in capitals and given a hyphen for its
    // underscore. The second text has 16 letters and no semicolon, so its first 10 are kept. A
    // lone semicolon leaves an empty code.
    const std::vector<Case> cases = {
        {"zh_hant;and more text", u"ZH-HANT"},
        {"abcdefghijklmnop", u"ABCDEFGHIJ"},
        {";", u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Written anew for each row, because applying the file deletes it.
        const auto file = temp_.write("Setup/Setup_Lang.xml", c.text);
        CQZ_Preferences prefs;
        ApplyLanguageSetupFile(prefs, PathOf(file));
        EXPECT_EQ(std::u16string(prefs.lang_code.view()), c.code);
        EXPECT_FALSE(std::filesystem::exists(file));
        // The result is not checked, only the caption. The made-up code of the second row must
        // unload the "Hant" bundle that the first row loaded.
        LoadLanguageModule(prefs.lang_code.view(), &folder_);
        EXPECT_EQ(Caption(), c.code == u"ZH-HANT" ? u"Hant" : u"");
    }
}

TEST(LanguageCommands, DefaultFollowsTheUserInterfaceLanguage) {
    EXPECT_EQ(ResolveDefaultLanguageCommand(33400, 9), 33397u);
    EXPECT_EQ(ResolveDefaultLanguageCommand(33400, 10), 33398u);
    // 22 | 0x400 is 1046, a full language identifier: the low ten bits hold the primary language,
    // 22, and the bit above them belongs to the sublanguage and must not matter.
    EXPECT_EQ(ResolveDefaultLanguageCommand(33400, 22 | 0x400), 33399u);
    // German keeps "<Default>", whose code is empty (the module unloads).
    EXPECT_EQ(ResolveDefaultLanguageCommand(33400, 7), 33400u);
    EXPECT_EQ(std::u16string(LanguageCodeOfCommand(33400)), u"");
    EXPECT_EQ(std::u16string(LanguageCodeOfCommand(33655)), u"ZH-HANT");
    EXPECT_EQ(std::u16string(LanguageCodeOfCommand(33424)), u"FR");
    // Null means that the command is no language command at all, which callers must tell apart
    // from the empty but valid code of 33400.
    EXPECT_EQ(LanguageCodeOfCommand(32778), nullptr);
}

TEST(EditionSettings, BundlesSetMatMaximaAndFirstRunPreferences) {
    struct Case {
        const char* name;
        std::int32_t bundle;
        bool firstRun;
        std::int32_t maxWidth, maxHeight;
        std::int32_t lastMatX;
        std::int32_t simplify;
        double grid;
    };
    // Untouched preferences supply the expected value wherever a bundle must leave a field alone,
    // so those rows hold if a default changes.
    CQZ_Preferences defaults;
    std::int32_t defaultWidth = 0, defaultHeight = 0;
    GetMaxMatSize(defaultWidth, defaultHeight);
    // Bundle 2 shows the split: its first run sets the maxima, the mat value 1654 and the grid,
    // while a later start sets the maxima and leaves both preferences. Bundle 7 leaves the maxima
    // alone and sets 1654 on either start, but the grid on the first run only.
    const std::vector<Case> cases = {
        {"bundle 1 first run", 1, true, 72050, 590560, defaults.last_mat_xu, 10,
         defaults.user_grid_hdistance},
        {"bundle 1 later: only the maxima", 1, false, 72050, 590560, defaults.last_mat_xu,
         defaults.simplify_thresh, defaults.user_grid_hdistance},
        {"bundle 2 first run", 2, true, 72000, 72000, 1654, defaults.simplify_thresh,
         3.937007874015748},
        {"bundle 2 later", 2, false, 72000, 72000, defaults.last_mat_xu, defaults.simplify_thresh,
         defaults.user_grid_hdistance},
        {"bundle 4 first run", 4, true, 72000, 196850, 1654, defaults.simplify_thresh,
         3.937007874015748},
        {"bundle 7 every start", 7, false, defaultWidth, defaultHeight, 1654,
         defaults.simplify_thresh, defaults.user_grid_hdistance},
        {"bundle 7 first run adds the grid", 7, true, defaultWidth, defaultHeight, 1654,
         defaults.simplify_thresh, 3.937007874015748},
        {"bundle 3 changes nothing", 3, true, defaultWidth, defaultHeight, defaults.last_mat_xu,
         defaults.simplify_thresh, defaults.user_grid_hdistance},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The maxima are global, so they are reset before each row; otherwise bundle 3, which
        // changes nothing, would show the maxima of an earlier bundle.
        SetMaxMatSize(defaultWidth, defaultHeight);
        CQZ_Preferences prefs;
        prefs.first_run = c.firstRun;
        ApplyEditionSettings(c.bundle, 1, prefs);
        std::int32_t width = 0, height = 0;
        GetMaxMatSize(width, height);
        EXPECT_EQ(width, c.maxWidth);
        EXPECT_EQ(height, c.maxHeight);
        EXPECT_EQ(prefs.last_mat_xu, c.lastMatX);
        EXPECT_EQ(prefs.simplify_thresh, c.simplify);
        EXPECT_DOUBLE_EQ(prefs.user_grid_hdistance, c.grid);
    }
    // Puts the global maxima back for the tests that run later.
    SetMaxMatSize(defaultWidth, defaultHeight);
}

}  // namespace

namespace {

TEST(LanguageCommands, UserInterfaceLanguageComesFromTheLocale) {
    testing_support::EnvGuard env;
    // Both variables take precedence over LANG in a POSIX locale, so a value from the tester's own
    // environment would hide the rows below.
    env.Unset("LC_ALL");
    env.Unset("LC_MESSAGES");
    struct Case {
        const char* lang;
        std::uint16_t primary;
    };
    // The territory and the codeset do not count: "pt_BR" gives 22 with no codeset. German gives 0
    // here, like "C" and an empty value.
    for (const Case& c : {Case{"en_GB.UTF-8", 9}, Case{"es_ES.UTF-8", 10}, Case{"pt_BR", 22},
                          Case{"de_DE.UTF-8", 0}, Case{"C", 0}, Case{"", 0}}) {
        SCOPED_TRACE(c.lang);
        env.Set("LANG", c.lang);
        EXPECT_EQ(UserInterfacePrimaryLanguage(), c.primary);
    }
    // LANG is still empty from the last row, so 22 can only come from LC_ALL.
    env.Set("LC_ALL", "pt_PT.UTF-8");
    EXPECT_EQ(UserInterfacePrimaryLanguage(), 22);
}

}  // namespace
