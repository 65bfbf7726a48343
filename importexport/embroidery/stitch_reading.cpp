/*
 * Holds the steps the pattern readers share and the rules that give a block its colour. A reader
 * calls BeginPatternRead, fills the new pattern, then calls FinishPatternRead, which closes the
 * file before it emits the paths.
 */
#include "importexport/embroidery/stitch_reading.h"

namespace embroidery {

bool BeginPatternRead(EMBROIDERY_READER& reader, const CQZ_FilePath& path) {
    if (!OpenEmbroideryFile(reader.file, path, reader.status)) return false;
    reader.pattern = std::make_unique<CQZ_FileEmbroideryPattern>();
    reader.pattern->Init();
    return true;
}

bool FinishPatternRead(EMBROIDERY_READER& reader) {
    reader.file.CloseFile();
    EmitPatternPaths(reader);
    return true;
}

bool NoColor(const THREAD_TABLE&, std::int32_t, std::uint32_t&) {
    return false;
}

bool ColorOfThread(const THREAD_TABLE& table, std::int32_t index, std::uint32_t& colorRef) {
    const THREAD_COLOR* thread = table.ThreadAt(index);
    // Without a thread colorRef keeps its value, so callers must check the result.
    if (thread == nullptr) return false;
    colorRef = thread->color;
    return true;
}

// Goes through two lookups, block to thread and thread to colour; either can fail.
bool ColorOfBlockEntry(const THREAD_TABLE& table, std::int32_t index, std::uint32_t& colorRef) {
    if (index < 0 || index >= static_cast<std::int32_t>(table.blockColors.size())) return false;
    return ColorOfThread(table, table.blockColors[static_cast<size_t>(index)], colorRef);
}

}  // namespace embroidery
