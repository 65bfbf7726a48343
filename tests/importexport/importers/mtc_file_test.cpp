// The MTC reader on containers built from the format's layout: design
// counts by version, the chosen design alone, point types and closing,
// pattern pictures and embedded files in the reader's folder, dashes, and
// every truncation.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "importexport/importers/mtc_file.h"
#include "mtc_bytes.h"
#include "support/temp_dir.h"

using namespace design_test;
using testing_support::TempDir;

namespace {

// Calls are kept as short texts, so a whole drawing compares as one list. Textures and dash
// lengths are kept apart, and their order among the other calls is not recorded.
struct Trace {
    std::vector<std::string> events;
    std::vector<MTC_TEXTURE> textures;
    std::vector<std::vector<double>> dashes;
};

Trace& T(void* u) {
    return *static_cast<Trace*>(u);
}

// Whole numbers as text; damaged files give any value.
std::string N(double v) {
    // Converting a double outside the range of int is undefined, so large values become a fixed
    // word. NaN compares false and ends there too. Fractions are cut off: 2.9 gives "2".
    return std::fabs(v) < 1e6 ? std::to_string(static_cast<int>(v)) : std::string("far");
}

std::string Utf8(const std::u16string& text) {
    // Each 16-bit unit is narrowed to one char, which is right for the ASCII names used here.
    return std::string(text.begin(), text.end());
}

// The user pointer refers to this object's own trace, so a Reader has to stay where it was built;
// a copy would go on writing into the trace of the first.
struct Reader {
    MTC_FILE_READER file;
    Trace trace;
    explicit Reader(const std::string& folder = {}) {
        file.user = &trace;
        file.extractFolder = folder;
        file.OnObjectStart = [](void* u) { T(u).events.push_back("start"); };
        file.OnObjectFinish = [](void* u) { T(u).events.push_back("finish"); };
        file.OnBeginNamedPath = [](const std::u16string& n, void* u) {
            T(u).events.push_back("path " + Utf8(n));
        };
        file.OnPathEnd = [](bool close, void* u) {
            T(u).events.push_back(close ? "close" : "open");
        };
        file.OnObjectSize = [](double w, double h, void* u) {
            T(u).events.push_back("size " + N(w) + " " + N(h));
        };
        file.OnObjectPosition = [](double x, double y, void* u) {
            T(u).events.push_back("at " + N(x) + " " + N(y));
        };
        file.OnObjectRotation = [](double a, void* u) {
            T(u).events.push_back("rotate " + N(a));
        };
        // The y of moves, lines and curves is left out, and of a curve just the end point is kept.
        // The test points therefore differ in x.
        file.OnMoveTo = [](double x, double, void* u) {
            T(u).events.push_back("move " + N(x));
        };
        file.OnLineTo = [](double x, double, void* u) {
            T(u).events.push_back("line " + N(x));
        };
        file.OnCurveTo = [](double, double, double, double, double x, double, void* u) {
            T(u).events.push_back("curve " + N(x));
        };
        file.OnPathFill = [](std::int32_t, std::uint32_t c, void* u) {
            T(u).events.push_back("fill " + std::to_string(c));
        };
        file.OnDashPattern = [](const double* l, std::uint32_t n, void* u) {
            // The lengths arrive as a pointer and a count and are copied out during the call.
            T(u).dashes.emplace_back(l, l + n);
        };
        file.OnTexture = [](const MTC_TEXTURE& t, void* u) { T(u).textures.push_back(t); };
    }
    // The design index starts at 0. The result is false both when the bytes cannot be opened and
    // when the reader stops at damage; the status in the file object tells more.
    bool Read(const std::vector<std::uint8_t>& bytes, int design) {
        if (!file.reader.OpenMemory(const_cast<std::uint8_t*>(bytes.data()),
                                    static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY))
            return false;
        return ReadMtcData(file, design);
    }
    // Reads the header alone, without any design. A result of -1 means the bytes could not be
    // opened, which keeps it apart from the 0 of a foreign or refused header.
    std::int32_t Count(const std::vector<std::uint8_t>& bytes) {
        if (!file.reader.OpenMemory(const_cast<std::uint8_t*>(bytes.data()),
                                    static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY))
            return -1;
        return ReadMtcHeader(file);
    }
};

std::vector<std::string> Names(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    // The walk goes into subfolders, so a file written below the expected place would show up with
    // its folder in the name.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        names.push_back(std::filesystem::relative(entry.path(), folder).string());
    // Directory iteration has no fixed order; without the sort the comparisons could fail at
    // random.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(MtcFile, DesignCountsByVersion) {
    struct Case {
        int version;
        std::int32_t written;
        std::int32_t expected;
    };
    // Up to version 3 the answer is 1, even for version 3 with 9 passed in. From version 4 on the
    // written count is returned, within limits: 100 is accepted, while 101 and -1 give 0.
    const Case cases[] = {{0, 0, 1},  {1, 0, 1},  {2, 0, 1},  {3, 9, 1},    {4, 7, 7},
                          {5, 101, 0}, {5, 100, 100}, {6, 3, 3}, {7, 2, 2}, {9, -1, 0}};
    for (const Case& c : cases) {
        MtcBytes b(c.version);
        b.Header(c.written);
        Reader reader;
        EXPECT_EQ(reader.Count(b.data), c.expected) << c.version;
    }
    Reader foreign;
    // One wrong letter in the magic is enough for a count of 0.
    EXPECT_EQ(foreign.Count(Bytes().Text("MTX").Repeat(0, 64).data), 0);
}

TEST(MtcFile, OnlyTheChosenDesignDrawsButEveryPatternIsWritten) {
    TempDir dir;
    Reader reader(dir.path().string());
    ASSERT_TRUE(reader.Read(MtcThreeDesigns().data, 1));
    // Design 1 starts its triangle at x = 1, so the points run 1, 2, 1. The paths d0 and d2 leave
    // no event at all.
    EXPECT_EQ(reader.trace.events,
              (std::vector<std::string>{"path d1", "fill 255", "move 1", "line 2", "line 1",
                                        "close"}));
    EXPECT_EQ(Names(dir.path()),
              (std::vector<std::string>{"font.ttf", "texture1.png", "texture2.png",
                                        "texture3.png"}));
    // The length is passed along with the literal, so the comparison covers exactly the three
    // bytes of the second picture.
    EXPECT_EQ(dir.read("texture2.png"), std::string("b\x01\x02", 3));
    ASSERT_EQ(reader.trace.textures.size(), 1u);
    const MTC_TEXTURE& texture = reader.trace.textures[0];
    EXPECT_NE(texture.picture.GetPathUtf8().find("texture2.png"), std::string::npos);
    EXPECT_DOUBLE_EQ(texture.scale, 2.0);
    // The offset was written as 0.5 and the scale as 2, so 0.5 * 2 = 1.
    EXPECT_DOUBLE_EQ(texture.offsetX, 1.0);  // times the scale
    ASSERT_EQ(reader.trace.dashes.size(), 1u);
    // 0.1 was stored as a float, and widening it does not give the double 0.1, so this needs a
    // tolerance.
    EXPECT_NEAR(reader.trace.dashes[0][0], 0.1, 1e-6);

    // Each reader numbers its own pictures from 1.
    TempDir second;
    Reader again(second.path().string());
    ASSERT_TRUE(again.Read(MtcThreeDesigns().data, 2));
    // Design 2 owns the third picture. A counter shared between readers would have gone on to
    // texture6.png.
    EXPECT_NE(again.trace.textures.at(0).picture.GetPathUtf8().find("texture3.png"),
              std::string::npos);
}

TEST(MtcFile, PointTypesAndClosing) {
    struct Case {
        std::vector<MtcPoint> points;
        std::vector<std::string> expected;
    };
    // A type byte holds the kind in its low bits and the close in 0x80, so 0x83 is the last point
    // of a curve that closes. In the fourth case 0x21 still counts as a line, and kind 2 draws
    // nothing but uses up its point, so 7 and not 9 comes next.
    const Case cases[] = {
        // A curve whose third type byte closes: no open end follows.
        {{{0, 0, 0}, {3, 1, 0}, {3, 2, 0}, {0x83, 3, 0}},
         {"move 0", "curve 3", "close"}},
        // Last point a line: the path ends open.
        {{{0, 0, 0}, {1, 4, 0}}, {"move 0", "line 4", "open"}},
        // A line that closes, then a new figure left open.
        {{{0, 0, 0}, {0x81, 1, 0}, {0, 5, 0}, {1, 6, 0}},
         {"move 0", "line 1", "close", "move 5", "line 6", "open"}},
        // Marker bits and unknown kinds keep the points in step.
        {{{0, 0, 0}, {0x21, 2, 0}, {2, 9, 9}, {1, 7, 0}}, {"move 0", "line 2", "line 7", "open"}},
        // A curve cut short by the point count.
        {{{0, 0, 0}, {3, 1, 0}}, {"move 0", "open"}},
    };
    for (const Case& c : cases) {
        MtcBytes b(5);
        MtcPath p;
        p.name = "p";
        p.points = c.points;
        // The second path shows that the reader finished the first at the right byte: its name,
        // colour and points come out right just when nothing was left over or read twice.
        b.Header(1).Design({p, MtcTriangle("after", 10)});
        Reader reader;
        ASSERT_TRUE(reader.Read(b.data, 0));
        std::vector<std::string> expected = {"path p", "fill 0"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        for (const char* e : {"path after", "fill 255", "move 10", "line 11", "line 10", "close"})
            expected.push_back(e);
        EXPECT_EQ(reader.trace.events, expected) << c.points.size();
    }
}

TEST(MtcFile, EmbeddedFilesStayInTheFolderUnderTheirBaseNames) {
    TempDir dir;
    const std::filesystem::path folder = dir / "extract";
    std::filesystem::create_directories(folder);
    // A name of this run's own: what lies beside the temporary folder is
    // anybody's.
    const std::string escape = "mtc_escape_" + dir.path().filename().string();
    MtcBytes b(7);
    // Five of the six files have bytes, but three names remain: the file without bytes and the
    // name ".." are not written, and the second "z.png" replaces the first.
    b.Header(0, {{"../../" + escape, "escape"},
                 {"sub/dir/y.bin", "nested"},
                 {"empty.bin", ""},
                 {"..", "dots"},
                 {"z.png", "first"},
                 {"z.png", "second"}});
    Reader reader(folder.string());
    ASSERT_TRUE(reader.Read(b.data, 0));
    EXPECT_EQ(Names(folder), (std::vector<std::string>{escape, "y.bin", "z.png"}));
    EXPECT_EQ(dir.read("extract/" + escape), "escape");
    EXPECT_EQ(dir.read("extract/z.png"), "second");
    // From the extract folder, "../../" leads to the parent of the temporary folder. That place
    // and the level between are both checked.
    EXPECT_FALSE(std::filesystem::exists(dir / escape));
    EXPECT_FALSE(std::filesystem::exists(dir.path().parent_path() / escape));
    // Backslashes separate folders as well as slashes do, on any platform. A name that ends in a
    // separator has an empty base name.
    EXPECT_EQ(MtcEmbeddedBaseName(u"a\\b\\c.ttf"), u"c.ttf");
    EXPECT_EQ(MtcEmbeddedBaseName(u"dir/"), u"");

    // Counting reads the same header and writes nothing.
    Reader counter;
    // The header holds no designs, so the count is 0 even though six embedded files come before
    // it.
    EXPECT_EQ(counter.Count(b.data), 0);
}

TEST(MtcFile, PatternsOfNoBytesAndDashCounts) {
    TempDir dir;
    MtcBytes b(6);
    MtcPath empty = MtcTriangle("a", 0);
    // This pattern takes no number, so the picture of the next path is still texture1.png.
    empty.pattern = "none";  // a name without picture bytes
    MtcPath picture = MtcTriangle("b", 0);
    picture.pattern = "tile";
    picture.picture = {9, 9};
    // The longest pattern the reader accepts: 49 lengths pass, a count of 50 does not.
    picture.dashes.assign(49, 0.25f);
    MtcPath tooMany = MtcTriangle("c", 0);
    // No lengths stand behind the count. A reader that tried to take 50 of them would run past the
    // end of the data, as this is the last path.
    tooMany.dashCount = 50;  // not a dash pattern: nothing more is read
    b.Header(1).Design({empty, picture, tooMany});
    Reader reader(dir.path().string());
    ASSERT_TRUE(reader.Read(b.data, 0));
    ASSERT_EQ(reader.trace.textures.size(), 1u);
    EXPECT_NE(reader.trace.textures[0].picture.GetPathUtf8().find("texture1.png"),
              std::string::npos);
    EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"texture1.png"});
    ASSERT_EQ(reader.trace.dashes.size(), 1u);
    EXPECT_EQ(reader.trace.dashes[0].size(), 49u);
    EXPECT_EQ(reader.trace.events.back(), "close");  // the third path read whole
}

TEST(MtcFile, ObjectsOfTheFirstVersionsPlaceThemselvesInTheirDesignOnly) {
    MtcBytes one(1);
    one.Header(1).Design({MtcTriangle("", 0), MtcTriangle("", 5)});
    Reader reader;
    ASSERT_TRUE(reader.Read(one.data, 0));
    EXPECT_EQ(reader.trace.events.front(), "start");
    EXPECT_EQ(reader.trace.events[1], "path ");  // no names before version 3
    // The object's place and size come after its paths, from the floats 1, 2, 3 and 4 that the
    // builder wrote before them. The finish is reported last.
    const std::vector<std::string> tail(reader.trace.events.end() - 3, reader.trace.events.end());
    EXPECT_EQ(tail, (std::vector<std::string>{"at 1 2", "size 3 4", "finish"}));

    MtcBytes two(2);
    two.Header(1).Design({MtcTriangle("", 0)});
    Reader second;
    ASSERT_TRUE(second.Read(two.data, 0));
    const std::vector<std::string> end(second.trace.events.end() - 4, second.trace.events.end());
    // Version 2 adds the rotation, which is reported ahead of the position.
    EXPECT_EQ(end, (std::vector<std::string>{"rotate 30", "at 1 2", "size 3 4", "finish"}));
    // Another design's objects place nothing.
    Reader other;
    // The container holds one design, and asking for a second is no error: the data is read
    // through and nothing is reported.
    ASSERT_TRUE(other.Read(two.data, 1));
    EXPECT_TRUE(other.trace.events.empty());
}

TEST(MtcFile, DamagedContainersEndWithAnError) {
    MtcBytes b(6);
    b.Header(1);
    // The start of a design is written by hand, because Design writes a fixed object count of 1.
    // The reader must notice that the remaining bytes cannot hold a million objects.
    b.I32(0).ShortText("d").I32(0).I32(1000000);  // more objects than bytes
    Reader reader;
    EXPECT_FALSE(reader.Read(b.data, 0));
    EXPECT_EQ(reader.file.status, MTC_STATUS_DAMAGED);
    MtcBytes big(7);
    // Header takes the size of an embedded file from its content, so a false size needs a header
    // written out here. It has an empty name where Header puts "ab"; the 33 * 4 zero bytes match
    // its 16 * 4 and 17 integers.
    big.Text("MTC").U8(7).Repeat(0, 15).U8(0).Repeat(0, 33 * 4).LongText("d").Ints(0, 7);
    // The size is the largest positive 32-bit integer, so adding it to a position in 32 bits would
    // overflow.
    big.FixedName().I32(0).I32(1).ShortText("f").I32(0x7FFFFFFF);
    Reader embedded;
    EXPECT_FALSE(embedded.Read(big.data, 0));
    EXPECT_EQ(embedded.file.status, MTC_STATUS_DAMAGED);
}

TEST(MtcFile, TruncatedAndChangedContainersEndQuietly) {
    TempDir dir;
    MtcBytes curves(5);
    MtcPath p;
    // A curve covers the three-point step, where a cut may fall between the type bytes and the
    // coordinates or within a group of points.
    p.points = {{0, 0, 0}, {3, 1, 0}, {3, 2, 0}, {0x83, 3, 0}};
    curves.Header(2).Design({p}).Design({MtcTriangle("x", 1)});
    MtcBytes first(1);
    first.Header(1).Design({MtcTriangle("", 0)});
    for (const MtcBytes* built : {&curves, &first}) {
        for (std::size_t n = 0; n < built->data.size(); ++n) {
            Reader reader;
            // The result is ignored: what counts is that the call returns, whether the cut is
            // taken as damage or not.
            reader.Read(std::vector<std::uint8_t>(built->data.begin(), built->data.begin() + n), 0);
        }
    }
    const MtcBytes three = MtcThreeDesigns();
    for (std::size_t n = 0; n < three.data.size(); n += 23) {  // each writes files
        Reader reader(dir.path().string());
        reader.Read(std::vector<std::uint8_t>(three.data.begin(), three.data.begin() + n), 1);
    }
    // Bytes 0 to 3 are the magic and the version. They stay unchanged, so the reads go on with the
    // version 6 layout.
    for (std::size_t at = 4; at < three.data.size(); ++at) {
        std::vector<std::uint8_t> changed = three.data;
        changed[at] = 0xFF;
        Reader reader;
        reader.Read(changed, 0);
    }
    for (std::uint8_t fill : {0x00, 0xFF}) {
        std::vector<std::uint8_t> filled = Filled(fill, 4096);
        // The magic is put in place so that the filler gets past the first check. The version byte
        // is then the filler itself, 0 or 255.
        filled[0] = 'M';
        filled[1] = 'T';
        filled[2] = 'C';
        Reader reader;
        reader.Read(filled, 0);
    }
}

}  // namespace
