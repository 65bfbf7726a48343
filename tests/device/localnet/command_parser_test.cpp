// The tablet frame reader: frames split anywhere, limits on outside input,
// the pairing digest and the cut-session document.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "cutter/models/cutter.h"
#include "device/localnet/command_parser.h"

namespace {

// Fills in the two virtual methods so that cutters can be created. The tests compare just their
// addresses.
class NamedCutter : public CQZ_MivoCutter {
public:
    std::int32_t GetOriginCorner() override { return 0; }
    CQZ_MivoCutterSettings* GetSettings() override { return nullptr; }
};

struct Collected {
    std::vector<std::unique_ptr<CQZ_MivoLocalNetworkCommand>> commands;
};

// Takes ownership of each finished command, so it outlives the parser call that made it and can be
// inspected afterwards.
void Collect(std::unique_ptr<CQZ_MivoLocalNetworkCommand> command, void* context) {
    static_cast<Collected*>(context)->commands.push_back(std::move(command));
}

class CommandParserTest : public ::testing::Test {
protected:
    // The tests also call this by hand inside their loops, to start each round with an empty
    // parser and an empty list.
    void SetUp() override {
        ResetCommandParser(parser);
        collected.commands.clear();
        parser.handler = &Collect;
        parser.handlerContext = &collected;
        // The match is exact, and a name that is not known gives null, which the cut-session cases
        // rely on.
        parser.findCutter = [this](const std::u16string& company) -> CQZ_MivoCutter* {
            if (company == u"Acme") return &acme;
            if (company == u"Other") return &other;
            return nullptr;
        };
    }
    void Feed(const std::string& block) { FeedCommandParser(parser, block.data(), block.size()); }

    LOCAL_NETWORK_COMMAND_PARSER parser;
    Collected collected;
    NamedCutter acme, other;
};

// The length field counts the payload's bytes alone: a payload of "abcd" named "x" gives
// "cmd:x;4;abcd".
std::string Frame(const std::string& name, const std::string& payload) {
    return "cmd:" + name + ";" + std::to_string(payload.size()) + ";" + payload;
}

// Four digits of code followed by 64 hex digits of digest, 68 bytes in all.
std::string AuthPayload() {
    return "1234" + PairingDigest(1234, u"secret");
}

// The first tag has no question marks, so "xml" is an ordinary root element, closed by the last
// tag, with the session as its child. The data attributes are Base64 for "ABC" and "xyz12".
const char kSession[] =
    "<xml version=\"1.0\" encoding=\"UTF-8\">\n<mivo_cut_session>\n"
    "<cutter company=\"Acme\" model=\"M1\"><settings multicut=\"1\" software_sp=\"0\" /></cutter>\n"
    "<data c=\"QUJD\" />\n<data c=\"eHl6MTI=\" />\n</mivo_cut_session>\n</xml>\n";

TEST_F(CommandParserTest, PairingFrameCompletesAtItsLastByteWhereverItIsSplit) {
    const std::string frame = Frame("auth", AuthPayload());
    // "cmd:" is 4 bytes, "auth;" 5, the length "68;" 3 and the payload 68, so 80 in all.
    ASSERT_EQ(frame.size(), 4u + 5u + 3u + 68u);
    // The first block must be a frame start (6 bytes at least); every later
    // split offset is tried.
    for (std::size_t split = 6; split < frame.size(); ++split) {
        SCOPED_TRACE(split);
        SetUp();
        Feed(frame.substr(0, split));
        // At the last split just one byte is missing, and still no command may have been
        // delivered.
        EXPECT_TRUE(collected.commands.empty());
        Feed(frame.substr(split));
        ASSERT_EQ(collected.commands.size(), 1u);
        auto& auth = static_cast<CQZ_MivoLocalNetworkCommand_Auth&>(*collected.commands[0]);
        EXPECT_EQ(auth.type, LOCAL_NETWORK_COMMAND_AUTH);
        EXPECT_EQ(auth.codeText, "1234");
        EXPECT_TRUE(auth.Verify(u"secret"));
    }
}

TEST_F(CommandParserTest, RandomChunksOfACutJobGiveOneCommand) {
    const std::string frame = Frame("cutjob", kSession);
    // A fixed seed gives the same chunks on each run, so a failing round can be repeated.
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        SetUp();
        std::size_t at = 0;
        bool first = true;
        while (at < frame.size()) {
            // Sizes run from 1 to 40 bytes, small enough to cut the name, the length and the
            // Base64 text. The last chunk may ask for more than is left; substr shortens it.
            std::size_t size = 1 + random() % 40;
            if (first) size = std::max<std::size_t>(size, 6);
            first = false;
            Feed(frame.substr(at, size));
            at += size;
        }
        ASSERT_EQ(collected.commands.size(), 1u);
        auto& job = static_cast<CQZ_MivoLocalNetworkCommand_CutJob&>(*collected.commands[0]);
        // The pointer must be the very object that findCutter returned for "Acme".
        EXPECT_EQ(job.cutter, &acme);
        EXPECT_EQ(job.modelName, u"M1");
        ASSERT_EQ(job.dataBlocks.size(), 2u);
        EXPECT_EQ(job.dataBlocks[0], "ABC");
        EXPECT_EQ(job.dataBlocks[1], "xyz12");
    }
}

TEST_F(CommandParserTest, FrameStartsAndRefusals) {
    struct Case {
        const char* what;
        std::vector<std::string> blocks;
        // How many commands the blocks of a case yield together, not for each block.
        std::size_t commands;
    };
    const std::string auth = Frame("auth", AuthPayload());
    // A pairing frame with a 10-byte payload counts as a command although its digest can't match:
    // the parser splits frames and leaves Verify to the receiver. The length of twenty nines
    // doesn't fit 64 bits, so it has to be refused and not wrapped into a small number.
    const std::vector<Case> cases = {
        {"a 5-byte block with the marker starts nothing", {"cmd:a", ";10;1234567890"}, 0},
        {"a new frame discards an unfinished one",
         {"cmd:auth;68;1234abc", auth}, 1},
        {"an unknown name yields nothing after a pairing", {auth, Frame("hello", "1234567890")}, 1},
        {"a 9-byte pairing payload yields nothing", {Frame("auth", "123456789")}, 0},
        {"a zero length yields nothing", {"cmd:auth;0;"}, 0},
        {"a negative length is refused", {"cmd:auth;-5;1234567890"}, 0},
        {"a length with a non-digit is refused", {"cmd:auth;1x;1234567890"}, 0},
        {"an empty length is refused", {"cmd:auth;;1234567890"}, 0},
        {"a length over the limit is refused",
         {"cmd:cutjob;" + std::to_string(kMaxFramePayload + 1) + ";<a/>"}, 0},
        {"a 35-byte name fits the token", {"cmd:" + std::string(35, 'n') + ";4;abcd"}, 0},
        {"a 36-byte name is refused and what follows is ignored",
         {"cmd:" + std::string(36, 'n'), ";10;", auth.substr(4)}, 0},
        {"a refused frame does not stop the next one",
         {"cmd:auth;99999999999999999999;", auth}, 1},
        {"a frame after the payload in the same block counts", {auth + "cmd:auth;10;1234567890"}, 2},
        {"a frame after noise counts", {"noise\r\n" + auth, "xx"}, 1},
        {"a marker split over blocks between frames", {auth + "cm", "d:", auth.substr(4)}, 2},
        {"an unfinished frame at the end stays waiting", {auth + auth.substr(0, 20)}, 1},
        {"a payload that is not XML yields no cut job", {Frame("cutjob", "not xml")}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        for (const std::string& block : c.blocks) Feed(block);
        EXPECT_EQ(collected.commands.size(), c.commands);
        // Refused frames and noise must not pile up: the buffer may hold at most 1088 bytes after
        // any of these cases.
        EXPECT_LE(parser.buffer.size(), 1024u + 64u);
    }
}

TEST_F(CommandParserTest, EveryFrameOfAStreamCountsWhereverItIsSplit) {
    // A pairing, a job and another pairing sent as one stream and read in
    // two blocks split at every offset.
    const std::string stream = Frame("auth", AuthPayload()) + Frame("cutjob", kSession) +
                               Frame("auth", "9999" + PairingDigest(9999, u"x"));
    // Begins at 1, so the first marker itself is cut too, as in "c" followed by "md:auth;".
    for (std::size_t split = 1; split < stream.size(); ++split) {
        SCOPED_TRACE(split);
        SetUp();
        Feed(stream.substr(0, split));
        Feed(stream.substr(split));
        // The three frames follow each other without a gap, so the end of one payload must be
        // found to the byte or the next marker is lost.
        ASSERT_EQ(collected.commands.size(), 3u);
        EXPECT_EQ(collected.commands[0]->type, LOCAL_NETWORK_COMMAND_AUTH);
        EXPECT_EQ(collected.commands[1]->type, LOCAL_NETWORK_COMMAND_CUT_JOB);
        EXPECT_EQ(collected.commands[2]->type, LOCAL_NETWORK_COMMAND_AUTH);
        // The stream ends with a complete frame, so nothing may be left waiting.
        EXPECT_TRUE(parser.buffer.empty());
    }
}

TEST_F(CommandParserTest, TenBytePairingPayloadSplitsCodeAndDigest) {
    // The first four bytes become the code and the remaining six the digest. Unlike the 9-byte
    // payload in the table above, this one is long enough to give a command.
    Feed(Frame("auth", "1234abcdef"));
    ASSERT_EQ(collected.commands.size(), 1u);
    auto& auth = static_cast<CQZ_MivoLocalNetworkCommand_Auth&>(*collected.commands[0]);
    EXPECT_EQ(auth.codeText, "1234");
    EXPECT_EQ(auth.digestText, "abcdef");
    EXPECT_EQ(auth.verifyRequest, 0u);
    // Six characters can't equal a 64-digit digest, so a short one must fail and not be compared
    // as a prefix.
    EXPECT_FALSE(auth.Verify(u"secret"));
}

TEST(PairingDigest, IsLowerCaseHexOfCodeCompanionAndPassCode) {
    // The second number is derived from the code alone, so both sides can work it out without
    // sending it.
    EXPECT_EQ(PairingCompanionNumber(1234), 8651u);
    const std::string digest = PairingDigest(1234, u"secret");
    // SHA-256 gives 32 bytes, written as two hex digits each.
    ASSERT_EQ(digest.size(), 64u);
    for (char c : digest) EXPECT_TRUE((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f')) << c;
    // SHA-256 of "12348651secret".
    EXPECT_EQ(digest, "bcb6ca1ad052d3a5b6cf3da5517c5a235e2a6b0f18da02a7b231f0143b707228");

    CQZ_MivoLocalNetworkCommand_Auth drawn;
    // With 0 as the code the command draws one itself. The range below keeps it at four digits,
    // which the payload's fixed split needs.
    ASSERT_TRUE(drawn.ComputeDigest(u"pass", 0));
    EXPECT_GE(drawn.CodeNumber(), 1000u);
    EXPECT_LE(drawn.CodeNumber(), 9999u);
    EXPECT_TRUE(drawn.Verify(u"pass"));
    // The pass code goes into the hash as typed, so a different case gives a different digest.
    EXPECT_FALSE(drawn.Verify(u"Pass"));

    struct Case {
        const char* code;
        bool verifies;
    };
    // The digest stays that of 1234 while the code text changes. "12a4" must not be read as the
    // number 12, and "0000" is a number that doesn't belong to this digest.
    for (const Case& c : {Case{"1234", true}, Case{"12a4", false}, Case{"0000", false}}) {
        SCOPED_TRACE(c.code);
        CQZ_MivoLocalNetworkCommand_Auth auth;
        auth.codeText = c.code;
        auth.digestText = PairingDigest(1234, u"secret");
        EXPECT_EQ(auth.Verify(u"secret"), c.verifies);
    }
}

TEST_F(CommandParserTest, CutSessionDocumentCases) {
    struct Case {
        const char* what;
        std::string document;
        CQZ_MivoCutter* cutter;
        std::vector<std::string> blocks;
    };
    // "QQ==" is "A" and "Qg==" is "B". In the unknown-company case the block of the first session
    // stays, while the "B" after the unknown cutter is dropped.
    const std::vector<Case> cases = {
        {"data before the cutter still counts",
         "<r><mivo_cut_session><data c=\"QUJD\"/><cutter company=\"Acme\"/></mivo_cut_session></r>",
         &acme, {"ABC"}},
        {"two sessions append in order and the later cutter wins",
         "<r><mivo_cut_session><cutter company=\"Acme\"/><data c=\"QQ==\"/></mivo_cut_session>"
         "<mivo_cut_session><cutter company=\"Other\"/><data c=\"Qg==\"/></mivo_cut_session></r>",
         &other, {"A", "B"}},
        {"an unknown company clears the cutter and ends that session",
         "<r><mivo_cut_session><data c=\"QQ==\"/></mivo_cut_session>"
         "<mivo_cut_session><cutter company=\"Nobody\"/><data c=\"Qg==\"/></mivo_cut_session></r>",
         nullptr, {"A"}},
        {"company names are case-sensitive",
         "<r><mivo_cut_session><cutter company=\"acme\"/></mivo_cut_session></r>", nullptr, {}},
        {"an empty data attribute adds no block",
         "<r><mivo_cut_session><cutter company=\"Acme\"/><data c=\"\"/><data/></mivo_cut_session></r>",
         &acme, {}},
        {"other root children are ignored",
         "<r><other><data c=\"QQ==\"/></other></r>", nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        Feed(Frame("cutjob", c.document));
        // Each of these documents is well-formed XML and gives a command, even without a known
        // cutter or any data. Whoever receives a job therefore has to check for a null cutter and
        // an empty block list.
        ASSERT_EQ(collected.commands.size(), 1u);
        auto& job = static_cast<CQZ_MivoLocalNetworkCommand_CutJob&>(*collected.commands[0]);
        EXPECT_EQ(job.cutter, c.cutter);
        // Compares the order as well as the content, since blocks of several sessions are joined
        // in document order.
        EXPECT_EQ(job.dataBlocks, c.blocks);
    }
}

}  // namespace
