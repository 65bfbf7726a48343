/*
 * Empties the caller's vector, then fills it from the file at the path; an empty path fails before
 * any read.
 */
#include "importexport/importers/design_file_bytes.h"

#include <string>

#include "foundation/files/file_path.h"
#include "platform/files/file_system.h"

bool ReadDesignFileBytes(const CQZ_FilePath& path, std::vector<std::uint8_t>& bytes) {
    bytes.clear();
    const std::string file = path.GetPathUtf8();
    if (file.empty()) return false;
    return platform::ReadWholeFile(file, bytes, kMaxDesignFileBytes) == 0;
}
