#pragma once
// The item numbers of the general cut controls in their host's template.
#include <cstdint>

enum GENERAL_ITEM : std::uint32_t {
    GENERAL_ITEM_CUTTER_GROUP = 1815,
    GENERAL_ITEM_MODEL = 1378,
    GENERAL_ITEM_SETTINGS = 1742,
    GENERAL_ITEM_CONNECTION = 1792,
    GENERAL_ITEM_PORT_LABEL = 1884,
    GENERAL_ITEM_PORT = 1811,
    GENERAL_ITEM_ADDRESS = 1599,
    GENERAL_ITEM_REFRESH_PORTS = 1371,
    GENERAL_ITEM_TEST_CUT = 1905,
    GENERAL_ITEM_TEST_CONNECTION = 1741,
    GENERAL_ITEM_CUT_MODE = 1504,
    GENERAL_ITEM_SOFTWARE_SPEED = 1384,
    GENERAL_ITEM_END_ACTION_LABEL = 1816,
    GENERAL_ITEM_END_ACTION = 1809,
    GENERAL_ITEM_ADVANCE = 1810,
    GENERAL_ITEM_CUT_SELECTION = 1170,
    GENERAL_ITEM_MIRROR_H = 1169,
    GENERAL_ITEM_MIRROR_V = 2033,
    GENERAL_ITEM_PAGES_LABEL = 2224,
    GENERAL_ITEM_PAGES = 2017,
};

// The icon of the refresh button and the connection test's dialog number.
constexpr std::uint32_t kRefreshPortsIcon = 243;
constexpr std::uint32_t kTestConnectionDialogNumber = 2938;
