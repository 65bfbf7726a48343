// Files of real producers (graphviz, gnuplot, groff, fig2dev, cairo,
// ImageMagick, ghostscript's ps2ai) are read to their end: the reader
// reports their structured comments in file order, as the files' own "%%"
// lines list them, and a run over them ends normally. An EPS file behind a
// binary preview header runs to its "%%EOF"; a PDF file is refused as such.
#include <gtest/gtest.h>
#include <cairo-ps.h>
#include <cairo.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "importexport/postscript/ps_dict.h"
#include "importexport/postscript/ps_dsc.h"
#include "importexport/postscript/ps_values.h"
#include "ps_graphics_recorder.h"
#include "ps_reader_support.h"
#include "ps_test_support.h"
#include "support/run_command.h"
#include "support/temp_dir.h"

namespace {

using ps_reader_test::StructuredKeywords;
using testing_support::runCommand;
using testing_support::shellQuote;
using testing_support::TempDir;

// The first word of every line that starts with "%%", after the line that
// holds "%!PS-Adobe".
std::vector<std::string> PercentLines(const std::string& bytes) {
    std::vector<std::string> keywords;
    const size_t header = bytes.find("%!PS-Adobe");
    if (header == std::string::npos) return keywords;
    std::istringstream lines(bytes.substr(bytes.find_first_of("\r\n", header)));
    std::string line;
    while (std::getline(lines, line)) {
        for (std::string part; !line.empty(); line = part) {
            // Old Mac line ends: a carriage return alone ends a line too.
            const size_t cr = line.find('\r');
            part = cr == std::string::npos ? "" : line.substr(cr + 1);
            const std::string piece = line.substr(0, cr);
            if (piece.rfind("%%", 0) == 0) {
                keywords.push_back(piece.substr(0, piece.find_first_of(" \t\f\v")));
            }
        }
    }
    return keywords;
}

void WriteCairoEps(const std::string& path) {
    cairo_surface_t* surface = cairo_ps_surface_create(path.c_str(), 100, 80);
    cairo_ps_surface_set_eps(surface, 1);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 0.2, 0.4, 0.8);
    cairo_rectangle(cr, 10, 10, 50, 30);
    cairo_fill(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, 20, 60, 60, 20, 90, 70);
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    cairo_surface_destroy(surface);
}

// The tools run in the "C" locale: some misread their own arguments in
// others (ImageMagick's "gradient:" under tr_TR).
std::string InFolder(const TempDir& dir) {
    return "export LC_ALL=C && cd " + shellQuote(dir.path().string());
}

struct Producer {
    const char* name;
    const char* tool;  // checked with "command -v"
    const char* file;
    const char* command;  // run in the folder
};

const Producer kProducers[] = {
    {"graphviz", "dot", "dot.ps", "echo 'digraph{a->b; b->c; a->c}' | dot -Tps > dot.ps"},
    {"gnuplot", "gnuplot", "gnuplot.eps",
     "gnuplot -e \"set terminal postscript eps color; set output 'gnuplot.eps'; plot sin(x)\""},
    {"groff", "groff", "groff.ps",
     "printf '.TL\\nTitle\\n.PP\\nHello (world)\\n' | groff -ms -Tps > groff.ps"},
    {"fig2dev", "fig2dev", "fig.eps",
     "printf '#FIG 3.2\\nLandscape\\nCenter\\nInches\\nLetter\\n100.00\\nSingle\\n-2\\n1200 2\\n"
     "2 1 0 1 0 7 50 -1 -1 0.000 0 0 -1 0 0 2\\n 0 0 1200 1200\\n' > in.fig && "
     "fig2dev -L eps in.fig fig.eps"},
    {"ImageMagick", "convert", "magick.eps", "convert -size 6x4 gradient:red-blue eps3:magick.eps"},
    {"ps2ai", "gs", "dot.ai",
     "echo 'digraph{a->b}' | dot -Tps > in.ps && gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dNOSAFER "
     "\"$(find /usr/share/ghostscript -name ps2ai.ps | head -1)\" in.ps > dot.ai"},
};

// Drops the test's receiver again.
void InitPostscriptCallbacks(POSTSCRIPT_INTERPRETER& context) {
    context.userData = nullptr;
    context.OnSetColor = nullptr;
    context.OnFillPath = nullptr;
    context.OnStrokePath = nullptr;
    context.OnClipPath = nullptr;
}

// Operators that the table does not register yet (patterns come later;
// "rectclip" is no systemdict name at all), with the operands they take and
// the results they leave. The set-ups below run with
// these stand-ins for exactly the names systemdict lacks, so they measure the
// operators that exist and give way to the real ones as they come.
struct PendingOperator {
    const char* name;
    int32_t operands;
    int32_t results;
};

const PendingOperator kPendingPainting[] = {
    {"makepattern", 2, 1},
    {"rectclip", 4, 0},
};

class PendingPaintingOperator : public CQZ_PostscriptVM_Object_Operator {
public:
    explicit PendingPaintingOperator(const PendingOperator& row) : pending(row) {}
    CQZ_PostscriptVM_Object* Clone() override { return new PendingPaintingOperator(pending); }
    bool Execute(POSTSCRIPT_INTERPRETER* context) override {
        for (int32_t i = 0; i < pending.operands; ++i) {
            CQZ_PostscriptVM_Object* operand = context->operandStack.Pop();
            if (!operand) {
                context->errorCode = PS_ERROR_STACK_UNDERFLOW;
                return false;
            }
            ReleaseObject(operand);
        }
        for (int32_t i = 0; i < pending.results; ++i) {
            context->operandStack.Push(new CQZ_PostscriptVM_Object_Null);
        }
        return true;
    }

    PendingOperator pending;
};

// The file reader, with the stand-ins put into systemdict before the first
// object.
class ReaderWithStandIns : public CQZ_PostscriptTokenSource {
public:
    explicit ReaderWithStandIns(POSTSCRIPT_READER& r) : reader(r) {}
    CQZ_PostscriptVM_Object* NextToken(POSTSCRIPT_INTERPRETER* context, int32_t flags) override {
        if (!installed) {
            installed = true;
            CQZ_PostscriptVM_Object_Dict* systemdict = context->dictStack.systemdict;
            for (const PendingOperator& row : kPendingPainting) {
                if (!systemdict->Lookup(row.name)) {
                    systemdict->InstallEntry(row.name, new PendingPaintingOperator(row));
                }
            }
        }
        return reader.NextToken(context, flags);
    }
    bool AtEnd() const override { return reader.AtEnd(); }
    int32_t InputFailure() const override { return reader.InputFailure(); }

    POSTSCRIPT_READER& reader;
    bool installed = false;
};

// Runs a file as RunPostscriptFile does, with the stand-ins.
bool RunWithStandIns(POSTSCRIPT_INTERPRETER& context, FILE* stream) {
    context.reader.StartRun(stream);
    delete context.dscHeader;
    context.dscHeader = new DSC_HEADER;
    if (!ReadDscHeader(context.dscHeader, &context)) return false;
    ReaderWithStandIns source(context.reader);
    return RunPostscriptProgram(&context, source, context.dscHeader->languageLevel);
}

// The text up to and including the line that starts with the keyword; empty
// without one.
std::string TextThroughLine(const std::string& bytes, const std::string& keyword) {
    for (size_t at = bytes.find(keyword); at != std::string::npos;
         at = bytes.find(keyword, at + 1)) {
        if (at != 0 && bytes[at - 1] != '\n' && bytes[at - 1] != '\r') continue;
        const size_t end = bytes.find_first_of("\r\n", at);
        return bytes.substr(0, end == std::string::npos ? bytes.size() : end + 1);
    }
    return {};
}

class PsProducersTest : public ps_test::ContextTest {};

TEST_F(PsProducersTest, FilesAreReadToTheirEndWithTheirStructuredComments) {
    TempDir dir;
    std::vector<std::string> files;
    for (const Producer& producer : kProducers) {
        SCOPED_TRACE(producer.name);
        ASSERT_EQ(runCommand(std::string("command -v ") + producer.tool).exitCode, 0)
            << producer.tool << " is needed (scripts/packages-test.txt)";
        ASSERT_EQ(runCommand(InFolder(dir) + " && " + producer.command).exitCode, 0);
        files.push_back((dir / producer.file).string());
    }
    WriteCairoEps((dir / "cairo.eps").string());
    files.push_back((dir / "cairo.eps").string());

    for (const std::string& path : files) {
        SCOPED_TRACE(path);
        const std::string bytes = testing_support::readFile(path);
        ASSERT_NE(bytes.find("%!PS-Adobe"), std::string::npos);
        const std::vector<std::string> expected = PercentLines(bytes);
        EXPECT_GT(expected.size(), 3u);

        FILE* stream = std::fopen(path.c_str(), "rb");
        ASSERT_NE(stream, nullptr);
        ASSERT_TRUE(FileHasPostScriptHeader(stream));
        EXPECT_EQ(StructuredKeywords(context, stream), expected);
        EXPECT_TRUE(context.reader.AtEnd());
        EXPECT_EQ(context.reader.failCode, 0);

        // Some text operators are not answered fully yet, so a file that uses
        // them may stop there (an operand of the wrong type); it must never
        // stop for its input or budget. The files that use none of them, and
        // graphviz's and gnuplot's with their text widths and Latin-1
        // encoding, run to their end; groff's text page paints nothing, since
        // text is not drawn.
        const std::string name = std::filesystem::path(path).filename().string();
        const bool runsThrough = name == "groff.ps" || name == "fig.eps" || name == "dot.ai" ||
                                 name == "cairo.eps" || name == "dot.ps" || name == "gnuplot.eps";
        ps_graphics_test::GraphicsRecorder recorder;
        recorder.Attach(context);
        const bool ran = RunPostscriptFile(&context, stream, 0);
        if (runsThrough) {
            EXPECT_TRUE(ran);
            EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
            EXPECT_EQ(recorder.paths.empty(), name == "groff.ps");
        } else {
            EXPECT_TRUE(ran || context.errorCode == PS_ERROR_TYPE_CHECK ||
                        context.errorCode == PS_ERROR_STACK_UNDERFLOW)
                << "code " << context.errorCode;
        }
        EXPECT_LT(context.errorCode, PS_ERROR_NOT_POSTSCRIPT);
        InitPostscriptCallbacks(context);
        context.operandStack.ReleaseAll();
        context.dictStack.ReleaseAll();

        // With stand-ins for those, the files that use nothing else run
        // through their pages to the end and leave nothing behind.
        if (name == "groff.ps" || name == "fig.eps" || name == "cairo.eps") {
            std::rewind(stream);
            EXPECT_TRUE(RunWithStandIns(context, stream));
            EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
            EXPECT_EQ(ps_test::Describe(context.operandStack), "");
            context.operandStack.ReleaseAll();
        }
        std::fclose(stream);
    }
}

// The procedure sets and set-ups of real files build dictionaries and
// arrays, convert values, look up resources and fonts: they run to their end
// without a failure and leave nothing behind but what the file means to
// leave (graphviz saves the VM before its prolog).
TEST_F(PsProducersTest, PrologsAndSetupsRunCleanlyToTheirEnd) {
    struct Row {
        const char* producer;
        const char* left;
    };
    const Row rows[] = {{"graphviz", "type14"}, {"gnuplot", ""}, {"groff", ""}, {"fig2dev", ""}};
    TempDir dir;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.producer);
        const Producer* producer = nullptr;
        for (const Producer& candidate : kProducers) {
            if (std::string(candidate.name) == row.producer) producer = &candidate;
        }
        ASSERT_NE(producer, nullptr);
        ASSERT_EQ(runCommand(InFolder(dir) + " && " + producer->command).exitCode, 0);
        const std::string bytes = testing_support::readFile(dir / producer->file);
        std::string head = TextThroughLine(bytes, "%%EndSetup");
        if (head.empty()) head = TextThroughLine(bytes, "%%EndProlog");
        ASSERT_FALSE(head.empty());

        ps_reader_test::MemoryStream stream(head);
        EXPECT_TRUE(RunWithStandIns(context, stream.get()));
        EXPECT_EQ(context.errorCode, PS_ERROR_NONE);
        EXPECT_TRUE(context.reader.AtEnd());
        EXPECT_EQ(ps_test::Describe(context.operandStack), row.left);
        context.operandStack.ReleaseAll();
    }
}

TEST_F(PsProducersTest, EpsBehindABinaryPreviewRunsToItsEndOfFileComment) {
    TempDir dir;
    ASSERT_EQ(runCommand("command -v epstool").exitCode, 0) << "epstool is needed";
    // fig2dev's file runs to its end with the operators there are.
    const Producer& fig = kProducers[3];
    ASSERT_STREQ(fig.name, "fig2dev");
    ASSERT_EQ(runCommand(InFolder(dir) + " && " + fig.command + " && mv " + fig.file +
                         " plain.eps && epstool --add-tiff-preview --device tiffg3 plain.eps "
                         "preview.eps >/dev/null 2>&1")
                  .exitCode,
              0);
    const std::string bytes = testing_support::readFile(dir / "preview.eps");
    ASSERT_GT(bytes.size(), 30u);
    ASSERT_EQ(static_cast<uint8_t>(bytes[0]), 0xC5);
    // The DOS EPS header: where the PostScript text starts and how long it is.
    auto word = [&](size_t at) {
        return static_cast<uint32_t>(static_cast<uint8_t>(bytes[at])) |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 1])) << 8 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 2])) << 16 |
               static_cast<uint32_t>(static_cast<uint8_t>(bytes[at + 3])) << 24;
    };
    const uint32_t textEnd = word(4) + word(8);
    ASSERT_LT(textEnd, bytes.size());

    FILE* stream = std::fopen((dir / "preview.eps").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_TRUE(RunWithStandIns(context, stream));
    EXPECT_EQ(context.errorCode, 0);
    EXPECT_LE(ftello(stream), static_cast<off_t>(textEnd));
    // The page's "restore" took the "save" of its header: the page ran.
    EXPECT_EQ(ps_test::Describe(context.operandStack), "");
    context.operandStack.ReleaseAll();
    std::fclose(stream);
}

TEST_F(PsProducersTest, APdfOfAProducerFileIsRefusedAsPdf) {
    TempDir dir;
    ASSERT_EQ(runCommand(InFolder(dir) +
                         " && echo 'digraph{a->b}' | dot -Tps > in.ps && ps2pdf in.ps out.pdf")
                  .exitCode,
              0);
    FILE* stream = std::fopen((dir / "out.pdf").c_str(), "rb");
    ASSERT_NE(stream, nullptr);
    EXPECT_FALSE(RunPostscriptFile(&context, stream, 0));
    EXPECT_EQ(context.errorCode, PS_ERROR_PDF_FILE);
    EXPECT_EQ(context.dscHeader, nullptr);
    std::fclose(stream);
}

}  // namespace
