#include "foundation/system/window_services.h"

#include <gtest/gtest.h>

namespace {

using platform::HeadlessServices;
using platform::HeadlessWindowServices;

TEST(MonitorWorkArea, ComesFromTheMonitorHoldingTheWindow) {
    HeadlessWindowServices services;
    platform::SetWindowServices(&services);
    services.SetMonitors({{{0, 0, 1920, 1080}, {0, 0, 1920, 1040}},
                          {{1920, 0, 3200, 1024}, {1920, 30, 3200, 1024}}});
    int onSecond = 0, straddling = 0, unplaced = 0;
    services.PlaceWindow(&onSecond, {2000, 100, 2600, 500});
    services.PlaceWindow(&straddling, {1500, 100, 2200, 500});  // mostly on the primary

    std::int32_t rect[4];
    EXPECT_TRUE(GetMonitorWorkArea(rect, &onSecond));
    EXPECT_EQ((std::vector<int>{rect[0], rect[1], rect[2], rect[3]}),
              (std::vector<int>{1920, 30, 3200, 1024}));
    GetMonitorWorkArea(rect, &straddling);
    EXPECT_EQ(rect[0], 0);
    EXPECT_EQ(rect[3], 1040);
    GetMonitorWorkArea(rect, &unplaced);
    EXPECT_EQ(rect[2], 1920);
    platform::SetWindowServices(nullptr);
}

TEST(MonitorWorkArea, HeadlessDefaultIsTheFixedPrimaryMonitor) {
    std::int32_t rect[4];
    GetMonitorWorkArea(rect, nullptr);
    EXPECT_EQ((std::vector<int>{rect[0], rect[1], rect[2], rect[3]}),
              (std::vector<int>{0, 0, 1920, 1040}));
}

TEST(WindowServices, EnablesChildrenAndOpensAddresses) {
    int child = 0;
    EXPECT_TRUE(EnableChildWindowProc(&child, false));
    EXPECT_FALSE(HeadlessServices().IsWindowEnabled(&child));
    EXPECT_TRUE(EnableChildWindowProc(&child, true));
    EXPECT_TRUE(HeadlessServices().IsWindowEnabled(&child));

    WEB_ADDRESS_RECORD* record = NewWebAddressRecord(u"https://example.com/help?x=\u00e9");
    record->parameters.emplace_back(u"a", u"b");
    record->parameterCount = 1;
    record->firstBlock.reset(new std::uint8_t[4]{1, 2, 3, 4});
    record->firstBlockSize = 4;
    EXPECT_TRUE(OpenWebAddress(*record));
    ClearWebAddressRecord(*record);
    EXPECT_TRUE(record->parameters.empty());
    EXPECT_EQ(record->firstBlock, nullptr);
    EXPECT_EQ(record->parameterCount, 0u);
    EXPECT_EQ(record->address.view(), u"https://example.com/help?x=\u00e9");
    DestroyWebAddressRecord(record);  // leak check covers the rest
    ASSERT_FALSE(HeadlessServices().OpenedAddresses().empty());
    EXPECT_EQ(HeadlessServices().OpenedAddresses().back(), "https://example.com/help?x=\xc3\xa9");

    WEB_ADDRESS_RECORD* empty = NewWebAddressRecord(nullptr);
    EXPECT_FALSE(OpenWebAddress(*empty));
    DestroyWebAddressRecord(empty);
}

}  // namespace
