#pragma once
// The steps every pattern reader shares: open and create the pattern before
// decoding, close and emit after.
#include "importexport/embroidery/embroidery_pattern.h"

namespace embroidery {

// Opens the file and creates the empty pattern; false (status 2) when the
// file cannot be read.
bool BeginPatternRead(EMBROIDERY_READER& reader, const CQZ_FilePath& path);
// Closes the file and emits the pattern; true.
bool FinishPatternRead(EMBROIDERY_READER& reader);

// The reader is at the end of its data.
inline bool AtEnd(const CQZ_BitReader& file) {
    return file.Position() >= file.ValidBytes();
}
inline std::int32_t SignedByte(std::uint8_t byte) {
    return static_cast<std::int8_t>(byte);
}

// Colour rules by colour-block index.
bool NoColor(const THREAD_TABLE&, std::int32_t, std::uint32_t&);
bool ColorOfThread(const THREAD_TABLE& table, std::int32_t index, std::uint32_t& colorRef);
bool ColorOfBlockEntry(const THREAD_TABLE& table, std::int32_t index, std::uint32_t& colorRef);

}  // namespace embroidery
