// Every reader, given every truncation of its built files, flipped bytes and
// files that are not regular files, ends without reading outside its data.
#include <gtest/gtest.h>

#include <random>

#include "built_files.h"
#include "importexport/embroidery/pes_reader.h"
#include "importexport/embroidery/stitch_readers.h"
#include "support/bounded_child.h"
#include "support/special_files.h"

using namespace embroidery_test;

namespace {

using PatternRead = bool (*)(EMBROIDERY_READER&, const CQZ_FilePath&);

// ReadPesFile takes a PES_READER and does not fit PatternRead, so the pec and pes rows carry null,
// and code that uses a sample has to branch on it.
struct Sample {
    const char* name;
    PatternRead read;  // null: the PES reader
    std::string bytes;
};

std::vector<Sample> Samples() {
    const HusStreams streams = EncodeStitches({0x80, 0x84, 0x80, 0x81}, {1, 2, 3, 4}, {5, 6, 7, 8});
    std::string dst(512, ' ');
    dst += Bytes({0x01, 0x00, 0x03, 0x00, 0x00, 0xC3, 0x01, 0x00, 0x03, 0x00, 0x00, 0xF3});
    std::string jef(120, '\0');
    jef[0] = 120;
    jef[24] = 1;
    jef[116] = 42;
    jef += Bytes({1, 1, 0x80, 1, 2, 2, 3, 3, 0x80, 0x10});
    std::string sew(0x1D78, '\0');
    sew[0] = 1;
    sew[2] = 5;
    sew += Bytes({1, 1, 0x80, 1, 2, 2, 3, 3, 0x80, 0x10});
    std::string xxx(0x100, '\0');
    xxx[0x27] = 1;
    xxx[0xFC] = 0x08;
    xxx[0xFD] = 0x01;
    xxx += Bytes({1, 1, 0x7E, 1, 0, 2, 0, 0x7F, 8});
    xxx += std::string(6, '\0') + Bytes({0, 1, 2, 3});
    // 8F FF decodes to -1 and 40 to -64, FE B0 00 changes colour and FF 00 ends the data. The
    // false passed to PesFile below has the object section found by the search.
    const std::string pec = PecSection(1, {3}, Bytes({1, 1, 0x8F, 0xFF, 0x40, 0xFE, 0xB0, 0, 2, 2, 0xFF, 0}));
    return {
        {"dst", ReadDstFile, dst},
        {"exp", ReadExpFile, Bytes({1, 1, 0x80, 1, 5, 7, 2, 0, 0x80, 0x80, 0, 0})},
        {"jef", ReadJefFile, jef},
        {"sew", ReadSewFile, sew},
        {"xxx", ReadXxxFile, xxx},
        {"hus", ReadHusFile, HusFile({3, 1}, streams, 4)},
        {"vip", ReadVipFile, VipFile(2, streams, 4)},
        {"pec", nullptr, PecFile(pec)},
        {"pes", nullptr, PesFile(pec, false)},
    };
}

// Reads through a sink that only counts, and answers whether the calls
// formed whole shapes.
bool ReadSample(const Sample& sample, const testing_support::TempDir& dir, const std::string& bytes) {
    const CQZ_FilePath path = testing_support::PathOf(dir.write("hostile", bytes));
    struct Counts {
        long open = 0;
        bool nested = false;
    } counts;
    EMBROIDERY_PATH_SINK sink;
    sink.user = &counts;
    sink.BeginShape = [](void* user) {
        auto* c = static_cast<Counts*>(user);
        // A stray EndShape leaves open at -1, so a BeginShape after it also counts as nested, even
        // though the two bring open back to 0 for the final test.
        c->nested |= c->open != 0;
        ++c->open;
    };
    sink.EndShape = [](void* user) { --static_cast<Counts*>(user)->open; };
    sink.SetColor = [](std::uint32_t, void*) {};
    sink.MoveTo = sink.LineTo = [](double, double, void*) {};
    sink.CurveTo = [](double, double, double, double, double, double, void*) {};
    if (sample.read != nullptr) {
        EMBROIDERY_READER reader;
        // Copies just the sink part, callbacks and user pointer, and leaves the reader's other
        // state as constructed.
        static_cast<EMBROIDERY_PATH_SINK&>(reader) = sink;
        // The result is ignored: a damaged file may be refused or partly drawn, as long as the
        // shapes it opened are closed.
        sample.read(reader, path);
    } else {
        PES_READER reader;
        static_cast<EMBROIDERY_PATH_SINK&>(reader) = sink;
        ReadPesFile(reader, path);
    }
    return counts.open == 0 && !counts.nested;
}

TEST(EmbroideryHostileFiles, EveryTruncationAndFlippedBytes) {
    // The fixed seed repeats the same bytes on every run. One generator serves the samples in
    // turn, eight draws a round, so a change to the rounds or to the order of the samples alters
    // what the later ones get.
    std::mt19937 random(11);
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        testing_support::TempDir dir;
        // Every seventh cut, and every one within the last 64 bytes.
        const size_t size = sample.bytes.size();
        // With 100 bytes the cuts are 0, 7 and so on to 42, then 43 to 99; the uncut file is not
        // among them.
        for (size_t cut = 0; cut < size; cut += cut + 64 < size ? 7 : 1)
            ASSERT_TRUE(ReadSample(sample, dir, sample.bytes.substr(0, cut))) << cut;
        // A flipped stitch count can ask for two million stitches: fewer rounds
        // keep the sanitizer build quick.
        const int rounds = testing_support::kSanitizedBuild ? 15 : 60;
        for (int round = 0; round < rounds; ++round) {
            std::string bytes = sample.bytes;
            for (int flips = 0; flips < 4; ++flips) {
                // Counts back from the last byte, so the index stays in range. In the 7,554 bytes
                // of sew it falls between 6,854 and 7,553, and the leading bytes stay as built.
                const size_t at = size - 1 - random() % std::min<size_t>(size, 700);
                bytes[at] = static_cast<char>(random());
            }
            ASSERT_TRUE(ReadSample(sample, dir, bytes));
        }
    }
}

TEST(EmbroideryHostileFiles, SpecialFilesAreRefused) {
    for (const Sample& sample : Samples()) {
        SCOPED_TRACE(sample.name);
        testing_support::ExpectRefusesSpecialFiles([&](const std::string& path) {
            CQZ_FilePath file;
            file.SetPathUtf8(path);
            if (sample.read != nullptr) {
                EMBROIDERY_READER reader;
                Trace trace;
                Bind(reader, trace);
                const bool ok = sample.read(reader, file);
                // A refusal has to show in status as well as in the result, as 2 instead of 0; the
                // PES branch checks the result alone.
                EXPECT_EQ(reader.status, ok ? 0 : 2);
                return ok;
            }
            PES_READER reader;
            Trace trace;
            Bind(reader, trace);
            return ReadPesFile(reader, file);
        });
    }
}

}  // namespace
