/*
 * Takes a web address record through its life: create, fill, open, clear, destroy. The headless
 * window system logs the addresses opened, which shows what was really handed over.
 */
#include "foundation/system/web_address.h"

#include <gtest/gtest.h>

#include "platform/winsys/headless/headless.h"

namespace {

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
    // Clearing drops the parameters and the block but keeps the address.
    EXPECT_EQ(record->address.view(), u"https://example.com/help?x=\u00e9");
    DestroyWebAddressRecord(record);  // leak check covers the rest
    const std::vector<std::string> opened = platform::headless::OpenedAddresses();
    ASSERT_FALSE(opened.empty());
    // The address is handed over as UTF-8: U+00E9 becomes the bytes C3 A9.
    EXPECT_EQ(opened.back(), "https://example.com/help?x=\xc3\xa9");

    // A null address still makes a record, but one that does not open.
    WEB_ADDRESS_RECORD* empty = NewWebAddressRecord(nullptr);
    EXPECT_FALSE(OpenWebAddress(*empty));
    DestroyWebAddressRecord(empty);
}

}  // namespace
