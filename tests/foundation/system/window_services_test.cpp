#include "foundation/system/window_services.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using platform::HeadlessDisplayServices;
using platform::HeadlessServices;

TEST(MonitorWorkArea, ComesFromTheMonitorHoldingTheWindow) {
    HeadlessDisplayServices services;
    platform::SetDisplayServices(&services);
    services.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                          {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}}});
    int onSecond = 0, straddling = 0, unplaced = 0;
    services.PlaceWindow(&onSecond, {2000, 100, 2600, 500});
    services.PlaceWindow(&straddling, {1500, 100, 2200, 500});  // mostly on the primary

    platform::SCREEN_RECT rect;
    EXPECT_TRUE(GetMonitorWorkArea(rect, &onSecond));
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{1920, 30, 3200, 1024}));
    GetMonitorWorkArea(rect, &straddling);
    EXPECT_EQ(rect.left, 0);
    EXPECT_EQ(rect.bottom, 1040);
    GetMonitorWorkArea(rect, &unplaced);
    EXPECT_EQ(rect.right, 1920);
    platform::SetDisplayServices(nullptr);
}

TEST(MonitorWorkArea, HeadlessDefaultIsTheFixedPrimaryMonitor) {
    platform::SCREEN_RECT rect;
    GetMonitorWorkArea(rect, nullptr);
    EXPECT_EQ((std::vector<int>{rect.left, rect.top, rect.right, rect.bottom}),
              (std::vector<int>{0, 0, 1920, 1040}));
}

TEST(WindowServices, EnablesAndDisablesChildren) {
    int child = 0;
    EXPECT_TRUE(EnableChildWindowProc(&child, false));
    EXPECT_FALSE(HeadlessServices().IsWindowEnabled(&child));
    EXPECT_TRUE(EnableChildWindowProc(&child, true));
    EXPECT_TRUE(HeadlessServices().IsWindowEnabled(&child));
}

}  // namespace
