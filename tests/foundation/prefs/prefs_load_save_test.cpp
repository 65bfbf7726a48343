/*
 * Checks that saving and loading the whole preferences object agree with what lies in the store. A
 * test fills an object, saves it, and loads it into a second one, or plants raw values under the
 * key through the fixture's helpers and looks at what a load makes of them. Plain values are
 * walked through PrefValueTable(), so a new table entry is covered without a new test, while
 * windows, fonts, layouts, secrets and accounts are checked by hand. The helpers open the key anew
 * on each call and share no handle with the code under test.
 */
#include "foundation/prefs/prefs_load_save.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "foundation/prefs/prefs_secrets.h"
#include "foundation/prefs/prefs_services.h"
#include "foundation/prefs/prefs_values.h"
#include "prefs_store_fixture.h"

using namespace platform;

namespace {

class PrefsLoadSaveTest : public PrefsStoreTest {
protected:
    // Raw access to the preferences key, as another program run would see it.
    void Put(const char16_t* name, std::uint32_t type, const void* bytes, std::uint32_t size) {
        // An ASSERT in this helper returns from the helper and not from the calling test, which
        // goes on with the failure recorded.
        CQZ_PrefsManager m;
        ASSERT_TRUE(m.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE));
        ASSERT_EQ(RegSetValueExW(m.key, name, type, static_cast<const std::uint8_t*>(bytes), size),
                  0);
    }
    void PutInt(const char16_t* name, std::int32_t v) { Put(name, REG_DWORD, &v, 4); }
    void PutDouble(const char16_t* name, double v) { Put(name, REG_BINARY, &v, 8); }
    void PutText(const char16_t* name, const std::u16string& text) {
        // The size is in bytes and includes the terminator: u"P" is stored as (1 + 1) * 2 = 4
        // bytes.
        Put(name, REG_SZ, text.c_str(), static_cast<std::uint32_t>((text.size() + 1) * 2));
    }
    void Delete(const char16_t* name) {
        CQZ_PrefsManager m;
        m.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_WRITE);
        m.DeleteValue(name);
    }
    // Returns the stored bytes as they are. A null result from the read becomes an empty vector,
    // so use Exists to ask whether a value is there at all.
    std::vector<std::uint8_t> Get(const char16_t* name) {
        CQZ_PrefsManager m;
        m.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ);
        std::uint32_t size = 0;
        auto bytes = m.ReadBinaryAlloc(name, &size);
        return bytes ? std::vector<std::uint8_t>(bytes.get(), bytes.get() + size)
                     : std::vector<std::uint8_t>();
    }
    bool Exists(const char16_t* name) {
        CQZ_PrefsManager m;
        m.OpenKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ);
        return m.ValueExists(name);
    }
    // Looks for the UTF-16 bytes of the text without its terminator, at any byte offset, so text
    // embedded in a longer record is found too.
    static bool Contains(const std::vector<std::uint8_t>& bytes, const std::u16string& text) {
        const auto* t = reinterpret_cast<const std::uint8_t*>(text.data());
        return std::search(bytes.begin(), bytes.end(), t, t + text.size() * 2) != bytes.end();
    }
    std::string StoreFileBytes() {
        return dir.read((storeFile().lexically_relative(dir.path())).string());
    }
};

// The value of one table entry as comparable text.
std::string ValueText(const PREF_VALUE_DESCRIPTOR& d, const CQZ_Preferences& p) {
    // Hook entries end in the default case and give an empty text, which would compare equal
    // whatever they hold. The callers therefore skip them and check those settings by hand.
    switch (d.kind) {
    case PREF_BOOL: return std::to_string(p.*d.boolMember);
    case PREF_INT:
    case PREF_CODE: return std::to_string(p.*d.intMember);
    // to_string prints six decimals, so two doubles that differ by less than that count as equal
    // here.
    case PREF_DOUBLE: return std::to_string(p.*d.doubleMember);
    case PREF_COLOR:
    case PREF_COLORREF: {
        const CQZ_Color& c = p.*d.colorMember;
        return std::to_string(c.model) + "/" + std::to_string(c.red) + "/" +
               std::to_string(c.green) + "/" + std::to_string(c.blue) + "/" +
               std::to_string(c.alpha);
    }
    case PREF_TEXT: return (p.*d.textMember).ToUtf8String();
    default: return "";
    }
}

// Gives every table value something other than its default.
void ChangeEveryValue(CQZ_Preferences& p) {
    // k grows with the entry, so neighbours with the same default still get different numbers and
    // a mix-up between two names shows. The third entry, if an integer with default 0, becomes 0 +
    // 7 + 3 = 10.
    int k = 0;
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        ++k;
        switch (d.kind) {
        case PREF_BOOL: p.*d.boolMember = d.defaultNumber == 0; break;
        case PREF_INT: p.*d.intMember = static_cast<std::int32_t>(d.defaultNumber) + 7 + k; break;
        // Halves and eighths are exact in binary, so the added part brings no rounding of its own:
        // for k = 4 it is 0.5 + 0.5 = 1.0.
        case PREF_DOUBLE: p.*d.doubleMember = d.defaultNumber + 0.5 + k / 8.0; break;
        case PREF_CODE:
            // A code is an index into the entry's list. A default of 0 moves to the last index, 2
            // in a list of three, and another default moves to 0. The list needs at least two
            // codes for this to be a change.
            p.*d.intMember = static_cast<std::int32_t>(d.defaultNumber) == 0
                                 ? static_cast<std::int32_t>(d.codes.size()) - 1
                                 : 0;
            break;
        case PREF_COLOR: {
            CQZ_Color& c = p.*d.colorMember;
            // One decimal per channel survives a text form with six decimals unchanged.
            c.SetRgb(0.2, 0.4, 0.6);
            c.alpha = 0.5;
            break;
        }
        case PREF_COLORREF:
            (p.*d.colorMember).SetRgb(1.0, 0.0, 0.2);  // 51 / 255 keeps exactly
            break;
        case PREF_TEXT: (p.*d.textMember).Assign(u"Changed"); break;
        default: break;
        }
    }
}

TEST_F(PrefsLoadSaveTest, AnEmptyStoreGivesEveryDefault) {
    // The loaded object is changed and reset before the load, while fresh is only constructed. A
    // table value that neither the reset nor the load brings back to its default shows up as a
    // difference between the two.
    CQZ_Preferences loaded, fresh;
    ChangeEveryValue(loaded);
    ResetPreferences(loaded);
    loaded.last_mat_custom.Assign(u"");
    loaded.first_run = true;
    EXPECT_TRUE(LoadPreferences(loaded));
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        if (d.kind != PREF_HOOK) {
            EXPECT_EQ(ValueText(d, loaded), ValueText(d, fresh))
                << CQZ_String(d.name).ToUtf8String();
        }
    }
    EXPECT_TRUE(loaded.workspaceLayouts.empty());
    EXPECT_TRUE(loaded.favoriteFonts.empty());
    EXPECT_EQ(loaded.current_workspace, 1);
}

TEST_F(PrefsLoadSaveTest, EveryValueRoundTrips) {
    CQZ_Preferences saved;
    ChangeEveryValue(saved);
    saved.scale_stroke = true;  // always true after loading
    saved.lang_code.Assign(u"PT-BR");
    AddFavoriteFont(saved, u"Serif");
    AddFavoriteFont(saved, u"Mono");
    // Window rectangles in the preferences hold edges: left 10, top 20, right 810, bottom 620. The
    // layout rectangles further down hold x, y, width and height instead, so the same four numbers
    // mean different areas in the two.
    saved.mainWindow = {10, 20, 810, 620};
    saved.lastwnd_work_max = true;
    saved.shapesWindow = {5, 6, 105, 206};
    saved.windowsScale = 2;
    saved.lstwnd_shape_sh = true;
    // The number is not tied to how many layouts exist: 101 has to come back although a single
    // layout is saved.
    saved.current_workspace = 101;
    saved.customColors[3] = 0x00123456;
    saved.wifiPassword.Assign(u"wlan secret");
    saved.accounts[0].userName.Assign(u"anna");
    saved.accounts[0].token.Assign(u"token-one");
    saved.accounts[1].userName.Assign(u"björn");
    saved.accounts[1].token.Assign(u"token-two");
    saved.userLibraryFolder.SetPath(u"/data/library");
    // The raw pointer is borrowed. The unique_ptr in the vector owns the layout, so the pointer
    // stays good for the check after the save as long as that element stays.
    WORKSPACE_LAYOUT* layout =
        saved.workspaceLayouts.emplace_back(std::make_unique<WORKSPACE_LAYOUT>()).get();
    layout->name.Assign(u"Cutting");
    layout->units = 2;
    layout->orientation = 0;
    layout->matWidth = 1500;
    layout->matHeight = 1700;
    layout->shapesWindow = {1, 2, 3, 4};
    layout->shapesVisible = true;
    layout->mainWindow = {5, 6, 7, 8};
    layout->mainMaximized = true;
    // Splits and heights belong together and need the same length, here two each. Lists of unequal
    // length are not written.
    layout->propSplits = {10, 20};
    layout->propHeights = {30, 40};
    layout->popOut[WORKSPACE_POP_LAYERS] = true;
    layout->popOutRect[WORKSPACE_POP_TEXT] = {9, 10, 11, 12};
    // Without this flag the save would pass the layout over. A successful save clears it again,
    // which is checked right after.
    layout->modified = true;
    ASSERT_TRUE(SavePreferences(saved));
    EXPECT_FALSE(layout->modified);

    Restart();
    CQZ_Preferences loaded;
    // The language code has a loader of its own, so both loaders run before anything is compared.
    ASSERT_TRUE(LoadLanguageCode(loaded));
    ASSERT_TRUE(LoadPreferences(loaded));
    for (const PREF_VALUE_DESCRIPTOR& d : PrefValueTable()) {
        if (d.kind != PREF_HOOK) {
            EXPECT_EQ(ValueText(d, loaded), ValueText(d, saved))
                << CQZ_String(d.name).ToUtf8String();
        }
    }
    EXPECT_EQ(loaded.lang_code.view(), u"PT-BR");
    ASSERT_EQ(loaded.favoriteFonts.size(), 2u);
    EXPECT_EQ(loaded.favoriteFonts[1]->view(), u"Mono");
    EXPECT_EQ(loaded.mainWindow.right, 810);
    EXPECT_EQ(loaded.mainWindow.bottom, 620);
    EXPECT_TRUE(loaded.lastwnd_work_max);
    EXPECT_EQ(loaded.shapesWindow.bottom, 206);
    EXPECT_EQ(loaded.windowsScale, 2);
    EXPECT_TRUE(loaded.lstwnd_shape_sh);
    EXPECT_EQ(loaded.current_workspace, 101);
    EXPECT_EQ(loaded.customColors[3], 0x00123456u);
    EXPECT_EQ(loaded.wifiPassword.view(), u"wlan secret");
    // No keyring answers here: the names come back, the sign-in tokens are
    // not remembered (they never go into the settings file).
    EXPECT_TRUE(loaded.accounts[0].token.IsEmpty());
    // The name has a letter outside ASCII, so a narrowing conversion on the way to the store would
    // show here.
    EXPECT_EQ(loaded.accounts[1].userName.view(), u"björn");
    EXPECT_TRUE(loaded.accounts[1].token.IsEmpty());
    EXPECT_EQ(loaded.userLibraryFolder.GetPath(), u"/data/library");
    ASSERT_EQ(loaded.workspaceLayouts.size(), 1u);
    const WORKSPACE_LAYOUT& back = *loaded.workspaceLayouts[0];
    EXPECT_EQ(back.name.view(), u"Cutting");
    EXPECT_EQ(back.units, 2);
    EXPECT_EQ(back.orientation, 0);
    EXPECT_EQ(back.matHeight, 1700);
    // The fourth number of {1, 2, 3, 4} is the height itself and not a bottom edge.
    EXPECT_EQ(back.shapesWindow.height, 4);
    EXPECT_TRUE(back.shapesVisible);
    EXPECT_EQ(back.mainWindow.x, 5);
    EXPECT_TRUE(back.mainMaximized);
    EXPECT_EQ(back.propSplits, (std::vector<std::int32_t>{10, 20}));
    EXPECT_EQ(back.propHeights, (std::vector<std::int32_t>{30, 40}));
    EXPECT_TRUE(back.popOut[WORKSPACE_POP_LAYERS]);
    EXPECT_EQ(back.popOutRect[WORKSPACE_POP_TEXT].width, 11);
    // This rectangle was not assigned above, so 100 is its default width, which has to survive the
    // save and load as well.
    EXPECT_EQ(back.popOutRect[WORKSPACE_POP_DOCUMENT].width, 100);
}

TEST_F(PrefsLoadSaveTest, SingleValueOddCases) {
    CQZ_Preferences saved;
    // The member holds an index, and the store holds the text that belongs to it: index 8 is
    // written as "1_10".
    saved.import_dxf_scale = 8;
    saved.cutmpreset_jo = 1;
    saved.cutcolor_j = 5;  // outside its list: writes nothing
    ASSERT_TRUE(SavePreferences(saved));
    // Sizes are in bytes: four characters and the terminator make 5 * 2 = 10.
    EXPECT_EQ(Get(u"import_dxf_scale").size(), 10u);  // "1_10" and its terminator
    EXPECT_EQ(Get(u"cutmpreset_jo").size(), 4u);
    EXPECT_FALSE(Exists(u"cutcolor_j"));
    EXPECT_EQ(Get(u"grip_mode").size(), 8u);
    EXPECT_EQ(Get(u"last_mat_units").size(), 10u);
    EXPECT_EQ(Get(u"roundedcorner_radius").size(), 8u);
    // The size in the older form is read when present, but a save does not write it.
    EXPECT_FALSE(Exists(u"last_mat_x"));

    // Code texts are matched with their case. The capital letter is not recognised and leaves mode
    // 0, while the small one, stored further down, gives mode 1.
    PutText(u"uimode", u"P");
    PutText(u"trace_m", u"x");
    PutText(u"cutcolor_j", u"x");
    PutInt(u"scale_stroke", 0);
    // The lowest byte is red, so 0x000000FF loads as pure red.
    PutInt(u"export_bg_color", 0x000000FF);
    PutInt(u"last_mat_x", 12);
    PutInt(u"last_mat_y", 24);
    // The newer names have to be gone for the older ones to count, since a stored newer size takes
    // precedence. The older 12 and 24 then load as 12 * 100 = 1200 and 24 * 100 = 2400.
    Delete(u"last_mat_xu");
    Delete(u"last_mat_yu");
    // Both names feed the same member. They are stored with opposite values to show which of them
    // decides.
    PutInt(u"fx_auto_update_preview", 1);
    PutInt(u"fx_auto_update", 0);
    CQZ_Preferences loaded;
    // Both members start away from 0 to tell two fallbacks apart. The unknown text "x" sets
    // trace_m to 0, but leaves cutcolor_j at the 1 it had.
    loaded.trace_m = 2;
    loaded.cutcolor_j = 1;
    ASSERT_TRUE(LoadPreferences(loaded));
    EXPECT_EQ(loaded.uimode, 0);
    EXPECT_EQ(loaded.trace_m, 0);
    EXPECT_EQ(loaded.cutcolor_j, 1);
    EXPECT_TRUE(loaded.scale_stroke);
    EXPECT_EQ(loaded.export_bg_color.red, 1.0);
    EXPECT_EQ(loaded.export_bg_color.green, 0.0);
    EXPECT_EQ(loaded.export_bg_color.blue, 0.0);
    EXPECT_EQ(loaded.last_mat_xu, 1200);
    EXPECT_EQ(loaded.last_mat_yu, 2400);
    EXPECT_FALSE(loaded.fx_auto_update);  // the later name wins
    EXPECT_EQ(loaded.import_dxf_scale, 8);

    PutText(u"uimode", u"p");
    // Now both forms are stored, 300 in the newer and 12 in the older, which alone would give
    // 1200.
    PutInt(u"last_mat_xu", 300);
    ASSERT_TRUE(LoadPreferences(loaded));
    EXPECT_EQ(loaded.uimode, 1);
    EXPECT_EQ(loaded.last_mat_xu, 300);  // the newer form wins
    // A huge older size cannot overflow.
    PutInt(u"last_mat_x", 0x7FFFFFFF);
    ASSERT_TRUE(LoadPreferences(loaded));
    EXPECT_EQ(loaded.last_mat_xu, 300);
}

TEST_F(PrefsLoadSaveTest, WindowRectanglesFontsAndLayouts) {
    // Both windows get a position but no size, because the two treat that case differently.
    for (const char16_t* prefix : {u"lstwnd_work_", u"lstwnd_shape_"}) {
        const std::u16string p = prefix;
        PutInt((p + u"x").c_str(), 10);
        PutInt((p + u"y").c_str(), 20);
        PutInt((p + u"w").c_str(), 0);
        PutInt((p + u"h").c_str(), 0);
    }
    PutInt(u"favorite_fonts", 3);
    // Three fonts are counted but number 1 is missing. The gap is skipped and the list closes up,
    // so "C" ends at index 1.
    PutText(u"favfont0", u"A");
    PutText(u"favfont2", u"C");
    PutInt(u"total_workspaces", 4);
    PutInt(u"w0_id", 0);
    // Layout 0 has its mat size in both forms, and the newer 1500 wins over 12.0 * 100 = 1200.
    // Layout 1 has just the older form and gets 1200.
    PutDouble(u"w0_matW", 12.0);
    PutDouble(u"w0_matH", 12.0);
    PutInt(u"w0_matWU", 1500);
    PutInt(u"w0_matHU", 1500);
    PutInt(u"w1_id", 1);
    PutDouble(u"w1_matW", 12.0);
    PutDouble(u"w1_matH", 12.0);
    PutText(u"w1_matUnits", u"furlong");   // unknown: the default stays
    PutInt(u"w1_propsplits", 0x7FFFFFFF);  // damaged count: bounded
    // Four layouts are counted, but number 2 has no id and number 3 has nothing besides its id.
    // Neither is loaded, which leaves two.
    PutInt(u"w3_id", 3);
    CQZ_Preferences prefs;
    ASSERT_TRUE(LoadPreferences(prefs));
    EXPECT_EQ(prefs.mainWindow.left, 10);
    EXPECT_EQ(prefs.mainWindow.top, 20);
    // The main window keeps its position with an empty area, right = 10 + 0 and bottom = 20 + 0.
    // The shapes window is dropped to zeros as a whole.
    EXPECT_EQ(prefs.mainWindow.right, 10);
    EXPECT_EQ(prefs.mainWindow.bottom, 20);
    EXPECT_EQ(prefs.shapesWindow.left, 0);
    EXPECT_EQ(prefs.shapesWindow.bottom, 0);
    ASSERT_EQ(prefs.favoriteFonts.size(), 2u);
    EXPECT_EQ(prefs.favoriteFonts[1]->view(), u"C");
    ASSERT_EQ(prefs.workspaceLayouts.size(), 2u);
    EXPECT_EQ(prefs.workspaceLayouts[0]->matWidth, 1500);
    EXPECT_EQ(prefs.workspaceLayouts[1]->matWidth, 1200);
    EXPECT_EQ(prefs.workspaceLayouts[1]->units, 0);
    EXPECT_TRUE(prefs.workspaceLayouts[1]->propSplits.empty());
}

TEST_F(PrefsLoadSaveTest, RectanglesThatWrapAroundAreDropped) {
    // x + width past the 32-bit range: both windows fall back to zeros
    // rather than overflowing the size check.
    for (const char16_t* prefix : {u"lstwnd_work_", u"lstwnd_shape_"}) {
        const std::u16string p = prefix;
        // The right edge would be 2000000000 + 2000000000 = 4000000000, while a signed 32-bit
        // number ends at 2147483647.
        PutInt((p + u"x").c_str(), 2000000000);
        PutInt((p + u"y").c_str(), 0);
        PutInt((p + u"w").c_str(), 2000000000);
        PutInt((p + u"h").c_str(), 10);
    }
    CQZ_Preferences prefs;
    ASSERT_TRUE(LoadPreferences(prefs));
    for (const platform::SCREEN_RECT& r : {prefs.mainWindow, prefs.shapesWindow}) {
        EXPECT_EQ(r.left, 0);
        EXPECT_EQ(r.right, 0);
        EXPECT_EQ(r.bottom, 0);
    }
    // A record holding the widest rectangle reloads without overflow.
    prefs.mainWindow = platform::SCREEN_RECT{-2000000000, 0, 2000000000, 10};
    // The width is now missing while x, y and height are still stored, and the rectangle held in
    // the object is 4000000000 wide. The check asks just for edges in the right order, not for
    // exact numbers.
    Delete(u"lstwnd_work_w");
    ASSERT_TRUE(LoadPreferences(prefs));
    EXPECT_GE(prefs.mainWindow.right, prefs.mainWindow.left);
}

TEST_F(PrefsLoadSaveTest, OnlyModifiedLayoutsAreWritten) {
    CQZ_Preferences prefs;
    for (int i = 0; i < 3; ++i) {
        // The reference is to the layout itself, which the unique_ptr keeps in place when the
        // vector grows.
        WORKSPACE_LAYOUT& layout =
            *prefs.workspaceLayouts.emplace_back(std::make_unique<WORKSPACE_LAYOUT>());
        // The widths 1000, 1001 and 1002 tell the layouts apart in the stored bytes.
        layout.matWidth = 1000 + i;
        layout.modified = i == 1;
    }
    prefs.workspaceLayouts[2]->propSplits = {1};  // lists of different lengths: no split entries
    prefs.workspaceLayouts[2]->modified = true;
    ASSERT_TRUE(SavePreferences(prefs));
    // Layout 0 was not marked as modified, so the save leaves no trace of it.
    EXPECT_FALSE(Exists(u"w0_id"));
    EXPECT_TRUE(Exists(u"w1_id"));
    // 1001 is 0x03E9, stored with its lowest byte first.
    EXPECT_EQ(Get(u"w1_matWU"), (std::vector<std::uint8_t>{0xE9, 0x03, 0, 0}));
    EXPECT_TRUE(Exists(u"w2_id"));
    EXPECT_FALSE(Exists(u"w2_propsplits"));
    EXPECT_FALSE(Exists(u"w1_matW"));  // the older form is never written
    // The total counts the layouts in memory, so it is 3 although just two of them were written.
    EXPECT_EQ(Get(u"total_workspaces"), (std::vector<std::uint8_t>{3, 0, 0, 0}));
}

TEST_F(PrefsLoadSaveTest, SecretsAreNeverStoredReadable) {
    CQZ_Preferences prefs;
    prefs.wifiPassword.Assign(u"wlan secret");
    prefs.accounts[0].userName.Assign(u"anna");
    prefs.accounts[0].token.Assign(u"session-token");
    ASSERT_TRUE(SavePreferences(prefs));
    // The response is handed over as plain bytes, so it is searched for below as narrow text. The
    // password and tokens are UTF-16 and go through Contains.
    const std::string response = "{\"session\":\"server secret\"}";
    ASSERT_TRUE(SaveAccountSlot(prefs, 2, u"bob", u"bob-token",
                                reinterpret_cast<const std::uint8_t*>(response.data()),
                                static_cast<std::uint32_t>(response.size())));
    // The search covers the whole store file and not single values, so a secret kept under an
    // unexpected name would be found too.
    const std::string file = StoreFileBytes();
    const std::vector<std::uint8_t> bytes(file.begin(), file.end());
    EXPECT_FALSE(Contains(bytes, u"wlan secret"));
    EXPECT_FALSE(Contains(bytes, u"session-token"));
    EXPECT_FALSE(Contains(bytes, u"bob-token"));
    EXPECT_EQ(file.find("server secret"), std::string::npos);
    // Without a keyring a sign-in token is not remembered at all.
    EXPECT_FALSE(Exists(u"stoken"));

    // The keyword is needed because the function stat has the same name as the structure.
    struct stat st;
    ASSERT_EQ(::stat(storeFile().c_str(), &st), 0);
    // Masked to the permission bits: the owner may read and write, group and others have no
    // access.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // An empty password at save leaves the stored value untouched.
    const std::vector<std::uint8_t> before = Get(u"wi_val");
    prefs.wifiPassword.Assign(u"");
    ASSERT_TRUE(SavePreferences(prefs));
    EXPECT_EQ(Get(u"wi_val"), before);
}

TEST_F(PrefsLoadSaveTest, PasswordKeySettingsDecideWhatDecrypts) {
    CQZ_Preferences prefs;
    prefs.wifiPassword.Assign(u"pw");
    ASSERT_TRUE(SavePreferences(prefs));
    PREFS_SECRET_SETTINGS& settings = PrefsSecretSettings();
    // settings refers to the object the load and save code reads, so a change takes effect at
    // once. This copy is what puts it back for the second load and for tests that run later.
    const PREFS_SECRET_SETTINGS saved = settings;
    settings.passwordSalt = "00000000";
    CQZ_Preferences other;
    other.wifiPassword.Assign(u"unchanged");
    ASSERT_TRUE(LoadPreferences(other));
    EXPECT_EQ(other.wifiPassword.view(), u"unchanged");  // wrong key: the member stays
    settings = saved;
    ASSERT_TRUE(LoadPreferences(other));
    // The failed attempt did not harm the stored value: with the old settings back it deciphers
    // again.
    EXPECT_EQ(other.wifiPassword.view(), u"pw");
}

TEST_F(PrefsLoadSaveTest, AccountSlots) {
    CQZ_Preferences prefs;
    const std::uint8_t response[] = {1, 2, 3, 4, 5};
    // Slots count from 1 while the array counts from 0, so slot 1 is accounts[0]. The save fills
    // that member as well as the store.
    ASSERT_TRUE(SaveAccountSlot(prefs, 1, u"anna", u"tok", response, sizeof response));
    EXPECT_EQ(prefs.accounts[0].token.view(), u"tok");

    // A second object does the reading, so the name, token and response cannot come from members
    // the save has just set.
    CQZ_Preferences other;
    std::uint32_t size = 0;
    CQZ_Bytes back = LoadAccountSlot(other, 1, &size);
    ASSERT_TRUE(back);
    ASSERT_EQ(size, sizeof response);
    EXPECT_EQ(0, std::memcmp(back.get(), response, size));
    EXPECT_EQ(other.accounts[0].userName.view(), u"anna");
    EXPECT_EQ(other.accounts[0].token.view(), u"tok");

    // The user name changed outside the program: the token no longer deciphers.
    PutText(u"share_username", u"bert");
    CQZ_Preferences renamed;
    // The old token tells two loaders apart when deciphering fails. LoadPreferences leaves the
    // member as it was, whereas LoadAccountSlot empties it.
    renamed.accounts[0].token.Assign(u"old");
    ASSERT_TRUE(LoadPreferences(renamed));
    EXPECT_EQ(renamed.accounts[0].token.view(), u"old");
    // 99 is a marker to tell a size set to 0 from a size not touched. A response that is stored
    // but cannot be given out sets 0, and a missing response leaves the 99.
    size = 99;
    EXPECT_FALSE(LoadAccountSlot(renamed, 1, &size));
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(renamed.accounts[0].token.IsEmpty());

    // A response without a token.
    Delete(u"stoken");
    size = 99;
    EXPECT_FALSE(LoadAccountSlot(renamed, 1, &size));
    EXPECT_EQ(size, 0u);

    // Signing out: an empty token forgets the slot's three values.
    ASSERT_TRUE(SaveAccountSlot(prefs, 1, u"anna", u"", response, sizeof response));
    EXPECT_FALSE(Exists(u"user_ds"));
    EXPECT_FALSE(Exists(u"share_username"));
    // Signing out clears the members in memory too, not just the stored values.
    EXPECT_TRUE(prefs.accounts[0].userName.IsEmpty());
    size = 99;
    EXPECT_FALSE(LoadAccountSlot(prefs, 1, &size));
    EXPECT_EQ(size, 99u);  // no response at all: the size is untouched
    // There is no slot 3, and the call answers false for it.
    EXPECT_FALSE(LoadAccountSlot(prefs, 3, &size));
}

// Takes the place of the mat size service and notes each load and save. The notes include what
// could be read through the key handed in, so they show that the key was open and usable.
class RecordingMats : public CQZ_MatSizeService {
public:
    // The object's own address serves as a group pointer that is not null. It is compared and
    // never followed, and a test sets it to null to play the case without a group.
    CQZ_MatSizeGroup* group = reinterpret_cast<CQZ_MatSizeGroup*>(this);
    std::vector<std::string> calls;
    CQZ_MatSizeGroup* FindFreeMatSizeEntry() override { return group; }
    void LoadCustomMatSizes(CQZ_MatSizeGroup* g, CQZ_PrefsManager& prefs) override {
        // -1 would appear in the note as "load -1" if the value could not be read.
        std::int32_t count = -1;
        prefs.ReadInt(u"custom_mat_sz", count);
        calls.push_back("load " + std::to_string(count) + (g == group ? "" : " wrong group"));
    }
    void SaveCustomMatSizes(CQZ_MatSizeGroup* g, CQZ_PrefsManager& prefs) override {
        // The 2 written here comes back in a later note as "load 2", which ties the save's key to
        // the load's key.
        prefs.WriteInt(u"custom_mat_sz", std::int32_t(2));
        calls.push_back(std::string("save") + (g == group ? "" : " wrong group"));
    }
};

// Does the same for the cutter list. Looking the list up is noted as well, so the order of lookup
// and use can be checked.
class RecordingCutters : public CQZ_CutterListService {
public:
    std::vector<std::string> calls;
    CQZ_MivoCutterList* FindCutterListByKey(int key) override {
        calls.push_back("find " + std::to_string(key));
        return reinterpret_cast<CQZ_MivoCutterList*>(this);
    }
    void LoadUserCutterList(CQZ_MivoCutterList*, CQZ_PrefsManager& prefs) override {
        CQZ_String model;
        prefs.ReadString(u"cutter0_model", model);
        calls.push_back("load " + model.ToUtf8String());
    }
    void SaveUserCutterList(CQZ_MivoCutterList*, CQZ_PrefsManager& prefs) override {
        prefs.WriteInt(u"total_cutters", std::int32_t(1));
        prefs.WriteString(u"cutter0_model", u"M1");
        calls.push_back("save");
    }
};

TEST_F(PrefsLoadSaveTest, OtherSubsystemsUseTheOpenKey) {
    RecordingMats mats;
    RecordingCutters cutters;
    SetMatSizeService(&mats);
    SetCutterListService(&cutters);
    CQZ_Preferences prefs;
    ASSERT_TRUE(SavePreferences(prefs));
    ASSERT_TRUE(LoadPreferences(prefs));
    mats.group = nullptr;  // no custom group: the mat sizes are skipped
    ASSERT_TRUE(LoadPreferences(prefs));
    // The services are registered by address and live on this test's stack, so they are taken out
    // again before they go out of scope.
    SetMatSizeService(nullptr);
    SetCutterListService(nullptr);
    EXPECT_EQ(mats.calls, (std::vector<std::string>{"save", "load 2"}));
    // The save and both loads look up key 0 first. The missing mat group in the last load does not
    // keep the cutters from being loaded.
    EXPECT_EQ(cutters.calls, (std::vector<std::string>{"find 0", "save", "find 0", "load M1",
                                                       "find 0", "load M1"}));
}

TEST_F(PrefsLoadSaveTest, ProgramPathsAreWrittenOnAFirstStartAndWhenTheyMoved) {
    // First an empty store (its key made with the paths), then a moved program.
    for (const bool moved : {false, true}) {
        SCOPED_TRACE(moved);
        // The second round works on the store the first one filled and replaces its path with a
        // foreign one.
        if (moved) PutText(u"app_path", u"/old/place");
        CQZ_Preferences prefs;
        ASSERT_TRUE(LoadPreferences(prefs));
        CQZ_String stored;
        CQZ_PrefsManager m;
        ASSERT_TRUE(m.OpenExistingKey(PREFS_KEY_PATH, PREFS_HIVE_CURRENT_USER, PREFS_ACCESS_READ));
        ASSERT_TRUE(m.ReadString(u"app_path", stored));
        // In the second round this shows that /old/place was overwritten with the program's
        // present folder.
        EXPECT_EQ(stored.ToWString(), prefs.programFolder.GetPath());
        EXPECT_TRUE(m.ValueExists(u"import_path"));
    }
}

TEST_F(PrefsLoadSaveTest, AFailedWriteIsAFailedSave) {
    // An ordinary file stands where the store's path needs a folder, so the store file cannot be
    // created below it.
    dir.write("blocked", "");
    RegistrySetStoreFile(dir.path() / "blocked" / "registry.dat");
    CQZ_Preferences prefs;
    EXPECT_FALSE(SavePreferences(prefs));
}

TEST_F(PrefsLoadSaveTest, LanguageCode) {
    CQZ_Preferences prefs;
    prefs.lang_code.Assign(u"FR");
    ASSERT_TRUE(LoadLanguageCode(prefs));
    EXPECT_EQ(prefs.lang_code.view(), u"FR");  // missing: unchanged
    // A first start's read writes nothing: the settings come with the first values.
    EXPECT_FALSE(std::filesystem::exists(storeFile()));
    // The literal's own terminator follows the written one, giving D, E and two zeros, 8 bytes:
    // one string and the end of the list. Each string of such a list is read with a line break
    // behind it.
    const char16_t multi[] = u"DE\0";
    Put(u"lang_code", REG_MULTI_SZ, multi, sizeof multi);
    ASSERT_TRUE(LoadLanguageCode(prefs));
    EXPECT_EQ(prefs.lang_code.view(), u"DE\r\n");
    // Zero bytes and a lone terminator are different cases. The first leaves the code as it was,
    // the second, stored further down, empties it, and the load reports success for both.
    Put(u"lang_code", REG_SZ, nullptr, 0);
    ASSERT_TRUE(LoadLanguageCode(prefs));  // an empty value leaves the code
    EXPECT_EQ(prefs.lang_code.view(), u"DE\r\n");
    PutText(u"lang_code", u"");  // just the terminator: the empty code
    ASSERT_TRUE(LoadLanguageCode(prefs));
    EXPECT_TRUE(prefs.lang_code.IsEmpty());
}

}  // namespace
