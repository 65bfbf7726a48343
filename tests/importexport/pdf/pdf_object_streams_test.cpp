// Objects in object streams are read when first used: pages import the same
// as from the same file written without object streams, only the objects a
// page needs are read, and damaged or hostile object streams end with the
// damaged objects null or the file refused, never a crash.

#include <gtest/gtest.h>

#include <podofo/podofo.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "importexport/pdf/pdf_object_streams.h"
#include "importexport/pdf/pdf_page_reader.h"
#include "support/run_command.h"
#include "support/temp_dir.h"
#include "tests/importexport/pdf/pdf_test_files.h"

namespace {

using Lines = std::vector<std::string>;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

bool HaveTool(const char* tool) {
    return runCommand(std::string("command -v ") + tool + " >/dev/null 2>&1").exitCode == 0;
}

// A file whose objects (numbered from 1, object 1 the catalogue) lie partly
// in one object stream, with a cross-reference stream; the stream's parts
// can be damaged.
struct PackedPdf {
    std::vector<std::string> objects;
    std::vector<int> packed;  // the objects in the object stream, in its order
    // Replace the stream's computed entries when set.
    std::string count, first, length, table;
    std::string streamExtra;  // more entries of the stream's dictionary
    // The stream number the packed objects' entries name (0: the stream).
    int namedStream = 0;
    // The object stream's own entry names a stream (0: a plain entry).
    int streamInStream = 0;

    int StreamNumber() const { return static_cast<int>(objects.size()) + 1; }
    int XrefNumber() const { return StreamNumber() + 1; }
    std::string Build(std::size_t* xrefOffset = nullptr) const;
};

std::string Entry(int type, std::size_t field2, int field3) {
    std::string entry(1, static_cast<char>(type));
    for (int shift = 24; shift >= 0; shift -= 8)
        entry += static_cast<char>((field2 >> shift) & 0xff);
    entry += static_cast<char>((field3 >> 8) & 0xff);
    entry += static_cast<char>(field3 & 0xff);
    return entry;
}

std::string PackedPdf::Build(std::size_t* xrefOffset) const {
    std::string table, body;
    for (int number : packed) {
        table += std::to_string(number) + " " + std::to_string(body.size()) + " ";
        body += objects[number - 1] + "\n";
    }
    const std::string data = (this->table.empty() ? table : this->table) + body;
    const std::size_t firstOffset = this->table.empty() ? table.size() : this->table.size();
    std::string out = "%PDF-1.7\n%\xE2\xE3\xCF\xD3\n";
    std::vector<std::size_t> offsets(objects.size() + 1, 0);
    for (std::size_t i = 0; i < objects.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        if (std::find(packed.begin(), packed.end(), number) != packed.end()) continue;
        offsets[i + 1] = out.size();
        out += std::to_string(number) + " 0 obj\n" + objects[i] + "\nendobj\n";
    }
    const std::size_t streamOffset = out.size();
    out += std::to_string(StreamNumber()) + " 0 obj\n<< /Type /ObjStm /N " +
           (count.empty() ? std::to_string(packed.size()) : count) + " /First " +
           (first.empty() ? std::to_string(firstOffset) : first) + " /Length " +
           (length.empty() ? std::to_string(data.size()) : length) + " " + streamExtra +
           " >>\nstream\n" + data + "\nendstream\nendobj\n";
    const std::size_t xref = out.size();
    std::string entries = Entry(0, 0, 65535);
    for (std::size_t number = 1; number <= objects.size(); ++number) {
        const auto at = std::find(packed.begin(), packed.end(), static_cast<int>(number));
        if (at == packed.end())
            entries += Entry(1, offsets[number], 0);
        else
            entries += Entry(2, namedStream ? namedStream : StreamNumber(),
                             static_cast<int>(at - packed.begin()));
    }
    entries += streamInStream ? Entry(2, streamInStream, 0) : Entry(1, streamOffset, 0);
    entries += Entry(1, xref, 0);
    out += std::to_string(XrefNumber()) + " 0 obj\n<< /Type /XRef /Size " +
           std::to_string(XrefNumber() + 1) + " /W [1 4 2] /Root 1 0 R /Length " +
           std::to_string(entries.size()) + " >>\nstream\n" + entries +
           "\nendstream\nendobj\nstartxref\n" + std::to_string(xref) + "\n%%EOF\n";
    if (xrefOffset) *xrefOffset = xref;
    return out;
}

// Catalogue, page tree and page plain; the page's graphics-state table (7)
// and its state (5) in the object stream.
PackedPdf SamplePacked() {
    PackedPdf file;
    file.objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] /Resources << /ExtGState 7 0 R "
        "/XObject << /Fm1 6 0 R >> >> /Contents 4 0 R >>",
        pdf_test::PdfFileWriter::Stream("", "/G gs 1 0 0 rg 10 10 50 50 re f /Fm1 Do"),
        "<< /ca 0.25 /CA 0.5 >>",
        pdf_test::PdfFileWriter::Stream("/Type /XObject /Subtype /Form /BBox [0 0 10 10]",
                                        "0 0 5 5 re f"),
        "<< /G 5 0 R >>",
    };
    file.packed = {7, 5};
    return file;
}

struct Loaded {
    int32_t pages = 0;
    bool rendered = false;
    PdfReadStatus status = PdfReadStatus::Ok;
    Lines lines;
    std::size_t streamObjectsRead = 0;
};

Loaded LoadAndRender(const std::string& pdf, int32_t page = 0) {
    PDF_PAGE_READER reader;
    reader.GuardInChild = false;  // the sanitizer sees every step here
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    Loaded loaded;
    loaded.pages = OpenPdfDocumentFromBytes(&reader, {pdf.begin(), pdf.end()});
    if (loaded.pages > page) loaded.rendered = RenderLoadedPdfPage(&reader, page);
    loaded.status = reader.Status;
    loaded.lines = trace.lines;
    loaded.streamObjectsRead = PdfStreamObjectsRead(&reader);
    return loaded;
}

bool Has(const Lines& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(PdfObjectStreams, PackedObjectsAreReadWhenTheirPageUsesThem) {
    const Loaded loaded = LoadAndRender(SamplePacked().Build());
    ASSERT_EQ(loaded.pages, 1);
    EXPECT_TRUE(loaded.rendered);
    EXPECT_TRUE(Has(loaded.lines, "SetFillAlpha 0.25")) << ::testing::PrintToString(loaded.lines);
    EXPECT_TRUE(Has(loaded.lines, "SetStrokeAlpha 0.5"));
    EXPECT_TRUE(Has(loaded.lines, "Rectangle 0 0 5 5"));
    EXPECT_EQ(loaded.streamObjectsRead, 2u);
}

TEST(PdfObjectStreams, OnlyThePagesObjectsAreRead) {
    // Twenty pages, each page and its state in the object stream.
    PackedPdf file;
    std::string kids;
    file.objects = {"<< /Type /Catalog /Pages 2 0 R >>", ""};
    for (int i = 0; i < 20; ++i) {
        const int page = 3 + 3 * i;
        kids += std::to_string(page) + " 0 R ";
        file.objects.push_back(
            "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 100 100] "
            "/Resources << /ExtGState << /G " +
            std::to_string(page + 2) + " 0 R >> >> /Contents " + std::to_string(page + 1) +
            " 0 R >>");
        file.objects.push_back(
            pdf_test::PdfFileWriter::Stream("", "/G gs " + std::to_string(i) + " 0 10 10 re f"));
        file.objects.push_back("<< /ca 0." + std::to_string(i + 10) + " >>");
        file.packed.push_back(page);
        file.packed.push_back(page + 2);
    }
    file.objects[1] = "<< /Type /Pages /Kids [" + kids + "] /Count 20 >>";
    file.packed.push_back(2);  // the page tree as well: written out for PoDoFo's load
    const Loaded loaded = LoadAndRender(file.Build(), 7);
    ASSERT_EQ(loaded.pages, 20);
    EXPECT_TRUE(loaded.rendered);
    EXPECT_TRUE(Has(loaded.lines, "Rectangle 7 0 10 10"));
    EXPECT_TRUE(Has(loaded.lines, "SetFillAlpha 0.17"));
    // The page tree, pages up to the eighth on the way, and the eighth
    // page's state: far fewer than the 41 packed objects.
    EXPECT_GT(loaded.streamObjectsRead, 0u);
    EXPECT_LE(loaded.streamObjectsRead, 10u);
}

// Damaged object streams: the objects of a stream that does not hold up
// are null (the page draws without its state), and nothing crashes.
TEST(PdfObjectStreams, DamagedStreamsLeaveTheirObjectsNull) {
    struct DamageCase {
        const char* name;
        void (*damage)(PackedPdf&);
        bool stateRead;  // whether the page still finds its state
    } cases[] = {
        {"intact", [](PackedPdf&) {}, true},
        {"count past the table", [](PackedPdf& f) { f.count = "3"; }, false},
        {"count far past the bytes", [](PackedPdf& f) { f.count = "99999999999"; }, false},
        {"negative count", [](PackedPdf& f) { f.count = "-1"; }, false},
        {"first past the bytes", [](PackedPdf& f) { f.first = "100000"; }, false},
        {"first inside the table", [](PackedPdf& f) { f.first = "3"; }, false},
        {"offset past the bytes", [](PackedPdf& f) { f.table = "7 0 5 900000 "; }, false},
        {"table not numbers", [](PackedPdf& f) { f.table = "7 0 5 x1    "; }, false},
        {"object number zero", [](PackedPdf& f) { f.table = "0 0 5 15    "; }, false},
        {"a number given twice: the later counts", [](PackedPdf& f) { f.table = "7 0 7 15    "; },
         false},
        {"entries name their own object", [](PackedPdf& f) { f.namedStream = 7; }, false},

        {"entries name a missing stream", [](PackedPdf& f) { f.namedStream = 40; }, false},
        {"the stream in a stream of its own", [](PackedPdf& f) { f.streamInStream = 8; }, false},
        {"the stream in the stream it holds", [](PackedPdf& f) { f.streamInStream = 7; }, false},
        {"length read from the stream itself", [](PackedPdf& f) { f.length = "7 0 R"; }, false},
        {"data that does not inflate", [](PackedPdf& f) { f.streamExtra = "/Filter /FlateDecode"; },
         false},
    };
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackedPdf file = SamplePacked();
        c.damage(file);
        const Loaded loaded = LoadAndRender(file.Build());
        ASSERT_EQ(loaded.pages, 1) << PdfReadStatusText(loaded.status);
        EXPECT_TRUE(loaded.rendered);
        // The page's own drawing stays.
        EXPECT_TRUE(Has(loaded.lines, "Rectangle 10 10 50 50"));
        EXPECT_EQ(Has(loaded.lines, "SetFillAlpha 0.25"), c.stateRead);
    }
}

// Entries that name as their stream an object that is not one: PoDoFo
// reads such a file its own way (it refuses it, or drops the object named),
// and none of its objects is read here.
TEST(PdfObjectStreams, EntriesNamingOtherObjectsAsStreams) {
    struct NamedCase {
        const char* name;
        int stream;
        int32_t pages;  // as PoDoFo reads the file
    } cases[] = {
        {"the catalogue", 1, 0},
        {"a content stream", 4, 1},
    };
    for (const NamedCase& c : cases) {
        SCOPED_TRACE(c.name);
        PackedPdf file = SamplePacked();
        file.namedStream = c.stream;
        const Loaded loaded = LoadAndRender(file.Build());
        EXPECT_EQ(loaded.pages, c.pages);
        if (c.pages == 0) EXPECT_EQ(loaded.status, PdfReadStatus::Damaged);
        EXPECT_FALSE(Has(loaded.lines, "SetFillAlpha 0.25"));
        EXPECT_EQ(loaded.streamObjectsRead, 0u);
    }
}

// The table of one object stream's decoded bytes against its /N and /First.
TEST(PdfObjectStreams, StreamTablesHoldUpAgainstTheirBytes) {
    struct TableCase {
        const char* name;
        std::string data;
        std::int64_t count, first;
        bool accepted;
        int number;         // an object to read when accepted
        const char* value;  // its value written out, or null when it is not there
    } cases[] = {
        {"two objects", "4 0 9 3 12 (ab)", 2, 8, true, 9, "(ab)"},
        {"the first one ends at the second", "4 0 9 3 12 (ab)", 2, 8, true, 4, "12"},
        {"no objects", "", 0, 0, true, 4, nullptr},
        {"a number not in it", "4 0 12", 1, 4, true, 5, nullptr},
        {"the later of a number given twice", "4 0 4 3 12 13", 2, 8, true, 4, "13"},
        {"count past the table", "4 0 12", 2, 4, false, 0, nullptr},
        {"count past the bytes", "4 0 12", 1000000, 4, false, 0, nullptr},
        {"negative count", "4 0 12", -1, 4, false, 0, nullptr},
        {"first past the bytes", "4 0 12", 1, 40, false, 0, nullptr},
        {"negative first", "4 0 12", 1, -4, false, 0, nullptr},
        {"offset past the bytes", "4 9 12", 1, 4, false, 0, nullptr},
        {"offset at the end", "4 2 12", 1, 4, false, 0, nullptr},
        {"table with a word", "4 x 12", 1, 4, false, 0, nullptr},
        {"object number zero", "0 0 12", 1, 4, false, 0, nullptr},
        {"object number past the largest", "99999999999 0 12", 1, 16, false, 0, nullptr},
        {"an unreadable object", "4 0 [1 2", 1, 4, true, 4, nullptr},
        {"nesting too deep", "4 0 " + std::string(300, '[') + std::string(300, ']'), 1, 4, true, 4,
         nullptr},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<char> data(c.data.begin(), c.data.end());
        PdfObjectStreamTable table;
        ASSERT_EQ(ReadPdfObjectStreamTable(data, c.count, c.first, table), c.accepted);
        if (!c.accepted) continue;
        PoDoFo::PdfVariant value;
        const bool read = ReadPdfObjectStreamMember(data, table, c.number, value);
        ASSERT_EQ(read, c.value != nullptr);
        if (!read) continue;
        std::string text;
        value.ToString(text);
        EXPECT_EQ(text, c.value);
    }
}

// Files updated after they were written, and files whose newest section is
// a classic table beside the cross-reference stream: the newest entry of an
// object wins, whether it lies in the object stream or not.
TEST(PdfObjectStreams, UpdatesAndClassicTablesBesideObjectStreams) {
    struct UpdateCase {
        const char* name;
        std::string plainObject;  // a new object 5 written plainly, or none
        bool hybrid;              // the newest table names the stream by /XRefStm
        const char* fillAlpha;
        std::size_t streamObjectsRead;
    } cases[] = {
        {"an update replacing a packed object", "<< /ca 0.75 >>", false, "SetFillAlpha 0.75", 1},
        {"a classic table beside the stream", "", true, "SetFillAlpha 0.25", 2},
        {"a classic table beside the stream replacing a packed object", "<< /ca 0.75 >>", true,
         "SetFillAlpha 0.75", 1},
    };
    const PackedPdf packed = SamplePacked();
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::size_t xref = 0;
        std::string pdf = packed.Build(&xref);
        std::string entries = "0 1\n0000000000 65535 f \n";
        if (!c.plainObject.empty()) {
            char entry[24];
            std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", pdf.size());
            entries += "5 1\n" + std::string(entry);
            pdf += "5 0 obj\n" + c.plainObject + "\nendobj\n";
        }
        const std::size_t table = pdf.size();
        pdf += "xref\n" + entries + "trailer\n<< /Size " + std::to_string(packed.XrefNumber() + 1) +
               " /Root 1 0 R " + (c.hybrid ? "/XRefStm " : "/Prev ") + std::to_string(xref) +
               " >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
        const Loaded loaded = LoadAndRender(pdf);
        ASSERT_EQ(loaded.pages, 1) << PdfReadStatusText(loaded.status);
        EXPECT_TRUE(Has(loaded.lines, c.fillAlpha)) << ::testing::PrintToString(loaded.lines);
        EXPECT_EQ(Has(loaded.lines, "SetStrokeAlpha 0.5"), c.plainObject.empty());
        EXPECT_EQ(loaded.streamObjectsRead, c.streamObjectsRead);
    }
}

Lines TraceOfFile(const std::filesystem::path& path, int32_t page, std::size_t* read = nullptr) {
    PDF_PAGE_READER reader;
    reader.GuardInChild = false;
    pdf_test::PdfTrace trace;
    trace.Attach(reader);
    EXPECT_GT(OpenPdfDocument(&reader, path.string()), page) << path;
    EXPECT_TRUE(RenderPdfPage(&reader, path.string(), page)) << path << " page " << page;
    if (read) *read = PdfStreamObjectsRead(&reader);
    return trace.lines;
}

// The same pages written with object streams and without them trace alike,
// and with object streams only some of their objects are read.
TEST(PdfObjectStreams, PagesReadAsFromFilesWithoutObjectStreams) {
    if (!HaveTool("qpdf")) GTEST_SKIP() << "qpdf is not installed";
    TempDir dir;
    struct FileCase {
        std::string name;
        std::filesystem::path file;
        std::vector<int32_t> pages;
    };
    std::vector<FileCase> files;
    pdf_test::PdfPageDescription described;
    described.content =
        "q /G gs 0.5 w 1 0 0 RG 10 10 m 100 100 l S /Fm1 Do Q BT /F1 12 Tf 5 5 Td (Hi) Tj ET";
    described.resources =
        "<< /XObject << /Fm1 5 0 R >> /ExtGState << /G 6 0 R >> "
        "/Font << /F1 7 0 R >> >>";
    described.objects = {pdf_test::PdfFileWriter::Stream(
                             "/Type /XObject /Subtype /Form /BBox [0 0 10 10]", "0 0 5 5 re f"),
                         "<< /CA 0.5 /BM /Screen >>",
                         "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>"};
    files.push_back(
        {"written here", dir.write("sample.pdf", pdf_test::OnePagePdf(described)), {0}});
    files.push_back({"many pages", dir.write("many.pdf", pdf_test::ManyPagePdf(30)), {0, 17, 29}});
    for (const char* manual : {"/usr/share/doc/asymptote/asymptote.pdf",
                               "/usr/share/texmf/doc/support/asymptote/asymptote.pdf"}) {
        if (!std::filesystem::exists(manual)) continue;
        files.push_back({"asymptote manual", manual, {0, 134}});
        break;
    }
    for (const FileCase& c : files) {
        SCOPED_TRACE(c.name);
        const auto packed = dir / (c.file.stem().string() + "-packed.pdf");
        const auto plain = dir / (c.file.stem().string() + "-plain.pdf");
        ASSERT_EQ(runCommand("qpdf --object-streams=generate " + shellQuote(c.file.string()) + " " +
                             shellQuote(packed.string()))
                      .exitCode,
                  0);
        ASSERT_EQ(runCommand("qpdf --object-streams=disable " + shellQuote(c.file.string()) + " " +
                             shellQuote(plain.string()))
                      .exitCode,
                  0);
        for (int32_t page : c.pages) {
            SCOPED_TRACE(page);
            std::size_t packedRead = 0, plainRead = 0;
            const Lines fromPacked = TraceOfFile(packed, page, &packedRead);
            const Lines fromPlain = TraceOfFile(plain, page, &plainRead);
            EXPECT_GT(fromPlain.size(), 1u);
            EXPECT_EQ(fromPacked, fromPlain);
            EXPECT_GT(packedRead, 0u);
            EXPECT_EQ(plainRead, 0u);
        }
    }
}

}  // namespace
