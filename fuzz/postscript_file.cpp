// The PostScript interpreter over any file: the header check, the reader's
// tokens and the document sections, once as a document and once as a bare
// program, then once more with the PostScript importer as its drawing sink. Every run ends
// (normally or with an error code) within the context's budget, which is kept small here so that a
// hostile file's objects stay far below the fuzzer's memory limit.
#include <stdio.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include <memory>

#include "importexport/importers/ps_importer.h"
#include "importexport/postscript/postscript_interpreter.h"
#include "model/object/object.h"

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

// The importer builds its objects from whatever the run paints; a result,
// if any, is a group that owns them.
void ImportPostscriptFuzzInput(const std::uint8_t* data, std::size_t size) {
    CQZ_MivoObjectImporterPs importer;
    importer.limits.liveObjects = 1000000;
    importer.limits.lineLength = 1 << 20;
    importer.limits.tokenLength = 1 << 20;
    importer.limits.operations = 1000000;
    std::vector<std::uint8_t> bytes(data, data + size);
    std::unique_ptr<CQZ_MivoObject> group(importer.ImportBytes(bytes, CQZ_String(u"fuzz.eps"), 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    RunPostscriptFuzzInput(data, size, 0);
    RunPostscriptFuzzInput(data, size, 1);
    ImportPostscriptFuzzInput(data, size);
    return 0;
}
