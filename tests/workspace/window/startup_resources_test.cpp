// The user's folder tree and the resource loading of the start-up: the tree
// made and logged, the shared folder's set-up file and presets, fonts listed
// once, and the font-file command.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "foundation/files/app_folders.h"
#include "foundation/prefs/recent_projects.h"
#include "foundation/text/log_file.h"
#include "matview/matsizes/custom_mat_sizes.h"
#include "model/text/font_cache.h"
#include "model/text/font_info.h"
#include "platform/fonts/font_catalog.h"
#include "platform/winsys/headless/headless.h"
#include "platform/winsys/virtual_keys.h"
#include "platform/winsys/window.h"
#include "support/env_guard.h"
#include "support/file_path_of.h"
#include "support/installed_fonts.h"
#include "support/temp_dir.h"
#include "startup_home.h"
#include "workspace/window/startup_folders.h"
#include "workspace/window/workspace_dialog5.h"

namespace fs = std::filesystem;
using namespace platform;
using testing_support::PathOf;
using testing_support::TempDir;

namespace {

class StartupResourcesTest : public StartupHomeTest {
protected:
    void SetUp() override {
        StartupHomeTest::SetUp();
        // A message box would otherwise wait for a user. The handler notes its caption, which lets
        // the tests check what was shown, and then presses Return to close it.
        headless::SetModalHandler([&](HWND shown) {
            char16_t caption[128] = {};
            GetWindowTextW(shown, caption, 128);
            captions_.emplace_back(caption);
            headless::PressKey(VK_RETURN);
        });
    }
    // The handler uses this fixture's captions, so it must be removed before the fixture is
    // destroyed.
    void TearDown() override { headless::SetModalHandler(nullptr); }

    std::string ReadLog(CQZ_LogFile& log) { return testing_support::readFile(log.file.GetPathUtf8()); }
    void OpenLog(CQZ_LogFile& log) {
        log.file = PathOf(temp_ / "init.log");
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(log.file.PrepareWrite(nullptr, true));
    }

    std::vector<std::u16string> captions_;
};

TEST_F(StartupResourcesTest, MissingUserFolderIsCreatedWithItsTreeAndLogged) {
    CQZ_MivoWorkspaceDialog5 window;
    CQZ_LogFile log;
    OpenLog(log);
    // Makes sure the folder is really missing, since the calls below would pass just as well on a
    // tree that already existed.
    ASSERT_FALSE(fs::exists(UserFolder()));
    EXPECT_TRUE(window.CreateUserFolders(&log));

    const std::string text = ReadLog(log);
    EXPECT_NE(text.find("user path: " + UserFolder().string() + "\n"), std::string::npos) << text;
    std::size_t at = 0;
    for (const char* step : {"Setup", "GData", "user path: ", "Init Paths", "Paths ok", "DB List",
                             "List ok"}) {
        SCOPED_TRACE(step);
        // Each search starts where the step before was found, so the steps must appear in this
        // order and not merely somewhere in the log.
        at = text.find(step, at);
        ASSERT_NE(at, std::string::npos) << text;
    }
    for (const char* folder :
         {"My Projects", "My Designs", "My Fonts", "My Patterns", "My Mats", "Design Downloads",
          "Font Downloads", "Pattern Downloads", "Project Downloads", "Data/Favorites",
          "Data/ZEVADEZODE/Prefs", "Data/ZEVADEZODE/Recovery", "Data/ZEVADEZODE/Recent",
          "Data/ZEVADEZODE/Spool", "Pens", "Gradients", "Line Styles", "Presets", "CutPlugins"}) {
        SCOPED_TRACE(folder);
        EXPECT_TRUE(fs::is_directory(UserFolder() / folder));
    }
    EXPECT_TRUE(fs::is_directory(SharedFolder()));
    const APP_FOLDERS& table = GetAppFolders();
    EXPECT_EQ(table.folders[APP_FOLDER_PERSONAL].GetPathUtf8(), UserFolder().string());
    EXPECT_EQ(table.folders[APP_FOLDER_RECOVERY].GetPathUtf8(),
              (UserFolder() / "Data/ZEVADEZODE/Recovery").string());
    EXPECT_EQ(table.folders[APP_FOLDER_PARTNER_CONTENT_FIRST].GetFileName(), kSellerFolderNames[0]);
    EXPECT_EQ(RecentProjectsFilePath.GetPathUtf8(),
              (UserFolder() / "Data/ZEVADEZODE/Recent/RecentProjects.dat").string());
    // The work folder of this process, inside the program's temporary folder.
    const std::string processId = std::to_string(getpid());
    // The folder is named after the process id. Its digits are plain ASCII, so copying them one by
    // one into a UTF-16 string is a correct conversion.
    EXPECT_EQ(table.folders[APP_FOLDER_ASSETS].GetFileName(),
              std::u16string(processId.begin(), processId.end()));
    EXPECT_TRUE(table.folders[APP_FOLDER_ASSETS].IsFolder());

    // A second run finds everything in place.
    EXPECT_TRUE(window.CreateUserFolders(nullptr));
    EXPECT_TRUE(fs::is_directory(UserFolder() / "Data/ZEVADEZODE/Recovery"));
}

TEST_F(StartupResourcesTest, SharedPresetsMoveToTheUsersFolder) {
    struct Case {
        const char* name;
        std::vector<std::string> files;  // a name ending in "/" is a folder
        std::set<std::string> moved;
        bool oldFolderRemains;
    };
    // Only plain files with the exact extension are moved, and the shared folder goes once nothing
    // is left in it. That is why the empty folder disappears although no file was moved, while a
    // single "notes.txt" or "old.XML" keeps it.
    const std::vector<Case> cases = {
        {"xml beside another file", {"cut.xml", "notes.txt"}, {"cut.xml"}, true},
        {"only xml files", {"cut.xml", "vinyl.xml"}, {"cut.xml", "vinyl.xml"}, false},
        {"the extension is exactly xml", {"old.XML", "cut.xml"}, {"cut.xml"}, true},
        {"a folder named like a preset stays", {"sub.xml/"}, {}, true},
        {"nothing to move", {"notes.txt"}, {}, true},
        {"an empty folder", {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets folders under its own name, so files left by one case cannot be counted
        // in the next.
        const fs::path shared = temp_ / c.name / "shared";
        const fs::path user = temp_ / c.name / "user";
        fs::create_directories(shared);
        fs::create_directories(user);
        for (const std::string& file : c.files) {
            if (file.back() == '/') {
                fs::create_directories(shared / file);
            } else {
                temp_.write((fs::path(c.name) / "shared" / file).string(), "<presets/>");
            }
        }
        const int moved = MoveSharedPresets(PathOf(shared), PathOf(user), nullptr);
        EXPECT_EQ(moved, static_cast<int>(c.moved.size()));
        std::set<std::string> inUser;
        for (const auto& entry : fs::directory_iterator(user))
            inUser.insert(entry.path().filename().string());
        EXPECT_EQ(inUser, c.moved);
        EXPECT_EQ(fs::exists(shared), c.oldFolderRemains);
        for (const std::string& file : c.files) {
            // An entry ending in "/" is left out here; that such a folder stays is already covered
            // by the check that the shared folder remains.
            const bool stays = c.moved.count(file) == 0 && file.back() != '/';
            if (stays) {
                EXPECT_TRUE(fs::exists(shared / file)) << file;
            }
        }
    }
}

TEST_F(StartupResourcesTest, LoadingRemovesTheSetupFileMovesPresetsAndListsFontsOnce) {
    CQZ_MivoWorkspaceDialog5 window;
    // The open-document list, and with it the font cache, lives as long as
    // the process: a start finds it empty.
    window.FontCache().FreeAll();
    // Has to come before the files are placed, because "My Fonts" is made by this call and the
    // font is copied into it below.
    window.CreateUserFolders(nullptr);
    temp_.write("data/Lumeza/Setup/Init_Pexa.xml", "<x/>");
    temp_.write("data/Lumeza/Setup/Other.xml", "<x/>");
    temp_.write("data/Lumeza/Presets/vinyl.xml", "<presets/>");
    fs::copy_file(testing_support::kTexGyreHeros, UserFolder() / "My Fonts" / "Mine.otf");
    CQZ_LogFile log;
    OpenLog(log);

    EXPECT_TRUE(window.LoadStartupResources(&log));
    EXPECT_FALSE(fs::exists(SharedFolder() / "Setup" / "Init_Pexa.xml"));
    EXPECT_TRUE(fs::exists(SharedFolder() / "Setup" / "Other.xml"));
    EXPECT_TRUE(fs::exists(UserFolder() / "Presets" / "vinyl.xml"));
    EXPECT_FALSE(fs::exists(SharedFolder() / "Presets"));
    const std::string text = ReadLog(log);
    std::size_t at = 0;
    // "Moved 1" stands for the single preset, vinyl.xml. As in the folder test, the position only
    // moves forward, so the order of the loading steps is checked as well.
    for (const char* step : {"Import Manager", "Strokes", "Rhinestones", "Patterns", "Import Pens",
                             "Library", "Projects", "Fonts", "Presets", "moving old presets",
                             "Moved 1", "Load Master Presets", "_Loaddone"}) {
        SCOPED_TRACE(step);
        at = text.find(step, at);
        ASSERT_NE(at, std::string::npos) << text;
    }

    FONT_CACHE& cache = window.FontCache();
    ASSERT_FALSE(cache.allFonts.empty());
    bool ownFile = false;
    for (const auto& font : cache.allFonts)
        ownFile = ownFile || font->filePath.GetPathUtf8() == (UserFolder() / "My Fonts" / "Mine.otf").string();
    EXPECT_TRUE(ownFile);
    CUSTOM_MAT_SIZE_STORE* store = window.customMatSizes;
    ASSERT_NE(store, nullptr);

    // A second load (a reload of the user's data) lists nothing again and
    // makes no second mat size store.
    std::vector<const FONT_INFO*> before;
    // Keeps the addresses of the entries, so the comparison below fails even if the fonts were
    // listed anew with the same contents.
    for (const auto& font : cache.allFonts) before.push_back(font.get());
    // With the file gone, a second listing of the folder could not find this font again. The
    // unchanged cache shows that the load did not start over.
    fs::remove(UserFolder() / "My Fonts" / "Mine.otf");
    EXPECT_TRUE(window.LoadStartupResources(nullptr));
    std::vector<const FONT_INFO*> after;
    for (const auto& font : cache.allFonts) after.push_back(font.get());
    EXPECT_EQ(after, before);
    EXPECT_EQ(window.customMatSizes, store);
    EXPECT_EQ(FindFreeMatSizeEntry(), store);
}

TEST_F(StartupResourcesTest, InstallingFontFiles) {
    CQZ_MivoWorkspaceDialog5 window;
    window.CreateUserFolders(nullptr);
    // The font data is an ordinary font under the extension "opf". Such a file is kept in
    // fontFiles, unlike the "ttf" in a later test, which becomes an installed font.
    const fs::path opf = temp_ / "Pretty.opf";
    fs::copy_file(testing_support::kTexGyreHeros, opf);
    const fs::path broken = temp_.write("broken.ttf", "not a font");

    // The same file twice keeps one entry; each time the user is told.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Emptied in each round, so the comparison below demands exactly one message per
        // installation, the repeated one included.
        captions_.clear();
        EXPECT_TRUE(window.InstallFontFile(PathOf(opf)));
        ASSERT_EQ(window.fontFiles.size(), 1u);
        EXPECT_EQ(window.fontFiles[0]->GetPathUtf8(), opf.string());
        EXPECT_EQ(captions_, std::vector<std::u16string>{u"Load Font File"});
    }
    bool listed = false;
    for (const auto& font : window.FontCache().allFonts)
        listed = listed || font->filePath.GetPathUtf8() == opf.string();
    EXPECT_TRUE(listed);

    captions_.clear();
    EXPECT_FALSE(window.InstallFontFile(PathOf(broken)));
    EXPECT_EQ(captions_, std::vector<std::u16string>{u"Error"});
    // The count is still 1 from the file installed above: a file that cannot be read adds no
    // entry.
    EXPECT_EQ(window.fontFiles.size(), 1u);
}

// Whether the process's fonts have a family of that name (the fonts below
// are DejaVu Sans renamed to a family no machine has installed).
bool FamilyInstalled(const std::u16string& name) {
    // The families are asked for on every call, so a font added since the last call is seen.
    std::vector<FONT_FAMILY_INFO> families;
    EnumerateFontFamilies(families);
    for (const auto& family : families)
        if (family.family == name) return true;
    return false;
}

TEST_F(StartupResourcesTest, AnOtherFontFileBecomesAnInstalledFontOfTheProcess) {
    CQZ_MivoWorkspaceDialog5 window;
    window.CreateUserFolders(nullptr);
    const fs::path file = temp_.write("zeja.ttf", testing_support::RenamedFontBytes('Z'));
    // The family must be unknown beforehand, or finding it afterwards would prove nothing about
    // the command.
    ASSERT_FALSE(FamilyInstalled(u"ZejaVu Sans"));
    EXPECT_TRUE(window.InstallFontFile(PathOf(file)));
    EXPECT_EQ(captions_, std::vector<std::u16string>{u"Load Font File"});
    EXPECT_TRUE(FamilyInstalled(u"ZejaVu Sans"));
    // Offered among the installed fonts, not as a loaded file.
    EXPECT_TRUE(window.fontFiles.empty());
    EXPECT_NE(window.FontCache().FindByName(u"ZejaVu Sans"), nullptr);
}

// A file the font library read before and that was damaged since: the font
// is known, but the system refuses the file. The user sees the error and the
// command fails.
TEST_F(StartupResourcesTest, AFontFileTheSystemRefusesIsAFailure) {
    CQZ_MivoWorkspaceDialog5 window;
    window.CreateUserFolders(nullptr);
    const fs::path file = temp_.write("qeja.ttf", testing_support::RenamedFontBytes('Q'));
    FONT_INFO readBefore;
    // The order matters: the font is read while the file is still good, and only then is the same
    // path overwritten. Damaged from the start, it would be just another unreadable file like the
    // one in the test before last.
    ASSERT_TRUE(readBefore.LoadFromFile(PathOf(file)));
    temp_.write("qeja.ttf", "damaged");
    // Confirms the premise that the system itself turns the file down, so the failure below can be
    // put down to that.
    ASSERT_FALSE(AddPrivateFontFile(file.string()));

    EXPECT_FALSE(window.InstallFontFile(PathOf(file)));
    EXPECT_EQ(captions_, std::vector<std::u16string>{u"Error"});
    // After the refusal nothing is left behind: neither an installed family nor an entry among the
    // loaded files.
    EXPECT_FALSE(FamilyInstalled(u"QejaVu Sans"));
    EXPECT_TRUE(window.fontFiles.empty());
}

}  // namespace
