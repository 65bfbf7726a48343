#include "foundation/system/web_address.h"

#include <gtest/gtest.h>

#include "platform/window/display_services.h"

namespace {

using platform::HeadlessServices;

TEST(WebAddress, OpensTheAddressAndReleasesWhatTheRecordHolds) {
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
