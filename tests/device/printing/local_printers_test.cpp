// The port chooser's printer list from a print server of the test's own.
#include <gtest/gtest.h>

#include <string>

#include "device/printing/local_printers.h"
#include "private_print_server.h"

using printing_test::PrivatePrintServer;

TEST(LocalPrinters, EveryQueueIsAPrinterPortNumberedFromOne) {
    PrivatePrintServer server;
    ASSERT_TRUE(server.Started()) << "cupsd did not start";
    DEVICE_PORT_LIST list;
    EXPECT_FALSE(ListLocalPrinters(list));
    EXPECT_TRUE(list.empty());
    for (const char* queue : {"alpha", "beta", "gamma"}) {
        ASSERT_TRUE(server.AddQueue(queue, "file:///dev/null"));
    }
    ASSERT_TRUE(ListLocalPrinters(list));
    ASSERT_EQ(list.size(), 3u);
    const char* names[] = {"alpha", "beta", "gamma"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(list[i]->kind, DEVICE_PORT_PRINTER);
        EXPECT_EQ(list[i]->number, static_cast<std::int32_t>(i + 1));
        EXPECT_EQ(list[i]->name.ToUtf8String(), names[i]);
    }
}
