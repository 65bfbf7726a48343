// Files read through the gz layer: compressed and plain alike, the
// Illustrator namespace fix-up, refused special files, and hostile files
// that must end quickly with a status and bounded memory.
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "importexport/svg/svg_limits.h"
#include "importexport/svg/svg_parse_context.h"
#include "importexport/svg/svg_status.h"
#include "support/bounded_child.h"
#include "support/special_files.h"
#include "support/temp_dir.h"
#include "svg_trace.h"

namespace {

using svg_trace::TracingParser;
using testing_support::ChildOutcome;
using testing_support::MiB;
using testing_support::RunBoundedChild;

// One gzip member holding `text`; members written one after another inflate
// as one text.
std::string GzipMember(const std::string& text) {
    z_stream stream{};
    EXPECT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, 31, 9, Z_DEFAULT_STRATEGY), Z_OK);
    std::string out(deflateBound(&stream, text.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    stream.avail_in = static_cast<uInt>(text.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

std::string Repeat(const std::string& part, std::size_t times) {
    std::string out;
    out.reserve(part.size() * times);
    for (std::size_t i = 0; i < times; ++i) out += part;
    return out;
}

class SvgFileTest : public ::testing::Test {
protected:
    // The trace and status of a file the test writes.
    std::string Trace(const std::string& name, const std::string& bytes, int* status = nullptr) {
        TracingParser tracing;
        EXPECT_TRUE(tracing.ParseFile(temp.write(name, bytes).string()));
        if (status != nullptr) *status = tracing.parser.ReadStatus();
        return tracing.trace;
    }

    testing_support::TempDir temp;
};

const std::string kSample =
    "<?xml version='1.0'?>\n<svg xmlns='http://www.w3.org/2000/svg' "
    "xmlns:xlink='http://www.w3.org/1999/xlink' width='10mm'>\n"
    "<use xlink:href='#ahead'/>\n<g transform='scale(3)'><path id='ahead' d='M1 2 C3 4 5 6 7 8'/>"
    "</g>\n</svg>\n";

TEST_F(SvgFileTest, CompressedAndPlainFilesTraceAlike) {
    int plainStatus = -1;
    const std::string plain = Trace("plain.svg", kSample, &plainStatus);
    EXPECT_EQ(plainStatus, SVG_OK);
    EXPECT_NE(plain.find("CurveTo 3 4 5 6 7 8"), std::string::npos);
    // The forward use resolves through a second reading of the file.
    EXPECT_NE(plain.find("BeginElement ahead"), plain.rfind("BeginElement ahead"));

    int compressedStatus = -1;
    EXPECT_EQ(Trace("packed.svgz", GzipMember(kSample), &compressedStatus), plain);
    EXPECT_EQ(compressedStatus, SVG_OK);

    // A file made by the gzip tool itself.
    temp.write("tool.svg", kSample);
    const std::string command = "gzip -n -9 -f '" + (temp / "tool.svg").string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    TracingParser tracing;
    ASSERT_TRUE(tracing.ParseFile((temp / "tool.svg.gz").string()));
    EXPECT_EQ(tracing.trace, plain);
}

// The second reading for a forward use starts over from the file's start and
// leaves the first reading to go on where it was, deep into the file.
TEST_F(SvgFileTest, ForwardUseDeepInALargeFile) {
    const std::string padding = "<!--" + std::string(100000, 'x') + "-->";
    const std::string text =
        "<svg xmlns='http://www.w3.org/2000/svg' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'>" +
        padding + "<use xlink:href='#far'/>" + padding + Repeat("<path d='M1 1'/>", 5000) +
        "<path id='far' d='M8 8'/>" + padding + "<path d='M9 9'/></svg>";
    const std::string expectedEnd =
        "BeginElement far\nTransform identity\nMoveTo 8 8\nRenderPath\nEndElement\n"
        "BeginElement -\nTransform identity\nMoveTo 9 9\nRenderPath\nEndElement\nEndGroup\n";
    const std::string expectedUse =
        "BeginGroup 1 -\nTransform identity\nBeginElement far\nTransform identity\n"
        "MoveTo 8 8\nRenderPath\nEndElement\nEndGroup\n";
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        int status = -1;
        const std::string trace = Trace(compressed ? "far.svgz" : "far.svg",
                                        compressed ? GzipMember(text) : text, &status);
        EXPECT_EQ(status, SVG_OK);
        EXPECT_TRUE(trace.ends_with(expectedEnd));
        EXPECT_NE(trace.find(expectedUse), std::string::npos);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), '\n'), 4 + 8 + 5 * 5002);
    }
}

// An element whose attributes fail, with its start tag ending a block of the
// file and its end tag in the next: the rest of the file is still read.
TEST_F(SvgFileTest, AnElementErrorAtABlockEndLosesNothingAfterIt) {
    const std::string open = "<svg xmlns='http://www.w3.org/2000/svg'><!--";
    const std::string bad = "--><path d='M1 1 X'>";
    const std::string text = open + std::string(8192 - open.size() - bad.size(), 'x') + bad +
                             "</path><path d='M9 9'/></svg>";
    ASSERT_EQ(text.find("</path>"), 8192u);
    for (const bool compressed : {false, true}) {
        SCOPED_TRACE(compressed ? "compressed" : "plain");
        int status = -1;
        const std::string trace = Trace(compressed ? "bad.svgz" : "bad.svg",
                                        compressed ? GzipMember(text) : text, &status);
        EXPECT_EQ(status, SVG_OK);
        EXPECT_NE(trace.find("MoveTo 1 1"), std::string::npos);
        EXPECT_NE(trace.find("MoveTo 9 9"), std::string::npos);
    }
}

TEST_F(SvgFileTest, IllustratorNamespacesAreMendedInTheFirstBlockOnly) {
    const std::string dtd =
        "<?xml version='1.0'?>\n<!DOCTYPE svg [<!ENTITY ns_ai 'http://ns.adobe.com/AI/'>]>\n";
    const std::string root =
        "<svg xmlns='http://www.w3.org/2000/svg' xmlns:x=\"&ns_extend;\" "
        "xmlns:i=\"&ns_ai;\" xmlns:graph=\"&ns_graphs;\">";
    int status = -1;
    const std::string early = Trace("early.svg", dtd + root + "<path d='M1 1'/></svg>", &status);
    EXPECT_EQ(status, SVG_OK);
    EXPECT_NE(early.find("MoveTo 1 1"), std::string::npos);

    // The same root after the first 8192 bytes keeps its undefined entity.
    const std::string padding = "<!--" + std::string(9000, ' ') + "-->";
    const std::string late =
        Trace("late.svg", dtd + padding + root + "<path d='M1 1'/></svg>", &status);
    EXPECT_EQ(status, SVG_PARSE_ERROR);
    EXPECT_EQ(late.find("MoveTo"), std::string::npos);
}

TEST_F(SvgFileTest, MissingAndSpecialFilesAreRefused) {
    TracingParser tracing;
    EXPECT_FALSE(tracing.ParseFile((temp / "absent.svg").string()));
    EXPECT_FALSE(tracing.ParseFile(""));
    testing_support::ExpectRefusesSpecialFiles([](const std::string& path) {
        TracingParser special;
        const bool read = special.ParseFile(path);
        return read || !special.trace.empty();
    });
    EXPECT_TRUE(tracing.trace.empty());
}

// Hostile files end in a child with a memory budget and a time-out.
TEST_F(SvgFileTest, HostileFilesEndWithAStatusInBoundedMemory) {
    const std::string open =
        "<svg xmlns='http://www.w3.org/2000/svg' "
        "xmlns:xlink='http://www.w3.org/1999/xlink'>";
    std::string uses = open + "<g id='l0'><path d='M0 0 L1 1'/></g>";
    for (int level = 1; level <= 10; ++level) {
        uses += "<g id='l" + std::to_string(level) + "'>" +
                Repeat("<use xlink:href='#l" + std::to_string(level - 1) + "'/>", 10) + "</g>";
    }
    uses += "</svg>";
    const std::string laughs =
        "<?xml version='1.0'?><!DOCTYPE svg [<!ENTITY a 'aaaaaaaaaa'>"
        "<!ENTITY b '&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;'><!ENTITY c '&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;'>"
        "<!ENTITY d '&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;'><!ENTITY e '&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;'>"
        "<!ENTITY f '&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;'><!ENTITY g '&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;'>"
        "<!ENTITY h '&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;'><!ENTITY i '&h;&h;&h;&h;&h;&h;&h;&h;&h;&h;'>]>"
        "<svg><path id='&i;' d='M0 0'/></svg>";
    // 16 MB of empty groups in one gzip member, written 64 times: 1 GB.
    const std::string groups = GzipMember(Repeat("<g/>", 4u << 20));
    const std::string blanks = GzipMember(std::string(16u << 20, ' '));
    // A compressed file cut in the middle: what inflates is read.
    std::string cut = GzipMember(open + Repeat("<path d='M6 6'/>", 2000));
    cut.resize(cut.size() / 2);
    struct Case {
        const char* name;
        std::string bytes;
        int status;
        const char* expected;  // a line the trace must hold
    };
    const Case cases[] = {
        {"nested.svg",
         open + Repeat("<g>", 100000) + "<path d='M5 5'/>" + Repeat("</g>", 100000) + "</svg>",
         SVG_LIMIT_REACHED, "BeginGroup"},
        {"uses.svg", uses, SVG_LIMIT_REACHED, "LineTo 1 1"},
        {"groups.svgz", GzipMember(open) + Repeat(groups, 64), SVG_LIMIT_REACHED, "BeginGroup"},
        {"blanks.svgz", GzipMember(open + "<path d='M3 3'/>") + Repeat(blanks, 64),
         SVG_LIMIT_REACHED, "MoveTo 3 3"},
        {"laughs.svg", laughs, SVG_PARSE_ERROR, ""},
        {"cut.svgz", cut, SVG_PARSE_ERROR, ""},
        {"name.svg", open + "<" + std::string(10000, 'n') + "/><path d='M4 4'/></svg>", SVG_OK,
         "MoveTo 4 4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = temp.write(c.name, c.bytes).string();
        const int expectedStatus = c.status;
        const std::string expected = c.expected;
        EXPECT_EQ(RunBoundedChild(MiB(testing_support::kSanitizedBuild ? 2048 : 512),
                                  [&] {
                                      TracingParser tracing;
                                      return tracing.ParseFile(path) &&
                                             tracing.parser.ReadStatus() == expectedStatus &&
                                             tracing.trace.find(expected) != std::string::npos;
                                  }),
                  ChildOutcome::Accepted);
    }
}

// Path data costs about five bytes of memory per byte of text: a path of two
// million segments (an eighth of what a file may inflate to) reads whole
// within an eighth of the bound of the hostile files.
TEST_F(SvgFileTest, LongPathDataReadsInBoundedMemory) {
    const std::string head = "<svg xmlns='http://www.w3.org/2000/svg'><path d='M0 0";
    const std::string tail = "'/></svg>";
    const std::size_t segments = (kSvgMaxInflatedBytes / 8 - head.size() - tail.size()) / 4;
    const std::string path =
        temp.write("long.svgz", GzipMember(head + Repeat(" 1 1", segments) + tail)).string();
    EXPECT_EQ(RunBoundedChild(MiB(testing_support::kSanitizedBuild ? 512 : 64),
                              [&] {
                                  qzsvgparser::CQZ_SvgParser parser;
                                  CQZ_FilePath file;
                                  file.SetPathUtf8(path);
                                  int lines = 0;
                                  parser.ClientData = &lines;
                                  parser.callbacks.LineTo = [](void* c, double, double) {
                                      ++*static_cast<int*>(c);
                                      return 0;
                                  };
                                  return parser.SvgParserParseFile(file) &&
                                         parser.ReadStatus() == SVG_OK &&
                                         lines == static_cast<int>(segments);
                              }),
              ChildOutcome::Accepted);
}

}  // namespace
