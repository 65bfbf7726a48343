// The id table: every id found after the table grew past its buckets, the
// first element keeping a duplicate id, and texts that differ only late.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "importexport/svg/svg_element.h"
#include "importexport/svg/svg_id_table.h"

namespace {

TEST(SvgIdTable, GrowsAndKeepsTheFirstOfEachId) {
    SVG_ID_TABLE table;
    CreateSvgIdTable(table);
    EXPECT_EQ(table.buckets.size(), 193u);
    std::vector<std::unique_ptr<SVG_ELEMENT>> elements;
    for (int i = 0; i < 5000; ++i) {
        elements.push_back(std::make_unique<SVG_ELEMENT>());
        elements.back()->hasId = true;
        elements.back()->id = "shape-" + std::to_string(i) + std::string(i % 7, '\xe9');
        EXPECT_EQ(SvgIdTableAdd(table, elements.back()->id.c_str(), elements.back().get()), 0);
    }
    EXPECT_GE(table.buckets.size(), table.entries.size());
    for (int i = 0; i < 5000; i += 499) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SvgIdTableLookup(table, elements[i]->id), elements[i].get());
    }
    SVG_ELEMENT duplicate;
    duplicate.id = elements[42]->id;
    EXPECT_EQ(SvgIdTableAdd(table, duplicate.id.c_str(), &duplicate), 1);
    EXPECT_EQ(SvgIdTableLookup(table, duplicate.id), elements[42].get());
    EXPECT_EQ(SvgIdTableLookup(table, "shape-"), nullptr);
    EXPECT_EQ(SvgIdTableLookup(table, "shape-42x"), nullptr);
    EXPECT_EQ(SvgIdTableLookup(table, ""), nullptr);
}

}  // namespace
