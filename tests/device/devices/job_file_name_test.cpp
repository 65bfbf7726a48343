// File names of the jobs of a cut written to a file: the job's name joins
// the chosen name, and cannot lead out of the chosen folder.
#include <gtest/gtest.h>

#include <string>

#include "device/devices/job_file_name.h"

namespace {

std::string Narrow(const std::u16string& text) {
    return std::string(text.begin(), text.end());
}

TEST(JobFileNameTest, JobNamesJoinTheChosenNameSafely) {
    struct CASE {
        const char16_t* output;
        const char16_t* job;
        bool several;
        const char* expected;
    };
    const CASE cases[] = {
        {u"out.plt", u"A", true, "out_A.plt"},
        {u"out.plt", u"B", true, "out_B.plt"},
        {u"out.svg", u"A", false, "out.plt"},
        {u"out", u"Red", true, "out_Red.plt"},
        {u".hidden", u"A", true, ".hidden_A.plt"},
        {u"out.plt", u"../../etc/x", true, "out_.._.._etc_x.plt"},
        {u"out.plt", u"..\\..\\x", true, "out_.._.._x.plt"},
        {u"out.plt", u"a\nb\x7f", true, "out_a_b_.plt"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::u16string name = BuildJobFileName(c.output, c.job, c.several);
        EXPECT_EQ(Narrow(name), c.expected);
        EXPECT_EQ(name.find(u'/'), std::u16string::npos);
    }
}

TEST(JobFileNameTest, ALongJobNameIsCutShort) {
    const std::u16string name = BuildJobFileName(u"out.plt", std::u16string(1000, u'x'), true);
    EXPECT_LT(name.size(), 60u);
    EXPECT_EQ(name.substr(0, 5), u"out_x");
    EXPECT_EQ(name.substr(name.size() - 4), u".plt");
}

}  // namespace
