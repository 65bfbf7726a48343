// Manage My Cutters over a master list of three families and the user's
// list, and Cutting Machine Not Found, on the headless display.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "cutter/models/cutter_list.h"
#include "cutui/settings/cutter_manager_dialog.h"
#include "cutui/settings/cutter_not_found_dialog.h"
#include "platform/winsys/controls/list_view_messages.h"
#include "platform/winsys/headless/headless.h"
#include "resources/resource_ids.h"
#include "tests/cutter/jobs/job_fixture.h"
#include "tests/dialogs/support/dialog_harness.h"
#include "ui/dialogs/message_box.h"

namespace cutter_manager_dialog_test {

using dialog_harness::DialogDriver;
using namespace platform;

std::u16string WindowText(HWND window) {
    char16_t text[512] = {};
    if (window != nullptr) GetWindowTextW(window, text, 511);
    return text;
}

// A family named and of a kind, with two models.
class Family : public JobCutter {
public:
    Family(const char16_t* name, std::int32_t familyKind) : JobCutter(1) {
        id.Assign(name);
        kind = familyKind;
        AddModel(&second);
    }
    CQZ_MivoCutterSettings second{this, u"Second"};
};

class CutterManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ClearCutterLists();
        master = CreateCutterList(kAllCutterListId);
        user = CreateCutterList(kUserCutterListId);
        for (Family* family : {&alpha, &brother, &gamma}) master->cutters.push_back(family);
    }
    void TearDown() override {
        headless::SetModalHandler(nullptr);
        ClearCutterLists();
    }
    void Run(const std::function<void(CQZ_MivoCutterManagerDialog&, DialogDriver&)>& script) {
        CUTTER_MANAGER_HOOKS hooks;
        hooks.listChanged = [this] { ++saves; };
        CQZ_MivoCutterManagerDialog dialog(hooks);
        HWND main = nullptr;
        headless::SetModalHandler([&](HWND shown) {
            if (CurrentMessageBoxRequest() != nullptr) {
                boxes.push_back(WindowText(GetDlgItem(shown, 0xFFFF)));
                SendMessageW(GetDlgItem(shown, IDOK), BM_CLICK, 0, 0);
                return;
            }
            if (main != nullptr) return;
            main = shown;
            DialogDriver driver(shown);
            script(dialog, driver);
            if (IsWindow(shown) && IsWindowVisible(shown)) driver.Click(IDOK);
        });
        dialog.RunModal(nullptr);
        headless::SetModalHandler(nullptr);
    }
    static void Add(DialogDriver& driver, int brand, int model) {
        driver.Select(res::IDC_CUTTER_MANAGER_BRAND, brand);
        driver.Select(res::IDC_CUTTER_MANAGER_MODEL, model);
        driver.Click(res::IDC_CUTTER_MANAGER_ADD);
    }
    static void SelectRow(DialogDriver& driver, int row) {
        LVITEMW item;
        item.stateMask = LVIS_SELECTED;
        item.state = LVIS_SELECTED;
        SendMessageW(driver.Item(res::IDC_CUTTER_MANAGER_LIST), LVM_SETITEMSTATE,
                     static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
    }
    static int Rows(DialogDriver& driver) {
        return static_cast<int>(
            SendMessageW(driver.Item(res::IDC_CUTTER_MANAGER_LIST), LVM_GETITEMCOUNT, 0, 0));
    }

    Family alpha{u"Alpha", 1}, brother{u"Brother", 14}, gamma{u"Gamma", 3};
    CUTTER_LIST* master = nullptr;
    CUTTER_LIST* user = nullptr;
    std::vector<std::u16string> boxes;
    int saves = 0;
};

TEST_F(CutterManagerTest, TheSameFamilyTwiceIsOneEntryWithTheLatestModel) {
    bool addEnabledForNone = true;
    int rows = 0;
    Run([&](CQZ_MivoCutterManagerDialog&, DialogDriver& driver) {
        Add(driver, 3, 0);
        Add(driver, 1, 0);
        Add(driver, 1, 1);
        rows = Rows(driver);
        driver.Select(res::IDC_CUTTER_MANAGER_BRAND, 0);
        addEnabledForNone = driver.Enabled(res::IDC_CUTTER_MANAGER_ADD);
    });
    EXPECT_EQ(rows, 2);
    EXPECT_EQ(user->cutters, (std::vector<CQZ_MivoCutter*>{&alpha, &gamma}));
    EXPECT_EQ(user->current, &alpha);
    EXPECT_EQ(alpha.GetCurrentModel(), 1);
    EXPECT_FALSE(addEnabledForNone);
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(boxes.empty());
}

TEST_F(CutterManagerTest, AFamilyThatCannotCutDirectlyIsAddedAfterItsNote) {
    Run([&](CQZ_MivoCutterManagerDialog&, DialogDriver& driver) { Add(driver, 2, 0); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].substr(0, 58),
              u"Please note you cannot cut directly to the Brother from th");
    EXPECT_EQ(user->cutters, std::vector<CQZ_MivoCutter*>{&brother});
}

TEST_F(CutterManagerTest, RemovingTheCurrentCutterMakesTheFirstLeftCurrent) {
    user->cutters = {&alpha, &brother, &gamma};
    user->current = &gamma;
    bool removeEnabledBefore = true, removeEnabledAfter = false;
    Run([&](CQZ_MivoCutterManagerDialog&, DialogDriver& driver) {
        removeEnabledBefore = driver.Enabled(res::IDC_CUTTER_MANAGER_REMOVE);
        SelectRow(driver, 2);
        SendMessageW(driver.window, WM_COMMAND, MAKEWPARAM(res::IDC_CUTTER_MANAGER_LIST, 0),
                     reinterpret_cast<LPARAM>(driver.Item(res::IDC_CUTTER_MANAGER_LIST)));
        removeEnabledAfter = driver.Enabled(res::IDC_CUTTER_MANAGER_REMOVE);
        driver.Click(res::IDC_CUTTER_MANAGER_REMOVE);
    });
    EXPECT_FALSE(removeEnabledBefore);
    EXPECT_TRUE(removeEnabledAfter);
    EXPECT_EQ(user->cutters, (std::vector<CQZ_MivoCutter*>{&alpha, &brother}));
    EXPECT_EQ(user->current, &alpha);
    EXPECT_EQ(saves, 1);
}

TEST_F(CutterManagerTest, RemoveAllOnAnEmptyListAndDoneWithoutChangesSaveNothing) {
    bool removeAllEnabled = true;
    Run([&](CQZ_MivoCutterManagerDialog&, DialogDriver& driver) {
        removeAllEnabled = driver.Enabled(res::IDC_CUTTER_MANAGER_REMOVE_ALL);
        driver.Click(res::IDC_CUTTER_MANAGER_REMOVE_ALL);
    });
    EXPECT_FALSE(removeAllEnabled);
    EXPECT_EQ(saves, 0);
    user->cutters = {&alpha};
    user->current = &alpha;
    Run([&](CQZ_MivoCutterManagerDialog&, DialogDriver& driver) {
        driver.Click(res::IDC_CUTTER_MANAGER_REMOVE_ALL);
    });
    EXPECT_TRUE(user->cutters.empty());
    EXPECT_EQ(user->current, nullptr);
    EXPECT_EQ(saves, 1);
}

TEST(CutterNotFound, BothTemplatesShowTheMessageAndTheirTips) {
    const struct {
        std::uint32_t templateId;
        const char16_t* firstTip;
    } cases[] = {
        {res::IDD_CUTTER_NOT_FOUND_NETWORK,
         u"- Make sure the cutting machine is turned on and connected to your network."},
        {res::IDD_CUTTER_NOT_FOUND_CABLE,
         u"- Make sure the cutting machine is turned on and connected to your computer"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.templateId);
        std::u16string caption, message;
        bool tipFound = false;
        headless::SetModalHandler([&](HWND shown) {
            DialogDriver driver(shown);
            caption = driver.Caption();
            message = driver.Text(1440);
            for (HWND child = GetWindow(shown, GW_CHILD); child != nullptr;
                 child = GetWindow(child, GW_HWNDNEXT))
                tipFound = tipFound || WindowText(child) == c.firstTip;
            driver.Click(IDOK);
        });
        CQZ_MivoCutterNotFoundDialog dialog(104);
        EXPECT_EQ(dialog.RunModal(c.templateId, nullptr), IDOK);
        headless::SetModalHandler(nullptr);
        EXPECT_EQ(caption, u"Cutting Machine Not Found");
        EXPECT_EQ(message,
                  u"Cutting machine could not be found. Please make sure it is connected and "
                  u"turned on.");
        EXPECT_TRUE(tipFound);
    }
}

}  // namespace cutter_manager_dialog_test
