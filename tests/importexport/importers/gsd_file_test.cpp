// The GSD reader on files built from the format's layout: magic, page flip,
// value types, every record class and object kind, pictures, and every
// truncation of the built files.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "gsd_bytes.h"
#include "importexport/importers/gsd_file.h"
#include "model/kinds/picture_codec.h"

using namespace design_test;

namespace {

// One reader callback with the numbers it was given. Values compare exactly, with no tolerance, so
// the tests use inputs whose results come out exact, such as whole numbers and halves.
struct Event {
    std::string name;
    std::vector<double> v;
    bool operator==(const Event& o) const { return name == o.name && v == o.v; }
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of Event.
// Without it a failed comparison would print the raw bytes of the events instead of, say, "move 1
// 10".
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.name;
    for (double d : e.v) *os << ' ' << d;
}

// Texts and images are kept apart from the events, so an event count leaves them out and their
// place among the drawing calls is not recorded.
struct Trace {
    std::vector<Event> events;
    std::vector<GSD_TEXT_RECORD> texts;
    std::vector<GSD_IMAGE_RECORD> images;
};

// The callbacks are lambdas without captures, so the trace reaches them through the user pointer.
// That pointer has to be the address of a Trace, as Read sets it.
Trace& T(void* u) {
    return *static_cast<Trace*>(u);
}

// Returns false when the memory cannot be opened or ReadGsdFile refuses the content. Events are
// appended and the trace is not cleared here, so a second read needs a new one.
bool Read(const std::vector<std::uint8_t>& bytes, Trace& trace) {
    GSD_FILE_READER file;
    file.user = &trace;
    file.OnBeginObject = [](void* u) { T(u).events.push_back({"begin", {}}); };
    file.OnEndPath = [](void* u) { T(u).events.push_back({"end", {}}); };
    file.OnClosePath = [](void* u) { T(u).events.push_back({"close", {}}); };
    // A double holds any 32-bit integer exactly, so a colour such as 0x00FF00 still compares equal
    // after the conversion.
    file.OnFillColor = [](std::uint32_t c, void* u) { T(u).events.push_back({"fill", {double(c)}}); };
    file.OnStrokeColor = [](std::uint32_t c, void* u) {
        T(u).events.push_back({"stroke", {double(c)}});
    };
    file.OnMoveTo = [](double x, double y, void* u) { T(u).events.push_back({"move", {x, y}}); };
    file.OnLineTo = [](double x, double y, void* u) { T(u).events.push_back({"line", {x, y}}); };
    file.OnCurveTo = [](double a, double b, double c, double d, double e, double f, void* u) {
        T(u).events.push_back({"curve", {a, b, c, d, e, f}});
    };
    file.OnEllipse = [](double cx, double cy, double rx, double ry, void* u) {
        T(u).events.push_back({"ellipse", {cx, cy, rx, ry}});
    };
    file.OnArc = [](double cx, double cy, double rx, double ry, double a, double b, double r,
                    void* u) { T(u).events.push_back({"arc", {cx, cy, rx, ry, a, b, r}}); };
    file.OnText = [](const GSD_TEXT_RECORD& t, void* u) { T(u).texts.push_back(t); };
    file.OnImage = [](const GSD_IMAGE_RECORD& i, void* u) { T(u).images.push_back(i); };
    // The bytes are const and OpenMemory takes a writable pointer, hence the cast. The truncation
    // test also comes here with an empty vector, where the size is 0 and data() may be null.
    if (!file.reader.OpenMemory(const_cast<std::uint8_t*>(bytes.data()),
                                static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY))
        return false;
    return ReadGsdFile(file);
}

// EXPECT_TRUE does not stop the test, so the events gathered before a refusal are still returned
// and compared. Texts and images are dropped, which is why the tests of those call Read
// themselves.
std::vector<Event> Events(const GsdBytes& b) {
    Trace trace;
    EXPECT_TRUE(Read(b.data, trace));
    return trace.events;
}

TEST(GsdFile, MagicDecidesAndNothingIsReportedWithoutIt) {
    GsdBytes good = GsdTwoObjects();
    Trace trace;
    EXPECT_TRUE(Read(good.data, trace));
    EXPECT_FALSE(trace.events.empty());
    // The positions are spread over the magic, so a check of its first few bytes alone would not
    // pass.
    for (std::size_t at : {std::size_t(0), std::size_t(8), std::size_t(15)}) {
        std::vector<std::uint8_t> bad = good.data;
        // XOR flips one bit, so the byte is sure to differ from the good one; a fixed value might
        // happen to equal it.
        bad[at] ^= 0x20;
        Trace none;
        EXPECT_FALSE(Read(bad, none)) << at;
        EXPECT_TRUE(none.events.empty());
    }
}

TEST(GsdFile, PointsTurnAgainstThePageHeight) {
    // With no page record the height counts as 1, so y = 10 becomes 1 - 10 = -9.
    GsdBytes noPage;
    noPage.Object(0).Vertex(0, 10).Vertex(5, 10);
    EXPECT_EQ(Events(noPage), (std::vector<Event>{
                                  {"begin", {}}, {"move", {0, -9}}, {"line", {5, -9}}, {"end", {}}}));
    // The second object starts with a line and no move before it, and its fill colour arrives
    // after the close. Code that handles these callbacks has to accept both.
    const std::vector<Event> both = Events(GsdTwoObjects());
    const std::vector<Event> expected = {
        {"begin", {}},       {"stroke", {255}},   {"move", {1, 10}},   {"line", {11, 10}},
        {"end", {}},         {"begin", {}},       {"line", {0, 100}},  {"line", {10, 100}},
        {"line", {10, 90}},  {"close", {}},       {"fill", {0x00FF00}}};
    EXPECT_EQ(both, expected);
}

TEST(GsdFile, ValueTypesStringsAndSkippedRecords) {
    // One drawable object follows a mix of other records. If any record before it were read with a
    // wrong length, the reader would take value bytes for the next header, and the five expected
    // events would not come out.
    GsdBytes b;
    // A style tag 5 carries one more string after its values.
    b.String(5, GSD_STYLE, "ab").U8(3).Text("xyz");
    // A settings record and an unknown class: values read and dropped.
    b.Ints(1, GSD_SETTINGS, {7, 8}).Reals(2, 42, {1.5});
    // Type 6: the count byte is the next record's tag (here tag 0 of an
    // object record with an inline value).
    b.U8(9).U8(GSD_OBJ).U8(6);
    b.U8(0).U8(GSD_OBJ).U8(0).U8(0);
    // Tag 1 sets the kind, here 0 for a line, so the two vertices further down give a move and a
    // line.
    b.Inline(1, GSD_OBJ, 0);
    // Type 1 and 2 integers: a colour in 8-bit pieces is the first value.
    b.U8(4).U8(GSD_OBJ).U8(2).U8(1).U16(0x1234);
    // Many tests here use y = 1 because it turns to 0 against the default page height of 1.
    b.Vertex(1, 1).Vertex(2, 1);
    EXPECT_EQ(Events(b), (std::vector<Event>{{"begin", {}},
                                             {"stroke", {0x1234}},
                                             {"move", {1, 0}},
                                             {"line", {2, 0}},
                                             {"end", {}}}));
}

TEST(GsdFile, PolylineEndsAfterItsCountAndLineDrawsAgainOnAThirdVertex) {
    GsdBytes b;
    // Tag 11 announces three points and tag 12 adds one at a time. The end is reported with the
    // third point; the fourth still gives a line, after that end.
    b.Object(1).Inline(11, GSD_OBJ, 3);
    for (int i = 0; i < 4; ++i) b.Reals(12, GSD_OBJ, {double(i), 1});
    // The line draws on its second vertex and starts over on its third, with a new move from the
    // first vertex, so the first segment is reported twice.
    b.Object(0).Vertex(0, 1).Vertex(1, 1).Vertex(2, 1);
    EXPECT_EQ(Events(b), (std::vector<Event>{{"begin", {}},
                                             {"line", {0, 0}},
                                             {"line", {1, 0}},
                                             {"line", {2, 0}},
                                             {"end", {}},
                                             {"line", {3, 0}},
                                             {"begin", {}},
                                             {"move", {0, 0}},
                                             {"line", {1, 0}},
                                             {"end", {}},
                                             {"move", {0, 0}},
                                             {"line", {1, 0}},
                                             {"line", {2, 0}},
                                             {"end", {}}}));
}

TEST(GsdFile, RectanglesCloseAfterFourVertices) {
    GsdBytes b;
    // The corners keep the file's order with y turned: 1 becomes 0 and 0 becomes 1. After the
    // fourth vertex a close takes the place of a line back to the start.
    b.Object(7).Vertex(0, 1).Vertex(4, 1).Vertex(4, 0).Vertex(0, 0);
    // Three vertices are one short: the begin is reported but no move or line, which leaves an
    // object with nothing drawn.
    b.Object(9).Vertex(0, 1).Vertex(1, 1).Vertex(1, 0);
    EXPECT_EQ(Events(b), (std::vector<Event>{{"begin", {}},
                                             {"move", {0, 0}},
                                             {"line", {4, 0}},
                                             {"line", {4, 1}},
                                             {"line", {0, 1}},
                                             {"close", {}},
                                             {"begin", {}}}));
}

TEST(GsdFile, ArcsTakeRadiiAndRatio) {
    struct Case {
        // An ry of 0 takes the value of rx, so {20, 0} gives 20 by 20. In the closed figure the
        // ratio scales ry, 10 * 0.5 = 5; in the open arc it is handed on as the last argument.
        double rx, ry, ratio;
        bool closed;
        std::vector<double> angles;
        std::vector<Event> expected;
    };
    const Case cases[] = {
        {20, 0, 1.0, true, {}, {{"ellipse", {5, 0, 20, 20}}}},
        {20, 10, 0.5, true, {}, {{"ellipse", {5, 0, 20, 5}}}},
        {20, 10, 1.0, false, {0.5, 1.5}, {{"arc", {5, 0, 20, 10, 0.5, 1.5, 1.0}}}},
        {20, 10, 2.0, false, {0.5}, {}},  // one angle: nothing
    };
    for (const Case& c : cases) {
        GsdBytes b;
        b.Object(4).Vertex(5, 1).Reals(10, GSD_OBJ, {c.rx, c.ry}).Reals(21, GSD_OBJ, {c.ratio});
        for (double a : c.angles) b.Reals(20, GSD_OBJ, {a});
        // Tag 22 tells closed from open: 1 gives an ellipse without needing angles, 0 asks for the
        // arc between two of them. It is written last, when the centre, radii, ratio and angles
        // have all been read.
        b.Inline(22, GSD_OBJ, c.closed ? 1 : 0);
        std::vector<Event> expected = {{"begin", {}}};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(Events(b), expected) << c.rx << ' ' << c.ry << ' ' << c.ratio;
    }
}

TEST(GsdFile, SplinesBecomeBezierSegmentsOrAreLeftOut) {
    // A clamped cubic of four control points is one segment.
    GsdBytes one;
    one.Object(5);
    for (auto [x, y] : {std::pair{0.0, 1.0}, {1.0, 3.0}, {3.0, 3.0}, {4.0, 1.0}})
        one.Reals(14, GSD_OBJ, {x, y});
    // The knot count of a cubic is control points plus degree plus one: 4 + 3 + 1 = 8.
    one.Inline(17, GSD_OBJ, 8);
    // Four equal knots at both ends make the curve start and end on its outer control points, so
    // the four points are the Bezier points already. Just y changes: 1 - 3 = -2.
    for (double k : {0, 0, 0, 0, 1, 1, 1, 1}) one.Reals(18, GSD_OBJ, {k});
    one.Reals(18, GSD_OBJ, {1});  // a knot past the count draws nothing more
    EXPECT_EQ(Events(one), (std::vector<Event>{{"begin", {}},
                                               {"move", {0, 0}},
                                               {"curve", {1, -2, 3, -2, 4, 0}},
                                               {"end", {}}}));
    // Three control points or knots that run backwards cannot be converted:
    // the object is left out and the next one still read.
    for (int variant = 0; variant < 2; ++variant) {
        GsdBytes bad;
        bad.Object(5);
        const int points = variant == 0 ? 3 : 4;
        for (int i = 0; i < points; ++i) bad.Reals(14, GSD_OBJ, {double(i), 0});
        // The knot count fits the points in both variants, 7 for 3 and 8 for 4, so a wrong count
        // cannot be what makes the conversion fail.
        bad.Inline(17, GSD_OBJ, static_cast<std::uint8_t>(points + 4));
        // Variant 0 writes 0, 0, 0, 0, 1, 1, 1, which is in order; variant 1 counts down from 8 to
        // 1.
        for (int i = 0; i < points + 4; ++i)
            bad.Reals(18, GSD_OBJ, {variant == 0 ? double(i / 4) : double(points + 4 - i)});
        bad.Object(0).Vertex(0, 1).Vertex(1, 1);
        EXPECT_EQ(Events(bad), (std::vector<Event>{{"begin", {}},
                                                   {"begin", {}},
                                                   {"move", {0, 0}},
                                                   {"line", {1, 0}},
                                                   {"end", {}}}))
            << variant;
    }
}

TEST(GsdFile, TextCollectsPositionBoxStringAndFont) {
    GsdBytes b;
    b.PageSize(100, 50);
    b.Object(6).Vertex(10, 20).Reals(32, GSD_OBJ, {30, 8});
    // A string record is held until the next record claims it: tag 34 makes it the text, tag 35
    // the font name. Its own tag does not decide this, so both strings can carry 0x77.
    b.String(0x77, GSD_OBJ, "Hi").Inline(34, GSD_OBJ, 0);
    b.String(0x77, GSD_OBJ, "Sans").Inline(35, GSD_OBJ, 0);
    b.Ints(38, GSD_OBJ, {1, 2});
    Trace trace;
    ASSERT_TRUE(Read(b.data, trace));
    // This has to be an ASSERT, since the lines below index the first element.
    ASSERT_EQ(trace.texts.size(), 1u);
    const GSD_TEXT_RECORD& t = trace.texts[0];
    EXPECT_EQ(t.text, u"Hi");
    EXPECT_EQ(t.fontName, u"Sans");
    EXPECT_EQ(t.boxHeight, 8);
    ASSERT_EQ(t.vertices.size(), 1u);
    EXPECT_EQ(t.vertices[0].x, 10);
    // The position is turned like any drawn point: 50 - 20 = 30.
    EXPECT_EQ(t.vertices[0].y, 30);
}

TEST(GsdFile, PicturesOfTwentyFourBitsOnly) {
    GsdBytes b;
    // A page height of 50.8 mm is two inches. The picture's position is reported in inches, so x
    // is 25.4 / 25.4 = 1 and y is (50.8 - 0) / 25.4 = 2, while its size stays as written, 10 by
    // 20.
    b.PageSize(100, 50.8);
    b.Object(8).Vertex(25.4, 0).Reals(48, GSD_OBJ, {10, 20});
    b.Pixels(3, 2, 24, 0x10);
    b.Inline(53, GSD_OBJ, 0);
    // Other depths and pictures over the cap are skipped, the file reads on.
    b.Object(8).Pixels(4, 2, 8, 0).Inline(53, GSD_OBJ, 0);
    b.Object(8).Pixels(1u << 15, 1u << 14, 0, 0).Inline(53, GSD_OBJ, 0);
    b.Inline(53, GSD_OBJ, 0);  // no picture current: nothing
    b.Object(0).Vertex(0, 1).Vertex(1, 1);
    Trace trace;
    ASSERT_TRUE(Read(b.data, trace));
    ASSERT_EQ(trace.images.size(), 1u);
    const GSD_IMAGE_RECORD& image = trace.images[0];
    EXPECT_DOUBLE_EQ(image.x, 1.0);
    EXPECT_DOUBLE_EQ(image.y, 2.0);
    EXPECT_EQ(image.width, 10);
    EXPECT_EQ(image.height, 20);
    ASSERT_EQ(image.picture.width, 3u);
    ASSERT_EQ(image.picture.height, 2u);
    ASSERT_EQ(image.picture.pixels.size(), 18u);
    // Blue, green, red in the file; red, green, blue in the picture; the
    // row's padding (3 bytes) skipped.
    EXPECT_EQ(image.picture.pixels[0], 0x12);
    EXPECT_EQ(image.picture.pixels[2], 0x10);
    // Index 9 is the start of the second row, as a row of the picture holds 3 pixels of 3 bytes.
    // Padding left in would show up here.
    EXPECT_EQ(image.picture.pixels[9], 0x22);
    EXPECT_EQ(trace.events.size(), 7u);  // four begins, move, line, end
    EXPECT_EQ(trace.events.back().name, "end");
}

TEST(GsdFile, PixelBlockLongerThanTheFileEndsIt) {
    GsdBytes b;
    // The picture's header is written by hand so that it can promise too much: 100 by 100 at 24
    // bits needs 30000 bytes and 64 follow. No image is reported, yet the read still counts as a
    // success.
    b.Object(8).Inline(50, GSD_OBJ, 0).U32(100).U32(100).U32(24).U16(0).Repeat(7, 64);
    Trace trace;
    EXPECT_TRUE(Read(b.data, trace));
    EXPECT_TRUE(trace.images.empty());
}

TEST(GsdFile, EndOfDataStopsReading) {
    GsdBytes b;
    // The object behind the end marker is well formed, so events would appear if the reader went
    // past the marker.
    b.End();
    b.Object(0).Vertex(0, 1).Vertex(1, 1);
    EXPECT_TRUE(Events(b).empty());
}

// Every truncation, every single-byte change to 0xFF and the special
// fillers end without a fault; sanitizer builds check the memory.
TEST(GsdFile, TruncatedAndDamagedFilesEndQuietly) {
    GsdBytes full = GsdTwoObjects();
    // Adds a picture, a spline and a text to the line and polyline of the other file. The spline
    // has a single point and a single knot, far too few to convert.
    GsdBytes more;
    more.Object(8).Vertex(25.4, 0).Pixels(3, 2, 24, 1).Inline(53, GSD_OBJ, 0);
    more.Object(5).Reals(14, GSD_OBJ, {0, 0}).Inline(17, GSD_OBJ, 1).Reals(18, GSD_OBJ, {0});
    more.Object(6).String(1, GSD_OBJ, "x").Inline(34, GSD_OBJ, 0).Ints(38, GSD_OBJ, {0, 0});
    for (const GsdBytes* built : {&full, &more}) {
        // The range includes 0 and the full size, so both the empty and the whole file are read.
        // Results are ignored, because a cut inside the magic is refused while later cuts may
        // succeed.
        for (std::size_t n = 0; n <= built->data.size(); ++n) {
            std::vector<std::uint8_t> cut(built->data.begin(), built->data.begin() + n);
            Trace trace;
            Read(cut, trace);
        }
        // The bytes before 128 stay as they are, with the magic among them; a broken magic would
        // end the read before any record was reached.
        for (std::size_t at = 128; at < built->data.size(); ++at) {
            std::vector<std::uint8_t> changed = built->data;
            changed[at] = 0xFF;
            Trace trace;
            Read(changed, trace);
        }
    }
    for (std::uint8_t fill : {0x00, 0xFF, 0x04}) {
        GsdBytes filled;
        // GsdBytes has already put a valid start in place, so the filler is read as records. The
        // read must succeed even though the records mean nothing.
        filled.Repeat(fill, 4096);
        Trace trace;
        EXPECT_TRUE(Read(filled.data, trace));
    }
}

}  // namespace
