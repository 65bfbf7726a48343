// Running a large Illustrator file: ghostscript's ps2ai rewrite of a
// generated drawing of 50,000 path operators with long text strings, read by
// the interpreter with a receiver that counts what is painted, beside
// ghostscript itself interpreting the same file without a display in the
// same run (its time includes starting the process). The aim is to stay
// within twice ghostscript's time.
#include <benchmark/benchmark.h>

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <locale>
#include <string>

#include "importexport/postscript/postscript_interpreter.h"

namespace {

std::filesystem::path BenchFile(const char* extension) {
    return std::filesystem::temp_directory_path() /
           (std::string("postscript_run_bench.") + extension);
}

// 10,000 shapes of five path operators each, and a line of text with a long
// string every 20 shapes; then ps2ai turns it into an Illustrator file.
bool MakeFile() {
    static const bool made = [] {
        if (std::filesystem::exists(BenchFile("ai"))) return true;  // from an earlier run
        std::ofstream out(BenchFile("ps"));
        out.imbue(std::locale::classic());  // numbers the "C" way
        out << "%!PS-Adobe-3.0\n%%BoundingBox: 0 0 612 792\n%%EndComments\n";
        out << "/Helvetica findfont 6 scalefont setfont\n";
        const std::string text(400, 'x');
        std::uint32_t seed = 12345;
        auto next = [&seed] {
            seed = seed * 1664525u + 1013904223u;
            return static_cast<int>(seed >> 22) % 600;
        };
        for (int shape = 0; shape < 10000; ++shape) {
            const int x = next(), y = next();
            out << (shape % 3) / 2.0 << " " << (shape % 7) / 6.0 << " 0.5 setrgbcolor\n"
                << x << " " << y << " moveto " << x + 10 << " " << y << " lineto " << x + 12 << " "
                << y + 4 << " " << x + 8 << " " << y + 12 << " " << x << " " << y + 10
                << " curveto " << x - 2 << " " << y + 5 << " lineto closepath fill\n";
            if (shape % 20 == 0) out << x << " " << y << " moveto (" << text << ") show\n";
        }
        out << "showpage\n%%EOF\n";
        out.close();
        const std::string command =
            "gs -q -dNODISPLAY -dBATCH -dNOPAUSE -dNOSAFER \"$(find /usr/share/ghostscript -name "
            "ps2ai.ps | head -1)\" '" +
            BenchFile("ps").string() + "' > '" + BenchFile("ai").string() + "' 2>/dev/null";
        return std::system(command.c_str()) == 0;
    }();
    return made;
}

struct PaintCount {
    int64_t fills = 0;
    int64_t strokes = 0;
};

void BM_InterpreterRunsTheFile(benchmark::State& state) {
    if (!MakeFile()) {
        state.SkipWithError("ps2ai could not write the file (ghostscript is needed)");
        return;
    }
    PaintCount count;
    for (auto _ : state) {
        count = {};
        POSTSCRIPT_INTERPRETER context;
        InitPostscriptInterpreter(&context);
        context.userData = &count;
        context.OnFillPath = [](POSTSCRIPT_PATH*, void* user) {
            ++static_cast<PaintCount*>(user)->fills;
        };
        context.OnStrokePath = [](POSTSCRIPT_PATH*, void* user) {
            ++static_cast<PaintCount*>(user)->strokes;
        };
        FILE* file = std::fopen(BenchFile("ai").c_str(), "rb");
        const bool ran = file && RunPostscriptFile(&context, file, 0);
        if (file) std::fclose(file);
        FreePostscriptInterpreter(&context);
        if (!ran || count.fills == 0) {
            state.SkipWithError("the run failed or painted nothing");
            break;
        }
    }
    state.counters["fills"] = static_cast<double>(count.fills);
}

void BM_GhostscriptRunsTheFile(benchmark::State& state) {
    if (!MakeFile()) {
        state.SkipWithError("ps2ai could not write the file (ghostscript is needed)");
        return;
    }
    const std::string command =
        "gs -q -dNODISPLAY -dBATCH -dNOPAUSE '" + BenchFile("ai").string() + "' > /dev/null 2>&1";
    for (auto _ : state) {
        const int status = std::system(command.c_str());
        if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
            state.SkipWithError(("failed: " + command).c_str());
            break;
        }
    }
}

BENCHMARK(BM_InterpreterRunsTheFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(BM_GhostscriptRunsTheFile)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

}  // namespace
