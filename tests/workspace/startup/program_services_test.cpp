#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "editing/snap/snap_settings.h"
#include "matview/preview/page_preview.h"
#include "model/services/model_services.h"
#include "projectfile/preview/project_preview.h"
#include "tests/workspace/window/workspace_fixture.h"
#include "workspace/startup/program_services.h"
#include "workspace/startup/snap_preferences.h"

namespace {

// Who puts a service of the record in place in the running program.
enum class INSTALLER { START_UP, MAIN_WINDOW, LATER };

struct SERVICE_OWNER {
    const char* member;
    INSTALLER by;
    const char* subsystem;  // the one that brings a LATER service
};

// Every member of the record once. A service still missing names the
// subsystem that will install it; when that lands, its row moves up.
const std::vector<SERVICE_OWNER> kOwners = {
    {"selectionSetFactory", INSTALLER::START_UP, ""},
    {"undoManagerFactory", INSTALLER::START_UP, ""},
    {"projectNotesFactory", INSTALLER::START_UP, ""},
    {"cutterList", INSTALLER::START_UP, ""},
    {"userStrokeSet", INSTALLER::START_UP, ""},
    {"printerFactory", INSTALLER::START_UP, ""},
    {"booleanOperationFactory", INSTALLER::MAIN_WINDOW, ""},
    {"bitmapTracer", INSTALLER::MAIN_WINDOW, ""},
    {"curveFitter", INSTALLER::MAIN_WINDOW, ""},
    {"defaultPenLibrary", INSTALLER::LATER, "design library (pen libraries)"},
    {"stoneLibrary", INSTALLER::LATER, "design library (rhinestone shapes)"},
    {"fontContentService", INSTALLER::LATER, "design library (font files)"},
    {"fontPreviewService", INSTALLER::LATER, "design library (font samples)"},
    {"fontHandleService", INSTALLER::LATER, "window system (font handles)"},
    {"outlineOffset", INSTALLER::LATER, "shape operations (offset)"},
    {"attachmentBuilder", INSTALLER::LATER, "shape operations (attach)"},
    {"svgElementFactory", INSTALLER::LATER, "SVG writer"},
};

struct SERVICE_STATE {
    std::string member;
    bool installed;
};

std::vector<SERVICE_STATE> WalkServices(const MODEL_SERVICES& services) {
    std::vector<SERVICE_STATE> states;
#define WALK_SERVICE(type, member) states.push_back({#member, services.member != nullptr});
    MODEL_SERVICE_LIST(WALK_SERVICE)
#undef WALK_SERVICE
    return states;
}

const SERVICE_OWNER* FindOwner(const std::string& member) {
    for (const SERVICE_OWNER& owner : kOwners)
        if (member == owner.member) return &owner;
    return nullptr;
}

// The program's installation, then its main window as WinMain makes it; the
// services go back to what they were for the other tests.
class ProgramServicesTest : public WorkspaceWindowTest {
protected:
    void SetUp() override {
        WorkspaceWindowTest::SetUp();
        saved_ = ModelServices();
    }
    void TearDown() override {
        WorkspaceWindowTest::TearDown();
        SetSnapSettingsService(nullptr);
        SetMatPreviewRenderer(nullptr);
        InstallModelServices(saved_);
    }
    MODEL_SERVICES saved_;
};

}  // namespace

TEST_F(ProgramServicesTest, EveryServiceTheCommandsCallIsInstalled) {
    InstallModelServices(MODEL_SERVICES{});
    InstallProgramServices();
    const std::vector<SERVICE_STATE> afterStartUp = WalkServices(ModelServices());
    Create();
    const std::vector<SERVICE_STATE> withWindow = WalkServices(ModelServices());
    ASSERT_EQ(afterStartUp.size(), withWindow.size());
    EXPECT_EQ(afterStartUp.size(), kOwners.size()) << "a service of the record has no row";
    for (size_t i = 0; i < withWindow.size(); ++i) {
        const SERVICE_STATE& state = withWindow[i];
        SCOPED_TRACE(state.member);
        const SERVICE_OWNER* owner = FindOwner(state.member);
        ASSERT_NE(owner, nullptr) << "say who installs it";
        switch (owner->by) {
        case INSTALLER::START_UP: EXPECT_TRUE(afterStartUp[i].installed); break;
        case INSTALLER::MAIN_WINDOW: EXPECT_TRUE(state.installed); break;
        case INSTALLER::LATER:
            // Installed now: its row belongs with the installed ones.
            EXPECT_FALSE(state.installed) << "now installed; was waiting for " << owner->subsystem;
            break;
        }
    }

    // The services the record does not hold: snapping and the mat picture.
    EXPECT_NE(dynamic_cast<CQZ_PreferenceSnapSettings*>(GetSnapSettingsService()), nullptr);
    EXPECT_NE(dynamic_cast<CQZ_PagePreviewService*>(GetMatPreviewRenderer()), nullptr);
}

// With the program's snap settings, a switch of the View menu or a new grid
// from the Preferences dialog acts at the next snap.
TEST_F(ProgramServicesTest, SnappingFollowsThePreferences) {
    InstallProgramServices();
    CQZ_Preferences& prefs = CQZ_Preferences::Global();
    prefs.snap_grid = false;
    EXPECT_FALSE(ReadSnapSettings().snapToGrid);
    prefs.snap_grid = true;
    prefs.user_grid_hdistance = 1.0;
    prefs.user_grid_hsubdivisions = 4;
    EXPECT_TRUE(ReadSnapSettings().snapToGrid);
    EXPECT_DOUBLE_EQ(ReadSnapSettings().gridStep, 0.25);
}
