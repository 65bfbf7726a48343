// Records grouped into colour blocks and emitted as drawing calls: what a
// block draws, what it skips, and the colour each block takes.
#include <gtest/gtest.h>

#include "embroidery_trace.h"

using namespace embroidery_test;

namespace {

// Colour k is 0x10 * (k + 1) in red, for the first three blocks.
bool TestColors(const THREAD_TABLE&, std::int32_t index, std::uint32_t& color) {
    // Past index 2 color is left untouched, and the fourth block of the last case below comes out
    // as C000000.
    if (index > 2) return false;
    color = 0x10u * static_cast<std::uint32_t>(index + 1);
    return true;
}

// The builder works on *reader.pattern, so the pattern has to exist first. No EndBlock follows
// build: a block still open is emitted with the rest.
std::string Emit(void (*build)(CQZ_StitchBlockBuilder&)) {
    EMBROIDERY_READER reader;
    Trace trace;
    Bind(reader, trace);
    reader.pattern = std::make_unique<CQZ_FileEmbroideryPattern>();
    reader.pattern->Init();
    CQZ_StitchBlockBuilder blocks(*reader.pattern, TestColors);
    build(blocks);
    EXPECT_TRUE(EmitPatternPaths(reader));
    return trace.Joined();
}

TEST(EmbroideryPattern, BlocksEmitAsTheirRecordsSay) {
    struct Case {
        const char* name;
        void (*build)(CQZ_StitchBlockBuilder&);
        const char* expected;
    };
    const Case cases[] = {
        {"no records", [](CQZ_StitchBlockBuilder&) {}, ""},
        {"stitch from the origin",
         [](CQZ_StitchBlockBuilder& b) {
             // Offsets add up from 0,0. The M is the block's start, the first record gives no line
             // of its own, and a stitch at the end is emitted twice.
             b.Append(0, 0, STITCH_KIND_STITCH);
             b.Append(10, 20, STITCH_KIND_STITCH);
         },
         "B C000010 M0,0 L10,20 L10,20 E"},
        {"moves only",
         [](CQZ_StitchBlockBuilder& b) {
             // The position runs through 5,5 and 10,10 to 15,15, but the first is not emitted;
             // unlike a stitch, the last move is not repeated.
             b.Append(5, 5, STITCH_KIND_MOVE);
             b.Append(5, 5, STITCH_KIND_JUMP);
             b.Append(5, 5, STITCH_KIND_ATTRIBUTE_90);
         },
         "B C000010 M0,0 M10,10 M15,15 E"},
        {"a block of one record still takes its colour",
         [](CQZ_StitchBlockBuilder& b) {
             // A closed block ends in M0,0 whatever its position: the second one starts at 1,1,
             // where the first stopped, and still ends that way.
             b.Append(1, 1, STITCH_KIND_STITCH);
             b.EndBlock(STITCH_KIND_COLOR_CHANGE);
             b.Append(1, 1, STITCH_KIND_STITCH);
             b.EndBlock(STITCH_KIND_COLOR_CHANGE);
             // It uses up no colour either, as the next block takes C000030, the third.
             b.EndBlock(STITCH_KIND_COLOR_CHANGE);  // no block: nothing
             b.Append(1, 0, STITCH_KIND_STITCH);
             b.Append(1, 0, STITCH_KIND_STITCH);
         },
         "B C000010 M0,0 M0,0 E B C000020 M1,1 M0,0 E B C000030 M2,2 L4,2 L4,2 E"},
        {"a lone record draws nothing",
         [](CQZ_StitchBlockBuilder& b) { b.Append(3, 3, STITCH_KIND_STITCH); }, ""},
        {"past the colours: black",
         [](CQZ_StitchBlockBuilder& b) {
             for (int i = 0; i < 4; ++i) {
                 b.Append(0, 0, STITCH_KIND_COLOR_CHANGE);
                 b.EndBlock(STITCH_KIND_COLOR_CHANGE);
             }
         },
         "B C000010 M0,0 M0,0 E B C000020 M0,0 M0,0 E B C000030 M0,0 M0,0 E B C000000 M0,0 M0,0 E"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Emit(c.build), c.expected);
    }
}

TEST(EmbroideryPattern, TenthsOfAMillimetreBecomeInches) {
    EMBROIDERY_READER reader;
    std::vector<double> xs;
    reader.user = &xs;
    reader.BeginShape = reader.EndShape = [](void*) {};
    reader.SetColor = [](std::uint32_t, void*) {};
    reader.MoveTo = reader.LineTo = [](double x, double, void* user) {
        static_cast<std::vector<double>*>(user)->push_back(x);
    };
    // This call must reach no callback, or xs would hold more than three values at the end.
    EXPECT_FALSE(EmitPatternPaths(reader));  // no pattern yet
    reader.pattern = std::make_unique<CQZ_FileEmbroideryPattern>();
    CQZ_StitchBlockBuilder blocks(*reader.pattern, nullptr);
    blocks.Append(0, 0, STITCH_KIND_STITCH);
    blocks.Append(254, 0, STITCH_KIND_STITCH);
    EXPECT_TRUE(EmitPatternPaths(reader));
    // The values are 0 from the opening move, then 254 tenths converted twice, since the closing
    // stitch is repeated.
    ASSERT_EQ(xs.size(), 3u);
    EXPECT_DOUBLE_EQ(xs[1], 254 * 0.003937007874015749);
    // 254 tenths are 25.4 mm, one inch; the factor is a rounded decimal, hence the tolerance.
    EXPECT_NEAR(xs[1], 1.0, 1e-12);
}

}  // namespace
