/*
 * Checks the in-place repair of colour file text in which a "c" tag carries the attribute "m"
 * twice, which XML does not allow: the second becomes "mg", so a parser can tell the two apart.
 */
#include "ui/color/color_file_reading.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RenameRepeatedMagenta, RenamesOnlyTheSecondAttributeM) {
    // Counting starts afresh in each "c" tag and stops mattering after the second "m", so a third
    // keeps its name. Longer names such as "mm" and "m.x" don't count, nor does an "m" without a
    // value. A ">" or a foreign quote inside a value ends neither tag nor value.
    const struct {
        const char* xml;
        const char* repaired;
    } cases[] = {
        {R"(<c m="cmyk" c="1" m="2" y="3" k="4"/>)", R"(<c m="cmyk" c="1" mg="2" y="3" k="4"/>)"},
        {R"(<c m="1"/>)", R"(<c m="1"/>)"},
        {R"(<c m="a m=b" m="2"/>)", R"(<c m="a m=b" mg="2"/>)"},  // not inside values
        {R"(<cx m="1" m="2"/>)", R"(<cx m="1" m="2"/>)"},         // other elements
        {"<c\tm=\"1\"\nm = '2'>", "<c\tm=\"1\"\nmg = '2'>"},
        {R"(<c m="1" mm="2" m.x="3" m="4"/>)", R"(<c m="1" mm="2" m.x="3" mg="4"/>)"},
        {R"(<c m="1" m="2" m="3"/>)", R"(<c m="1" mg="2" m="3"/>)"},
        {R"(<p><c m="1" m="2"/><c m="3" m="4"/></p>)",
         R"(<p><c m="1" mg="2"/><c m="3" mg="4"/></p>)"},
        {R"(<c m="1" m="2")", R"(<c m="1" mg="2")"},  // the file ends in the tag
        {R"(<c m="1" m)", R"(<c m="1" m)"},
        {R"(<c m="a>b" m="2"/>)", R"(<c m="a>b" mg="2"/>)"},
        {R"(<c m='1' m='x"y' m="3">)", R"(<c m='1' mg='x"y' m="3">)"},
        {"", ""},
        {"<c", "<c"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        std::string xml = c.xml;
        ui_color::RenameRepeatedMagenta(xml);
        EXPECT_EQ(xml, c.repaired);
    }
}

}  // namespace
