// The WPC reader on archives built from the format's layout: class tags by
// name and by index, path segments and point counts, bitmaps, pictures,
// circles, text lines, the document's entries, and every truncation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "importexport/importers/wpc_file.h"
#include "wpc_bytes.h"

using namespace design_test;

namespace {

// Builds WPC archives as byte arrays, runs ReadWpcData over them and compares what its callbacks
// report with what was written. Read hooks the callbacks to a Trace, where each one becomes an
// Event holding a name and numbers, so a test can compare a whole run of calls in order. Pictures
// and text items go into the Trace too, since an Event has room for numbers alone. Drawing drops
// pen and brush events for tests that look at outlines. Event numbers are compared exactly, which
// suits the small whole numbers the expected events use.
struct Event {
    std::string name;
    std::vector<double> v;
    bool operator==(const Event& o) const { return name == o.name && v == o.v; }
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of Event;
// without it a failed comparison would print raw bytes.
void PrintTo(const Event& e, std::ostream* os) {
    *os << e.name;
    for (double d : e.v) *os << ' ' << d;
}

// What one read leaves behind. Pictures from bitmaps and from picture fills share one vector in
// the order they arrive, while items is overwritten and so holds the last text line.
struct Trace {
    std::vector<Event> events;
    std::vector<CQZ_Image> pictures;
    std::vector<WPC_TEXT_ITEM> items;
    std::int32_t status = 0;
};

// The callbacks get their context as an untyped pointer; the cast holds because Read sets user to
// the address of a Trace.
Trace& T(void* u) {
    return *static_cast<Trace*>(u);
}

void Add(void* u, const char* name, std::vector<double> v = {}) {
    T(u).events.push_back({name, std::move(v)});
}

// Returns what ReadWpcData returns and copies its status into the trace. Events recorded before a
// failure stay there, so a test can also see how far a damaged archive was read.
bool Read(const std::vector<std::uint8_t>& bytes, Trace& trace) {
    WPC_FILE_READER file;
    file.user = &trace;
    file.OnBeginGroup = [](void* u) { Add(u, "group"); };
    file.OnEndGroup = [](void* u) { Add(u, "end group"); };
    file.OnBeginPath = [](void* u) { Add(u, "path"); };
    file.OnFinishPath = [](void* u) { Add(u, "finish"); };
    file.OnPen = [](std::int32_t a, std::int32_t b, std::int32_t c, void* u) {
        Add(u, "pen", {double(a), double(b), double(c)});
    };
    file.OnBrush = [](std::int32_t s, std::uint32_t c, void* u) {
        Add(u, "brush", {double(s), double(c)});
    };
    file.OnPictureFill = [](const CQZ_Image& p, std::int32_t, void* u) {
        Add(u, "picture fill");
        T(u).pictures.push_back(p);
    };
    file.OnMoveTo = [](double x, double y, void* u) { Add(u, "move", {x, y}); };
    file.OnLineTo = [](double x, double y, void* u) { Add(u, "line", {x, y}); };
    file.OnCurveTo = [](double a, double b, double c, double d, double e, double f, void* u) {
        Add(u, "curve", {a, b, c, d, e, f});
    };
    file.OnArcTo = [](double a, double b, double c, double d, double e, double f, void* u) {
        Add(u, "arc", {a, b, c, d, e, f});
    };
    // Of the four reals after the circle's style the first and the last are kept: CircleBody
    // writes 1, 2, 3, 4, so 1 and 4 show that all four were read in order.
    file.OnCircleObject = [](const WPC_BOUNDS& b, const double* r, void* u) {
        Add(u, "circle", {b.x0, b.y0, b.x1, b.y1, r[0], r[3]});
    };
    file.OnEllipseObject = [](const WPC_BOUNDS& b, const double*, void* u) {
        Add(u, "ellipse", {b.x0, b.y0, b.x1, b.y1});
    };
    file.OnDrillPoint = [](const WPC_BOUNDS& b, void* u) {
        Add(u, "drill", {b.x0, b.y0, b.x1, b.y1});
    };
    file.OnBitmap = [](const CQZ_Image& p, const WPC_BOUNDS& b, void* u) {
        Add(u, "bitmap", {b.x0, b.y0, b.x1, b.y1});
        T(u).pictures.push_back(p);
    };
    file.OnTextLine = [](const std::vector<WPC_TEXT_ITEM>& items, void* u) {
        Add(u, "text line", {double(items.size())});
        T(u).items = items;
    };
    // OpenMemory takes a pointer to non-const bytes, hence the cast on a vector the caller passed
    // as const.
    if (!file.reader.OpenMemory(const_cast<std::uint8_t*>(bytes.data()),
                                static_cast<std::uint32_t>(bytes.size()), BIT_READER_COPY)) {
        // Set here because ReadWpcData has not run yet and there is no status of its own to copy.
        trace.status = -1;
        return false;
    }
    const bool read = ReadWpcData(file);
    trace.status = file.status;
    return read;
}

// The events of paths only (pen and brush left out).
std::vector<Event> Drawing(const Trace& trace) {
    std::vector<Event> out;
    for (const Event& e : trace.events)
        if (e.name != "pen" && e.name != "brush") out.push_back(e);
    return out;
}

// Objects carry no length, so a body read one byte short or long would throw off the class tag
// after it. Seeing the later objects arrive intact therefore also checks the layout of the earlier
// ones.
TEST(WpcFile, ClassesByNameAndIndexAndEveryKindOfObject) {
    Trace trace;
    ASSERT_TRUE(Read(WpcSample().data, trace)) << trace.status;
    const std::vector<Event> expected = {
        {"path", {}},         {"move", {0, 0}},        {"line", {1, 0}},
        {"finish", {}},       {"path", {}},            {"move", {0, 0}},
        {"curve", {1, 1, 2, 1, 2, 0}},                 {"finish", {}},
        {"circle", {0, 0, 2, 1, 1, 4}},                {"drill", {0, 0, 1, 1}},
        {"bitmap", {0, 0, 2, 1}},                      {"group", {}},
        {"path", {}},         {"move", {5, 5}},        {"line", {6, 6}},
        {"finish", {}},       {"end group", {}}};
    EXPECT_EQ(Drawing(trace), expected);
    ASSERT_EQ(trace.pictures.size(), 1u);
    const CQZ_Image& bitmap = trace.pictures[0];
    ASSERT_EQ(bitmap.pixels.size(), 6u);
    EXPECT_EQ(bitmap.pixels[0], 3);  // red from the third byte
    EXPECT_EQ(bitmap.pixels[2], 1);
    // The second pixel was written as 4, 5, 6, so its red is 6: the order is turned round within
    // each pixel, not across the row.
    EXPECT_EQ(bitmap.pixels[3], 6);
    // Pen and brush follow every path.
    EXPECT_EQ(trace.events[4], (Event{"pen", {11, 12, 13}}));
}

// Classes and objects draw from one count. EPath takes 1, its object 2, the second path 3, and
// EEllipse then takes 4. Indexes 2 and 3 name objects, so using them as a class tag has to fail.
TEST(WpcFile, ClassIndexesFollowTheArchiveNumbering) {
    // A class announced with the third object is index 4, not 3.
    for (auto [index, readable] : {std::pair{4, true}, {3, false}, {2, false}}) {
        WpcBytes o;
        o.NewClass(104, "EPath").PathBody(104, {}, 0, {});
        o.Ref(1).PathBody(104, {}, 0, {});
        o.NewClass(104, "EEllipse").EllipseBody(0, 0, 4, 2);
        o.Ref(static_cast<std::uint16_t>(index)).EllipseBody(1, 1, 2, 2);
        Trace trace;
        EXPECT_EQ(Read(WpcFile(4, o).data, trace), readable) << index;
        if (!readable) {
            EXPECT_EQ(trace.status, WPC_STATUS_DAMAGED);
        }
    }
}

// A segment of type 0 or 1 takes one point, types 2 and 3 take three. A failed path keeps the
// calls made so far but gets no finish.
TEST(WpcFile, SegmentsTakeTheirPointsAndFailWhenTheyRunOut) {
    struct Case {
        std::vector<std::int32_t> types;
        std::int32_t count;
        std::vector<double> reals;
        bool read;
        std::int32_t status;
        std::vector<std::string> names;
    };
    // In the second row the fourth segment finds no point left, as three were announced. The third
    // row asks for a curve with two points announced and none written; it still ends as out of
    // points and not as damaged, so the count is checked before the reals are read.
    const Case cases[] = {
        {{0, 1, 1, 1}, 4, {0, 0, 1, 0, 1, 1, 0, 1}, true, 0,
         {"path", "move", "line", "line", "line", "finish"}},
        {{0, 1, 1, 1}, 3, {0, 0, 1, 0, 1, 1}, false, WPC_STATUS_OUT_OF_POINTS,
         {"path", "move", "line", "line"}},
        {{2}, 2, {}, false, WPC_STATUS_OUT_OF_POINTS, {"path"}},
        {{0, 3}, 4, {0, 0, 1, 1, 0, 2, 1, 2}, true, 0, {"path", "move", "arc", "finish"}},
        {{0, 9}, 4, {0, 0}, false, WPC_STATUS_BAD_SEGMENT, {"path", "move"}},
    };
    for (const Case& c : cases) {
        WpcBytes o;
        // Schema 100 has a header without the leading integer and a shorter style than 104, so
        // these rows cover the older layout as well.
        o.NewClass(100, "EPath").PathBody(100, c.types, c.count, c.reals);
        Trace trace;
        EXPECT_EQ(Read(WpcFile(1, o).data, trace), c.read);
        EXPECT_EQ(trace.status, c.status);
        std::vector<std::string> names;
        for (const Event& e : Drawing(trace)) names.push_back(e.name);
        EXPECT_EQ(names, c.names) << c.types.size() << ' ' << c.count;
    }
}

TEST(WpcFile, BitmapsPackedSkippedOtherDepthsLeftOut) {
    WpcBytes o;
    // The five packed bytes must be stepped over exactly, or the tag of the next bitmap would be
    // read from the wrong place. The callback still comes, with an empty picture.
    o.NewClass(104, "EBitmap").BitmapBody(24, 1, 1, {7, 7, 7, 7, 7}, true);
    // Six bytes for 2 x 1 pixels of 8 bits: the file spends three bytes a pixel whatever the depth
    // says, so that many are skipped.
    o.Ref(1).BitmapBody(8, 2, 1, {1, 2, 3, 4, 5, 6}, false);
    o.Ref(1).BitmapBody(24, 1, 1, {9, 8, 7}, false);
    Trace trace;
    ASSERT_TRUE(Read(WpcFile(3, o).data, trace)) << trace.status;
    ASSERT_EQ(trace.pictures.size(), 3u);
    EXPECT_TRUE(trace.pictures[0].pixels.empty());
    EXPECT_TRUE(trace.pictures[1].pixels.empty());
    ASSERT_EQ(trace.pictures[2].pixels.size(), 3u);
    EXPECT_EQ(trace.pictures[2].pixels[0], 7);

    // Pixels or packed bytes beyond the file: a damaged archive.
    for (bool packed : {false, true}) {
        WpcBytes big;
        big.NewClass(104, "EBitmap");
        // Written by hand up to the sizes, with no pixels after them. 40000 x 40000 pixels of
        // three bytes are 4,800,000,000 bytes, more than 32 bits can count, so a size worked out
        // in 32 bits would wrap.
        big.U8(0).Ints(0, 2).S8("b").U8(0).Ints(0, 23).I32(24).I32(40000).I32(40000);
        big.Ints(0, 7).I32(packed ? 1 : 0).Ints(0, 2);
        if (packed) big.I32(0).I32(0x7FFFFFFF);
        Trace damaged;
        EXPECT_FALSE(Read(WpcFile(1, big).data, damaged));
        EXPECT_EQ(damaged.status, WPC_STATUS_DAMAGED);
    }
}

TEST(WpcFile, PicturesNestByIndexAndSkipUnknownChildren) {
    WpcBytes inner;
    inner.NewClass(104, "EPath").PathBody(104, {0}, 1, {3, 3});
    WpcBytes nested;
    // The tag refers back to the class announced by the outer picture, whose bytes come first in
    // the finished archive although nested is built before it.
    nested.Ref(1).PictureBody(1, inner);  // the picture class is index 1
    nested.U16(0x8063);                  // an unknown class: skipped
    WpcBytes o;
    o.NewClass(104, "EPicture").PictureBody(2, nested);
    Trace trace;
    ASSERT_TRUE(Read(WpcFile(1, o).data, trace)) << trace.status;
    std::vector<std::string> names;
    for (const Event& e : Drawing(trace)) names.push_back(e.name);
    EXPECT_EQ(names, (std::vector<std::string>{"group", "group", "path", "move", "finish",
                                               "end group", "end group"}));

    // A picture announced among a picture's children, and pictures nested
    // past the limit, end the read.
    WpcBytes announced;
    // The inner picture is well formed; what ends the read is that its class is announced by name
    // a second time, inside a picture, where a reference by index is expected.
    announced.NewClass(104, "EPicture").PictureBody(
        1, WpcBytes().NewClass(104, "EPicture").PictureBody(0, WpcBytes()));
    Trace bad;
    EXPECT_FALSE(Read(WpcFile(1, announced).data, bad));
    WpcBytes deep;
    deep.PictureBody(0, WpcBytes());
    // Wraps from the inside out, each round adding a tag and a picture, so the nesting ends up
    // beyond kWpcMaxPictureDepth.
    for (int i = 0; i < kWpcMaxPictureDepth + 1; ++i) {
        WpcBytes around;
        around.Ref(1).PictureBody(1, deep);
        deep = around;
    }
    WpcBytes tooDeep;
    tooDeep.NewClass(104, "EPicture");
    // Leaves out the two bytes of the outermost tag, since the class announcement just written
    // takes their place.
    tooDeep.data.insert(tooDeep.data.end(), deep.data.begin() + 2, deep.data.end());
    Trace deepTrace;
    EXPECT_FALSE(Read(WpcFile(1, tooDeep).data, deepTrace));
    EXPECT_EQ(deepTrace.status, WPC_STATUS_DAMAGED);
}

TEST(WpcFile, DocumentEntriesFollowTheEntryField) {
    WpcBytes o;
    o.NewClass(104, "ECircle").CircleBody(0, 0, 1, 1);
    // The document holds 1 - n entries: none for 1, one for 0 and four for -3. The single event is
    // the circle, which reports no pen or brush.
    for (std::int32_t n : {1, 0, -3}) {
        Trace trace;
        EXPECT_TRUE(Read(WpcFile(1, o, n).data, trace)) << n;
        EXPECT_EQ(trace.events.size(), 1u) << n;
    }
    // Above 1 the field would ask for about four thousand million entries.
    WpcBytes two = WpcFile(1, o, 1);
    // The sum walks the fields ahead of the entry field, the 5 being the length byte and four
    // letters of "head". It lands on the low byte of n, turning 1 into 2; 1 - 2 is -1, which is
    // 4,294,967,295 when taken as unsigned.
    two.data[4 + 4 + 5 + 4 + 4 + 8 + 8 + 1 + 4] = 2;
    Trace trace;
    EXPECT_FALSE(Read(two.data, trace));
    EXPECT_EQ(trace.status, WPC_STATUS_DAMAGED);
    EXPECT_TRUE(trace.events.empty());
}

TEST(WpcFile, PictureFillsFillTheirOwnRows) {
    // A picture fill of 2 x 2 pixels whose first row carries three pixels:
    // the third is read and dropped.
    WpcBytes o;
    o.NewClass(104, "EPath").Header(104, 0, 0, 1, 1);
    // The last argument announces a fill block, so the stops and the picture below must follow the
    // style directly.
    o.StyleFields(0, 0xFF, true);
    o.I32(0).I32(0).U16(1).F64(0.5).I32(1).I32(2);  // one stop
    o.I32(0).I32(5).I32(42);                        // picture fill
    o.Ints(0, 3).I32(2).I32(2).I32(24).Ints(0, 3);
    // Each row starts with its length in bytes. The first says 9 where two pixels need 6; if the
    // spare three bytes spilled over, the second row would start with 1 instead of 30.
    o.U16(9).Repeat(1, 9).U16(6).U8(10).U8(20).U8(30).U8(40).U8(50).U8(60);
    o.Ints(0, 23).I32(1).I32(0).I32(1).F64(0).F64(0);
    Trace trace;
    ASSERT_TRUE(Read(WpcFile(1, o).data, trace)) << trace.status;
    ASSERT_EQ(trace.pictures.size(), 1u);
    const CQZ_Image& picture = trace.pictures[0];
    ASSERT_EQ(picture.pixels.size(), 12u);
    EXPECT_EQ(picture.pixels[6], 30);  // second row, first pixel, red
    EXPECT_EQ(picture.pixels[11], 40);
    EXPECT_EQ(trace.events.back().name, "picture fill");
}

TEST(WpcFile, TextLinesCarryTheirItems) {
    // Box values are ten-thousandths: 10000 is read as 1.0 and 30000 as 3.0.
    std::uint32_t box[4] = {10000, 20000, 15000, 30000};
    WpcBytes o;
    o.NewClass(104, "ETextLine").TextLineHead().I32(2);
    o.TextItem("Sans", 'A', box, 0.25).TextItem("Serif", 0x10041, box, 0.5);
    o.TextLineTail();
    Trace trace;
    ASSERT_TRUE(Read(WpcFile(1, o).data, trace)) << trace.status;
    ASSERT_EQ(trace.items.size(), 2u);
    EXPECT_EQ(trace.items[0].fontName, u"Sans");
    EXPECT_EQ(trace.items[0].code, u'A');
    EXPECT_EQ(trace.items[1].code, 0x41);  // the low 16 bits
    EXPECT_DOUBLE_EQ(trace.items[0].x0, 1.0);
    EXPECT_DOUBLE_EQ(trace.items[0].y1, 3.0);
    EXPECT_DOUBLE_EQ(trace.items[1].size, 0.5);
    // A count past what the file holds is refused before anything is read.
    WpcBytes many;
    many.NewClass(104, "ETextLine").TextLineHead().I32(1000).TextItem("S", 'x', box, 1);
    Trace refused;
    EXPECT_FALSE(Read(WpcFile(1, many).data, refused));
    EXPECT_TRUE(refused.items.empty());
}

TEST(WpcFile, TruncatedAndDamagedArchivesEndQuietly) {
    std::uint32_t box[4] = {0, 0, 1, 1};
    WpcBytes text;
    text.NewClass(104, "ETextLine").TextLineHead().I32(1).TextItem("S", 'x', box, 1).TextLineTail();
    for (const WpcBytes& built : {WpcSample(), WpcFile(1, text)}) {
        for (std::size_t n = 0; n < built.data.size(); ++n) {
            Trace trace;
            // Fails if a cut archive is read successfully while more than the trailer is gone. The
            // trailer is eight bytes of zeros, and a cut inside it may read either way.
            EXPECT_FALSE(Read(std::vector<std::uint8_t>(built.data.begin(),
                                                        built.data.begin() + n),
                              trace) &&
                         n + 8 < built.data.size())
                << n;
        }
        // Puts three values in turn at every byte, so counts, tags and sizes all get hit. The
        // result is not checked, as some changes leave a readable archive; the read just has to
        // come back.
        for (std::size_t at = 0; at < built.data.size(); ++at) {
            for (std::uint8_t value : {0x00, 0x7F, 0xFF}) {
                std::vector<std::uint8_t> changed = built.data;
                changed[at] = value;
                Trace trace;
                Read(changed, trace);
            }
        }
    }
    // All zeros and all ones, with no valid structure behind them: here too the test asks no more
    // than that the read ends.
    for (std::uint8_t fill : {0x00, 0xFF}) {
        Trace trace;
        Read(Filled(fill, 4096), trace);
    }
}

}  // namespace
