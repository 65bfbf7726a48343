// Cutter lists: the registry, sorted insertion and the current cutter, the
// initial cutter list file (read once; an unreadable one set aside) and the
// user's cutters in the preferences.
#include "cutter/models/cutter_list.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "cutter/models/brantle.h"
#include "tests/foundation/prefs/map_prefs.h"
#include "platform/text/utf.h"
#include "support/file_path_of.h"
#include "support/temp_dir.h"

using testing_support::PathOf;
using testing_support::TempDir;

namespace {

// The least a cutter needs. The two names differ on purpose: lists show and sort by id, while the
// cutter files and preferences name the company.
class NamedCutter : public CQZ_MivoCutter {
public:
    NamedCutter(const char16_t* name, const char16_t* maker) {
        id.Assign(name);
        company.Assign(maker);
        AddModel(&settings);
    }
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return &settings; }
    // A member initialiser, so the settings are complete before the constructor body hands their
    // address to AddModel.
    CQZ_MivoCutterSettings settings{this, u"M1"};
};

// Lists 0 and 100, with every cutter given offered in list 100.
class CutterLists : public testing::Test {
protected:
    // Only the list of all cutters is filled; the user's list starts empty. The cutters go in
    // against their sorted order, so the order seen later is the work of InsertSorted.
    void SetUp() override {
        user = CreateCutterList(kUserCutterListId);
        all = CreateCutterList(kAllCutterListId);
        for (CQZ_MivoCutter* cutter :
             std::initializer_list<CQZ_MivoCutter*>{&brantle, &beta, &alpha}) {
            // Settings files are written to this folder, so saving in a test stays inside the
            // temporary directory.
            cutter->SetSettingsFolder(PathOf(dir.path()));
            all->InsertSorted(cutter);
        }
    }
    // The registry outlives a test and refuses an id it already has, so without this the next
    // SetUp would get null lists. It also drops the lists' pointers before the cutters are
    // destroyed.
    void TearDown() override { ClearCutterLists(); }

    TempDir dir;
    CQZ_MivoCutter_Brantle brantle;
    NamedCutter beta{u"beta", u"betaworks"};
    NamedCutter alpha{u"Alpha", u"alphaco"};
    CUTTER_LIST* user = nullptr;
    CUTTER_LIST* all = nullptr;
};

std::vector<std::string> Names(const CUTTER_LIST& list) {
    std::vector<std::string> names;
    for (CQZ_MivoCutter* cutter : list.cutters) {
        CQZ_String name;
        cutter->GetDisplayName(name);
        names.push_back(platform::Utf16ToUtf8(name.view()));
    }
    return names;
}

}  // namespace

TEST_F(CutterLists, RegistryRefusesASecondListOfAnId) {
    ASSERT_NE(user, nullptr);
    EXPECT_EQ(CreateCutterList(kUserCutterListId), nullptr);
    EXPECT_EQ(FindCutterListById(kUserCutterListId), user);
    EXPECT_EQ(FindCutterListById(7), nullptr);
    // Destroys the lists as well as their registration, so user must not be followed after this.
    // TearDown calls it again on an empty registry.
    ClearCutterLists();
    EXPECT_EQ(FindCutterListById(kUserCutterListId), nullptr);
}

TEST_F(CutterLists, CuttersAreSortedByDisplayNameIgnoringCase) {
    EXPECT_EQ(Names(*all), (std::vector<std::string>{"Alpha", "beta", "Brantle"}));
    EXPECT_TRUE(user->AddCutter(&beta));
    EXPECT_TRUE(user->AddCutter(&alpha));
    // A cutter already in the list is refused, so the names below show each one once.
    EXPECT_FALSE(user->AddCutter(&beta));
    EXPECT_FALSE(user->AddCutter(nullptr));
    EXPECT_EQ(Names(*user), (std::vector<std::string>{"Alpha", "beta"}));

    EXPECT_TRUE(user->SetCurrentCutter(&beta));
    // A refused choice leaves the current cutter as it was.
    EXPECT_FALSE(user->SetCurrentCutter(&brantle));  // not in the list
    EXPECT_EQ(user->current, &beta);
    // Null is a valid choice: it means no current cutter and returns true.
    EXPECT_TRUE(user->SetCurrentCutter(nullptr));
    EXPECT_EQ(user->current, nullptr);
}

TEST_F(CutterLists, CurrentRegMarksAreThoseOfTheCurrentCutter) {
    // There is no current cutter yet, and the answer is null.
    EXPECT_EQ(GetCurrentRegMarks(), nullptr);
    user->AddCutter(&alpha);
    user->SetCurrentCutter(&alpha);
    EXPECT_EQ(GetCurrentRegMarks(), nullptr);  // plain settings have no marks
    user->AddCutter(&brantle);
    user->SetCurrentCutter(&brantle);
    EXPECT_EQ(GetCurrentRegMarks(), &brantle.settings.regMarks);
}

TEST_F(CutterLists, InitialCutterListIsReadOnceAndDeleted) {
    const auto file = dir.write("Init_Cutter.xml",
                                "<?xml version=\"1.0\"?>\n<xml><cutters>\n"
                                "<cutter company=\"betaworks\" model=\"M1\" >\n</cutter>\n"
                                "<cutter company=\"nobody\" />\n"
                                "<cutter company=\"brantle\" model=\"x\" />\n"
                                "</cutters></xml>\n");
    EXPECT_TRUE(user->ReadInitialCutterFile(PathOf(file)));
    // The company decides: "nobody" is passed over, while brantle is added although its model is
    // given as "x".
    EXPECT_EQ(Names(*user), (std::vector<std::string>{"beta", "Brantle"}));
    // The last cutter taken from the file becomes the current one.
    EXPECT_EQ(user->current, &brantle);
    EXPECT_FALSE(std::filesystem::exists(file));
    // The first read removed the file, so a second finds nothing and returns false, as an empty
    // path does.
    EXPECT_FALSE(user->ReadInitialCutterFile(PathOf(file)));
    EXPECT_FALSE(user->ReadInitialCutterFile(CQZ_FilePath()));
}

TEST_F(CutterLists, UnreadableInitialCutterListIsSetAsideNotDeleted) {
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"not XML", "<xml><cutters><cutter company=\"brantle\""},
        {"empty", ""},
        {"oversized", std::string(5 * 1024 * 1024, ' ')},
    };
    // The set-aside file of one case is still there in the next, so each later case must also
    // replace an existing one. The sizes all differ, which lets the size check notice a stale
    // file.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto file = dir.write("Init_Cutter.xml", c.bytes);
        const auto aside = dir / "Init_Cutter.xml.unreadable";
        EXPECT_FALSE(user->ReadInitialCutterFile(PathOf(file)));
        EXPECT_FALSE(std::filesystem::exists(file));
        // Must stop the test on failure, because file_size throws for a file that isn't there.
        ASSERT_TRUE(std::filesystem::exists(aside));
        EXPECT_EQ(std::filesystem::file_size(aside), c.bytes.size());
        EXPECT_TRUE(user->cutters.empty());
    }
}

TEST_F(CutterLists, UserCuttersGoToThePreferencesAndComeBack) {
    user->AddCutter(&brantle);
    user->AddCutter(&alpha);
    user->SetCurrentCutter(&brantle);
    MapPrefs prefs;
    EXPECT_TRUE(user->SaveToPrefs(prefs));
    EXPECT_EQ(prefs.ints["total_cutters"], 2);
    // Numbered in list order, which is sorted: Alpha was added last but is entry 0.
    EXPECT_EQ(prefs.texts["cutter0_company"], "alphaco");
    EXPECT_EQ(prefs.texts["cutter1_company"], "brantle");
    EXPECT_EQ(prefs.texts["cutter1_model"], "Brantle");
    EXPECT_EQ(prefs.texts["cutter_current"], "brantle");
    // Every cutter wrote its settings file first.
    EXPECT_TRUE(std::filesystem::exists(dir / "Brantle.dat"));
    EXPECT_TRUE(std::filesystem::exists(dir / "Alpha.dat"));

    // Removes the lists but not the cutters, which belong to the fixture; brantle can therefore be
    // offered again below.
    ClearCutterLists();
    CUTTER_LIST* again = CreateCutterList(kUserCutterListId);
    CUTTER_LIST* offered = CreateCutterList(kAllCutterListId);
    offered->InsertSorted(&brantle);             // alphaco is no longer offered
    prefs.texts["cutter2_company"] = "brantle";  // a duplicate entry beyond the total
    // The stored total is 2. Entry 0 finds no offered cutter and is skipped, entry 1 gives
    // Brantle, and entry 2 is not read. An unknown company doesn't make the load fail.
    EXPECT_TRUE(again->LoadFromPrefs(prefs));
    EXPECT_EQ(Names(*again), (std::vector<std::string>{"Brantle"}));
    EXPECT_EQ(again->current, &brantle);
}

// The count is held to 1000, so entries 0 to 999 are read: 999 gives beta and 1000 is ignored.
// Missing entries in between are passed over and don't end the loop.
TEST_F(CutterLists, HugeStoredCutterCountIsCapped) {
    MapPrefs prefs;
    prefs.ints["total_cutters"] = 2147483647;
    prefs.texts["cutter999_company"] = "betaworks";
    prefs.texts["cutter1000_company"] = "alphaco";  // beyond the cap
    EXPECT_TRUE(user->LoadFromPrefs(prefs));
    EXPECT_EQ(Names(*user), (std::vector<std::string>{"beta"}));
}
