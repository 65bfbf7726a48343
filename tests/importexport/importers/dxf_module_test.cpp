// The DXF reader over the DXF code's entry: the code linked in (as every
// other test has it), the module built beside the program loaded in its
// place, and a module file that cannot be used.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "dxf_fixtures.h"
#include "importexport/dxf_module/dxf_module.h"
#include "importexport/importers/dxf_importer.h"
#include "model/object/object.h"
#include "support/missing_library.h"

using namespace dxf_test;

namespace {

// Reads the same DXF drawings through the linked code and through a module file, and compares what
// the two hand back. RecordAll turns the reader's callbacks into lines of text in a Log; ReadAll
// runs one file with a new reader and copies the outcome into a Read, which the tests compare.
// Which code does the reading is a choice that outlasts the call to SetDxfModuleFile, so every
// read depends on the last one made, and the fixture puts the linked code back after each test.
// Numbers writes values in full, so that comparing lines compares the coordinates themselves.
std::string Numbers(std::initializer_list<double> values) {
    std::string text;
    char number[32];
    for (double value : values) {
        // Seventeen significant digits tell any two different finite doubles apart, so 0.1 becomes
        // " 0.10000000000000001". The longest result, such as " -1.7976931348623157e+308", takes
        // 25 characters and fits the buffer with its terminator.
        std::snprintf(number, sizeof number, " %.17g", value);
        text += number;
    }
    return text;
}

// Every event the reader gives, as text with the numbers in full.
struct Log {
    std::vector<std::string> lines;
    // The count it is compared with starts at 0, so -1 never matches and nothing is thrown.
    int throwAtLine = -1;  // the lineTo event (counted from 0) that throws

    void Add(const std::string& line) { lines.push_back(line); }
};

// The cast holds only because RecordAll stores a Log pointer in cb.user.
Log& LogOf(void* user) {
    return *static_cast<Log*>(user);
}

// The lambdas capture nothing and reach the log through the user pointer alone, so the log must
// live for as long as the callbacks may be called.
void RecordAll(DXF_READER_CALLBACKS& cb, Log& log) {
    cb.user = &log;
    cb.header = [](const DXF_HEADER& h, void* u) {
        std::string line = "header";
        for (const auto& [key, value] : h.variables) line += " " + key + "=" + value;
        LogOf(u).Add(line);
    };
    cb.blockBegin = [](const DXF_BLOCK& b, void* u) {
        LogOf(u).Add("block " + b.name + Numbers({b.baseX, b.baseY}));
    };
    cb.blockEnd = [](void* u) { LogOf(u).Add("endblock"); };
    cb.insert = [](const DXF_INSERT& i, void* u) {
        LogOf(u).Add("insert " + i.blockName +
                     Numbers({i.x, i.y, i.scaleX, i.scaleY, i.angleDegrees, double(i.columns),
                              double(i.rows), i.columnSpacing, i.rowSpacing}));
    };
    cb.moveTo = [](double x, double y, void* u) { LogOf(u).Add("M" + Numbers({x, y})); };
    cb.lineTo = [](double x, double y, void* u) {
        Log& log = LogOf(u);
        int lines = 0;
        // Only lineTo writes a line with a capital L in front; "leader" has a small one. The count
        // is taken before this event is added: with throwAtLine 2, two lines are logged and the
        // third call throws. The count then stays at 2, so any further lineTo would throw as well.
        for (const std::string& line : log.lines) lines += line[0] == 'L';
        if (lines == log.throwAtLine) throw std::bad_alloc();
        log.Add("L" + Numbers({x, y}));
    };
    cb.curveTo = [](double x1, double y1, double x2, double y2, double x3, double y3, void* u) {
        LogOf(u).Add("C" + Numbers({x1, y1, x2, y2, x3, y3}));
    };
    cb.arc = [](double cx, double cy, double r, double s, double e, bool ccw, bool finish,
                void* u) {
        // The flags are written as 1 or 0. The casts are needed because a braced list of double
        // refuses the narrowing from bool.
        LogOf(u).Add("arc" + Numbers({cx, cy, r, s, e, double(ccw), double(finish)}));
    };
    cb.circle = [](double cx, double cy, double r, void* u) {
        LogOf(u).Add("circle" + Numbers({cx, cy, r}));
    };
    cb.ellipse = [](const DXF_ELLIPSE& e, void* u) {
        std::string line = "ellipse" + Numbers({e.centerX, e.centerY, e.majorX, e.majorY, e.ratio,
                                                e.startParameter, e.endParameter});
        for (const POINT_2D& p : e.polyline) line += Numbers({p.x, p.y});
        LogOf(u).Add(line);
    };
    cb.beginPolyline = [](void* u) { LogOf(u).Add("begin"); };
    cb.endPolyline = [](bool closed, void* u) { LogOf(u).Add(closed ? "end closed" : "end"); };
    cb.text = [](void* u) { LogOf(u).Add("text"); };
    cb.multiLineText = [](void* u) { LogOf(u).Add("mtext"); };
    cb.leader = [](const DXF_LEADER& l, void* u) {
        std::string line = "leader " + l.styleName + Numbers({double(l.arrowHead)});
        for (const POINT_2D& p : l.vertices) line += Numbers({p.x, p.y});
        LogOf(u).Add(line);
    };
    cb.dimensionStyle = [](const DXF_DIMENSION_STYLE& s, void* u) {
        LogOf(u).Add("dimstyle " + s.name + Numbers({s.arrowSize}));
    };
}

// Holds copies, so a result can still be compared after the reader and log that produced it are
// gone.
struct Read {
    bool read = false;
    DXF_READ_STATUS status = DXF_READ_OK;
    std::string error;
    std::vector<std::string> lines;
};

// The reader and log are new for each call, so no event, status or error carries over from an
// earlier read.
Read ReadAll(const std::filesystem::path& path, int throwAtLine = -1) {
    CQZ_DxfReader reader;
    Log log;
    log.throwAtLine = throwAtLine;
    RecordAll(reader.callbacks, log);
    Read result;
    result.read = ReadDxfFile(reader, testing_support::PathOf(path));
    result.status = reader.status;
    result.error = reader.error;
    result.lines = log.lines;
    return result;
}

// Every kind of record the reader hands on, some seen from below.
constexpr const char* kEveryKind =
    "doc.header['$INSUNITS'] = 4\n"
    "doc.header['$LTSCALE'] = 2.5\n"
    "doc.header['$MENU'] = 'acad'\n"
    "doc.dimstyles.new('WIDE', dxfattribs={'dimasz': 0.75})\n"
    "b = doc.blocks.new('SQ', base_point=(1, 1))\n"
    "b.add_lwpolyline([(0, 0), (2, 0), (2, 2), (0, 2)], close=True)\n"
    "msp.add_blockref('SQ', (10, 0), dxfattribs={'xscale': 2, 'rotation': 30})\n"
    "msp.add_line((0, 0), (10, 0))\n"
    "msp.add_lwpolyline([(0, 0, 0.5), (10, 0, 0), (10, 5, -1)], format='xyb', close=True)\n"
    "msp.add_lwpolyline([(0, 0), (4, 4)], dxfattribs={'extrusion': (0, 0, -1)})\n"
    "msp.add_polyline2d([(0, 0), (5, 5), (9, 1)])\n"
    "msp.add_spline([(0, 0), (1, 2), (3, 1), (4, 4), (6, 0)])\n"
    "msp.add_circle((1, 2), 3, dxfattribs={'extrusion': (0, 0, -1)})\n"
    "msp.add_arc((1, 1), 2, 10, 100)\n"
    "msp.add_arc((1, 1), 2, 10, 100, dxfattribs={'extrusion': (0, 0, -1)})\n"
    "msp.add_ellipse((0, 0), major_axis=(3, 1), ratio=0.5, start_param=0.25, end_param=2)\n"
    "msp.add_text('words')\n"
    "msp.add_mtext('more words')\n"
    "msp.add_leader([(0, 0), (2, 2), (4, 2)], dimstyle='WIDE')\n"
    "doc.saveas(out)";

// Each test chooses its module file; the linked code comes back after.
class DxfModuleTest : public testing::Test {
protected:
    // Runs even when an ASSERT leaves the test early, so a module chosen there cannot reach the
    // next test.
    void TearDown() override { SetDxfModuleFile(nullptr); }
    testing_support::TempDir dir;
};

// The module built beside the program reads every record, a damaged file
// and a throwing importer exactly as the linked code does.
TEST_F(DxfModuleTest, TheModuleReadsAsTheLinkedCodeDoes) {
    const auto drawing = dir / "every.dxf";
    ASSERT_TRUE(WriteWithEzdxf(drawing, kEveryKind));
    // Cut inside the entities: dxflib stops there, what came before stands.
    const std::string whole = testing_support::readFile(drawing);
    const auto cut = dir.write("cut.dxf", whole.substr(0, whole.size() * 3 / 4));
    const auto binary = dir / "binary.dxf";
    ASSERT_TRUE(WriteWithEzdxf(binary, "msp.add_line((0, 0), (1, 1))\ndoc.saveas(out, fmt='bin')"));

    struct Case {
        const char* name;
        std::filesystem::path file;
        int throwAtLine;
    };
    const Case cases[] = {
        {"every kind", drawing, -1},
        {"cut short", cut, -1},
        {"the importer runs out of memory", drawing, 2},
        {"binary", binary, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The round before left the module chosen; without this reset, later cases would compare
        // the module with itself.
        SetDxfModuleFile(nullptr);
        const Read linked = ReadAll(c.file, c.throwAtLine);
        SetDxfModuleFile(ZV_DXF_MODULE);
        const Read loaded = ReadAll(c.file, c.throwAtLine);
        EXPECT_EQ(loaded.read, linked.read);
        EXPECT_EQ(loaded.status, linked.status);
        // Checked against the empty string and not against the linked result: a module that fails
        // to load leaves its reason here.
        EXPECT_EQ(loaded.error, "");
        EXPECT_EQ(loaded.lines, linked.lines);
    }

    // The whole drawing gave every kind of event.
    SetDxfModuleFile(ZV_DXF_MODULE);
    const Read read = ReadAll(drawing);
    ASSERT_TRUE(read.read);
    // Must end the test on failure, as the front() calls below need at least one line.
    ASSERT_FALSE(read.lines.empty());
    for (const char* kind :
         {"header", "dimstyle WIDE", "block SQ", "endblock", "insert SQ", "begin", "M", "L", "C",
          "end", "end closed", "circle", "arc", "ellipse", "text", "mtext", "leader WIDE"}) {
        const auto found =
            std::find_if(read.lines.begin(), read.lines.end(), [kind](const std::string& line) {
                // Takes the bare word or the word followed by a space, so "end" is not satisfied
                // by "endblock", while "block SQ" finds "block SQ 1 1".
                return line == kind || line.rfind(std::string(kind) + " ", 0) == 0;
            });
        EXPECT_NE(found, read.lines.end()) << kind;
    }
    // Also fixes the order: the header has to be the first event of the read.
    EXPECT_NE(read.lines.front().find("$INSUNITS=4"), std::string::npos) << read.lines.front();
    EXPECT_NE(read.lines.front().find("$LTSCALE=2.5"), std::string::npos) << read.lines.front();
    EXPECT_NE(read.lines.front().find("$MENU=acad"), std::string::npos) << read.lines.front();
    // Seen from below, x runs the other way.
    EXPECT_NE(std::find(read.lines.begin(), read.lines.end(), "circle" + Numbers({-1, 2, 3})),
              read.lines.end());
    // The importer's failure ended the read: no entity after the first lines.
    const Read stopped = ReadAll(drawing, 2);
    // The call still returns true when a callback throws, so the shorter list of events is what
    // shows that the read stopped.
    EXPECT_TRUE(stopped.read);
    EXPECT_LT(stopped.lines.size(), read.lines.size());
    EXPECT_EQ(
        std::count(stopped.lines.begin(), stopped.lines.end(), "circle" + Numbers({-1, 2, 3})), 0);
}

// A module file that cannot be loaded, or lacks the entry, reads nothing:
// the file fails as an unreadable one does, with the loader's reason, said
// once; with the code back the next read works.
TEST_F(DxfModuleTest, WithoutAUsableModuleTheImportFailsWithTheReason) {
    const auto drawing = dir / "line.dxf";
    // The drawing itself is good, so a failed read below can only come from the module file.
    ASSERT_TRUE(WriteWithEzdxf(drawing, "msp.add_line((0, 0), (1, 1))\ndoc.saveas(out)"));
    struct Case {
        const char* file;
        const char* reason;
    };
    // The two files fail at different steps: the first path does not exist, while the second is
    // found by the system's library search and fails only when the entry is looked up.
    const Case cases[] = {
        {"/nonexistent/zevadezode-dxf.so", "could not be loaded"},
        {"libm.so.6", "lacks its entry"},  // a library, but not the module
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        testing_support::MissingLibrary missing(SetDxfModuleFile);
        missing.Use(c.file);
        // Capturing starts before the first read and spans the importer's read too, so the
        // comparison at the end covers the output of both.
        testing::internal::CaptureStderr();
        const Read read = ReadAll(drawing);
        EXPECT_FALSE(read.read);
        EXPECT_EQ(read.status, DXF_READ_UNREADABLE);
        EXPECT_TRUE(read.lines.empty());
        EXPECT_NE(read.error.find(c.reason), std::string::npos) << read.error;
        EXPECT_NE(read.error.find(c.file), std::string::npos) << read.error;

        CQZ_MivoObjectImporterDxf importer;
        const std::unique_ptr<CQZ_MivoObject> imported(
            importer.ImportFile(testing_support::PathOf(drawing), 0));
        // The status is checked after this call, so the test also relies on ClearBlocks leaving it
        // unchanged.
        importer.ClearBlocks();
        EXPECT_EQ(importer.status, DXF_READ_UNREADABLE);
        EXPECT_EQ(DxfImportStatusMessage(importer.status), u"The DXF file could not be read.");
        // Either no object or one without children counts as nothing imported.
        if (imported != nullptr) {
            EXPECT_TRUE(imported->children.empty());
        }
        // Two reads have failed by now, yet the reason may appear only once. Fetching the text
        // also ends the capture, which must happen before the next case starts its own.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), read.error + "\n");

        missing.Restore();
        // A failed load must not stick: the same drawing has to read in the same process once the
        // choice is restored.
        const Read again = ReadAll(drawing);
        EXPECT_TRUE(again.read);
        EXPECT_EQ(again.status, DXF_READ_OK);
        EXPECT_TRUE(again.error.empty());
        EXPECT_FALSE(again.lines.empty());
    }
}

}  // namespace
