// The PostScript interpreter over any file: the header check, the reader's
// tokens and the document sections, once as a document and once as a bare
// program. Every run ends (normally or with an error code) within the
// context's budget, which is kept small here so that a hostile file's
// objects stay far below the fuzzer's memory limit.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "importexport/postscript/postscript_interpreter.h"

namespace {

void RunPostscriptFuzzInput(const std::uint8_t* data, std::size_t size, std::int32_t flags) {
    // fmemopen refuses an empty buffer.
    std::vector<std::uint8_t> bytes(data, data + size);
    if (bytes.empty()) bytes.push_back('\n');
    FILE* stream = fmemopen(bytes.data(), bytes.size(), "rb");
    if (!stream) return;
    POSTSCRIPT_INTERPRETER context;
    context.limits.liveObjects = 1000000;
    context.limits.lineLength = 1 << 20;
    context.limits.tokenLength = 1 << 20;
    // Loops end at the budget: keep an endless one short.
    context.limits.operations = 1000000;
    InitPostscriptInterpreter(&context);
    RunPostscriptFile(&context, stream, flags);
    FreePostscriptInterpreter(&context);
    fclose(stream);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunPostscriptFuzzInput(data, size, 0);
    RunPostscriptFuzzInput(data, size, 1);
    return 0;
}
