// The built-in thread tables: rows by code, names as the makers spell them,
// and a refill that replaces rather than appends.
#include <gtest/gtest.h>

#include "importexport/embroidery/thread_tables.h"

namespace {

TEST(ThreadTables, JanomeRowsByCodeAndRefill) {
    THREAD_TABLE table;
    table.threads.emplace_back(0x123456u, u"left over", 9);
    FillJanomeThreads(table);
    FillJanomeThreads(table);
    ASSERT_EQ(table.threads.size(), 78u);
    const THREAD_COLOR& red = table.threads[42 - 1];
    EXPECT_EQ(red.name.view(), u"Red");
    EXPECT_EQ(red.number, 225);
    EXPECT_EQ(red.color, 0x0000FFu);
    EXPECT_EQ(table.threads[76 - 1].name.view(), u"Yellow Orcher");
    EXPECT_EQ(table.threads[0].name.view(), u"Black");
    EXPECT_EQ(table.threads[77].name.view(), u"Bamboo");
}

TEST(ThreadTables, HusqvarnaAndPec) {
    THREAD_TABLE table;
    FillHusqvarnaThreads(table);
    ASSERT_EQ(table.threads.size(), 29u);
    EXPECT_EQ(table.threads[3].name.view(), u"Red");
    EXPECT_EQ(table.threads[3].number, 0);
    EXPECT_EQ(table.threads[28].color, 0x0A5AAFu);
    std::vector<std::uint32_t> palette{7};
    FillPecPalette(palette);
    ASSERT_EQ(palette.size(), 66u);  // appended after what was there
    EXPECT_EQ(palette[1 + 0], 0u);
    EXPECT_EQ(palette[1 + 20], 0u);
    EXPECT_EQ(palette[1 + 64], 0xC8C8FFu);
}

}  // namespace
