// The Brantle cutter's tool selection and head reset texts, and the reader
// of its status replies.
#include <gtest/gtest.h>

#include <string>

#include "device/devices/brantle_texts.h"

namespace {

// The tool's first number goes out one higher, so 2 gives SP3. The lift comes before the selection
// and repeats the end of the last cut, 40,50; after a bare move to 10,20 there is no lift at all.
TEST(BrantleTextsTest, ToolSelectionLiftsAtTheLastCutAndSendsSpeedsOnlyWhenAsked) {
    const BRANTLE_TOOL tool{2, 5, 20, 90};
    struct CASE {
        bool cutBefore, softSpeeds;
        const char* selection;
    };
    const CASE cases[] = {
        {false, false, "SP3;"},
        {false, true, "SP3;US5;VS20;!FS90;"},
        {true, false, "U40,50;SP3;"},
        {true, true, "U40,50;SP3;US5;VS20;!FS90;"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.selection);
        CQZ_HpglPenMoves moves(HPGL_DIALECT_BRANTLE);
        moves.MoveTo(10, 20);
        if (c.cutBefore) moves.LineTo(40, 50);
        // Drops the text of the setup moves, so that only what the selection appends is compared.
        moves.Text().clear();
        AppendBrantleToolSelection(moves, tool, c.softSpeeds);
        EXPECT_EQ(moves.Text(), c.selection);
    }
}

// SP1 appears only when both arguments are nonzero, and that text alone has no trailing space. A
// zero first argument also leaves out the move to 0,0.
TEST(BrantleTextsTest, ResetHeadTexts) {
    EXPECT_EQ(BrantleResetHeadText(0, 0), "!PG; ");
    EXPECT_EQ(BrantleResetHeadText(0, 1), "!PG; ");
    EXPECT_EQ(BrantleResetHeadText(1, 0), "U0,0;!PG; ");
    EXPECT_EQ(BrantleResetHeadText(1, 1), "SP1;U0,0;!PG;");
    EXPECT_EQ(BrantleResetHeadText(3, 1), "SP1;U0,0;!PG;");
}

TEST(BrantleTextsTest, StatusReplies) {
    struct CASE {
        const char* reply;
        bool ok;
        std::int32_t first, second;
    };
    const CASE cases[] = {
        {"!A: 12 , 34;", true, 12, 34},
        {"!A:-5,7;", true, -5, 7},
        {"!A12,34", false, 0, 0},
        {"!A:", false, 0, 0},
        {"?A:1,2;", false, 0, 0},
        {"!A:1,2", false, 0, 0},
        {"!A:,2;", false, 0, 0},
        {"!A:1x,2;", false, 0, 0},
        {"!A:99999999999999999999,2;", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.reply);
        // Values that no failing case may overwrite. "!A:1,2" holds two good numbers and lacks
        // only the semicolon, so first must not be stored before the whole reply has passed.
        std::int32_t first = -1, second = -1;
        EXPECT_EQ(ParseStatusReply(c.reply, first, second), c.ok);
        if (c.ok) {
            EXPECT_EQ(first, c.first);
            EXPECT_EQ(second, c.second);
        } else {
            EXPECT_EQ(first, -1);  // untouched
        }
    }
}

}  // namespace
