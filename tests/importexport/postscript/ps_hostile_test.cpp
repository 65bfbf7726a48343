// Hostile files end cleanly: each runs in a child process with a bounded
// address space and a time limit, and ends with its own error code (or, for
// a picture that cannot be made, a count of it) instead of a crash, a hang
// or an allocation the file cannot fill.
#include <gtest/gtest.h>

#include <sys/types.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "importexport/postscript/postscript_interpreter.h"
#include "support/bounded_child.h"

namespace {

using testing_support::ChildOutcome;
using testing_support::kSanitizedBuild;
using testing_support::MiB;
using testing_support::RunBoundedChild;

// A stream of `size` bytes of one letter after a header line, made as it is
// read: a file far larger than the reader's line limit without the memory.
struct EndlessLine {
    std::string header;
    uint64_t size;
    uint64_t position = 0;
};

ssize_t ReadEndlessLine(void* cookie, char* buffer, size_t wanted) {
    auto* line = static_cast<EndlessLine*>(cookie);
    const uint64_t total = line->header.size() + line->size;
    size_t written = 0;
    while (written < wanted && line->position < total) {
        const uint64_t at = line->position++;
        buffer[written++] = at < line->header.size() ? line->header[at] : 'a';
    }
    return static_cast<ssize_t>(written);
}

struct HostileResult {
    bool ran;
    int32_t code;
    int32_t undecodedImages;
};

HostileResult RunHostile(FILE* stream, int32_t flags) {
    POSTSCRIPT_INTERPRETER context;
    // The sanitizers run each step many times slower: the loops end at a
    // tenth of the default budget there, by the same check (the optimised
    // build ends them at the default one).
    if (kSanitizedBuild) context.limits.operations /= 10;
    InitPostscriptInterpreter(&context);
    const bool ran = RunPostscriptFile(&context, stream, flags);
    const HostileResult result{ran, context.errorCode, context.undecodedImages};
    FreePostscriptInterpreter(&context);
    return result;
}

HostileResult RunHostileText(const std::string& text) {
    FILE* stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
    if (!stream) return {false, -1, 0};
    const HostileResult result = RunHostile(stream, 1);
    std::fclose(stream);
    return result;
}

TEST(PsHostileFilesTest, EachEndsInTimeWithItsCode) {
    struct Case {
        const char* name;
        std::function<HostileResult()> run;
        int32_t code;
        int32_t undecodedImages;
    };
    const std::string gray = "/DeviceGray setcolorspace ";
    const Case cases[] = {
        {"deep recursion", [] { return RunHostileText("/f { f } def f"); }, PS_ERROR_LIMIT_CHECK,
         0},
        {"mutual recursion", [] { return RunHostileText("/a { b } def /b { a } def a"); },
         PS_ERROR_LIMIT_CHECK, 0},
        {"an empty endless loop", [] { return RunHostileText("{} loop"); }, PS_ERROR_LIMIT_CHECK,
         0},
        {"an endless loop of pushes", [] { return RunHostileText("{ 1 } loop"); },
         PS_ERROR_LIMIT_CHECK, 0},
        {"a for loop of two billion passes",
         [] { return RunHostileText("0 1 2000000000 { pop } for"); }, PS_ERROR_LIMIT_CHECK, 0},
        // Composite values past what the budget of live objects can take.
        {"a huge array", [] { return RunHostileText("2000000000 array"); }, PS_ERROR_RANGE_CHECK,
         0},
        {"a huge string", [] { return RunHostileText("2000000000 string"); }, PS_ERROR_RANGE_CHECK,
         0},
        {"an array of a hundred million", [] { return RunHostileText("100000000 array"); },
         PS_ERROR_RANGE_CHECK, 0},
        {"a line of a gigabyte",
         [] {
             EndlessLine line{"1 2 add\n", uint64_t{1} << 30};
             cookie_io_functions_t functions{ReadEndlessLine, nullptr, nullptr, nullptr};
             FILE* stream = fopencookie(&line, "rb", functions);
             if (!stream) return HostileResult{false, -1, 0};
             const HostileResult result = RunHostile(stream, 1);
             std::fclose(stream);
             return result;
         },
         PS_ERROR_INPUT_TOO_LONG, 0},
        {"an unterminated string", [] { return RunHostileText("1 2 (never closed\n3 4"); },
         PS_ERROR_INPUT_TRUNCATED, 0},
        {"a picture of 65535 x 65535 pixels",
         [gray] {
             return RunHostileText(gray +
                                   "<< /Width 65535 /Height 65535 /BitsPerComponent 8 "
                                   "/DataSource currentfile /ASCII85Decode filter "
                                   "/RunLengthDecode filter >> image\n"
                                   "s8W-!~>\n");
         },
         PS_ERROR_NONE, 1},
        // Each pass saves the path and moves: the moves replace the empty
        // subpath, and the copies count as work, so the path neither grows
        // nor takes time beyond the budget.
        {"saving a path of moves without end",
         [] {
             FILE* stream = nullptr;
             const std::string text =
                 "%!PS-Adobe-3.0\n%%EndComments\n"
                 "100 100 moveto { gsave grestore 0 -1 rmoveto } loop\n";
             stream = fmemopen(const_cast<char*>(text.data()), text.size(), "rb");
             if (!stream) return HostileResult{false, -1, 0};
             const HostileResult result = RunHostile(stream, 0);
             std::fclose(stream);
             return result;
         },
         PS_ERROR_LIMIT_CHECK, 0},
        {"saving a growing path without end",
         [] { return RunHostileText("0 0 moveto { gsave grestore 0 1 rlineto } loop"); },
         PS_ERROR_LIMIT_CHECK, 0},
        {"a data procedure that never reads its file",
         [gray] {
             return RunHostileText(gray +
                                   "<< /Width 100 /Height 100 /DataSource { (x) } >>\n"
                                   "%%BeginBinary: 5\nimg\nABCD\n%%EndBinary\n");
         },
         PS_ERROR_NONE, 0},
    };
    // Sanitizer builds run many times slower (the budgeted loops take tens
    // of seconds there, more on a loaded machine); the limit only guards
    // hangs.
    const auto limit = std::chrono::milliseconds(kSanitizedBuild ? 300000 : 30000);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto step = [&c] {
            const HostileResult result = c.run();
            if (result.code != c.code || result.undecodedImages != c.undecodedImages) {
                std::fprintf(stderr, "code %d, undecoded pictures %d\n", result.code,
                             result.undecodedImages);
                return false;
            }
            return true;
        };
        EXPECT_EQ(RunBoundedChild(MiB(kSanitizedBuild ? 4096 : 1536), step, limit),
                  ChildOutcome::Accepted);
    }
}

}  // namespace
